// rmchart.dll through its exports, the way a program imports it by name: the
// start-up calls of the chart components into a real window, what the window
// shows, resizing, pictures, chart files and random call sequences.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rmchart/model/Model.h"  // the limits only
// gdiplus.h needs windows.h and objidl.h before it, and uses min and max, which
// NOMINMAX removes from windows.h.
#include <windows.h>
// After windows.h.
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "rmchart/rmchart.h"
#include "tests/rmchart/Pixels.h"
#include "tests/rmchart/RandomCalls.h"
#include "tests/support/FileText.h"
#include "tests/support/WinTestSupport.h"

namespace {

using testfiles::Slurp;

using pixels::Dist;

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
  // The samples' folder as a full path, drive and all.
  static std::string SamplesFolder() {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(RMC_SAMPLES_DIR, MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : std::string(RMC_SAMPLES_DIR);
  }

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
    const std::string paper = SamplesFolder() + "\\paper.jpg";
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

TEST_F(Dll, EveryFunctionOfTheHeaderIsExportedUnderItsBareName) {
#define FOUND(name) EXPECT_NE(GetProcAddress(module, #name), nullptr) << #name;
  RMC_ALL_FUNCTIONS(FOUND)
#undef FOUND
  EXPECT_EQ(GetProcAddress(module, "RMC_ADDPIESERIES@40"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "RMC_ADDXYSERIES@40"), nullptr);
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

// File names come in the ANSI code page, like every text of the API: one
// with letters beyond ASCII is saved under that name and loads back.
TEST_F(Dll, ChartFilesWithNonAsciiNamesSaveAndLoad) {
  StartUp(10001);
  const std::string name = std::string(RMC_TEST_OUT) + "/\xEC\xE0\xE9.rmc";  // three letters of the ANSI page
  wchar_t wide[MAX_PATH] = {};
  ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide, MAX_PATH), 0);
  DeleteFileW(wide);
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, name.c_str()), RMC_OK);
  EXPECT_NE(GetFileAttributesW(wide), INVALID_FILE_ATTRIBUTES) << "saved under the name as given";
  // The chart loads; its picture, an absolute path the program gave, is not read
  // back from a file.
  EXPECT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, name.c_str()), RMC_E_IMAGE);
  char why[4096];
  fns.RMC_GETLASTERRORTEXT(10001, why, int(sizeof why));
  EXPECT_NE(std::string(why).find("is an absolute path"), std::string::npos) << why;
  EXPECT_TRUE(DeleteFileW(wide));
}

std::string Utf8Of(const std::wstring& w) {
  std::string s(w.size() * 4 + 1, '\0');
  s.resize(size_t(
      WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), int(s.size()), nullptr, nullptr)));
  return s;
}

// Texts are read in the ANSI code page unless the program asks for UTF-8;
// either way the same characters reach the file, and a file name reaches
// the file system whole.
TEST_F(Dll, TextsInTheAnsiCodePageOrInUtf8AsTheProgramAsks) {
  StartUp(10001);
  EXPECT_EQ(fns.RMC_SETTEXTCODEPAGE(1251), RMC_E_ARG);
  EXPECT_EQ(fns.RMC_SETTEXTCODEPAGE(-1), RMC_E_ARG);

  // A program that speaks UTF-8: characters of no ANSI code page arrive.
  ASSERT_EQ(fns.RMC_SETTEXTCODEPAGE(RMC_CP_UTF8), RMC_OK);
  const std::wstring out(std::begin(RMC_TEST_OUT_W), std::end(RMC_TEST_OUT_W) - 1);
  const std::wstring caption = L"Ωμέγα 漢字 Жук 😀", name = out + L"/Ωμέγα 😀.rmc";
  ASSERT_EQ(fns.RMC_SETCAPTIONTEXT(10001, 1, Utf8Of(caption).c_str()), RMC_OK);
  DeleteFileW(name.c_str());
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, Utf8Of(name).c_str()), RMC_OK);
  EXPECT_NE(Slurp(name).find(Utf8Of(caption)), std::string::npos) << "the UTF-8 caption is not in the file";
  // The program trusts its file, whose picture it gave by an absolute path.
  ASSERT_EQ(fns.RMC_SETPICTUREFOLDER(SamplesFolder().c_str()), RMC_OK);
  EXPECT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, Utf8Of(name).c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_SETPICTUREFOLDER(""), RMC_OK);
  EXPECT_TRUE(DeleteFileW(name.c_str()));

  // The default again: the same bytes are text of the ANSI code page.
  ASSERT_EQ(fns.RMC_SETTEXTCODEPAGE(RMC_CP_ANSI), RMC_OK);
  const std::wstring local = GetACP() == 1251 ? L"Жук" : L"Ñandú", ansiName = out + L"/ansi-caption.rmc";
  char ansi[64] = {};
  ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, local.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr), 0);
  ASSERT_EQ(fns.RMC_SETCAPTIONTEXT(10001, 1, ansi), RMC_OK);
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, Utf8Of(ansiName).c_str()), RMC_OK);
  EXPECT_NE(Slurp(ansiName).find(Utf8Of(local)), std::string::npos) << "the ANSI caption is not in the file";
  EXPECT_TRUE(DeleteFileW(ansiName.c_str()));
}

