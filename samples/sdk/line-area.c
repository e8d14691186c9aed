/* line-area.c - a translucent area, a smooth line with markers and a dashed line
 * without, over bars of the same categories in one region, on one data axis.
 * line-area.exe [OUT.png] */
#include "sample.h"

int main(int argc, char** argv) {
  const double demand[] = {52, 58, 71, 66, 80, 93, 88, 76, 69, 61, 57, 55};
  const double supply[] = {60, 62, 68, 70, 78, 85, 90, 84, 72, 66, 60, 58};
  const double stock[] = {20, 24, 21, 25, 23, 18, 15, 17, 22, 26, 25, 24};
  const double target[] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70};
  const int id = 10004;
  int e = sample_chart(id);
  if (!e) e = RMC_ADDREGION(id, 5, 5, -5, -5, "units a month", 0);
  if (!e) e = sample_caption(id, 1, "Demand, supply and stock");
  if (!e) e = RMC_ADDGRID(id, 1, 0, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  if (!e) e = RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0, RMC_LINE_DOT, 0, "", "", "", 0);
  if (!e)
    e = RMC_ADDLABELAXIS(id, 1, "Jan*Feb*Mar*Apr*May*Jun*Jul*Aug*Sep*Oct*Nov*Dec", 1, 12, RMC_LAXIS_BOTTOM, 8,
                         0, 0, 0, 0, "");
  if (!e)
    e = RMC_ADDBARSERIES(id, 1, stock, 12, RMC_BARTYPE_GROUPED, RMC_BAR_FLAT, 0, 0xFFB0B8C0u, 0, 0, 0, 0, 0);
  /* lineWidth and markerSize 0: the library's 2 and 7 pixels. */
  if (!e) e = RMC_ADDAREASERIES(id, 1, supply, 12, 0xFF4BA35Au, 0, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 1, 1);
  if (!e)
    e = RMC_ADDLINESERIES(id, 1, demand, 12, 0xFF2F6FC9u, 3, RMC_LINE_SOLID, RMC_MARKER_CIRCLE, 0, 1, 0);
  if (!e) e = RMC_ADDLINESERIES(id, 1, target, 12, 0xFFD64541u, 1, RMC_LINE_DASH, RMC_MARKER_NONE, 0, 0, 0);
  if (!e) e = RMC_SETSERIESNAME(id, 1, 1, "Stock");
  if (!e) e = RMC_SETSERIESNAME(id, 1, 2, "Supply");
  if (!e) e = RMC_SETSERIESNAME(id, 1, 3, "Demand");
  if (!e) e = RMC_SETSERIESNAME(id, 1, 4, "Target");
  if (!e) e = RMC_ADDLEGEND(id, 1, RMC_LEGEND_RIGHT, "", 0, 0, 0, 1);
  return sample_finish(id, e, argc, argv, "line-area.png");
}
