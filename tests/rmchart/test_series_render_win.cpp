// Rendering of the series types beside bars under Wine: slice colours at their
// angles and the background outside the pie and in the donut's hole, markers on
// line and xy points, an area's fill under its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "rmchart/layout/Layout.h"
#include "rmchart/render/Render.h"
#include "tests/rmchart/Pixels.h"
#include "tests/rmchart/SeriesCharts.h"

namespace {

using pixels::B;
using pixels::Dist;
using pixels::G;
using pixels::R;

// The strongest channel of a colour: 0 red, 1 green, 2 blue.
int Hue(uint32_t c) {
  const int r = R(c), g = G(c), b = B(c);
  return r > g + 60 && r > b + 60 ? 0 : g > r + 40 && g > b + 40 ? 1 : b > r + 60 && b > g + 40 ? 2 : -1;
}

class SeriesRender : public ::testing::Test {
 protected:
  void TearDown() override { rmc::api::Reset(); }
  void Render() {
    chart = *rmc::api::Find(charts::kId);
    layout = rmc::LayoutChart(chart);
    ASSERT_EQ(canvas.Render(chart), RMC_OK);
  }
  // A 700 x 400 white chart without a window, one region filling it and a 0..100 data axis.
  static void MakeWhitePlot() {
    using namespace rmc::api;
    ASSERT_EQ(CreateChart(nullptr, charts::kId, 0, 0, 700, 400, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "",
                          "Tahoma", 1, 0),
              RMC_OK);
    ASSERT_EQ(AddRegion(charts::kId, 0, 0, 700, 400, "", 0), RMC_OK);
    ASSERT_EQ(
        AddDataAxis(charts::kId, 1, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, RMC_LINE_NONE, 0, "", "", "", 0),
        RMC_OK);
  }
  uint32_t At(float x, float y) const { return canvas.Pixel(int(std::lround(x)), int(std::lround(y))); }
  uint32_t AtAngle(const rmc::SliceGeom& s, float degrees, float radius) const {
    const float a = degrees * 3.14159265f / 180;
    return At(s.centre.x + radius * std::sin(a), s.centre.y - radius * std::cos(a));
  }