TEST_F(Dll, ChartFilesLoadIntoTheSameWindowAndBadOnesChangeNothing) {
  StartUp(10001);
  const std::string out = std::string(RMC_TEST_OUT) + "/dll-saved.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, out.c_str()), RMC_OK);
  HWND before = ChartWindow();
  const std::string sample = std::string(RMC_SAMPLES_DIR) + "/4 regions.rmc";
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, sample.c_str()), RMC_OK);
  EXPECT_EQ(ChartWindow(), before);  // same window, new chart
  // The program trusts its own file, whose picture it gave by an absolute path.
  ASSERT_EQ(fns.RMC_SETPICTUREFOLDER(SamplesFolder().c_str()), RMC_OK);
  const int loaded = fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, out.c_str());
  ASSERT_EQ(fns.RMC_SETPICTUREFOLDER(""), RMC_OK);
  ASSERT_EQ(loaded, RMC_OK);
  const std::string again = std::string(RMC_TEST_OUT) + "/dll-saved-again.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, again.c_str()), RMC_OK);
  EXPECT_EQ(Slurp(out), Slurp(again));
  EXPECT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, "no-such-chart.rmc"), RMC_E_FILE);
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, again.c_str()), RMC_OK);
  EXPECT_EQ(Slurp(out), Slurp(again));
  if (GetACP() == 1251) {
    // The 1251 axis caption arrived as Cyrillic: its UTF-8 is in the file.
    EXPECT_NE(Slurp(out).find("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB8\xD0\xB7"), std::string::npos);
  }
}

// Files that cannot be shown: a size past the 32-bit buffer's, and data past what a
// chart holds. Each load is refused and the chart, the window's size and its picture
// stay as they were (they used to be replaced, the window shrunk to the file's size).
TEST_F(Dll, AFileThatCannotBeShownLeavesTheWindowAndItsPicture) {
  StartUp(10001);
  int w0, h0;
  const std::vector<uint32_t> before = Shown(w0, h0);
  const std::string saved = std::string(RMC_TEST_OUT) + "/dll-before-refused.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, saved.c_str()), RMC_OK);
  const std::string huge = std::string(RMC_TEST_OUT) + "/dll-huge.rmc";
  std::string values = "0";
  for (size_t i = 1; i <= rmc::Limits::kMaxChartItems; ++i) values += ",1";
  const std::string files[] = {
      R"({"format":"rmchart","version":2,"chart":{"width":16384,"height":16384,"regions":[{"series":[{"values":[1]}]}]}})",
      R"({"format":"rmchart","version":2,"chart":{"width":300,"height":100,"regions":[{"series":[{"values":[)" +
          values + "]}]}]}}",
  };
  for (const std::string& text : files) {
    std::ofstream(huge, std::ios::binary | std::ios::trunc) << text;
    EXPECT_LT(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, huge.c_str()), 0);
    int w, h;
    EXPECT_EQ(Shown(w, h), before);
    EXPECT_EQ(w, w0);
    EXPECT_EQ(h, h0);
    const std::string after = std::string(RMC_TEST_OUT) + "/dll-after-refused.rmc";
    ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, after.c_str()), RMC_OK);
    EXPECT_EQ(Slurp(after), Slurp(saved));
  }
}

