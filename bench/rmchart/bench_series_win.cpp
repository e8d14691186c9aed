// Layout and rendering at 1024 x 768 of a line series of 1,000 to 10,000 points and
// an xy scatter of 10,000 to 1,000,000 points (markers), into a bitmap (Canvas::Render,
// what RMC_DRAW does without the window blit). Timed with QueryPerformanceCounter over
// repeated runs (Google Benchmark is native only); prints times per size and how the
// time grows with the point count (the exponent of a power-law fit).
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/support/WinClock.h"
#include "rmchart/api/Api.h"
#include "rmchart/platform/PoolWorkers.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

template <typename F>
double Time(F f, int runs) {
  f();
  const std::vector<double> t = benchclock::SortedRunsMs(f, runs);
  return t[t.size() / 2];
}

rmc::Chart Make(bool xy, int n) {
  using namespace rmc::api;
  const int id = 1;
  Reset();
  CreateChart(nullptr, id, 0, 0, 1024, 768, 0, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  AddRegion(id, 5, 5, -5, -5, "", 0);
  AddGrid(id, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  AddDataAxis(id, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  uint32_t seed = 7;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    x[size_t(i)] = xy ? double(seed >> 8 & 0xFFFF) / 655.36 : i;
    seed = seed * 1103515245u + 12345u;
    y[size_t(i)] =
        xy ? double(seed >> 8 & 0xFFFF) / 655.36 : 50 + 40 * std::sin(i / 300.0) + double(seed >> 8 & 15);
  }
  if (xy) {
    AddXAxis(id, 1, RMC_DAXIS_BOTTOM, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
    AddXYSeries(id, 1, x.data(), y.data(), n, 0xFF2040C0, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE);
  } else {
    AddLineSeries(id, 1, y.data(), n, 0xFFD02090, 2, RMC_LINE_SOLID, RMC_MARKER_NONE, 0, 0, 0);
  }
  return *Find(id);
}

// The exponent k of t = a * n^k by least squares on the logarithms.
double Growth(const std::vector<int>& n, const std::vector<double>& t) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double m = double(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    const double lx = std::log(double(n[i])), ly = std::log(t[i]);
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
  }
  return (m * sxy - sx * sy) / (m * sxx - sx * sx);
}

void Run(const char* what, bool xy, const std::vector<int>& sizes, int runs) {
  std::vector<double> times;
  rmc::Canvas canvas;
  // Lent as a chart window lends them: the memory of a dense cloud is kept between draws.
  rmc::PoolWorkers workers;
  rmc::DrawAid aid(&workers);
  for (int n : sizes) {
    const rmc::Chart c = Make(xy, n);
    const double ms = Time([&] { canvas.Render(c, 96, nullptr, &aid); }, runs);
    times.push_back(ms);
    std::printf("%-8s %9d points at 1024 x 768: %9.2f ms\n", what, n, ms);
  }
  std::printf("%-8s time grows as n^%.2f\n", what, Growth(sizes, times));
}

}  // namespace

int main() {
  if (!rmc::EnsureGdiplus()) return 1;
  Run("line", false, {1000, 2500, 5000, 10000}, 9);
  Run("xy", true, {10000, 100000, 300000, 1000000}, 5);
  rmc::api::Reset();
  return 0;
}
