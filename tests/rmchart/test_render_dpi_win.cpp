// The chart window at the DPI of the Wine prefix the test runs in (96, 120, 144,
// 192): the start-up chart in a control of its 96-DPI size scaled, drawn by the
// library's own window, has its frame, bars and caption where the 96-DPI
// layout puts them, scaled; RMC_SETDPI's DPI wins over the window's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "rmchart/api/ChartWindow.h"
#include "rmchart/layout/Layout.h"
#include "tests/rmchart/Demo.h"
#include "tests/rmchart/Pixels.h"

namespace {

using pixels::Dist;

int Scale(int v, int dpi) { return (v * dpi + 48) / 96; }

class ChartAtDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    ASSERT_EQ(demo::Make(), RMC_OK);
    at96 = *rmc::api::Find(demo::kId);
    at96.style = rmc::CtrlStyle::ThreeD;  // two bevels
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    int error = 0;
    window = rmc::ChartWindow::Create(host, 0, 0, at96, error);
    ASSERT_NE(window, nullptr) << error;
    dpi = window->Dpi(at96);
  }
  void TearDown() override {
    window.reset();
    DestroyWindow(host);
    rmc::api::Reset();
  }
  // The chart in a control of the 96-DPI size scaled to dpi, drawn at chartDpi
  // (0: the window's).
  const rmc::Canvas& Draw(int atDpi, int chartDpi = 0) {
    rmc::Chart c = at96;
    c.width = Scale(demo::kWidth, atDpi);
    c.height = Scale(demo::kHeight, atDpi);
    c.dpi = chartDpi;
    EXPECT_EQ(window->Draw(c), RMC_OK);
    return window->Buffer();
  }
  // Rows of the canvas inside r with a pixel far from white: the ink of a text.
  static int InkRows(const rmc::Canvas& canvas, int x0, int y0, int x1, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
      bool ink = false;
      for (int x = x0; x < x1 && !ink; ++x) ink = Dist(canvas.Pixel(x, y), 0xFFFFFF) > 200;
      rows += ink;
    }
    return rows;
  }

  rmc::Chart at96;
  HWND host = nullptr;
  std::unique_ptr<rmc::ChartWindow> window;
  int dpi = 96;
};

TEST_F(ChartAtDpi, TheWindowsDpiIsThePrefixs) {
  const char* expected = std::getenv("NU_EXPECT_DPI");
  EXPECT_EQ(dpi, expected ? std::atoi(expected) : 96);
}

// The 3-D frame's dark edges along the bottom: strips of one 96-DPI pixel each,
// on whole device pixels; then the white of the chart. At 120 and 144 DPI
// "one pixel" rounds to 1 and 2 pixels where the edge falls.
TEST_F(ChartAtDpi, TheFrameIsMadeOfScaledStrips) {
  for (int chartDpi : {0, 96, 192}) {
    const int d = chartDpi ? chartDpi : dpi;
    const rmc::Canvas& c = Draw(dpi, chartDpi);
    const float s = float(d) / 96;
    const int h = c.Height(), x = c.Width() / 2;
    const int outer = h - int(std::round(float(h) - s)), inner = h - int(std::round(float(h) - 2 * s));
    for (int y = h - outer; y < h; ++y) EXPECT_LT(Dist(c.Pixel(x, y), 0x404040), 20) << d << " row " << y;
    for (int y = h - inner; y < h - outer; ++y)
      EXPECT_LT(Dist(c.Pixel(x, y), 0x808080), 20) << d << " row " << y;
    EXPECT_LT(Dist(c.Pixel(x, h - inner - 1), 0xFFFFFF), 20) << d;
  }
}

// Each bar's face at the 96-DPI layout's place times dpi / 96: its colour in
// the middle, the grid in the gap below it.
TEST_F(ChartAtDpi, BarsStandWhereTheScaledLayoutPutsThem) {
  const rmc::Canvas& c = Draw(dpi);
  const float s = float(dpi) / 96;
  const rmc::RegionGeom g = rmc::LayoutChart(at96).regions[1];
  ASSERT_EQ(g.bars[0].size(), 7u);
  for (const rmc::BarGeom& b : g.bars[0]) {
    const int midX = int((b.rect.x + b.rect.w / 2) * s), midY = int((b.rect.y + b.rect.h / 2) * s);
    EXPECT_LT(Dist(c.Pixel(midX, midY), demo::kBarColor), 60) << b.index;
    const int below = int(std::round(b.rect.Bottom() * s)) + int(3 * s);
    EXPECT_GT(Dist(c.Pixel(midX, below), demo::kBarColor), 60) << b.index;
  }
}

// The caption's letters grow with the DPI: their height is the 96-DPI one
// times dpi / 96, give or take the rounding of a glyph's outline.
TEST_F(ChartAtDpi, TheCaptionsLettersGrowWithTheDpi) {
  const int rows96 = InkRows(Draw(96, 96), 5, 5, 520, 29);
  ASSERT_GT(rows96, 8);
  const rmc::Canvas& c = Draw(dpi);
  const float s = float(dpi) / 96;
  const int rows = InkRows(c, Scale(5, dpi), Scale(5, dpi), Scale(520, dpi), Scale(29, dpi));
  EXPECT_NEAR(float(rows), float(rows96) * s, 1.5f + 0.1f * float(rows96) * s) << rows96 << " at 96 DPI";
}

}  // namespace
