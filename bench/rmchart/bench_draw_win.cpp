// RMC_DRAW of a 525 x 475 chart (caption, grid, axes, one bar series) with 7, 100 and
// 10,000 visible bars, against a baseline that only clears the same bitmap and fills
// the same number of rectangles with GDI+. Timed with QueryPerformanceCounter over
// repeated runs (Google Benchmark is native only); prints times and ratios.
#include <windows.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <objidl.h>

#include <cstdio>
#include <vector>

#include "bench/support/ChartBench.h"
#include "bench/support/WinClock.h"
#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

// Median time of one call of f, in milliseconds.
template <typename F>
double Time(F f, int runs) {
  f();  // warm: fonts, brushes, first allocation of the buffer
  const std::vector<double> t = benchclock::SortedRunsMs(f, runs);
  return t[t.size() / 2];
}

void MakeChart(HWND parent, int id, int bars, int style) {
  using namespace rmc::api;
  CreateChart(parent, id, 0, 0, 525, 475, 0, 3, 0, "", "Tahoma", 1, 0);
  AddRegion(id, 5, 5, -5, 24, "", 0);
  RMC_CAPTIONRECORD cap{};
  cap.fontSize = 14;
  cap.alignment = 1;
  AddCaptionI(id, 1, &cap);
  SetCaptionText(id, 1, "Benchmark chart");
  AddRegion(id, 10, 35, -5, -5, "footer", 0);
  AddGrid(id, 2, 0xFF5F9EA0, 1, 0, 0, 0, 0, 0);
  AddDataAxis(id, 2, 4, 0, 100, 11, 8, 0, 0xFFFFFF, 3, 0, "", "axis", "", 0);
  AddLabelAxis(id, 2, "", 1, bars, 5, 8, 0, 0, 0xFFFFFF, 3, "");
  std::vector<double> v(static_cast<size_t>(bars));
  std::string labels;
  for (int i = 0; i < bars; ++i) {
    v[size_t(i)] = (i * 37 + 11) % 101;
    labels += "L" + std::to_string(i + 1) + "*";
  }
  AddBarSeries(id, 2, v.data(), bars, 1, style, 0, 0x0047DDF8, 1, 1, 1, 1, 0);
  SetLaxLabels(id, 2, labels.c_str());
}

double Baseline(int bars, int runs) {
  rmc::Canvas canvas;
  canvas.Resize(525, 475);
  const float h = 400.0f / float(bars);
  return Time(
      [&] {
        Gdiplus::Bitmap target(525, 475, 525 * 4, PixelFormat32bppPARGB,
                               reinterpret_cast<BYTE*>(const_cast<uint32_t*>(canvas.Bits())));
        Gdiplus::Graphics g(&target);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0x47, 0xDD, 0xF8));
        for (int i = 0; i < bars; ++i)
          g.FillRectangle(&brush, Gdiplus::RectF(60, 40 + h * float(i) + h * 0.15f,
                                                 float((i * 37 + 11) % 101) * 4, h * 0.7f));
      },
      runs);
}

// Where the time of one drawing goes: layout alone, then the scene drawn with only
// one kind of item at a time.
void Breakdown(int runs) {
  const rmc::Chart& c = *rmc::api::Find(1);
  rmc::Canvas canvas;
  canvas.Resize(c.width, c.height);
  double layout = Time([&] { rmc::LayoutChart(c); }, runs);
  rmc::Scene full = rmc::LayoutChart(c).scene;
  auto only = [&](size_t kind) {
    rmc::Scene s = full;
    s.items.clear();
    for (const auto& it : full.items)
      if (it.index() == kind) s.items.push_back(it);
    return Time([&] { canvas.RenderScene(s); }, runs);
  };
  rmc::Scene empty = full;
  empty.items.clear();
  std::printf("   layout %.3f ms; empty scene %.3f; shapes %.3f; lines %.3f; texts %.3f ms\n", layout,
              Time([&] { canvas.RenderScene(empty); }, runs), only(0), only(1), only(2));
}

}  // namespace

int main() {
  rmc::InstallWinPlatform();
  rmc::EnsureGdiplus();
  HWND parent = benchchart::MakeParent(600, 560);
  std::printf("%-8s %-22s %12s %12s %8s %14s\n", "bars", "style", "RMC_DRAW ms", "baseline ms", "ratio",
              "draw us/bar");
  for (int style : {1, 7}) {
    std::vector<std::pair<double, double>> points;  // (bars, ms) for the linear fit
    for (int bars : {7, 100, 1000, 4000, 10000}) {
      const int runs = bars >= 10000 ? 15 : 60;
      MakeChart(parent, 1, bars, style);
      HWND view = FindWindowExW(parent, nullptr, L"RMChartCtrl", nullptr);
      double draw = Time([view] { benchchart::DrawNow(1, view); }, runs);
      double base = Baseline(bars, runs);
      std::printf("%-8d %-22s %12.3f %12.3f %8.2f %14.3f\n", bars,
                  style == 1 ? "BAR_FLAT" : "BAR_3D_GRADIENT", draw, base, draw / base, draw * 1000 / bars);
      if (style == 1 && bars <= 100) Breakdown(20);
      rmc::api::DeleteChart(1);
      points.emplace_back(bars, draw);
    }
    // Least squares draw = a + b * bars, and how well a straight line explains the times.
    double n = double(points.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [x, y] : points) {
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    double b = (n * sxy - sx * sy) / (n * sxx - sx * sx), a = (sy - b * sx) / n, ssr = 0, sst = 0;
    for (auto [x, y] : points) {
      ssr += (y - a - b * x) * (y - a - b * x);
      sst += (y - sy / n) * (y - sy / n);
    }
    std::printf("   linear fit: draw = %.2f ms + %.2f us/bar (R^2 = %.4f)\n", a, b * 1000, 1 - ssr / sst);
  }
  DestroyWindow(parent);
  return 0;
}
