#include "winlib/Notice.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "winlib/WideText.h"

namespace winlib {

namespace {
std::atomic<bool> g_showing{false};
std::atomic<DWORD> g_boxThread{0};  // the id of the box's thread, once it runs

BOOL CALLBACK CloseBox(HWND wnd, LPARAM) {
  PostMessageW(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}
}  // namespace

void ShowNotice(std::string_view caption, std::string_view text) {
  bool expected = false;
  if (!g_showing.compare_exchange_strong(expected, true)) return;
  std::wstring c = Wide(caption), t = Wide(text);
  g_boxThread = 0;
  try {
    // The box's thread has its own message loop (MessageBoxW's).
    std::thread([c = std::move(c), t = std::move(t)] {
      g_boxThread = GetCurrentThreadId();
      MessageBoxW(nullptr, t.c_str(), c.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
      g_showing = false;
    }).detach();
  } catch (...) {
    g_showing = false;  // no thread: the notice is dropped, the program goes on
  }
}

// A thread ended by ExitProcess while it is inside user32 (making the box's window,
// loading what it needs under the loader lock) can leave the process unable to finish
// its exit: under Wine the program then hung after its last window had gone. So the
// box is closed as its OK button would close it, before the process ends.
void CloseNotices() {
  for (int i = 0; i < 200 && g_showing; ++i) {
    // The box may not be made yet: asked again until it is there and gone.
    if (const DWORD id = g_boxThread) EnumThreadWindows(id, CloseBox, 0);
    Sleep(10);
  }
}

}  // namespace winlib
