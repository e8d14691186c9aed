// Rendering of several bar series under Wine: stacked segments in their series' colours,
// 100 % stacks reaching the plot's edge, bars below zero, bars on a logarithmic axis and
// labels turned below the plot, checked at the pixels where the layout puts them.
#include <gtest/gtest.h>

#include <cmath>

#include "rmchart/api/Api.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"
#include "tests/rmchart/Pixels.h"

namespace {

using pixels::B;
using pixels::Dist;
using pixels::G;
using pixels::R;

constexpr int kId = 81;
constexpr RMC_COLOR kColours[] = {0xFFD03030, 0xFF30A040, 0xFF3050D0};
constexpr uint32_t kGrid = 0xFFFFFFFF;

class BarsRender : public ::testing::Test {
 protected:
  void TearDown() override { rmc::api::Reset(); }
  // A 500 x 360 chart, one region with a white grid, a data axis without gridlines and
  // a label axis; the bars of each series in the colours above.
  void Make(const std::vector<std::vector<double>>& series, int barType, int horizontal = 0, int style = 1) {
    using namespace rmc::api;
    ASSERT_EQ(CreateChart(nullptr, kId, 0, 0, 500, 360, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0),
              RMC_OK);
    ASSERT_EQ(AddRegion(kId, 0, 0, 0, 0, "", 0), RMC_OK);
    ASSERT_EQ(AddGrid(kId, 1, kGrid, 0, 0, 0, 0, 0, 0), RMC_OK);
    ASSERT_EQ(AddDataAxis(kId, 1, horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT, 0, 0, 0, 8, 0, 0,
                          RMC_LINE_NONE, 0, "", "", "", 0),
              RMC_OK);
    ASSERT_EQ(AddLabelAxis(kId, 1, "a*b*c", 1, 0, horizontal ? RMC_LAXIS_LEFT : RMC_LAXIS_BOTTOM, 8, 0, 0, 0,
                           RMC_LINE_SOLID, ""),
              RMC_OK);
    for (size_t k = 0; k < series.size(); ++k)
      ASSERT_EQ(AddBarSeries(kId, 1, series[k].data(), int(series[k].size()), barType, style, 0, kColours[k],
                             horizontal, 0, 0, 1, 0),
                RMC_OK);
  }
  void Render() {
    chart = *rmc::api::Find(kId);
    layout = rmc::LayoutChart(chart);
    ASSERT_EQ(canvas.Render(chart), RMC_OK);
  }
  uint32_t At(float x, float y) const { return canvas.Pixel(int(std::floor(x)), int(std::floor(y))); }
  const rmc::RegionGeom& Region() const { return layout.regions[0]; }

  rmc::Chart chart;
  rmc::ChartLayout layout;
  rmc::Canvas canvas;
};

TEST_F(BarsRender, StackedSegmentsShowTheirSeriesColoursAboveAndBelowZero) {
  Make({{20, -10, 30}, {15, 25, -20}, {-12, 10, 5}}, RMC_BARTYPE_STACKED);
  Render();
  const rmc::RegionGeom& g = Region();
  for (size_t k = 0; k < 3; ++k)
    for (const rmc::BarGeom& b : g.bars[k]) {
      ASSERT_GT(b.rect.h, 6) << k;
      const uint32_t mid = At(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
      EXPECT_LT(Dist(mid, kColours[k]), 30) << k << " " << b.index << " " << std::hex << mid;
      // Just inside both ends along the bar: the same series, not its neighbour's colour.
      EXPECT_LT(Dist(At(b.rect.x + b.rect.w / 2, b.rect.y + 2), kColours[k]), 30) << k << " " << b.index;
      EXPECT_LT(Dist(At(b.rect.x + b.rect.w / 2, b.rect.Bottom() - 2), kColours[k]), 30)
          << k << " " << b.index;
    }
  // Above the highest stack the grid shows: slot 1 reaches 20 + 15 = 35.
  const rmc::RectF& top = g.bars[1][0].rect;
  EXPECT_LT(Dist(At(top.x + top.w / 2, top.y - 4), kGrid), 30);
}

// Red segments under green ones, in every style and both orientations: the middle of
// each segment shows its own series' hue (styles shade it), not its neighbour's.
TEST_F(BarsRender, StackedSegmentsKeepTheirColoursInEveryStyle) {
  for (int horizontal = 0; horizontal <= 1; ++horizontal)
    for (int style = 1; style <= 9; ++style) {
      SCOPED_TRACE(std::to_string(style) + (horizontal ? " horizontal" : " vertical"));
      rmc::api::Reset();
      Make({{30, 20, 40}, {25, 35, 20}}, RMC_BARTYPE_STACKED, horizontal, style);
      Render();
      for (size_t k = 0; k < 2; ++k)
        for (const rmc::BarGeom& b : Region().bars[k]) {
          const uint32_t c = At(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
          if (k == 0) {
            EXPECT_GT(R(c), B(c) + 40) << b.index << " " << std::hex << c;
          } else {
            EXPECT_GT(G(c), R(c) + 40) << b.index << " " << std::hex << c;
          }
        }
    }
}

TEST_F(BarsRender, HundredPercentStacksReachThePlotsEdge) {
  Make({{1, 5, 2}, {1, 3, 6}, {2, 2, 2}}, RMC_BARTYPE_STACKED100, 1);
  Render();
  const rmc::RegionGeom& g = Region();
  for (size_t slot = 0; slot < 3; ++slot) {
    const rmc::RectF& last = g.bars[2][slot].rect;
    const float y = last.y + last.h / 2;
    EXPECT_LT(Dist(At(g.plot.Right() - 2, y), kColours[2]), 30) << slot;
    EXPECT_LT(Dist(At(g.plot.x + 2, y), kColours[0]), 30) << slot;
  }
  // Slot 1 holds 1, 1 and 2: a quarter, a quarter and a half of the plot's width.
  const rmc::RectF& first = g.bars[0][0].rect;
  const float y = first.y + first.h / 2;
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.22f, y), kColours[0]), 30);
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.28f, y), kColours[1]), 30);
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.47f, y), kColours[1]), 30);
  EXPECT_LT(Dist(At(g.plot.x + g.plot.w * 0.53f, y), kColours[2]), 30);
}

