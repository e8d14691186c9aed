// Widen: the library's one UTF-8 -> UTF-16 conversion, for the wide Windows
// functions (file names, GDI+ texts and font families). Windows build only
// (Widen.cpp); the window layer has its own (winlib/WideText.h), as the
// library includes nothing of the program.
#pragma once

#include <string>

namespace rmc {

// UTF-8 as UTF-16. An invalid byte becomes U+FFFD (MultiByteToWideChar's rule
// without MB_ERR_INVALID_CHARS).
std::wstring Widen(const std::string& utf8);

}  // namespace rmc
