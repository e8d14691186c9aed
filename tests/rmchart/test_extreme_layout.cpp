// Charts of degenerate and extreme data laid out: the tick texts, value labels and
// ranges that used to mislead (every tick "0", 300-digit labels, "1e-2147483648", a
// user range without 0 among its ticks, a flat line far from 0, points held to the
// plot's edge), each against the rule that mends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/HitTest.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Svg.h"
#include "rmchart/rmchart.h"

namespace {

using Strings = std::vector<std::string>;

// One region 600 x 400 with a data and a label axis and one series of values.
rmc::Chart OneSeries(std::vector<double> values, rmc::SeriesType type = rmc::SeriesType::Bar,
                     bool labels = true) {
  rmc::Chart c;
  c.width = 600;
  c.height = 400;
  rmc::Region r;
  r.hasDataAxis = r.hasLabelAxis = r.hasGrid = true;
  rmc::Series s;
  s.type = type;
  s.values = std::move(values);
  s.valueLabels = labels;
  if (type == rmc::SeriesType::Line) s.marker = rmc::Marker::Circle;
  r.series.push_back(s);
  c.regions.push_back(r);
  return c;
}

Strings TickTexts(const rmc::RegionGeom& g) {
  Strings out;
  for (const rmc::TickGeom& t : g.dataTicks) out.push_back(t.label);
  return out;
}

// The texts of the scene centred inside the plot: the value labels.
Strings ValueTexts(const rmc::ChartLayout& l) {
  const rmc::RectF& p = l.regions[0].plot;
  Strings out;
  for (const rmc::SceneItem& item : l.scene.items)
    if (const auto* t = std::get_if<rmc::TextItem>(&item)) {
      const float x = t->box.x + t->box.w / 2, y = t->box.y + t->box.h / 2;
      if (x > p.x && x < p.Right() && y > p.y && y < p.Bottom()) out.push_back(t->text);
    }
  return out;
}

bool AllDistinct(const Strings& s) { return std::set<std::string>(s.begin(), s.end()).size() == s.size(); }

// The ticks tell the truth: distinct, finite, no longer than a short number, and in order.
void ExpectSaneTicks(const rmc::RegionGeom& g, const char* what) {
  const Strings texts = TickTexts(g);
  EXPECT_GE(texts.size(), 2u) << what;
  EXPECT_TRUE(AllDistinct(texts)) << what;
  for (const std::string& t : texts) {
    EXPECT_LE(t.size(), 14u) << what << ": " << t;
    EXPECT_EQ(t.find("inf"), std::string::npos) << what;
    EXPECT_EQ(t.find("nan"), std::string::npos) << what;
    EXPECT_EQ(t.find("2147483648"), std::string::npos) << what;
  }
  for (const rmc::TickGeom& t : g.dataTicks)
    EXPECT_TRUE(std::isfinite(t.value) && std::isfinite(t.pos)) << what;
  EXPECT_TRUE(std::isfinite(g.axisMin) && std::isfinite(g.axisMax) && g.axisMax > g.axisMin) << what;
}

TEST(ExtremeLayout, TicksTellTheTruthAtEveryMagnitude) {
  const double big = std::numeric_limits<double>::max(), sub = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* what;
    std::vector<double> values;
    bool log;
  } cases[] = {
      {"fractions", {0.12, 0.15, 0.18}, false},
      {"all zeros", {0, 0, 0}, false},
      {"one value", {7}, false},
      {"near 1e300", {1e300, 1.5e300, 2e300}, false},
      {"near 1e-300", {1e-300, 2e-300, 3e-300}, false},
      {"subnormals", {sub, 4 * sub, 1e-320}, false},
      {"largest doubles of both signs", {-big, big, 0}, false},
      {"largest double", {big, big}, false},
      {"mixed signs", {-0.003, 0.002}, false},
      {"log of one decade", {1, 3, 9}, true},
      {"log of twelve decades", {1e-3, 5, 7e8}, true},
      {"log over subnormals", {1e-320, 1e-315, 1e-310}, true},
      {"log at the smallest subnormal", {sub, 1e-320}, true},
      {"log near the largest double", {1e300, big}, true},
      {"log less than a decade", {2, 3, 4}, true},
  };
  for (const auto& c : cases) {
    rmc::Chart chart = OneSeries(c.values);
    if (c.log) chart.regions[0].dataAxis.scale = rmc::AxisScale::Log;
    const rmc::ChartLayout l = rmc::LayoutChart(chart);
    ExpectSaneTicks(l.regions[0], c.what);
    // Every bar is drawn with a height: the log axis starts below the lowest value
    // (there is no decade below the smallest subnormal).
    for (const rmc::BarGeom& b : l.regions[0].bars[0]) {
      if (c.log && c.values[b.index] != sub) {
        EXPECT_GT(b.rect.h, 0.5f) << c.what << " bar " << b.index;
      }
    }
  }
}

