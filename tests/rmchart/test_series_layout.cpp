// Layout of the series types beside bars: slice angles and exploded slices, line,
// area and xy points where their values put them, the x axis, legends that take
// room from the plot; the API's checks of the new calls; version-1 files still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <variant>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "tests/rmchart/SeriesCharts.h"
#include "tests/support/ThreadWorkers.h"

namespace {

using rmc::RectF;

class SeriesLayout : public ::testing::Test {
 protected:
  void TearDown() override { rmc::api::Reset(); }
  rmc::ChartLayout Lay() { return rmc::LayoutChart(*rmc::api::Find(charts::kId)); }
};

TEST_F(SeriesLayout, PieSlicesFollowTheirSharesFromTheStartAngle) {
  for (const rmc::SeriesType type : {rmc::SeriesType::Pie, rmc::SeriesType::Donut}) {
    SCOPED_TRACE(type == rmc::SeriesType::Pie ? "pie" : "donut");
    rmc::api::Reset();
    ASSERT_EQ(charts::Pie(type), RMC_OK);
    const rmc::RegionGeom g = Lay().regions[0];
    ASSERT_EQ(g.slices.size(), 3u);
    const float starts[] = {90, 180, 270}, sweeps[] = {90, 90, 180};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(g.slices[i].start, starts[i], 0.01) << i;
      EXPECT_NEAR(g.slices[i].sweep, sweeps[i], 0.01) << i;
      EXPECT_EQ(g.slices[i].color, charts::kSlice[i]);
    }
    // The pie fits its region; the exploded second slice moves out along its middle (225 degrees:
    // down and to the left) and the others stay on the centre.
    const rmc::SliceGeom& a = g.slices[0];
    EXPECT_EQ(a.centre, (rmc::PointF{200, 200}));
    EXPECT_GT(a.radius, 150);
    EXPECT_LE(a.radius * 1.1f, 200);
    const rmc::SliceGeom& b = g.slices[1];
    EXPECT_LT(b.centre.x, 200);
    EXPECT_GT(b.centre.y, 200);
    EXPECT_NEAR(200 - b.centre.x, b.centre.y - 200, 0.01);
    EXPECT_EQ(g.slices[2].centre, a.centre);
    EXPECT_FLOAT_EQ(a.innerRadius, type == rmc::SeriesType::Donut ? a.radius / 2 : 0);
  }
}

TEST_F(SeriesLayout, SliceLabelsShowShareOrValueAndLegendsListTheSlices) {
  rmc::api::Reset();
  rmc::api::CreateChart(nullptr, charts::kId, 0, 0, 500, 300, 0, 0, 0, "", "", 1, 0);
  rmc::api::AddRegion(charts::kId, 0, 0, 500, 300, "", 0);
  const double v[] = {30, 10, 60};
  ASSERT_EQ(rmc::api::AddPieSeries(charts::kId, 1, v, 3, nullptr, 0, "Um*Dois*Tr\xC3\xAAs", 0, 0,
                                   RMC_LABEL_PERCENT),
            RMC_OK);
  ASSERT_EQ(rmc::api::AddLegend(charts::kId, 1, RMC_LEGEND_RIGHT, "", 0, 0, 0, 1), RMC_OK);
  rmc::RegionGeom g = Lay().regions[0];
  ASSERT_EQ(g.slices.size(), 3u);
  EXPECT_EQ(g.slices[0].label, "30%");
  EXPECT_EQ(g.slices[1].label, "10%");
  EXPECT_EQ(g.slices[2].label, "60%");
  ASSERT_EQ(g.legend.entries.size(), 3u);
  EXPECT_EQ(g.legend.entries[2].label, "Tr\xC3\xAAs");
  EXPECT_EQ(g.legend.entries[1].color, g.slices[1].color);
  // The pie stays left of the legend.
  EXPECT_LE(g.slices[0].centre.x + g.slices[0].radius, g.legend.rect.x);
  // Values with their name outside.
  rmc::Chart c = *rmc::api::Find(charts::kId);
  c.regions[0].series[0].labels = rmc::ValueLabel::NamePercent;
  g = rmc::LayoutChart(c).regions[0];
  EXPECT_EQ(g.slices[0].label, "Um 30%");
  c.regions[0].series[0].labels = rmc::ValueLabel::Value;
  g = rmc::LayoutChart(c).regions[0];
  EXPECT_EQ(g.slices[2].label, "60");
}

