// The main window as a user meets it: start, look, resize, Tab, close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/e2e/AppDriver.h"

namespace {

using namespace e2e;

// The bars' colour 0x47DDF8 has a hue of about 189 degrees; the 3-D gradient
// shading changes its lightness, not its hue.
bool IsBarHue(uint32_t px) {
  const int r = int(px >> 16 & 0xFF), g = int(px >> 8 & 0xFF), b = int(px & 0xFF);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  if (mx != b || mx - mn < 60) return false;  // blue-dominant and clearly saturated
  const double hue = 60.0 * (4.0 + double(r - g) / double(mx - mn));
  return std::abs(hue - 189.0) < 8.0;
}

size_t BarHuePixels(const Shot& s) {
  size_t n = 0;
  for (uint32_t p : s.Pixels) n += IsBarHue(p);
  return n;
}

// chartdemo.exe asks for the UTF-8 code page in its manifest, so that the
// ANSI calls that remain agree with its UTF-8 texts; chartdemo_acp.exe, the
// test build the suites also run, leaves the system's code page in force.
TEST(Manifest, TheProgramAsksForTheUtf8CodePage) {
  const std::string utf8 =
      "<activeCodePage "
      "xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>";
  for (const auto& [exe, asks] : {std::pair{"chartdemo.exe", true}, std::pair{"chartdemo_acp.exe", false}}) {
    HMODULE m = LoadLibraryExA((AppFolder() + "\\" + exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr) << exe;
    HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_NE(r, nullptr) << exe;
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(m, r)));
    const std::string manifest(bytes, SizeofResource(m, r));
    EXPECT_EQ(manifest.find(utf8) != std::string::npos, asks) << exe;
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos) << exe;
    // Both declare per-monitor DPI awareness (v2 where Windows has it, system
    // awareness on Windows 7): without it Windows stretches the window blurred.
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << exe;
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << exe;
    FreeLibrary(m);
  }
}

TEST(MainWindow, StartsCentredAt690x559AndClosesWithExitCodeZero) {
  App app;
  ASSERT_TRUE(app.Start());
  const RECT r = WindowRectOf(app.Main());
  EXPECT_EQ(r.right - r.left, 690);
  EXPECT_EQ(r.bottom - r.top, 559);
  // Centred on the whole screen, division truncating.
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 690) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 559) / 2);
  EXPECT_EQ(app.Close(), 0);
}

TEST(MainWindow, StartsWithSevenHorizontalBarsOverPaper) {
  App app;
  ASSERT_TRUE(app.Start());
  const MainControls c = FindMainControls(app.Main());
  ASSERT_TRUE(c.AllFound());
  const nlohmann::json j = SaveChart(c);
  ASSERT_TRUE(j.is_object());
  const auto& chart = j["chart"];
  EXPECT_EQ(chart["style"], "3d-light");
  EXPECT_EQ(chart["picture"], "paper.jpg");
  EXPECT_EQ(chart["regions"][0]["caption"]["text"], "Numbra RMChart demo chart");
  const nlohmann::json* bars = BarRegion(j);
  ASSERT_NE(bars, nullptr);
  const auto& series = (*bars)["series"][0];
  EXPECT_EQ(series["horizontal"], true);
  EXPECT_EQ(series["style"], "3d-gradient");
  EXPECT_EQ(series["lucent"], false);
  ASSERT_EQ(series["values"].size(), 100u);
  for (double v : series["values"]) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 100.0);
  }
  EXPECT_EQ((*bars)["labelAxis"]["count"], 7);
  ASSERT_FALSE(series["barColors"].empty());
  for (const auto& colour : series["barColors"]) EXPECT_EQ(colour, "#47DDF8");
  EXPECT_EQ((*bars)["grid"]["color"], "#FF5F9EA0");  // colour-table entry 17, CadetBlue
  EXPECT_EQ((*bars)["grid"]["gradient"], "vertical");
  // The axis caption in two lines, in UTF-8 in the file.
  EXPECT_EQ((*bars)["dataAxis"]["caption"],
            "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB8\xD0\xB7\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB8\xD1\x82\xD0\xB5\xD0\xBB"
            "\xD1\x8C"
            "\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C\r\n"
            "\xD1\x82\xD1\x80\xD1\x83\xD0\xB4\xD0\xB0 "
            "\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xBD\xD0\xB8\xD0\xBA"
            "\xD0\xBE\xD0\xB2 "
            "\xD0\xBF\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBF\xD1\x80\xD0\xB8\xD1\x8F\xD1\x82\xD0\xB8\xD1\x8F");
  // On screen: a good share of the chart is the bars' hue.
  const Shot shot = Capture(c.ChartView);
  ASSERT_GT(shot.Width, 400);
  EXPECT_GT(BarHuePixels(shot), shot.Pixels.size() / 20) << "bars of colour 0x47DDF8 not seen";
  EXPECT_EQ(app.Close(), 0);
}