// Ticks are round at every magnitude: among the denormals too, where the range is
// planned scaled, the steps are 1, 2 or 5 times a power of ten (not 9.33e-301, the
// tenth of 2^-1000 * 10).
TEST(ExtremeLayout, TicksAreRoundAmongTheDenormals) {
  const double sub = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* what;
    std::vector<double> values;
    Strings want;
  } cases[] = {
      {"near 1e-300", {1e-300, 2e-300, 3e-300}, {"0", "1e-300", "2e-300", "3e-300", "4e-300"}},
      {"near 1e-280", {2e-280, 7e-280}, {"0", "2e-280", "4e-280", "6e-280", "8e-280"}},
      {"subnormals", {sub, 4 * sub, 1e-320}, {"0", "2e-321", "4e-321", "6e-321", "8e-321", "1e-320"}},
      {"mixed-sign subnormals",
       {sub, 2.5e-310, -1.1e-309, 2.2250738585072014e-308},
       {"-5e-309", "0", "5e-309", "1e-308", "1.5e-308", "2e-308", "2.5e-308"}},
      {"the smallest subnormals", {sub, 3 * sub}, {"0", "5e-324", "1e-323", "1.5e-323"}},
  };
  for (const auto& c : cases) {
    const rmc::ChartLayout l = rmc::LayoutChart(OneSeries(c.values));
    EXPECT_EQ(TickTexts(l.regions[0]), c.want) << c.what;
    // Every bar inside the plot.
    for (const rmc::BarGeom& b : l.regions[0].bars[0]) {
      EXPECT_GE(b.rect.y, l.regions[0].plot.y - 0.5f) << c.what;
      EXPECT_LE(b.rect.Bottom(), l.regions[0].plot.Bottom() + 0.5f) << c.what;
    }
  }
}

TEST(ExtremeLayout, ValueLabelsReadAsTheValues) {
  const struct {
    const char* what;
    std::vector<double> values;
    bool log;
    Strings want;
  } cases[] = {
      {"fractions", {0.12, 0.15, 0.18}, false, {"0.12", "0.15", "0.18"}},
      {"zeros on ticks of 0.2: 0 as 0", {0, 0, 0}, false, {"0", "0", "0"}},
      {"1.75e9", {1.75e9, 5e8}, false, {"1.75e9", "5e8"}},
      {"near 1e300", {1.5e300, 2e300}, false, {"1.5e300", "2e300"}},
      {"near 1e-300", {1e-300, 3e-300}, false, {"1e-300", "3e-300"}},
      {"thousands", {12500, 30000}, false, {"12,500", "30,000"}},
      {"log from 0.001", {0.001, 0.05, 2}, true, {"0.001", "0.05", "2"}},
      {"log to 7e6 in one form with its ticks", {7e6, 3}, true, {"7,000,000", "3"}},
  };
  for (const auto& c : cases) {
    rmc::Chart chart = OneSeries(c.values);
    if (c.log) chart.regions[0].dataAxis.scale = rmc::AxisScale::Log;
    const rmc::ChartLayout l = rmc::LayoutChart(chart);
    EXPECT_EQ(ValueTexts(l), c.want) << c.what;
  }
  // The log axis to 7e6 writes its ticks in the value labels' form.
  rmc::Chart chart = OneSeries({7e6, 3});
  chart.regions[0].dataAxis.scale = rmc::AxisScale::Log;
  EXPECT_EQ(rmc::LayoutChart(chart).regions[0].dataTicks.back().label, "10,000,000");
}

