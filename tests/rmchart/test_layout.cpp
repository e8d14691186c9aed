// Layout of the start-up chart and of the pieces it is made of: region rectangles,
// category slots with their labels, data ticks, bar rectangles, visible windows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "rmchart/layout/Layout.h"
#include "rmchart/model/Color.h"
#include "tests/rmchart/Demo.h"

namespace {

using rmc::RectF;

// Fixture that builds the demo chart through the API, looks it up by id and lays it out once. The
// layout is a snapshot from SetUp: a test that changes the chart through the API afterwards has to
// call LayoutChart again, as the two range tests do.
class DemoLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use regions[1]
    // without checking it again.
    ASSERT_EQ(demo::Make(), RMC_OK);
    chart = rmc::api::Find(demo::kId);
    ASSERT_NE(chart, nullptr);
    layout = rmc::LayoutChart(*chart);
    ASSERT_EQ(layout.regions.size(), 2u);
  }
  void TearDown() override { rmc::api::Reset(); }
  // Index 1 here is the region that the API calls below address as region 2, because the API
  // counts regions and series from 1.
  const rmc::RegionGeom& Column() const { return layout.regions[1]; }

  const rmc::Chart* chart = nullptr;
  rmc::ChartLayout layout;
};

TEST_F(DemoLayout, RegionsTakeTheirRectanglesAndNegativeSizesCountFromTheFarEdge) {
  EXPECT_EQ(layout.regions[0].rect, (RectF{5, 5, 515, 24}));
  EXPECT_EQ(layout.regions[0].caption, layout.regions[0].rect);  // a caption-only region is all caption
  // A size of -5 ends the region 5 pixels before the far edge: the width is 525 - 5 - 10 = 510, so
  // the right edge lies at 520.
  EXPECT_EQ(Column().rect, (RectF{10, 35, 525 - 5 - 10, 475 - 5 - 35}));
  EXPECT_FALSE(Column().footer.Empty());
  EXPECT_FLOAT_EQ(Column().footer.Bottom(), Column().rect.Bottom());
  // The plot lies inside the region, above the footer.
  const RectF& p = Column().plot;
  EXPECT_GT(p.w, 300);
  EXPECT_GT(p.h, 300);
  EXPECT_GE(p.x, Column().rect.x);
  EXPECT_LE(p.Right(), Column().rect.Right());
  EXPECT_LE(p.Bottom(), Column().footer.y);
}

TEST_F(DemoLayout, SevenSlotsTopToBottomWithTheFirstSevenLabels) {
  ASSERT_TRUE(Column().horizontal);
  ASSERT_EQ(Column().slots.size(), 7u);
  const RectF& p = Column().plot;
  for (size_t i = 0; i < 7; ++i) {
    const auto& s = Column().slots[i];
    EXPECT_EQ(s.label, "Label" + std::to_string(i + 1));
    // Each slot takes an equal seventh of the plot height, and y grows downwards, so slot 0 is the
    // topmost.
    EXPECT_NEAR(s.rect.y, p.y + p.h * float(i) / 7, 0.01);
    EXPECT_NEAR(s.rect.h, p.h / 7, 0.01);
  }
}

TEST_F(DemoLayout, ElevenTicksFromZeroToHundredEvenlyAcrossThePlot) {
  const auto& ticks = Column().dataTicks;
  // Eleven ticks bound ten equal steps, with both ends included: tick 3 reads "30" and stands at
  // 3/10 of the plot width.
  ASSERT_EQ(ticks.size(), 11u);
  const RectF& p = Column().plot;
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].label, std::to_string(i * 10));
    EXPECT_NEAR(ticks[i].pos, p.x + p.w * float(i) / 10, 0.01);
  }
}