TEST(MainWindow, ResizingStretchesChartAndCaptionAndKeepsTheLeftColumn) {
  App app;
  ASSERT_TRUE(app.Start());
  const MainControls c = FindMainControls(app.Main());
  ASSERT_TRUE(c.AllFound());
  auto placeOf = [&](HWND w) {
    RECT r = WindowRectOf(w);
    MapWindowPoints(HWND_DESKTOP, app.Main(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const HWND column[] = {c.StyleCombo, c.SkyButton,   c.PaperButton,        c.FileList,      c.FileNameEdit,
                         c.SaveButton, c.ColorList,   c.SetDataButton,      c.BarStyleCombo, c.LucentCheck,
                         c.CountEdit,  c.CountUpDown, c.RandomColorsButton, c.GridButton};
  std::vector<RECT> before;
  for (HWND w : column) before.push_back(placeOf(w));
  const RECT caption0 = placeOf(c.CaptionEdit), chart0 = placeOf(c.Chart);
  const RECT view0 = ClientRectOnScreen(c.ChartView);

  const RECT frame = WindowRectOf(app.Main());
  constexpr int dx = 210, dy = 140;
  SetWindowPos(app.Main(), nullptr, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
               SWP_NOMOVE | SWP_NOZORDER);
  app.Settle();

  for (size_t i = 0; i < before.size(); ++i) {
    const RECT now = placeOf(column[i]);
    EXPECT_TRUE(EqualRect(&now, &before[i])) << ClassOf(column[i]) << " '" << TextOf(column[i]) << "' moved";
  }
  const RECT caption1 = placeOf(c.CaptionEdit), chart1 = placeOf(c.Chart);
  EXPECT_EQ(caption1.left, caption0.left);
  EXPECT_EQ(caption1.top, caption0.top);
  EXPECT_EQ(caption1.right - caption0.right, dx);
  EXPECT_EQ(caption1.bottom, caption0.bottom);
  EXPECT_EQ(chart1.left, chart0.left);
  EXPECT_EQ(chart1.top, chart0.top);
  EXPECT_EQ(chart1.right - chart0.right, dx);
  EXPECT_EQ(chart1.bottom - chart0.bottom, dy);
  // The library's chart follows its host.
  EXPECT_TRUE(WaitFor([&] {
    const RECT v = ClientRectOnScreen(c.ChartView);
    return v.right - v.left == view0.right - view0.left + dx &&
           v.bottom - v.top == view0.bottom - view0.top + dy;
  })) << "chart view did not grow with its host";
  // And the chart file records the new size.
  const nlohmann::json j = SaveChart(c);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["chart"]["width"], view0.right - view0.left + dx);
  EXPECT_EQ(j["chart"]["height"], view0.bottom - view0.top + dy);
  EXPECT_EQ(app.Close(), 0);
}

// The window of thread tid that has the keyboard focus.
HWND FocusOf(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) ? info.hwndFocus : nullptr;
}

TEST(MainWindow, TabWalksTheControlsInTabOrderAndWraps) {
  App app;
  ASSERT_TRUE(app.Start());
  const MainControls c = FindMainControls(app.Main());
  ASSERT_TRUE(c.AllFound());
  // The chart host has tab order 1; the others follow in the order they are
  // made. Labels and the up-down are no tab stops.
  const std::vector<HWND> order = {c.Chart,       c.StyleCombo,         c.ColorList,     c.SkyButton,
                                   c.CaptionEdit, c.FileList,           c.PaperButton,   c.FileNameEdit,
                                   c.SaveButton,  c.SetDataButton,      c.BarStyleCombo, c.LucentCheck,
                                   c.CountEdit,   c.RandomColorsButton, c.GridButton};
  HWND focus = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (focus = FocusOf(app.Main())) != nullptr; })) << "nothing has the focus";
  std::vector<HWND> seen;
  for (size_t i = 0; i <= order.size(); ++i) {
    PressKey(focus, VK_TAB);
    app.Settle(1);
    focus = FocusOf(app.Main());
    seen.push_back(focus);
  }
  // Where the walk starts depends on where the focus was; the cycle does not.
  const auto start = std::find(order.begin(), order.end(), seen[0]);
  ASSERT_NE(start, order.end()) << "Tab went to " << ClassOf(seen[0]) << " '" << TextOf(seen[0]) << "'";
  const size_t first = size_t(start - order.begin());
  for (size_t i = 0; i < seen.size(); ++i) {
    const HWND want = order[(first + i) % order.size()];
    EXPECT_EQ(seen[i], want) << "step " << i << ": " << ClassOf(seen[i]) << " '" << TextOf(seen[i])
                             << "' instead of " << ClassOf(want) << " '" << TextOf(want) << "'";
  }
  EXPECT_EQ(app.Close(), 0);
}

TEST(MainWindow, ClosingWithBothChildWindowsOpenEndsWithExitCodeZero) {
  App app;
  ASSERT_TRUE(app.Start());
  const MainControls c = FindMainControls(app.Main());
  ASSERT_TRUE(c.AllFound());
  Click(c.SetDataButton);
  Click(c.GridButton);
  const HWND data = FindTopWindow(app.Pid(), L"Add data", 5000);
  const HWND grid = FindTopWindow(app.Pid(), L"Grid seting", 5000);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(app.Close(), 0);
  // The process has ended, so none of its windows is left.
  EXPECT_FALSE(IsWindow(app.Main()));
  EXPECT_FALSE(IsWindow(data));
  EXPECT_FALSE(IsWindow(grid));
}

}  // namespace
