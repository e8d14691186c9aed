// rmchart.dll through its exports, the way a program imports it by name: the
// start-up calls of the chart components into a real window, what the window
// shows, resizing, pictures, chart files and random call sequences.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rmchart/rmchart.h"
#include "tests/rmchart/RandomCalls.h"
#include "tests/support/WinTestSupport.h"

namespace {

int Dist(uint32_t a, uint32_t b) {
  auto ch = [](uint32_t c, int s) { return int((c >> s) & 0xFF); };
  return std::abs(ch(a, 16) - ch(b, 16)) + std::abs(ch(a, 8) - ch(b, 8)) + std::abs(ch(a, 0) - ch(b, 0));
}

class Dll : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module = LoadLibraryA(RMCHART_DLL);
    ASSERT_NE(module, nullptr);
// Through void*: GCC warns on a direct cast between unrelated function pointer types.
#define FILL(name) \
  fns.name = reinterpret_cast<decltype(&::name)>(reinterpret_cast<void*>(GetProcAddress(module, #name)));
    RMC_ALL_FUNCTIONS(FILL)
#undef FILL
  }
  void SetUp() override {
    ASSERT_NE(fns.RMC_DRAW, nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RmcTestParent";
    RegisterClassW(&wc);
    parent = CreateWindowW(L"RmcTestParent", L"rmchart test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                           560, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override {
    for (int id : {10001, 10002, 5, -1}) fns.RMC_DELETECHART(id);
    DestroyWindow(parent);
  }
  HWND ChartWindow() const { return FindWindowExW(parent, nullptr, L"RMChartCtrl", nullptr); }

  // What the chart window paints, read back through WM_PRINTCLIENT into a DIB.
  std::vector<uint32_t> Shown(int& w, int& h) const {
    RECT r;
    GetClientRect(ChartWindow(), &r);
    w = r.right;
    h = r.bottom;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageW(ChartWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    std::vector<uint32_t> px(static_cast<uint32_t*>(bits),
                             static_cast<uint32_t*>(bits) + size_t(w) * size_t(h));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
    return px;
  }

  // The calls the chart and column components make at start-up, with their values.
  void StartUp(int id) {
    const std::string paper = std::string(RMC_SAMPLES_DIR) + "/paper.jpg";
    ASSERT_EQ(fns.RMC_CREATECHART(parent, id, 0, 0, 525, 475, 0, 3, 0, paper.c_str(), "Tahoma", 1, 0),
              RMC_OK);
    RMC_REGIONRECORD region{};
    region.left = 5;
    region.top = 5;
    region.width = 525 - 10;
    region.height = 14 + 10;
    ASSERT_EQ(fns.RMC_ADDREGIONI(id, &region), RMC_OK);
    RMC_CAPTIONRECORD caption{};
    caption.bgColor = 0xFFFFFFFE;
    caption.textColor = 0x808000;
    caption.fontSize = 14;
    caption.alignment = 1;
    ASSERT_EQ(fns.RMC_ADDCAPTIONI(id, 1, &caption), RMC_OK);
    ASSERT_EQ(fns.RMC_SETCAPTIONTEXT(id, 1, "Numbra RMChart demo chart"), RMC_OK);
    ASSERT_EQ(fns.RMC_ADDREGION(id, 10, 35, -5, -5, "Numbra buider software sreate RMChart", 0), RMC_OK);
    ASSERT_EQ(fns.RMC_ADDGRID(id, 2, 0xFF5F9EA0, 1, 0, 0, 0, 0, 0), RMC_OK);
    // "Производительность" CR LF "труда работников предприятия" in code page 1251.
    const char* axis =
        "\xCF\xF0\xEE\xE8\xE7\xE2\xEE\xE4\xE8\xF2\xE5\xEB\xFC\xED\xEE\xF1\xF2\xFC\r\n"
        "\xF2\xF0\xF3\xE4\xE0 \xF0\xE0\xE1\xEE\xF2\xED\xE8\xEA\xEE\xE2 "
        "\xEF\xF0\xE5\xE4\xEF\xF0\xE8\xFF\xF2\xE8\xFF";
    ASSERT_EQ(fns.RMC_ADDDATAAXIS(id, 2, 4, 0.0, 100.0, 11, 8, 0, 0xFFFFFF, 3, 0, "", axis, "", 0), RMC_OK);
    ASSERT_EQ(fns.RMC_ADDLABELAXIS(id, 2, "", 1, 7, 5, 8, 0, 0, 0xFFFFFF, 3, ""), RMC_OK);
    std::vector<double> values(100);
    std::string labels;
    for (int i = 0; i < 100; ++i) {
      values[size_t(i)] = 30 + fns.RMC_RND(0, 70);  // random, but every bar long enough to count its pixels
      labels += "Label" + std::to_string(i + 1) + "*";
    }
    ASSERT_EQ(fns.RMC_ADDBARSERIES(id, 2, values.data(), 100, 1, 7, 0, 0, 1, 1, 1, 1, 0), RMC_OK);
    ASSERT_EQ(fns.RMC_SETSERIESDATARANGE(id, 2, 1, 0, 7), RMC_OK);
    std::vector<RMC_COLOR> colors(100, 0x0047DDF8);
    ASSERT_EQ(fns.RMC_SETSINGLEBARCOLORS(id, 2, colors.data(), 7), RMC_OK);
    ASSERT_EQ(fns.RMC_SETLAXLABELS(id, 2, labels.c_str()), RMC_OK);
    ASSERT_EQ(fns.RMC_SETLAXLABELSRANGE(id, 2, 0, 7), RMC_OK);
    ASSERT_EQ(fns.RMC_SETCTRLSIZE(id, 525, 475, 0, 1), RMC_OK);
    ASSERT_EQ(fns.RMC_DRAW(id), RMC_OK);
  }

  static inline HMODULE module = nullptr;
  static inline randomcalls::Fns fns;
  HWND parent = nullptr;
};

TEST_F(Dll, ExportsAreUndecorated) {
  EXPECT_EQ(GetProcAddress(module, "RMC_DRAW@4"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "_RMC_DRAW@4"), nullptr);
  EXPECT_NE(GetProcAddress(module, "RMC_DELETECHART"), nullptr);
  EXPECT_NE(GetProcAddress(module, "RMC_WRITEIMAGE"), nullptr);
}

TEST_F(Dll, StartUpCallsShowTheChartInAChildWindowFillingItsRectangle) {
  StartUp(10001);
  HWND w = ChartWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetParent(w), parent);
  EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_CHILD);
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 525);
  EXPECT_EQ(r.bottom - r.top, 475);
  int pw, ph;
  std::vector<uint32_t> px = Shown(pw, ph);
  ASSERT_EQ(pw, 525);
  size_t bar = 0, cadet = 0, olive = 0;
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      uint32_t c = px[size_t(y) * size_t(pw) + size_t(x)];
      bar += Dist(c, 0x47DDF8) < 40;
      cadet += Dist(c, 0x5F9EA0) < 60 || Dist(c, 0xBFD8D9) < 60;
      if (y < 30) olive += Dist(c, 0x808000) < 60;
    }
  EXPECT_GT(bar, 10000u);    // seven bars of the start-up colour
  EXPECT_GT(cadet, 10000u);  // the grid's gradient
  EXPECT_GT(olive, 100u);    // the caption text
  // A picture of what the window shows, for people to look at.
  auto writeImage = reinterpret_cast<decltype(&RMC_WRITEIMAGE)>(
      reinterpret_cast<void*>(GetProcAddress(module, "RMC_WRITEIMAGE")));
  ASSERT_NE(writeImage, nullptr);
  EXPECT_EQ(writeImage(10001, RMC_TEST_OUT "/startup.png"), RMC_OK);
}

TEST_F(Dll, ResizeLaysOutAndRedrawsAtTheNewSize) {
  StartUp(10001);
  ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 300, 200, 0, 1), RMC_OK);
  int w, h;
  std::vector<uint32_t> px = Shown(w, h);
  ASSERT_EQ(w, 300);
  ASSERT_EQ(h, 200);
  size_t bar = 0;
  for (uint32_t c : px) bar += Dist(c, 0x47DDF8) < 40;
  EXPECT_GT(bar, 1000u);
  // 3D light frame: the bottom-right corner of the new size is the frame's dark edge.
  EXPECT_LT(Dist(px.back(), 0xA0A0A0), 10);
}