TEST_F(DemoLayout, BarsStartAtZeroAndEndAtTheirValueInsideTheirSlot) {
  ASSERT_EQ(Column().bars.size(), 1u);
  const auto& bars = Column().bars[0];
  ASSERT_EQ(bars.size(), 7u);
  const std::vector<double> values = demo::Values();
  const RectF& p = Column().plot;
  for (size_t i = 0; i < bars.size(); ++i) {
    const auto& b = bars[i];
    EXPECT_EQ(b.index, i);
    EXPECT_NEAR(b.rect.x, p.x, 0.01);
    // On the 0 to 100 axis a value is its own percentage of the plot width, so a bar of 40 would
    // end 40 % of the way across.
    EXPECT_NEAR(b.rect.Right(), p.x + p.w * float(values[i] / 100), 0.01);
    const RectF& slot = Column().slots[i].rect;
    // The strict comparisons demand a gap above and below the bar, which keeps neighbouring bars
    // from touching.
    EXPECT_GT(b.rect.y, slot.y);
    EXPECT_LT(b.rect.Bottom(), slot.Bottom());
    EXPECT_EQ(b.color, 0xFF47DDF8u);  // an RGB value with a zero top byte is opaque
  }
}

TEST_F(DemoLayout, RangesSelectTheVisibleWindowOfTheLongerSeries) {
  using namespace rmc::api;
  const std::vector<double> values = demo::Values();
  // Ranges count from 1 and include both ends, so 11 to 17 selects seven values. Data and labels
  // have separate windows; moving just one would put bars beside the wrong labels.
  ASSERT_EQ(SetSeriesDataRange(demo::kId, 2, 1, 11, 17), RMC_OK);
  ASSERT_EQ(SetLaxLabelsRange(demo::kId, 2, 11, 17), RMC_OK);
  rmc::ChartLayout l = rmc::LayoutChart(*rmc::api::Find(demo::kId));
  const auto& g = l.regions[1];
  ASSERT_EQ(g.bars[0].size(), 7u);
  // The index refers to the whole series, not to the window, so the first visible bar carries 10.
  EXPECT_EQ(g.bars[0][0].index, 10u);
  EXPECT_EQ(g.slots[0].label, "Label11");
  EXPECT_EQ(g.slots[6].label, "Label17");
  // Bar 3 of the window is element 10 + 3 = 13 of the full series.
  EXPECT_NEAR(g.bars[0][3].rect.Right(), g.plot.x + g.plot.w * float(values[13] / 100), 0.01);
}

TEST_F(DemoLayout, ScrollingTheWayTheColumnDoesShowsTheNextBars) {
  using namespace rmc::api;
  // After a scroll to first index 5 the column passes the values from index 5 and
  // the labels range 6..12.
  const std::vector<double> values = demo::Values();
  // The series now holds just the seven values passed, so its range starts again at 1, while the
  // label range still counts through the full label list. The demo data must have at least 12
  // values for this pointer and count.
  ASSERT_EQ(SetSeriesData(demo::kId, 2, 1, values.data() + 5, 7, 0), RMC_OK);
  ASSERT_EQ(SetSeriesDataRange(demo::kId, 2, 1, 1, 7), RMC_OK);
  ASSERT_EQ(SetLaxLabelsRange(demo::kId, 2, 6, 12), RMC_OK);
  rmc::ChartLayout l = rmc::LayoutChart(*rmc::api::Find(demo::kId));
  EXPECT_EQ(l.regions[1].slots[0].label, "Label6");
  EXPECT_NEAR(l.regions[1].bars[0][0].rect.Right(),
              l.regions[1].plot.x + l.regions[1].plot.w * float(values[5] / 100), 0.01);
}

TEST(Layout, VerticalBarsRiseFromTheBottomWithTheDataAxisOnTheLeft) {
  rmc::Chart c;
  c.width = 400;
  c.height = 300;
  rmc::Region r;
  r.hasDataAxis = r.hasLabelAxis = r.hasGrid = true;
  r.dataAxis.side = rmc::Side::Left;
  // The minimum keeps its default, and the first tick is expected to read 0. Six ticks up to 50
  // then give steps of 10.
  r.dataAxis.max = 50;
  r.dataAxis.ticks = 6;
  r.labelAxis.side = rmc::Side::Bottom;
  r.labelAxis.labels = {"a", "b", "c"};
  rmc::Series s;
  s.values = {10, 25, 50};
  r.series.push_back(s);
  c.regions.push_back(r);
  rmc::ChartLayout l = rmc::LayoutChart(c);
  const auto& g = l.regions[0];
  ASSERT_FALSE(g.horizontal);
  ASSERT_EQ(g.bars[0].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(g.bars[0][i].rect.Bottom(), g.plot.Bottom(), 0.01);
    // Bars share the plot's bottom edge and differ in height: 25 on an axis up to 50 fills half
    // the plot.
    EXPECT_NEAR(g.bars[0][i].rect.h, g.plot.h * float(s.values[i] / 50), 0.01);
    EXPECT_LT(g.slots[i].rect.x, g.bars[0][i].rect.x);
  }
  EXPECT_EQ(g.dataTicks.front().label, "0");
  EXPECT_EQ(g.dataTicks.back().label, "50");
  EXPECT_NEAR(g.dataTicks.back().pos, g.plot.y, 0.01);  // the top tick is the maximum
}

