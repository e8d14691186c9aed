// Load and save of a chart file with 100,000 points (one series, labels and colours),
// and the load of a 1,000,000-point line file against reading its bytes and
// std::from_chars over its numbers.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "rmchart/format/ChartFile.h"

namespace {

// One region with a single series whose type is left at its default. Values cycle through 0 to 100
// plus a quarter step: i = 103 gives 2 + 0.75 = 2.75.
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
  // Read after the timed loop, so the size is that of the file the last iteration wrote and costs
  // the timing nothing.
  std::FILE* f = std::fopen(kPath.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  state.counters["file_bytes"] = double(std::ftell(f));
  std::fclose(f);
}
BENCHMARK(BM_SaveChartFile)->Unit(benchmark::kMillisecond);

void BM_LoadChartFile(benchmark::State& state) {
  // Writes its own input before the timed loop, so this benchmark does not depend on the save
  // benchmark having run.
  rmc::SaveChartFile(kPath, BigChart());
  for (auto _ : state) {
    // A new chart each time, so its construction and destruction are timed with the load.
    rmc::Chart c;
    if (rmc::LoadChartFile(kPath, c) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_LoadChartFile)->Unit(benchmark::kMillisecond);

const std::string kLinePath = "bench_rmchart_1m_line.rmc";

void MakeLineFile() {
  rmc::Chart c;
  c.width = 1024;
  c.height = 768;
  rmc::Region r;
  rmc::Series s;
  s.type = rmc::SeriesType::Line;
  uint32_t seed = 7;
  for (int i = 0; i < 1000000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same file on every run.
    seed = seed * 1103515245u + 12345u;
    // The shift binds before the mask: 20 bits, 0 to 1048575, scaled to stay below 100. The first
    // seed, 3429651764, gives 814165 and so about 77.645.
    s.values.push_back(double(seed >> 8 & 0xFFFFF) / 10485.76);
  }
  r.series.push_back(std::move(s));
  c.regions.push_back(std::move(r));
  rmc::SaveChartFile(kLinePath, c);
}

void BM_LoadLineFile1M(benchmark::State& state) {
  MakeLineFile();
  for (auto _ : state) {
    rmc::Chart c;
    if (rmc::LoadChartFile(kLinePath, c) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_LoadLineFile1M)->Unit(benchmark::kMillisecond);

// The least a reader of that file does: its bytes, and from_chars over each number.
void BM_FromCharsOverLineFile1M(benchmark::State& state) {
  MakeLineFile();
  for (auto _ : state) {
    std::ifstream f(kLinePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), {});
    // Starts just past the bracket that opens the value list.
    const char* p = text.data() + text.find('[', text.find("\"values\"")) + 1;
    const char* const end = text.data() + text.size();
    double sum = 0;
    size_t n = 0;
    while (p < end && *p != ']') {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ',')) ++p;
      double v;
      const auto r = std::from_chars(p, end, v);
      if (r.ec != std::errc()) break;
      sum += v;
      ++n;
      p = r.ptr;
    }
    // A parse that stopped early would look fast, so the count must match what MakeLineFile wrote.
    if (n != 1000000) state.SkipWithError("numbers not read");
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FromCharsOverLineFile1M)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
