// The probe's counts move by exactly the objects a process makes and frees,
// here and when it is loaded into chartdemo.exe.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/e2e/AppDriver.h"
#include "tests/monkey/RemoteProbe.h"

namespace {

std::string ProbePath() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of('\\')) + "\\monkey_probe.dll";
}

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dll_ = LoadLibraryA(ProbePath().c_str());
    ASSERT_NE(dll_, nullptr);
  }
  void TearDown() override {
    if (dll_) FreeLibrary(dll_);
  }
  DWORD Call(const char* name) {
    auto f = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(GetProcAddress(dll_, name)));
    EXPECT_NE(f, nullptr) << name;
    return f ? f(nullptr) : 0;
  }
  HMODULE dll_ = nullptr;
};

struct GdiCase {
  const char* Name;
  std::function<HGDIOBJ(int)> Make;
};

TEST_F(ProbeTest, GdiCountFollowsEveryObjectMadeAndDeleted) {
  HDC screen = GetDC(nullptr);
  const std::vector<GdiCase> cases = {
      {"brush", [](int i) { return HGDIOBJ(CreateSolidBrush(RGB(i, 0, 0))); }},
      {"pen", [](int i) { return HGDIOBJ(CreatePen(PS_SOLID, 1 + i % 3, RGB(0, i, 0))); }},
      {"font",
       [](int i) { return HGDIOBJ(CreateFontA(10 + i % 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")); }},
      {"bitmap", [screen](int) { return HGDIOBJ(CreateCompatibleBitmap(screen, 8, 8)); }},
      {"memory DC", [screen](int) { return HGDIOBJ(CreateCompatibleDC(screen)); }},
      {"region", [](int i) { return HGDIOBJ(CreateRectRgn(0, 0, i + 1, i + 1)); }},
  };
  for (const GdiCase& c : cases) {
    const DWORD before = Call("ProbeGdiObjects");
    // Twice: the second round reuses the freed slots with a new generation in
    // the handle's high word, which the scan must not miss or count twice.
    for (int round = 0; round < 2; ++round) {
      std::vector<HGDIOBJ> made;
      for (int i = 0; i < 100; ++i) made.push_back(c.Make(i));
      EXPECT_EQ(Call("ProbeGdiObjects"), before + 100) << c.Name << " round " << round;
      for (HGDIOBJ h : made) GetObjectType(h) == OBJ_MEMDC ? DeleteDC(HDC(h)) : DeleteObject(h);
      EXPECT_EQ(Call("ProbeGdiObjects"), before) << c.Name << " round " << round;
    }
  }
  ReleaseDC(nullptr, screen);
}

TEST_F(ProbeTest, UserCountFollowsWindowsAndTheirChildren) {
  // The first top-level window of a thread brings the thread's IME window,
  // which lives as long as one of them does: keep one through the count.
  HWND first =
      CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const DWORD before = Call("ProbeUserObjects");
  std::vector<HWND> tops;
  for (int i = 0; i < 5; ++i) {
    HWND top = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "c", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "g", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);  // grandchild
    tops.push_back(top);
  }
  EXPECT_EQ(Call("ProbeUserObjects"), before + 15);
  for (HWND t : tops) DestroyWindow(t);
  EXPECT_EQ(Call("ProbeUserObjects"), before);
  DestroyWindow(first);
  if (Call("ProbeMethods") & 2) {
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), 0u) << "window count used needlessly";
  }
}

TEST_F(ProbeTest, IconCountFollowsIconsAndCursors) {
  BYTE andBits[32 * 4], xorBits[32 * 4];
  memset(andBits, 0xFF, sizeof andBits);
  memset(xorBits, 0, sizeof xorBits);
  // The first icon and cursor a process makes bring two shared system ones
  // that stay: have them before counting.
  DestroyIcon(CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits));
  DestroyCursor(CreateCursor(nullptr, 0, 0, 32, 32, andBits, xorBits));
  const DWORD before = Call("ProbeIcons");
  std::vector<HICON> icons;
  for (int i = 0; i < 10; ++i) icons.push_back(CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits));
  for (int i = 0; i < 5; ++i) icons.push_back(CreateCursor(nullptr, 0, 0, 32, 32, andBits, xorBits));
  const DWORD gdiWith = Call("ProbeGdiObjects");
  EXPECT_EQ(Call("ProbeIcons"), before + 15);
  // Counting hands out no bitmaps it keeps.
  EXPECT_EQ(Call("ProbeGdiObjects"), gdiWith);
  for (HICON h : icons) DestroyIcon(h);
  EXPECT_EQ(Call("ProbeIcons"), before);
}

TEST_F(ProbeTest, PrivateMemoryFollowsCommittedPages) {
  const DWORD before = Call("ProbePrivateKB");
  const SIZE_T bytes = 16 << 20;
  void* p = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(p, nullptr);
  const DWORD with = Call("ProbePrivateKB");
  EXPECT_GE(with, before + 16384);
  EXPECT_LE(with, before + 16384 + 1024);
  VirtualFree(p, 0, MEM_RELEASE);
  EXPECT_LE(Call("ProbePrivateKB"), before + 1024);
  EXPECT_GT(Call("ProbeWorkingSetKB"), 0u);
}

// The program's GDI object count once it has held for half a second, or -1.
// The program is not idle the moment its first drawing is done: under load its
// activation (which Wine finishes when the X server's focus events come in) and
// the redraws that follow land later and make or drop objects of their own.
long long SteadyGdiObjects(const monkey::RemoteProbe& probe) {
  long long last = probe.Call("ProbeGdiObjects");
  int same = 0;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(50)) {
    const long long now = probe.Call("ProbeGdiObjects");
    same = now == last ? same + 1 : 0;
    last = now;
    if (same == 10) return now;
  }
  return -1;
}

// Loaded into the running program, the probe answers for that process.
TEST(RemoteProbeTest, CountsInsideChartdemo) {
  e2e::App app;
  ASSERT_TRUE(app.Start());
  app.Settle(5);
  monkey::RemoteProbe probe;
  ASSERT_TRUE(probe.Inject(app.Process(), ProbePath())) << probe.Error();
  // The main form with its 20 controls, the two hidden child forms with theirs.
  const long long windows = probe.Call("ProbeUserObjects");
  EXPECT_GE(windows, 30);
  EXPECT_LT(windows, 200);
  const long long gdi = SteadyGdiObjects(probe);
  EXPECT_GT(gdi, 20);
  // Fonts, brushes and the chart's bitmaps: the count is stable while the
  // program idles.
  EXPECT_EQ(probe.Call("ProbeGdiObjects"), gdi);
  EXPECT_GE(probe.Call("ProbeIcons"), 1);  // the program's own icon
  EXPECT_GT(probe.Call("ProbePrivateKB"), 1000);
  // A name the probe does not know is answered, and the next question still is.
  EXPECT_EQ(probe.Call("ProbeServe"), -1);
  EXPECT_EQ(probe.Call("ProbeGdiObjects"), gdi);
  EXPECT_EQ(app.Close(), 0);
}

}  // namespace