// Every share in a chart has the same number of decimals: one as soon as some slice
// shows less than 10 % (also in another region's pie), none otherwise; halves round up.
TEST_F(SeriesLayout, SharesInAChartShareTheirDecimals) {
  struct Case {
    std::vector<double> first, second;  // the second pie: none when empty
    std::vector<std::string> want;      // labels of the first pie's slices
  } cases[] = {
      {{5, 40, 55}, {}, {"5.0%", "40.0%", "55.0%"}},
      {{45, 55}, {}, {"45%", "55%"}},
      {{45, 55}, {1, 19}, {"45.0%", "55.0%"}},  // the other pie has a 5 % slice
      {{0, 45, 55}, {}, {"0%", "45%", "55%"}},  // an empty slice asks for no decimals
      {{225, 775}, {}, {"23%", "78%"}},         // 22.5 % and 77.5 %: half away from zero
      {{1, 7}, {}, {"13%", "88%"}},             // 12.5 % and 87.5 %
  };
  for (const Case& c : cases) {
    rmc::api::Reset();
    rmc::api::CreateChart(nullptr, charts::kId, 0, 0, 800, 300, 0, 0, 0, "", "", 1, 0);
    rmc::api::AddRegion(charts::kId, 0, 0, 400, 300, "", 0);
    ASSERT_EQ(rmc::api::AddPieSeries(charts::kId, 1, c.first.data(), int(c.first.size()), nullptr, 0, "", 0,
                                     0, RMC_LABEL_PERCENT),
              RMC_OK);
    if (!c.second.empty()) {
      rmc::api::AddRegion(charts::kId, 400, 0, 400, 300, "", 0);
      ASSERT_EQ(rmc::api::AddDonutSeries(charts::kId, 2, c.second.data(), int(c.second.size()), nullptr, 0,
                                         "", 0, 0, RMC_LABEL_NAME_PERCENT, 0),
                RMC_OK);
    }
    const rmc::ChartLayout l = Lay();
    std::vector<std::string> got;
    for (const rmc::SliceGeom& sl : l.regions[0].slices) got.push_back(sl.label);
    // A slice of nothing is not drawn, so it has no geometry; its share stays out of the list.
    std::vector<std::string> want;
    for (size_t i = 0; i < c.first.size(); ++i)
      if (c.first[i] > 0) want.push_back(c.want[i]);
    EXPECT_EQ(got, want) << c.first.size() << " slices, first " << c.first[0];
    if (!c.second.empty()) {
      ASSERT_EQ(l.regions[1].slices.size(), 2u);
      EXPECT_EQ(l.regions[1].slices[0].label, "1 5.0%");
    }
  }
}