  rmc::Chart chart;
  rmc::ChartLayout layout;
  rmc::Canvas canvas;
};

TEST_F(SeriesRender, SlicesShowTheirColoursAtTheirAngles) {
  for (const rmc::SeriesType type : {rmc::SeriesType::Pie, rmc::SeriesType::Donut}) {
    SCOPED_TRACE(type == rmc::SeriesType::Pie ? "pie" : "donut");
    rmc::api::Reset();
    ASSERT_EQ(charts::Pie(type), RMC_OK);
    Render();
    const auto& slices = layout.regions[0].slices;
    ASSERT_EQ(slices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const rmc::SliceGeom& s = slices[i];
      // Near both edges of the slice and at its middle, three quarters out.
      for (float f : {0.08f, 0.5f, 0.92f}) {
        const uint32_t px = AtAngle(s, s.start + s.sweep * f, s.radius * 0.8f);
        EXPECT_EQ(Hue(px), int(i)) << "slice " << i << " at " << f << " " << std::hex << px;
      }
      // Just past the rim: the background.
      EXPECT_LT(Dist(AtAngle(s, s.start + s.sweep / 2, s.radius + 4), 0xFFFFFFFF), 30) << i;
    }
    // The hole of the donut shows the background; a pie is filled at its centre.
    const uint32_t centre = AtAngle(slices[0], 135, slices[0].radius * 0.3f);
    if (type == rmc::SeriesType::Donut)
      EXPECT_LT(Dist(centre, 0xFFFFFFFF), 30) << std::hex << centre;
    else
      EXPECT_EQ(Hue(centre), 0) << std::hex << centre;
    // The exploded slice leaves a gap along the edge it shares with the first slice.
    const rmc::SliceGeom& b = slices[1];
    const float gapAngle = b.start;  // 180: straight down from the centre
    const float midR = (b.radius + b.innerRadius) / 2;
    uint32_t gap = At(slices[0].centre.x - 2, slices[0].centre.y + midR);
    EXPECT_LT(Dist(gap, 0xFFFFFFFF), 60) << std::hex << gap << " " << gapAngle;
  }
}

TEST_F(SeriesRender, MarkersSitOnLineAndXYPointsAndAreasFillUnderTheirLine) {
  ASSERT_EQ(charts::LinesAndXY(), RMC_OK);
  Render();
  const rmc::RegionGeom& lines = layout.regions[0];
  for (const rmc::PointF& p : lines.points[1]) {
    // Square markers of the line's colour, centred on the points, over the plot's edge too.
    EXPECT_LT(Dist(At(p.x, p.y), charts::kLine), 20) << p.x << "," << p.y;
    EXPECT_LT(Dist(At(p.x + 3, p.y - 3), charts::kLine), 20) << p.x << "," << p.y;
  }
  // Under the area's line (20 of 100), away from the pink line: its teal fill; above it, none.
  const rmc::SlotGeom& slot = lines.slots[1];
  const float x = slot.rect.x + slot.rect.w * 0.8f;
  const float areaY = lines.points[0][2].y;
  const uint32_t under = At(x, (areaY + lines.plot.Bottom()) / 2);
  EXPECT_GT(G(under), R(under) + 40) << std::hex << under;
  EXPECT_GT(B(under), R(under) + 40) << std::hex << under;
  const uint32_t above = At(x, areaY - 20);
  EXPECT_LT(Dist(above, 0xFFFFFFFF), 30) << std::hex << above;
  // The xy markers: the circle's centre in the series colour, and nothing at the left-out point.
  const rmc::RegionGeom& xy = layout.regions[1];
  ASSERT_EQ(xy.points[0].size(), 3u);
  const rmc::PointF mid = xy.points[0][1];
  EXPECT_LT(Dist(At(mid.x, mid.y), charts::kXY), 20);
  EXPECT_LT(Dist(At(mid.x + 4, mid.y), charts::kXY), 40);
  EXPECT_LT(Dist(At(mid.x + 9, mid.y + 9), 0xFFFFFFFF), 30);  // a circle, not a square
}

// A line past the axis's own range: cut at the plot's top edge, no marker drawn there
// for the value beyond it, the markers inside where they were.
TEST_F(SeriesRender, ALinePastItsRangeIsCutAtThePlotsEdgeWithoutAFalseMarker) {
  MakeWhitePlot();
  const double values[] = {50, 250, 50};
  constexpr uint32_t kRed = 0xFFD02020;
  ASSERT_EQ(rmc::api::AddLineSeries(charts::kId, 1, values, 3, kRed, 3, RMC_LINE_SOLID, RMC_MARKER_SQUARE, 11,
                                    0, 0),
            RMC_OK);
  Render();
  const rmc::RegionGeom& g = layout.regions[0];
  ASSERT_EQ(g.points[0].size(), 3u);
  const rmc::PointF a = g.points[0][0], top = g.points[0][1];
  EXPECT_LT(top.y, g.plot.y - g.plot.h);  // beyond the plot, not held to its edge
  // Where the marker of 250 used to stand at the edge: the white plot, a marker's half
  // below the edge and beside the line's two legs.
  EXPECT_LT(Dist(At(top.x, g.plot.y + 4), 0xFFFFFFFF), 30) << std::hex << At(top.x, g.plot.y + 4);
  // The line's leg from 50 towards 250 is drawn up to the edge: halfway up it is red.
  const float t = (a.y - (g.plot.y + g.plot.h / 4)) / (a.y - top.y);
  const float x = a.x + (top.x - a.x) * t;
  EXPECT_LT(Dist(At(x, g.plot.y + g.plot.h / 4), kRed), 60) << std::hex << At(x, g.plot.y + g.plot.h / 4);
  // The markers of the two 50s.
  EXPECT_LT(Dist(At(a.x + 3, a.y - 3), kRed), 60);
  EXPECT_LT(Dist(At(g.points[0][2].x + 3, g.points[0][2].y - 3), kRed), 60);
}

// A million values cut to the pixel columns and drawn by columns: every column the
// line crosses shows its colour, none is left out, and above the highest point near
// each column (and the pen's reach) the plot's background shows.
TEST_F(SeriesRender, ALineOfAMillionValuesCoversEachColumnItCrosses) {
  using namespace rmc::api;
  ASSERT_NO_FATAL_FAILURE(MakeWhitePlot());
  std::vector<double> v(1'000'000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = 50 + 30 * std::sin(double(i) / 1e5) + double(i % 7);
  ASSERT_EQ(AddLineSeries(charts::kId, 1, v.data(), int(v.size()), charts::kLine, 2, RMC_LINE_SOLID,
                          RMC_MARKER_NONE, 0, 0, 0),
            RMC_OK);
  Render();
  const rmc::RegionGeom& g = layout.regions[0];
  ASSERT_LT(g.points[0].size(), v.size());  // cut to the columns
  std::vector<float> top(700, 1e9f);
  for (const rmc::PointF& p : g.points[0]) top[size_t(p.x)] = std::min(top[size_t(p.x)], p.y);
  const int x0 = int(g.points[0].front().x), x1 = int(g.points[0].back().x);
  for (int x = x0; x <= x1; ++x) {
    int line = 0;
    for (int y = int(g.plot.y); y < int(g.plot.Bottom()); ++y)
      line += Dist(canvas.Pixel(x, y), charts::kLine) < 20;
    EXPECT_GT(line, 0) << "column " << x;
    // The highest point of the column and its neighbours: the pen reaches a pixel across.
    const float high = std::min({top[size_t(x - 1)], top[size_t(x)], top[size_t(x + 1)]});
    if (high < 1e9f && high - 4 > g.plot.y) {
      const uint32_t above = canvas.Pixel(x, int(high) - 4);
      EXPECT_GT(Dist(above, charts::kLine), 200) << "column " << x << " " << std::hex << above;
    }
  }
}

// A cloud of 300,000 points, one marker a pixel stamped tile by tile: the last point's
// marker is on top, its centre of the series' colour; outside the plot's rectangle, none.
TEST_F(SeriesRender, ADenseCloudShowsItsLastMarkerOnTop) {
  using namespace rmc::api;
  ASSERT_NO_FATAL_FAILURE(MakeWhitePlot());
  ASSERT_EQ(AddXAxis(charts::kId, 1, RMC_DAXIS_BOTTOM, 0, 100, 5, 8, 0, 0, RMC_LINE_NONE, 0, "", "", "", 0),
            RMC_OK);
  std::vector<double> x(300'000), y(300'000);
  uint32_t seed = 9;
  for (size_t i = 0; i < x.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    x[i] = 20 + double(seed >> 8 & 0xFFFF) / 65536.0 * 60;
    seed = seed * 1103515245u + 12345u;
    y[i] = 20 + double(seed >> 8 & 0xFFFF) / 65536.0 * 60;
  }
  ASSERT_EQ(AddXYSeries(charts::kId, 1, x.data(), y.data(), int(x.size()), charts::kXY, RMC_MARKER_CIRCLE, 7,
                        0, RMC_LINE_NONE),
            RMC_OK);
  Render();
  const rmc::RegionGeom& g = layout.regions[0];
  const rmc::MarkersItem* cloud = nullptr;
  for (const rmc::SceneItem& item : layout.scene.items)
    if (auto* m = std::get_if<rmc::MarkersItem>(&item)) cloud = m;
  ASSERT_NE(cloud, nullptr);
  ASSERT_LT(cloud->centres.size(), x.size());  // one a pixel
  const rmc::PointF last = cloud->centres.back();
  EXPECT_EQ(At(last.x, last.y) & 0xFFFFFF, charts::kXY & 0xFFFFFF) << std::hex << At(last.x, last.y);
  // The cloud fills the middle of the plot with the series' hue; its corners stay empty.
  EXPECT_EQ(Hue(At(g.plot.x + g.plot.w / 2, g.plot.y + g.plot.h / 2)), 2);
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.1f, g.plot.y + g.plot.h * 0.1f), 0xFFFFFFFF), 30);
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.9f, g.plot.y + g.plot.h * 0.9f), 0xFFFFFFFF), 30);
}

}  // namespace
