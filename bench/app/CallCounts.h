// The counts of window-manager calls that CallCounter.cpp keeps in a counted
// program, in a shared memory block named after its process id, and what
// bench_app.exe reads from it.
#pragma once

#include <windows.h>

#include <string>

namespace callcount {

enum class Fn {
  SetWindowPos,
  MoveWindow,
  InvalidateRect,
  RedrawWindow,
  UpdateWindow,
  ShowWindow,
  SendMessageA,
  SendMessageW,
  PostMessageA,
  PostMessageW,
  SetWindowLongA,
  SetWindowLongW,
  CreateWindowExA,
  CreateWindowExW,
  Count
};

inline constexpr const char* kNames[] = {
    "SetWindowPos",   "MoveWindow",     "InvalidateRect",  "RedrawWindow",   "UpdateWindow",
    "ShowWindow",     "SendMessageA",   "SendMessageW",    "PostMessageA",   "PostMessageW",
    "SetWindowLongA", "SetWindowLongW", "CreateWindowExA", "CreateWindowExW"};
static_assert(sizeof kNames / sizeof kNames[0] == size_t(Fn::Count));

struct Block {
  volatile LONG Calls[int(Fn::Count)];
  volatile LONG Sent[0x10000];  // SendMessageA/W by message number
  // Where SetWindowPos, ShowWindow and InvalidateRect were called from (return
  // addresses, the first kCallers of each).
  static constexpr int kCallers = 512;
  volatile LONG Callers[3][kCallers];
};

inline std::string BlockName(DWORD pid) { return "Local\\NuWindowCalls." + std::to_string(pid); }

// A copy of the counts of the process pid so far; false when it keeps none.
// sent, when given, gets the SendMessage counts by message number.
inline bool Read(DWORD pid, LONG (&out)[int(Fn::Count)], LONG* sent = nullptr) {
  HANDLE map = OpenFileMappingA(FILE_MAP_READ, FALSE, BlockName(pid).c_str());
  if (!map) return false;
  const auto* b = static_cast<const Block*>(MapViewOfFile(map, FILE_MAP_READ, 0, 0, sizeof(Block)));
  if (b)
    for (int i = 0; i < int(Fn::Count); ++i) out[i] = b->Calls[i];
  if (b && sent)
    for (int i = 0; i < 0x10000; ++i) sent[i] = b->Sent[i];
  if (b) UnmapViewOfFile(b);
  CloseHandle(map);
  return b != nullptr;
}

}  // namespace callcount
