// A resize drag over a 1,000,000-point xy cloud in a chart window: RMC_SETCTRLSIZE to
// a new size and the paint, step after step, against RMC_DRAW of the same chart at one
// size. Each step of the drag draws into a buffer of the new size; the memory the
// cloud's layout and stamping take is lent by the chart window, so the steps should
// cost what a draw costs (a page taken from the system afresh costs a fault,
// microseconds under Wine). Steps alternate with draws, so machine load weighs on
// both alike. Prints "RATIO|..." rows for scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/ChartBench.h"
#include "bench/support/WinClock.h"
#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

constexpr int kId = 1, kWidth = 1024, kHeight = 768;

void MakeCloud(HWND parent, size_t n) {
  using namespace rmc::api;
  CreateChart(parent, kId, 0, 0, kWidth, kHeight, 0, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
  AddRegion(kId, 5, 5, -5, -5, "", 0);
  AddGrid(kId, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  AddDataAxis(kId, 1, RMC_DAXIS_LEFT, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  AddXAxis(kId, 1, RMC_DAXIS_BOTTOM, 0, 100, 11, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  std::vector<double> x(n), y(n);
  uint32_t seed = 7;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    x[i] = double(seed >> 8 & 0xFFFF) / 655.36;
    seed = seed * 1103515245u + 12345u;
    y[i] = double(seed >> 8 & 0xFFFF) / 655.36;
  }
  AddXYSeries(kId, 1, x.data(), y.data(), int(n), 0xFF2040C0, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

// The argument: the steps of the drag (default 40).
int main(int argc, char** argv) {
  rmc::InstallWinPlatform();
  rmc::EnsureGdiplus();
  const int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
  HWND parent = benchchart::MakeParent(kWidth + 200, kHeight + 200);
  MakeCloud(parent, 1'000'000);
  HWND view = FindWindowExW(parent, nullptr, L"RMChartCtrl", nullptr);
  benchchart::DrawNow(kId, view);  // warm: fonts, buffers
  std::vector<double> resize, draw;
  for (int i = 0; i < steps; ++i) {
    // Out and back by 4 pixels a step, as a drag of the window's edge.
    const int d = 4 * (i % 20 < 10 ? i % 20 + 1 : 20 - i % 20);
    double t0 = benchclock::Now();
    rmc::api::SetCtrlSize(kId, kWidth + d, kHeight + d, 0, 1);
    UpdateWindow(view);
    resize.push_back((benchclock::Now() - t0) * 1000);
    t0 = benchclock::Now();
    benchchart::DrawNow(kId, view);
    draw.push_back((benchclock::Now() - t0) * 1000);
  }
  const double mr = Median(resize), md = Median(draw);
  std::printf("RATIO|resize step, 1,000,000-point xy cloud|%.1f|ms|RMC_DRAW at one size|%.1f|%.2f\n", mr, md,
              mr / md);
  rmc::api::DeleteChart(kId);
  DestroyWindow(parent);
  return 0;
}
