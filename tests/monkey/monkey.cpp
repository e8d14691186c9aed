// monkey.exe: starts chartdemo.exe from a private copy of its folder and
// works it with random user actions, checking after each that it still
// answers and lives, and sampling its GDI, USER and memory use.
//
//   monkey.exe [--actions N] [--seed S] [--app FOLDER] [--sample-every K] [--log] [--kinds] [--stop-after N]
//
// --log prints every action; --kinds prints the GDI kinds that changed at
// every sample; --stop-after N leaves the program running after action N, to
// look at the state it reached; --limit-ms changes the 2000 ms answer limit (to
// look at a slow step, never for a pass).
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/AppDriver.h"
#include "tests/monkey/Actions.h"
#include "tests/monkey/Input.h"
#include "tests/monkey/Probe.h"
#include "tests/monkey/RemoteProbe.h"

namespace {

using namespace monkey;

struct Options {
  int Actions = 1000;
  uint32_t Seed = 20261222;
  std::string App;
  int SampleEvery = 0;  // 0: a twentieth of the actions
  bool Log = false;
  bool Kinds = false;  // GDI objects by kind at every sample, not only at both ends
  int StopAfter = 0;   // ends the driver after this action, leaving the program running
};

// Growth allowed from the sample at the end of the warm-up to the end.
constexpr long kGdiSlack = 16, kUserSlack = 2, kIconSlack = 2, kPrivateSlackKB = 4096,
               kWorkingSetSlackKB = 16384;

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--actions" && hasValue)
      o.Actions = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue)
      o.Seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--app" && hasValue)
      o.App = argv[++i];
    else if (a == "--sample-every" && hasValue)
      o.SampleEvery = std::atoi(argv[++i]);
    else if (a == "--limit-ms" && hasValue)
      g_limitMs = DWORD(std::atoi(argv[++i]));
    else if (a == "--log")
      o.Log = true;
    else if (a == "--kinds")
      o.Kinds = true;
    else if (a == "--stop-after" && hasValue)
      o.StopAfter = std::atoi(argv[++i]);
    else
      return false;
  }
  if (o.SampleEvery <= 0) o.SampleEvery = o.Actions / 20 > 0 ? o.Actions / 20 : 1;
  return o.Actions > 0;
}

std::string ExeFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of('\\'));
}

// The program, its library, samples and pictures, copied into a fresh folder
// under %TEMP%: whatever the run saves stays there.
bool CopyApp(const std::string& from, std::string& to) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  to = std::string(temp) + "monkey-" + std::to_string(GetCurrentProcessId()) + "-" +
       std::to_string(GetTickCount());
  if (!CreateDirectoryA(to.c_str(), nullptr)) return false;
  int copied = 0;
  for (const char* pattern : {"*.exe", "*.dll", "*.rmc", "*.jpg"}) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\" + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      if (!CopyFileA((from + "\\" + fd.cFileName).c_str(), (to + "\\" + fd.cFileName).c_str(), FALSE))
        return false;
      ++copied;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  return copied >= 2;
}

