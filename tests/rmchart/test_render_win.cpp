// Rendering into bitmaps under Wine: pixels where the layout puts a bar, a
// gridline, the caption, the grid and the background picture; distinct styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "rmchart/layout/Layout.h"
#include "rmchart/model/Color.h"
#include "rmchart/render/Render.h"
#include "tests/rmchart/Demo.h"
#include "tests/rmchart/Pixels.h"

namespace {

using pixels::B;
using pixels::Dist;
using pixels::G;
using pixels::R;

class DemoRender : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    ASSERT_EQ(demo::Make(), RMC_OK);
    chart = *rmc::api::Find(demo::kId);
    chart.picture = std::string(RMC_SAMPLES_DIR) + "/paper.jpg";
    ASSERT_TRUE(rmc::PictureLoads(chart.picture));
    layout = rmc::LayoutChart(chart);
    ASSERT_EQ(canvas.Render(chart), RMC_OK);
  }
  void TearDown() override { rmc::api::Reset(); }
  uint32_t At(float x, float y) const { return canvas.Pixel(int(x), int(y)); }

  rmc::Chart chart;
  rmc::ChartLayout layout;
  rmc::Canvas canvas;
};

TEST_F(DemoRender, BarsShowTheirColourWhereTheLayoutPutsThem) {
  const auto& g = layout.regions[1];
  for (const rmc::BarGeom& b : g.bars[0]) {
    if (b.rect.w < 8) continue;
    // The 3D gradient runs light -> colour -> dark across the bar: its middle is the colour.
    uint32_t mid = At(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
    EXPECT_LT(Dist(mid, 0xFF47DDF8), 60) << std::hex << mid;
  }
}

TEST_F(DemoRender, GridBetweenTheBarsAndWhiteGridlinesAtTheTicks) {
  const auto& g = layout.regions[1];
  // Just below the plot's top edge, between ticks: the gradient's light end of CadetBlue.
  const float xBetween = (g.dataTicks[8].pos + g.dataTicks[9].pos) / 2;
  const rmc::SlotGeom& lastSlot = g.slots.back();
  uint32_t grid = At(xBetween, lastSlot.rect.Bottom() - 2);
  EXPECT_LT(Dist(grid, demo::kCadetBlue), 80) << std::hex << grid;
  EXPECT_GT(B(grid), R(grid));
  // A dash-dot gridline: somewhere along the tick's column, between the bars, a white pixel.
  const float x = g.dataTicks[10].pos;
  int white = 0;
  for (float y = g.plot.y + 1; y < g.plot.Bottom() - 1; y += 1) white += Dist(At(x, y), 0xFFFFFFFF) < 90;
  EXPECT_GT(white, 20);
}

TEST_F(DemoRender, CaptionTextIsDrawnInItsColourOverThePicture) {
  const rmc::RectF& cap = layout.regions[0].caption;
  int olive = 0;
  for (float y = cap.y; y < cap.Bottom(); ++y)
    for (float x = cap.x; x < cap.Right(); ++x) {
      uint32_t c = At(x, y);
      olive += R(c) > 90 && R(c) < 170 && G(c) > 90 && G(c) < 170 && B(c) < 60;
    }
  EXPECT_GT(olive, 100);
  // The caption strip is transparent: at its left end the paper shows (light, warm).
  uint32_t paper = At(cap.x + 3, cap.y + 3);
  EXPECT_GT(R(paper), 200);
  EXPECT_GE(R(paper), B(paper));
}

// Live GDI objects of this process: GetGuiResources, or under Wine (where it
// answers 0) the handles GetObjectType accepts, each live one answering to
// its 16-bit index.
int GdiObjects() {
  if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return int(n);
  int n = 0;
  for (ULONG_PTR i = 1; i <= 0xFFFF; ++i) n += GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0;
  return n;
}

// Every style at sizes that take each way of drawing the picture: grown,
// shrunk by at most half (our resampler), by more (GDI+), past the size of
// the kept copy, tiled.
TEST_F(DemoRender, DrawingsLeaveNoGdiObjectsBehind) {
  for (int style = 0; style <= 5; ++style) {
    chart.style = rmc::CtrlStyle(style);
    // GDI+ stretches a picture past the kept copy's size in about 2 s under Wine: once.
    std::vector<std::pair<int, int>> sizes = {{900, 700}, {400, 300}, {312, 200}, {150, 90}};
    if (chart.style == rmc::CtrlStyle::Picture) sizes.push_back({2100, 2000});
    auto drawAll = [&] {
      for (auto [w, h] : sizes) {
        chart.width = w;
        chart.height = h;
        ASSERT_EQ(canvas.Render(chart), RMC_OK) << w << "x" << h;
      }
    };
    drawAll();
    const int before = GdiObjects();
    drawAll();
    EXPECT_EQ(GdiObjects(), before) << "style " << style;
  }
}

// Texts never wrap nor clip: a box narrower than the text (a caption under an
// axis squeezed to 2 px) still shows the whole text, placed at the box's
// anchor as a wide box with the same anchor places it, and its drawings leave
// no GDI objects behind.
TEST(Render, ATextInABoxNarrowerThanItselfIsShownWholeAtItsAnchor) {
  struct Case {
    rmc::Align align;
    bool rotated;
  };
  const Case cases[] = {{rmc::Align::Left, false}, {rmc::Align::Centre, false}, {rmc::Align::Right, false},
                        {rmc::Align::Left, true},  {rmc::Align::Centre, true},  {rmc::Align::Right, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << int(c.align) << (c.rotated ? ", rotated" : ""));
    // A box of `across` pixels along the text, anchored at x = 100 (left), 101
    // (centre) or 102 (right) when unrotated, at y likewise when rotated.
    auto scene = [&](float across) {
      rmc::Scene s;
      s.width = s.height = 200;
      s.font = "Tahoma";
      rmc::TextItem t;
      t.text = "Hora";
      t.sizePx = 12;
      t.color = 0xFF000000u;
      t.hAlign = c.align;
      t.rotated = c.rotated;
      const float start = c.align == rmc::Align::Left    ? 100
                          : c.align == rmc::Align::Right ? 102 - across
                                                         : 101 - across / 2;
      t.box =
          c.rotated ? rmc::RectF{90, 200 - start - across, 16, across} : rmc::RectF{start, 90, across, 16};
      s.items.push_back(t);
      return s;
    };
    rmc::Canvas wide, narrow;
    ASSERT_TRUE(wide.Resize(200, 200));
    ASSERT_TRUE(narrow.Resize(200, 200));
    ASSERT_EQ(wide.RenderScene(scene(60)), RMC_OK);  // twice what "Hora" needs
    ASSERT_EQ(narrow.RenderScene(scene(2)), RMC_OK);
    const std::vector<uint32_t> expected(wide.Bits(), wide.Bits() + 200 * 200);
    const std::vector<uint32_t> got(narrow.Bits(), narrow.Bits() + 200 * 200);
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return (p & 0xFF) < 0x80; }),
              20);
    EXPECT_TRUE(pixels::SamePixels(got, expected, 200))
        << "the narrow box placed the text elsewhere or not at all";
    const int before = GdiObjects();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(narrow.RenderScene(scene(2)), RMC_OK);
    EXPECT_EQ(GdiObjects(), before);
  }
}

