#include "winlib/Dpi.h"

namespace winlib {

int WindowDpi(HWND wnd) {
  // Looked up, not imported: Windows before 10 1607 has no GetDpiForWindow.
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (getDpi && wnd)
    if (const UINT dpi = getDpi(wnd)) return int(dpi);
  HDC dc = GetDC(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

int RescaleDpi(int v, int fromDpi, int toDpi) {
  if (fromDpi <= 0 || fromDpi == toDpi) return v;
  return MulDiv(v, toDpi, fromDpi);
}

int ScaleDpi(int v, int dpi) { return RescaleDpi(v, 96, dpi); }

// The rounding of FontSizeToHeight, so both agree at the screen's DPI.
int FontHeightAtDpi(int points, int dpi) { return -((points * dpi + 36) / 72); }

}  // namespace winlib
