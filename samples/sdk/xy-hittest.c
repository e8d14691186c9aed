/* xy-hittest.c - measured points as pairs (x, y) on an x axis and a data axis,
 * joined by a line, and RMC_HITTEST finding a point under a pixel as a program
 * answers a click: what it finds is printed. RMC_SETTOOLTIPS(id, 1) makes a chart
 * in a window show the same as a tooltip under the mouse; this chart has none.
 * xy-hittest.exe [OUT.png] */
#include "sample.h"

/* The first pixel, column by column from the left, with a point of chart id under
 * it (every second row tried): RMC_OK and hit->kind RMC_HIT_POINT when found. */
static int find_point(int id, int* x, int* y, RMC_HITINFO* hit) {
  int e = RMC_OK;
  for (*x = 0; *x < SAMPLE_WIDTH; ++*x)
    for (*y = 0; *y < SAMPLE_HEIGHT; *y += 2)
      if ((e = RMC_HITTEST(id, *x, *y, hit)) != RMC_OK || hit->kind == RMC_HIT_POINT) return e;
  return e;
}

int main(int argc, char** argv) {
  const double temperature[] = {-20, -10, 0, 10, 20, 30, 40, 50};
  const double viscosity[] = {612, 402, 275, 193, 140, 104, 79, 61};
  const int id = 10006;
  RMC_HITINFO hit;
  int x = 0, y = 0, e = sample_chart(id);
  if (!e) e = RMC_SETTOOLTIPS(id, 1);
  if (!e) e = RMC_ADDREGION(id, 5, 5, -5, -5, "", 0);
  if (!e) e = sample_caption(id, 1, "Viscosity over temperature");
  if (!e) e = RMC_ADDGRID(id, 1, 0, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  if (!e) e = RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 700, 8, 8, 0, 0, RMC_LINE_DOT, 0, "", "mPa s", "", 0);
  if (!e) e = RMC_ADDXAXIS(id, 1, RMC_DAXIS_BOTTOM, -30, 60, 10, 8, 0, 0, RMC_LINE_DOT, 0, "", "", " °C", 0);
  if (!e)
    e = RMC_ADDXYSERIES(id, 1, temperature, viscosity, 8, 0xFFD64541u, RMC_MARKER_DIAMOND, 9, 2,
                        RMC_LINE_SOLID);
  if (!e) e = RMC_DRAW(id);
  if (!e) e = find_point(id, &x, &y, &hit);
  if (!e && hit.kind == RMC_HIT_POINT)
    printf("pixel (%d, %d): series %d, point %d: %g at %g\n", x, y, hit.series, hit.point, hit.value,
           hit.xValue);
  else if (!e)
    e = RMC_E_INTERNAL, fprintf(stderr, "no point under any pixel\n");
  return sample_finish(id, e, argc, argv, "xy-hittest.png");
}
