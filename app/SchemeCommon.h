// Values every generated scheme of the program uses.
#pragma once

#include <windows.h>

#include "core/Share.h"

constexpr uint32_t clBtnFace = 0xFF00000F;  // COLOR_BTNFACE
constexpr uint32_t clWindow = 0xFF000005;   // COLOR_WINDOW

// The font of every control: "MS Sans Serif", 8 points, DEFAULT_CHARSET.
inline TFontRec SchemeFont() { return MakeFontRec("MS Sans Serif", 8, 0, 0, 1); }

// The program's icon group "NBIC", loaded once for the life of the process
// (LoadIconA shares icons of the module; nothing destroys them).
inline HICON ProgramIcon() {
  static const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "NBIC");
  return icon;
}
