#include "winlib/SystemDll.h"

#include <string>

namespace winlib {

FARPROC SystemProc(const wchar_t* dll, const char* name) {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, n) + L"\\" + dll;
  // A DLL already loaded is found again (its count goes up once per call site:
  // each caller keeps what it looked up).
  HMODULE module = LoadLibraryW(path.c_str());
  return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace winlib
