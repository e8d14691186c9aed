// A sampling profiler for another process's GUI thread: every couple of
// milliseconds the thread is suspended, its instruction pointer read and the
// thread resumed. The samples are then named by module and by the nearest
// symbol before them (the exe's own COFF symbols, the exports of DLLs), which
// shows where a slow road spends its time without touching the program.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace probe {

class Sampler {
 public:
  Sampler(HANDLE process, HANDLE thread) : process_(process), thread_(thread) {}
  Sampler(const Sampler&) = delete;
  Sampler& operator=(const Sampler&) = delete;
  ~Sampler() { Stop(); }
  void Start();
  // Stops sampling; the instruction pointers seen since Start.
  std::vector<DWORD> Stop();

 private:
  static DWORD WINAPI Run(void* self);
  HANDLE process_, thread_, worker_ = nullptr;
  std::atomic<bool> stop_{false};
  std::vector<DWORD> samples_;
};

// Prints where the samples fall: the share of each module, then the share of
// the most frequent symbols (exe symbols demangled). Code outside every
// module is Wine's Unix side (wineserver calls, X11, the Unix parts of
// ntdll and win32u).
void PrintProfile(const std::string& title, HANDLE process, const std::vector<DWORD>& samples, int top = 12);

}  // namespace probe