// A real mouse move over a bar shows the tooltip with the bar's label and value, as
// RMC_HITTEST names them; a move off the bars hides it.
TEST_F(Dll, TheTooltipShowsTheLabelAndValueUnderTheMouse) {
  StartUp(10001);
  ASSERT_EQ(fns.RMC_SETTOOLTIPS(10001, 1), RMC_OK);
  HWND chart = ChartWindow();
  ASSERT_NE(chart, nullptr);
  // Above every other window: a window of a test running beside this one, where the
  // pointer is moved, would take the moves meant for the chart.
  SetWindowPos(parent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetForegroundWindow(parent);
  POINT bar{-1, -1}, empty{-1, -1};
  RMC_HITINFO hit{}, info{};
  for (int y = 40; y < 470 && bar.x < 0; y += 7)
    for (int x = 10; x < 520 && bar.x < 0; x += 7) {
      ASSERT_EQ(fns.RMC_HITTEST(10001, x, y, &info), RMC_OK);
      if (info.kind == RMC_HIT_BAR) bar = {x, y}, hit = info;
      if (info.kind == RMC_HIT_REGION && info.region == 2 && empty.x < 0) empty = {x, y};
    }
  ASSERT_GE(bar.x, 0);
  ASSERT_GE(empty.x, 0);
  EXPECT_EQ(hit.region, 2);
  EXPECT_EQ(hit.series, 1);
  // A popup made with a child window as its parent is owned by the child's top-level window.
  auto tip = [&] {
    for (HWND w = FindWindowW(L"tooltips_class32", nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
      if (GetWindow(w, GW_OWNER) == GetAncestor(chart, GA_ROOT) &&
          GetClassLongW(w, GCW_ATOM) == GetClassLongW(FindWindowW(L"tooltips_class32", nullptr), GCW_ATOM))
        return w;
    return HWND(nullptr);
  };
  ASSERT_NE(tip(), nullptr);
  // From off the window straight onto the bar, then the chart drawn anew under the
  // resting pointer (Win32 and Wine send WM_MOUSEMOVE for that too): no tooltip, which
  // would stand over a picture the program shows or captures without anyone moving.
  testwin::SendMove({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  testwin::PumpMessages();
  POINT screen = bar;
  ClientToScreen(chart, &screen);
  testwin::SendMove(screen);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
    testwin::PumpUntil([] { return false; }, 100);
  }
  EXPECT_FALSE(IsWindowVisible(tip()));
  // A move of the pointer over the bar shows it.
  ++screen.y;
  testwin::SendMove(screen);
  const std::wstring want = L"Label" + std::to_wstring(hit.point) + L": " + std::to_wstring(int(hit.value));
  const bool shown =
      testwin::PumpUntil([&] { return IsWindowVisible(tip()) && testwin::WindowText(tip()) == want; });
  const std::wstring got = testwin::WindowText(tip());
  EXPECT_TRUE(shown) << "tooltip: " << std::string(got.begin(), got.end()) << " visible "
                     << IsWindowVisible(tip());
  screen = empty;
  ClientToScreen(chart, &screen);
  testwin::SendMove(screen);
  EXPECT_TRUE(testwin::PumpUntil([&] { return !IsWindowVisible(tip()); }));
  testwin::SendMove({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

// The documented maximum of data, in one series, through every step in the 32-bit
// library: load into the window, draw, save, and load the saved file again.
TEST_F(Dll, TheLargestChartLoadsDrawsAndSaves) {
  StartUp(10001);
  const std::string path = std::string(RMC_TEST_OUT) + "/dll-largest.rmc";
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << R"({"format":"rmchart","version":2,"chart":{"width":700,"height":500,"regions":[{"grid":{},)"
         R"("dataAxis":{},"labelAxis":{},"series":[{"values":[)";
    for (size_t i = 0; i < rmc::Limits::kMaxChartItems; ++i) f << (i ? "," : "") << (i * 7919 % 1000) / 10.0;
    f << "]}]}]}}";
  }
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, path.c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
  int w, h;
  const std::vector<uint32_t> px = Shown(w, h);
  EXPECT_EQ(w, 700);
  size_t bar = 0;
  for (uint32_t c : px) bar += Dist(c, 0x4F81BD) < 40;  // the first default bar colour
  EXPECT_GT(bar, 10000u);
  const std::string saved = std::string(RMC_TEST_OUT) + "/dll-largest-saved.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(10001, saved.c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, saved.c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
  EXPECT_EQ(Shown(w, h), px);
  DeleteFileA(path.c_str());
  DeleteFileA(saved.c_str());
}

// A chart of each series type beside bars, made through the exports, in colours
// that nothing else in the chart uses.
struct SeriesChart {
  const char* type;
  size_t pixels;  // at least this many pixels of the series' (or first slice's) colour show
  std::function<int(const randomcalls::Fns&, int)> make;
};

constexpr RMC_COLOR kSeriesColour = 0xFFC02080;
const double kValues[] = {20, 75, 40, 90, 55};
const double kXs[] = {1, 2.5, 4, 7, 9};

int PlotAxes(const randomcalls::Fns& f, int id) {
  int e = f.RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 100, 6, 8, 0, 0, RMC_LINE_DOT, 0, "", "", "", 0);
  return e ? e
           : f.RMC_ADDLABELAXIS(id, 1, "a*b*c*d*e", 1, 5, RMC_LAXIS_BOTTOM, 8, 0, 0, 0, RMC_LINE_SOLID, "");
}

int Named(const randomcalls::Fns& f, int id, int e) {
  if (!e) e = f.RMC_SETSERIESNAME(id, 1, 1, "Measured");
  return e ? e : f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_BOTTOM, "", 9, 0, 0, 1);
}

const SeriesChart kSeriesCharts[] = {
    {"pie", 10000,
     [](const randomcalls::Fns& f, int id) {
       const RMC_COLOR c[] = {kSeriesColour, 0xFF30A030, 0xFF3050E0};
       int e = f.RMC_ADDPIESERIES(id, 1, kValues, 3, c, 3, "One*Two*Three", 0, 2, RMC_LABEL_PERCENT);
       return e ? e : f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_RIGHT, "", 9, 0, 0, 1);
     }},
    {"donut", 6000,
     [](const randomcalls::Fns& f, int id) {
       const RMC_COLOR c[] = {kSeriesColour, 0xFF30A030, 0xFF3050E0};
       int e = f.RMC_ADDDONUTSERIES(id, 1, kValues, 3, c, 3, "One*Two*Three", 45, 0, RMC_LABEL_VALUE, 60);
       return e ? e : f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_TOP, "", 9, 0, 0, 0);
     }},
    {"line", 1500,
     [](const randomcalls::Fns& f, int id) {
       int e = PlotAxes(f, id);
       if (!e)
         e = f.RMC_ADDLINESERIES(id, 1, kValues, 5, kSeriesColour, 3, RMC_LINE_SOLID, RMC_MARKER_SQUARE, 9, 0,
                                 1);
       return Named(f, id, e);
     }},
    {"area", 50000,
     [](const randomcalls::Fns& f, int id) {
       int e = PlotAxes(f, id);
       if (!e)
         e = f.RMC_ADDAREASERIES(id, 1, kValues, 5, kSeriesColour, 2, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 1,
                                 0);
       return Named(f, id, e);
     }},
    {"xy", 550,
     [](const randomcalls::Fns& f, int id) {
       int e = f.RMC_ADDDATAAXIS(id, 1, RMC_DAXIS_LEFT, 0, 100, 6, 8, 0, 0, RMC_LINE_DOT, 0, "", "", "", 0);
       if (!e)
         e = f.RMC_ADDXAXIS(id, 1, RMC_DAXIS_BOTTOM, 0, 10, 6, 8, 0, 0, RMC_LINE_DOT, 1, "", "x", "", 0);
       if (!e)
         e = f.RMC_ADDXYSERIES(id, 1, kXs, kValues, 5, kSeriesColour, RMC_MARKER_CIRCLE, 11, 0,
                               RMC_LINE_NONE);
       return Named(f, id, e);
     }},
};

TEST_F(Dll, EverySeriesTypeDrawsAndItsFileReadsBackTheSame) {
  for (const SeriesChart& t : kSeriesCharts) {
    SCOPED_TRACE(t.type);
    ASSERT_EQ(fns.RMC_CREATECHART(parent, 10002, 0, 0, 500, 400, 0xFFFFFFFF, RMC_CTRLSTYLEFLAT, 0, "",
                                  "Tahoma", 1, 0),
              RMC_OK);
    ASSERT_EQ(fns.RMC_ADDREGION(10002, 5, 5, -5, -5, "", 0), RMC_OK);
    ASSERT_EQ(t.make(fns, 10002), RMC_OK);
    ASSERT_EQ(fns.RMC_DRAW(10002), RMC_OK);
    int w, h;
    const std::vector<uint32_t> drawn = Shown(w, h);
    // Slices and areas are shaded, so count the pixels of the series' hue: much more
    // red and blue than green, which neither the grid, the texts nor the other slices have.
    size_t seen = 0;
    for (uint32_t c : drawn) {
      const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
      seen += r - g > 40 && b - g > 20;
    }
    EXPECT_GE(seen, t.pixels);
    const std::string picture = std::string(RMC_TEST_OUT) + "/dll-" + t.type + ".png";
    EXPECT_EQ(fns.RMC_WRITEIMAGE(10002, picture.c_str()), RMC_OK);

    const std::string out = std::string(RMC_TEST_OUT) + "/dll-" + t.type + ".rmc";
    const std::string again = std::string(RMC_TEST_OUT) + "/dll-" + t.type + "-again.rmc";
    ASSERT_EQ(fns.RMC_WRITERMCFILE(10002, out.c_str()), RMC_OK);
    EXPECT_NE(Slurp(out).find(std::string("\"type\": \"") + t.type + "\""), std::string::npos);
    const bool round = std::string(t.type) == "pie" || std::string(t.type) == "donut";
    EXPECT_EQ(Slurp(out).find("\"name\": \"Measured\"") != std::string::npos, !round);
    ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10002, 0, 0, 0, out.c_str()), RMC_OK);
    ASSERT_EQ(fns.RMC_WRITERMCFILE(10002, again.c_str()), RMC_OK);
    EXPECT_EQ(Slurp(out), Slurp(again));
    // The chart read back shows exactly what the one made by calls showed.
    ASSERT_EQ(fns.RMC_DRAW(10002), RMC_OK);
    int w2, h2;
    EXPECT_TRUE(Shown(w2, h2) == drawn);
    EXPECT_EQ(fns.RMC_DELETECHART(10002), RMC_OK);
  }
}