TEST(ExtremeLayout, TooltipsWriteValuesInTheirAxissForm) {
  const struct {
    std::vector<double> values;
    const char* want;
  } cases[] = {{{1.75e9, 5e8}, "Series 1: 1.75e9"},
               {{0.125, 0.5}, "Series 1: 0.125"},
               {{1234567.5, 10}, "Series 1: 1,234,567.5"},
               {{3e-300, 1}, "Series 1: 3e-300"}};
  for (const auto& c : cases) {
    const rmc::Chart chart = OneSeries(c.values, rmc::SeriesType::Bar, false);
    const rmc::ChartLayout l = rmc::LayoutChart(chart);
    rmc::Hit h;
    h.kind = rmc::HitKind::Bar;
    h.region = h.series = h.point = 1;
    h.value = c.values[0];
    EXPECT_EQ(rmc::HitText(chart, l.regions, h), c.want);
  }
}

TEST(ExtremeLayout, SliceValuesAreWrittenInTheNumberFormat) {
  for (const auto& [values, want] :
       {std::pair<std::vector<double>, Strings>{{1e300, 2.5e300}, {"1e300", "2.5e300"}},
        {{12500.5, 30000}, {"12,500.5", "30,000"}}}) {
    rmc::Chart c = OneSeries(values, rmc::SeriesType::Pie, false);
    c.regions[0].hasDataAxis = c.regions[0].hasLabelAxis = c.regions[0].hasGrid = false;
    c.regions[0].series[0].labels = rmc::ValueLabel::Value;
    const rmc::ChartLayout l = rmc::LayoutChart(c);
    Strings labels;
    for (const rmc::SliceGeom& s : l.regions[0].slices) labels.push_back(s.label);
    EXPECT_EQ(labels, want);
  }
}

TEST(ExtremeLayout, LogAxesShowEveryValueAndLabelShortRanges) {
  rmc::Chart c = OneSeries({10, 50, 100});
  c.regions[0].dataAxis.scale = rmc::AxisScale::Log;
  const rmc::RegionGeom g = rmc::LayoutChart(c).regions[0];
  EXPECT_EQ(g.axisMin, 1);  // 10 is a power of ten: its bar rises from the decade below
  EXPECT_EQ(g.axisMax, 100);
  EXPECT_EQ(TickTexts(g), (Strings{"1", "2", "5", "10", "20", "50", "100"}));
  // 2 and 5 are labelled, not minor gridlines too.
  for (const rmc::TickGeom& t : g.minorTicks) EXPECT_TRUE(t.value != 2 && t.value != 5 && t.value != 20);
  EXPECT_GT(g.bars[0][0].rect.h, 10);
  // Three decades or more: powers of ten only.
  c.regions[0].series[0].values = {3, 4000};
  EXPECT_EQ(TickTexts(rmc::LayoutChart(c).regions[0]), (Strings{"1", "10", "100", "1,000", "10,000"}));
  // A user range inside one decade: its ends.
  c.regions[0].dataAxis.min = 2;
  c.regions[0].dataAxis.max = 8;
  c.regions[0].series[0].values = {3, 4};
  EXPECT_EQ(TickTexts(rmc::LayoutChart(c).regions[0]), (Strings{"2", "5", "8"}));
}

