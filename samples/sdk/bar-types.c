/* bar-types.c - three regions of one chart, one for each way bar series share a
 * category slot: grouped side by side, stacked, and stacked to 100 %; each with
 * its caption, grid, axes and legend. bar-types.exe [OUT.png] */
#include "sample.h"

static const double north[] = {42, 55, 61, 48};
static const double south[] = {30, 38, 35, 52};
static const double west[] = {18, 22, 30, 26};

/* Region region of chart id, left..left+width, with three series of barType. */
static int add_region(int id, int region, int left, int width, int barType, double max, const char* caption) {
  const double* series[] = {north, south, west};
  const RMC_COLOR colours[] = {0xFF2F6FC9u, 0xFFE07B39u, 0xFF4BA35Au};
  int e = RMC_ADDREGION(id, left, 5, width, -5, "", 1);
  int i;
  if (!e) e = sample_caption(id, region, caption);
  if (!e) e = RMC_ADDGRID(id, region, 0, 1, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  if (!e) e = RMC_ADDDATAAXIS(id, region, RMC_DAXIS_LEFT, 0, max, 6, 8, 0, 0, RMC_LINE_DOT, 0, "", "", "", 0);
  if (!e) e = RMC_ADDLABELAXIS(id, region, "Q1*Q2*Q3*Q4", 1, 4, RMC_LAXIS_BOTTOM, 8, 0, 0, 0, 0, "");
  for (i = 0; i < 3 && !e; ++i)
    e = RMC_ADDBARSERIES(id, region, series[i], 4, barType, RMC_BAR_FLAT_GRADIENT2, 0, colours[i], 0, 0, 0, 0,
                         0);
  if (!e) e = RMC_ADDLEGEND(id, region, RMC_LEGEND_BOTTOM, "North*South*West", 0, 0, 0, 0);
  return e;
}

int main(int argc, char** argv) {
  const int id = 10002;
  int e = sample_chart(id);
  if (!e) e = add_region(id, 1, 5, 205, RMC_BARTYPE_GROUPED, 70, "Grouped");
  if (!e) e = add_region(id, 2, 215, 205, RMC_BARTYPE_STACKED, 140, "Stacked");
  if (!e) e = add_region(id, 3, 425, -5, RMC_BARTYPE_STACKED100, 100, "Stacked to 100 %");
  return sample_finish(id, e, argc, argv, "bar-types.png");
}