void RemoveFolder(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolder(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

struct Sample {
  std::string Label;
  int Action;
  long long Gdi, User, Icons, PrivateKB, WorkingSetKB, PrivateUsageKB;
  // GDI objects by GetObjectType kind (index = OBJ_PEN .. OBJ_COLORSPACE),
  // taken at the baseline and at the end only: they say what piled up.
  std::vector<long long> Kinds;
};

constexpr const char* kGdiKindNames[] = {"",
                                         "pens",
                                         "brushes",
                                         "DCs",
                                         "metafile DCs",
                                         "palettes",
                                         "fonts",
                                         "bitmaps",
                                         "regions",
                                         "metafiles",
                                         "memory DCs",
                                         "extended pens",
                                         "enhanced metafile DCs",
                                         "enhanced metafiles",
                                         "colour spaces"};

// One probe call; a call that does not come back in time is reported (and
// shows as -1, which fails the flatness check).
long long Probe(const RemoteProbe& probe, const char* name) {
  const DWORD start = GetTickCount();
  const long long v = probe.Call(name, 8000);
  if (v < 0)
    std::printf("probe %s did not answer (%lu ms)\n", name,
                static_cast<unsigned long>(GetTickCount() - start));
  return v;
}

Sample Take(const RemoteProbe& probe, const std::string& label, int action) {
  Sample s{label, action, 0, 0, 0, 0, 0, 0, {}};
  s.Gdi = Probe(probe, "ProbeGdiObjects");
  s.User = Probe(probe, "ProbeUserObjects");
  s.Icons = Probe(probe, "ProbeIcons");
  s.PrivateKB = Probe(probe, "ProbePrivateKB");
  s.WorkingSetKB = Probe(probe, "ProbeWorkingSetKB");
  s.PrivateUsageKB = Probe(probe, "ProbePrivateUsageKB");
  return s;
}

void TakeKinds(const RemoteProbe& probe, Sample& s) {
  s.Kinds.assign(std::size(kGdiKindNames), 0);
  for (size_t k = 1; k < s.Kinds.size(); ++k)
    s.Kinds[k] = probe.Call((std::string(kGdiKindRequest) + std::to_string(k)).c_str(), 8000);
}

void PrintKinds(const Sample& from, const Sample& to) {
  if (from.Kinds.size() != to.Kinds.size()) return;
  std::printf("\nGDI objects by kind, baseline -> end:");
  for (size_t k = 1; k < to.Kinds.size(); ++k)
    if (from.Kinds[k] || to.Kinds[k])
      std::printf(" %s %lld -> %lld;", kGdiKindNames[k], from.Kinds[k], to.Kinds[k]);
  std::printf("\n");
}

// The kinds that changed since the previous sample, on one line.
void PrintKindChanges(const Sample& from, const Sample& to) {
  if (from.Kinds.size() != to.Kinds.size()) return;
  std::string line;
  for (size_t k = 1; k < to.Kinds.size(); ++k)
    if (from.Kinds[k] != to.Kinds[k])
      line += " " + std::string(kGdiKindNames[k]) + " " + std::to_string(from.Kinds[k]) + " -> " +
              std::to_string(to.Kinds[k]) + ";";
  if (!line.empty()) std::printf("  kinds:%s\n", line.c_str());
}

void PrintSample(const Sample& s) {
  std::printf("%-8s %7d %6lld %5lld %6lld %9lld %9lld %9lld\n", s.Label.c_str(), s.Action, s.Gdi, s.User,
              s.Icons, s.PrivateKB, s.WorkingSetKB, s.PrivateUsageKB);
  std::fflush(stdout);
}

struct Column {
  const char* Name;
  long long Sample::*Field;
  long Slack;
};

const Column kColumns[] = {{"GDI objects", &Sample::Gdi, kGdiSlack},
                           {"USER (windows)", &Sample::User, kUserSlack},
                           {"icons/cursors", &Sample::Icons, kIconSlack},
                           {"private KB", &Sample::PrivateKB, kPrivateSlackKB},
                           {"working set KB", &Sample::WorkingSetKB, kWorkingSetSlackKB},
                           {"PrivateUsage KB", &Sample::PrivateUsageKB, kWorkingSetSlackKB}};

// Prints first/last/min/max per figure and checks the growth from the
// baseline sample to the last; false when a figure grew beyond its slack.
bool Flat(const std::vector<Sample>& samples, size_t baseline) {
  bool ok = true;
  std::printf("\n%-16s %9s %9s %9s %9s %9s %8s %6s\n", "figure", "first", "baseline", "last", "min", "max",
              "growth", "slack");
  for (const Column& c : kColumns) {
    long long lo = samples[0].*c.Field, hi = lo;
    for (const Sample& s : samples)
      lo = s.*c.Field < lo ? s.*c.Field : lo, hi = s.*c.Field > hi ? s.*c.Field : hi;
    const long long base = samples[baseline].*c.Field, last = samples.back().*c.Field;
    const long long growth = last - base;
    const bool fine = growth <= c.Slack && lo >= 0;
    ok = ok && fine;
    std::printf("%-16s %9lld %9lld %9lld %9lld %9lld %+8lld %6ld %s\n", c.Name, samples[0].*c.Field, base,
                last, lo, hi, growth, c.Slack, fine ? "ok" : "GREW");
  }
  return ok;
}

// Watches the driver itself: a call that blocks (a message to a hung program
// the driver could not send with a timeout) ends the run with a report.
struct Watchdog {
  std::atomic<int> Action{0};
  std::atomic<DWORD> Since{0};
  std::mutex Lock;
  std::string What;
  HANDLE Process = nullptr;
  uint32_t Seed = 0;
  void Begin(int action, const std::string& what) {
    std::lock_guard<std::mutex> g(Lock);
    What = what;
    Action = action;
    Since = GetTickCount();
  }
  void Run() {
    for (;;) {
      Sleep(500);
      const DWORD since = Since;
      if (since && GetTickCount() - since > 120000) {
        std::lock_guard<std::mutex> g(Lock);
        std::printf("FAIL action %d (%s): the driver was blocked for 120 s (seed %u)\n", int(Action),
                    What.c_str(), Seed);
        std::fflush(stdout);
        if (Process) TerminateProcess(Process, 98);
        ExitProcess(1);
      }
    }
  }
};

Watchdog g_watchdog;

std::deque<std::string> g_recent;  // the last actions, shown with a failure

int Fail(const Options& o, int action, const std::string& what, const std::string& reason, HANDLE process) {
  std::printf(
      "\nFAIL action %d (%s): %s\nseed %u; replay: monkey.exe --seed %u --actions %d --log\nlast actions:\n",
      action, what.c_str(), reason.c_str(), o.Seed, o.Seed, action);
  for (const std::string& r : g_recent) std::printf("  %s\n", r.c_str());
  std::fflush(stdout);
  if (process) TerminateProcess(process, 97);
  return 1;
}

// After an action: the program answers every form within the limit once per
// message the action posted (each round lets it take one posted message from
// its queue), and is still alive. Empty when fine.
std::string Check(World& w, HANDLE process) {
  for (int round = 0; round <= w.Posted; ++round)
    for (HWND f : w.VisibleForms())
      if (!Responds(f)) return "no answer: " + g_stall.What;
  if (g_stall.Happened) return "no answer: " + g_stall.What;
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    char buf[64];
    std::snprintf(buf, sizeof buf, "the program ended (exit code 0x%08lX)", static_cast<unsigned long>(code));
    return buf;
  }
  if (!IsWindow(w.Main)) return "the main window is gone";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: monkey.exe [--actions N] [--seed S] [--app FOLDER] [--sample-every K] [--log] "
                 "[--kinds] [--stop-after N]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IOLBF, 4096);
  std::printf("seed %u\nactions %d, sample every %d, limit %lu ms per message\n", o.Seed, o.Actions,
              o.SampleEvery, static_cast<unsigned long>(g_limitMs));
  const std::string source = o.App.empty() ? e2e::AppFolder() : o.App;
  std::string folder;
  if (!CopyApp(source, folder)) {
    std::printf("cannot copy the program from %s\n", source.c_str());
    return 2;
  }
  std::printf("program copied from %s to %s\n", source.c_str(), folder.c_str());

  testwin::ChildProcess process;
  if (!process.Start(folder + "\\chartdemo.exe", "", folder)) {
    std::printf("cannot start chartdemo.exe\n");
    RemoveFolder(folder);
    return 2;
  }
  World w;
  w.Pid = process.Id();
  w.Folder = folder;
  w.Main = e2e::FindTopWindow(w.Pid, L"RMChart v1.0", 30000);
  if (w.Main) w.C = e2e::FindMainControls(w.Main);
  if (!w.Main || !w.C.AllFound()) {
    std::printf("the main window or its controls were not found\n");
    return 2;
  }
  RemoteProbe probe;
  if (!probe.Inject(process.Handle(), ExeFolder() + "\\monkey_probe.dll")) {
    std::printf("probe: %s\n", probe.Error().c_str());
    return 2;
  }
  const long long methods = probe.Call("ProbeMethods");
  std::printf(
      "GDI: %s; USER: %s; icons/cursors: USER handle scan with GetIconInfo\n",
      methods & 1 ? "live handles by GetObjectType scan (GetGuiResources answers 0)" : "GetGuiResources",
      methods & 2 ? "windows of the process (GetGuiResources answers 0)" : "GetGuiResources");
  std::printf(
      "memory: private KB = committed private pages (VirtualQuery walk); working set and PrivateUsage from "
      "GetProcessMemoryInfo in the process\n");

  g_watchdog.Process = process.Handle();
  g_watchdog.Seed = o.Seed;
  std::thread([] { g_watchdog.Run(); }).detach();

  const DWORD started = GetTickCount();
  std::vector<Sample> samples;
  std::printf("\n%-8s %7s %6s %5s %6s %9s %9s %9s\n", "sample", "action", "gdi", "user", "icons", "privKB",
              "wsKB", "pusageKB");
  std::string why;
  g_watchdog.Begin(0, "warm-up tour");
  if (!WarmUp(w, why)) return Fail(o, 0, "warm-up tour", why, process.Handle());
  Normalize(w, source);
  if (const std::string bad = Check(w, process.Handle()); !bad.empty())
    return Fail(o, 0, "warm-up tour", bad, process.Handle());
  samples.push_back(Take(probe, "start", 0));
  if (o.Kinds) TakeKinds(probe, samples.back());
  PrintSample(samples.back());

  Rng rng(o.Seed);
  const int warmEnd = o.Actions / 10;
  size_t baseline = 0;
  int skipped = 0;
  for (int i = 1; i <= o.Actions; ++i) {
    w.Posted = 0;
    g_watchdog.Begin(i, "(choosing)");
    const DWORD actionStart = GetTickCount();
    const std::string what = RandomAction(w, rng);
    g_watchdog.Begin(i, what);
    if (what.find("skipped") != std::string::npos) ++skipped;
    g_recent.push_back(std::to_string(i) + " " + what);
    if (g_recent.size() > 25) g_recent.pop_front();
    if (const std::string bad = Check(w, process.Handle()); !bad.empty())
      return Fail(o, i, what, bad, process.Handle());
    if (!w.SaveFaults.empty())
      return Fail(o, i, what, "the save of the plain name \"" + w.SaveFaults[0] + "\" wrote no file",
                  process.Handle());
    if (o.Log)
      std::printf("%d %s [%lu ms]\n", i, what.c_str(),
                  static_cast<unsigned long>(GetTickCount() - actionStart));
    if (i % o.SampleEvery == 0 || i == warmEnd) {
      g_watchdog.Begin(i, "sampling after: " + what);
      // The baseline is taken from the fixed state the end is taken from.
      if (i == warmEnd) Normalize(w, source);
      samples.push_back(Take(probe, i == warmEnd ? "baseline" : "", i));
      if (i == warmEnd) baseline = samples.size() - 1;
      if (i == warmEnd || o.Kinds) TakeKinds(probe, samples.back());
      PrintSample(samples.back());
      if (o.Kinds) PrintKindChanges(samples[samples.size() - 2], samples.back());
    }
    if (i == o.StopAfter) {
      std::printf("stopped after action %d; the program (pid %lu) keeps running in %s\n", i,
                  static_cast<unsigned long>(w.Pid), folder.c_str());
      std::fflush(stdout);
      std::_Exit(0);
    }
  }
  g_watchdog.Begin(o.Actions, "final sample");
  Normalize(w, source);
  if (const std::string bad = Check(w, process.Handle()); !bad.empty())
    return Fail(o, o.Actions, "bringing the program to its fixed state", bad, process.Handle());
  samples.push_back(Take(probe, "end", o.Actions));
  TakeKinds(probe, samples.back());
  PrintSample(samples.back());
  const double seconds = (GetTickCount() - started) / 1000.0;

  const bool flat = Flat(samples, baseline);
  PrintKinds(samples[baseline], samples.back());
  // Closed the way the user closes it: the main form's close box.
  g_watchdog.Begin(o.Actions, "closing");
  PostMessageA(w.Main, WM_SYSCOMMAND, SC_CLOSE, 0);
  const long code = process.Wait(15000);
  g_watchdog.Since = 0;
  std::printf("\n%d actions (%d skipped: window hidden) in %.1f s, %.1f actions/s; exit code %ld\n",
              o.Actions, skipped, seconds, o.Actions / seconds, code);
  if (code != 0) {
    std::printf("FAIL: the program %s (seed %u)\n",
                code < 0 ? "did not end within 15 s of closing" : "ended with a non-zero code", o.Seed);
    return 1;
  }
  for (int attempt = 0; attempt < 20 && GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
       ++attempt) {
    RemoveFolder(folder);
    Sleep(100);
  }
  if (!flat) {
    std::printf("FAIL: a figure grew beyond its slack after the warm-up (seed %u)\n", o.Seed);
    return 1;
  }
  std::printf("PASS\n");
  return 0;
}
