/*
 * Converts text in two passes: one measures, the next fills.
 */
#include "platform/Widen.h"

#include <windows.h>

namespace rmc {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  // With an explicit length instead of -1, n counts no terminator.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
  return w;
}

}  // namespace rmc
