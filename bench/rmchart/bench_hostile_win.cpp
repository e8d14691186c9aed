// bench_rmchart_hostile CASE: the largest and the most hostile chart files that the
// library accepts, through each step of the 32-bit library: load (read and check the
// file), draw (lay out and render at the chart's size, as RMC_DRAW does) and save.
// Prints the file's size, the time of each step and the process's peak private bytes
// and working set. One case a process, and the file made by a process of its own
// first, so the peaks are those of the steps:
//   for c in values lines xy full labels slots pie label caption unknown size ticks; do
//     wine build/win32/bench/rmchart/bench_rmchart_hostile.exe $c make
//     wine build/win32/bench/rmchart/bench_rmchart_hostile.exe $c; done
#include <windows.h>
// psapi after windows.h.
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/support/WinClock.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/render/Render.h"

namespace {

const char* const kHead = R"({"format":"rmchart","version":2,"chart":{"width":800,"height":600,"regions":[)";

std::string Numbers(size_t n, const char* sep = ",") {
  std::string s;
  s.reserve(n * 6);
  for (size_t i = 0; i < n; ++i) {
    if (i) s += sep;
    s += std::to_string((i * 7919) % 1000 / 10) + "." + std::to_string(i % 10);
  }
  return s;
}

std::string Region(const std::string& inner) {
  return R"({"left":5,"top":5,"width":-5,"height":-5,"grid":{"bicolor":"both"},"dataAxis":{},"labelAxis":{},)" +
         inner + "}";
}

// The text of each case's file (the largest ones: BigTextCase).
std::string Case(const std::string& name) {
  const size_t max = rmc::Limits::kMaxChartItems;
  if (name == "values") return kHead + Region(R"("series":[{"values":[)" + Numbers(max) + "]}]") + "]}}";
  if (name == "lines")
    return kHead + Region(R"("series":[{"type":"line","marker":"circle","values":[)" + Numbers(max) + "]}]") +
           "]}}";
  if (name == "xy")
    return kHead +
           Region(R"("xAxis":{},"series":[{"type":"xy","marker":"circle","values":[)" + Numbers(max / 2) +
                  R"(],"xValues":[)" + Numbers(max / 2) + "]}]") +
           "]}}";
  if (name == "pie")
    return kHead + std::string(R"({"series":[{"type":"pie","labels":"name-percent","values":[)") +
           Numbers(max) + "]}]}]}}";
  if (name == "caption")
    return std::string(kHead) + R"({"caption":{"fontSize":200,"text":")" +
           std::string(rmc::Limits::kMaxText, 'W') + "\"}}]}}";
  if (name == "unknown")
    return std::string(kHead) + R"({"later":")" + std::string(60u << 20, 'x') +
           R"(","series":[{"values":[1]}]}]}})";
  if (name == "size")
    return R"({"format":"rmchart","version":2,"chart":{"width":8192,"height":8192,"regions":[)" +
           Region(R"("series":[{"style":"3d","values":[1,2,3]}])") + "]}}";
  if (name == "ticks" || name == "full") {
    std::string regions;
    for (int k = 0; k < rmc::Limits::kMaxRegions; ++k) {
      std::string series;
      for (int s = 0; s < (name == "full" ? rmc::Limits::kMaxSeries : 1); ++s)
        series += std::string(s ? "," : "") + R"({"style":"3d-gradient","values":[)" +
                  Numbers(name == "full" ? 1900 : 10) + "]}";
      regions +=
          std::string(k ? "," : "") + R"({"left":)" + std::to_string(k % 8 * 200) + R"(,"top":)" +
          std::to_string(k / 8 * 150) +
          R"(,"width":200,"height":150,"grid":{"bicolor":"both"},"dataAxis":{"ticks":1000,"lineStyle":"dot"},)"
          R"("labelAxis":{"count":10000000},"series":[)" +
          series + "]}";
    }
    return R"({"format":"rmchart","version":2,"chart":{"width":1600,"height":1200,"regions":[)" + regions +
           "]}}";
  }
  return {};
}

// Every case; labels are built in place, a copy of their text would double it.
std::string BigTextCase(const std::string& name) {
  const size_t max = rmc::Limits::kMaxChartItems;
  if (name == "labels" || name == "slots") {
    std::string t = kHead;
    t += R"({"left":5,"top":5,"width":-5,"height":-5,"grid":{},"dataAxis":{},"labelAxis":{)";
    if (name == "slots") t += R"("count":10000000,)";
    t += R"("labels":[)";
    for (size_t i = 0; i < max - 3; ++i) {
      t += i ? ",\"L" : "\"L";
      t += std::to_string(i);
      t += '"';
    }
    return t + R"(]},"series":[{"values":[1,2,3]}]}]}})";
  }
  if (name == "label") {
    std::string t = kHead;
    t += R"({"labelAxis":{"labels":[")";
    t.append(50u << 20, 'w');
    return t + R"(","b"]},"series":[{"values":[1,2]}]}]}})";
  }
  return Case(name);
}

struct Peaks {
  double privateMb, workingSetMb;
};

Peaks Now() {
  PROCESS_MEMORY_COUNTERS c{};
  c.cb = sizeof c;
  GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
  return {double(c.PeakPagefileUsage) / (1 << 20), double(c.PeakWorkingSetSize) / (1 << 20)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bench_rmchart_hostile CASE [make]\n");
    return 1;
  }
  const std::string name = argv[1];
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "rmc-hostile-" + name + ".rmc";
  if (argc == 3) {
    const std::string text = BigTextCase(name);
    if (text.empty()) return 1;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return 0;
  }
  WIN32_FILE_ATTRIBUTE_DATA attr{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attr)) return 1;
  const size_t bytes = attr.nFileSizeLow;
  const Peaks start = Now();
  rmc::Chart chart;
  std::string why;
  double t0 = benchclock::Now();
  const int loaded = rmc::LoadChartFile(path, chart, &why);
  const double load = benchclock::Now() - t0;
  const Peaks afterLoad = Now();
  if (loaded) {
    std::printf("%-8s %8.1f MB  refused (%d: %s) in %.2f s\n", name.c_str(), bytes / 1048576.0, loaded,
                why.c_str(), load);
    DeleteFileA(path.c_str());
    return 0;
  }
  rmc::Canvas canvas;
  t0 = benchclock::Now();
  const int drawn = canvas.Render(chart);
  const double draw = benchclock::Now() - t0;
  t0 = benchclock::Now();
  const int saved = rmc::SaveChartFile(path, chart);
  const double save = benchclock::Now() - t0;
  const Peaks end = Now();
  std::printf(
      "%-8s %8.1f MB  load %6.2f s  draw %6.2f s (%d)  save %6.2f s (%d)  peak private %6.0f MB (load %6.0f, "
      "start %4.0f)  working set %6.0f MB\n",
      name.c_str(), bytes / 1048576.0, load, draw, drawn, save, saved, end.privateMb, afterLoad.privateMb,
      start.privateMb, end.workingSetMb);
  DeleteFileA(path.c_str());
  return 0;
}
