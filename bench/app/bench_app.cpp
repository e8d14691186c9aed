// Whole-application figures of chartdemo.exe, each against a baseline timed
// in the same run under the same Wine, and where the time of a slow road goes.
//   1. start-up to the first painted chart, against a minimal Win32 program
//      and against a bare program that makes the same windows and chart
//      (same_windows_win32.exe); peak memory; closing
//   1b. the window-manager calls of both from start to the painted chart,
//      counted in copies linked with CallCounter.cpp, and the chart's renders
//   2. the "Set Data" road (open the data window, send its rows) with the 76
//      generated rows and with 100,000 pasted rows, against parsing the same
//      text with strtod here; the paste on its own
//   3. one scroll step of the chart against one RMC_DRAW + paint of the same chart here
// Times are QueryPerformanceCounter from here, over repeated runs. Lines
// "RATIO|..." feed the summary of scripts/bench.sh.
//   wine bench_app.exe [runs] [start]  (LC_ALL=ru_RU.UTF-8, as chartdemo.exe needs)
//   "start": parts 1 and 1b only; "wine bench_app.exe windows" prints the
//   window table of same_windows_win32.cpp from a running chartdemo.exe
#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <objidl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/app/AppProbe.h"
#include "bench/app/CallCounts.h"
#include "bench/app/Sampler.h"
#include "bench/support/WinClock.h"
#include "chart/ColumnData.h"
#include "controls/nuMemo.h"
#include "rmchart/rmchart.h"
#include "tests/e2e/AppDriver.h"
#include "tests/support/WinTestSupport.h"
#include "win/nuMainForm.h"

namespace {

using benchclock::Now;
using probe::Print;
using probe::PrintRatio;
using probe::Stats;

int g_runs = 5;

double MsSince(double t0) { return (Now() - t0) * 1000.0; }

std::string HarnessFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\'));
}

// ---------------------------------------------------------------- data rows

// n rows "<year>г;<value>" joined by CR LF (no final line break), in UTF-8
// like every text of the program.
std::string MakeRows(int n) {
  std::string s;
  s.reserve(size_t(n) * 10);
  for (int i = 0; i < n; ++i) {
    if (i) s += "\r\n";
    s += std::to_string(1950 + i % 76) + "г;" + std::to_string(15 + (i * 7919) % 86);
  }
  return s;
}

// The baseline of the data roads: rows split at CR LF, the label before ';',
// the value after it read by strtod.
struct Parsed {
  std::vector<std::string_view> Labels;
  std::vector<double> Values;
};
void ParseRows(const std::string& text, Parsed& out) {
  out.Labels.clear();
  out.Values.clear();
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    const std::string_view row(text.data() + from, end - from);
    const size_t semi = row.find(';');
    out.Labels.push_back(row.substr(0, semi));
    out.Values.push_back(semi == std::string_view::npos ? 0 : strtod(row.data() + semi + 1, nullptr));
    from = end + 2;
  }
}

Stats ParseBaseline(const std::string& text, int rows) {
  Parsed p;
  const int runs = rows > 1000 ? 21 : 201;
  ParseRows(text, p);  // warm the vectors
  const Stats s = Print("baseline: strtod parse of " + std::to_string(rows) + " rows here",
                        benchclock::SortedRunsMs([&] { ParseRows(text, p); }, runs));
  if (int(p.Values.size()) != rows) printf("  !! parsed %zu rows, expected %d\n", p.Values.size(), rows);
  return s;
}

// ---------------------------------------------------------------- the library, loaded here

// rmchart.dll of the application folder, the very file chartdemo.exe loads.
struct Rmc {
  decltype(&RMC_CREATECHARTFROMFILE) CreateFromFile = nullptr;
  decltype(&RMC_DELETECHART) Delete = nullptr;
  decltype(&RMC_DRAW) Draw = nullptr;
  decltype(&RMC_SETSERIESDATA) SetSeriesData = nullptr;
  decltype(&RMC_SETSERIESDATARANGE) SetSeriesDataRange = nullptr;
  decltype(&RMC_SETLAXCOUNT) SetLaxCount = nullptr;
  decltype(&RMC_SETLAXTICKCOUNT) SetLaxTickCount = nullptr;
  decltype(&RMC_SETLAXLABELS) SetLaxLabels = nullptr;
  decltype(&RMC_SETLAXLABELSRANGE) SetLaxLabelsRange = nullptr;
  decltype(&RMC_SETSINGLEBARCOLORS) SetSingleBarColors = nullptr;
  decltype(&RMC_SETCTRLBGIMAGE) SetCtrlBgImage = nullptr;

  bool Load(const std::string& path) {
    HMODULE m = LoadLibraryA(path.c_str());
    if (!m) return false;
    auto get = [m](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
          reinterpret_cast<void*>(GetProcAddress(m, name)));
      return fn != nullptr;
    };
    return get(CreateFromFile, "RMC_CREATECHARTFROMFILE") && get(Delete, "RMC_DELETECHART") &&
           get(Draw, "RMC_DRAW") && get(SetSeriesData, "RMC_SETSERIESDATA") &&
           get(SetSeriesDataRange, "RMC_SETSERIESDATARANGE") && get(SetLaxCount, "RMC_SETLAXCOUNT") &&
           get(SetLaxTickCount, "RMC_SETLAXTICKCOUNT") && get(SetLaxLabels, "RMC_SETLAXLABELS") &&
           get(SetLaxLabelsRange, "RMC_SETLAXLABELSRANGE") &&
           get(SetSingleBarColors, "RMC_SETSINGLEBARCOLORS") && get(SetCtrlBgImage, "RMC_SETCTRLBGIMAGE");
  }
};
Rmc g_rmc;

// A visible top-level window of this process for the charts drawn here.
HWND ChartParent() {
  static HWND w = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchChartParent";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, wc.lpszClassName, "bench chart", WS_POPUP | WS_VISIBLE, 0, 0, 700, 600,
                             nullptr, nullptr, wc.hInstance, nullptr);
    testwin::PumpMessages();
    return h;
  }();
  return w;
}

// The times of RMC_DRAW of a chart read from a file the application saved.
double WorkingSetKiB() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return double(pmc.WorkingSetSize) / 1024.0;
}

// RMC_DRAW only marks the chart; its window renders it in the next WM_PAINT,
// which UpdateWindow sends at once: together what a caller waits for.
void DrawNow(int id) {
  g_rmc.Draw(id);
  for (HWND w = FindWindowExW(ChartParent(), nullptr, L"RMChartCtrl", nullptr); w;
       w = FindWindowExW(ChartParent(), w, L"RMChartCtrl", nullptr))
    UpdateWindow(w);
}

