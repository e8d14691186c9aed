// DPI of windows and the scaling of 96-DPI geometry to it. Positions, sizes and
// fonts are written for 96 DPI; the window layer scales them by the DPI of the
// window they are for, when the window is made and on WM_DPICHANGED.
//
// Facts of Wine 8 (checked with a probe under Wine 8.0 at LogPixels 96 and 144):
// user32 has GetDpiForWindow, GetDpiForSystem, SetThreadDpiAwarenessContext,
// GetSystemMetricsForDpi and AdjustWindowRectExForDpi. Every process starts
// per-monitor aware (v1) whatever its manifest says, and the v2 context is not
// valid (IsValidDpiAwarenessContext answers FALSE). A thread switched to the
// unaware context gets 96 from GetDpiForWindow and LOGPIXELSY, but its windows
// are not stretched. All monitors share the one DPI of the prefix's LogPixels,
// read at start, so Wine never sends WM_DPICHANGED. Window frames follow that
// DPI (a caption is 19 px at 96, 28 px at 144).
#pragma once

#include <windows.h>

namespace winlib {

// The DPI Windows gives the window: GetDpiForWindow where user32 has it
// (Windows 10 1607 and later, Wine), else the screen's LOGPIXELSY (the system
// DPI, which is also every window's on a system-aware Windows 7 or 8).
int WindowDpi(HWND wnd);
// A length at 96 DPI as device pixels at dpi, rounded half away from zero
// (MulDiv's rounding): 96 DPI gives the length itself.
int ScaleDpi(int v, int dpi);
// The same from one DPI to another (MulDiv rounding).
int RescaleDpi(int v, int fromDpi, int toDpi);
// The lfHeight of a font of the given points at dpi (negative: the character
// height); 0 points give 0, the default size.
int FontHeightAtDpi(int points, int dpi);

}  // namespace winlib
