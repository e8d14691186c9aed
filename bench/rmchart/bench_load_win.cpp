// A 1,000,000-point line chart file to a PNG, the way rmcrender makes it (a chart
// without a window from the file, then its picture), against the least any reader
// could do with it: the file's bytes, std::from_chars over the same numbers, one
// GDI+ fill of the picture's size and the same PNG write. The same file, and a
// 1,000,000-point xy cloud, loaded into a chart window up to its first paint, against
// the load alone. Runs alternate, so load
// on the shared machine weighs on both alike; medians. Then the memory a value
// costs at the peak of loading the file, measured in a process of its own
// (`bench_rmchart_load.exe --memory FILE`): the peak private bytes (what the load
// commits) and the peak working set above what the process held before.
// Prints RATIO| lines for scripts/bench.sh.
#include <windows.h>
// After windows.h, whose types they use.
#include <gdiplus.h>
#include <psapi.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/ChartBench.h"
#include "bench/support/WinClock.h"
#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

constexpr int kPoints = 1000000;
constexpr int kWidth = 1024, kHeight = 768;
const char* const kFile = "bench-load-1m.rmc";
const char* const kPng = "bench-load-1m.png";
const char* const kCloudFile = "bench-load-1m-xy.rmc";

// The chart file: one region, a data axis, a line of a million points with the
// fractions a measured series has.
bool MakeFile() {
  rmc::Chart c;
  c.width = kWidth;
  c.height = kHeight;
  rmc::Region r;
  r.left = r.top = 5;
  r.width = r.height = -5;
  r.hasDataAxis = true;
  r.dataAxis.max = 100;
  r.dataAxis.ticks = 11;
  rmc::Series s;
  s.type = rmc::SeriesType::Line;
  uint32_t seed = 7;
  s.values.reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    seed = seed * 1103515245u + 12345u;
    s.values.push_back(double(seed >> 8 & 0xFFFFF) / 10485.76);
  }
  r.series.push_back(std::move(s));
  c.regions.push_back(std::move(r));
  return rmc::SaveChartFile(kFile, c) == RMC_OK;
}

// A scatter of a million points with x and data axes, markers and no line: a dense
// cloud, whose layout places its points first per pixel.
bool MakeCloudFile() {
  rmc::Chart c;
  c.width = kWidth;
  c.height = kHeight;
  rmc::Region r;
  r.left = r.top = 5;
  r.width = r.height = -5;
  r.hasDataAxis = r.hasXAxis = true;
  r.dataAxis.max = r.xAxis.max = 100;
  r.dataAxis.ticks = r.xAxis.ticks = 11;
  r.xAxis.side = rmc::Side::Bottom;
  rmc::Series s;
  s.type = rmc::SeriesType::Xy;
  s.marker = rmc::Marker::Circle;
  s.markerSize = 5;
  s.lineStyle = rmc::LineStyle::None;
  s.color = 0xFF2040C0;
  uint32_t seed = 11;
  for (int i = 0; i < kPoints; ++i) {
    seed = seed * 1103515245u + 12345u;
    s.xValues.push_back(double(seed >> 8 & 0xFFFF) / 655.36);
    seed = seed * 1103515245u + 12345u;
    s.values.push_back(double(seed >> 8 & 0xFFFF) / 655.36);
  }
  r.series.push_back(std::move(s));
  c.regions.push_back(std::move(r));
  return rmc::SaveChartFile(kCloudFile, c) == RMC_OK;
}

// What rmcrender does with the file.
bool Road() {
  const int id = 1;
  if (RMC_CREATECHARTFROMFILE(nullptr, id, 0, 0, 0, kFile) != RMC_OK) return false;
  const bool ok = rmc::api::WriteImage(id, kPng) == RMC_OK;
  RMC_DELETECHART(id);
  return ok;
}

