#include "tests/monkey/Probe.h"

#include <psapi.h>

#include <cstdlib>
#include <cstring>

namespace {

// GDI handles carry their table index in the low word. Wine's gdi32 accepts
// a handle whose high word is 0 as that index whatever the entry's
// generation, so every live object answers exactly once to a 16-bit scan
// (the probe's tests check this by creating and deleting brushes).
DWORD ScanGdiHandles() {
  DWORD n = 0;
  for (ULONG_PTR i = 1; i <= 0xFFFF; ++i)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0) ++n;
  return n;
}

// The live GDI objects of one GetObjectType kind (OBJ_PEN .. OBJ_COLORSPACE).
DWORD ScanGdiKind(DWORD kind) {
  DWORD n = 0;
  for (ULONG_PTR i = 1; i <= 0xFFFF; ++i)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) == kind) ++n;
  return n;
}

struct WindowCount {
  DWORD Pid;
  DWORD Count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lp) {
  ++reinterpret_cast<WindowCount*>(lp)->Count;
  return TRUE;
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM lp) {
  auto* c = reinterpret_cast<WindowCount*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != c->Pid) return TRUE;
  ++c->Count;
  // EnumChildWindows walks all descendants, not only the direct children.
  EnumChildWindows(hwnd, CountChild, lp);
  return TRUE;
}

DWORD CountWindows() {
  WindowCount c{GetCurrentProcessId(), 0};
  EnumWindows(CountTop, reinterpret_cast<LPARAM>(&c));
  return c.Count;
}

PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
  PROCESS_MEMORY_COUNTERS_EX m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m);
  return m;
}

}  // namespace

DWORD WINAPI ProbeGdiObjects(void*) {
  const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  return n ? n : ScanGdiHandles();
}

DWORD WINAPI ProbeUserObjects(void*) {
  const DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  return n ? n : CountWindows();
}

DWORD WINAPI ProbeMethods(void*) {
  DWORD m = 0;
  if (!GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) m |= 1;
  if (!GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) m |= 2;
  return m;
}

DWORD WINAPI ProbeIcons(void*) {
  // USER handles are (index * 2 + 0x20) in the low word; like GDI handles,
  // a high word of 0 stands for any generation of that slot under Wine.
  // GetIconInfo answers for icons and cursors only and hands back copies of
  // their bitmaps, which are deleted at once.
  DWORD n = 0;
  for (ULONG_PTR i = 0x20; i <= 0xFFFF; i += 2) {
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(i), &info)) continue;
    ++n;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
  return n;
}

DWORD WINAPI ProbePrivateKB(void*) {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  ULONGLONG bytes = 0;
  auto* at = static_cast<const char*>(si.lpMinimumApplicationAddress);
  MEMORY_BASIC_INFORMATION mbi;
  while (at < si.lpMaximumApplicationAddress && VirtualQuery(at, &mbi, sizeof mbi) == sizeof mbi) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) bytes += mbi.RegionSize;
    const char* next = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return DWORD(bytes / 1024);
}

DWORD WINAPI ProbeWorkingSetKB(void*) { return DWORD(MemoryCounters().WorkingSetSize / 1024); }
DWORD WINAPI ProbePrivateUsageKB(void*) { return DWORD(MemoryCounters().PrivateUsage / 1024); }

DWORD WINAPI ProbeServe(void*) {
  struct Counter {
    const char* Name;
    LPTHREAD_START_ROUTINE Run;
  };
  static const Counter kCounters[] = {{"ProbeGdiObjects", ProbeGdiObjects},
                                      {"ProbeUserObjects", ProbeUserObjects},
                                      {"ProbeIcons", ProbeIcons},
                                      {"ProbeMethods", ProbeMethods},
                                      {"ProbePrivateKB", ProbePrivateKB},
                                      {"ProbeWorkingSetKB", ProbeWorkingSetKB},
                                      {"ProbePrivateUsageKB", ProbePrivateUsageKB}};
  const std::wstring name = monkey::ProbePipeName(GetCurrentProcessId());
  for (;;) {
    HANDLE pipe =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 64, 64, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return 1;
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      char request[64];
      DWORD got = 0;
      while (ReadFile(pipe, request, sizeof request - 1, &got, nullptr) && got > 0) {
        request[got] = '\0';
        long long answer = -1;
        for (const Counter& c : kCounters)
          if (std::strcmp(c.Name, request) == 0) answer = c.Run(nullptr);
        if (std::strncmp(request, monkey::kGdiKindRequest, std::strlen(monkey::kGdiKindRequest)) == 0)
          answer = ScanGdiKind(DWORD(std::atoi(request + std::strlen(monkey::kGdiKindRequest))));
        DWORD put = 0;
        if (!WriteFile(pipe, &answer, sizeof answer, &put, nullptr)) break;
      }
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
  }
}
