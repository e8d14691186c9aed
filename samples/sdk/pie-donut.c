/* pie-donut.c - a pie and a donut side by side, each in a region of its own (a
 * pie or donut fills its region): slices with names and shares, one slice drawn
 * out, a legend of the slices' names. pie-donut.exe [OUT.png] */
#include "sample.h"

int main(int argc, char** argv) {
  const double fuel[] = {38, 24, 17, 12, 9};
  const double tanks[] = {61, 27, 12};
  const RMC_COLOR tankColours[] = {0xFF2F6FC9u, 0xFFF2B134u, 0xFFD64541u};
  const int id = 10003;
  int e = sample_chart(id);
  if (!e) e = RMC_ADDREGION(id, 5, 5, 310, -5, "", 0);
  if (!e) e = sample_caption(id, 1, "Fuel mix");
  /* No colours: the library's palette; slice 2 drawn out; start at 12 o'clock. */
  if (!e) e = RMC_ADDPIESERIES(id, 1, fuel, 5, NULL, 0, "Gas*Coal*Hydro*Wind*Solar", 0, 2, RMC_LABEL_PERCENT);
  if (!e) e = RMC_ADDLEGEND(id, 1, RMC_LEGEND_BOTTOM, "", 0, 0, 0, 0);
  if (!e) e = RMC_ADDREGION(id, 325, 5, -5, -5, "", 0);
  if (!e) e = sample_caption(id, 2, "Tanks");
  /* The hole 0 = half the radius; labels: name and share. */
  if (!e)
    e = RMC_ADDDONUTSERIES(id, 2, tanks, 3, tankColours, 3, "Full*Half*Low", 90, 0, RMC_LABEL_NAME_PERCENT,
                           0);
  return sample_finish(id, e, argc, argv, "pie-donut.png");
}