TEST_F(SeriesLayout, LinePointsSitOnSlotCentresAtTheirValues) {
  ASSERT_EQ(charts::LinesAndXY(), RMC_OK);
  const rmc::RegionGeom g = Lay().regions[0];
  ASSERT_EQ(g.points.size(), 2u);
  ASSERT_EQ(g.slots.size(), 3u);
  const auto& line = g.points[1];
  ASSERT_EQ(line.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(line[i].x, g.slots[i].rect.x + g.slots[i].rect.w / 2) << i;
  EXPECT_FLOAT_EQ(line[0].y, g.plot.Bottom());
  EXPECT_FLOAT_EQ(line[1].y, g.plot.y + g.plot.h / 2);
  EXPECT_FLOAT_EQ(line[2].y, g.plot.y);
  // The area's points at 20 of 100.
  ASSERT_EQ(g.points[0].size(), 3u);
  EXPECT_FLOAT_EQ(g.points[0][1].y, g.plot.Bottom() - g.plot.h * 0.2f);
}

TEST_F(SeriesLayout, XYPointsUseBothAxesAndPointsOutsideAreLeftOut) {
  ASSERT_EQ(charts::LinesAndXY(), RMC_OK);
  const rmc::RegionGeom g = Lay().regions[1];
  EXPECT_EQ(g.xMin, 0);
  EXPECT_EQ(g.xMax, 10);
  ASSERT_EQ(g.xTicks.size(), 3u);
  EXPECT_EQ(g.xTicks[1].label, "5");
  EXPECT_FLOAT_EQ(g.xTicks[1].pos, g.plot.x + g.plot.w / 2);
  ASSERT_EQ(g.points.size(), 1u);
  const auto& p = g.points[0];
  ASSERT_EQ(p.size(), 3u);  // (20, 50) is past the x axis
  EXPECT_EQ(p[0], (rmc::PointF{g.plot.x, g.plot.Bottom()}));
  EXPECT_FLOAT_EQ(p[1].x, g.plot.x + g.plot.w / 2);
  EXPECT_FLOAT_EQ(p[1].y, g.plot.y + g.plot.h / 2);
  EXPECT_EQ(p[2], (rmc::PointF{g.plot.Right(), g.plot.y}));
  // No category slots for a million x values: the xy series has no slots of its own.
  EXPECT_EQ(g.slots.size(), 1u);
}

TEST_F(SeriesLayout, AnXYRangeFromTheDataWithoutAnXAxis) {
  rmc::api::CreateChart(nullptr, charts::kId, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0);
  rmc::api::AddRegion(charts::kId, 0, 0, 400, 300, "", 0);
  const double x[] = {103, 117, 141}, y[] = {1, 2, 3};
  ASSERT_EQ(rmc::api::AddXYSeries(charts::kId, 1, x, y, 3, 0, RMC_MARKER_CIRCLE, 0, 0, RMC_LINE_SOLID),
            RMC_OK);
  const rmc::RegionGeom g = Lay().regions[0];
  EXPECT_LE(g.xMin, 103);
  EXPECT_GE(g.xMax, 141);
  EXPECT_GT(g.xMin, 50);  // round numbers round the data, not from 0
  EXPECT_EQ(g.points[0].size(), 3u);
}

TEST_F(SeriesLayout, LegendsTakeTheirRoomAtEachSide) {
  struct Case {
    int side;
  } cases[] = {{RMC_LEGEND_LEFT}, {RMC_LEGEND_RIGHT}, {RMC_LEGEND_TOP}, {RMC_LEGEND_BOTTOM}};
  for (const Case& c : cases) {
    rmc::api::Reset();
    ASSERT_EQ(charts::LinesAndXY(), RMC_OK);
    ASSERT_EQ(rmc::api::SetSeriesName(charts::kId, 1, 2, "Press\xC3\xA3o"), RMC_OK);
    ASSERT_EQ(rmc::api::AddLegend(charts::kId, 1, c.side, "", 0, 0, 0, 1), RMC_OK);
    const rmc::RegionGeom g = Lay().regions[0];
    const RectF& l = g.legend.rect;
    ASSERT_FALSE(l.Empty()) << c.side;
    ASSERT_EQ(g.legend.entries.size(), 2u);
    EXPECT_EQ(g.legend.entries[0].label, "Series 1");
    EXPECT_EQ(g.legend.entries[1].label, "Press\xC3\xA3o");
    EXPECT_EQ(g.legend.entries[1].color, charts::kLine);
    const RectF& p = g.plot;
    const bool apart = l.Right() <= p.x || l.x >= p.Right() || l.Bottom() <= p.y || l.y >= p.Bottom();
    EXPECT_TRUE(apart) << c.side;
    EXPECT_TRUE(g.rect.Contains(l.x, l.y) && l.Right() <= g.rect.Right() && l.Bottom() <= g.rect.Bottom());
    for (const auto& e : g.legend.entries) EXPECT_TRUE(l.Contains(e.swatch.x, e.swatch.y)) << c.side;
  }
}

TEST_F(SeriesLayout, BarsAndLinesShareARegionAndBarsStayGroupedAlone) {
  rmc::api::CreateChart(nullptr, charts::kId, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0);
  rmc::api::AddRegion(charts::kId, 0, 0, 400, 300, "", 0);
  const double v[] = {10, 20, 30, 40};
  ASSERT_EQ(rmc::api::AddBarSeries(charts::kId, 1, v, 4, 1, RMC_BAR_FLAT, 0, 0, 0, 1, 0, 1, 0), RMC_OK);
  ASSERT_EQ(rmc::api::AddLineSeries(charts::kId, 1, v, 4, 0, 2, 0, RMC_MARKER_CIRCLE, 0, 1, 0), RMC_OK);
  const rmc::RegionGeom g = Lay().regions[0];
  ASSERT_EQ(g.bars[0].size(), 4u);
  EXPECT_TRUE(g.bars[1].empty());
  // A single bar series is centred in its slot, like before lines existed, and the
  // line's points sit on the tops of the bars.
  for (size_t i = 0; i < 4; ++i) {
    const RectF& b = g.bars[0][i].rect;
    EXPECT_NEAR(b.x + b.w / 2, g.points[1][i].x, 0.01);
    EXPECT_NEAR(b.y, g.points[1][i].y, 0.01);
  }
}

// A slice number to draw out past the slices: a chart file with one loads, and the API
// takes the same series; either way no slice leaves the centre, and it is saved as it is.
TEST(SeriesApi, AnExplodePastTheSlicesIsTakenByFileAndApiAlikeAndDrawsNoneOut) {
  rmc::api::Reset();
  using namespace rmc::api;
  const int id = charts::kId;
  ASSERT_EQ(CreateChart(nullptr, id, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(id, 0, 0, 400, 300, "", 0), RMC_OK);
  const double v[] = {1, 2, 3};
  ASSERT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, "", 0, 4, 0), RMC_OK);
  const rmc::Chart fromApi = *Find(id);
  rmc::Chart fromFile;
  ASSERT_EQ(rmc::ReadChartText(rmc::WriteChartText(fromApi), fromFile), RMC_OK);
  EXPECT_EQ(fromFile, fromApi);
  EXPECT_EQ(fromFile.regions[0].series[0].explode, 4);
  for (const rmc::Chart* c : std::initializer_list<const rmc::Chart*>{&fromApi, &fromFile}) {
    const rmc::RegionGeom g = rmc::LayoutChart(*c).regions[0];
    ASSERT_EQ(g.slices.size(), 3u);
    for (const rmc::SliceGeom& sl : g.slices) EXPECT_EQ(sl.centre, (rmc::PointF{200, 150}));
  }
}