TEST_F(Dll, BadArgumentsToTheSeriesFunctionsAreRefusedAndChangeNothing) {
  const int id = 10002;
  ASSERT_EQ(fns.RMC_CREATECHART(parent, id, 0, 0, 500, 400, 0, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0),
            RMC_OK);
  ASSERT_EQ(fns.RMC_ADDREGION(id, 5, 5, 240, -5, "", 0), RMC_OK);     // region 1: a line
  ASSERT_EQ(fns.RMC_ADDREGION(id, 250, 5, -5, 200, "", 0), RMC_OK);   // region 2: a pie
  ASSERT_EQ(fns.RMC_ADDREGION(id, 250, 210, -5, -5, "", 0), RMC_OK);  // region 3: empty
  ASSERT_EQ(fns.RMC_ADDLINESERIES(id, 1, kValues, 5, 0, 0, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 0, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_ADDPIESERIES(id, 2, kValues, 3, nullptr, 0, "", 0, 0, RMC_LABEL_NONE), RMC_OK);
  const std::string before = std::string(RMC_TEST_OUT) + "/dll-bad-before.rmc";
  const std::string after = std::string(RMC_TEST_OUT) + "/dll-bad-after.rmc";
  ASSERT_EQ(fns.RMC_WRITERMCFILE(id, before.c_str()), RMC_OK);

  const double negative[] = {3, -1, 2}, notFinite[] = {1, 1e308 * 10, 2};
  const RMC_COLOR colours[] = {0xFF102030};
  const std::string longName(5000, 'n');
  const auto& f = fns;
  struct Case {
    const char* what;
    int expected;
    std::function<int()> call;
  } cases[] = {
      {"pie: no such chart", RMC_E_CHART,
       [&] { return f.RMC_ADDPIESERIES(4242, 1, kValues, 3, nullptr, 0, "", 0, 0, 0); }},
      {"pie: no such region", RMC_E_REGION,
       [&] { return f.RMC_ADDPIESERIES(id, 4, kValues, 3, nullptr, 0, "", 0, 0, 0); }},
      {"pie beside a line", RMC_E_ARG,
       [&] { return f.RMC_ADDPIESERIES(id, 1, kValues, 3, nullptr, 0, "", 0, 0, 0); }},
      {"pie: a negative slice", RMC_E_ARG,
       [&] { return f.RMC_ADDPIESERIES(id, 3, negative, 3, nullptr, 0, "", 0, 0, 0); }},
      {"pie: null values", RMC_E_NULL,
       [&] { return f.RMC_ADDPIESERIES(id, 3, nullptr, 3, nullptr, 0, "", 0, 0, 0); }},
      {"pie: null colours", RMC_E_NULL,
       [&] { return f.RMC_ADDPIESERIES(id, 3, kValues, 3, nullptr, 2, "", 0, 0, 0); }},
      {"pie: null labels", RMC_E_NULL,
       [&] { return f.RMC_ADDPIESERIES(id, 3, kValues, 3, colours, 1, nullptr, 0, 0, 0); }},
      {"pie: start angle", RMC_E_ARG,
       [&] { return f.RMC_ADDPIESERIES(id, 3, kValues, 3, nullptr, 0, "", 361, 0, 0); }},
      {"pie: negative explode", RMC_E_ARG,
       [&] { return f.RMC_ADDPIESERIES(id, 3, kValues, 3, nullptr, 0, "", 0, -1, 0); }},
      {"pie: label kind", RMC_E_ARG,
       [&] { return f.RMC_ADDPIESERIES(id, 3, kValues, 3, nullptr, 0, "", 0, 0, 4); }},
      {"series after a pie", RMC_E_ARG,
       [&] { return f.RMC_ADDLINESERIES(id, 2, kValues, 5, 0, 0, 0, 0, 0, 0, 0); }},
      {"donut: hole", RMC_E_ARG,
       [&] { return f.RMC_ADDDONUTSERIES(id, 3, kValues, 3, nullptr, 0, "", 0, 0, 0, 91); }},
      {"donut: negative count", RMC_E_ARG,
       [&] { return f.RMC_ADDDONUTSERIES(id, 3, kValues, -1, nullptr, 0, "", 0, 0, 0, 0); }},
      {"line: width", RMC_E_ARG,
       [&] { return f.RMC_ADDLINESERIES(id, 1, kValues, 5, 0, 21, 0, 0, 0, 0, 0); }},
      {"line: style", RMC_E_ARG, [&] { return f.RMC_ADDLINESERIES(id, 1, kValues, 5, 0, 0, 5, 0, 0, 0, 0); }},
      {"line: marker", RMC_E_ARG,
       [&] { return f.RMC_ADDLINESERIES(id, 1, kValues, 5, 0, 0, 0, 5, 0, 0, 0); }},
      {"line: not finite", RMC_E_ARG,
       [&] { return f.RMC_ADDLINESERIES(id, 1, notFinite, 3, 0, 0, 0, 0, 0, 0, 0); }},
      {"area: marker size", RMC_E_ARG,
       [&] { return f.RMC_ADDAREASERIES(id, 1, kValues, 5, 0, 0, 0, 1, 51, 0, 0); }},
      {"area: null values", RMC_E_NULL,
       [&] { return f.RMC_ADDAREASERIES(id, 1, nullptr, 5, 0, 0, 0, 0, 0, 0, 0); }},
      {"xy: null x", RMC_E_NULL,
       [&] { return f.RMC_ADDXYSERIES(id, 1, nullptr, kValues, 5, 0, 0, 0, 0, 0); }},
      {"xy: null y", RMC_E_NULL, [&] { return f.RMC_ADDXYSERIES(id, 1, kXs, nullptr, 5, 0, 0, 0, 0, 0); }},
      {"xy: too many points", RMC_E_ARG,
       [&] { return f.RMC_ADDXYSERIES(id, 1, kXs, kValues, 20000000, 0, 0, 0, 0, 0); }},
      {"x axis on the left", RMC_E_ARG,
       [&] { return f.RMC_ADDXAXIS(id, 1, RMC_DAXIS_LEFT, 0, 10, 3, 8, 0, 0, 0, 0, "", "", "", 0); }},
      {"x axis: min above max", RMC_E_ARG,
       [&] { return f.RMC_ADDXAXIS(id, 1, RMC_DAXIS_BOTTOM, 10, 0, 3, 8, 0, 0, 0, 0, "", "", "", 0); }},
      {"x axis: null caption", RMC_E_NULL,
       [&] { return f.RMC_ADDXAXIS(id, 1, RMC_DAXIS_BOTTOM, 0, 10, 3, 8, 0, 0, 0, 0, "", nullptr, "", 0); }},
      {"x axis: no such region", RMC_E_REGION,
       [&] { return f.RMC_ADDXAXIS(id, 0, RMC_DAXIS_BOTTOM, 0, 10, 3, 8, 0, 0, 0, 0, "", "", "", 0); }},
      {"legend: position", RMC_E_ARG, [&] { return f.RMC_ADDLEGEND(id, 1, 0, "", 9, 0, 0, 0); }},
      {"legend: font size", RMC_E_ARG,
       [&] { return f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_TOP, "", 201, 0, 0, 0); }},
      {"legend: null labels", RMC_E_NULL,
       [&] { return f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_TOP, nullptr, 9, 0, 0, 0); }},
      {"legend: a label too long", RMC_E_TEXT,
       [&] { return f.RMC_ADDLEGEND(id, 1, RMC_LEGEND_TOP, longName.c_str(), 9, 0, 0, 0); }},
      {"name: no such series", RMC_E_SERIES, [&] { return f.RMC_SETSERIESNAME(id, 1, 2, "x"); }},
      {"name: no such chart", RMC_E_CHART, [&] { return f.RMC_SETSERIESNAME(4242, 1, 1, "x"); }},
      {"name: null", RMC_E_NULL, [&] { return f.RMC_SETSERIESNAME(id, 1, 1, nullptr); }},
      {"name: too long", RMC_E_TEXT, [&] { return f.RMC_SETSERIESNAME(id, 1, 1, longName.c_str()); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
  ASSERT_EQ(fns.RMC_WRITERMCFILE(id, after.c_str()), RMC_OK);
  EXPECT_EQ(Slurp(before), Slurp(after));
  EXPECT_EQ(fns.RMC_DRAW(id), RMC_OK);
}

// What a program that pastes finds: the pixels the window shows as a 32-bit bitmap
// with an alpha channel, and a metafile of the same chart that draws the same picture.
TEST_F(Dll, CopyPutsABitmapWithAlphaAndAMetafileOnTheClipboard) {
  StartUp(10001);
  ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
  int w = 0, h = 0;
  const std::vector<uint32_t> shown = Shown(w, h);
  // Text of an earlier copy, which this one replaces.
  ASSERT_TRUE(testwin::OpenClipboardSoon(parent));
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(text), L"x", 4);
  GlobalUnlock(text);
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();

  ASSERT_EQ(fns.RMC_COPYTOCLIPBOARD(10001), RMC_OK);
  ASSERT_TRUE(testwin::OpenClipboardSoon(parent));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIBV5));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  HANDLE dib = GetClipboardData(CF_DIBV5);
  ASSERT_NE(dib, nullptr);
  const auto* v5 = static_cast<const BITMAPV5HEADER*>(GlobalLock(dib));
  ASSERT_NE(v5, nullptr);
  EXPECT_EQ(v5->bV5Width, w);
  EXPECT_EQ(v5->bV5Height, h);  // bottom-up rows
  EXPECT_EQ(v5->bV5BitCount, 32);
  EXPECT_EQ(v5->bV5Compression, DWORD(BI_BITFIELDS));
  EXPECT_EQ(v5->bV5AlphaMask, 0xFF000000u);
  ASSERT_GE(GlobalSize(dib), sizeof(BITMAPV5HEADER) + size_t(w) * size_t(h) * 4);
  const auto* rows = reinterpret_cast<const uint32_t*>(reinterpret_cast<const BYTE*>(v5) + v5->bV5Size);
  size_t same = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = rows[size_t(h - 1 - y) * size_t(w) + size_t(x)];
      EXPECT_EQ(c >> 24, 0xFFu) << x << "," << y;
      same += (c & 0xFFFFFF) == (shown[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF);
      if (c >> 24 != 0xFFu) return;
    }
  // The window may show a focus rectangle over the chart; nothing else differs.
  EXPECT_GE(double(same), 0.98 * double(w) * double(h));
  GlobalUnlock(dib);

  auto emf = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(emf, sizeof header, &header), 0u);
  EXPECT_GT(header.nRecords, 10u);
  // Played by GDI+ into a bitmap of the chart's size: the picture the window shows.
  // (GDI's PlayEnhMetaFile draws next to nothing under Wine: its GDI+ writes the
  // EMF+ records of a dual metafile but not the GDI records beside them.)
  std::vector<uint32_t> played(size_t(w) * size_t(h), 0);
  {
    Gdiplus::Metafile file(emf, FALSE);
    Gdiplus::Bitmap bmp(w, h, w * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(played.data()));
    Gdiplus::Graphics g(&bmp);
    EXPECT_EQ(g.DrawImage(&file, 0, 0, w, h), Gdiplus::Ok);
  }
  size_t close = 0;
  for (size_t i = 0; i < played.size(); ++i) close += Dist(played[i], shown[i]) < 60;
  CloseClipboard();
  EXPECT_GE(double(close), 0.9 * double(w) * double(h));

  EXPECT_EQ(fns.RMC_COPYTOCLIPBOARD(424242), RMC_E_CHART);
}

