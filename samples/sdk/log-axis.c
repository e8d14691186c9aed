/* log-axis.c - values over six powers of ten on a logarithmic data axis (a tick
 * at each power, every value above 0), long labels wrapped or turned to fit.
 * log-axis.exe [OUT.png] */
#include "sample.h"

int main(int argc, char** argv) {
  const double bytes[] = {3.2, 48, 710, 9600, 152000, 2300000};
  const int id = 10005;
  int e = sample_chart(id);
  if (!e) e = RMC_ADDREGION(id, 5, 5, -5, -5, "", 0);
  if (!e) e = sample_caption(id, 1, "Sizes, logarithmic");
  if (!e) e = RMC_ADDGRID(id, 1, 0, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  /* The axis range of a logarithmic axis starts above 0. */
  if (!e)
    e = RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 1, 10000000, 0, 8, 0, 0, RMC_LINE_DOT, 0, "", "", " B", 0);
  if (!e) e = RMC_SETDAXSCALE(id, 1, RMC_SCALE_LOG);
  if (!e)
    e = RMC_ADDLABELAXIS(id, 1,
                         "A short note*An e-mail*A photo thumbnail*A page of a book*A song*A video clip", 1,
                         6, RMC_LAXIS_BOTTOM, 8, 0, 0, 0, 0, "");
  if (!e) e = RMC_SETLAXLABELFIT(id, 1, RMC_LABELFIT_AUTO);
  if (!e)
    e = RMC_ADDBARSERIES(id, 1, bytes, 6, RMC_BARTYPE_GROUPED, RMC_COLUMN_3D_GRADIENT, 0, 0xFF7A4FC9u, 0, 1,
                         0, 0, 0);
  return sample_finish(id, e, argc, argv, "log-axis.png");
}
