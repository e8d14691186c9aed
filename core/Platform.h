// The few core operations that need the operating system. Windows builds use
// PlatformWin.cpp; the native build uses PlatformPortable.cpp.
#pragma once

#include <string>

// Bytes of the program's resource `name` of numeric type 100, as a
// zero-terminated text; empty when there is none.
const char* LoadResourceText(const char* name);
// The information box of the "/ih" switch: caption "Numbra Info",
// text "Сделано в Numbra.", one OK button, no owner.
void ShowInfoBox();
