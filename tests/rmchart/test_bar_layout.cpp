// Layout of several bar series in one region: stacked and 100 % stacked bars with
// positive and negative values, negative bars of every style, the logarithmic data axis
// with its refusal of values at 0 or below, and category labels that are wrapped or
// turned to fit; the version 3 members of chart files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/rmchart.h"

namespace {

using rmc::RectF;

// A vertical bar region 600 x 400 with a data and a label axis and the series given.
rmc::Chart BarChart(const std::vector<std::vector<double>>& series, rmc::BarType type,
                    rmc::BarStyle style = rmc::BarStyle::Flat, bool horizontal = false) {
  rmc::Chart c;
  c.width = 600;
  c.height = 400;
  rmc::Region r;
  r.hasDataAxis = r.hasLabelAxis = r.hasGrid = true;
  r.dataAxis.side = horizontal ? rmc::Side::Bottom : rmc::Side::Left;
  r.labelAxis.side = horizontal ? rmc::Side::Left : rmc::Side::Bottom;
  for (const auto& v : series) {
    rmc::Series s;
    s.values = v;
    s.barType = type;
    s.style = style;
    s.horizontal = horizontal;
    r.series.push_back(s);
  }
  c.regions.push_back(r);
  return c;
}

// The pixel row of a value on the vertical data axis of g.
float Y(const rmc::RegionGeom& g, double v) {
  return float(g.plot.Bottom() - (v - g.axisMin) / (g.axisMax - g.axisMin) * g.plot.h);
}

TEST(StackedBars, SegmentsStackUpAndDownFromZeroInSeriesOrder) {
  // Per slot: positives stack up from 0, negatives down from 0, apart from each other.
  const std::vector<std::vector<double>> v = {{10, -5, 20}, {-10, 15, 5}, {30, -20, -5}};
  const rmc::ChartLayout l = rmc::LayoutChart(BarChart(v, rmc::BarType::Stacked));
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_EQ(g.bars.size(), 3u);
  EXPECT_LE(g.axisMin, -30);  // slot 2: -5 - 20 below 0, slot 1: -10
  EXPECT_GE(g.axisMax, 40);   // slot 1: 10 + 30
  for (size_t slot = 0; slot < 3; ++slot) {
    double up = 0, down = 0;
    for (size_t k = 0; k < 3; ++k) {
      const rmc::BarGeom& b = g.bars[k][slot];
      EXPECT_EQ(b.index, slot);
      const double x = v[k][slot];
      const double base = x >= 0 ? up : down, top = base + x;
      (x >= 0 ? up : down) = top;
      EXPECT_NEAR(b.rect.y, Y(g, std::max(base, top)), 0.05) << slot << " " << k;
      EXPECT_NEAR(b.rect.Bottom(), Y(g, std::min(base, top)), 0.05) << slot << " " << k;
      // One stack per slot: every segment has the same place across the slot.
      EXPECT_FLOAT_EQ(b.rect.x, g.bars[0][slot].rect.x);
      EXPECT_FLOAT_EQ(b.rect.w, g.bars[0][slot].rect.w);
      EXPECT_GT(b.rect.x, g.slots[slot].rect.x);
      EXPECT_LT(b.rect.Right(), g.slots[slot].rect.Right());
    }
  }
}

// Stacks of values near the largest double: their sums would be infinite, and the axis,
// the bars and every coordinate with them.
TEST(StackedBars, StacksOfHugeValuesStayFinite) {
  const double big = std::numeric_limits<double>::max() / 2;
  const rmc::ChartLayout l =
      rmc::LayoutChart(BarChart({{-big, big}, {-big, big}, {-big, big}}, rmc::BarType::Stacked));
  const rmc::RegionGeom& g = l.regions[0];
  EXPECT_TRUE(std::isfinite(g.axisMin));
  EXPECT_TRUE(std::isfinite(g.axisMax));
  for (const auto& bars : g.bars)
    for (const rmc::BarGeom& b : bars) {
      EXPECT_TRUE(std::isfinite(b.rect.y) && std::isfinite(b.rect.h));
      EXPECT_GE(b.rect.h, 0);
    }
  // The first segments of each slot take a visible part of the plot.
  EXPECT_GT(g.bars[0][0].rect.h, 10);
  EXPECT_GT(g.bars[0][1].rect.h, 10);
}

TEST(StackedBars, HundredPercentStacksFillTheAxisWithShares) {
  const std::vector<std::vector<double>> v = {{1, 30, 0}, {3, 10, 0}, {4, 60, 5}};
  const rmc::ChartLayout l =
      rmc::LayoutChart(BarChart(v, rmc::BarType::Stacked100, rmc::BarStyle::Flat, true));
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_TRUE(g.horizontal);
  EXPECT_EQ(g.axisMin, 0);
  EXPECT_EQ(g.axisMax, 100);
  EXPECT_EQ(g.dataTicks.back().label, "100");
  const double totals[] = {8, 100, 5};
  for (size_t slot = 0; slot < 3; ++slot) {
    // The last segment ends at the plot's far edge: 100 %.
    EXPECT_NEAR(g.bars[2][slot].rect.Right(), g.plot.Right(), 0.05) << slot;
    double before = 0;
    for (size_t k = 0; k < 3; ++k) {
      const double share = v[k][slot] / totals[slot];
      const RectF& r = g.bars[k][slot].rect;
      EXPECT_NEAR(r.x, g.plot.x + before * g.plot.w, 0.05) << slot << " " << k;
      EXPECT_NEAR(r.w, share * g.plot.w, 0.05) << slot << " " << k;
      before += share;
    }
  }
}

TEST(StackedBars, ValueLabelsStandInsideTheirSegments) {
  rmc::Chart c = BarChart({{40, 40}, {30, 50}}, rmc::BarType::Stacked100);
  for (rmc::Series& s : c.regions[0].series) s.valueLabels = true;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  std::vector<std::string> texts;
  for (const auto& item : l.scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item))
      for (size_t k = 0; k < 2; ++k)
        for (const rmc::BarGeom& b : g.bars[k])
          if (t->box == b.rect) texts.push_back(t->text);
  // Shares of 70 and 90: 57 %, 43 %, 44 %, 56 % (rounded), each in its own segment.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"43%", "44%", "56%", "57%"}));
}