// A chart read from a file the application saved, drawn once; the id, or 0.
// The first chart of this process costs what the application's start pays
// once: GDI+ start-up, the picture, fonts. Timed and weighed on the first call.
int LoadBaselineChart(const std::string& file) {
  static bool first = true;
  const int id = 77;
  const double kib0 = WorkingSetKiB(), t0 = Now();
  if (g_rmc.CreateFromFile(ChartParent(), id, 0, 0, 0, file.c_str()) != RMC_OK) {
    printf("  !! the saved chart %s does not load here\n", file.c_str());
    return 0;
  }
  const double create = MsSince(t0), kib1 = WorkingSetKiB(), t1 = Now();
  testwin::PumpMessages();
  DrawNow(id);  // warm: fonts, the picture, the buffer
  const double draw = MsSince(t1), kib2 = WorkingSetKiB();
  if (first) {
    first = false;
    printf("  first RMC_CREATECHARTFROMFILE of this process %.1f ms, +%.0f KiB working set\n", create,
           kib1 - kib0);
    printf("  first RMC_DRAW + paint of this process %.1f ms, +%.0f KiB working set\n", draw, kib2 - kib1);
  }
  return id;
}

double DrawMs(int id) {
  const double t0 = Now();
  DrawNow(id);
  return MsSince(t0);
}

// The chart without its background picture: what the picture costs; then deleted.
void NoPictureAndDelete(int id) {
  g_rmc.SetCtrlBgImage(id, "");
  DrawNow(id);
  Print("    part: RMC_DRAW + paint of the same chart without its background picture",
        benchclock::SortedRunsMs([&] { DrawNow(id); }, g_runs * 4));
  g_rmc.Delete(id);
  testwin::PumpMessages();
}

// ---------------------------------------------------------------- 1. start-up

HWND ChartViewOf(HWND form) {
  HWND host = FindWindowExW(form, nullptr, L"RMChart", nullptr);
  return host ? FindWindowExW(host, nullptr, L"RMChartCtrl", nullptr) : nullptr;
}
HWND ButtonOf(HWND form) { return FindWindowExW(form, nullptr, L"BUTTON", nullptr); }

struct Target {
  std::string Exe, Folder;
  const wchar_t* Class;
  const wchar_t* Caption;
  HWND (*Inner)(HWND form);  // the window whose paint ends the start
};

// Starts the program and waits until its form and inner window (and the
// window between them) are shown and painted; the time in ms, -1 on failure.
// shownMs: when the form was first seen visible.
double StartOnce(const Target& t, probe::Process& p, HWND& form, HWND& inner, double& shownMs) {
  form = inner = nullptr;
  const double t0 = Now();
  if (!p.Start(t.Exe, t.Folder)) return -1;
  const bool ok = probe::PollUntil([&] {
    if (!form && (form = testwin::FindTopWindowNow(p.Id(), t.Class, t.Caption))) shownMs = MsSince(t0);
    if (form && !inner) inner = t.Inner(form);
    return form && inner && probe::Painted(form, {form, GetParent(inner), inner});
  });
  return ok ? MsSince(t0) : -1;
}

struct StartFigures {
  std::vector<double> Start, Shown, Close, Gone, WorkingSet, Pagefile, VmHWM, VmPeak;
};

void StartAndClose(const Target& t, StartFigures& f, bool keep) {
  probe::Process p;
  HWND form, inner;
  double shown = 0;
  const double ms = StartOnce(t, p, form, inner, shown);
  if (ms < 0) {
    printf("  !! %s did not show a painted window\n", t.Exe.c_str());
    return;
  }
  const probe::Memory m = probe::PeakMemory(p.Handle(), t.Exe);
  if (t.Inner == ChartViewOf) {
    // Checked after the clock stopped: a chart view still plain white would
    // mean the wait ended before the chart was drawn.
    const e2e::Shot shot = e2e::Capture(inner);
    if (shot.Pixels.empty() || shot.CountNear(0xFFFFFF, 2) > shot.Pixels.size() * 9 / 10)
      printf("  !! the chart view was not drawn when the start-up wait ended\n");
  }
  // Closing: until the form is destroyed, then until the process has ended.
  const double t0 = Now();
  PostMessageW(form, WM_CLOSE, 0, 0);
  probe::PollUntil([&] { return !IsWindow(form); }, 20000);
  const double gone = MsSince(t0);
  WaitForSingleObject(p.Handle(), 20000);
  const double close = MsSince(t0);
  if (!keep) return;
  f.Start.push_back(ms);
  f.Shown.push_back(shown);
  f.Close.push_back(close);
  f.Gone.push_back(gone);
  f.WorkingSet.push_back(m.PeakWorkingSetKiB);
  f.Pagefile.push_back(m.PeakPagefileKiB);
  f.VmHWM.push_back(m.VmHWMKiB);
  f.VmPeak.push_back(m.VmPeakKiB);
}

// Peak memory of the stripped copies (as shipped) of chartdemo.exe and of the
// bare program, alternating, and what the debug sections add.
void ShippedMemory() {
  const std::string folder = HarnessFolder() + "\\shipped";
  const Target app{folder + "\\chartdemo.exe", folder, L"NUForm", L"RMChart v1.0", ChartViewOf};
  const Target same{folder + "\\same_windows_win32.exe", folder, L"NUForm", L"RMChart v1.0", ChartViewOf};
  StartFigures fa, fs;
  for (int i = -1; i < 3; ++i) {
    StartAndClose(same, fs, i >= 0);
    StartAndClose(app, fa, i >= 0);
  }
  auto kib = [](const char* what, const std::vector<double>& v) {
    const Stats s = probe::Summarise(v);
    printf("%-58s median %9.0f KiB (best %.0f, worst %.0f)\n", what, s.Median, s.Best, s.Worst);
    return s;
  };
  const Stats wa = kib("chartdemo.exe, stripped: PeakWorkingSetSize", fa.WorkingSet);
  const Stats pa = kib("chartdemo.exe, stripped: PeakPagefileUsage", fa.Pagefile);
  const Stats ws = kib("baseline: same_windows_win32.exe, stripped: PeakWorkingSetSize", fs.WorkingSet);
  const Stats ps = kib("baseline: same_windows_win32.exe, stripped: PeakPagefileUsage", fs.Pagefile);
  const std::string base = "bare program, same windows and chart (both stripped)";
  PrintRatio("peak working set, shipped binaries", wa, base, ws, "KiB");
  PrintRatio("peak pagefile usage, shipped binaries", pa, base, ps, "KiB");
}

