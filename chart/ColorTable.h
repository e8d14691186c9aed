// The colour table that both chart components use. Portable.
#pragma once

#include <cstdint>

constexpr uint32_t kChartColorCount = 174;

// The colour of a table index (its low 8 bits); 0, the library default, for
// 174 to 255.
uint32_t ChartColor(int32_t index);
// The name of a table index, as the colour list shows it; empty past the table.
const char* ChartColorName(int32_t index);