TEST(Layout, AnAxisWithoutRangeTakesRoundNumbersAroundTheData) {
  rmc::Chart c;
  c.width = c.height = 300;
  rmc::Region r;
  rmc::Series s;
  s.values = {-13, 47};
  r.series.push_back(s);
  c.regions.push_back(r);
  rmc::ChartLayout l = rmc::LayoutChart(c);
  EXPECT_LE(l.regions[0].axisMin, -13);
  EXPECT_GE(l.regions[0].axisMax, 47);
  // The lower end must be a multiple of ten at or below -13. For -20, fmod gives -0.0, which still
  // compares equal to 0.
  EXPECT_EQ(std::fmod(l.regions[0].axisMin, 10), 0);
}

TEST(Layout, AnAutomaticRangeKeepsTheTickCountOnRoundSteps) {
  // The requested tick count is kept and the range widens until the step is round. For 250 and
  // 1200 with 4 ticks there are three steps of 500, giving 0 to 1500; for -15 to 12 with 5 ticks,
  // four steps of 10 give -20 to 20. Data that is all positive starts at 0.
  struct Case {
    std::vector<double> values;
    int ticks;
    double lo, hi;
  } cases[] = {
      {{12, -7, 5, -15}, 5, -20, 20},
      {{3, 97, 41}, 11, 0, 100},
      {{0.2, 0.9}, 3, 0, 1},
      {{250, 1200}, 4, 0, 1500},
  };
  for (const Case& k : cases) {
    rmc::Chart c;
    c.width = c.height = 300;
    rmc::Region r;
    r.hasDataAxis = true;
    r.dataAxis.ticks = k.ticks;
    rmc::Series s;
    s.values = k.values;
    r.series.push_back(s);
    c.regions.push_back(r);
    rmc::ChartLayout l = rmc::LayoutChart(c);
    EXPECT_DOUBLE_EQ(l.regions[0].axisMin, k.lo) << k.ticks;
    EXPECT_DOUBLE_EQ(l.regions[0].axisMax, k.hi) << k.ticks;
    EXPECT_EQ(l.regions[0].dataTicks.size(), size_t(k.ticks));
  }
}

TEST(Layout, ResolveRegion) {
  // A zero size reaches the far edge and a negative one stops short of it: 520 - 5 - 10 = 505. In
  // the last case 520 - 5 - 600 = -85 is clamped to 0, while the height of 20 stays.
  struct Case {
    int l, t, w, h;
    RectF want;
  } cases[] = {
      {10, 35, -5, -5, {10, 35, 505, 435}},
      {0, 0, 0, 0, {0, 0, 520, 475}},
      {5, 5, 100, 50, {5, 5, 100, 50}},
      {600, 10, -5, 20, {600, 10, 0, 20}},  // past the right edge: empty, not negative
  };
  for (const Case& c : cases) EXPECT_EQ(rmc::ResolveRegion(c.l, c.t, c.w, c.h, 520, 475), c.want) << c.l;
}