void StartUp() {
  printf("\n-- 1. start-up to the first painted window, closing, peak memory\n");
  const Target app{e2e::AppFolder() + "\\chartdemo.exe", e2e::AppFolder(), L"NUForm", L"RMChart v1.0",
                   ChartViewOf};
  const Target minimal{HarnessFolder() + "\\minimal_win32.exe", HarnessFolder(), L"MinimalWin32",
                       L"Minimal Win32", ButtonOf};
  // In the application's folder: its picture and rmchart.dll are there.
  const Target same{HarnessFolder() + "\\same_windows_win32.exe", e2e::AppFolder(), L"NUForm",
                    L"RMChart v1.0", ChartViewOf};
  StartFigures fa, fm, fs;
  // One start of each first, not counted (disk cache, Wine's first loads);
  // then the three alternate so that any drift of the machine hits all.
  for (int i = -1; i < g_runs; ++i) {
    StartAndClose(minimal, fm, i >= 0);
    StartAndClose(same, fs, i >= 0);
    StartAndClose(app, fa, i >= 0);
  }
  {
    // One more start, sampled, to show where the start-up time goes (the
    // sampling slows it a little; it is not among the timed runs).
    probe::Process p;
    HWND form, inner;
    double shown = 0;
    const double t0 = Now();
    if (p.Start(app.Exe, app.Folder)) {
      probe::Sampler smp(p.Handle(), p.Thread());
      smp.Start();
      probe::PollUntil([&] {
        if (!(form = testwin::FindTopWindowNow(p.Id(), app.Class, app.Caption))) return false;
        if (!shown) shown = MsSince(t0);
        inner = ChartViewOf(form);
        return inner && probe::Painted(form, {form, GetParent(inner), inner});
      });
      const std::vector<DWORD> v = smp.Stop();
      printf("  (sampled start: form visible at %.0f ms, painted at %.0f ms)\n", shown, MsSince(t0));
      probe::PrintProfile("chartdemo.exe start-up to the first painted chart", p.Handle(), v, 16);
      if (form) {
        smp.Start();
        PostMessageW(form, WM_CLOSE, 0, 0);
        probe::PollUntil([&] { return !IsWindow(form); }, 20000);
        // Named while the process is still there to be read.
        probe::PrintProfile("chartdemo.exe WM_CLOSE until its form is destroyed", p.Handle(), smp.Stop());
        p.Close(form);
      }
    }
  }
  // Every round of the three starts, in the order they ran: whether a slow start of
  // the program comes with slow starts of the baselines (the machine, Wine) or alone.
  printf("  every round, ms (minimal, bare program, chartdemo; form shown / painted):\n");
  for (size_t i = 0; i < fa.Start.size() && i < fs.Start.size() && i < fm.Start.size(); ++i)
    printf("    %2zu  %4.0f / %4.0f   %4.0f / %4.0f   %4.0f / %4.0f\n", i + 1, fm.Shown[i], fm.Start[i],
           fs.Shown[i], fs.Start[i], fa.Shown[i], fa.Start[i]);
  const Stats sa = Print("chartdemo.exe: start to first painted chart", fa.Start);
  Print("    of which start to main form visible", fa.Shown);
  const Stats sm = Print("baseline: minimal_win32.exe start to first paint", fm.Start);
  Print("    of which start to window visible", fm.Shown);
  PrintRatio("start-up to first paint", sa, "minimal Win32 program", sm);
  const Stats ss = Print("baseline: same_windows_win32.exe start to first painted chart", fs.Start);
  Print("    of which start to main form visible", fs.Shown);
  PrintRatio("start-up to the painted chart", sa, "bare program, same windows and chart", ss);
  const Stats ca = Print("chartdemo.exe: WM_CLOSE to process end", fa.Close);
  Print("    of which WM_CLOSE to main form destroyed", fa.Gone);
  const Stats cm = Print("baseline: minimal_win32.exe WM_CLOSE to process end", fm.Close);
  Print("    of which WM_CLOSE to window destroyed", fm.Gone);
  PrintRatio("close to process end", ca, "minimal Win32 program", cm);
  const Stats cs = Print("baseline: same_windows_win32.exe WM_CLOSE to process end", fs.Close);
  Print("    of which WM_CLOSE to main form destroyed", fs.Gone);
  PrintRatio("close to process end", ca, "bare program, same windows and chart", cs);
  auto kib = [](const char* what, const std::vector<double>& v) {
    const Stats s = probe::Summarise(v);
    printf("%-58s median %9.0f KiB (best %.0f, worst %.0f)\n", what, s.Median, s.Best, s.Worst);
    return s;
  };
  const Stats wa = kib("chartdemo.exe: PeakWorkingSetSize (GetProcessMemoryInfo)", fa.WorkingSet);
  const Stats wm = kib("baseline: minimal_win32.exe PeakWorkingSetSize", fm.WorkingSet);
  const Stats pa = kib("chartdemo.exe: PeakPagefileUsage (GetProcessMemoryInfo)", fa.Pagefile);
  const Stats pm = kib("baseline: minimal_win32.exe PeakPagefileUsage", fm.Pagefile);
  kib("chartdemo.exe: VmHWM of its Unix process (/proc via Z:)", fa.VmHWM);
  kib("baseline: minimal_win32.exe VmHWM", fm.VmHWM);
  kib("chartdemo.exe: VmPeak of its Unix process", fa.VmPeak);
  kib("baseline: minimal_win32.exe VmPeak", fm.VmPeak);
  const Stats ws = kib("baseline: same_windows_win32.exe PeakWorkingSetSize", fs.WorkingSet);
  const Stats ps = kib("baseline: same_windows_win32.exe PeakPagefileUsage", fs.Pagefile);
  ShippedMemory();
  PrintRatio("peak working set", wa, "minimal Win32 program", wm, "KiB");
  PrintRatio("peak working set", wa, "bare program, same windows and chart", ws, "KiB");
  PrintRatio("peak pagefile usage", pa, "bare program, same windows and chart", ps, "KiB");
  PrintRatio("peak pagefile usage", pa, "minimal Win32 program", pm, "KiB");
}

// ---------------------------------------------------------------- window-manager calls at start-up

