// Load and save of a chart file with 100,000 points (one series, labels and colours).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "rmchart/ChartFile.h"

namespace {

rmc::Chart BigChart() {
  rmc::Chart c;
  c.width = 525;
  c.height = 475;
  rmc::Region r;
  r.hasDataAxis = r.hasLabelAxis = r.hasGrid = true;
  rmc::Series s;
  for (int i = 0; i < 100000; ++i) {
    s.values.push_back(i % 101 + 0.25 * (i % 4));
    s.barColors.push_back(0x0047DDF8u + uint32_t(i % 7));
    r.labelAxis.labels.push_back("Label" + std::to_string(i + 1));
  }
  r.series.push_back(std::move(s));
  c.regions.push_back(std::move(r));
  return c;
}

const std::string kPath = "bench_rmchart_100k.rmc";

void BM_SaveChartFile(benchmark::State& state) {
  rmc::Chart c = BigChart();
  for (auto _ : state) {
    if (rmc::SaveChartFile(kPath, c) != 0) state.SkipWithError("save failed");
  }
  std::FILE* f = std::fopen(kPath.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  state.counters["file_bytes"] = double(std::ftell(f));
  std::fclose(f);
}
BENCHMARK(BM_SaveChartFile)->Unit(benchmark::kMillisecond);

void BM_LoadChartFile(benchmark::State& state) {
  rmc::SaveChartFile(kPath, BigChart());
  for (auto _ : state) {
    rmc::Chart c;
    if (rmc::LoadChartFile(kPath, c) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_LoadChartFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
