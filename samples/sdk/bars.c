/* bars.c - a bar chart drawn to a PNG through rmchart.dll: the smallest program
 * of the SDK. Build it with the CMake project next to it, or by hand:
 *   gcc -std=c99 bars.c -I<sdk>/include -L<sdk>/lib/x64 -lrmchart -o bars.exe
 * and run it with rmchart.dll beside it: bars.exe [OUT.png] */
#include "sample.h"

int main(int argc, char** argv) {
  const double values[] = {30, 55, 42, 80, 65, 20};
  const int id = 10001;
  int e = sample_chart(id);
  if (!e) e = RMC_ADDREGION(id, 5, 5, -5, -5, "", 0);
  if (!e) e = RMC_ADDGRID(id, 1, 0, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  if (!e) e = RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0, RMC_LINE_SOLID, 0, "", "", "", 0);
  if (!e) e = RMC_ADDLABELAXIS(id, 1, "Mon*Tue*Wed*Thu*Fri*Sat", 1, 6, RMC_LAXIS_BOTTOM, 8, 0, 0, 0, 0, "");
  if (!e) e = RMC_ADDBARSERIES(id, 1, values, 6, 1, RMC_BAR_FLAT_GRADIENT1, 0, 0xFF4080C0u, 0, 0, 0, 0, 0);
  return sample_finish(id, e, argc, argv, "bars.png");
}
