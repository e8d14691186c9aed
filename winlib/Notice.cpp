#include "winlib/Notice.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "winlib/WideText.h"

namespace winlib {

namespace {
std::atomic<bool> g_showing{false};
}  // namespace

void ShowNotice(std::string_view caption, std::string_view text) {
  bool expected = false;
  if (!g_showing.compare_exchange_strong(expected, true)) return;
  std::wstring c = Wide(caption), t = Wide(text);
  try {
    // The box's thread has its own message loop (MessageBoxW's); the process
    // ends it with the rest when the program exits.
    std::thread([c = std::move(c), t = std::move(t)] {
      MessageBoxW(nullptr, t.c_str(), c.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
      g_showing = false;
    }).detach();
  } catch (...) {
    g_showing = false;  // no thread: the notice is dropped, the program goes on
  }
}

}  // namespace winlib