// Every item a bar style draws for a bar from 0 down to -40 lies between the zero line
// and the value, and reaches both.
TEST(NegativeBars, EveryStyleGrowsFromZeroTowardsTheValue) {
  for (bool horizontal : {false, true}) {
    for (int style = 1; style <= 9; ++style) {
      SCOPED_TRACE(std::to_string(style) + (horizontal ? " horizontal" : " vertical"));
      rmc::Chart c = BarChart({{-40, 60}}, rmc::BarType::Grouped, rmc::BarStyle(style), horizontal);
      c.regions[0].hasGrid = false;
      c.regions[0].dataAxis.lineStyle = rmc::LineStyle::None;
      c.regions[0].labelAxis.lineStyle = rmc::LineStyle::None;
      c.regions[0].dataAxis.min = -50;
      c.regions[0].dataAxis.max = 100;
      const rmc::ChartLayout l = rmc::LayoutChart(c);
      const rmc::RegionGeom& g = l.regions[0];
      const RectF bar = g.bars[0][0].rect;
      const float zero = horizontal ? float(g.plot.x + g.plot.w / 3) : float(g.plot.Bottom() - g.plot.h / 3);
      const float value = horizontal ? g.plot.x + g.plot.w * 10 / 150 : g.plot.Bottom() - g.plot.h * 10 / 150;
      EXPECT_NEAR(horizontal ? bar.Right() : bar.y, zero, 0.05);
      EXPECT_NEAR(horizontal ? bar.x : bar.Bottom(), value, 0.05);
      float lo = 1e9f, hi = -1e9f;
      for (const auto& item : l.scene.items) {
        auto* sh = std::get_if<rmc::ShapeItem>(&item);
        if (!sh || sh->rect.w > 500) continue;  // the control's own fill and frame
        const bool ofBar = horizontal ? sh->rect.y >= bar.y - 0.5f && sh->rect.Bottom() <= bar.Bottom() + 0.5f
                                      : sh->rect.x >= bar.x - 0.5f && sh->rect.Right() <= bar.Right() + 0.5f;
        if (sh->kind == rmc::ShapeItem::Kind::Quad) {
          for (const rmc::PointF& p : sh->quad) {
            const float along = horizontal ? p.x : p.y;
            if ((horizontal ? p.y : p.x) < (horizontal ? bar.y - 11 : bar.x - 1)) continue;
            if (horizontal ? p.y > bar.Bottom() + 1 : p.x > bar.Right() + 11) continue;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
          }
        } else if (ofBar && !sh->rect.Empty()) {
          lo = std::min(lo, horizontal ? sh->rect.x : sh->rect.y);
          hi = std::max(hi, horizontal ? sh->rect.Right() : sh->rect.Bottom());
        }
      }
      // The shapes of the first bar (the second stands in another slot, above 0).
      if (horizontal) {
        EXPECT_NEAR(lo, value, 0.6);
        EXPECT_LE(hi, zero + 0.6);
      } else {
        EXPECT_GE(lo, zero - 0.6);
        EXPECT_NEAR(hi, value, 0.6);
      }
    }
  }
}