TEST(SeriesApi, BadCallsAreRefused) {
  rmc::api::Reset();
  using namespace rmc::api;
  const int id = charts::kId;
  ASSERT_EQ(CreateChart(nullptr, id, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(id, 0, 0, 200, 300, "", 0), RMC_OK);
  ASSERT_EQ(AddRegion(id, 200, 0, 200, 300, "", 0), RMC_OK);
  const double v[] = {1, 2, 3}, neg[] = {1, -2, 3};
  EXPECT_EQ(AddPieSeries(id, 1, neg, 3, nullptr, 0, "", 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, "", 400, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, "", 0, -1, 0), RMC_E_ARG);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, "", 0, 0, 9), RMC_E_ARG);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 2, "", 0, 0, 0), RMC_E_NULL);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, nullptr, 0, 0, 0), RMC_E_NULL);
  EXPECT_EQ(AddDonutSeries(id, 1, v, 3, nullptr, 0, "", 0, 0, 0, 95), RMC_E_ARG);
  EXPECT_EQ(AddLineSeries(id, 1, v, 3, 0, 21, 0, 0, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddLineSeries(id, 1, v, 3, 0, 2, 5, 0, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddAreaSeries(id, 1, v, 3, 0, 2, 0, 7, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddXYSeries(id, 1, v, nullptr, 3, 0, 1, 0, 0, 0), RMC_E_NULL);
  EXPECT_EQ(AddXAxis(id, 1, RMC_DAXIS_LEFT, 0, 1, 0, 0, 0, 0, 0, 0, "", "", "", 0), RMC_E_ARG);
  EXPECT_EQ(AddLegend(id, 1, 0, "", 0, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddLegend(id, 9, 1, "", 0, 0, 0, 0), RMC_E_REGION);
  EXPECT_EQ(SetSeriesName(id, 1, 1, "x"), RMC_E_SERIES);
  EXPECT_TRUE(Find(id)->regions[0].series.empty());
  EXPECT_FALSE(Find(id)->regions[0].hasLegend);
  // A pie fills its region: not beside other series, and nothing after it.
  ASSERT_EQ(AddBarSeries(id, 1, v, 3, 1, 1, 0, 0, 0, 0, 0, 1, 0), RMC_OK);
  EXPECT_EQ(AddPieSeries(id, 1, v, 3, nullptr, 0, "", 0, 0, 0), RMC_E_ARG);
  ASSERT_EQ(AddPieSeries(id, 2, v, 3, nullptr, 0, "", 0, 0, 0), RMC_OK);
  EXPECT_EQ(AddLineSeries(id, 2, v, 3, 0, 0, 0, 0, 0, 0, 0), RMC_E_ARG);
  // New data keeps a series valid: no negative slices, no y values without their x.
  EXPECT_EQ(SetSeriesData(id, 2, 1, neg, 3, 0), RMC_E_ARG);
  ASSERT_EQ(AddXYSeries(id, 1, v, v, 3, 0, 1, 0, 0, 0), RMC_OK);
  EXPECT_EQ(SetSeriesData(id, 1, 2, v, 3, 1), RMC_E_ARG);
  EXPECT_EQ(rmc::Validate(*Find(id)), RMC_OK);
  rmc::api::Reset();
}

TEST(SeriesFiles, EveryTypeRoundTripsThroughTheFile) {
  rmc::api::Reset();
  for (auto make :
       {+[] { return charts::Pie(rmc::SeriesType::Pie); },
        +[] { return charts::Pie(rmc::SeriesType::Donut); }, +[] { return charts::LinesAndXY(); }}) {
    rmc::api::Reset();
    ASSERT_EQ(make(), RMC_OK);
    rmc::api::AddLegend(charts::kId, 1, RMC_LEGEND_BOTTOM, "x*y", 9, 0xFF102030, 0xFFFFFFFE, 0);
    rmc::api::SetSeriesName(charts::kId, 1, 1, "named");
    const rmc::Chart& c = *rmc::api::Find(charts::kId);
    const std::string text = rmc::WriteChartText(c);
    EXPECT_NE(text.find("\"version\": 3"), std::string::npos);
    rmc::Chart back;
    ASSERT_EQ(rmc::ReadChartText(text, back), RMC_OK);
    EXPECT_EQ(back, c);
  }
  rmc::api::Reset();
}

TEST(SeriesFiles, VersionOneFilesStillLoad) {
  // Copies of sample files as version 1 wrote them, and the samples as written now.
  for (const char* name : {"Barras_TelaAlarmes", "4 regions"}) {
    rmc::Chart old, now;
    ASSERT_EQ(rmc::LoadChartFile(std::string(RMC_TEST_DATA) + "/" + name + ".v1.rmc", old), RMC_OK) << name;
    ASSERT_EQ(rmc::LoadChartFile(std::string(RMC_SAMPLES_DIR) + "/" + name + ".rmc", now), RMC_OK) << name;
    std::ifstream f(std::string(RMC_TEST_DATA) + "/" + name + ".v1.rmc");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    ASSERT_NE(text.find("\"version\": 1"), std::string::npos);
    if (std::string(name) == "Barras_TelaAlarmes") {
      EXPECT_EQ(old, now);
    }
    EXPECT_FALSE(old.regions.empty());
  }
  // Version 1 has no series types beside bars, nor the fields version 2 added.
  rmc::Chart c;
  EXPECT_EQ(rmc::ReadChartText(
                R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"type":"line"}]}]}})", c),
            RMC_E_FORMAT);
  ASSERT_EQ(rmc::ReadChartText(R"({"format":"rmchart","version":1,"chart":{"regions":[{"legend":{}}]}})", c),
            RMC_OK);
  EXPECT_FALSE(c.regions[0].hasLegend);
}

}  // namespace

