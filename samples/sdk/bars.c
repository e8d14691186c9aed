/* bars.c - a bar chart drawn to a PNG through rmchart.dll: the smallest program
 * of the SDK. Build it with the CMake project next to it, or by hand:
 *   gcc -std=c99 bars.c -I<sdk>/include -L<sdk>/lib/x64 -lrmchart -o bars.exe
 * and run it with rmchart.dll beside it: bars.exe [OUT.png] */
#include <stdio.h>

#include "rmchart.h"

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "bars.png";
  const double values[] = {30, 55, 42, 80, 65, 20};
  const int id = 10001;
  /* The chart is a child window; a hidden plain window is parent enough. */
  HWND parent = CreateWindowExA(0, "STATIC", "bars", WS_POPUP, 0, 0, 640, 400, NULL, NULL, NULL, NULL);
  int e;
  if (!parent) return 3;
  if (RMC_GETVERSION() != RMCHART_VERSION)
    fprintf(stderr, "bars: the DLL is another version than rmchart.h\n");
  e = RMC_CREATECHART(parent, id, 0, 0, 640, 400, 0xFFFFFFFFu, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  if (!e) e = RMC_ADDREGION(id, 5, 5, -5, -5, "", 0);
  if (!e) e = RMC_ADDGRID(id, 1, 0, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  if (!e) e = RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0, RMC_LINE_SOLID, 0, "", "", "", 0);
  if (!e) e = RMC_ADDLABELAXIS(id, 1, "Mon*Tue*Wed*Thu*Fri*Sat", 1, 6, RMC_LAXIS_BOTTOM, 8, 0, 0, 0, 0, "");
  if (!e) e = RMC_ADDBARSERIES(id, 1, values, 6, 1, RMC_BAR_FLAT_GRADIENT1, 0, 0xFF4080C0u, 0, 0, 0, 0, 0);
  if (!e) e = RMC_DRAW(id);
  if (!e) e = RMC_WRITEIMAGE(id, out);
  printf("rmchart %d.%d.%d: %s %s\n", RMC_GETVERSION() >> 16, (RMC_GETVERSION() >> 8) & 0xFF,
         RMC_GETVERSION() & 0xFF, out, e ? "failed" : "written");
  RMC_DELETECHART(id);
  DestroyWindow(parent);
  return e ? 1 : 0;
}
