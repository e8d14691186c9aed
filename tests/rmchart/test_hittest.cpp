// The hit test over charts laid out as they are drawn: slices, bars in every style and
// direction, line, area and xy points (also decimated), and the tooltip texts; the
// API's checks of RMC_HITTEST and the limits of data through the API.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <variant>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/layout/HitTest.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/rmchart.h"
#include "tests/rmchart/SeriesCharts.h"

namespace {

struct Case {
  const char* what;
  float x, y;
  rmc::HitKind kind;
  int region, series, point;
};

void Check(const rmc::Chart& c, const std::vector<Case>& cases) {
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  for (const Case& k : cases) {
    const rmc::Hit h = rmc::HitTest(c, l.regions, k.x, k.y);
    EXPECT_EQ(h.kind, k.kind) << k.what;
    EXPECT_EQ(h.region, k.region) << k.what;
    EXPECT_EQ(h.series, k.series) << k.what;
    EXPECT_EQ(h.point, k.point) << k.what;
  }
}

class HitTestCharts : public ::testing::Test {
 protected:
  void SetUp() override { rmc::api::Reset(); }
  void TearDown() override { rmc::api::Reset(); }
  const rmc::Chart& Model() const { return *rmc::api::Find(charts::kId); }
};

// The pie of 1, 1, 2 from 3 o'clock round (200, 200): a is 3 to 6 o'clock, b (drawn
// out) 6 to 9, c 9 round to 3; the donut's hole is half its radius.
TEST_F(HitTestCharts, SlicesByAngleAndRadius) {
  using K = rmc::HitKind;
  ASSERT_EQ(charts::Pie(), RMC_OK);
  Check(Model(), {{"lower right: a", 250, 250, K::Slice, 1, 1, 1},
                  {"lower left: b, drawn out", 150, 250, K::Slice, 1, 1, 2},
                  {"top: c", 200, 100, K::Slice, 1, 1, 3},
                  {"just right of 12 o'clock: c", 203, 150, K::Slice, 1, 1, 3},
                  {"a corner, outside the pie", 3, 3, K::Region, 1, 0, 0},
                  {"outside the chart", 500, 500, K::None, 0, 0, 0}});
  rmc::api::Reset();
  ASSERT_EQ(charts::Pie(rmc::SeriesType::Donut), RMC_OK);
  Check(Model(),
        {{"the hole", 200, 200, K::Region, 1, 0, 0}, {"the ring at the top", 200, 70, K::Slice, 1, 1, 3}});
}

// Line 0, 50, 100 (series 2) over an area of 20s (series 1); xy (0, 0), (5, 50), (10, 100) in region 2.
TEST_F(HitTestCharts, PointsNearestWithinTheirRadius) {
  using K = rmc::HitKind;
  ASSERT_EQ(charts::LinesAndXY(), RMC_OK);
  const rmc::ChartLayout l = rmc::LayoutChart(Model());
  const rmc::PointF mid = l.regions[0].points[1][1], area = l.regions[0].points[0][2];
  const rmc::PointF xy = l.regions[1].points[0][1];
  Check(Model(), {{"on the line's middle point", mid.x, mid.y, K::Point, 1, 2, 2},
                  {"4 px beside it", mid.x + 3, mid.y - 2.5f, K::Point, 1, 2, 2},
                  {"the area's last point", area.x, area.y, K::Point, 1, 1, 3},
                  {"between the slots, away from both", (mid.x + area.x) / 2, mid.y + 40, K::Region, 1, 0, 0},
                  {"on the xy point (5, 50)", xy.x, xy.y + 6, K::Point, 2, 1, 2},
                  {"beyond its marker", xy.x + 12, xy.y, K::Region, 2, 0, 0}});
  const rmc::Hit h = rmc::HitTest(Model(), l.regions, xy.x, xy.y);
  EXPECT_EQ(h.value, 50);
  EXPECT_EQ(h.x, 5);
  EXPECT_EQ(rmc::HitText(Model(), l.regions, h), "Series 1: 5; 50");
  EXPECT_EQ(rmc::HitText(Model(), l.regions, rmc::HitTest(Model(), l.regions, mid.x, mid.y)), "Series 2: 50");
}

// Bars 10, 50, 100 labelled a, b, c on 0..100 in each style, upright and lying.
TEST_F(HitTestCharts, BarsOfEveryStyleAndDirection) {
  using K = rmc::HitKind;
  for (int style = RMC_BAR_FLAT; style <= RMC_COLUMN_3D_GRADIENT; ++style)
    for (int horizontal : {0, 1}) {
      rmc::api::Reset();
      const int id = charts::kId;
      using namespace rmc::api;
      ASSERT_EQ(CreateChart(nullptr, id, 0, 0, 500, 400, 0, 0, 0, "", "Tahoma", 1, 0), RMC_OK);
      ASSERT_EQ(AddRegion(id, 0, 0, 500, 400, "", 0), RMC_OK);
      ASSERT_EQ(AddDataAxis(id, 1, horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, 0, 0,
                            "", "", "", 0),
                RMC_OK);
      ASSERT_EQ(AddLabelAxis(id, 1, "a*b*c", 1, 0, horizontal ? RMC_LAXIS_LEFT : RMC_LAXIS_BOTTOM, 8, 0, 0, 0,
                             0, ""),
                RMC_OK);
      const double v[] = {10, 50, 100};
      ASSERT_EQ(AddBarSeries(id, 1, v, 3, 1, style, 0, 0, horizontal, 0, 0, 1, 0), RMC_OK);
      const rmc::ChartLayout l = rmc::LayoutChart(Model());
      const std::vector<rmc::BarGeom>& bars = l.regions[0].bars[0];
      ASSERT_EQ(bars.size(), 3u);
      std::vector<Case> cases;
      for (size_t i = 0; i < 3; ++i) {
        const rmc::RectF& r = bars[i].rect;
        // Inside the face, away from the round ends of the column styles.
        cases.push_back({"the bar's middle", r.x + r.w / 2, r.y + r.h / 2, K::Bar, 1, 1, int(i) + 1});
      }
      const rmc::RectF& b = bars[1].rect;
      // Between the bars the slot is empty.
      const float gapX = horizontal ? b.x + 2 : b.Right() + (bars[2].rect.x - b.Right()) / 2;
      const float gapY = horizontal ? b.Bottom() + (bars[2].rect.y - b.Bottom()) / 2 : b.Bottom() - 2;
      if (style != RMC_BAR_3D && style != RMC_BAR_3D_GRADIENT)
        cases.push_back({"between two bars", gapX, gapY, K::Region, 1, 0, 0});
      else  // the depth recedes up and to the right of the face
        cases.push_back({"the depth beside the face", b.Right() + 2, b.y + b.h / 2 - 2, K::Bar, 1, 1, 2});
      SCOPED_TRACE("style " + std::to_string(style) + (horizontal ? " horizontal" : ""));
      Check(Model(), cases);
      const rmc::Hit h = rmc::HitTest(Model(), l.regions, b.x + b.w / 2, b.y + b.h / 2);
      EXPECT_EQ(rmc::HitText(Model(), l.regions, h), "b: 50");
    }
}

// A million values in 700 pixels: the hit finds the one value at the peak, which the
// drawing keeps as a column's highest.
TEST_F(HitTestCharts, DecimatedLineAndDenseScatterAnswerTheValueThere) {
  using namespace rmc::api;
  const int id = charts::kId;
  ASSERT_EQ(CreateChart(nullptr, id, 0, 0, 700, 400, 0, 0, 0, "", "Tahoma", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(id, 0, 0, 700, 400, "", 0), RMC_OK);
  ASSERT_EQ(AddDataAxis(id, 1, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
  std::vector<double> v(1'000'000, 10.0);
  v[654'321] = 90;
  ASSERT_EQ(AddLineSeries(id, 1, v.data(), int(v.size()), 0, 2, 0, RMC_MARKER_CIRCLE, 5, 1, 0), RMC_OK);
  const rmc::ChartLayout l = rmc::LayoutChart(Model());
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_LT(g.points[0].size(), v.size());  // decimated
  // Its markers, many to a pixel column, would only be a band: none are drawn; nor is
  // the zigzag of each column smoothed into eight times the points.
  for (const rmc::SceneItem& item : l.scene.items) {
    EXPECT_FALSE(std::holds_alternative<rmc::MarkersItem>(item));
    if (auto* line = std::get_if<rmc::PolylineItem>(&item)) {
      EXPECT_LE(line->points.size(), 4 * size_t(g.plot.w) + 4);
    }
  }
  float peakX = 0, peakY = 1e9f;
  for (const rmc::PointF& p : g.points[0])
    if (p.y < peakY) peakX = p.x, peakY = p.y;
  rmc::Hit h = rmc::HitTest(Model(), l.regions, peakX, peakY + 2);
  EXPECT_EQ(h.kind, rmc::HitKind::Point);
  EXPECT_EQ(h.point, 654'322);
  EXPECT_EQ(h.value, 90);

  // A cloud of 200,000 opaque markers keeps one a pixel, handed to the drawing as it
  // is; a hit is a value there, found from the values themselves.
  rmc::api::Reset();
  std::vector<double> x(200'000), y(200'000);
  uint32_t seed = 1;
  for (size_t i = 0; i < x.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    x[i] = double(seed >> 8 & 0xFFFF) / 655.36;
    seed = seed * 1103515245u + 12345u;
    y[i] = double(seed >> 8 & 0xFFFF) / 655.36;
  }
  ASSERT_EQ(charts::Scatter(x, y), RMC_OK);
  const rmc::ChartLayout s = rmc::LayoutChart(Model());
  const rmc::RegionGeom& sg = s.regions[0];
  EXPECT_TRUE(sg.points[0].empty());
  const rmc::MarkersItem* cloud = nullptr;
  for (const rmc::SceneItem& item : s.scene.items)
    if (auto* m = std::get_if<rmc::MarkersItem>(&item)) cloud = m;
  ASSERT_NE(cloud, nullptr);
  ASSERT_LT(cloud->centres.size(), x.size());
  EXPECT_GT(cloud->centres.size(), x.size() / 2);
  EXPECT_TRUE(cloud->distinct);
  std::set<std::pair<int, int>> pixels;  // one marker at each pixel a point falls on
  for (const rmc::PointF& c : cloud->centres) pixels.insert({rmc::PixelOf(c.x), rmc::PixelOf(c.y)});
  EXPECT_EQ(pixels.size(), cloud->centres.size());
  const rmc::PointF at{sg.plot.x + sg.plot.w * 0.37f, sg.plot.y + sg.plot.h * 0.61f};
  h = rmc::HitTest(Model(), s.regions, at.x, at.y);
  ASSERT_EQ(h.kind, rmc::HitKind::Point);
  const size_t i = size_t(h.point - 1);
  EXPECT_NEAR(sg.plot.x + x[i] / 100 * sg.plot.w, at.x, rmc::kHitRadius + 1);
  EXPECT_NEAR(sg.plot.Bottom() - y[i] / 100 * sg.plot.h, at.y, rmc::kHitRadius + 1);
  EXPECT_EQ(h.value, y[i]);
}

TEST(HitTestApi, AnswersIntoTheRecordAndRefusesBadCalls) {
  rmc::api::Reset();
  ASSERT_EQ(charts::Pie(), RMC_OK);
  RMC_HITINFO info{};
  EXPECT_EQ(RMC_HITTEST(4242, 250, 250, &info), RMC_E_CHART);
  EXPECT_EQ(RMC_HITTEST(charts::kId, 250, 250, nullptr), RMC_E_NULL);
  ASSERT_EQ(RMC_HITTEST(charts::kId, 250, 250, &info), RMC_OK);
  EXPECT_EQ(info.kind, RMC_HIT_SLICE);
  EXPECT_EQ(info.region, 1);
  EXPECT_EQ(info.series, 1);
  EXPECT_EQ(info.point, 1);
  EXPECT_EQ(info.value, 1.0);
  ASSERT_EQ(RMC_HITTEST(charts::kId, -5, 10, &info), RMC_OK);
  EXPECT_EQ(info.kind, RMC_HIT_NONE);
  EXPECT_EQ(RMC_SETTOOLTIPS(charts::kId, 2), RMC_E_ARG);
  EXPECT_EQ(RMC_SETTOOLTIPS(4242, 1), RMC_E_CHART);
  EXPECT_EQ(RMC_SETTOOLTIPS(charts::kId, 1), RMC_OK);
  static_assert(sizeof(RMC_HITINFO) == 32, "the record's documented size");
  rmc::api::Reset();
}

// Ten million values a series through the API, held once; a file takes only what a
// file may hold, so a chart past that is not written.
TEST(ApiLimits, TenMillionPointsASeriesAndNoFileThatCannotBeRead) {
  using namespace rmc::api;
  Reset();
  ASSERT_EQ(CreateChart(nullptr, 5, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(5, 0, 0, 300, 200, "", 0), RMC_OK);
  std::vector<double> v(size_t(rmc::Limits::kMaxApiPoints) + 1, 1.0);
  EXPECT_EQ(AddLineSeries(5, 1, v.data(), int(v.size()), 0, 0, 0, 0, 0, 0, 0), RMC_E_ARG);
  EXPECT_EQ(AddLineSeries(5, 1, v.data(), int(v.size()) - 1, 0, 0, 0, 0, 0, 0, 0), RMC_OK);
  EXPECT_EQ(Find(5)->regions[0].series[0].values.size(), size_t(rmc::Limits::kMaxApiPoints));
  EXPECT_EQ(Find(5)->regions[0].series[0].values.capacity(), size_t(rmc::Limits::kMaxApiPoints));
  const std::string file = std::string(RMC_TEST_TMP) + "/too-large-for-a-file.rmc";
  std::remove(file.c_str());
  EXPECT_EQ(WriteRmcFile(5, file.c_str()), RMC_E_LIMIT);
  EXPECT_FALSE(std::ifstream(file).good());
  // Past the chart's items in all.
  EXPECT_EQ(AddLineSeries(5, 1, v.data(), int(v.size()) - 1, 0, 0, 0, 0, 0, 0, 0), RMC_OK);
  EXPECT_EQ(AddLineSeries(5, 1, v.data(), 1, 0, 0, 0, 0, 0, 0, 0), RMC_E_LIMIT);
  Reset();
}

}  // namespace