// A caption strip shows what fits of a caption of any length: the text stays inside
// the strip and ends with an ellipsis at the strip's end; a short one is shown whole
// in the middle.
TEST(Render, ACaptionLongerThanItsStripEndsWithAnEllipsisAtTheStripsEnd) {
  rmc::Chart c;
  c.width = 300;
  c.height = 40;
  c.bgColor = 0xFFFFFFFF;
  rmc::Region r;
  r.width = 300;
  r.height = 40;
  r.hasCaption = true;
  r.caption.text = 0xFF000000;
  c.regions.push_back(r);
  const float em = rmc::FontPx(10);
  struct Case {
    std::string text;
    bool cut;
  } cases[] = {{std::string(4000, 'W'), true},
               {std::string(100000, 'W'), true},
               {"A caption " + std::string(30, 'W'), true},
               {"Short", false}};
  for (const Case& k : cases) {
    c.regions[0].caption.value = k.text;
    rmc::Canvas canvas;
    ASSERT_EQ(canvas.Render(c), RMC_OK);
    // The columns with text (dark pixels), and the rows of the text in the last columns.
    int first = c.width, last = -1;
    for (int x = 0; x < c.width; ++x)
      for (int y = 0; y < c.height; ++y)
        if (R(canvas.Pixel(x, y)) + G(canvas.Pixel(x, y)) + B(canvas.Pixel(x, y)) < 300) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    const std::string what = std::to_string(k.text.size()) + " bytes";
    ASSERT_GE(last, first) << what;
    EXPECT_GE(first, 3) << what;
    EXPECT_LE(last, 297) << what;
    int top = c.height, bottom = -1;
    for (int x = last - 4; x <= last; ++x)
      for (int y = 0; y < c.height; ++y)
        if (R(canvas.Pixel(x, y)) + G(canvas.Pixel(x, y)) + B(canvas.Pixel(x, y)) < 300) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (k.cut) {
      EXPECT_GT(last, 296 - em * 1.5f) << what;  // the text reaches the strip's end
      EXPECT_LE(bottom - top, int(em * 0.3f)) << what << ": the last glyph is not a row of dots";
    } else {
      EXPECT_NEAR((first + last) / 2.0, 150, 3) << what;
      EXPECT_GT(bottom - top, int(em * 0.4f)) << what;  // ends with the "t"
    }
  }
  // The cut measures the text with GDI+ again and again: no GDI object stays behind.
  c.regions[0].caption.value = std::string(100000, 'W');
  rmc::Canvas again;
  ASSERT_EQ(again.Render(c), RMC_OK);
  const int before = GdiObjects();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(again.Render(c), RMC_OK);
  EXPECT_EQ(GdiObjects(), before);
}

