// The automatic number format and what the axes make of it: texts of ticks and value
// labels for fractions, zeros, huge, tiny and subnormal magnitudes, stated decimals,
// grouping and the exponent form; ranges of log axes, user ranges, lines round their
// data, and lines clipped at the plot's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/model/NumberFormat.h"
#include "rmchart/rmchart.h"

namespace {

using rmc::NumberForm;
using rmc::NumberFormat;
using rmc::NumberStyle;

// One form writes the whole list, as an axis does with its labels, so a comparison shows how the
// texts look side by side. The order is kept, one text for a value.
std::vector<std::string> Texts(const std::vector<double>& v, const NumberForm& f) {
  std::vector<std::string> out;
  for (double x : v) out.push_back(rmc::WriteNumber(x, f));
  return out;
}

using Strings = std::vector<std::string>;

// One row of the tick table: format, log and ticks go to PlanTicks, and want holds the text of
// each tick in the same order. The field what only names the row when it fails.
struct TickCase {
  const char* what;
  NumberFormat format;
  bool log;
  std::vector<double> ticks;
  Strings want;
};

// The form is planned from the whole list, so a tick's text depends on its neighbours: 1 reads
// "1.0" beside 0.2 but "1" among log decades. Under the automatic format a 0 stays a bare "0"
// beside "0.25", while two stated decimals make it "0.00".
TEST(NumberFormat, TicksAreDistinctRoundAndShort) {
  const NumberFormat automatic{}, two{NumberStyle::Auto, 2, true};
  // With no decimals 0.2 and 0.4 would read 0, and 0.6 and 0.8 would read 1, so fixed0 gains a
  // decimal on those ticks. With fixed1, 0.25 and 0.75 round to 0.3 and 0.8; the four texts still
  // differ, so the stated count stands.
  const NumberFormat fixed0{NumberStyle::Fixed, 0, true}, fixed1{NumberStyle::Fixed, 1, true};
  const NumberFormat exponent{NumberStyle::Exponent, 0, true}, ungrouped{NumberStyle::Auto, 0, false};
  // In the exponent form a mantissa drops its closing zeros, so 1e9 stands beside 1.5e9, whereas
  // plain decimals are padded alike, as 0.50 beside 0.25. The form is shared too: on the log axis
  // that reaches 1e9, even 1 becomes 1e0.
  const TickCase cases[] = {
      {"whole numbers as always", automatic, false, {0, 20, 40, 60}, {"0", "20", "40", "60"}},
      {"fractions", automatic, false, {0.12, 0.13, 0.14, 0.15}, {"0.12", "0.13", "0.14", "0.15"}},
      {"a gap a hair below 1",
       automatic,
       false,
       {2001, 2002.0000000000002, 2003, 2004},
       {"2001", "2002", "2003", "2004"}},
      {"fifths of one",
       automatic,
       false,
       {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1},
       {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {"quarters need two decimals", automatic, false, {0, 0.25, 0.5, 0.75}, {"0", "0.25", "0.50", "0.75"}},
      {"stated decimals stay", two, false, {0, 10, 20}, {"0.00", "10.00", "20.00"}},
      {"thousands grouped from 10,000",
       automatic,
       false,
       {0, 5000, 10000, 15000},
       {"0", "5,000", "10,000", "15,000"}},
      {"below 10,000 not grouped", automatic, false, {0, 2500, 5000, 7500}, {"0", "2500", "5000", "7500"}},
      {"grouping off", ungrouped, false, {0, 500000, 1000000}, {"0", "500000", "1000000"}},
      {"negative grouped", automatic, false, {-1500000, 0, 1500000}, {"-1,500,000", "0", "1,500,000"}},
      {"a billion and more: exponent",
       automatic,
       false,
       {0, 5e8, 1e9, 1.5e9, 2e9},
       {"0", "5e8", "1e9", "1.5e9", "2e9"}},
      {"near the largest double",
       automatic,
       false,
       {-1.7976931348623157e308, 0, 1.7976931348623157e308},
       {"-1.798e308", "0", "1.798e308"}},
      {"offset far from 0",
       automatic,
       false,
       {1e9 + 1, 1e9 + 2, 1e9 + 3},
       {"1.000000001e9", "1.000000002e9", "1.000000003e9"}},
      {"tiny", automatic, false, {0, 2e-5, 4e-5, 6e-5}, {"0", "2e-5", "4e-5", "6e-5"}},
      {"near the smallest normal", automatic, false, {0, 1e-300, 2e-300}, {"0", "1e-300", "2e-300"}},
      {"subnormal", automatic, false, {0, 5e-324, 1e-323}, {"0", "5e-324", "1e-323"}},
      {"exponent digits for the largest tick: no 1.5e-5 written 2e-5",
       automatic,
       false,
       {0, 5e-6, 1e-5, 1.5e-5},
       {"0", "5e-6", "1e-5", "1.5e-5"}},
      {"subnormal halves",
       automatic,
       false,
       {0, 5e-324, 1e-323, 1.5e-323},
       {"0", "5e-324", "1e-323", "1.5e-323"}},
      {"halves of a billion to ten",
       automatic,
       false,
       {9e9, 9.5e9, 1e10, 1.05e10},
       {"9e9", "9.5e9", "1e10", "1.05e10"}},
      {"log decades", automatic, true, {0.001, 0.01, 0.1, 1, 10}, {"0.001", "0.01", "0.1", "1", "10"}},
      {"log with halves", automatic, true, {1, 2, 5, 10}, {"1", "2", "5", "10"}},
      {"log of twelve decades: one form",
       automatic,
       true,
       {1e-3, 1, 1e3, 1e6, 1e9},
       {"1e-3", "1e0", "1e3", "1e6", "1e9"}},
      {"fixed 0 mended where ticks read alike",
       fixed0,
       false,
       {0, 0.2, 0.4, 0.6, 0.8, 1},
       {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {"fixed keeps its decimals where they read right",
       fixed1,
       false,
       {0, 0.25, 0.5, 0.75},
       {"0.0", "0.3", "0.5", "0.8"}},
      {"exponent always", exponent, false, {0, 50, 100}, {"0", "5e1", "1e2"}},
  };
  for (const TickCase& c : cases) {
    // The plan must see all the ticks at once; planned one by one, 0.5 would have no neighbour
    // 0.25 to ask for its second decimal.
    const NumberForm f = rmc::PlanTicks(c.format, c.ticks, c.log);
    EXPECT_EQ(Texts(c.ticks, f), c.want) << c.what;
  }
}

// PlanValues starts from the form of the axis and adds digits where the values need them, so
// labels and ticks look related. WriteNumber and WriteShare then guard single values that the
// rounding would misstate.
TEST(NumberFormat, ValueLabelsShowTheDigitsThatTellThemApart) {
  const NumberForm whole = rmc::PlanTicks({}, {0, 20, 40}, false);
  // Whole values keep the axis's form; 22.4 and 22.5 would both read 22.
  EXPECT_EQ(Texts({12, 17}, rmc::PlanValues(whole, {12, 17})), (Strings{"12", "17"}));
  EXPECT_EQ(Texts({22.4, 22.5}, rmc::PlanValues(whole, {22.4, 22.5})), (Strings{"22.4", "22.5"}));
  // The values 0.12 to 0.18 on ticks of 0.01.
  const NumberForm hundredths = rmc::PlanTicks({}, {0.12, 0.13, 0.14}, false);
  // 0.125 needs a third decimal, and as one form serves the whole list, 0.18 is padded to 0.180.
  EXPECT_EQ(Texts({0.125, 0.18}, rmc::PlanValues(hundredths, {0.125, 0.18})), (Strings{"0.125", "0.180"}));
  // Huge values in the axis's exponent form, not 300 digits.
  const NumberForm huge = rmc::PlanTicks({}, {0, 1e300, 2e300}, false);
  EXPECT_EQ(Texts({1.75e300}, rmc::PlanValues(huge, {1.75e300, 1e300})), (Strings{"1.75e300"}));
  // 1.75e9: exponent form on an axis that reaches a billion.
  const NumberForm billions = rmc::PlanTicks({}, {0, 1e9, 2e9}, false);
  EXPECT_EQ(rmc::WriteNumber(1.75e9, rmc::PlanValues(billions, {1.75e9})), "1.75e9");
  // A value other than 0 never reads 0, whatever the form.
  const NumberForm fixed0 = rmc::PlanTicks({NumberStyle::Fixed, 0, true}, {0, 10, 20}, false);
  // Three decimals is the first count at which 0.004 shows a digit other than 0. Likewise -0.0049
  // is still zero at two decimals and rounds to -0.005 at three.
  EXPECT_EQ(rmc::WriteNumber(0.004, fixed0), "0.004");
  EXPECT_EQ(rmc::WriteNumber(-0.0049, fixed0), "-0.005");
  // Plain decimals would need 300 places here, so the exponent form takes over even though the
  // axis is fixed.
  EXPECT_EQ(rmc::WriteNumber(3e-300, fixed0), "3e-300");
  EXPECT_EQ(rmc::WriteNumber(0, fixed0), "0");
  // Shares: short of 100 % never 100, above 0 never 0.
  EXPECT_EQ(rmc::WriteShare(99.7, fixed0), "99.7");
  // One decimal is not enough: 99.96 would round to 100.0, so a second is added.
  EXPECT_EQ(rmc::WriteShare(99.96, fixed0), "99.96");
  EXPECT_EQ(rmc::WriteShare(-99.7, fixed0), "-99.7");
  EXPECT_EQ(rmc::WriteShare(0.3, fixed0), "0.3");
  EXPECT_EQ(rmc::WriteShare(50, fixed0), "50");
  EXPECT_EQ(rmc::WriteShare(100, fixed0), "100");
  // Values shown as they are with up to three digits more than the axis has, up to six
  // where neighbours still read alike.
  EXPECT_EQ(Texts({1.0 / 3}, rmc::PlanValues(whole, {1.0 / 3})), (Strings{"0.333"}));
  // The sum is 0.30000000000000004 as a double. Within three decimals it is 0.300, and the zeros
  // that say nothing are not kept.
  EXPECT_EQ(Texts({0.1 + 0.2}, rmc::PlanValues(whole, {0.1 + 0.2})), (Strings{"0.3"}));
  // These two differ only in the twelfth decimal, so no allowed count separates them and the
  // search ends at its limit of six.
  EXPECT_EQ(rmc::PlanValues(whole, {1, 1 + 1e-12}).decimals, 6);
  // The extra decimal leaves the grouping of the axis in place, and ticks up to 2e6 are still
  // short of the exponent form.
  EXPECT_EQ(Texts({1234567.5}, rmc::PlanValues(rmc::PlanTicks({}, {0, 1e6, 2e6}, false), {1234567.5})),
            (Strings{"1,234,567.5"}));
}

TEST(NumberFormat, FixedRoundsHalfAwayFromZeroOnTheShortestDecimal) {
  EXPECT_EQ(rmc::FormatFixed(22.5, 0), "23");
  EXPECT_EQ(rmc::FormatFixed(-22.5, 0), "-23");
  // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
  // 2.67. Rounding works on the shortest decimal that names the double, which ends in a true half.
  EXPECT_EQ(rmc::FormatFixed(2.675, 2), "2.68");
  // A negative value that rounds to zero loses its sign.
  EXPECT_EQ(rmc::FormatFixed(-0.0001, 1), "0.0");
  EXPECT_EQ(rmc::FormatFixed(9.99, 1), "10.0");
}

TEST(NumberFormat, FilesKeepTheFormatAndOldFilesReadAsAutomatic) {
  rmc::Chart c;
  c.width = 300;
  c.height = 200;
  rmc::Region r;
  r.hasDataAxis = r.hasXAxis = true;
  c.regions.push_back(r);
  // Defaults are not written: a file stays what it was.
  const std::string plain = rmc::WriteChartText(c);
  EXPECT_EQ(plain.find("numberFormat"), std::string::npos);
  EXPECT_EQ(plain.find("grouping"), std::string::npos);
  // The two axes get different settings, so a reader or writer that swapped them would fail the
  // comparison below.
  c.regions[0].dataAxis.numbers = NumberStyle::Fixed;
  c.regions[0].dataAxis.decimals = 2;
  c.regions[0].xAxis.numbers = NumberStyle::Exponent;
  c.regions[0].xAxis.grouping = false;
  const std::string text = rmc::WriteChartText(c);
  EXPECT_NE(text.find("\"numberFormat\": \"fixed\""), std::string::npos);
  EXPECT_NE(text.find("\"numberFormat\": \"exponent\""), std::string::npos);
  EXPECT_NE(text.find("\"grouping\": false"), std::string::npos);
  rmc::Chart back;
  ASSERT_EQ(rmc::ReadChartText(text, back), RMC_OK);
  // The whole chart is compared, which also covers the decimals, whose text is not searched for
  // above.
  EXPECT_EQ(back, c);
  // The same object is read into again while it still holds the fixed and exponent settings, so
  // members absent from the text must return to their defaults and not keep the earlier values.
  ASSERT_EQ(rmc::ReadChartText(plain, back), RMC_OK);
  EXPECT_EQ(back.regions[0].dataAxis.numbers, NumberStyle::Auto);
  EXPECT_TRUE(back.regions[0].dataAxis.grouping);
  // A name it does not know is refused.
  std::string bad = text;
  // The 7 counts the quotes as well as the five letters. If the name were not in the text, find
  // would give npos and replace would throw.
  bad.replace(bad.find("\"fixed\""), 7, "\"fixd\"");
  EXPECT_NE(rmc::ReadChartText(bad, back), RMC_OK);
}

TEST(NumberFormat, TheApiSetsTheFormatOfAnAxisTheRegionHas) {
  using namespace rmc::api;
  // Charts live in state shared by the whole process, so the test clears it before its first call
  // and again at its end.
  Reset();
  ASSERT_EQ(CreateChart(nullptr, 7, 0, 0, 400, 300, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(AddRegion(7, 0, 0, 0, 0, "", 0), RMC_OK);
  // Regions are numbered from 1 in these calls, so region 1 is regions[0] below.
  EXPECT_EQ(SetNumberFormat(7, 1, RMC_NUMBERS_DATAAXIS, RMC_NUMBERS_FIXED, 1, 0),
            RMC_E_MISSING);  // no axis yet
  ASSERT_EQ(AddDataAxis(7, 1, 1, 0, 0, 0, 8, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
  EXPECT_EQ(SetNumberFormat(7, 1, RMC_NUMBERS_DATAAXIS, RMC_NUMBERS_FIXED, 1, 0), RMC_OK);
  // This refers into the chart the API holds, so later calls show through it without another Find.
  // It must not be used after the Reset below.
  const rmc::DataAxis& d = Find(7)->regions[0].dataAxis;
  EXPECT_EQ(d.numbers, NumberStyle::Fixed);
  EXPECT_EQ(d.decimals, 1);
  EXPECT_FALSE(d.grouping);
  // Each row spoils one argument and keeps the others in range, so a refusal can be laid to that
  // argument: two rows for axis, two for style, two for decimals, one for grouping.
  const struct {
    int axis, style, decimals, grouping;
  } refused[] = {{0, 0, 0, 1},  {3, 0, 0, 1},  {1, -1, 0, 1}, {1, 3, 0, 1},
                 {1, 0, -1, 1}, {1, 0, 11, 1}, {1, 0, 0, 2}};
  for (const auto& a : refused)
    EXPECT_EQ(SetNumberFormat(7, 1, a.axis, a.style, a.decimals, a.grouping), RMC_E_ARG) << a.axis << a.style;
  // The arguments are valid here, but the region was given only a data axis. The next call names a
  // chart that was not created, which has an error code of its own.
  EXPECT_EQ(SetNumberFormat(7, 1, RMC_NUMBERS_XAXIS, 0, 0, 1), RMC_E_MISSING);
  EXPECT_EQ(SetNumberFormat(8, 1, 1, 0, 0, 1), RMC_E_CHART);
  EXPECT_EQ(d.numbers, NumberStyle::Fixed);  // refusals change nothing
  Reset();
}

}  // namespace