// The chart view's own count of its renders (its registered message).
int RendersOf(HWND chartView) {
  static const UINT msg = RegisterWindowMessageW(L"RMChartCtrl.RenderCount");
  return chartView ? int(SendMessageW(chartView, msg, 0, 0)) : -1;
}

struct CallFigures {
  LONG Calls[int(callcount::Fn::Count)] = {};
  std::vector<LONG> Sent = std::vector<LONG>(0x10000);
  int Renders = -1;
  bool Ok = false;
};

// Names the callers of SetWindowPos, ShowWindow and InvalidateRect in the
// counted program (while it runs, so its symbols can be read).
void PrintCallers(const Target& t, probe::Process& p) {
  HANDLE map = OpenFileMappingA(FILE_MAP_READ, FALSE, callcount::BlockName(p.Id()).c_str());
  if (!map) return;
  const auto* b = static_cast<const callcount::Block*>(MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0));
  const char* names[] = {"SetWindowPos", "ShowWindow", "InvalidateRect"};
  const callcount::Fn fns[] = {callcount::Fn::SetWindowPos, callcount::Fn::ShowWindow,
                               callcount::Fn::InvalidateRect};
  for (int row = 0; b && row < 3; ++row) {
    std::vector<DWORD> at;
    const LONG n = std::min(LONG(b->Calls[int(fns[row])]), LONG(callcount::Block::kCallers));
    for (LONG i = 0; i < n; ++i) at.push_back(DWORD(b->Callers[row][i]));
    if (!at.empty())
      probe::PrintProfile(
          std::string("callers of ") + names[row] + " in " + t.Exe.substr(t.Exe.rfind('\\') + 1), p.Handle(),
          at, 12);
  }
  if (b) UnmapViewOfFile(b);
  CloseHandle(map);
}

// Starts the counted copy of a program and reads its counts when its chart is painted.
CallFigures CountStart(const Target& t) {
  CallFigures f;
  probe::Process p;
  HWND form, inner;
  double shown = 0;
  if (StartOnce(t, p, form, inner, shown) < 0) {
    printf("  !! %s did not show a painted window\n", t.Exe.c_str());
    return f;
  }
  f.Ok = callcount::Read(p.Id(), f.Calls, f.Sent.data());
  if (!f.Ok) printf("  !! %s keeps no call counts\n", t.Exe.c_str());
  f.Renders = RendersOf(inner);
  if (f.Ok) PrintCallers(t, p);
  p.Close(form);
  return f;
}

Stats One(double v) { return probe::Summarise({v}); }

void CountCalls() {
  printf("\n-- 1b. window-manager calls from start to the painted chart (counted copies, one start each)\n");
  const Target app{HarnessFolder() + "\\chartdemo_counted.exe", e2e::AppFolder(), L"NUForm", L"RMChart v1.0",
                   ChartViewOf};
  const Target same{HarnessFolder() + "\\same_windows_counted.exe", e2e::AppFolder(), L"NUForm",
                    L"RMChart v1.0", ChartViewOf};
  const CallFigures a = CountStart(app), b = CountStart(same);
  if (!a.Ok || !b.Ok) return;
  printf("%-24s %10s %10s\n", "call", "chartdemo", "bare");
  long ta = 0, tb = 0;
  for (int i = 0; i < int(callcount::Fn::Count); ++i) {
    printf("%-24s %10ld %10ld\n", callcount::kNames[i], long(a.Calls[i]), long(b.Calls[i]));
    ta += a.Calls[i];
    tb += b.Calls[i];
  }
  printf("%-24s %10ld %10ld\n", "all counted calls", ta, tb);
  printf("%-24s %10d %10d\n", "chart renders", a.Renders, b.Renders);
  // The messages sent most often by either, with their numbers.
  std::vector<int> order(0x10000);
  for (int i = 0; i < 0x10000; ++i) order[size_t(i)] = i;
  std::sort(order.begin(), order.end(), [&](int x, int y) {
    return a.Sent[size_t(x)] + b.Sent[size_t(x)] > a.Sent[size_t(y)] + b.Sent[size_t(y)];
  });
  for (size_t i = 0; i < 12 && a.Sent[size_t(order[i])] + b.Sent[size_t(order[i])] > 0; ++i)
    printf("  SendMessage 0x%04X %17ld %10ld\n", order[i], long(a.Sent[size_t(order[i])]),
           long(b.Sent[size_t(order[i])]));
  const std::string base = "bare program, same windows and chart";
  auto ratio = [&](const char* figure, double va, double vb) {
    PrintRatio(figure, One(va), base, One(vb), "calls");
  };
  using callcount::Fn;
  // The functions the bare program hardly calls (SetWindowPos: never) have no
  // ratio worth a row: their counts are in the table above.
  ratio("SendMessage at start-up", a.Calls[int(Fn::SendMessageA)] + a.Calls[int(Fn::SendMessageW)],
        b.Calls[int(Fn::SendMessageA)] + b.Calls[int(Fn::SendMessageW)]);
  ratio("all counted window-manager calls at start-up", double(ta), double(tb));
  PrintRatio("chart renders during start-up", One(a.Renders), "bare program: one RMC_DRAW", One(b.Renders),
             "renders");
}

// ---------------------------------------------------------------- a running application

struct Session {
  probe::Process Proc;
  HWND Main = nullptr;
  e2e::MainControls C{};
  HWND DataForm = nullptr, Memo = nullptr, Random = nullptr, Send = nullptr;

  bool Start() {
    const std::string folder = e2e::AppFolder();
    if (!Proc.Start(folder + "\\chartdemo.exe", folder)) return false;
    if (!probe::PollUntil(
            [&] { return (Main = testwin::FindTopWindowNow(Proc.Id(), L"NUForm", L"RMChart v1.0")); }))
      return false;
    C = e2e::FindMainControls(Main);
    return C.AllFound() && probe::PollUntil([&] {
             return probe::Painted(Main, {Main, C.Chart, C.ChartView});
           });
  }
  bool MainPainted() { return probe::Painted(Main, {Main, C.Chart, C.ChartView}); }
  // Runs f with the GUI thread sampled, then prints where it was.
  template <class F>
  void Profile(const std::string& title, F&& f) {
    probe::Sampler smp(Proc.Handle(), Proc.Thread());
    smp.Start();
    f();
    probe::PrintProfile(title, Proc.Handle(), smp.Stop());
  }
  int MemoLines() const { return int(SendMessageW(Memo, EM_GETLINECOUNT, 0, 0)); }
};

