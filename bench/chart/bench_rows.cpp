// The column's reading of a data text (rows, label and value cut at ";",
// locale-free value parsing, the label text for the library) against the
// least a program can do with the same text: split it at CR LF and strtod
// the part after ";". Texts of 76 rows (the data window) and 100,000 rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/ColumnData.h"

namespace {

std::string RowsText(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += "\r\n";
    s += std::to_string(1950 + i % 76) + "\xE3;" + std::to_string(15 + (i * 37) % 86);
  }
  return s;
}

// What ActSetData does with the text before it calls the library.
void BM_ColumnReadsRows(benchmark::State& state) {
  const std::string text = RowsText(int(state.range(0)));
  std::vector<double> values;
  std::string labels;
  for (auto _ : state) {
    const std::vector<std::string_view> rows = SplitRowViews(text);
    values.assign(rows.size(), 0.0);
    labels.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
      const TRowView parts = CutRowView(rows[i], ";");
      labels += parts.Label;
      labels += '*';
      values[i] = ParseValueText(parts.ValueText);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(labels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ColumnReadsRows)->Arg(76)->Arg(100000);

// The baseline: one pass over the text, strtod after each ";".
void BM_StrtodLoop(benchmark::State& state) {
  const std::string text = RowsText(int(state.range(0)));
  std::vector<double> values;
  for (auto _ : state) {
    values.clear();
    const char* p = text.c_str();
    while (*p) {
      const char* end = strstr(p, "\r\n");
      if (!end) end = p + strlen(p);
      const char* semi = static_cast<const char*>(memchr(p, ';', size_t(end - p)));
      values.push_back(semi ? strtod(semi + 1, nullptr) : strtod(p, nullptr));
      p = *end ? end + 2 : end;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StrtodLoop)->Arg(76)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