TEST(LogAxis, DecadesAreEvenlySpacedWithMinorTicksBetween) {
  rmc::Chart c = BarChart({{3, 40, 700}}, rmc::BarType::Grouped);
  c.regions[0].dataAxis.scale = rmc::AxisScale::Log;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_TRUE(g.logAxis);
  EXPECT_EQ(g.axisMin, 1);
  EXPECT_EQ(g.axisMax, 1000);
  ASSERT_EQ(g.dataTicks.size(), 4u);
  const char* labels[] = {"1", "10", "100", "1000"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.dataTicks[i].label, labels[i]);
    EXPECT_NEAR(g.dataTicks[i].pos, g.plot.Bottom() - g.plot.h * float(i) / 3, 0.05);
  }
  EXPECT_EQ(g.minorTicks.size(), 24u);  // 2..9 in each of three decades
  // log10(40) = 1.602: 53.4 % up the plot; every bar rises from the axis minimum.
  const RectF& b = g.bars[0][1].rect;
  EXPECT_NEAR(b.y, g.plot.Bottom() - g.plot.h * std::log10(40.0) / 3, 0.05);
  EXPECT_NEAR(b.Bottom(), g.plot.Bottom(), 0.05);
  // Small and large powers of ten: 1e-6 to 1e9 are more decades than twelve ticks, so
  // every second is written and the range ends on a written one.
  c.regions[0].series[0].values = {2e-6, 5e8};
  const rmc::ChartLayout wide = rmc::LayoutChart(c);
  EXPECT_EQ(wide.regions[0].dataTicks.front().label, "1e-6");
  EXPECT_EQ(wide.regions[0].dataTicks[1].label, "1e-4");  // one form on the whole axis
  EXPECT_EQ(wide.regions[0].dataTicks.back().label, "1e10");
  EXPECT_TRUE(wide.regions[0].minorTicks.empty());
}