// Saves the application's chart as a user does (file name typed, "Save
// Chart to File" clicked); the full path of the file, empty on failure.
std::string SaveAppChart(Session& s, const std::string& name) {
  const std::string path = e2e::AppFile(name);
  DeleteFileA(path.c_str());
  e2e::SelectAll(s.C.FileNameEdit);
  e2e::TypeText(s.C.FileNameEdit, name);
  if (e2e::TextOf(s.C.FileNameEdit) != name) return "";
  e2e::Click(s.C.SaveButton);
  return e2e::WaitFor([&] { return e2e::FileExists(path); }, 5000) ? path : "";
}

// ---------------------------------------------------------------- 3. scroll

// One key to the chart's host window (the window with the scroll bar, whose
// handler turns keys into scroll steps), until the chart is painted again.
double KeyStep(Session& s, UINT vk, std::vector<double>* message = nullptr) {
  const double t0 = Now();
  e2e::PressKey(s.C.Chart, vk);
  if (message) message->push_back(MsSince(t0));
  probe::PollUntil([&] { return s.MainPainted(); });
  return MsSince(t0);
}

void ScrollSteps(Session& s, const std::string& label) {
  const e2e::Shot before = e2e::Capture(s.C.ChartView);
  KeyStep(s, VK_DOWN);
  const e2e::Shot after = e2e::Capture(s.C.ChartView);
  KeyStep(s, VK_UP);
  printf("  (one VK_DOWN changed %zu of %zu pixels of the chart view)\n", before.DiffCount(after),
         after.Pixels.size());
  const std::string file = SaveAppChart(s, "bench_app_chart.rmc");
  const int id = file.empty() ? 0 : LoadBaselineChart(file);
  if (!id) {
    printf("  !! no saved chart to draw here\n");
    return;
  }
  // Each step of the application is followed by one drawing here, so that
  // the load of the machine weighs on both alike.
  std::vector<double> line, page, lineMsg, pageMsg, draw;
  for (int i = 0; i < g_runs * 4; ++i) {
    line.push_back(KeyStep(s, i % 2 ? VK_UP : VK_DOWN, &lineMsg));
    draw.push_back(DrawMs(id));
  }
  for (int i = 0; i < g_runs * 4; ++i) {
    page.push_back(KeyStep(s, i % 2 ? VK_PRIOR : VK_NEXT, &pageMsg));
    draw.push_back(DrawMs(id));
  }
  const Stats sl = Print("chartdemo.exe: VK_DOWN/VK_UP to the chart until repainted" + label, line);
  Print("    of which WM_KEYDOWN + WM_KEYUP (scroll + redraw inside)", lineMsg);
  const Stats sp = Print("chartdemo.exe: VK_NEXT/VK_PRIOR to the chart until repainted" + label, page);
  Print("    of which WM_KEYDOWN + WM_KEYUP (scroll + redraw inside)", pageMsg);
  const Stats sd = Print("baseline: RMC_DRAW + paint of the saved chart here" + label, draw);
  NoPictureAndDelete(id);
  DeleteFileA(file.c_str());
  PrintRatio("scroll step, line" + label, sl, "RMC_DRAW + paint of the same chart", sd);
  PrintRatio("scroll step, page" + label, sp, "RMC_DRAW + paint of the same chart", sd);
  s.Profile("20 scroll steps" + label, [&] {
    for (int i = 0; i < 20; ++i) KeyStep(s, i % 2 ? VK_UP : VK_DOWN);
  });
}

// ---------------------------------------------------------------- 2. the "Set Data" road

struct RoadTimes {
  std::vector<double> Total, Message;  // until painted; the synchronous click (or paste) alone
};

bool FindDataWindow(Session& s) {
  if (s.DataForm) return true;
  s.DataForm = testwin::FindTopWindowNow(s.Proc.Id(), L"NUForm", L"Add data");
  if (!s.DataForm) return false;
  const e2e::DataControls d = e2e::FindDataControls(s.DataForm);
  s.Memo = d.Memo;
  s.Random = d.RandomButton;
  s.Send = d.SendButton;
  return d.AllFound();
}

// One timed road: the action's synchronous message, then until done() holds.
template <class Act, class Done>
bool TimeRoad(RoadTimes& t, Act act, Done done) {
  const double t0 = Now();
  act();
  const double message = MsSince(t0);
  const bool ok = done();
  t.Total.push_back(MsSince(t0));
  t.Message.push_back(message);
  return ok;
}

bool DataRowsPainted(Session& s) {
  return probe::PollUntil([&] {
    return s.MemoLines() == 76 && probe::Painted(s.DataForm, {s.DataForm, s.Memo, s.Random, s.Send});
  });
}

bool DataHiddenAndMainPainted(Session& s) {
  return probe::PollUntil([&] { return !IsWindowVisible(s.DataForm) && s.MainPainted(); });
}

// "Set Data" in the main window until the data window shows 76 rows, painted.
bool Open(Session& s, RoadTimes& t) {
  return TimeRoad(
      t, [&] { e2e::Click(s.C.SetDataButton); },
      [&] { return probe::PollUntil([&] { return FindDataWindow(s); }, 10000) && DataRowsPainted(s); });
}

// "Set data" in the data window until it is hidden and the chart repainted.
bool Send(Session& s, RoadTimes& t) {
  return TimeRoad(
      t, [&] { e2e::Click(s.Send); }, [&] { return DataHiddenAndMainPainted(s); });
}

// "Random" in the data window until its 76 new rows are painted.
bool Random(Session& s, RoadTimes& t) {
  return TimeRoad(
      t, [&] { e2e::Click(s.Random); }, [&] { return DataRowsPainted(s); });
}

// The data window's close box until it is hidden and the main window repainted.
bool CloseBox(Session& s, RoadTimes& t) {
  return TimeRoad(
      t, [&] { SendMessageW(s.DataForm, WM_SYSCOMMAND, SC_CLOSE, 0); },
      [&] { return DataHiddenAndMainPainted(s); });
}

bool PutOnClipboard(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // UTF-16 on the clipboard: no code page between this process and the program.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  HGLOBAL g = n > 0 ? GlobalAlloc(GMEM_MOVEABLE, size_t(n) * sizeof(wchar_t)) : nullptr;
  bool ok = false;
  if (g) {
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, static_cast<wchar_t*>(GlobalLock(g)), n);
    GlobalUnlock(g);
    ok = SetClipboardData(CF_UNICODETEXT, g) != nullptr;
  }
  CloseClipboard();
  return ok;
}