// Texts in scripts the chart's face lacks (Wine's Tahoma has no Greek) are drawn
// in a face that has them: two different words of a script look different, where
// boxes for missing glyphs would look the same. The look-up leaves no GDI object.
TEST(Render, TextsInScriptsTheFaceLacksAreDrawnInAFaceThatHasThem) {
  rmc::Chart c;
  c.width = 240;
  c.height = 40;
  c.bgColor = 0xFFFFFFFF;
  c.font = "Tahoma";
  rmc::Region r;
  r.width = 240;
  r.height = 40;
  r.hasCaption = true;
  r.caption.text = 0xFF000000;
  c.regions.push_back(r);
  auto pixels = [&](const std::string& text) {
    c.regions[0].caption.value = text;
    rmc::Canvas canvas;
    EXPECT_EQ(canvas.Render(c), RMC_OK);
    std::vector<uint32_t> out;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) out.push_back(canvas.Pixel(x, y));
    return out;
  };
  struct Case {
    const char* script;
    std::string a, b;
  } cases[] = {
      {"Greek", "\u03B1\u03B2\u03B3\u03B4", "\u03B5\u03B6\u03B7\u03B8"},
      {"Greek capitals", "\u03A9\u03A3\u03A6", "\u03A8\u0394\u039B"},
      {"Cyrillic", "\u0430\u0431\u0432\u0433", "\u0434\u0435\u0436\u0437"},
      {"Latin with accents", "\u00E0\u00E9\u00EE\u00F5", "\u0107\u0111\u0142\u0144"},
  };
  for (const Case& k : cases) {
    EXPECT_NE(pixels(k.a), pixels(k.b)) << k.script;
    EXPECT_EQ(pixels(k.a), pixels(k.a)) << k.script;
  }
  pixels(cases[0].a);
  const int before = GdiObjects();
  for (int i = 0; i < 5; ++i) pixels(cases[i % 2].a);
  EXPECT_EQ(GdiObjects(), before);
}