TEST_F(BarsRender, NegativeBarsHangFromZeroInEveryStyle) {
  for (int style = 1; style <= 9; ++style) {
    SCOPED_TRACE(style);
    rmc::api::Reset();
    Make({{-30, 20, -10}}, RMC_BARTYPE_GROUPED, 0, style);
    Render();
    const rmc::RegionGeom& g = Region();
    const rmc::RectF& b = g.bars[0][0].rect;
    const float zero = b.y, cx = b.x + b.w / 2;
    // Within the bar, a little below the zero line and a little above its end, the bar's
    // red dominates (styles shade it); above the zero line, over the bar, the grid.
    for (float y : {zero + b.h * 0.3f, b.Bottom() - b.h * 0.3f}) {
      const uint32_t c = At(cx, y);
      EXPECT_GT(R(c), G(c) + 40) << std::hex << c;
      EXPECT_GT(R(c), B(c) + 40) << std::hex << c;
    }
    EXPECT_LT(Dist(At(cx, zero - 14), kGrid), 30);
    EXPECT_LT(Dist(At(cx, b.Bottom() + 3), kGrid), 30);
  }
}

TEST_F(BarsRender, BarsOnALogarithmicAxisEndAtTheirPowerOfTen) {
  Make({{10, 100, 1000}}, RMC_BARTYPE_GROUPED);
  ASSERT_EQ(rmc::api::SetDaxScale(kId, 1, RMC_SCALE_LOG), RMC_OK);
  Render();
  const rmc::RegionGeom& g = Region();
  // The lowest value is a power of ten: the axis starts a decade below it, so that
  // its bar has a height too.
  ASSERT_EQ(g.axisMin, 1);
  ASSERT_EQ(g.axisMax, 1000);
  // 100 lies two thirds up the plot, 10 one third.
  for (size_t i = 0; i < 2; ++i) {
    const rmc::RectF& b = g.bars[0][i].rect;
    const float cx = b.x + b.w / 2, top = g.plot.Bottom() - g.plot.h * float(i + 1) / 3;
    EXPECT_LT(Dist(At(cx, top + 3), kColours[0]), 30) << i;
    EXPECT_LT(Dist(At(cx, top - 3), kGrid), 30) << i;
  }
}

TEST_F(BarsRender, TurnedLabelsRunDownToTheLeftOfTheirSlots) {
  using namespace rmc::api;
  ASSERT_EQ(CreateChart(nullptr, kId, 0, 0, 500, 360, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0),
            RMC_OK);
  ASSERT_EQ(AddRegion(kId, 0, 0, 0, 0, "", 0), RMC_OK);
  ASSERT_EQ(AddLabelAxis(kId, 1, "Longer category one*Longer category two*Longer category three", 1, 0,
                         RMC_LAXIS_BOTTOM, 8, 0xFF000000, 0, 0, RMC_LINE_NONE, ""),
            RMC_OK);
  const double v[] = {1, 2, 3};
  ASSERT_EQ(AddBarSeries(kId, 1, v, 3, 1, 1, 0, kColours[0], 0, 0, 0, 1, 0), RMC_OK);
  ASSERT_EQ(SetLaxLabelFit(kId, 1, RMC_LABELFIT_TURN45), RMC_OK);
  Render();
  const rmc::RegionGeom& g = Region();
  auto dark = [&](float x0, float y0, float x1, float y1) {
    int n = 0;
    for (float y = y0; y < y1; ++y)
      for (float x = x0; x < x1; ++x) n += R(At(x, y)) < 110;
    return n;
  };
  for (const rmc::SlotGeom& s : g.slots) {
    const float cx = s.rect.x + s.rect.w / 2, y = g.plot.Bottom();
    // The text runs from its end near the slot's centre down and to the left.
    EXPECT_GT(dark(cx - 45, y + 15, cx - 5, y + 45), 40) << s.label;
    EXPECT_EQ(dark(cx + 6, y + 15, cx + 45, y + 45), 0) << s.label;
  }
}

}  // namespace
