// Rendering of the series types beside bars under Wine: slice colours at their
// angles and the background outside the pie and in the donut's hole, markers on
// line and xy points, an area's fill under its line.
#include <gtest/gtest.h>

#include <cmath>

#include "rmchart/Layout.h"
#include "rmchart/Render.h"
#include "tests/rmchart/SeriesCharts.h"

namespace {

int R(uint32_t c) { return (c >> 16) & 0xFF; }
int G(uint32_t c) { return (c >> 8) & 0xFF; }
int B(uint32_t c) { return c & 0xFF; }
int Dist(uint32_t a, uint32_t b) {
  return std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b));
}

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

}  // namespace