// The memo focused and all its text selected, then WM_PASTE, until it holds
// the rows and is painted.
bool Paste(Session& s, int rows, RoadTimes& t) {
  const DWORD theirs = GetWindowThreadProcessId(s.Memo, nullptr);
  AttachThreadInput(GetCurrentThreadId(), theirs, TRUE);
  SetFocus(s.Memo);
  AttachThreadInput(GetCurrentThreadId(), theirs, FALSE);
  e2e::SelectAll(s.Memo);
  const double t0 = Now();
  SendMessageW(s.Memo, WM_PASTE, 0, 0);
  const double msg = MsSince(t0);
  const bool ok = probe::PollUntil([&] {
    return s.MemoLines() == rows && probe::Painted(s.DataForm, {s.DataForm, s.Memo, s.Random, s.Send});
  });
  t.Total.push_back(MsSince(t0));
  t.Message.push_back(msg);
  return ok;
}

void PrintRoad(const std::string& name, const RoadTimes& t, const char* part, const Stats& base,
               const std::string& ratioName) {
  const Stats total = Print("chartdemo.exe: " + name, t.Total);
  Print("    of which the " + std::string(part), t.Message);
  PrintRatio(ratioName, total, "strtod parse of the same rows", base);
}

// Cross-process WM_GETTEXT of the memo: what reading the rows costs across
// the process boundary (the application reads them in its own process).
void ReadMemoFromHere(Session& s, const std::string& label) {
  std::vector<double> ms;
  size_t got = 0;
  for (int i = 0; i < g_runs; ++i) {
    const double t0 = Now();
    got = e2e::TextOfW(s.Memo).size();
    ms.push_back(MsSince(t0));
  }
  Print("    WM_GETTEXT of the application's memo from here" + label + " (" + std::to_string(got) + " chars)",
        ms);
}

void DataRoads(Session& s, Stats& parse76, Stats& parse100k) {
  printf("\n-- 2. the \"Set Data\" road: open the data window, send its rows\n");
  RoadTimes open76, send76;
  std::string text76;
  for (int i = 0; i < g_runs; ++i) {
    if (!Open(s, open76)) printf("  !! the data window did not show 76 painted rows\n");
    if (i == 0) text76 = e2e::TextOf(s.Memo);
    if (!Send(s, send76)) printf("  !! the data window did not close with the chart repainted\n");
  }
  // The two halves of the roads on their own: "Random" is the fill without
  // the show, the close box the hide without the send.
  RoadTimes reopen, random, closeBox;
  for (int i = 0; i < (g_runs > 3 ? 3 : g_runs); ++i) {
    Open(s, reopen);
    Random(s, random);
    CloseBox(s, closeBox);
  }
  parse76 = ParseBaseline(text76, 76);
  PrintRoad("\"Set Data\" until 76 rows shown and painted", open76, "BM_CLICK (show + fill)", parse76,
            "open data window, 76 rows");
  PrintRoad("\"Set data\" (76 rows) until hidden and chart repainted", send76, "BM_CLICK (hide + ActSetData)",
            parse76, "send 76 rows");
  Print("    part: \"Random\" (clear + fill of 76 rows, no show) until painted", random.Total);
  Print("    part: close box (hide, nothing sent) until the main window is repainted", closeBox.Total);

  const int big = 100000;
  const std::string text = MakeRows(big);
  if (!PutOnClipboard(text)) printf("  !! the rows did not go onto the clipboard\n");
  RoadTimes open, paste, send;
  RoadTimes warm;
  // Once before the timed runs, so that every timed opening finds 100,000
  // rows in the memo and 100,000 points in the chart.
  Open(s, warm);
  Paste(s, big, warm);
  Send(s, warm);
  const int runs = g_runs > 3 ? 3 : g_runs;
  for (int i = 0; i < runs; ++i) {
    if (!Open(s, open)) printf("  !! the data window did not show 76 painted rows\n");
    if (!Paste(s, big, paste)) printf("  !! the memo did not show %d painted rows after the paste\n", big);
    if (i == 0) ReadMemoFromHere(s, ", 100,000 rows");
    if (!Send(s, send)) printf("  !! the data window did not close with the chart repainted\n");
  }
  // One more round, sampled, to show where each road spends its time.
  printf("\n-- where the time of the data roads goes in chartdemo.exe (sampled round, not timed)\n");
  RoadTimes sampled;
  s.Profile("\"Set Data\" (memo held 100,000 rows) until painted", [&] { Open(s, sampled); });
  s.Profile("WM_PASTE of 100,000 rows until painted", [&] { Paste(s, big, sampled); });
  s.Profile("\"Set data\" (100,000 rows) until hidden and repainted", [&] { Send(s, sampled); });
  parse100k = ParseBaseline(text, big);
  PrintRoad("\"Set Data\" (memo held 100,000 rows) until 76 rows painted", open,
            "BM_CLICK (show + clear + fill)", parse100k, "open data window, memo held 100,000 rows");
  PrintRoad("WM_PASTE of 100,000 rows until shown and painted", paste, "WM_PASTE message", parse100k,
            "paste 100,000 rows");
  PrintRoad("\"Set data\" (100,000 rows) until hidden and chart repainted", send,
            "BM_CLICK (hide + ActSetData)", parse100k, "send 100,000 rows");
}

// ---------------------------------------------------------------- the background picture