TEST_F(Dll, PicturesThatDoNotLoadAreRefusedAndTheChartKeepsItsOwn) {
  StartUp(10001);
  const std::string garbage = std::string(RMC_TEST_OUT) + "/garbage.jpg";
  std::ofstream(garbage, std::ios::binary) << "not a picture at all";
  EXPECT_EQ(fns.RMC_SETCTRLBGIMAGE(10001, "no-such-picture.jpg"), RMC_E_IMAGE);
  EXPECT_EQ(fns.RMC_SETCTRLBGIMAGE(10001, garbage.c_str()), RMC_E_IMAGE);
  const std::string sky = std::string(RMC_SAMPLES_DIR) + "/seasky.jpg";
  EXPECT_EQ(fns.RMC_SETCTRLBGIMAGE(10001, sky.c_str()), RMC_OK);
  EXPECT_EQ(fns.RMC_SETCTRLSTYLE(10001, 5), RMC_OK);
  EXPECT_EQ(fns.RMC_DRAW(10001), RMC_OK);
}

TEST_F(Dll, ChartFilesLoadIntoTheSameWindowAndBadOnesChangeNothing) {
  StartUp(10001);
  const std::string out = std::string(RMC_TEST_OUT) + "/dll-saved.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, out.c_str()), RMC_OK);
  HWND before = ChartWindow();
  const std::string sample = std::string(RMC_SAMPLES_DIR) + "/4 regions.rmc";
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, sample.c_str()), RMC_OK);
  EXPECT_EQ(ChartWindow(), before);  // same window, new chart
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, out.c_str()), RMC_OK);
  const std::string again = std::string(RMC_TEST_OUT) + "/dll-saved-again.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, again.c_str()), RMC_OK);
  auto slurp = [](const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(slurp(out), slurp(again));
  EXPECT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, "no-such-chart.rmc"), RMC_E_FILE);
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, again.c_str()), RMC_OK);
  EXPECT_EQ(slurp(out), slurp(again));
  if (GetACP() == 1251) {
    // The 1251 axis caption arrived as Cyrillic: its UTF-8 is in the file.
    EXPECT_NE(slurp(out).find("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB8\xD0\xB7"), std::string::npos);
  }
}

TEST_F(Dll, AChartOutlivesAParentThatDestroysItsWindow) {
  StartUp(10001);
  ASSERT_NE(ChartWindow(), nullptr);
  DestroyWindow(parent);
  parent = nullptr;
  EXPECT_EQ(fns.RMC_SETCTRLSIZE(10001, 200, 100, 0, 1), RMC_OK);
  EXPECT_EQ(fns.RMC_DRAW(10001), RMC_OK);
  EXPECT_EQ(fns.RMC_DELETECHART(10001), RMC_OK);
}

TEST_F(Dll, RandomCallSequencesNeverBreakTheLibrary) {
  for (uint32_t seed = 100; seed < 104; ++seed) {
    randomcalls::Driver d(fns, seed, parent, RMC_TEST_OUT);
    for (int i = 0; i < 300; ++i) {
      int r = d.Step();
      ASSERT_NE(r, -1000);
      ASSERT_LE(r, 0);
      testwin::PumpMessages();
    }
    for (int id : randomcalls::Driver::kIds) {
      int r = fns.RMC_DRAW(id);
      EXPECT_TRUE(r == RMC_OK || r == RMC_E_CHART) << r;
    }
  }
}

}  // namespace
