// A counting shim for the benchmark builds only: linked into a copy of a
// program (chartdemo_counted.exe, same_windows_counted.exe), it counts the
// program's calls of the window manager's functions from before WinMain to
// the end. A static constructor replaces the user32 entries of the import
// address tables of the exe and of rmchart.dll (loaded before it, as an
// import of the exe) with counting forwarders; calls that Wine's own DLLs
// make inside user32 or comctl32 are not counted, for either program. The
// counts live in a named shared memory block (CallCounts.h) that
// bench_app.exe reads while the program runs.
#include <windows.h>

#include <cstring>

#include "bench/app/CallCounts.h"

namespace {

callcount::Block* g_block = nullptr;

void Count(callcount::Fn f) {
  if (g_block) InterlockedIncrement(&g_block->Calls[int(f)]);
}

// Keeps the caller's address of the n-th call of the functions whose callers are listed.
void NoteCaller(callcount::Fn f, void* ret) {
  const int row = f == callcount::Fn::SetWindowPos     ? 0
                  : f == callcount::Fn::ShowWindow     ? 1
                  : f == callcount::Fn::InvalidateRect ? 2
                                                       : -1;
  if (!g_block || row < 0) return;
  const LONG n = g_block->Calls[int(f)] - 1;
  if (n >= 0 && n < callcount::Block::kCallers)
    g_block->Callers[row][n] = LONG(reinterpret_cast<LONG_PTR>(ret));
}

// One forwarder per function: counts, then calls the original entry.
#define NU_FORWARD(name, ret, params, args)                       \
  using name##Type = ret(WINAPI*) params;                         \
  name##Type g_##name = nullptr;                                  \
  ret WINAPI Counted##name params {                               \
    Count(callcount::Fn::name);                                   \
    NoteCaller(callcount::Fn::name, __builtin_return_address(0)); \
    return g_##name args;                                         \
  }

NU_FORWARD(SetWindowPos, BOOL, (HWND a, HWND b, int c, int d, int e, int f, UINT g), (a, b, c, d, e, f, g))
NU_FORWARD(MoveWindow, BOOL, (HWND a, int b, int c, int d, int e, BOOL f), (a, b, c, d, e, f))
NU_FORWARD(InvalidateRect, BOOL, (HWND a, const RECT* b, BOOL c), (a, b, c))
NU_FORWARD(RedrawWindow, BOOL, (HWND a, const RECT* b, HRGN c, UINT d), (a, b, c, d))
NU_FORWARD(UpdateWindow, BOOL, (HWND a), (a))
NU_FORWARD(ShowWindow, BOOL, (HWND a, int b), (a, b))
#define NU_FORWARD_SEND(name)                                        \
  using name##Type = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);   \
  name##Type g_##name = nullptr;                                     \
  LRESULT WINAPI Counted##name(HWND a, UINT b, WPARAM c, LPARAM d) { \
    Count(callcount::Fn::name);                                      \
    if (g_block) InterlockedIncrement(&g_block->Sent[b & 0xFFFF]);   \
    return g_##name(a, b, c, d);                                     \
  }
NU_FORWARD_SEND(SendMessageA)
NU_FORWARD_SEND(SendMessageW)
#undef NU_FORWARD_SEND
NU_FORWARD(PostMessageA, BOOL, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d))
NU_FORWARD(PostMessageW, BOOL, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d))
NU_FORWARD(SetWindowLongA, LONG, (HWND a, int b, LONG c), (a, b, c))
NU_FORWARD(SetWindowLongW, LONG, (HWND a, int b, LONG c), (a, b, c))
NU_FORWARD(CreateWindowExA, HWND,
           (DWORD a, LPCSTR b, LPCSTR c, DWORD d, int e, int f, int g, int h, HWND i, HMENU j, HINSTANCE k,
            LPVOID l),
           (a, b, c, d, e, f, g, h, i, j, k, l))
NU_FORWARD(CreateWindowExW, HWND,
           (DWORD a, LPCWSTR b, LPCWSTR c, DWORD d, int e, int f, int g, int h, HWND i, HMENU j, HINSTANCE k,
            LPVOID l),
           (a, b, c, d, e, f, g, h, i, j, k, l))
#undef NU_FORWARD

struct Patch {
  const char* Name;
  void* Counted;
  void** Original;
};

#define NU_PATCH(name) \
  { #name, reinterpret_cast < void*>(&Counted##name), reinterpret_cast < void**>(&g_##name) }
const Patch kPatches[] = {NU_PATCH(SetWindowPos),    NU_PATCH(MoveWindow),     NU_PATCH(InvalidateRect),
                          NU_PATCH(RedrawWindow),    NU_PATCH(UpdateWindow),   NU_PATCH(ShowWindow),
                          NU_PATCH(SendMessageA),    NU_PATCH(SendMessageW),   NU_PATCH(PostMessageA),
                          NU_PATCH(PostMessageW),    NU_PATCH(SetWindowLongA), NU_PATCH(SetWindowLongW),
                          NU_PATCH(CreateWindowExA), NU_PATCH(CreateWindowExW)};
#undef NU_PATCH

// The original entries, looked up once in user32 itself (the same addresses
// the loader put into every import table).
void LookUpOriginals() {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  for (const Patch& p : kPatches)
    if (!*p.Original) *p.Original = reinterpret_cast<void*>(GetProcAddress(user32, p.Name));
}

// Replaces the user32 imports of module that name one of the counted functions.
void PatchImports(HMODULE module) {
  if (!module) return;
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + imp->Name), "user32.dll") != 0) continue;
    if (!imp->OriginalFirstThunk) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name = reinterpret_cast<const char*>(
          reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      for (const Patch& p : kPatches) {
        if (std::strcmp(name, p.Name) != 0) continue;
        DWORD old = 0;
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(p.Counted);
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      }
    }
  }
}

struct Install {
  Install() {
    HANDLE map =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(callcount::Block),
                           callcount::BlockName(GetCurrentProcessId()).c_str());
    if (!map) return;
    // The mapping stays open for the life of the process.
    g_block = static_cast<callcount::Block*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 0));
    LookUpOriginals();
    PatchImports(GetModuleHandleA(nullptr));
    PatchImports(GetModuleHandleA("rmchart.dll"));
  }
};
// Before the program's own static objects: they may already make windows.
Install g_install __attribute__((init_priority(101)));

}  // namespace