// The picture of the start-up chart drawn with GDI+ alone into a bitmap of
// the chart's size, as the library draws it (premultiplied copy of the
// decoded file, high-quality bilinear scaling), and two cheaper ways.
void PictureBreakdown(int width, int height) {
  printf("\n-- the background picture \"paper.jpg\" drawn by GDI+ alone into %d x %d\n", width, height);
  Gdiplus::Bitmap file(L"paper.jpg");
  if (file.GetLastStatus() != Gdiplus::Ok) {
    printf("  !! paper.jpg does not load here\n");
    return;
  }
  const INT pw = INT(file.GetWidth()), ph = INT(file.GetHeight());
  Gdiplus::Bitmap picture(pw, ph, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics g(&picture);
    g.DrawImage(&file, 0, 0, pw, ph);
  }
  Gdiplus::Bitmap target(width, height, PixelFormat32bppPARGB);
  const Gdiplus::RectF box(1, 1, Gdiplus::REAL(width - 2), Gdiplus::REAL(height - 2));
  auto scaled = [&](Gdiplus::InterpolationMode mode) {
    Gdiplus::Graphics g(&target);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetInterpolationMode(mode);
    Gdiplus::ImageAttributes attr;
    attr.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(&picture, box, 0, 0, Gdiplus::REAL(pw), Gdiplus::REAL(ph), Gdiplus::UnitPixel, &attr);
  };
  printf("  (picture %d x %d)\n", pw, ph);
  Print("GDI+ DrawImage scaled, HighQualityBilinear (as the library)",
        benchclock::SortedRunsMs([&] { scaled(Gdiplus::InterpolationModeHighQualityBilinear); }, g_runs * 2));
  Print("GDI+ DrawImage scaled, Bilinear",
        benchclock::SortedRunsMs([&] { scaled(Gdiplus::InterpolationModeBilinear); }, g_runs * 2));
  Print("GDI+ DrawImage scaled, NearestNeighbor",
        benchclock::SortedRunsMs([&] { scaled(Gdiplus::InterpolationModeNearestNeighbor); }, g_runs * 2));
  // Scaled once to the box and kept: each drawing is then a 1:1 copy.
  Gdiplus::Bitmap fitted(width - 2, height - 2, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics g(&fitted);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    g.DrawImage(&picture, Gdiplus::RectF(0, 0, Gdiplus::REAL(width - 2), Gdiplus::REAL(height - 2)), 0, 0,
                Gdiplus::REAL(pw), Gdiplus::REAL(ph), Gdiplus::UnitPixel);
  }
  Print("GDI+ DrawImage 1:1 of a copy scaled once", benchclock::SortedRunsMs(
                                                        [&] {
                                                          Gdiplus::Graphics g(&target);
                                                          g.DrawImage(&fitted, 1, 1, width - 2, height - 2);
                                                        },
                                                        g_runs * 2));
  {
    // The same 1:1 copy as plain memory: what a blit into the chart's DIB costs.
    Gdiplus::BitmapData src{}, dst{};
    Gdiplus::Rect r(0, 0, width - 2, height - 2);
    fitted.LockBits(&r, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &src);
    target.LockBits(&r, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &dst);
    Print("memcpy of the rows of a copy scaled once",
          benchclock::SortedRunsMs(
              [&] {
                for (int y = 0; y < height - 2; ++y)
                  memcpy(static_cast<BYTE*>(dst.Scan0) + y * dst.Stride,
                         static_cast<BYTE*>(src.Scan0) + y * src.Stride, size_t(width - 2) * 4);
              },
              g_runs * 2));
    target.UnlockBits(&dst);
    fitted.UnlockBits(&src);
  }
}

// ---------------------------------------------------------------- where the time of the data roads goes

// The steps of the roads done here, in this process, with the application's
// own memo component and the same library calls its column makes.
void Breakdown(const std::string& chartFile) {
  printf("\n-- where the time goes: the steps of the roads, one by one, in this process\n");
  TNUMainForm form(nullptr);
  form.Width = 286;
  form.Height = 300;
  form.Init();
  form.Window->Show();
  TNUMemo memo(form.Window.get());
  memo.Left = 15;
  memo.Top = 10;
  memo.Width = 240;
  memo.Height = 220;
  memo.ScrollBars = 2;
  memo.Editable = 1;
  memo.Init();
  HWND mh = memo.Window->Handle();
  const std::string rows76 = MakeRows(76);
  const int big = 100000;
  const std::string rowsBig = MakeRows(big);
  std::vector<std::string> lines;
  for (size_t from = 0; from <= rows76.size();) {
    size_t end = rows76.find("\r\n", from);
    if (end == std::string::npos) end = rows76.size();
    lines.push_back(rows76.substr(from, end - from));
    from = end + 2;
  }
  auto fill76 = [&] {
    TData none;
    memo.ActClear(none, 1);
    for (const std::string& l : lines) memo.AddItem(l);
  };
  Print("memo: clear + 76 x AddItem (the fill of the opening)", benchclock::SortedRunsMs(fill76, g_runs));
  Print("memo: SetStrings of the same 76 rows at once",
        benchclock::SortedRunsMs([&] { memo.SetStrings(rows76); }, g_runs * 4));
  Print("memo: SetStrings of 100,000 rows (one WM_SETTEXT)",
        benchclock::SortedRunsMs([&] { memo.SetStrings(rowsBig); }, 3));
  {
    std::vector<double> ms;
    for (int i = 0; i < 2; ++i) {
      memo.SetStrings(rowsBig);
      const double t0 = Now();
      TData none;
      memo.ActClear(none, 1);
      ms.push_back(MsSince(t0));
    }
    Print("memo: clear of 100,000 rows", ms);
  }
  {
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) {
      memo.SetStrings(rows76);
      SendMessageA(mh, EM_SETSEL, 0, -1);
      const double t0 = Now();
      SendMessageA(mh, WM_PASTE, 0, 0);
      ms.push_back(MsSince(t0));
    }
    Print("memo: WM_PASTE of 100,000 rows from this process's clipboard", ms);
  }
  TData text;
  Print("memo: VarText of 100,000 rows (the column's DataText read)", benchclock::SortedRunsMs(
                                                                          [&] {
                                                                            text = TData();
                                                                            memo.VarText(text, 0);
                                                                          },
                                                                          g_runs));
  if (text.StrValue.size() != rowsBig.size())
    printf("  !! VarText gave %zu bytes, the rows are %zu\n", text.StrValue.size(), rowsBig.size());

  // The column's parse: SplitRows, CutRow, ParseValueText and the labels text.
  std::string labels;
  std::vector<double> values;
  auto parse = [&] {
    const std::vector<std::string> rows = SplitRows(rowsBig);
    labels.clear();
    values.assign(rows.size(), 0.0);
    for (size_t i = 0; i < rows.size(); ++i) {
      const TRowParts p = CutRow(rows[i], ";");
      labels += p.Label;
      labels += '*';
      values[i] = ParseValueText(p.ValueText);
    }
  };
  Print("column: SplitRows + CutRow + ParseValueText of 100,000 rows",
        benchclock::SortedRunsMs(parse, g_runs));

  const int id = 78;
  if (chartFile.empty() || g_rmc.CreateFromFile(ChartParent(), id, 0, 0, 0, chartFile.c_str()) != RMC_OK) {
    printf("  !! no chart to send the rows to\n");
    return;
  }
  testwin::PumpMessages();
  const int region = 2, visible = 7;
  std::vector<uint32_t> colors(size_t(visible), 0xFF47DDF8u);
  auto step = [&](const char* name, auto call) {
    Print(std::string("library: ") + name, benchclock::SortedRunsMs(call, g_runs));
  };
  step("RMC_SETSERIESDATA of 7 values",
       [&] { g_rmc.SetSeriesData(id, region, 1, values.data(), visible, 0); });
  step("RMC_SETLAXCOUNT + RMC_SETLAXTICKCOUNT + RMC_SETSERIESDATARANGE", [&] {
    g_rmc.SetLaxCount(id, region, visible);
    g_rmc.SetLaxTickCount(id, region, visible);
    g_rmc.SetSeriesDataRange(id, region, 1, 1, visible);
  });
  step("RMC_SETLAXLABELS of 100,000 labels", [&] { g_rmc.SetLaxLabels(id, region, labels.c_str()); });
  step("RMC_SETLAXLABELSRANGE", [&] { g_rmc.SetLaxLabelsRange(id, region, 0, visible); });
  step("RMC_SETSINGLEBARCOLORS of 7", [&] { g_rmc.SetSingleBarColors(id, region, colors.data(), visible); });
  step("RMC_DRAW + paint (chart holding 100,000 labels)", [&] { DrawNow(id); });
  g_rmc.Delete(id);
  testwin::PumpMessages();
}