namespace {

// A line of n values (a wave) in a 700 x 400 chart; horizontal: its region turned.
rmc::Chart WaveChart(size_t n, bool horizontal) {
  using namespace rmc::api;
  EXPECT_EQ(CreateChart(nullptr, charts::kId, 0, 0, 700, 400, 0, 0, 0, "", "Tahoma", 1, 0), RMC_OK);
  EXPECT_EQ(AddRegion(charts::kId, 0, 0, 700, 400, "", 0), RMC_OK);
  EXPECT_EQ(AddDataAxis(charts::kId, 1, horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, 0,
                        0, "", "", "", 0),
            RMC_OK);
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = 50 + 40 * std::sin(double(i) / double(n) * 20);
  EXPECT_EQ(AddLineSeries(charts::kId, 1, v.data(), int(n), charts::kLine, 2, RMC_LINE_SOLID, RMC_MARKER_NONE,
                          0, 0, 0),
            RMC_OK);
  rmc::Chart c = *Find(charts::kId);
  Reset();
  c.regions[0].series[0].horizontal = horizontal;  // a region follows its first series
  return c;
}

const rmc::PolylineItem* LineOf(const rmc::Scene& s) {
  for (const rmc::SceneItem& item : s.items)
    if (auto* l = std::get_if<rmc::PolylineItem>(&item)) return l;
  return nullptr;
}

}  // namespace

