// The colour table and the colour-name resource the colour list shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chart/ColorTable.h"

namespace {

// Index 273 is 256 + 17 and gives the colour of 17; -1 has the low byte 255, so it gives 0 as 255
// does.
TEST(ColorTable, IndexByTheLowEightBits) {
  const struct {
    int32_t index;
    uint32_t colour;
  } cases[] = {
      {0, 0xFFF0F8FF},   {17, 0xFF5F9EA0},  {52, 0x00000000},  {160, 0xFF008080},
      {163, 0xFFFFFFFE}, {173, 0xFF9ACD32}, {256, 0xFFF0F8FF}, {256 + 17, 0xFF5F9EA0},
      {-1, 0},           {174, 0},          {255, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ChartColor(c.index), c.colour) << c.index;
}

TEST(ColorTable, NamesResourceListsTheTableInOrder) {
  // Binary mode keeps each CR LF pair; text mode on Windows would turn it into LF and the search
  // below would find no names.
  std::ifstream f(COLOR_NAMES_FILE, std::ios::binary);
  ASSERT_TRUE(f) << COLOR_NAMES_FILE;
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string text = ss.str();
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
    names.push_back(text.substr(start, p - start));
  // The loop drops a tail without CR LF, so only this check notices one.
  EXPECT_EQ(start, text.size()) << "every name ends with CR LF";
  // Must stop the test on a mismatch, since the loop below indexes names up to the table's count.
  ASSERT_EQ(names.size(), kChartColorCount);
  for (uint32_t i = 0; i < kChartColorCount; ++i) EXPECT_EQ(names[i], ChartColorName(int32_t(i))) << i;
  EXPECT_STREQ(ChartColorName(52), "Default");
  EXPECT_STREQ(ChartColorName(163), "Transparent");
  EXPECT_STREQ(ChartColorName(200), "");
}

}  // namespace
