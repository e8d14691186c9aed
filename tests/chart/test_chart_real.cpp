// The chart and column components with the real rmchart.dll under Wine: a
// form with the main window's chart starts, shows 7 of 100 bars, scrolls with
// keys and the wheel, and a resize stretches the chart. The library's state
// is read back through the chart file it writes.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "tests/chart/RealChartFixture.h"

namespace {

TEST_F(RealChart, StartsScrollsAndStretches) {
  // Start: 100 points, 7 visible, labels Label1 ... Label100.
  const Json c = State();
  ASSERT_EQ(c["regions"].size(), 2u);
  EXPECT_EQ(c["regions"][0]["caption"]["text"], "Numbra RMChart demo chart");
  const Json& r = c["regions"][1];
  const Json& s = r["series"][0];
  EXPECT_EQ(s["values"].size(), 100u);
  EXPECT_EQ(s["rangeFrom"], 0);
  EXPECT_EQ(s["rangeTo"], 7);
  EXPECT_EQ(r["labelAxis"]["labels"].size(), 100u);
  EXPECT_EQ(r["labelAxis"]["labels"][99], "Label100");
  EXPECT_EQ(r["labelAxis"]["rangeTo"], 7);
  for (double v : column->Values) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 100.0);
    EXPECT_EQ(v, double(int(v)));
  }
  HWND cw = ChartWindow();
  ASSERT_NE(cw, nullptr);
  RECT host, inner;
  GetClientRect(chart->Window->Handle(), &host);
  GetClientRect(cw, &inner);
  EXPECT_EQ(inner.right, host.right);
  EXPECT_EQ(inner.bottom, host.bottom);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(chart->Window->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nMax, 32 + 93 - 1);

  // Keyboard: the focused host takes Down and End, the wheel a notch back up.
  chart->Window->Focus();
  SendMessageA(chart->Window->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  ExpectShown(1);
  SendMessageA(chart->Window->Handle(), WM_KEYDOWN, VK_END, 0);
  ExpectShown(93);
  SendMessageA(chart->Window->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA)), 0);
  ExpectShown(92);
  SendMessageA(chart->Window->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
  ExpectShown(93);

  // Resize: the form grows by 100 x 80; the host and the chart follow.
  form->Window->SetSize(790, 639);
  testwin::PumpMessages();
  EXPECT_EQ(chart->Window->Width(), 625);
  EXPECT_EQ(chart->Window->Height(), 555);
  GetClientRect(chart->Window->Handle(), &host);
  GetClientRect(cw, &inner);
  EXPECT_EQ(inner.right, host.right);
  EXPECT_EQ(inner.bottom, host.bottom);
  const Json after = State();
  EXPECT_EQ(after["width"], host.right);
  EXPECT_EQ(after["height"], host.bottom);

  // Pixels: the chart window shows a drawn chart, not a blank area.
  HDC dc = GetDC(cw);
  std::set<COLORREF> colours;
  for (int x = 0; x < host.right; x += 7)
    for (int y = 0; y < host.bottom; y += 7) colours.insert(GetPixel(dc, x, y));
  ReleaseDC(cw, dc);
  EXPECT_GT(colours.size(), 3u);
}

// The caption strip follows the chart's width: after the form grows or shrinks, the
// teal caption text stands whole in the middle of the chart window.
TEST_F(RealChart, TheCaptionStripFollowsTheChartsWidth) {
  HWND cw = ChartWindow();
  ASSERT_NE(cw, nullptr);
  for (int formWidth : {790, 500, 690}) {
    form->Window->SetSize(formWidth, 400);
    testwin::PumpMessages();
    RECT host;
    GetClientRect(cw, &host);
    // The columns of the strip (y 5 to 29) that hold caption text: teal, 0x008080.
    HDC dc = GetDC(cw);
    int first = host.right, last = -1;
    for (int x = 0; x < host.right; ++x)
      for (int y = 5; y < 29; ++y) {
        const COLORREF c = GetPixel(dc, x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if (r < 90 && g > 60 && b > 60 && std::abs(g - b) < 40 && g - r > 40) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    ReleaseDC(cw, dc);
    ASSERT_GE(last, first) << formWidth;
    EXPECT_NEAR((first + last) / 2.0, host.right / 2.0, 4) << formWidth << ": text " << first << ".." << last;
    EXPECT_GT(first, 5) << formWidth;
    EXPECT_LT(last, host.right - 5) << formWidth;
  }
}

// A caption far longer than 4,096 bytes, as an edit holds it, reaches the library
// whole; nothing keeps the old one in silence.
TEST_F(RealChart, ALongCaptionReachesTheLibraryWhole) {
  std::string text;
  while (text.size() < 20000) text += "Numbra RMChart demo chart ";
  TData d = MakeStr(text);
  chart->ActSetCaption(d, 0);
  EXPECT_EQ(State()["regions"][0]["caption"]["text"], text);
}

// Data rows far past what a user types: every row reaches the library, the
// visible ones with their values, and the chart still draws.
TEST_F(RealChart, HugeDataTextsAllReachTheLibrary) {
  struct Case {
    const char* what;
    std::string text;
    size_t rows;
    std::string lastLabel;
    std::vector<double> values;
  };
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "r" + std::to_string(i) + ";" + std::to_string(i % 100) + "\r\n";
  const std::string mb(1 << 20, 'm');
  const Case cases[] = {
      {"200,000 rows", many, 200000, "r199999", {0, 1, 2, 3, 4, 5, 6}},
      {"rows of 1 MB",
       mb + ";5\r\n" + mb + "\r\nend;" + std::string(1 << 20, '7'),
       3,
       "end",
       {5, 0, 0}},  // a million sevens: no double holds it, so it is no value (0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TData v = MakeStr(AnsiString(c.text));
    column->ActSetData(v, 0);
    testwin::PumpMessages();
    const Json st = State();
    const Json& r = st["regions"][1];
    ASSERT_EQ(r["labelAxis"]["labels"].size(), c.rows);
    EXPECT_EQ(r["labelAxis"]["labels"][c.rows - 1], c.lastLabel);
    EXPECT_EQ(r["series"][0]["values"].get<std::vector<double>>(), c.values);
    EXPECT_EQ(r["labelAxis"]["rangeTo"], int(c.values.size()));
  }
  EXPECT_EQ(RMC_DRAW(chart->ChartId), RMC_OK);
}

}  // namespace
