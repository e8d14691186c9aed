#include "winlib/Notice.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "winlib/WideText.h"

namespace winlib {

namespace {
std::atomic<bool> g_showing{false};  // a box is on the screen (or about to be)
std::atomic<int> g_running{0};       // box threads that have not ended yet
std::atomic<DWORD> g_boxThread{0};   // the id of the box's thread, once it runs

BOOL CALLBACK CloseBox(HWND wnd, LPARAM) {
  PostMessageW(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

// On the box's thread: the box's own window (class #32770, no parent) is going, so from
// now on another notice may show. Without this, one asked for just after the box had
// gone from the screen (MessageBoxW not returned yet) would show nothing.
LRESULT CALLBACK BoxGoes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    const HWND w = reinterpret_cast<HWND>(wParam);
    wchar_t cls[16] = {};
    if (!GetParent(w) && GetClassNameW(w, cls, 16) && std::wstring_view(cls) == L"#32770") g_showing = false;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void ShowNotice(std::string_view caption, std::string_view text) {
  bool expected = false;
  if (!g_showing.compare_exchange_strong(expected, true)) return;
  std::wstring c = Wide(caption), t = Wide(text);
  g_boxThread = 0;
  ++g_running;
  try {
    // The box's thread has its own message loop (MessageBoxW's).
    std::thread([c = std::move(c), t = std::move(t)] {
      g_boxThread = GetCurrentThreadId();
      HHOOK hook = SetWindowsHookExW(WH_CBT, BoxGoes, nullptr, GetCurrentThreadId());
      MessageBoxW(nullptr, t.c_str(), c.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
      if (hook) UnhookWindowsHookEx(hook);
      g_showing = false;
      --g_running;
    }).detach();
  } catch (...) {
    --g_running;
    g_showing = false;  // no thread: the notice is dropped, the program goes on
  }
}

// A thread ended by ExitProcess while it is inside user32 (making the box's window,
// loading what it needs under the loader lock) can leave the process unable to finish
// its exit: under Wine the program then hung after its last window had gone. So the
// box is closed as its OK button would close it, before the process ends.
void CloseNotices() {
  for (int i = 0; i < 200 && g_running > 0; ++i) {
    // The box may not be made yet: asked again until it is there and gone.
    if (const DWORD id = g_boxThread) EnumThreadWindows(id, CloseBox, 0);
    Sleep(10);
  }
}

}  // namespace winlib