// ---------------------------------------------------------------- the window list of the baseline

// Prints every window of a started chartdemo.exe as a row of the table of
// same_windows_win32.cpp: parent row, class, text, style, extended style,
// rectangle (client coordinates of the parent; the outer rectangle of a
// top-level window), control id, and the items of list and combo boxes.
// Run once to make that table: wine bench_app.exe windows
void EscapeInto(std::string& out, const std::string& s) {
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += char(ch);
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else {
      out += char(ch);
    }
  }
}

std::string ItemsOf(HWND w, const wchar_t* cls) {
  const bool list = lstrcmpiW(cls, L"ListBox") == 0, combo = lstrcmpiW(cls, L"ComboBox") == 0;
  if (!list && !combo) return "";
  const int n = int(SendMessageW(w, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
  std::string items;
  for (int i = 0; i < n; ++i) {
    wchar_t buf[512] = {};
    SendMessageW(w, list ? LB_GETTEXT : CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
    char u[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, buf, -1, u, sizeof u, nullptr, nullptr);
    if (i) items += "\r\n";
    items += u;
  }
  return items;
}

struct WindowsOf {
  DWORD Pid;
  std::vector<HWND>* Out;
};
BOOL CALLBACK CollectChild(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}
BOOL CALLBACK CollectTopWindow(HWND w, LPARAM lp) {
  auto* c = reinterpret_cast<WindowsOf*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != c->Pid) return TRUE;
  c->Out->push_back(w);
  EnumChildWindows(w, CollectChild, reinterpret_cast<LPARAM>(c->Out));
  return TRUE;
}

void DumpWindows() {
  probe::Process p;
  HWND form, inner;
  double shown = 0;
  const Target app{e2e::AppFolder() + "\\chartdemo.exe", e2e::AppFolder(), L"NUForm", L"RMChart v1.0",
                   ChartViewOf};
  if (StartOnce(app, p, form, inner, shown) < 0) {
    printf("chartdemo.exe did not start\n");
    return;
  }
  std::vector<HWND> all;
  WindowsOf ctx{p.Id(), &all};
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&ctx));
  for (HWND w : all) {
    wchar_t cls[128] = {};
    GetClassNameW(w, cls, 128);
    char ucls[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, cls, -1, ucls, sizeof ucls, nullptr, nullptr);
    HWND parent = GetAncestor(w, GA_PARENT);
    int parentRow = -1;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == parent) parentRow = int(i);
    RECT r;
    GetWindowRect(w, &r);
    if (parentRow >= 0) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    std::string row = "    {" + std::to_string(parentRow) + ", \"" + ucls + "\", \"";
    EscapeInto(row, e2e::TextOf(w));
    char nums[160];
    snprintf(nums, sizeof nums, "\", 0x%08lXu, 0x%08lXu, %ld, %ld, %ld, %ld, %ld, \"",
             GetWindowLongW(w, GWL_STYLE), GetWindowLongW(w, GWL_EXSTYLE), r.left, r.top, r.right - r.left,
             r.bottom - r.top, parentRow >= 0 ? GetWindowLongW(w, GWL_ID) : 0L);
    row += nums;
    EscapeInto(row, ItemsOf(w, cls));
    row += "\"},";
    printf("%s\n", row.c_str());
  }
  p.Close(form);
}

}  // namespace

int main(int argc, char** argv) {
  g_runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 1 && std::string(argv[1]) == "windows") {
    DumpWindows();
    return 0;
  }
  // Charts drawn here name their picture relative to the working folder, as
  // the application does from its own folder.
  SetCurrentDirectoryA(e2e::AppFolder().c_str());
  const double kib0 = WorkingSetKiB(), t0 = Now();
  if (!g_rmc.Load(e2e::AppFolder() + "\\rmchart.dll")) {
    printf("rmchart.dll does not load from %s\n", e2e::AppFolder().c_str());
    return 1;
  }
  printf("LoadLibrary of rmchart.dll (with GDI+) here: %.1f ms, +%.0f KiB working set\n", MsSince(t0),
         WorkingSetKiB() - kib0);
  StartUp();
  CountCalls();
  if (argc > 2 && std::string(argv[2]) == "start") return 0;

  Session s;
  if (!s.Start()) {
    printf("chartdemo.exe did not start\n");
    return 1;
  }
  printf("\n-- 3. one scroll step of the start-up chart (100 points, 7 shown)\n");
  ScrollSteps(s, "");
  const std::string startChart = SaveAppChart(s, "bench_app_start.rmc");
  Stats parse76, parse100k;
  DataRoads(s, parse76, parse100k);
  printf("\n-- 3b. one scroll step of the chart holding 100,000 points\n");
  ScrollSteps(s, " (100,000 points)");
  // The picture of the chart view's size: the view fills the host's client area.
  RECT view{};
  GetClientRect(s.C.ChartView, &view);
  Breakdown(startChart);
  PictureBreakdown(view.right, view.bottom);
  s.Proc.Close(s.Main);
  if (!startChart.empty()) DeleteFileA(startChart.c_str());
  return 0;
}