// What the program does with a chart file typed into its box: the file loaded into
// the chart window of id kWindowId in parent, which shows it in the paint that follows.
constexpr int kWindowId = 2;
bool FirstPaint(HWND parent, const char* file) {
  if (RMC_CREATECHARTFROMFILE(parent, kWindowId, 0, 0, 0, file) != RMC_OK) return false;
  HWND view = FindWindowExW(parent, nullptr, rmc::kChartWindowClass, nullptr);
  static const UINT renders = RegisterWindowMessageW(rmc::kRenderCountMessage);
  const LRESULT before = SendMessageW(view, renders, 0, 0);
  UpdateWindow(view);
  return SendMessageW(view, renders, 0, 0) == before + 1;
}
// Its two parts: the call that loads the file (and lays the chart out to prove it
// drawable), and the paint (which renders it).
void FirstPaintParts(HWND parent, const char* file, const char* what, int runs) {
  std::vector<double> load, paint;
  HWND view = FindWindowExW(parent, nullptr, rmc::kChartWindowClass, nullptr);
  for (int i = 0; i < runs; ++i) {
    const double t0 = benchclock::Now();
    if (RMC_CREATECHARTFROMFILE(parent, kWindowId, 0, 0, 0, file) != RMC_OK) return;
    const double t1 = benchclock::Now();
    UpdateWindow(view);
    const double t2 = benchclock::Now();
    load.push_back((t1 - t0) * 1000);
    paint.push_back((t2 - t1) * 1000);
  }
  std::sort(load.begin(), load.end());
  std::sort(paint.begin(), paint.end());
  std::printf("%s to its first paint (medians): RMC_CREATECHARTFROMFILE %.1f ms, the paint %.1f ms\n", what,
              load[load.size() / 2], paint[paint.size() / 2]);
}
bool LoadOnlyOf(const char* file) {
  rmc::Chart c;
  return rmc::LoadChartFile(file, c) == RMC_OK;
}

// Every number of the file's value list through from_chars.
size_t ReadNumbers(const std::string& text, double& sum) {
  size_t p = text.find("\"values\"");
  p = text.find('[', p);
  size_t n = 0;
  const char* q = text.data() + p + 1;
  const char* const end = text.data() + text.size();
  while (q < end && *q != ']') {
    while (q < end && (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r' || *q == ',')) ++q;
    double v = 0;
    const auto r = std::from_chars(q, end, v);
    if (r.ec != std::errc()) break;
    sum += v;
    ++n;
    q = r.ptr;
  }
  return n;
}

bool Baseline() {
  std::string text;
  if (rmc::ReadFileBytes(kFile, text) != RMC_OK) return false;
  double sum = 0;
  if (ReadNumbers(text, sum) != size_t(kPoints)) return false;
  rmc::Canvas canvas;
  if (!canvas.Resize(kWidth, kHeight)) return false;
  {
    Gdiplus::Graphics g(canvas.Dc());
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 255, 255 - (int(sum) & 1)));
    g.FillRectangle(&brush, 0, 0, kWidth, kHeight);
  }
  return canvas.WritePng(kPng) == RMC_OK;
}

// The load alone against reading the file and from_chars over its numbers.
bool LoadOnly() {
  rmc::Chart c;
  return rmc::LoadChartFile(kFile, c) == RMC_OK &&
         c.regions.at(0).series.at(0).values.size() == size_t(kPoints);
}
bool ReadOnly() {
  std::string text;
  double sum = 0;
  return rmc::ReadFileBytes(kFile, text) == RMC_OK && ReadNumbers(text, sum) == size_t(kPoints);
}

void Ratio(const char* figure, double value, const char* unit, const char* base, double baseValue) {
  std::printf("RATIO|%s|%.1f|%s|%s|%.1f|%.2f\n", figure, value, unit, base, baseValue, value / baseValue);
}

template <typename A, typename B>
void Alternate(const char* figure, const char* base, A a, B b, int runs) {
  std::vector<double> ta, tb;
  a();
  b();  // warm: the file in the system's cache, GDI+ started, the encoder loaded
  for (int i = 0; i < runs; ++i) {
    ta.push_back(benchclock::SortedRunsMs(a, 1)[0]);
    tb.push_back(benchclock::SortedRunsMs(b, 1)[0]);
  }
  std::sort(ta.begin(), ta.end());
  std::sort(tb.begin(), tb.end());
  std::printf("%s: median %.1f ms (best %.1f, worst %.1f); %s: median %.1f ms (best %.1f, worst %.1f)\n",
              figure, ta[ta.size() / 2], ta.front(), ta.back(), base, tb[tb.size() / 2], tb.front(),
              tb.back());
  Ratio(figure, ta[ta.size() / 2], "ms", base, tb[tb.size() / 2]);
}

