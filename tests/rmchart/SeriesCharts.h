// Small charts of each series type beside bars, made through the API, with values
// chosen so that slice angles and point positions are easy to state.
#pragma once

#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/rmchart.h"

namespace charts {

inline constexpr int kId = 77;
inline constexpr RMC_COLOR kSlice[] = {0xFFE03030, 0xFF30A030, 0xFF3050E0};
inline constexpr RMC_COLOR kLine = 0xFFD02090;
inline constexpr RMC_COLOR kArea = 0xFF20A0A0;
inline constexpr RMC_COLOR kXY = 0xFF2040C0;

// A pie of 1, 1 and 2 starting at 3 o'clock: slices 90-180, 180-270, 270-450 degrees;
// slice 2 drawn out; a donut (type Donut) has a hole of half the radius. Region 1 only, 400 x 400, no
// caption, no labels.
inline int Pie(rmc::SeriesType type = rmc::SeriesType::Pie) {
  using namespace rmc::api;
  int e = CreateChart(nullptr, kId, 0, 0, 400, 400, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  if (!e) e = AddRegion(kId, 0, 0, 400, 400, "", 0);
  const double v[] = {1, 1, 2};
  if (!e)
    e = type == rmc::SeriesType::Pie
            ? AddPieSeries(kId, 1, v, 3, kSlice, 3, "a*b*c", 90, 2, RMC_LABEL_NONE)
            : AddDonutSeries(kId, 1, v, 3, kSlice, 3, "a*b*c", 90, 2, RMC_LABEL_NONE, 50);
  return e;
}

// A line 0, 50, 100 with square markers and an area 20, 20, 20 on a 0..100 axis,
// three slots; then an xy chart in region 2 with points (0, 0), (5, 50), (10, 100)
// and (20, 50) on axes 0..10 and 0..100 (the last point lies outside and is left out).
inline int LinesAndXY() {
  using namespace rmc::api;
  int e = CreateChart(nullptr, kId, 0, 0, 800, 400, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  if (!e) e = AddRegion(kId, 0, 0, 400, 400, "", 0);
  if (!e) e = AddDataAxis(kId, 1, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, RMC_LINE_NONE, 0, "", "", "", 0);
  const double area[] = {20, 20, 20}, line[] = {0, 50, 100};
  if (!e) e = AddAreaSeries(kId, 1, area, 3, kArea, 2, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 0, 0);
  if (!e) e = AddLineSeries(kId, 1, line, 3, kLine, 3, RMC_LINE_SOLID, RMC_MARKER_SQUARE, 11, 0, 0);
  if (!e) e = AddRegion(kId, 400, 0, 400, 400, "", 0);
  if (!e) e = AddDataAxis(kId, 2, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, RMC_LINE_NONE, 0, "", "", "", 0);
  if (!e) e = AddXAxis(kId, 2, RMC_DAXIS_BOTTOM, 0, 10, 3, 8, 0, 0, RMC_LINE_NONE, 0, "", "", "", 0);
  const double x[] = {0, 5, 10, 20}, y[] = {0, 50, 100, 50};
  if (!e) e = AddXYSeries(kId, 2, x, y, 4, kXY, RMC_MARKER_CIRCLE, 13, 0, RMC_LINE_NONE);
  return e;
}

// An xy series of the points as opaque circles of 5 pixels without a line (a dense
// cloud when there are many) on axes 0..100 both, in a chart of 700 x 400 that is its
// one region.
inline int Scatter(const std::vector<double>& x, const std::vector<double>& y) {
  using namespace rmc::api;
  int e = CreateChart(nullptr, kId, 0, 0, 700, 400, 0, 0, 0, "", "Tahoma", 1, 0);
  if (!e) e = AddRegion(kId, 0, 0, 700, 400, "", 0);
  if (!e) e = AddDataAxis(kId, 1, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, 0, 0, "", "", "", 0);
  if (!e) e = AddXAxis(kId, 1, RMC_DAXIS_BOTTOM, 0, 100, 5, 8, 0, 0, 0, 0, "", "", "", 0);
  if (!e)
    e = AddXYSeries(kId, 1, x.data(), y.data(), int(x.size()), kXY, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE);
  return e;
}

}  // namespace charts
