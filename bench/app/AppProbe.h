// What bench_app.exe needs to watch another Windows process: start it, find
// its windows, tell when everything it shows is painted, read its memory.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace probe {

// Best, median and worst of a set of times in milliseconds.
struct Stats {
  int Runs = 0;
  double Best = 0, Median = 0, Worst = 0;
};
Stats Summarise(std::vector<double> ms);
// One line "name  runs  best  median  worst" on stdout; returns the figures.
Stats Print(const std::string& name, const std::vector<double>& ms);
// One machine-readable line for the summary of scripts/bench.sh:
//   RATIO|figure|median|unit|baseline|baseline median|ratio
void PrintRatio(const std::string& figure, const Stats& road, const std::string& baseline, const Stats& base,
                const char* unit = "ms");

// Polls pred every millisecond or so until it holds; false after timeoutMs.
bool PollUntil(const std::function<bool()>& pred, DWORD timeoutMs = 60000);

// The process behind probe answered a sent message (so it is back in its
// message loop), and each window is visible with no update region left.
bool Painted(HWND probe, std::initializer_list<HWND> windows);
// The same, but for windows that must be hidden.
bool Answers(HWND probe);

// A process started in a folder, killed when the object goes if it is still running.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();
  bool Start(const std::string& exe, const std::string& folder);
  // Posts WM_CLOSE to window and waits for the end; the time in ms, or -1.
  double Close(HWND window, DWORD timeoutMs = 20000);
  HANDLE Handle() const { return info_.hProcess; }
  HANDLE Thread() const { return info_.hThread; }  // the first thread: the GUI thread
  DWORD Id() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_{};
};

// Peak memory of a running process, in KiB, as GetProcessMemoryInfo reports
// it through the process handle, and as Linux reports it for the Wine
// process that runs the exe (VmHWM / VmPeak of /proc/<pid>/status read
// through the Z: drive; 0 when not found, e.g. on Windows).
struct Memory {
  double PeakWorkingSetKiB = 0, PeakPagefileKiB = 0;
  double VmHWMKiB = 0, VmPeakKiB = 0;
};
Memory PeakMemory(HANDLE process, const std::string& exePath);

}  // namespace probe
