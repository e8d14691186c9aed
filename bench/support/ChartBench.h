// What the Windows chart benchmarks share: the window their charts live in, and a
// draw timed the way a caller waits for it.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "rmchart/api/Api.h"

namespace benchchart {

// A visible top-level window of the given outer size for the charts to live in. Without
// one (no display) every draw would time nothing and report a ratio of 1: stop instead.
inline HWND MakeParent(int width, int height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RmcBenchParent";
  RegisterClassW(&wc);
  HWND w = CreateWindowW(L"RmcBenchParent", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                         nullptr, nullptr, wc.hInstance, nullptr);
  if (!w) {
    std::fprintf(stderr, "the benchmark's window could not be made (error %lu): is a display set?\n",
                 GetLastError());
    std::exit(1);
  }
  return w;
}

// RMC_DRAW marks the chart; its window renders it in the WM_PAINT that UpdateWindow
// sends at once: the two are what a caller waits for.
inline void DrawNow(int id, HWND view) {
  rmc::api::Draw(id);
  UpdateWindow(view);
}

}  // namespace benchchart
