// The chart at a DPI other than 96: laid out at 96 DPI in the control's size in
// 96-DPI pixels, then scaled; the start-up chart and the sample charts at 120,
// 144 and 192 DPI against their 96-DPI layouts, and the placing of edges and
// strokes on whole pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "tests/rmchart/Demo.h"

namespace {

using rmc::ChartLayout;
using rmc::RectF;

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// A stroke of width w centred at c covers whole pixels.
bool WholeStroke(float c, float w) { return Whole(w) && Whole(c - w / 2); }

float Edge(float v, float s) { return std::round(v * s); }

// What the 96-DPI layout of the same chart in the control's 96-DPI size becomes.
struct DpiCase {
  int dpi;
  int width, height;  // the control, device pixels
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " DPI, " << c.width << "x" << c.height; }
constexpr DpiCase kCases[] = {{120, 650, 600}, {144, 787, 711}, {192, 1050, 950}};

class LayoutAtDpi : public ::testing::TestWithParam<DpiCase> {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    ASSERT_EQ(demo::Make(), RMC_OK);
    device = *rmc::api::Find(demo::kId);
    device.width = GetParam().width;
    device.height = GetParam().height;
    scale = float(GetParam().dpi) / 96.0f;
    // The same control at 96 DPI: exact where the size divides; 144's width has a
    // fraction at 96 DPI (the layout works in floats), so only its texts compare.
    at96 = device;
    at96.width = int(std::lround(float(device.width) / scale));
    at96.height = int(std::lround(float(device.height) / scale));
  }
  void TearDown() override { rmc::api::Reset(); }

  rmc::Chart device, at96;
  float scale = 1;
};

TEST_P(LayoutAtDpi, TheSceneIsTheNinetySixDpiSceneScaled) {
  const ChartLayout big = rmc::LayoutChart(device, GetParam().dpi);
  const bool exact = float(at96.width) * scale == float(device.width);
  const ChartLayout small = rmc::LayoutChart(at96);
  EXPECT_EQ(big.scene.width, device.width);
  EXPECT_EQ(big.scene.height, device.height);
  ASSERT_EQ(big.scene.items.size(), small.scene.items.size());
  size_t texts = 0;
  for (size_t i = 0; i < big.scene.items.size(); ++i) {
    const auto* t = std::get_if<rmc::TextItem>(&big.scene.items[i]);
    const auto* t96 = std::get_if<rmc::TextItem>(&small.scene.items[i]);
    ASSERT_EQ(t == nullptr, t96 == nullptr) << i;
    if (!t) continue;
    ++texts;
    EXPECT_EQ(t->text, t96->text) << i;
    EXPECT_FLOAT_EQ(t->sizePx, t96->sizePx * scale) << i;
    if (exact) {
      EXPECT_NEAR(t->box.x, t96->box.x * scale, 1e-3) << i;
      EXPECT_NEAR(t->box.y, t96->box.y * scale, 1e-3) << i;
    }
  }
  EXPECT_GT(texts, 10u);
  // The regions: rectangles on whole pixels at the scaled edges; bars too.
  ASSERT_EQ(big.regions.size(), small.regions.size());
  const rmc::RegionGeom &g = big.regions[1], &g96 = small.regions[1];
  if (exact) {
    EXPECT_EQ(g.plot.x, Edge(g96.plot.x, scale));
    EXPECT_EQ(g.plot.Right(), Edge(g96.plot.Right(), scale));
    EXPECT_EQ(g.plot.Bottom(), Edge(g96.plot.Bottom(), scale));
    ASSERT_EQ(g.bars.size(), g96.bars.size());
    ASSERT_EQ(g.bars[0].size(), g96.bars[0].size());
    for (size_t b = 0; b < g.bars[0].size(); ++b) {
      EXPECT_EQ(g.bars[0][b].rect.y, Edge(g96.bars[0][b].rect.y, scale)) << b;
      EXPECT_EQ(g.bars[0][b].rect.Right(), Edge(g96.bars[0][b].rect.Right(), scale)) << b;
    }
    for (size_t k = 0; k < g.dataTicks.size(); ++k)
      EXPECT_NEAR(g.dataTicks[k].pos, g96.dataTicks[k].pos * scale, 1e-3) << k;
  }
}

