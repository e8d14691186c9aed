// What the Windows chart benchmarks share: the window their charts live in, and a
// draw timed the way a caller waits for it.
#pragma once

#include <windows.h>

#include "rmchart/Api.h"

namespace benchchart {

// A visible top-level window of the given outer size for the charts to live in.
inline HWND MakeParent(int width, int height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RmcBenchParent";
  RegisterClassW(&wc);
  return CreateWindowW(L"RmcBenchParent", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                       nullptr, nullptr, wc.hInstance, nullptr);
}

// RMC_DRAW marks the chart; its window renders it in the WM_PAINT that UpdateWindow
// sends at once: the two are what a caller waits for.
inline void DrawNow(int id, HWND view) {
  rmc::api::Draw(id);
  UpdateWindow(view);
}

}  // namespace benchchart
