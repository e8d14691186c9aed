// The chart's picture leaves the running program as a user takes it: a real
// right-click on the chart opens its menu, whose Copy puts a bitmap and a
// metafile on the clipboard and whose "Save picture as..." asks for a name in the
// common save dialog (typed with real keys) and writes the format its extension
// or the dialog's type names; a real Ctrl+C copies while the chart has the keyboard,
// and Shift+F10 opens the same menu from the keyboard.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

// Without opening the clipboard: a test that held it open while polling would
// make the program's copy find it taken.
bool ClipboardHas(UINT format) { return IsClipboardFormatAvailable(format) != 0; }

void EmptyTheClipboard() {
  ASSERT_TRUE(testwin::OpenClipboardSoon(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

std::string Slurp(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string data(1 << 20, '\0');
  DWORD got = 0;
  ReadFile(f, data.data(), DWORD(data.size()), &got, nullptr);
  CloseHandle(f);
  data.resize(got);
  return data;
}

class PictureMenuTest : public ForegroundAppTest {
 protected:
  void SetUp() override {
    ForegroundAppTest::SetUp();
    if (HasFatalFailure()) return;
    EmptyTheClipboard();
  }
  // Right-clicks the middle of the chart and waits for its menu.
  HWND OpenMenu() {
    RECT r;
    GetClientRect(c_.ChartView, &r);
    testwin::SendClientClick(c_.ChartView, r.right / 2, r.bottom / 2, true);
    // The shortcut menu is a top-level window of the system's menu class.
    return testwin::WaitForTopWindow(app_.Pid(), L"#32768", nullptr, 5000);
  }
  // The size of the chart in the host window: its client area.
  SIZE ChartSize() const {
    RECT r;
    GetClientRect(c_.ChartView, &r);
    return {r.right, r.bottom};
  }
  // The bitmap's size on the clipboard, or 0 x 0.
  SIZE ClipboardBitmapSize() const {
    SIZE s{0, 0};
    if (!testwin::OpenClipboardSoon(nullptr)) return s;
    if (HANDLE dib = GetClipboardData(CF_DIBV5)) {
      if (const auto* v5 = static_cast<const BITMAPV5HEADER*>(GlobalLock(dib))) {
        if (v5->bV5BitCount == 32 && v5->bV5AlphaMask == 0xFF000000u) s = {v5->bV5Width, v5->bV5Height};
        GlobalUnlock(dib);
      }
    }
    CloseClipboard();
    return s;
  }
  std::wstring TempFile(const std::wstring& name) const {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
  }
};

TEST_F(PictureMenuTest, RightClickCopyPutsABitmapAndAMetafileOnTheClipboard) {
  HWND menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  testwin::SendKey('C');  // the menu's access key of "Copy"
  ASSERT_TRUE(testwin::PumpUntil([] { return ClipboardHas(CF_DIBV5) && ClipboardHas(CF_ENHMETAFILE); }));
  const SIZE want = ChartSize(), got = ClipboardBitmapSize();
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.cy, want.cy);
  EXPECT_FALSE(IsWindowVisible(menu));
}

TEST_F(PictureMenuTest, CtrlCCopiesOnlyWhileTheChartHasTheKeyboard) {
  // The colour list has the keyboard: Ctrl+C is not the chart's.
  testwin::SendClientClick(c_.ColorList, 40, 30, false);
  app_.Settle();
  testwin::SendChord(VK_CONTROL, 'C');
  app_.Settle();
  Sleep(300);
  app_.Settle();
  EXPECT_FALSE(ClipboardHas(CF_DIBV5));
  // A click on the chart gives it the keyboard.
  const SIZE size = ChartSize();
  testwin::SendClientClick(c_.ChartView, size.cx / 2, size.cy / 2, false);
  app_.Settle();
  testwin::SendChord(VK_CONTROL, 'C');
  ASSERT_TRUE(testwin::PumpUntil([] { return ClipboardHas(CF_DIBV5) && ClipboardHas(CF_ENHMETAFILE); }));
  EXPECT_EQ(ClipboardBitmapSize().cx, size.cx);
}

TEST_F(PictureMenuTest, ShiftF10OpensTheMenuAtTheChartsCorner) {
  const SIZE size = ChartSize();
  testwin::SendClientClick(c_.ChartView, size.cx / 2, size.cy / 2, false);
  app_.Settle();
  testwin::SendChord(VK_SHIFT, VK_F10);
  HWND menu = testwin::WaitForTopWindow(app_.Pid(), L"#32768", nullptr, 5000);
  ASSERT_NE(menu, nullptr);
  RECT at;
  GetWindowRect(menu, &at);
  POINT corner{0, 0};
  ClientToScreen(c_.ChartView, &corner);
  EXPECT_GE(at.left, corner.x);
  EXPECT_LE(at.left, corner.x + 16);
  EXPECT_GE(at.top, corner.y);
  EXPECT_LE(at.top, corner.y + 16);
  testwin::SendKey('C');
  ASSERT_TRUE(testwin::PumpUntil([] { return ClipboardHas(CF_DIBV5) && ClipboardHas(CF_ENHMETAFILE); }));
}

struct SaveCase {
  const wchar_t* typed;  // the name typed into the dialog
  const wchar_t* saved;  // the file that must appear
  std::string magic;     // its first bytes
  size_t at;             // where they stand
};

TEST_F(PictureMenuTest, SavePictureAsWritesTheFormatOfTheNameOrOfTheDialogsType) {
  const SaveCase cases[] = {
      {L"Диаграмма & co.svg", L"Диаграмма & co.svg", "<?xml", 0},
      {L"chart-menu.EMF", L"chart-menu.EMF", " EMF", 40},
      {L"no-extension", L"no-extension.png", "\x89PNG", 0},  // the dialog's first type
  };
  for (const SaveCase& c : cases) {
    const std::wstring typed = TempFile(c.typed), saved = TempFile(c.saved);
    DeleteFileW(saved.c_str());
    ASSERT_NE(OpenMenu(), nullptr);
    testwin::SendKey('S');  // "Save picture as..."
    HWND dialog = testwin::WaitForTopWindow(app_.Pid(), L"#32770", L"Save picture as", 10000);
    ASSERT_NE(dialog, nullptr);
    app_.Settle();
    // The name box has the keyboard with the suggested name selected: typing replaces it.
    testwin::SendText(typed);
    testwin::SendKey(VK_RETURN);
    ASSERT_TRUE(testwin::PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000));
    ASSERT_TRUE(testwin::PumpUntil([&] { return Slurp(saved).size() > 64; }, 10000)) << c.saved;
    const std::string data = Slurp(saved);
    EXPECT_EQ(data.substr(c.at, c.magic.size()), c.magic) << c.saved;
    if (c.magic == "<?xml") {
      EXPECT_NE(data.find(">Numbra RMChart demo chart<"), std::string::npos);
    }
    DeleteFileW(saved.c_str());
  }
}

}  // namespace