// How often the chart window has rendered its chart, as it answers its
// registered message.
int Renders(HWND chartWindow) {
  static const UINT msg = RegisterWindowMessageW(L"RMChartCtrl.RenderCount");
  return int(SendMessageW(chartWindow, msg, 0, 0));
}

// Each road a change can take to the screen renders the chart once, at the
// size it is shown at, however many changes came before: a paint, a read of
// the pixels, a picture written, a file loaded and fitted to its host.
TEST_F(Dll, EachChangeIsRenderedOnceBeforeItIsShown) {
  StartUp(10001);
  HWND w = ChartWindow();
  ASSERT_NE(w, nullptr);
  // The start-up calls (a size with redraw, then a draw) are not rendered
  // before a paint asks for them, and the paint renders them once.
  EXPECT_EQ(Renders(w), 0);
  testwin::PumpMessages();
  EXPECT_EQ(Renders(w), 1);
  int pw, ph;
  const std::vector<uint32_t> first = Shown(pw, ph);
  EXPECT_EQ(Renders(w), 1);  // nothing changed: the copy of the buffer is shown
  // The grid's gradient is in the buffer (an unrendered window shows white).
  size_t cadet = 0;
  for (uint32_t px : first) cadet += Dist(px & 0xFFFFFF, 0x5F9EA0) < 60 || Dist(px & 0xFFFFFF, 0xBFD8D9) < 60;
  EXPECT_GT(cadet, 10000u);

  struct Case {
    const char* road;
    std::function<void()> change;  // the calls of one change
    std::function<void()> show;    // what brings it to the screen or to a file
    int renders;                   // renders for change and show together
  };
  const std::string png = std::string(RMC_TEST_OUT) + "/dll-renders.png";
  const std::string sample = std::string(RMC_SAMPLES_DIR) + "/4 regions.rmc";
  const Case cases[] = {
      {"three draws, then a paint",
       [&] {
         for (int i = 0; i < 3; ++i) ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
       },
       [&] { testwin::PumpMessages(); }, 1},
      {"two sizes with redraw and a draw, then a paint",
       [&] {
         ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 400, 300, 0, 1), RMC_OK);
         ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 525, 475, 0, 1), RMC_OK);
         ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
       },
       [&] { testwin::PumpMessages(); }, 1},
      {"a draw read back at once (WM_PRINTCLIENT), then a paint",
       [&] { ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK); },
       [&] {
         int x, y;
         Shown(x, y);
         testwin::PumpMessages();
       },
       1},
      {"a draw written as a picture at once, then a paint", [&] { ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK); },
       [&] {
         ASSERT_EQ(fns.RMC_WRITEIMAGE(10001, png.c_str()), RMC_OK);
         testwin::PumpMessages();
       },
       1},
      {"a picture written of an unchanged chart", [] {},
       [&] { ASSERT_EQ(fns.RMC_WRITEIMAGE(10001, png.c_str()), RMC_OK); }, 0},
      {"a file loaded, then fitted to its host, then a paint",
       [&] {
         ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, sample.c_str()), RMC_OK);
         ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 525, 475, 0, 1), RMC_OK);
       },
       [&] { testwin::PumpMessages(); }, 1},
      {"a paint with nothing changed", [&] { InvalidateRect(w, nullptr, FALSE); },
       [&] { testwin::PumpMessages(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    testwin::PumpMessages();
    const int before = Renders(w);
    c.change();
    c.show();
    EXPECT_EQ(Renders(w) - before, c.renders);
    // What is shown is the chart at the window's size.
    const std::vector<uint32_t> now = Shown(pw, ph);
    EXPECT_EQ(pw, 525);
    EXPECT_EQ(ph, 475);
    EXPECT_EQ(Renders(w) - before, c.renders);
  }
  DeleteFileA(png.c_str());
}

// A change shown by a paint is the chart as it was at the last draw call,
// rendered at the last size: a size change before the paint is not lost.
TEST_F(Dll, APendingDrawRendersAtTheLatestSize) {
  StartUp(10001);
  HWND w = ChartWindow();
  ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 300, 200, 0, 1), RMC_OK);
  testwin::PumpMessages();
  EXPECT_EQ(Renders(w), 1);
  int pw, ph;
  const std::vector<uint32_t> px = Shown(pw, ph);
  ASSERT_EQ(pw, 300);
  ASSERT_EQ(ph, 200);
  // The bottom right corner is the chart's, not the white outside its buffer.
  size_t white = 0;
  for (int y = ph - 20; y < ph; ++y)
    for (int x = pw - 20; x < pw; ++x)
      white += (px[size_t(y) * size_t(pw) + size_t(x)] & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_LT(white, 400u);
}

