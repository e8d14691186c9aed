// SystemDll: functions of system DLLs that a program needs only now and then,
// loaded at their first use instead of at its start. Under Wine every DLL a
// program imports is mapped and started before WinMain, and one such as
// comdlg32.dll brings shell32.dll, winspool.drv and more with it.
#pragma once

#include <windows.h>

namespace winlib {

// The function name of the DLL dll in the system folder (never one beside the
// program or in the working folder); null when either is missing. The DLL stays
// loaded for the life of the process.
FARPROC SystemProc(const wchar_t* dll, const char* name);

// SystemProc as a pointer of the function's type F.
template <class F>
F SystemFunction(const wchar_t* dll, const char* name) {
  // Through void*: GCC warns on a direct cast between function pointer types.
  return reinterpret_cast<F>(reinterpret_cast<void*>(SystemProc(dll, name)));
}

}  // namespace winlib
