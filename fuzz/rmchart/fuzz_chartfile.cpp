// libFuzzer target of the chart file reader: any bytes must be refused or read into
// a valid chart that writes back to the same chart and lays out without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rmc::Chart c;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (rmc::ReadChartText(text, c) != 0) return 0;
  if (rmc::Validate(c) != 0) __builtin_trap();
  rmc::Chart back;
  if (rmc::ReadChartText(rmc::WriteChartText(c), back) != 0 || !(back == c)) __builtin_trap();
  // The layout of a small chart: sizes from the file are capped so one input stays fast.
  c.width = c.width % 800;
  c.height = c.height % 800;
  rmc::LayoutChart(c);
  return 0;
}
