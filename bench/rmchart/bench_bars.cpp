// Layout of a region of eight bar series, side by side, stacked and stacked to 100 %,
// on a linear and a logarithmic axis, with 100 and 100,000 visible values a series
// (the second beyond the work budget, drawn in groups), and of 10,000 long labels
// fitted below the plot.
#include <benchmark/benchmark.h>

#include <string>

#include "rmchart/layout/Layout.h"

namespace {

rmc::Chart Bars(rmc::BarType type, bool log, int values) {
  rmc::Chart c;
  c.width = 1024;
  c.height = 768;
  rmc::Region r;
  r.hasDataAxis = r.hasLabelAxis = r.hasGrid = true;
  r.dataAxis.scale = log ? rmc::AxisScale::Log : rmc::AxisScale::Linear;
  for (int k = 0; k < 8; ++k) {
    rmc::Series s;
    s.barType = type;
    s.style = rmc::BarStyle(1 + k);
    s.valueLabels = true;
    for (int i = 0; i < values; ++i)
      s.values.push_back(log ? 1 + (i * 7 + k) % 1000 : (i * 7 + k) % 201 - 100);
    r.series.push_back(std::move(s));
  }
  c.regions.push_back(std::move(r));
  return c;
}

void BM_LayoutBars(benchmark::State& state) {
  const rmc::Chart c = Bars(rmc::BarType(state.range(0)), state.range(1) != 0, int(state.range(2)));
  for (auto _ : state) benchmark::DoNotOptimize(rmc::LayoutChart(c));
}
BENCHMARK(BM_LayoutBars)
    ->ArgNames({"type", "log", "values"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}, {100, 100000}})
    ->Unit(benchmark::kMillisecond);

void BM_LayoutFittedLabels(benchmark::State& state) {
  rmc::Chart c = Bars(rmc::BarType::Grouped, false, 10000);
  c.regions[0].series.resize(1);
  for (int i = 0; i < 10000; ++i)
    c.regions[0].labelAxis.labels.push_back("Category number " + std::to_string(i));
  c.regions[0].labelAxis.fit = rmc::LabelFit(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(rmc::LayoutChart(c));
}
BENCHMARK(BM_LayoutFittedLabels)->ArgName("fit")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