// Round-ended and 3D bars on a large chart stay inside the plot along their length:
// the columns' round ends do not reach into the labels beside the axis, and a bar
// at the axis maximum, with its depth, ends at the grid's edge.
TEST(Render, ColumnAnd3DBarsStayInsideThePlot) {
  using rmc::BarStyle;
  for (BarStyle style : {BarStyle::ColumnFlat, BarStyle::Column3D, BarStyle::Column3DGradient,
                         BarStyle::ThreeD, BarStyle::ThreeDGradient})
    for (bool horizontal : {true, false}) {
      rmc::Chart c;
      c.width = 1200;
      c.height = 900;
      c.bgColor = 0xFFFFFFFF;
      rmc::Region r;
      r.hasDataAxis = r.hasLabelAxis = true;
      r.dataAxis.side = horizontal ? rmc::Side::Bottom : rmc::Side::Left;
      r.dataAxis.max = 100;
      r.dataAxis.ticks = 11;
      r.labelAxis.side = horizontal ? rmc::Side::Left : rmc::Side::Bottom;
      r.labelAxis.labels = {"Label1", "Label2", "Label3"};
      rmc::Series sr;
      sr.values = {100, 40, 100};
      sr.style = style;
      sr.horizontal = horizontal;
      sr.color = 0xFFE01010;
      r.series.push_back(sr);
      c.regions.push_back(r);
      const rmc::RegionGeom g = rmc::LayoutChart(c).regions[0];
      rmc::Canvas canvas;
      ASSERT_EQ(canvas.Render(c), RMC_OK);
      // Pixels of the bars' red outside the plot (one pixel of antialiasing allowed).
      const rmc::RectF& p = g.plot;
      int outside = 0, inside = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          const uint32_t px = canvas.Pixel(x, y);
          if (R(px) < G(px) + 60 || R(px) < B(px) + 60) continue;
          const bool in = x >= p.x - 1 && x < p.Right() + 1 && y >= p.y - 1 && y < p.Bottom() + 1;
          (in ? inside : outside) += 1;
        }
      const std::string what = std::to_string(int(style)) + (horizontal ? " horizontal" : " vertical");
      EXPECT_GT(inside, 10000) << what;
      EXPECT_EQ(outside, 0) << what;
    }
}

TEST(Render, ControlStylesAndBackgroundColour) {
  rmc::Chart c;
  c.width = 100;
  c.height = 80;
  c.bgColor = 0x00FF0000;  // RGB red with a zero top byte: opaque
  rmc::Canvas canvas;
  std::set<std::pair<uint32_t, uint32_t>> corners;
  for (int style = 0; style <= 3; ++style) {
    c.style = rmc::CtrlStyle(style);
    ASSERT_EQ(canvas.Render(c), RMC_OK);
    EXPECT_EQ(canvas.Pixel(50, 40) & 0xFFFFFF, 0xFF0000u) << style;
    corners.insert({canvas.Pixel(0, 0), canvas.Pixel(99, 79)});
  }
  EXPECT_EQ(corners.size(), 4u);  // each frame style leaves its own edges
  // Tiled and stretched pictures differ; a missing picture leaves the colour.
  c.picture = std::string(RMC_SAMPLES_DIR) + "/seasky.jpg";
  c.style = rmc::CtrlStyle::Picture;
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  EXPECT_GT(B(canvas.Pixel(50, 40)), R(canvas.Pixel(50, 40)));
  std::vector<uint32_t> stretched(canvas.Bits(), canvas.Bits() + 100 * 80);
  c.style = rmc::CtrlStyle::Tiled;  // at the picture's own 640 x 480: a corner of the sky
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  EXPECT_NE(std::vector<uint32_t>(canvas.Bits(), canvas.Bits() + 100 * 80), stretched);
  EXPECT_GT(B(canvas.Pixel(50, 40)), R(canvas.Pixel(50, 40)));
  c.picture = "no-such-picture.jpg";
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  EXPECT_EQ(canvas.Pixel(50, 40) & 0xFFFFFF, 0xFF0000u);
}

