// The text of the layers above is UTF-8; Windows' own text is UTF-16. These
// two conversions are the only way text crosses between them, so the result
// never depends on the process's ANSI code page (CP_ACP).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winlib {

// UTF-8 as UTF-16. An invalid byte becomes U+FFFD (MultiByteToWideChar's rule
// without MB_ERR_INVALID_CHARS).
std::wstring Wide(std::string_view utf8);
// UTF-16 as UTF-8. A lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

}  // namespace winlib
