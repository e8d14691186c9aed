// The column's pure rules: rows, value texts, style maps, colours, ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "chart/ColumnData.h"

namespace {

using Rows = std::vector<std::string>;

TEST(SplitRows, CrAndCrLfEndRowsLoneLfDoesNot) {
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb", {"a\nb"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"x\n\r\ny", {"x\n", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitRows(c.text), c.rows) << c.text;
}

TEST(CutRow, LabelBeforeTheFirstDelimiterValueAfter) {
  const struct {
    const char* row;
    const char* delimiter;
    const char* label;
    const char* value;
  } cases[] = {
      {"1950г;83", ";", "1950г", "83"},
      // A delimiter beyond ASCII is its whole character, not its first byte:
      // "г" (D0 B3) and "Ж" (D0 96) share their first byte.
      {"1950г;Ж83", "Ж", "1950г;", "83"},
      {"Ωμέγα→12", "→x", "Ωμέγα", "12"},
      {"漢字;7", ";", "漢字", "7"},
      {"42", ";", "42", "42"},
      {"a;", ";", "a", ""},
      {"a;b;c", ";", "a", "b;c"},
      {"a;b", "", "a;b", "a;b"},
      {"a|7", "|x", "a", "7"},
  };
  for (const auto& c : cases) {
    const TRowParts p = CutRow(c.row, c.delimiter);
    EXPECT_EQ(p.Label, c.label) << c.row;
    EXPECT_EQ(p.ValueText, c.value) << c.row;
  }
}

TEST(ParseValueText, NumberAtTheStartWithoutLocale) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"83", 83},     {"1,5", 1},      {"2e3", 2000}, {"2E-2", 0.02},  {"-7kg", -7}, {"+4", 4},
      {"1.25", 1.25}, {"1.2.3", 1.2},  {".5", 0.5},   {"", 0},         {"kg", 0},    {" 5", 0},
      {"-", 0},       {"1950г", 1950}, {"3e", 3},     {"1.5e2x", 150}, {"7.", 7},    {"-0.5", -0.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseValueText(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(ParseValueText("1e999")));
  // Digits alone past the range of a double: an infinity, not 0.
  EXPECT_EQ(ParseValueText(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(ParseValueText("-" + std::string(400, '7') + ".5kg"), -HUGE_VAL);
  EXPECT_EQ(ParseValueText("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(ParseValueText(std::string(400, '9') + "e-800"), 0.0);
  EXPECT_EQ(ParseValueText("0.00" + std::string(400, '9') + "e400"), HUGE_VAL);
  EXPECT_EQ(ParseValueText("1e-999"), 0.0);
}

// Value texts read as the nearest double in every build: the first four read one step
// off through the 32-bit libstdc++'s from_chars (x87, rounded twice). The compiler
// rounds the literals correctly for any target.
TEST(ParseValueText, ReadsTheNearestDouble) {
#define RMC_EXACT(x) \
  { #x, x }
  const struct {
    const char* text;
    double value;
  } cases[] = {
      RMC_EXACT(3063501465436824e17),
      RMC_EXACT(3387818775995115e16),
      RMC_EXACT(1426839491280382e19),
      RMC_EXACT(7.347173336177749e+22),
      RMC_EXACT(-3063501465436824e17),
      RMC_EXACT(9007199254740993.0),
      RMC_EXACT(1.7976931348623157e308),
      RMC_EXACT(2.2250738585072011e-308),
      RMC_EXACT(4.9406564584124654e-324),
      RMC_EXACT(0.1),
      RMC_EXACT(1e23),
      RMC_EXACT(8.98846567431158e307),
      RMC_EXACT(123456789012345678901234567890.0),
  };
#undef RMC_EXACT
  for (const auto& c : cases) {
    const double v = ParseValueText(c.text);
    uint64_t got, want;
    std::memcpy(&got, &v, sizeof got);
    std::memcpy(&want, &c.value, sizeof want);
    EXPECT_EQ(got, want) << c.text;
    // With a unit after it, as a data row has one.
    EXPECT_EQ(ParseValueText(std::string(c.text) + "kg"), v) << c.text;
  }
}

// What the library refuses never reaches it: it takes no infinity or NaN, and
// splits labels at '*'. A number past the range of a double is no value the chart
// can show: it reads as a text that is not a number, 0, not as the largest double.
TEST(ChartValue, NumbersNoDoubleHoldsAndNanBecomeZero) {
  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(ChartValue(ParseValueText("1e999")), 0.0);
  EXPECT_EQ(ChartValue(ParseValueText("1e400")), 0.0);
  EXPECT_EQ(ChartValue(ParseValueText("-1e400")), 0.0);
  EXPECT_EQ(ChartValue(ParseValueText(std::string(400, '9'))), 0.0);
  EXPECT_EQ(ChartValue(std::nan("")), 0.0);
  EXPECT_EQ(ChartValue(-2.5), -2.5);
  EXPECT_EQ(ChartValue(big), big);
  EXPECT_EQ(ChartValue(ParseValueText("1.7976931348623157e308")), big);
  EXPECT_EQ(ChartValue(ParseValueText("-1e-400")), 0.0);
}

TEST(ChartLabel, StarsBecomeMiddleDots) {
  EXPECT_EQ(ChartLabel("a*b**"), "a·b··");
  EXPECT_EQ(ChartLabel("1950г"), "1950г");
  EXPECT_EQ(ChartLabel("漢*😀"), "漢·😀");
}

TEST(StyleMaps, IndexesToLibraryCodes) {
  const int32_t bar[][2] = {{0, 1}, {5, 6}, {6, 7}, {8, 9}, {9, 1}, {256 + 6, 7}, {-1, 1}};
  for (const auto& c : bar) EXPECT_EQ(BarStyleCode(c[0]), c[1]) << c[0];
  const int32_t line[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 0}, {128 + 3, 3}, {-1, 0}};
  for (const auto& c : line) EXPECT_EQ(LineStyleCode(c[0]), c[1]) << c[0];
}

TEST(BgrToArgb, WindowColourBecomesOpaqueLibraryColour) {
  EXPECT_EQ(BgrToArgb(0x808000), 0xFF008080u);  // teal stays teal
  EXPECT_EQ(BgrToArgb(0x0000FF), 0xFFFF0000u);  // red
  EXPECT_EQ(BgrToArgb(0), 0xFF000000u);         // black, not the library default
}

TEST(ClampToArray, RangesThatFitPassUnchangedOthersAreCut) {
  const struct {
    int32_t first, count;
    size_t size;
    int32_t wantFirst, wantCount;
  } cases[] = {
      {0, 7, 100, 0, 7},   {93, 7, 100, 93, 7}, {0, 7, 3, 0, 3},   {93, 7, 3, 3, 0},
      {95, 7, 100, 95, 5}, {-2, 4, 10, 0, 4},   {2, -1, 10, 2, 0}, {0, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TArrayRange r = ClampToArray(c.first, c.count, c.size);
    EXPECT_EQ(r.First, c.wantFirst) << c.first << "," << c.count << "/" << c.size;
    EXPECT_EQ(r.Count, c.wantCount) << c.first << "," << c.count << "/" << c.size;
  }
}

TEST(CopyTextField, LongTextIsCutAndTerminated) {
  char field[8];
  std::memset(field, 'x', sizeof field);
  CopyTextField(field, 5, "abcdefgh");
  EXPECT_STREQ(field, "abcd");
  EXPECT_EQ(field[5], 'x');  // nothing written past the field
  CopyTextField(field, 5, "ab");
  EXPECT_STREQ(field, "ab");
  EXPECT_EQ(field[3], 0);
}

TEST(CopyTextField, NeverCutsInsideACharacter) {
  const struct {
    const char* text;
    size_t width;
    const char* field;
  } cases[] = {
      // Ж is two bytes, 漢 and 字 three, 😀 four: each fits whole or not at
      // all; stray bytes are characters of their own.
      {"abЖ", 4, "ab"}, {"abЖ", 5, "abЖ"}, {"a漢字", 6, "a漢"},        {"a漢字", 7, "a漢"},
      {"😀x", 4, ""},    {"x😀", 6, "x😀"},   {"a\x80\x80z", 3, "a\x80"},
  };
  for (const auto& c : cases) {
    char field[16];
    CopyTextField(field, c.width, c.text);
    EXPECT_STREQ(field, c.field) << c.text << " in " << c.width;
  }
}

}  // namespace
