// The smallest program of the same kind as chartdemo.exe: one top-level
// window with one button, shown, and a message loop. bench_app.exe starts it
// and measures it exactly as it measures chartdemo.exe, so the ratio of the
// two is what the application adds over a bare Win32 window under Wine.
#include <windows.h>

namespace {

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "MinimalWin32";
  if (!RegisterClassA(&wc)) return 1;
  // The size of chartdemo's main form, so both paint the same area.
  HWND main = CreateWindowExA(0, wc.lpszClassName, "Minimal Win32", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 690, 559, nullptr, nullptr, inst, nullptr);
  if (!main) return 1;
  CreateWindowExA(0, "BUTTON", "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 120, 25, main,
                  reinterpret_cast<HMENU>(1), inst, nullptr);
  ShowWindow(main, show);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
