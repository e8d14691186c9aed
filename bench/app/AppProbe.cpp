/*
 * Measures a program from the outside: starts it as a child process, polls its windows until they
 * are painted, times its closing and reads its peak memory. Times are gathered as lists of
 * milliseconds, which are reduced to best, median and worst before they are printed or compared.
 * Memory comes from the Windows counters and, under Wine, also from the Linux process list. That
 * second source needs the program still running, so read the memory before closing it.
 */
#include "bench/app/AppProbe.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace probe {

// Takes a copy because it sorts. An even number of runs has no middle one, so the two nearest are
// averaged: 1, 2, 4, 9 give (2 + 4) / 2 = 3. An empty list gives a default Stats.
Stats Summarise(std::vector<double> ms) {
  Stats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.Runs = int(ms.size());
  s.Best = ms.front();
  s.Median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  s.Worst = ms.back();
  return s;
}

Stats Print(const std::string& name, const std::vector<double>& ms) {
  const Stats s = Summarise(ms);
  printf("%-58s runs %3d  best %10.3f ms  median %10.3f ms  worst %10.3f ms\n", name.c_str(), s.Runs, s.Best,
         s.Median, s.Worst);
  // Flushed at once, so the line is not lost if a later step hangs or is killed.
  fflush(stdout);
  return s;
}

void PrintRatio(const std::string& figure, const Stats& road, const std::string& baseline, const Stats& base,
                const char* unit) {
  // A zero base gives the ratio 0 instead of a division by zero; 30 against 20 gives 1.50.
  const double ratio = base.Median > 0 ? road.Median / base.Median : 0;
  // Memory in whole KiB; times to the microsecond.
  const int digits = strcmp(unit, "ms") == 0 ? 3 : 0;
  printf("RATIO|%s|%.*f|%s|%s|%.*f|%.2f\n", figure.c_str(), digits, road.Median, unit, baseline.c_str(),
         digits, base.Median, ratio);
  fflush(stdout);
}

// The predicate is tried before the clock, so it runs at least once even with a timeout of 0. The
// unsigned difference stays right when GetTickCount wraps round.
bool PollUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(1);
  }
}

// WM_NULL asks nothing of the window, so a reply shows just that its thread handles messages. A
// send that fails or gets no reply in 10 seconds gives false.
bool Answers(HWND probe) {
  DWORD_PTR r;
  return SendMessageTimeoutW(probe, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r) != 0;
}

bool Painted(HWND probe, std::initializer_list<HWND> windows) {
  // The sent message is handled before the program's next WM_PAINT is made,
  // so the update regions are read after it: a region left then is a paint
  // still to come.
  if (!Answers(probe)) return false;
  for (HWND w : windows)
    if (!w || !IsWindowVisible(w) || GetUpdateRect(w, nullptr, FALSE)) return false;
  return true;
}

// A process still running is ended with exit code 99, so an abandoned run leaves nothing behind.
Process::~Process() {
  if (info_.hProcess) {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
  }
  if (info_.hThread) CloseHandle(info_.hThread);
}

bool Process::Start(const std::string& exe, const std::string& folder) {
  std::string cmd = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  return CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &info_) != 0;
}

// The message is posted, not sent, so the wait covers the whole shutdown up to the end of the
// process. A wait that runs out gives -1.
double Process::Close(HWND window, DWORD timeoutMs) {
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
  QueryPerformanceCounter(&t1);
  return double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(f.QuadPart);
}

namespace {

std::string ReadAll(const std::string& path) {
  std::string out;
  // /proc files report size 0: read until the end.
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    fclose(f);
  }
  return out;
}

// From "VmHWM:   1234 kB" strtod skips the blanks and stops at the unit, giving 1234. A missing
// key gives 0.
double StatusKiB(const std::string& status, const char* key) {
  const size_t at = status.find(key);
  return at == std::string::npos ? 0 : strtod(status.c_str() + at + strlen(key), nullptr);
}

// Wine shows the Windows path of the exe as the command line of its Unix
// process; the Linux process list, seen through the Z: drive, finds it.
std::string UnixStatusOf(const std::string& exePath) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("Z:\\proc\\*", &fd);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string found;
  do {
    // Process folders are named by number; the rest of /proc is skipped.
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] < '0' || fd.cFileName[0] > '9')
      continue;
    const std::string dir = std::string("Z:\\proc\\") + fd.cFileName;
    const std::string cmd = ReadAll(dir + "\\cmdline");
    // Only the start is compared, without regard to case, because arguments may follow the path.
    if (cmd.size() >= exePath.size() && _strnicmp(cmd.c_str(), exePath.c_str(), exePath.size()) == 0)
      found = ReadAll(dir + "\\status");
  } while (found.empty() && FindNextFileA(h, &fd));
  FindClose(h);
  return found;
}

}  // namespace

Memory PeakMemory(HANDLE process, const std::string& exePath) {
  Memory m;
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  if (GetProcessMemoryInfo(process, &pmc, sizeof pmc)) {
    m.PeakWorkingSetKiB = double(pmc.PeakWorkingSetSize) / 1024.0;
    m.PeakPagefileKiB = double(pmc.PeakPagefileUsage) / 1024.0;
  }
  // Without a readable Z:\proc the status is empty and both Vm figures are 0.
  const std::string status = UnixStatusOf(exePath);
  m.VmHWMKiB = StatusKiB(status, "VmHWM:");
  m.VmPeakKiB = StatusKiB(status, "VmPeak:");
  return m;
}

}  // namespace probe
