// RMC_DRAW of a 1,000,000-point line, area and xy series against RMC_DRAW of the
// same chart with 1,000 points, in a chart window at 1024 x 768; then a line of
// 10,000,000 points through RMC_ADDLINESERIES and RMC_DRAW with the process's
// peak memory. Draws of the two sizes alternate, so machine load weighs on both
// alike. Prints "RATIO|..." rows for the summary of scripts/bench.sh.
#include <windows.h>
// psapi after windows.h.
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/ChartBench.h"
#include "bench/support/WinClock.h"
#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

enum class Kind { Line, Area, Xy };

const char* Name(Kind k) { return k == Kind::Line ? "line" : k == Kind::Area ? "area" : "xy"; }

// A noisy wave (line, area) or a random cloud (xy), the same at every size.
void Fill(Kind k, size_t n, std::vector<double>& x, std::vector<double>& y) {
  x.resize(k == Kind::Xy ? n : 0);
  y.resize(n);
  uint32_t seed = 7;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    if (k == Kind::Xy) x[i] = double(seed >> 8 & 0xFFFF) / 655.36;
    seed = seed * 1103515245u + 12345u;
    const double t = double(i) / double(n) * 20;
    y[i] =
        k == Kind::Xy ? double(seed >> 8 & 0xFFFF) / 655.36 : 50 + 35 * std::sin(t) + double(seed >> 8 & 15);
  }
}

// The chart of MakeChart without its series (n = 0): what a draw costs before any point.
void MakeChart(HWND parent, int id, Kind k, size_t n) {
  using namespace rmc::api;
  CreateChart(parent, id, 0, 0, 1024, 768, 0, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  AddRegion(id, 5, 5, -5, -5, "", 0);
  AddGrid(id, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  AddDataAxis(id, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  std::vector<double> x, y;
  Fill(k, n, x, y);
  const int count = int(n);
  if (k == Kind::Xy)
    AddXAxis(id, 1, RMC_DAXIS_BOTTOM, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  if (n == 0) return;
  if (k == Kind::Xy) {
    AddXYSeries(id, 1, x.data(), y.data(), count, 0xFF2040C0, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE);
  } else if (k == Kind::Line) {
    AddLineSeries(id, 1, y.data(), count, 0xFFD02090, 2, RMC_LINE_SOLID, RMC_MARKER_CIRCLE, 5, 0, 0);
  } else {
    AddAreaSeries(id, 1, y.data(), count, 0xFF20A0A0, 2, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 0, 0);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The chart window of parent other than not (null: the first).
HWND ChartWindowBut(HWND parent, HWND not_) {
  HWND w = FindWindowExW(parent, nullptr, L"RMChartCtrl", nullptr);
  if (w == not_) w = FindWindowExW(parent, w, L"RMChartCtrl", nullptr);
  return w;
}

// Medians of alternating RMC_DRAWs of chart 1 (the large) and chart 2 (the small).
void Compare(HWND parent, Kind k, size_t large, size_t small, int runs) {
  MakeChart(parent, 1, k, large);
  HWND view1 = ChartWindowBut(parent, nullptr);
  MakeChart(parent, 2, k, small);
  HWND view2 = ChartWindowBut(parent, view1);
  benchchart::DrawNow(1, view1);  // warm: fonts, buffers
  benchchart::DrawNow(2, view2);
  std::vector<double> a, b;
  for (int i = 0; i < runs; ++i) {
    a.push_back(benchclock::SortedRunsMs([view1] { benchchart::DrawNow(1, view1); }, 1)[0]);
    b.push_back(benchclock::SortedRunsMs([view2] { benchchart::DrawNow(2, view2); }, 1)[0]);
  }
  const double ma = Median(a), mb = Median(b);
  std::printf("RATIO|RMC_DRAW, %zu-point %s series|%.1f|ms|RMC_DRAW of %zu points|%.1f|%.2f\n", large,
              Name(k), ma, small, mb, ma / mb);
  rmc::api::DeleteChart(1);
  rmc::api::DeleteChart(2);
}

// The floor under a large series' draw: the same chart without the series, and one
// pass over the series' values (their sum, so that the pass is not left out).
void Floor(HWND parent, Kind k, size_t n, int runs) {
  MakeChart(parent, 1, k, 0);
  HWND view = ChartWindowBut(parent, nullptr);
  benchchart::DrawNow(1, view);
  const double empty =
      benchclock::SortedRunsMs([view] { benchchart::DrawNow(1, view); }, runs)[size_t(runs) / 2];
  std::vector<double> x, y;
  Fill(k, n, x, y);
  volatile double sink = 0;
  const double pass = benchclock::SortedRunsMs(
      [&] {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) sum += y[i] + (x.empty() ? 0 : x[i]);
        sink = sum;
      },
      runs)[size_t(runs) / 2];
  std::printf(
      "%s: RMC_DRAW of the chart without the series %.1f ms; one pass over the %zu points' values %.1f ms\n",
      Name(k), empty, n, pass);
  rmc::api::DeleteChart(1);
}

double PeakMb() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return double(pmc.PeakPagefileUsage) / (1024.0 * 1024.0);
}

// Ten million points through the API: their memory is the caller's copy and the chart's.
void TenMillion(HWND parent) {
  const size_t n = 10'000'000;
  const double before = PeakMb();
  int result = 0;
  double ms = 0;
  {
    std::vector<double> x, y;
    Fill(Kind::Line, n, x, y);
    using namespace rmc::api;
    CreateChart(parent, 3, 0, 0, 1024, 768, 0, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
    AddRegion(3, 5, 5, -5, -5, "", 0);
    AddDataAxis(3, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0, RMC_LINE_DOT, 0, "", "", "", 0);
    result = AddLineSeries(3, 1, y.data(), int(n), 0xFFD02090, 2, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 0, 0);
    HWND view = ChartWindowBut(parent, nullptr);
    const double t0 = benchclock::Now();
    if (!result) {
      result = Draw(3);
      UpdateWindow(view);
    }
    ms = (benchclock::Now() - t0) * 1000;
  }
  std::printf(
      "10,000,000-point line: result %d, RMC_DRAW %.1f ms, peak private memory %.1f MiB "
      "(%.1f MiB before; the values are %.1f MiB in the caller and as many in the chart)\n",
      result, ms, PeakMb(), before, double(n) * 8 / (1024.0 * 1024.0));
  rmc::api::DeleteChart(3);
}

}  // namespace

// With an argument ("line", "area" or "xy"), only that kind's comparison and floor.
int main(int argc, char** argv) {
  rmc::InstallWinPlatform();
  rmc::EnsureGdiplus();
  HWND parent = benchchart::MakeParent(1100, 850);
  const std::string only = argc > 1 ? argv[1] : "";
  for (Kind k : {Kind::Line, Kind::Area, Kind::Xy}) {
    if (!only.empty() && only != Name(k)) continue;
    Compare(parent, k, 1'000'000, 1000, 15);
    Floor(parent, k, 1'000'000, 15);
  }
  if (only.empty()) TenMillion(parent);
  DestroyWindow(parent);
  return 0;
}