// A 24-bit BMP of width x height whose left half is one colour and right half another.
void WriteTwoColourBmp(const std::string& path, int width, int height, uint32_t left, uint32_t right) {
  const int rowBytes = (width * 3 + 3) & ~3;
  std::vector<uint8_t> f(54 + size_t(rowBytes) * size_t(height), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, uint32_t(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = x < width / 2 ? left : right;
      uint8_t* px = &f[54 + size_t(y) * size_t(rowBytes) + size_t(x) * 3];
      px[0] = uint8_t(c), px[1] = uint8_t(c >> 8), px[2] = uint8_t(c >> 16);
    }
  FILE* out = fopen(path.c_str(), "wb");
  ASSERT_TRUE(out);
  fwrite(f.data(), 1, f.size(), out);
  fclose(out);
}

// A stretched picture fills the control edge to edge at every size: its own
// colours at the edges, a blend only where its halves meet, and a picture
// rewritten on disk is drawn anew.
TEST(Render, StretchedPictureFollowsTheSizeAndTheFile) {
  const std::string path = std::string(RMC_TEST_TMP) + "/halves.bmp";
  WriteTwoColourBmp(path, 8, 4, 0xFF0000, 0x0000FF);
  rmc::Chart c;
  c.picture = path;
  c.style = rmc::CtrlStyle::Picture;
  rmc::Canvas canvas;
  for (auto [w, h] : {std::pair{400, 200}, std::pair{97, 61}, std::pair{400, 200}}) {
    c.width = w;
    c.height = h;
    ASSERT_EQ(canvas.Render(c), RMC_OK);
    for (int y : {h / 4, h / 2, 3 * h / 4}) {
      EXPECT_LT(Dist(canvas.Pixel(w / 8, y), 0xFF0000), 8) << w << "x" << h;
      EXPECT_LT(Dist(canvas.Pixel(w - 1 - w / 8, y), 0x0000FF), 8) << w << "x" << h;
      const uint32_t mid = canvas.Pixel(w / 2, y);
      EXPECT_GT(R(mid), 40) << "blend where the halves meet";
      EXPECT_GT(B(mid), 40);
    }
  }
  // A different size on disk is a different file to the picture cache.
  WriteTwoColourBmp(path, 10, 4, 0x00FF00, 0x00FF00);
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  EXPECT_LT(Dist(canvas.Pixel(c.width / 8, c.height / 2), 0x00FF00), 8);
}

TEST(Render, NineBarStylesLookDifferentAndLucentShowsTheGrid) {
  std::set<std::vector<uint32_t>> looks;
  rmc::Canvas canvas;
  for (int style = 1; style <= 9; ++style) {
    rmc::Chart c;
    c.width = 200;
    c.height = 200;
    rmc::Region r;
    r.hasGrid = true;
    r.grid.color = 0xFF000000;
    rmc::Series s;
    s.values = {3, 7};
    s.color = 0xFFCC3333;
    s.style = rmc::BarStyle(style);
    r.series.push_back(s);
    c.regions.push_back(r);
    ASSERT_EQ(canvas.Render(c), RMC_OK);
    std::vector<uint32_t> px;
    for (int y = 0; y < 200; y += 3)
      for (int x = 0; x < 200; x += 3) px.push_back(canvas.Pixel(x, y));
    EXPECT_TRUE(looks.insert(px).second) << "style " << style;
    if (style == 1) {
      rmc::ChartLayout l = rmc::LayoutChart(c);
      const rmc::RectF& b = l.regions[0].bars[0][1].rect;
      uint32_t solid = canvas.Pixel(int(b.x + b.w / 2), int(b.y + b.h / 2));
      EXPECT_LT(Dist(solid, 0xFFCC3333), 10);
      c.regions[0].series[0].lucent = true;
      ASSERT_EQ(canvas.Render(c), RMC_OK);
      uint32_t lucent = canvas.Pixel(int(b.x + b.w / 2), int(b.y + b.h / 2));
      EXPECT_LT(R(lucent), R(solid) - 30);  // the black grid shows through
    }
  }
}

}  // namespace