// Only a line cut to the pixel columns of an upright plot is left to the renderer's
// drawing by columns; any other line keeps the pen's own drawing (and its pixels).
TEST(LargeSeriesLayout, OnlyALineCutToThePixelColumnsIsMarkedAsColumns) {
  const struct {
    const char* name;
    size_t values;
    bool horizontal, columns;
  } cases[] = {
      {"a million values", 1'000'000, false, true},
      {"five thousand values in 700 px", 5000, false, true},
      {"a thousand values: not cut", 1000, false, false},
      {"a million values in a turned region", 1'000'000, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rmc::ChartLayout l = rmc::LayoutChart(WaveChart(c.values, c.horizontal));
    const rmc::PolylineItem* line = LineOf(l.scene);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->columns, c.columns);
    if (c.columns) {
      for (size_t i = 1; i < line->points.size(); ++i)
        ASSERT_GE(line->points[i].x, line->points[i - 1].x) << i;
    }
  }
}

// A dense scatter (one marker a pixel) on a logarithmic data axis: its points where
// the axis puts their values, as a sparse one's are (they were placed as on a linear axis).
TEST(LargeSeriesLayout, ADenseScatterOnALogarithmicAxisSitsWhereItsValuesAre) {
  using namespace rmc::api;
  const int id = charts::kId;
  for (const size_t n : {size_t(100), size_t(40'000)}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(CreateChart(nullptr, id, 0, 0, 700, 400, 0, 0, 0, "", "Tahoma", 1, 0), RMC_OK);
    ASSERT_EQ(AddRegion(id, 0, 0, 700, 400, "", 0), RMC_OK);
    ASSERT_EQ(AddDataAxis(id, 1, RMC_DAXIS_LEFT, 1, 1000, 4, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
    ASSERT_EQ(AddXAxis(id, 1, RMC_DAXIS_BOTTOM, 0, 100, 5, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
    std::vector<double> x(n), y(n, 10.0);
    for (size_t i = 0; i < n; ++i) x[i] = double(i) * 100 / double(n);
    ASSERT_EQ(
        AddXYSeries(id, 1, x.data(), y.data(), int(n), 0xFF2040C0, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE),
        RMC_OK);
    rmc::Chart c = *Find(id);
    Reset();
    c.regions[0].dataAxis.scale = rmc::AxisScale::Log;
    const rmc::ChartLayout l = rmc::LayoutChart(c);
    const rmc::RegionGeom& g = l.regions[0];
    ASSERT_FALSE(g.points[0].empty());
    if (n > 1000) {
      EXPECT_LT(g.points[0].size(), n);  // one a pixel
    }
    for (const rmc::PointF& p : g.points[0]) ASSERT_NEAR(p.y, g.plot.Bottom() - g.plot.h / 3, 0.01) << p.x;
  }
}

// A dense scatter placed on several threads at once keeps the points one pass in order
// keeps: the first at each pixel, in order, also where values repeat a pixel or lie
// past the axes, and again in the memory the first time left, the last centres given
// back.
TEST(LargeSeriesLayout, ADenseScatterPlacedAtOnceIsTheOnePassInOrder) {
  const size_t n = 300'001;  // parts of unequal length, an odd count
  std::vector<double> x(n), y(n);
  uint32_t seed = 5;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    x[i] = double(seed >> 8 & 0xFFFF) / 65536.0 * 120 - 10;  // a sixth past the x axis
    seed = seed * 1103515245u + 12345u;
    y[i] = double(seed >> 8 & 0xFFFF) / 65536.0 * 100;
  }
  ASSERT_EQ(charts::Scatter(x, y), RMC_OK);
  const rmc::Chart c = *rmc::api::Find(charts::kId);
  rmc::api::Reset();
  auto centres = [](const rmc::ChartLayout& l) {
    for (const rmc::SceneItem& item : l.scene.items)
      if (auto* m = std::get_if<rmc::MarkersItem>(&item)) return m->centres;
    return std::vector<rmc::PointF>{};
  };
  testworkers::ThreadWorkers threads;
  rmc::LayoutAid aid;
  aid.workers = &threads;
  const std::vector<rmc::PointF> inOrder = centres(rmc::LayoutChart(c));
  ASSERT_GT(inOrder.size(), n / 2);
  ASSERT_LT(inOrder.size(), n);
  std::vector<rmc::PointF> atOnce = centres(rmc::LayoutChart(c, 96, &aid));
  EXPECT_TRUE(atOnce == inOrder);
  std::reverse(atOnce.begin(), atOnce.end());  // other points in the room given back
  aid.points = std::move(atOnce);
  EXPECT_TRUE(centres(rmc::LayoutChart(c, 96, &aid)) == inOrder);
}