// A loaded chart is laid out once, by the load, and that layout is painted; a change
// made after the load without RMC_DRAW must still be what the paint shows: the
// picture equals the one drawn afresh from the changed chart, and differs from the
// file's own.
TEST_F(Dll, ThePaintAfterALoadShowsTheChartAsItIsThen) {
  const std::string sample = std::string(RMC_SAMPLES_DIR) + "/4 regions.rmc";
  const double values[] = {90, 10, 80, 20, 70};
  struct Case {
    const char* change;
    std::function<void()> calls;
  };
  const Case cases[] = {
      {"background colour", [] { ASSERT_EQ(fns.RMC_SETCTRLBGCOLOR(10001, 0xFF203040), RMC_OK); }},
      {"series data", [&] { ASSERT_EQ(fns.RMC_SETSERIESDATA(10001, 2, 1, values, 5, 0), RMC_OK); }},
      {"caption text", [] { ASSERT_EQ(fns.RMC_SETCAPTIONTEXT(10001, 1, "Changed after the load"), RMC_OK); }},
      {"DPI", [] { ASSERT_EQ(fns.RMC_SETDPI(10001, 144), RMC_OK); }},
      {"size, not redrawn", [] { ASSERT_EQ(fns.RMC_SETCTRLSIZE(10001, 500, 400, 0, 0), RMC_OK); }},
  };
  // Into a new window, which shows the file's chart at its first paint.
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, sample.c_str()), RMC_OK);
  testwin::PumpMessages();
  EXPECT_EQ(Renders(ChartWindow()), 1);
  int fw, fh;
  const std::vector<uint32_t> file = Shown(fw, fh);
  ASSERT_EQ(fw, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_EQ(fns.RMC_SETDPI(10001, 0), RMC_OK);
    ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(parent, 10001, 0, 0, 0, sample.c_str()), RMC_OK);
    c.calls();
    testwin::PumpMessages();
    int w, h;
    const std::vector<uint32_t> painted = Shown(w, h);
    ASSERT_EQ(fns.RMC_DRAW(10001), RMC_OK);
    testwin::PumpMessages();
    int w2, h2;
    const std::vector<uint32_t> afresh = Shown(w2, h2);
    ASSERT_EQ(w, w2);
    ASSERT_EQ(h, h2);
    EXPECT_TRUE(pixels::SamePixels(painted, afresh, w))
        << "the paint after the load is not the changed chart";
    EXPECT_FALSE(w == fw && h == fh && painted == file) << "the change does not show";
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