// Where the road's time goes: the load, the layout (RMC_CREATECHARTFROMFILE lays the
// chart out to prove it drawable, and the picture draws that layout), the drawing of
// the laid-out scene and the PNG write, each the median of its own runs.
void Breakdown(int runs) {
  std::vector<double> load, layout, draw, png;
  rmc::Chart c;
  rmc::Canvas canvas;
  if (!canvas.Resize(kWidth, kHeight)) return;
  for (int i = 0; i < runs; ++i) {
    double t0 = benchclock::Now();
    c = rmc::Chart{};
    if (rmc::LoadChartFile(kFile, c) != RMC_OK) return;
    double t1 = benchclock::Now();
    const rmc::ChartLayout l = rmc::LayoutChart(c);
    double t2 = benchclock::Now();
    canvas.RenderScene(l.scene);
    double t3 = benchclock::Now();
    canvas.WritePng(kPng);
    double t4 = benchclock::Now();
    load.push_back((t1 - t0) * 1000);
    layout.push_back((t2 - t1) * 1000);
    draw.push_back((t3 - t2) * 1000);
    png.push_back((t4 - t3) * 1000);
  }
  std::vector<double> create, picture;
  for (int i = 0; i < runs; ++i) {
    double t0 = benchclock::Now();
    if (RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, kFile) != RMC_OK) return;
    double t1 = benchclock::Now();
    rmc::api::WriteImage(1, kPng);
    double t2 = benchclock::Now();
    RMC_DELETECHART(1);
    create.push_back((t1 - t0) * 1000);
    picture.push_back((t2 - t1) * 1000);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("the road's parts (medians): load %.1f ms, layout %.1f ms, draw %.1f ms, PNG write %.1f ms\n",
              median(load), median(layout), median(draw), median(png));
  std::printf("the road's calls (medians): RMC_CREATECHARTFROMFILE %.1f ms, its picture written %.1f ms\n",
              median(create), median(picture));
}

// In a process of its own, so nothing before the load sets the peak.
int Memory() {
  PROCESS_MEMORY_COUNTERS before{}, after{};
  before.cb = after.cb = sizeof before;
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  rmc::Chart c;
  if (rmc::LoadChartFile(kFile, c) != RMC_OK) return 1;
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
  const double values = double(c.regions.at(0).series.at(0).values.size());
  std::printf("%.2f %.2f\n", double(after.PeakPagefileUsage - before.PagefileUsage) / values,
              double(after.PeakWorkingSetSize - before.WorkingSetSize) / values);
  return 0;
}

// Runs this program with --memory and reads its two figures.
bool MeasureMemory(double& privateBytes, double& workingSet) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring cmd = L"\"" + std::wstring(self) + L"\" --memory";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &sa, 0)) return false;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  const BOOL started =
      CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(write);
  std::string out;
  char buf[256];
  DWORD got = 0;
  while (started && ReadFile(read, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  CloseHandle(read);
  if (!started) return false;
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return std::sscanf(out.c_str(), "%lf %lf", &privateBytes, &workingSet) == 2;
}

}  // namespace

int main(int argc, char** argv) {
  rmc::InstallWinPlatform();
  if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) return Memory();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  if (!MakeFile() || !Road() || !Baseline()) {
    std::fprintf(stderr, "bench_rmchart_load: the file or its picture could not be made\n");
    return 1;
  }
  Alternate("1M-point line file to PNG (as rmcrender)", "from_chars over its numbers + GDI+ fill + PNG write",
            Road, Baseline, runs);
  Alternate("1M-point line file loaded", "its bytes read + from_chars over its numbers", LoadOnly, ReadOnly,
            runs);
  // Load to first paint in a window, against the load alone: what is above 1 is the
  // layout and the render (and the window made and destroyed).
  if (MakeCloudFile()) {
    HWND parent = benchchart::MakeParent(kWidth + 40, kHeight + 60);
    for (const char* file : {kFile, kCloudFile}) {
      // The window made, then the file loaded into it again and painted.
      FirstPaint(parent, file);
      if (!FirstPaint(parent, file)) {
        std::fprintf(stderr, "bench_rmchart_load: %s was not loaded and painted once\n", file);
        return 1;
      }
      const std::string what = std::string(file == kFile ? "1M-point line" : "1M-point xy cloud") + " file";
      const std::string figure = what + " to its first paint in a window";
      Alternate(
          figure.c_str(), "the file loaded", [&] { return FirstPaint(parent, file); },
          [&] { return LoadOnlyOf(file); }, runs);
      FirstPaintParts(parent, file, what.c_str(), runs);
    }
    RMC_DELETECHART(kWindowId);
    DestroyWindow(parent);
    DeleteFileA(kCloudFile);
  }
  Breakdown(runs);
  double privateBytes = 0, workingSet = 0;
  if (MeasureMemory(privateBytes, workingSet)) {
    std::printf(
        "loading the 1M-point file: %.2f bytes a value of private memory, %.2f of working set, at peak\n",
        privateBytes, workingSet);
    Ratio("peak private bytes a value, loading the 1M-point file", privateBytes, "B", "a double", 8);
    Ratio("peak working set a value, loading the 1M-point file", workingSet, "B", "a double", 8);
  }
  DeleteFileA(kPng);
  return 0;
}