TEST(LogAxis, ValuesAtZeroOrBelowAreRefused) {
  using namespace rmc::api;
  Reset();
  ASSERT_EQ(CreateChart(nullptr, 5, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(5, 0, 0, 0, 0, "", 0), RMC_OK);
  ASSERT_EQ(AddDataAxis(5, 1, 1, 0, 0, 0, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
  const double some[] = {5, 0, 7}, positive[] = {5, 6, 7}, negative[] = {-1};
  ASSERT_EQ(AddBarSeries(5, 1, some, 3, 1, 1, 0, 0, 0, 0, 0, 1, 0), RMC_OK);
  EXPECT_EQ(SetDaxScale(5, 1, RMC_SCALE_LOG), RMC_E_ARG);  // the 0
  EXPECT_EQ(Find(5)->regions[0].dataAxis.scale, rmc::AxisScale::Linear);
  ASSERT_EQ(SetSeriesData(5, 1, 1, positive, 3, 0), RMC_OK);
  ASSERT_EQ(SetDaxScale(5, 1, RMC_SCALE_LOG), RMC_OK);
  EXPECT_EQ(SetSeriesData(5, 1, 1, some, 3, 0), RMC_E_ARG);
  EXPECT_EQ(SetSeriesData(5, 1, 1, negative, 1, 1), RMC_E_ARG);
  EXPECT_EQ(AddBarSeries(5, 1, negative, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0), RMC_E_ARG);
  EXPECT_EQ(AddLineSeries(5, 1, some, 3, 0, 0, 0, 0, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(Find(5)->regions[0].series.size(), 1u);
  EXPECT_EQ(Find(5)->regions[0].series[0].values, std::vector<double>(positive, positive + 3));
  EXPECT_EQ(SetDaxScale(5, 1, 2), RMC_E_ARG);
  // A file that puts 0 on a logarithmic axis is refused.
  const char* file = R"({"format":"rmchart","version":3,"chart":{"regions":[{"dataAxis":{"scale":"log"},)"
                     R"("series":[{"values":[1,0]}]}]}})";
  rmc::Chart out;
  EXPECT_EQ(rmc::ReadChartText(file, out), RMC_E_FORMAT);
  Reset();
}

TEST(BarTypes, TheBarSeriesOfARegionShareOneType) {
  using namespace rmc::api;
  Reset();
  ASSERT_EQ(CreateChart(nullptr, 6, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(6, 0, 0, 0, 0, "", 0), RMC_OK);
  const double v[] = {1, 2};
  EXPECT_EQ(AddBarSeries(6, 1, v, 2, 0, 1, 0, 0, 0, 0, 0, 1, 0), RMC_E_ARG);
  EXPECT_EQ(AddBarSeries(6, 1, v, 2, 4, 1, 0, 0, 0, 0, 0, 1, 0), RMC_E_ARG);
  ASSERT_EQ(AddBarSeries(6, 1, v, 2, RMC_BARTYPE_STACKED, 1, 0, 0, 0, 0, 0, 1, 0), RMC_OK);
  EXPECT_EQ(AddBarSeries(6, 1, v, 2, RMC_BARTYPE_GROUPED, 1, 0, 0, 0, 0, 0, 1, 0), RMC_E_ARG);
  ASSERT_EQ(AddBarSeries(6, 1, v, 2, RMC_BARTYPE_STACKED, 1, 0, 0, 0, 0, 0, 1, 0), RMC_OK);
  ASSERT_EQ(SetBarType(6, 1, RMC_BARTYPE_STACKED100), RMC_OK);
  for (const rmc::Series& s : Find(6)->regions[0].series) EXPECT_EQ(s.barType, rmc::BarType::Stacked100);
  EXPECT_EQ(SetBarType(6, 1, 0), RMC_E_ARG);
  EXPECT_EQ(SetBarType(6, 2, 1), RMC_E_REGION);
  Reset();
}

// Labels too long for their slots below a plot of vertical bars.
rmc::Chart LongLabels(rmc::LabelFit fit, size_t slots = 6) {
  std::vector<double> values(slots, 5);
  rmc::Chart c = BarChart({values}, rmc::BarType::Grouped);
  for (size_t i = 0; i < slots; ++i)
    c.regions[0].labelAxis.labels.push_back("Category number " + std::to_string(i + 1) + " of the plant");
  c.regions[0].labelAxis.fit = fit;
  return c;
}

std::vector<rmc::TextItem> LabelTexts(const rmc::ChartLayout& l) {
  std::vector<rmc::TextItem> out;
  for (const auto& item : l.scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item))
      if (t->text.find("Category") == 0) out.push_back(*t);
  return out;
}

TEST(LabelFit, TurnedLabelsEndAtTheirSlotsAndTakeRoomBelowThePlot) {
  const rmc::ChartLayout level = rmc::LayoutChart(LongLabels(rmc::LabelFit::Step));
  // Level labels of 33 characters in slots of about 90 pixels: every second is left out.
  EXPECT_LT(LabelTexts(level).size(), 6u);
  for (auto [fit, angle] :
       {std::pair{rmc::LabelFit::Turn45, 45.0f}, std::pair{rmc::LabelFit::Turn90, 90.0f}}) {
    const rmc::ChartLayout l = rmc::LayoutChart(LongLabels(fit));
    const rmc::RegionGeom& g = l.regions[0];
    const std::vector<rmc::TextItem> texts = LabelTexts(l);
    ASSERT_EQ(texts.size(), 6u) << angle;
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(texts[i].angle, angle);
      EXPECT_EQ(texts[i].hAlign, rmc::Align::Right);  // turned round its right end
      EXPECT_NEAR(texts[i].box.Right(), g.slots[i].rect.x + g.slots[i].rect.w / 2, 0.05);
      // Below the plot, by more where half the turned text's height reaches back up.
      const float gap = texts[i].box.y + texts[i].box.h / 2 - g.plot.Bottom();
      EXPECT_GE(gap, (angle == 45 ? 4 + texts[i].box.h / 2 * 0.7f : 4) - 0.01f) << angle;
      EXPECT_LT(gap, 12) << angle;
    }
    // The turned labels need more room below the plot than one line.
    EXPECT_LT(g.plot.Bottom(), level.regions[0].plot.Bottom() - 40) << angle;
  }
}

TEST(LabelFit, WrappedLabelsKeepToTheirSlotsAndAutoChoosesWhatFits) {
  const rmc::ChartLayout l = rmc::LayoutChart(LongLabels(rmc::LabelFit::Wrap, 4));
  const rmc::RegionGeom& g = l.regions[0];
  const std::vector<rmc::TextItem> texts = LabelTexts(l);
  ASSERT_EQ(texts.size(), 4u);
  const float slot = g.slots[0].rect.w;
  for (const rmc::TextItem& t : texts) {
    EXPECT_NE(t.text.find('\n'), std::string::npos) << t.text;
    size_t start = 0;
    while (start < t.text.size()) {
      size_t end = t.text.find('\n', start);
      if (end == std::string::npos) end = t.text.size();
      EXPECT_LE(float(end - start) * 8 * 96 / 72 * 0.55f, slot) << t.text;
      start = end + 1;
    }
  }
  // Auto: short labels stay level exactly as with the step; long ones in four wide slots
  // wrap; in sixty narrow slots they turn.
  rmc::Chart shortLabels = BarChart({{1, 2, 3}}, rmc::BarType::Grouped);
  shortLabels.regions[0].labelAxis.labels = {"a", "b", "c"};
  const rmc::ChartLayout stepped = rmc::LayoutChart(shortLabels);
  shortLabels.regions[0].labelAxis.fit = rmc::LabelFit::Auto;
  const rmc::ChartLayout automatic = rmc::LayoutChart(shortLabels);
  EXPECT_EQ(automatic.regions[0].plot, stepped.regions[0].plot);
  EXPECT_EQ(automatic.scene.items.size(), stepped.scene.items.size());
  const std::vector<rmc::TextItem> wrapped = LabelTexts(rmc::LayoutChart(LongLabels(rmc::LabelFit::Auto, 4)));
  ASSERT_FALSE(wrapped.empty());
  EXPECT_EQ(wrapped[0].angle, 0);
  EXPECT_NE(wrapped[0].text.find('\n'), std::string::npos);
  const std::vector<rmc::TextItem> turned = LabelTexts(rmc::LayoutChart(LongLabels(rmc::LabelFit::Auto, 60)));
  ASSERT_FALSE(turned.empty());
  EXPECT_EQ(turned[0].angle, 90);
}

TEST(LabelFit, LabelsBesideHorizontalBarsWrapIntoTheirColumn) {
  rmc::Chart c = LongLabels(rmc::LabelFit::Step, 5);
  rmc::Region& r = c.regions[0];
  r.series[0].horizontal = true;
  r.labelAxis.side = rmc::Side::Left;
  for (std::string& l : r.labelAxis.labels) l += " and of its long named neighbourhood";
  const rmc::ChartLayout level = rmc::LayoutChart(c);
  r.labelAxis.fit = rmc::LabelFit::Wrap;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  // A column of 30 % of the region's width instead of the third level labels may take:
  // the plot is wider.
  EXPECT_LT(g.plot.x, level.regions[0].plot.x - 10);
  const std::vector<rmc::TextItem> texts = LabelTexts(l);
  ASSERT_EQ(texts.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const rmc::TextItem& t = texts[i];
    EXPECT_NE(t.text.find('\n'), std::string::npos) << t.text;
    EXPECT_EQ(t.hAlign, rmc::Align::Right);
    EXPECT_NEAR(t.box.Right(), g.plot.x - 6, 0.05);
    EXPECT_LE(t.box.w, 600 * 0.3f);
    EXPECT_NEAR(t.box.y + t.box.h / 2, g.slots[i].rect.y + g.slots[i].rect.h / 2, 0.05);
  }
}

TEST(ChartFileV3, NewMembersRoundTripAndOlderVersionsKeepTheirMeaning) {
  rmc::Chart c = BarChart({{1, 2}, {3, 4}}, rmc::BarType::Stacked100);
  c.regions[0].dataAxis.scale = rmc::AxisScale::Log;
  c.regions[0].labelAxis.fit = rmc::LabelFit::Turn45;
  const std::string text = rmc::WriteChartText(c);
  EXPECT_NE(text.find("\"scale\": \"log\""), std::string::npos);
  EXPECT_NE(text.find("\"labelFit\": \"turn-45\""), std::string::npos);
  rmc::Chart back;
  ASSERT_EQ(rmc::ReadChartText(text, back), RMC_OK);
  EXPECT_EQ(back, c);
  struct Case {
    const char* name;
    const char* file;
    int result;
    const char* error;
  } cases[] = {
      {"v2 ignores v3 members",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"dataAxis":)"
       R"({"scale":"bogus"},"labelAxis":{"labelFit":7},"series":[{"values":[0]}]}]}})",
       RMC_OK, ""},
      {"v3 checks them",
       R"({"format":"rmchart","version":3,"chart":{"regions":[{"dataAxis":{"scale":"bogus"}}]}})",
       RMC_E_FORMAT, "chart.regions[0].dataAxis.scale: unknown value \"bogus\""},
      {"v2 has side by side bars only",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"barType":2}]}]}})", RMC_E_FORMAT,
       "chart.regions[0].series[0].barType: out of range"},
      {"v3 has three bar types",
       R"({"format":"rmchart","version":3,"chart":{"regions":[{"series":[{"barType":4}]}]}})", RMC_E_FORMAT,
       "chart.regions[0].series[0].barType: out of range"},
      {"v3 mixes no bar types",
       R"({"format":"rmchart","version":3,"chart":{"regions":[{"series":[{"barType":2},{"barType":3}]}]}})",
       RMC_E_FORMAT,
       "chart.regions[0].series[1].barType: 3 beside bar type 2 (the bar series of a region share one bar "
       "type)"},
  };
  for (const Case& k : cases) {
    rmc::Chart out;
    std::string why;
    EXPECT_EQ(rmc::ReadChartText(k.file, out, &why), k.result) << k.name;
    EXPECT_EQ(why, k.error) << k.name;
    if (k.result == RMC_OK) {
      EXPECT_EQ(out.regions[0].dataAxis.scale, rmc::AxisScale::Linear);
      EXPECT_EQ(out.regions[0].labelAxis.fit, rmc::LabelFit::Step);
    }
  }
}

}  // namespace
