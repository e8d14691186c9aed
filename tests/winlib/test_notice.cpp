// The notice box: shown on a thread of its own without holding up the caller, one
// at a time, and closed by CloseNotices (the program's exit) whether or not its
// window was made yet.
#include <gtest/gtest.h>
#include <windows.h>

#include "winlib/Notice.h"

namespace {

struct Find {
  const wchar_t* caption;
  int count;
};

// EnumWindows wants a stdcall function, which a lambda does not convert to in 32-bit code.
BOOL CALLBACK CountBox(HWND w, LPARAM lp) {
  auto* find = reinterpret_cast<Find*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  wchar_t text[64] = {};
  GetWindowTextW(w, text, 64);
  if (pid == GetCurrentProcessId() && IsWindowVisible(w) && wcscmp(text, find->caption) == 0) ++find->count;
  return TRUE;
}

// The visible top-level windows of this process with the caption.
int BoxesTitled(const wchar_t* caption) {
  Find f{caption, 0};
  EnumWindows(CountBox, reinterpret_cast<LPARAM>(&f));
  return f.count;
}

bool WaitFor(int want, const wchar_t* caption) {
  for (int i = 0; i < 500; ++i) {
    if (BoxesTitled(caption) == want) return true;
    Sleep(10);
  }
  return false;
}

TEST(Notice, ShowsOneBoxAtATimeAndCloseNoticesEndsIt) {
  const wchar_t* caption = L"Notice test";
  winlib::ShowNotice("Notice test", "first");
  winlib::ShowNotice("Notice test", "second, while the first shows");
  ASSERT_TRUE(WaitFor(1, caption));
  Sleep(100);
  EXPECT_EQ(BoxesTitled(caption), 1);
  winlib::CloseNotices();
  EXPECT_EQ(BoxesTitled(caption), 0);
  // The next notice shows again once the first is gone.
  winlib::ShowNotice("Notice test", "third");
  ASSERT_TRUE(WaitFor(1, caption));
  winlib::CloseNotices();
  EXPECT_EQ(BoxesTitled(caption), 0);
}

// The program may end at once after a refused save: the box's window may not
// exist yet when CloseNotices runs, and it still ends it.
TEST(Notice, CloseNoticesRightAfterShowingEndsTheBoxBeingMade) {
  for (int i = 0; i < 5; ++i) {
    winlib::ShowNotice("Notice test 2", "at once");
    winlib::CloseNotices();
    EXPECT_EQ(BoxesTitled(L"Notice test 2"), 0) << i;
  }
}

// The box is gone (its window destroyed) by the time its OK button's click has had
// its effect: a notice asked for right then shows, as the user expects after the OK.
TEST(Notice, ANoticeRightAfterTheBoxHasGoneShows) {
  for (int i = 0; i < 10; ++i) {
    winlib::ShowNotice("Notice test 3", "one");
    HWND box = nullptr;
    for (int k = 0; k < 500 && !box; ++k, Sleep(10)) box = FindWindowW(L"#32770", L"Notice test 3");
    ASSERT_NE(box, nullptr) << i;
    SendMessageW(box, WM_COMMAND, IDOK, 0);  // as its OK button does
    for (int k = 0; k < 500 && IsWindow(box); ++k) Sleep(1);
    ASSERT_FALSE(IsWindow(box)) << i;
    winlib::ShowNotice("Notice test 3", "the next");
    EXPECT_TRUE(WaitFor(1, L"Notice test 3")) << i;
    winlib::CloseNotices();
    ASSERT_EQ(BoxesTitled(L"Notice test 3"), 0) << i;
  }
}

}  // namespace