// The chart of StartUp without the picture, made in parent or, with none, in memory only.
void SameChart(const randomcalls::Fns& fns, HWND parent, int id) {
  ASSERT_EQ(fns.RMC_CREATECHART(parent, id, 0, 0, 320, 240, 0xFF00FF00, 0, 0, "", "Tahoma", 1, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_ADDREGION(id, 5, 5, -5, -5, "footer", 1), RMC_OK);
  ASSERT_EQ(fns.RMC_ADDGRID(id, 1, 0xFF5F9EA0, 1, 0, 0, 0, 0, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_ADDDATAAXIS(id, 1, 1, 0.0, 100.0, 6, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
  const double values[] = {20, 80, 45, 60};
  ASSERT_EQ(fns.RMC_ADDBARSERIES(id, 1, values, 4, 1, 1, 0, 0xFFFF0000, 0, 0, 0, 0, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_DRAW(id), RMC_OK);
}

bool PngSize(const std::string& data, int& w, int& h) {
  if (data.size() < 24 || data.compare(0, 4, "\x89PNG") != 0) return false;
  auto be = [&](size_t at) {
    return int(uint8_t(data[at])) << 24 | int(uint8_t(data[at + 1])) << 16 | int(uint8_t(data[at + 2])) << 8 |
           int(uint8_t(data[at + 3]));
  };
  w = be(16);
  h = be(20);
  return true;
}

// A chart without a parent has no window anywhere, draws into memory and writes the
// same picture as the same chart in a window; it saves and loads as any chart.
TEST_F(Dll, AChartWithoutAWindowDrawsIntoMemoryAndWritesImages) {
  SameChart(fns, nullptr, 5);
  EXPECT_EQ(ChartWindow(), nullptr);
  EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"RMChartCtrl", nullptr), nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"RMChartCtrl", nullptr), nullptr);
  const std::string memory = std::string(RMC_TEST_OUT) + "/windowless.png";
  const std::string shown = std::string(RMC_TEST_OUT) + "/windowed.png";
  DeleteFileA(memory.c_str());
  ASSERT_EQ(fns.RMC_WRITEIMAGE(5, memory.c_str()), RMC_OK);
  SameChart(fns, parent, 10001);
  ASSERT_NE(ChartWindow(), nullptr);
  ASSERT_EQ(fns.RMC_WRITEIMAGE(10001, shown.c_str()), RMC_OK);
  const std::string a = Slurp(memory), b = Slurp(shown);
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(a, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(a, b);  // the same pixels, so the same PNG
  // A new size is drawn when the picture is asked for.
  ASSERT_EQ(fns.RMC_SETCTRLSIZE(5, 160, 100, 0, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_WRITEIMAGE(5, memory.c_str()), RMC_OK);
  ASSERT_TRUE(PngSize(Slurp(memory), w, h));
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 100);
  // Saved without a window and loaded without one: the same picture again.
  const std::string file = std::string(RMC_TEST_OUT) + "/windowless.rmc";
  ASSERT_EQ(fns.RMC_SETCTRLSIZE(5, 320, 240, 0, 0), RMC_OK);
  ASSERT_EQ(fns.RMC_WRITERMCFILE(5, file.c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_DELETECHART(5), RMC_OK);
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(nullptr, 5, 0, 0, 0, file.c_str()), RMC_OK);
  ASSERT_EQ(fns.RMC_WRITEIMAGE(5, memory.c_str()), RMC_OK);
  EXPECT_EQ(Slurp(memory), b);
  EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"RMChartCtrl", nullptr), nullptr);
}

// The words of a failure reach a program through the DLL, for a chart that exists
// and for one that a failed load did not make.
TEST_F(Dll, FailuresAreGivenInWords) {
  const std::string bad = std::string(RMC_TEST_OUT) + "/dll-bad.rmc";
  std::ofstream(bad, std::ios::binary | std::ios::trunc)
      << "{\"format\":\"rmchart\",\"version\":2,\n\"chart\":{\"regions\":[{\"series\":[{\"values\":[1 "
         "2]}]}]}}";
  ASSERT_EQ(fns.RMC_CREATECHARTFROMFILE(nullptr, 5, 0, 0, 0, bad.c_str()), RMC_E_FORMAT);
  char text[512] = "";
  const int n = fns.RMC_GETLASTERRORTEXT(5, text, int(sizeof text));
  EXPECT_EQ(n, int(std::strlen(text)));
  EXPECT_EQ(
      std::string(text),
      "\"" + bad +
          "\" is not a valid chart file: not a valid JSON text: line 2, column 45: ',' or ']' expected");
  StartUp(10001);
  EXPECT_EQ(fns.RMC_SETSERIESSTYLE(10001, 2, 1, 99), RMC_E_ARG);
  fns.RMC_GETLASTERRORTEXT(10001, text, int(sizeof text));
  EXPECT_STREQ(text, "style: 99 is out of range (1 to 9)");
  EXPECT_EQ(fns.RMC_SETSERIESSTYLE(10001, 2, 5, 1), RMC_E_SERIES);
  fns.RMC_GETLASTERRORTEXT(10001, text, int(sizeof text));
  EXPECT_STREQ(text, "series 5: no such series (region 2 has 1)");
}

TEST_F(Dll, RandomCallSequencesNeverBreakTheLibrary) {
  const char* const kTypes[] = {"bar", "pie", "donut", "line", "area", "xy"};
  std::set<std::string> typesSeen;
  const std::string file = std::string(RMC_TEST_OUT) + "/dll-random-now.rmc";
  for (const char* name : {"/random-a.rmc", "/random-b.rmc"})
    DeleteFileA((std::string(RMC_TEST_OUT) + name).c_str());
  auto drawAndNoteTypes = [&] {
    for (int id : randomcalls::Driver::kIds) {
      int r = fns.RMC_DRAW(id);
      EXPECT_TRUE(r == RMC_OK || r == RMC_E_CHART) << r;
      if (fns.RMC_WRITERMCFILE(id, file.c_str()) != RMC_OK) continue;
      const std::string text = Slurp(file);
      for (const char* t : kTypes)
        if (text.find(std::string("\"type\": \"") + t + "\"") != std::string::npos) typesSeen.insert(t);
    }
  };
  for (uint32_t seed = 100; seed < 140; ++seed) {
    randomcalls::Driver d(fns, seed, parent, RMC_TEST_OUT);
    for (int i = 0; i < 400; ++i) {
      int r = d.Step();
      ASSERT_NE(r, -1000);
      ASSERT_LE(r, 0);
      testwin::PumpMessages();
      if (i % 40 == 39) drawAndNoteTypes();
    }
  }
  // The sequences made every type of series, and each was drawn.
  EXPECT_EQ(typesSeen.size(), std::size(kTypes));
}

}  // namespace