// Sharp at every DPI: every plain rectangle and picture on whole pixels, every
// straight line a whole width on whole pixels, in the start-up chart and in
// every sample.
TEST_P(LayoutAtDpi, EdgesAndStraightLinesLandOnWholePixels) {
  std::vector<rmc::Chart> charts{device};
  for (const char* name :
       {"Pizza_TelaTanques", "Barras_TelaAlarmes", "DonutAndXY_TelaAlarmes", "4 regions"}) {
    rmc::Chart c;
    ASSERT_EQ(rmc::LoadChartFile(std::string(RMC_SAMPLES_DIR "/") + name + ".rmc", c), RMC_OK) << name;
    c.width = int(std::lround(float(c.width) * scale));
    c.height = int(std::lround(float(c.height) * scale));
    charts.push_back(c);
  }
  for (const rmc::Chart& c : charts) {
    size_t rects = 0, lines = 0;
    for (const rmc::SceneItem& item : rmc::LayoutChart(c, GetParam().dpi).scene.items) {
      if (const auto* sh = std::get_if<rmc::ShapeItem>(&item)) {
        if (sh->kind != rmc::ShapeItem::Kind::Rect) continue;
        const RectF& r = sh->rect;
        if (sh->outline >> 24) {
          EXPECT_TRUE(WholeStroke(r.x, sh->outlineWidth) && WholeStroke(r.Right(), sh->outlineWidth))
              << r.x << " " << r.w << " w " << sh->outlineWidth;
        } else if (r.w >= 1 && r.h >= 1) {
          EXPECT_TRUE(Whole(r.x) && Whole(r.y) && Whole(r.Right()) && Whole(r.Bottom()))
              << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        ++rects;
      } else if (const auto* l = std::get_if<rmc::LineItem>(&item)) {
        if (l->a.x == l->b.x) {
          EXPECT_TRUE(WholeStroke(l->a.x, l->width) && Whole(l->a.y)) << l->a.x;
        }
        if (l->a.y == l->b.y) {
          EXPECT_TRUE(WholeStroke(l->a.y, l->width) && Whole(l->a.x)) << l->a.y;
        }
        EXPECT_GE(l->width, 1.0f);
        ++lines;
      } else if (const auto* im = std::get_if<rmc::ImageItem>(&item)) {
        EXPECT_TRUE(Whole(im->box.x) && Whole(im->box.y) && Whole(im->box.w) && Whole(im->box.h));
      }
    }
    EXPECT_GT(rects + lines, 5u);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpis, LayoutAtDpi, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return "dpi" + std::to_string(p.param.dpi); });

// Strokes and edges one by one: what a 96-DPI pixel becomes at 125 % and 150 %.
TEST(ScaleLayout, StrokesKeepWholeWidthsAndEdgesRound) {
  struct Case {
    float scale;
    float lineY, lineWidth;    // a horizontal line from x = 3 to 40
    float wantY, wantWidth;    // its centre and width after
    RectF rect, wantRect;      // a plain rectangle
    RectF outlined, wantOutl;  // a rectangle with a 1-pixel outline
  };
  const Case cases[] = {
      // A hairline covering pixel row 10 covers rows 15 and 16 at 150 %; a strip 0.3
      // wide that would round to nothing keeps its scaled size.
      {1.5f, 10.5f, 1, 16, 2, {3, 3, 10, 1}, {5, 5, 15, 1}, {0.5f, 0.5f, 99, 49}, {1, 1, 148, 73}},
      {1.25f,
       10.5f,
       1,
       13.5f,
       1,
       {10, 0, 0.3f, 4},
       {12.5f, 0, 0.375f, 5},
       {0.5f, 0.5f, 99, 49},
       {0.5f, 0.5f, 124, 62}},
      {2, 20, 3, 40, 6, {1, 2, 3, 4}, {2, 4, 6, 8}, {0.5f, 0.5f, 99, 49}, {1, 1, 198, 98}},
  };
  for (const Case& c : cases) {
    ChartLayout l;
    l.scene.items.emplace_back(rmc::LineItem{{3, c.lineY}, {40, c.lineY}, 0xFF000000u, c.lineWidth});
    rmc::ShapeItem plain;
    plain.rect = c.rect;
    plain.fill = rmc::Fill::Solid(0xFF112233u);
    l.scene.items.emplace_back(plain);
    rmc::ShapeItem framed;
    framed.rect = c.outlined;
    framed.outline = 0xFF808080u;
    l.scene.items.emplace_back(framed);
    rmc::ScaleLayout(l, c.scale);
    const auto& line = std::get<rmc::LineItem>(l.scene.items[0]);
    EXPECT_FLOAT_EQ(line.a.y, c.wantY) << c.scale;
    EXPECT_FLOAT_EQ(line.b.y, c.wantY) << c.scale;
    EXPECT_FLOAT_EQ(line.width, c.wantWidth) << c.scale;
    EXPECT_FLOAT_EQ(line.b.x, std::round(40 * c.scale)) << c.scale;
    EXPECT_EQ(std::get<rmc::ShapeItem>(l.scene.items[1]).rect, c.wantRect) << c.scale;
    const auto& f = std::get<rmc::ShapeItem>(l.scene.items[2]);
    EXPECT_EQ(f.rect, c.wantOutl) << c.scale;
    EXPECT_FLOAT_EQ(f.outlineWidth, std::max(1.0f, std::round(c.scale))) << c.scale;
  }
}

}  // namespace
