// monkey_probe.dll: loaded into the program under watch, it counts what that
// process holds. Every counter is a thread routine whose exit code is the
// answer; ProbeServe, started once in the process, runs them for requests
// that come through a pipe.
#pragma once

#include <windows.h>

#include <string>

#define MONKEY_PROBE_API extern "C" __declspec(dllexport)

// GDI objects of this process: GetGuiResources when it answers (Windows),
// else the handles GetObjectType accepts (Wine, where GetGuiResources is 0).
MONKEY_PROBE_API DWORD WINAPI ProbeGdiObjects(void*);
// USER objects: GetGuiResources when it answers, else the windows of this
// process (top-level and all their descendants).
MONKEY_PROBE_API DWORD WINAPI ProbeUserObjects(void*);
// Icons and cursors alive in this process, found through the USER handle
// table (0 when that table cannot be walked).
MONKEY_PROBE_API DWORD WINAPI ProbeIcons(void*);
// Which way the counts above came: bit 0 set = GDI by handle scan, bit 1 set =
// USER by window enumeration (clear = GetGuiResources).
MONKEY_PROBE_API DWORD WINAPI ProbeMethods(void*);
// Committed private memory (VirtualQuery walk over the user address space), KB.
MONKEY_PROBE_API DWORD WINAPI ProbePrivateKB(void*);
// GetProcessMemoryInfo of the own process: working set and private usage, KB.
MONKEY_PROBE_API DWORD WINAPI ProbeWorkingSetKB(void*);
MONKEY_PROBE_API DWORD WINAPI ProbePrivateUsageKB(void*);
// Serves the counters on ProbePipeName(own process id) until the process ends:
// a request is a counter's export name, the answer its value as 8 bytes (-1
// for an unknown name). "ProbeGdiKind N" counts the live GDI objects whose
// GetObjectType is N, by the same scan. One client at a time; the next may
// come after it.
MONKEY_PROBE_API DWORD WINAPI ProbeServe(void*);

namespace monkey {
inline constexpr const char* kGdiKindRequest = "ProbeGdiKind ";
// The pipe ProbeServe of process pid listens on.
inline std::wstring ProbePipeName(DWORD pid) { return L"\\\\.\\pipe\\monkey-probe-" + std::to_wstring(pid); }
}  // namespace monkey