TEST(ExtremeLayout, AUserRangeKeepsItsEndsWithRoundTicksInside) {
  const struct {
    double min, max;
    int ticks;
    Strings want;
  } cases[] = {
      {-40, 20, 0, {"-40", "-30", "-20", "-10", "0", "10", "20"}},
      {0, 100, 0, {"0", "20", "40", "60", "80", "100"}},
      {0, 100, 11, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
      {0, 10, 5, {"0", "2.5", "5.0", "7.5", "10.0"}},
      {-1.7976931348623157e308,
       1.7976931348623157e308,
       0,
       {"-1.798e308", "-1e308", "0", "1e308", "1.798e308"}},
      {0.123, 0.9, 0, {"0.123", "0.4", "0.6", "0.8", "0.9"}},
  };
  for (const auto& k : cases) {
    rmc::Chart c = OneSeries({1, 2, 3}, rmc::SeriesType::Bar, false);
    rmc::DataAxis& d = c.regions[0].dataAxis;
    d.min = k.min;
    d.max = k.max;
    d.ticks = k.ticks;
    const rmc::RegionGeom g = rmc::LayoutChart(c).regions[0];
    EXPECT_EQ(g.axisMin, k.min);
    EXPECT_EQ(g.axisMax, k.max);
    EXPECT_EQ(TickTexts(g), k.want) << k.min << ".." << k.max;
    for (const rmc::TickGeom& t : g.dataTicks) EXPECT_TRUE(std::isfinite(t.pos));
  }
}

TEST(ExtremeLayout, TheLastXTickLabelStaysInsideTheRegion) {
  rmc::Chart c = OneSeries({300001, 300003, 300002}, rmc::SeriesType::Xy, false);
  c.regions[0].hasXAxis = true;
  c.regions[0].hasLabelAxis = false;
  c.regions[0].series[0].xValues = {1e9 + 1, 1e9 + 2, 1e9 + 4};
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_FALSE(g.xTicks.empty());
  EXPECT_EQ(g.xTicks.back().label, "1.000000004e9");
  const float half = float(g.xTicks.back().label.size()) * rmc::FontPx(0) * 0.55f / 2;
  EXPECT_LE(g.xTicks.back().pos + half, g.rect.Right());
}

TEST(ExtremeLayout, LinesTakeARangeRoundTheirValuesBarsKeepZero) {
  const rmc::RegionGeom line =
      rmc::LayoutChart(OneSeries({1000001, 1000004, 1000002}, rmc::SeriesType::Line)).regions[0];
  EXPECT_GE(line.axisMin, 1000000);
  EXPECT_LE(line.axisMax, 1000005);
  EXPECT_EQ(TickTexts(line).front(), "1,000,001");
  // The points spread over the plot's height.
  EXPECT_GT(line.points[0][2].y - line.points[0][1].y, line.plot.h / 2);
  // Below zero alike; with values near 0 the range keeps 0.
  EXPECT_LE(rmc::LayoutChart(OneSeries({-5003, -5001}, rmc::SeriesType::Line)).regions[0].axisMax, -5000);
  EXPECT_EQ(rmc::LayoutChart(OneSeries({10, 100}, rmc::SeriesType::Line)).regions[0].axisMin, 0);
  EXPECT_EQ(rmc::LayoutChart(OneSeries({1000001, 1000004})).regions[0].axisMin, 0);  // bars
}

// A long label turned by 45 degrees is cut with an ellipsis where it would leave the
// region at its side (the first slot's runs down to the left, towards the region's edge).
TEST(ExtremeLayout, TurnedLabelsStayInsideTheRegion) {
  for (const bool top : {false, true}) {
    rmc::Chart c = OneSeries({3, 5, 2, 7, 4}, rmc::SeriesType::Bar, false);
    rmc::LabelAxis& l = c.regions[0].labelAxis;
    l.labels = {"Total de eventos registrados no subsistema de refrigeração principal", "B", "Short",
                "Another rather long category label that runs on and on", "E"};
    l.fit = rmc::LabelFit::Turn45;
    if (top) l.side = rmc::Side::Top;
    const rmc::ChartLayout layout = rmc::LayoutChart(c);
    const rmc::RectF& region = layout.regions[0].rect;
    size_t turned = 0;
    for (const rmc::SceneItem& item : layout.scene.items)
      if (const auto* t = std::get_if<rmc::TextItem>(&item); t && t->angle == 45) {
        ++turned;
        // The box's anchor is its right end below the plot, its left end above it.
        const float reach = t->box.w * 0.70710678f;
        if (top)
          EXPECT_LE(t->box.x + reach, region.Right()) << t->text;
        else
          EXPECT_GE(t->box.Right() - reach, region.x) << t->text;
      }
    EXPECT_EQ(turned, 5u) << (top ? "above" : "below");
  }
}

// The values beside a pie keep every digit in the SVG too, whose viewer may draw them
// in a wider face than the chart's ("700,\u2026" read as a value).
TEST(ExtremeLayout, PieValuesKeepTheirDigitsInSvg) {
  rmc::Chart c = OneSeries({6e6, 1e5, 3e6, 2e5, 7e5}, rmc::SeriesType::Pie, false);
  c.width = 500;
  c.height = 350;
  c.regions[0].hasDataAxis = c.regions[0].hasLabelAxis = c.regions[0].hasGrid = false;
  c.regions[0].series[0].labels = rmc::ValueLabel::Value;
  c.regions[0].series[0].explode = 2;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const std::string svg = rmc::SceneToSvg(l.scene, rmc::SvgPictureSource{});
  for (const char* value : {"6,000,000", "100,000", "3,000,000", "200,000", "700,000"})
    EXPECT_NE(svg.find(std::string(">") + value + "<"), std::string::npos) << value;
  EXPECT_EQ(svg.find("\u2026"), std::string::npos);
}

// A line's value labels stay inside the plot: the label of a point at the top of the
// range goes below it instead of across the region's border.
TEST(ExtremeLayout, LineValueLabelsStayInsideThePlot) {
  for (const std::vector<double>& values :
       {std::vector<double>{1, 3, 2}, {1e300, 1.5e300, 1.2e300}, {1000001, 1000004, 1000002}}) {
    const rmc::ChartLayout l = rmc::LayoutChart(OneSeries(values, rmc::SeriesType::Line));
    const rmc::RectF& plot = l.regions[0].plot;
    size_t labels = 0;
    for (const rmc::SceneItem& item : l.scene.items)
      if (const auto* t = std::get_if<rmc::TextItem>(&item)) {
        if (t->box.x <= plot.x || t->box.x >= plot.Right()) continue;  // the axes' texts
        if (t->box.y + t->box.h <= plot.y - 30) continue;              // the caption's
        ++labels;
        EXPECT_GE(t->box.y, plot.y) << t->text;
        EXPECT_LE(t->box.Bottom(), plot.Bottom()) << t->text;
      }
    EXPECT_EQ(labels, values.size());
  }
}

TEST(ExtremeLayout, LinesAreCutAtThePlotsEdgeAndPointsOutsideLeftOut) {
  rmc::Chart c = OneSeries({5, 20, 5, -30, 5}, rmc::SeriesType::Line);
  c.regions[0].dataAxis.min = 0;
  c.regions[0].dataAxis.max = 10;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  size_t lines = 0, markers = 0;
  for (const rmc::SceneItem& item : l.scene.items) {
    if (const auto* p = std::get_if<rmc::PolylineItem>(&item)) {
      ++lines;
      for (const rmc::PointF& q : p->points) {
        EXPECT_GE(q.y, g.plot.y - 0.02f);
        EXPECT_LE(q.y, g.plot.Bottom() + 0.02f);
      }
    }
    if (const auto* m = std::get_if<rmc::MarkersItem>(&item)) markers += m->centres.size();
  }
  EXPECT_EQ(lines, 3u);    // cut at the top after 5, back in, out at the bottom, back in
  EXPECT_EQ(markers, 3u);  // the three 5s
  EXPECT_EQ(ValueTexts(l), (Strings{"5", "5", "5"}));
}

// Every chart of the table (tests/rmchart/data/extreme) reads and lays out at 96 and
// 144 DPI with sane ticks, texts that hold no overflowed number and finite geometry.
TEST(ExtremeLayout, EveryChartOfTheTableLaysOutSanely) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RMC_TEST_DATA "/extreme")) {
    if (entry.path().extension() != ".rmc") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    rmc::Chart c;
    std::string error;
    ASSERT_EQ(rmc::LoadChartFile(entry.path().string(), c, &error), RMC_OK) << name << ": " << error;
    for (int dpi : {96, 144}) {
      const rmc::ChartLayout l = rmc::LayoutChart(c, dpi);
      for (size_t k = 0; k < l.regions.size(); ++k) {
        const rmc::RegionGeom& g = l.regions[k];
        if (g.dataTicks.empty()) continue;
        EXPECT_TRUE(AllDistinct(TickTexts(g))) << name;
        for (const rmc::TickGeom& t : g.dataTicks) EXPECT_TRUE(std::isfinite(t.pos)) << name;
        for (const rmc::TickGeom& t : g.xTicks) EXPECT_TRUE(std::isfinite(t.pos)) << name;
      }
      for (const rmc::SceneItem& item : l.scene.items) {
        if (const auto* t = std::get_if<rmc::TextItem>(&item)) {
          for (const char* bad : {"inf", "nan", "2147483648"})
            EXPECT_EQ(t->text.find(bad), std::string::npos) << name;
          EXPECT_TRUE(std::isfinite(t->box.x) && std::isfinite(t->box.y)) << name;
        } else if (const auto* p = std::get_if<rmc::PolylineItem>(&item)) {
          for (const rmc::PointF& q : p->points)
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << name;
        }
      }
    }
  }
  EXPECT_GE(files, 40u);
}

}  // namespace