TEST(Layout, FormatTickAndSplitLabels) {
  EXPECT_EQ(rmc::FormatTick(10, 0, "", ""), "10");
  EXPECT_EQ(rmc::FormatTick(2.5, 2, "$", " k"), "$2.50 k");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(rmc::FormatTick(-0.0001, 1, "", ""), "0.0");
  EXPECT_EQ(rmc::FormatTick(-3.25, 1, "", ""), "-3.3");  // half away from zero
  using V = std::vector<std::string>;
  // A trailing star ends the last label and does not open an empty one. An empty label between two
  // stars is kept, so the labels after it stay with their own slots.
  EXPECT_EQ(rmc::SplitLabels("a*b*"), (V{"a", "b"}));
  EXPECT_EQ(rmc::SplitLabels("a**c"), (V{"a", "", "c"}));
  EXPECT_EQ(rmc::SplitLabels(""), V{});
  EXPECT_EQ(rmc::SplitLabels("only"), V{"only"});
}

// Values are rounded as people read them: half away from zero, on the number as
// written (2.675 is stored as 2.67499999..., and still shows 2.68).
TEST(Layout, FixedDecimalsRoundHalfAwayFromZero) {
  // 22.5 and 0.125 tell this rule from rounding half to even, which would give 22 and 0.12. 22.49
  // must not be rounded twice, 9.95 carries into a new digit, and 1e21 is written without an
  // exponent.
  struct Case {
    double v;
    int decimals;
    const char* want;
  } cases[] = {
      {22.5, 0, "23"},      {25.5, 0, "26"},
      {-22.5, 0, "-23"},    {0.5, 0, "1"},
      {-0.5, 0, "-1"},      {-0.4, 0, "0"},
      {2.675, 2, "2.68"},   {1.005, 2, "1.01"},
      {0.125, 2, "0.13"},   {9.95, 1, "10.0"},
      {99.5, 0, "100"},     {999.9996, 3, "1000.000"},
      {22.49, 0, "22"},     {7, 2, "7.00"},
      {-0.0, 0, "0"},       {1e21, 0, "1000000000000000000000"},
      {5e-324, 3, "0.000"}, {12.345, 25, "12.34500000000000000000"},  // 20 decimals at most
  };
  for (const Case& c : cases)
    EXPECT_EQ(rmc::FormatFixed(c.v, c.decimals), c.want) << c.v << " " << c.decimals;
}

TEST(Layout, ColourConventions) {
  // Zero stands for "use the default", so black cannot be given as plain RGB 0.
  EXPECT_EQ(rmc::ResolveColor(0, 0xFF123456), 0xFF123456u);             // default
  // This one value is a marker for transparent, although its top byte read as ARGB would mean
  // opaque.
  EXPECT_EQ(rmc::Alpha(rmc::ResolveColor(0xFFFFFFFE, 0xFF000000)), 0);  // transparent
  EXPECT_EQ(rmc::ResolveColor(0x0047DDF8, 0), 0xFF47DDF8u);             // RGB, opaque
  EXPECT_EQ(rmc::ResolveColor(0xFFFFFF, 0), 0xFFFFFFFFu);
  EXPECT_EQ(rmc::ResolveColor(0x80FF0000, 0), 0x80FF0000u);  // ARGB as given
}

TEST(Layout, NineBarStylesDrawDifferentShapes) {
  // Each style must leave its own trace in the scene: count and kind of shapes and fills.
  std::set<std::string> seen;
  for (int style = 1; style <= 9; ++style) {
    rmc::Chart c;
    c.width = c.height = 300;
    rmc::Region r;
    rmc::Series s;
    s.values = {5, 8};
    s.style = rmc::BarStyle(style);
    r.series.push_back(s);
    c.regions.push_back(r);
    rmc::ChartLayout l = rmc::LayoutChart(c);
    // The signature joins kind, gradient stop count, presence of an outline and first fill colour
    // of each shape, in scene order. Positions, sizes and items other than shapes are left out, so
    // styles differing only in those would count as equal.
    std::string sig;
    for (const auto& item : l.scene.items)
      if (auto* sh = std::get_if<rmc::ShapeItem>(&item))
        sig += std::to_string(int(sh->kind)) + ":" + std::to_string(sh->fill.stopCount) + ":" +
               std::to_string(sh->outline != 0) + ":" + std::to_string(sh->fill.First()) + ";";
    // insert reports false when an earlier style has already produced the same signature.
    EXPECT_TRUE(seen.insert(sig).second) << "style " << style << " looks like an earlier one";
  }
}

}  // namespace
