// Hostile chart files and huge data: axis ranges that end every layout loop and
// convert to pixels without undefined behaviour, nesting without recursion, text
// after the JSON, the work budget of the layout, texts cut to what can be shown,
// loads that replace nothing when the new chart cannot be shown, and saves that
// clear the temporaries killed saves left.
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <variant>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/rmchart.h"

namespace {

namespace fs = std::filesystem;

rmc::Chart BarChart(std::vector<double> values, int ticks) {
  rmc::Chart c;
  c.width = 400;
  c.height = 300;
  rmc::Region r;
  r.hasGrid = true;
  r.grid.bicolor = rmc::BiColor::Both;
  r.hasDataAxis = true;
  r.dataAxis.ticks = ticks;
  r.dataAxis.decimals = 2;
  r.hasLabelAxis = true;
  rmc::Series s;
  s.values = std::move(values);
  s.valueLabels = true;
  r.series.push_back(s);
  rmc::Series line;
  line.type = rmc::SeriesType::Line;
  line.values = r.series[0].values;
  r.series.push_back(line);
  c.regions.push_back(r);
  return c;
}

void ExpectFinite(const rmc::ChartLayout& l, const std::string& what) {
  for (const rmc::RegionGeom& g : l.regions) {
    for (const rmc::TickGeom& t : g.dataTicks) {
      EXPECT_TRUE(std::isfinite(t.value) && std::isfinite(t.pos)) << what << ": tick " << t.value;
      EXPECT_TRUE(t.value >= g.axisMin && t.value <= g.axisMax) << what;
    }
    for (const rmc::TickGeom& t : g.xTicks)
      EXPECT_TRUE(std::isfinite(t.value) && std::isfinite(t.pos)) << what;
    for (const auto& bars : g.bars)
      for (const rmc::BarGeom& b : bars)
        EXPECT_TRUE(std::isfinite(b.rect.y) && std::isfinite(b.rect.h)) << what;
    for (const auto& pts : g.points)
      for (const rmc::PointF& p : pts) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << what;
    for (const rmc::SliceGeom& s : g.slices) EXPECT_TRUE(std::isfinite(s.sweep) && s.sweep >= 0) << what;
  }
}

// Each of these hung for ever in the search for round axis numbers (a zero step, its
// first tick NaN), or converted a NaN to an integer in the layout.
TEST(HostileAxes, EveryRangeEndsWithFiniteTicks) {
  const double big = DBL_MAX, tiny = 5e-324;
  struct Case {
    const char* what;
    std::vector<double> values;
    int ticks;
  } cases[] = {
      {"a denormal with ticks", {tiny}, 5},
      {"a denormal, automatic ticks", {tiny, 0}, 0},
      {"a negative denormal", {-tiny}, 11},
      {"1.7e308 with 2 ticks", {1.7e308}, 2},
      {"+-1e308 with 5 ticks", {-1e308, 1e308}, 5},
      {"+-DBL_MAX", {-big, big}, 0},
      {"+-DBL_MAX with 1000 ticks", {-big, big}, 1000},
      {"both signs with 2 ticks", {-1, 1}, 2},
      {"DBL_MAX alone", {big}, 3},
      {"the smallest normal", {DBL_MIN, -DBL_MIN}, 7},
  };
  for (const Case& c : cases) {
    const rmc::Chart chart = BarChart(c.values, c.ticks);
    ASSERT_EQ(rmc::Validate(chart), RMC_OK) << c.what;
    const rmc::ChartLayout l = rmc::LayoutChart(chart);
    ASSERT_EQ(l.regions.size(), 1u);
    EXPECT_GE(l.regions[0].dataTicks.size(), 2u) << c.what;
    EXPECT_LT(l.regions[0].axisMin, l.regions[0].axisMax) << c.what;
    ExpectFinite(l, c.what);
  }
}

// An axis of the file's own with ends far apart, and xy series and pies at the extremes.
TEST(HostileAxes, GivenRangesXyAxesAndSlicesAtTheExtremes) {
  rmc::Chart chart = BarChart({1, 2, 3}, 9);
  chart.regions[0].dataAxis.min = -DBL_MAX;
  chart.regions[0].dataAxis.max = DBL_MAX;
  ExpectFinite(rmc::LayoutChart(chart), "a given axis of +-DBL_MAX");

  for (std::vector<double> xs :
       {std::vector<double>{5e-324, 0}, {-DBL_MAX, DBL_MAX}, {DBL_MAX, DBL_MAX}, {0, 0}}) {
    rmc::Chart xy = BarChart({}, 0);
    rmc::Series s;
    s.type = rmc::SeriesType::Xy;
    s.values = {5e-324, 0};
    s.xValues = xs;
    s.marker = rmc::Marker::Circle;
    xy.regions[0].series = {s};
    xy.regions[0].hasXAxis = true;
    ASSERT_EQ(rmc::Validate(xy), RMC_OK);
    const rmc::ChartLayout l = rmc::LayoutChart(xy);
    ExpectFinite(l, "xy");
    EXPECT_LT(l.regions[0].xMin, l.regions[0].xMax);
  }

  rmc::Chart pie = BarChart({}, 0);
  rmc::Series p;
  p.type = rmc::SeriesType::Pie;
  p.values = {1.7e308, 1.7e308, 1.7e308, 5e-324};
  p.labels = rmc::ValueLabel::NamePercent;
  pie.regions[0].series = {p};
  const rmc::ChartLayout l = rmc::LayoutChart(pie);
  ExpectFinite(l, "pie");
  ASSERT_EQ(l.regions[0].slices.size(), 3u);  // the denormal's slice has no width
  EXPECT_NEAR(l.regions[0].slices[0].sweep, 120, 0.01);
}

std::string FileWith(const std::string& series) {
  return R"({"format":"rmchart","version":2,"chart":{"width":300,"height":200,"regions":[{"series":[)" +
         series + "]}]}}";
}

TEST(HostileFiles, DeepNestingIsRefusedWithoutRecursion) {
  rmc::Chart out;
  out.width = 77;
  std::string why;
  const size_t depth = 100000;
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(rmc::ReadChartText(FileWith(R"({"barColors":)" + nested + "}"), out, &why), RMC_E_FORMAT);
  EXPECT_NE(why.find("barColors"), std::string::npos) << why;
  // The same depth in a member the reader does not know, and round a whole file.
  EXPECT_EQ(rmc::ReadChartText(FileWith(R"({"later":)" + nested + "}"), out, &why), RMC_E_FORMAT);
  EXPECT_NE(why.find("nested too deeply"), std::string::npos) << why;
  EXPECT_EQ(rmc::ReadChartText(nested, out, &why), RMC_E_FORMAT);
  EXPECT_EQ(out.width, 77);
  // A little nesting in an unknown member is skipped.
  EXPECT_EQ(rmc::ReadChartText(FileWith(R"({"later":[[{"a":[1,{"b":2}]}]],"values":[1]})"), out, &why),
            RMC_OK)
      << why;
  EXPECT_EQ(out.regions[0].series[0].values, std::vector<double>{1});
}

TEST(HostileFiles, AnythingAfterTheJsonTextMakesTheFileInvalid) {
  const std::string good = FileWith(R"({"values":[1,2]})");
  rmc::Chart out;
  ASSERT_EQ(rmc::ReadChartText(good + "\r\n\t ", out), RMC_OK);
  for (std::string tail : {std::string("x"), std::string("\0junk", 5), std::string("\0", 1),
                           std::string(" \0 {}", 5), std::string("{}")}) {
    std::string why;
    out.width = 5;
    EXPECT_EQ(rmc::ReadChartText(good + tail, out, &why), RMC_E_FORMAT) << tail.size();
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(out.width, 5);
  }
  // A NUL inside the text too.
  std::string inside = good;
  inside.insert(inside.find("300"), 1, '\0');
  EXPECT_EQ(rmc::ReadChartText(inside, out), RMC_E_FORMAT);
}

// Members of version 2 in a version 1 file are ignored, whatever their type, as before.
TEST(HostileFiles, VersionTwoMembersOfAVersionOneFileAreIgnored) {
  const std::string v1 =
      R"({"format":"rmchart","version":1,"chart":{"regions":[{"legend":{"side":"middle"},"xAxis":5,)"
      R"("series":[{"values":[1],"marker":"star","xValues":["a"]}]}]}})";
  rmc::Chart out;
  std::string why;
  ASSERT_EQ(rmc::ReadChartText(v1, out, &why), RMC_OK) << why;
  EXPECT_FALSE(out.regions[0].hasLegend);
  EXPECT_TRUE(out.regions[0].series[0].xValues.empty());
  std::string v2 = v1;
  v2.replace(v2.find("\"version\":1"), 11, "\"version\":2");
  EXPECT_EQ(rmc::ReadChartText(v2, out, &why), RMC_E_FORMAT);
}

TEST(HostileFiles, DataPastTheChartLimitIsRefusedWhileReading) {
  // Two series that each fit, together past what a chart holds.
  const size_t half = rmc::Limits::kMaxChartItems / 2 + 1;
  std::string list = "[";
  for (size_t i = 0; i < half; ++i) list += i ? ",0" : "0";
  list += "]";
  rmc::Chart out;
  std::string why;
  EXPECT_EQ(rmc::ReadChartText(FileWith(R"({"values":)" + list + R"(},{"values":)" + list + "}"), out, &why),
            RMC_E_FORMAT);
  EXPECT_NE(why.find("more data than a chart holds"), std::string::npos) << why;
}

// What the 32-bit library cannot hold is refused before it is read or made.
TEST(HostileFiles, TextsAndSizesPastWhatAChartHoldsAreRefused) {
  rmc::Chart out;
  std::string why;
  const std::string longText(rmc::Limits::kMaxLabelText + 1, 'x');
  const std::string withLong = FileWith(R"({"later":")" + longText + R"(","values":[1]})");
  EXPECT_EQ(rmc::ReadChartText(withLong, out, &why), RMC_E_FORMAT);
  // Where the text begins: its opening quote.
  const size_t quote = withLong.find("\"xxx");
  EXPECT_EQ(why, "line 1, column " + std::to_string(quote + 1) + ": a text longer than 64 MiB");
  // Escapes inside a text do not end it early.
  EXPECT_EQ(rmc::ReadChartText(FileWith(R"({"later":"\"\\","values":[1]})"), out, &why), RMC_OK) << why;
  const std::string square = R"({"format":"rmchart","version":2,"chart":{"width":16384,"height":16384}})";
  EXPECT_EQ(rmc::ReadChartText(square, out), RMC_E_FORMAT);
  rmc::api::Reset();
  EXPECT_EQ(rmc::api::CreateChart(nullptr, 3, 0, 0, 16384, 16384, 0, 0, 0, "", "", 1, 0), RMC_E_ARG);
  EXPECT_EQ(rmc::api::CreateChart(nullptr, 3, 0, 0, 16384, 4096, 0, 0, 0, "", "", 1, 0), RMC_OK);
  EXPECT_EQ(rmc::api::SetCtrlSize(3, 16384, 4097, 0, 0), RMC_E_ARG);
  EXPECT_EQ(rmc::api::Find(3)->height, 4096);
  rmc::api::Reset();
}

size_t ItemsOf(const rmc::Scene& s) { return s.items.size(); }

// 64 regions of 32 series of 2,000 bars each took minutes to draw: the layout now
// keeps to its budget, and a series over it is drawn as min/max bars per group.
TEST(LayoutBudget, AFullChartStaysWithinTheBudget) {
  rmc::Chart c;
  c.width = 1600;
  c.height = 1200;
  for (int k = 0; k < rmc::Limits::kMaxRegions; ++k) {
    rmc::Region r;
    r.left = (k % 8) * 200;
    r.top = (k / 8) * 150;
    r.width = 200;
    r.height = 150;
    for (int s = 0; s < rmc::Limits::kMaxSeries; ++s) {
      rmc::Series sr;
      sr.values.resize(1900);  // 64 x 32 x 1,900 is just under what a chart holds
      for (size_t i = 0; i < sr.values.size(); ++i) sr.values[i] = double((i * 7 + size_t(s)) % 100);
      sr.style = rmc::BarStyle::ThreeDGradient;
      r.series.push_back(std::move(sr));
    }
    c.regions.push_back(std::move(r));
  }
  ASSERT_EQ(rmc::Validate(c), RMC_OK);
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  size_t bars = 0;
  for (const rmc::RegionGeom& g : l.regions)
    for (const auto& b : g.bars) bars += b.size();
  EXPECT_LE(bars, rmc::Budget::kChartItems);
  EXPECT_GT(bars, rmc::Budget::kChartItems / 2);
  // Frames, grids, ticks and labels of 64 regions come on top of the bars.
  EXPECT_LT(ItemsOf(l.scene), rmc::Budget::kChartItems + 64 * 200u);
}

TEST(LayoutBudget, GroupedBarsReachFromTheLowestToTheHighestValue) {
  std::vector<double> v(100000, 10.0);
  v[5] = 90;       // in the first group
  v[99999] = -40;  // in the last
  rmc::Chart c = BarChart(v, 0);
  c.regions[0].series.resize(1);
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_FALSE(g.bars[0].empty());
  ASSERT_LE(g.bars[0].size(), size_t(g.plot.w));
  const rmc::BarGeom& first = g.bars[0].front();
  const rmc::BarGeom& last = g.bars[0].back();
  auto px = [&](double value) {
    return g.plot.Bottom() - (value - g.axisMin) / (g.axisMax - g.axisMin) * g.plot.h;
  };
  EXPECT_NEAR(first.rect.y, px(90), 0.5);
  EXPECT_NEAR(first.rect.Bottom(), px(0), 0.5);
  EXPECT_NEAR(last.rect.y, px(10), 0.5);
  EXPECT_NEAR(last.rect.Bottom(), px(-40), 0.5);
  EXPECT_EQ(g.slotCount, v.size());
  EXPECT_TRUE(g.slots.size() == v.size() || g.slots.empty());
}

TEST(LayoutBudget, LinesPiesAndSlotsOfMillionsAreDecimated) {
  std::vector<double> v(2'000'000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = double(i % 1000);
  v[1'234'567] = 5000;  // the peak must survive the decimation
  rmc::Chart c = BarChart(v, 0);
  c.regions[0].series.erase(c.regions[0].series.begin());  // the line only
  c.regions[0].series[0].marker = rmc::Marker::Square;
  c.regions[0].series[0].valueLabels = true;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  EXPECT_LE(g.points[0].size(), 4 * size_t(g.plot.w));
  float top = g.plot.Bottom();
  for (const rmc::PointF& p : g.points[0]) top = std::min(top, p.y);
  EXPECT_NEAR(top, g.plot.y, 0.5);  // 5000 is the axis's top
  EXPECT_TRUE(g.slots.empty());     // two million slots are not kept one by one
  EXPECT_LT(ItemsOf(l.scene), 5000u);

  rmc::Chart pie = BarChart({}, 0);
  rmc::Series p;
  p.type = rmc::SeriesType::Donut;
  p.values.assign(100000, 1.0);
  p.explode = 77777;
  pie.regions[0].series = {p};
  const rmc::ChartLayout pl = rmc::LayoutChart(pie);
  ASSERT_EQ(pl.regions[0].slices.size(), rmc::Budget::kSlices);
  float sum = 0;
  for (const rmc::SliceGeom& s : pl.regions[0].slices) sum += s.sweep;
  EXPECT_NEAR(sum, 360, 0.1);

  // A label axis of ten million slots, labels over a million.
  rmc::Chart slots = BarChart({1, 2, 3}, 0);
  slots.regions[0].labelAxis.count = rmc::Limits::kMaxSlots;
  slots.regions[0].labelAxis.labels.assign(1'000'000, "label");
  const rmc::ChartLayout sl = rmc::LayoutChart(slots);
  EXPECT_EQ(sl.regions[0].slotCount, size_t(rmc::Limits::kMaxSlots));
  EXPECT_LT(ItemsOf(sl.scene), 5000u);
}

// 64 regions of 1,000 ticks each drew 64,000 gridlines and bands, most under a pixel apart.
TEST(LayoutBudget, GridlinesOfAThousandTicksStandThreePixelsApart) {
  rmc::Chart c = BarChart({1, 2, 3}, rmc::Limits::kMaxTicks);
  c.regions[0].dataAxis.lineStyle = rmc::LineStyle::Dot;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  const rmc::RegionGeom& g = l.regions[0];
  ASSERT_EQ(g.dataTicks.size(), size_t(rmc::Limits::kMaxTicks));
  size_t across = 0, bands = 0;
  for (const rmc::SceneItem& item : l.scene.items) {
    if (auto* line = std::get_if<rmc::LineItem>(&item))
      across += line->a.y == line->b.y && line->a.x == g.plot.x && line->b.x == g.plot.Right();
    if (auto* shape = std::get_if<rmc::ShapeItem>(&item))
      bands += shape->rect.x == g.plot.x && shape->rect.w == g.plot.w && shape->rect.h < g.plot.h;
  }
  EXPECT_LE(across, size_t(g.plot.h / 3) + 2);
  EXPECT_GE(across, size_t(g.plot.h / 6));
  EXPECT_LE(bands, size_t(g.plot.h / 6) + 2);
  // Ticks a few pixels apart keep every gridline.
  const rmc::ChartLayout few = rmc::LayoutChart(BarChart({1, 2, 3}, 11));
  size_t lines = 0;
  for (const rmc::SceneItem& item : few.scene.items)
    if (auto* line = std::get_if<rmc::LineItem>(&item))
      lines += line->a.y == line->b.y && line->a.x == few.regions[0].plot.x &&
               line->b.x == few.regions[0].plot.Right();
  EXPECT_EQ(lines, 11u + 1);  // and the label axis along the bottom
}

// A 50 MB label and a caption of 4,096 characters at 200 points reached GDI+ whole.
TEST(LayoutBudget, TextsAreCutToWhatTheChartCanShow) {
  rmc::Chart c = BarChart({1, 2}, 0);
  c.regions[0].labelAxis.labels = {std::string(50u << 20, 'w'), "b"};
  rmc::Region cap;
  cap.hasCaption = true;
  cap.caption.fontSize = rmc::Limits::kMaxFontSize;
  cap.caption.value = std::string(rmc::Limits::kMaxText - 1, 'c') + "\xC3\xA9";  // ends in a 2-byte character
  c.regions.push_back(cap);
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  size_t texts = 0;
  for (const rmc::SceneItem& item : l.scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item)) {
      ++texts;
      EXPECT_LE(t->text.size(), rmc::Budget::kTextBytes);
      // At 200 points (267 px) a 400 px chart shows a few characters, not thousands.
      if (t->text[0] == 'c') {
        EXPECT_LT(t->text.size(), 40u);
      }
      if (t->text[0] == 'w') {
        EXPECT_LT(t->text.size(), 400u);  // a tenth of an em a character across 400 px
      }
    }
  EXPECT_GT(texts, 2u);
  // Cut between characters: a label of two-byte characters keeps whole ones.
  c.regions.resize(1);
  std::string twoByte;
  for (int i = 0; i < 5000; ++i) twoByte += "\xC3\xA9";
  c.regions[0].labelAxis.labels = {twoByte, "b"};
  for (const rmc::SceneItem& item : rmc::LayoutChart(c).scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item))
      if (t->text[0] == '\xC3') {
        // What is left before the ellipsis that ends a label cut to its room.
        std::string kept = t->text;
        if (kept.size() >= 3 && kept.compare(kept.size() - 3, 3, "\xE2\x80\xA6") == 0)
          kept.resize(kept.size() - 3);
        EXPECT_EQ(kept.size() % 2, 0u);
      }
}

// A host whose drawing fails: the library must not replace a chart it cannot show.
class RefusingHost : public rmc::ChartHost {
 public:
  static inline int drawn = 0, moved = 0, refuseWiderThan = 1 << 30;
  int Draw(const rmc::Chart& c) override {
    if (c.width > refuseWiderThan) return RMC_E_WINDOW;
    ++drawn;
    return RMC_OK;
  }
  int Resize(const rmc::Chart& c, bool redraw) override {
    if (redraw)
      if (int e = Draw(c)) return e;
    ++moved;
    return RMC_OK;
  }
  void* Parent() const override { return const_cast<int*>(&drawn); }
  int WriteImage(const rmc::Chart&, const std::string&) override { return RMC_OK; }
};

class Transaction : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    rmc::Platform p;
    p.textIn = [](const char* s, size_t n) { return std::string(s, n); };
    p.makeHost = [](void*, int, int, const rmc::Chart&, int& error) -> std::unique_ptr<rmc::ChartHost> {
      error = RMC_OK;
      return std::make_unique<RefusingHost>();
    };
    p.pictureLoads = [](const std::string&) { return true; };
    rmc::SetPlatform(p);
    RefusingHost::drawn = RefusingHost::moved = 0;
    RefusingHost::refuseWiderThan = 1000;
    ASSERT_EQ(rmc::api::CreateChart(&RefusingHost::drawn, 7, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
    ASSERT_EQ(rmc::api::AddRegion(7, 0, 0, 0, 0, "old", 0), RMC_OK);
    before_ = *rmc::api::Find(7);
  }
  void TearDown() override {
    rmc::api::Reset();
    rmc::SetPlatform(
        rmc::Platform{[](const char* s, size_t n) { return rmc::SanitizeUtf8(s, n); },
                      [](void*, int, int, const rmc::Chart&, int& error) -> std::unique_ptr<rmc::ChartHost> {
                        error = RMC_OK;
                        return nullptr;
                      },
                      [](const std::string&) { return true; }});
  }
  rmc::Chart before_;
};

TEST_F(Transaction, ALoadThatCannotBeShownChangesNothing) {
  const std::string path = std::string(RMC_TEST_TMP) + "/wide.rmc";
  rmc::Chart wide;
  wide.width = 5000;
  wide.height = 100;
  ASSERT_EQ(rmc::SaveChartFile(path, wide), RMC_OK);
  const int moved = RefusingHost::moved;
  EXPECT_EQ(rmc::api::CreateChartFromFile(&RefusingHost::drawn, 7, 0, 0, 0, path.c_str()), RMC_E_WINDOW);
  EXPECT_EQ(*rmc::api::Find(7), before_);
  EXPECT_EQ(RefusingHost::moved, moved);  // the window kept its size
  // One that can be shown replaces the chart and is drawn at once.
  wide.width = 900;
  ASSERT_EQ(rmc::SaveChartFile(path, wide), RMC_OK);
  EXPECT_EQ(rmc::api::CreateChartFromFile(&RefusingHost::drawn, 7, 0, 0, 0, path.c_str()), RMC_OK);
  EXPECT_EQ(rmc::api::Find(7)->width, 900);
  EXPECT_EQ(RefusingHost::drawn, 1);
}

TEST_F(Transaction, ASizeThatCannotBeDrawnKeepsTheOldSize) {
  EXPECT_EQ(rmc::api::SetCtrlSize(7, 4000, 300, 0, 1), RMC_E_WINDOW);
  EXPECT_EQ(*rmc::api::Find(7), before_);
  EXPECT_EQ(rmc::api::SetCtrlSize(7, 640, 300, 0, 1), RMC_OK);
  EXPECT_EQ(rmc::api::Find(7)->width, 640);
}

// A save killed part-way leaves its temporary beside the target; the next save of the
// same target removes it, and nothing else.
TEST(StaleTemporaries, ASaveRemovesWhatKilledSavesOfItsTargetLeft) {
  const fs::path dir = fs::path(RMC_TEST_TMP) / "stale";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path target = dir / "chart.rmc";
  // A temporary written to in the last minute is kept: a save may still be at it.
  auto make = [&](const std::string& name, bool old) {
    std::ofstream(dir / name) << "partial";
    if (old) fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  const std::vector<std::string> stale = {"chart.rmc.0123456789abcdef.tmp~",
                                          "chart.rmc.FEDCBA9876543210.tmp~"};
  const std::vector<std::string> kept = {"chart.rmc.0123456789abcde.tmp~",    // 15 digits
                                         "chart.rmc.0123456789abcdefg.tmp~",  // 17 characters
                                         "chart.rmc.0123456789abcdeg.tmp~",   // not hexadecimal
                                         "chart.rmc.0123456789abcdef.tmp",    // no ~
                                         "other.rmc.0123456789abcdef.tmp~",   // another target's
                                         "xchart.rmc.0123456789abcdef.tmp~",  // another target's
                                         "chart.rmc.bak",
                                         "chart.rmc.0123456789abcdef.tmp~.rmc"};
  for (const std::string& n : stale) make(n, true);
  for (const std::string& n : kept) make(n, true);
  make("chart.rmc.00000000000000aa.tmp~", false);  // fresh: kept
  rmc::Chart c;
  c.width = 10;
  ASSERT_EQ(rmc::SaveChartFile(target.string(), c), RMC_OK);
  for (const std::string& n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const std::string& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
  EXPECT_TRUE(fs::exists(dir / "chart.rmc.00000000000000aa.tmp~"));
  rmc::Chart back;
  ASSERT_EQ(rmc::LoadChartFile(target.string(), back), RMC_OK);
  EXPECT_EQ(back.width, 10);
}

}  // namespace
