// Errors in words and exact numbers: the text a bad chart file is refused with (the
// bad member's path, a syntax error's line and column), RMC_GETLASTERRORTEXT for a
// chart and for the calling thread, and numbers read back bit for bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Spit;
using testfiles::TempPath;

// The text is fetched in two calls: a null buffer of size 0 asks only for the length, then a
// buffer one byte longer takes the text and its terminator. The checks are EXPECT rather than
// ASSERT because ASSERT returns from the function without a value, which does not compile in one
// that returns a string.
std::string LastError(int id) {
  const int n = RMC_GETLASTERRORTEXT(id, nullptr, 0);
  EXPECT_GE(n, 0);
  // A negative length, which has already failed the check above, still gives a buffer of one byte
  // instead of a huge size after the cast.
  std::string text(size_t(std::max(n, 0)) + 1, '\0');
  EXPECT_EQ(RMC_GETLASTERRORTEXT(id, text.data(), n + 1), n);
  // Cutting at the first NUL drops the spare byte. It also makes a text shorter than the length
  // the call reported show up in the caller's comparison.
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The head leaves a list and two objects open, so a complete case ends with "]}}" after its
// regions. It is 52 characters long, which the expected columns build on: after
// {"series":[{"values":[ , another 22 characters, the first value stands at column 75. A change to
// its length shifts those columns. Both heads must stay above kBadFiles, since globals of one
// source file are initialised in the order they are defined.
const std::string kHead = R"({"format":"rmchart","version":2,"chart":{"regions":[)";
// Same length as kHead, with version 3. The cases with a log scale and the one with two bar types
// use it.
const std::string kHead3 = R"({"format":"rmchart","version":3,"chart":{"regions":[)";

// One text that must be refused. The table is read twice: straight from memory through
// rmc::ReadChartText, and from a file on disk through RMC_CREATECHARTFROMFILE.
struct BadFile {
  const char* what;
  // A std::string, because one case holds a NUL byte in its middle. That case passes its length
  // explicitly, as building it from the bare literal would stop at the NUL.
  std::string text;
  // The whole message as rmc::ReadChartText gives it, compared for equality and not searched for a
  // part. The file tests put the quoted path in front of it.
  std::string error;
};

// Positions in a member path count from 0, lines and columns from 1. For [1,2.,3] after the 74
// characters before the first value, the 1 is at column 75, the 2 at 77, its point at 78, and the
// error is at 79, where the digit should be. A number too large is reported at its start instead,
// column 75. The literal with \xFA is split in two because a hex escape takes in all hex digits
// that follow, and 567 would become part of it.
const BadFile kBadFiles[] = {
    {"a text among the values", kHead + R"({},{"series":[{"values":[1,2,3,"x"]}]}]}})",
     "chart.regions[1].series[0].values[3]: every value must be a number"},
    {"a list among the values", kHead + R"({"series":[{"values":[1,[2]]}]}]}})",
     "chart.regions[0].series[0].values[1]: every value must be a number"},
    {"an x value that is true", kHead + R"({"series":[{"type":"xy","values":[1],"xValues":[true]}]}]}})",
     "chart.regions[0].series[0].xValues[0]: every value must be a number"},
    {"a bad colour of the third bar", kHead + R"({"series":[{"barColors":["#FF0000",1,"#12"]}]}]}})",
     "chart.regions[0].series[0].barColors[2]: colour must be #RRGGBB or #AARRGGBB"},
    {"a number among the labels", kHead + R"({"labelAxis":{"labels":["a","b",3]}}]}})",
     "chart.regions[0].labelAxis.labels[2]: every label must be a text"},
    {"an axis minimum that is a text", kHead + R"({"dataAxis":{"min":"low"}}]}})",
     "chart.regions[0].dataAxis.min: must be a number"},
    {"a missing comma on line 4", "{\n  \"format\": \"rmchart\",\n  \"version\": 2\n  \"chart\": {}\n}",
     "not a valid JSON text: line 4, column 3: ',' or '}' expected"},
    {"a file that ends inside a list", kHead,
     "not a valid JSON text: line 1, column 53: unexpected end of text, a value expected"},
    {"columns count characters, not bytes", "{\"a\":\"\xC3\xA4\", x}",
     "not a valid JSON text: line 1, column 11: a member name expected"},
    {"a string that is not UTF-8", "{\n\"a\":\"\xFF\"}",
     "not a valid JSON text: line 2, column 6: a string that is not valid UTF-8"},
    {"a number too large", kHead + R"({"series":[{"values":[1e999]}]}]}})",
     "not a valid JSON text: line 1, column 75: a number too large for a double"},
    {"a decimal point without digits among the values", kHead + R"({"series":[{"values":[1,2.,3]}]}]}})",
     "not a valid JSON text: line 1, column 79: a digit expected after the decimal point"},
    {"a minus sign without digits among the values", kHead + R"({"series":[{"values":[1,-x]}]}]}})",
     "not a valid JSON text: line 1, column 78: a digit expected after '-'"},
    {"an exponent without digits among the values", kHead + R"({"series":[{"values":[1e+]}]}]}})",
     "not a valid JSON text: line 1, column 78: a digit expected in the exponent"},
    {"a second decimal point among the values", kHead + R"({"series":[{"values":[1.5.3]}]}]}})",
     "not a valid JSON text: line 1, column 78: a number that goes on after its end"},
    {"a colon after four digits", kHead + R"({"series":[{"values":[1234:5678]}]}]}})",
     "not a valid JSON text: line 1, column 79: ',' or ']' expected"},
    {"a slash after eight digits", kHead + R"({"series":[{"values":[12345678/901]}]}]}})",
     "not a valid JSON text: line 1, column 83: ',' or ']' expected"},
    {"a byte of 0xFA after four digits",
     kHead + "{\"series\":[{\"values\":[1234\xFA"
             "567]}]}]}}",
     "not a valid JSON text: line 1, column 79: ',' or ']' expected"},
    {"a leading zero", "{\"version\":01}",
     "not a valid JSON text: line 1, column 13: a number that goes on after its end"},
    {"text after the value", "{} x",
     "not a valid JSON text: line 1, column 4: text after the end of the JSON value"},
    {"a bad escape", "{\"a\":\"\\x\"}", "not a valid JSON text: line 1, column 8: an invalid escape"},
    {"a control character in a string", "{\"a\":\"\t\"}",
     "not a valid JSON text: line 1, column 7: a control character in a string (it must be escaped)"},
    // Line ends of every system count alike: LF, CR LF and a CR alone.
    {"a missing comma after CR line ends",
     "{\r  \"format\": \"rmchart\",\r  \"version\": 2\r  \"chart\": {}\r}",
     "not a valid JSON text: line 4, column 3: ',' or '}' expected"},
    {"a missing comma after CR LF line ends",
     "{\r\n  \"format\": \"rmchart\",\r\n  \"version\": 2\r\n  \"chart\": {}\r\n}",
     "not a valid JSON text: line 4, column 3: ',' or '}' expected"},
    {"empty lines of each kind", "{\r\r\n\n\n\r x}",
     "not a valid JSON text: line 6, column 2: a member name expected"},
    {"a NUL byte in a text on line 3", std::string("{\r\n\"a\":\n\"b\0c\"}", 13),
     "line 3, column 3: a NUL byte in the file"},
    // What is wrong only with the whole chart in view names the member too.
    {"a value window past the values",
     kHead + R"({"series":[{"values":[1,2,3],"rangeFrom":2,"rangeTo":5}]}]}})",
     "chart.regions[0].series[0].rangeTo: 5 is past the end of the 3 values"},
    {"a value window that ends before it begins",
     kHead + R"({},{"series":[{},{"values":[1,2,3],"rangeFrom":3,"rangeTo":2}]}]}})",
     "chart.regions[1].series[1].rangeTo: 2 is before rangeFrom 3"},
    {"a value window without its end", kHead + R"({"series":[{"values":[1,2,3],"rangeFrom":2}]}]}})",
     "chart.regions[0].series[0].rangeTo: 0 with rangeFrom 2 (both 0 show every one of the values)"},
    {"a label window past the labels",
     kHead + R"({},{"labelAxis":{"labels":["a","b"],"rangeFrom":1,"rangeTo":3}}]}})",
     "chart.regions[1].labelAxis.rangeTo: 3 is past the end of the 2 labels"},
    {"fewer x values than values",
     kHead + R"({"series":[{"type":"xy","values":[1,2,3],"xValues":[1,2]}]}]}})",
     "chart.regions[0].series[0].xValues: 2 x values for 3 values (an xy series has an x for every value)"},
    {"x values on a line series", kHead + R"({"series":[{"type":"line","values":[1],"xValues":[1]}]}]}})",
     "chart.regions[0].series[0].xValues: only an xy series has x values"},
    {"a zero on a log axis", kHead3 + R"({"dataAxis":{"scale":"log"},"series":[{},{"values":[1,0,3]}]}]}})",
     "chart.regions[0].series[1].values[1]: 0 on a log axis (every value on it must be above 0)"},
    {"a log axis from below 0", kHead3 + R"({"dataAxis":{"scale":"log","min":-1,"max":10}}]}})",
     "chart.regions[0].dataAxis.min: -1 on a log axis (its range must lie above 0, or min and max both be "
     "0)"},
    {"an axis minimum above its maximum", kHead + R"({"dataAxis":{"min":5.5,"max":2}}]}})",
     "chart.regions[0].dataAxis.min: 5.5 is above max 2"},
    {"an x axis minimum above its maximum", kHead + R"({"xAxis":{"min":1,"max":0}}]}})",
     "chart.regions[0].xAxis.min: 1 is above max 0"},
    {"a log x axis", kHead3 + R"({"xAxis":{"scale":"log"}}]}})",
     "chart.regions[0].xAxis.scale: an x axis is linear only"},
    {"a slice below 0", kHead + R"({"series":[{"type":"pie","values":[1,-2]}]}]}})",
     "chart.regions[0].series[0].values[1]: -2 is below 0 (a slice cannot be less than nothing)"},
    {"two bar types in a region", kHead3 + R"({"series":[{"barType":2},{"type":"line"},{"barType":1}]}]}})",
     "chart.regions[0].series[2].barType: 1 beside bar type 2 (the bar series of a region share one bar "
     "type)"},
    {"a control of too many pixels",
     R"({"format":"rmchart","version":2,"chart":{"width":16384,"height":8193}})",
     "chart.height: 16384 x 8193 is more pixels than a chart holds (67108864)"},
};

TEST(ChartFileErrors, NameTheBadMemberOrTheLineAndColumn) {
  // A broken syntax, a wrong member and a contradiction within the chart all give the same code,
  // so only the text tells the cases apart.
  for (const BadFile& c : kBadFiles) {
    rmc::Chart chart;
    std::string error;
    EXPECT_EQ(rmc::ReadChartText(c.text, chart, &error), RMC_E_FORMAT) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// Texts the scanner must refuse wherever they stand, and numbers at the edges of a double.
TEST(ChartFileErrors, StrictJsonIsRefusedAndEdgeNumbersAreRead) {
  // The words are checked as well as the code, because RMC_E_FORMAT also stands for well-formed
  // JSON with a bad member. The opening of the message proves that the scanner itself refused the
  // text. The column is left open here; kBadFiles has the exact ones.
  const auto refused = [](const char* bad) {
    rmc::Chart chart;
    std::string error;
    EXPECT_EQ(rmc::ReadChartText(bad, chart, &error), RMC_E_FORMAT) << bad;
    EXPECT_NE(error.find("not a valid JSON text: line 1, column "), std::string::npos)
        << bad << ": " << error;
  };
  for (const char* bad : {"{\"a\":\"\\uDC00\"}", "{\"a\":\"\\uD800x\"}", "{\"a\":\"\\u12\"}", "{\"a\":-}",
                          "{\"a\":1.}", "{\"a\":.5}", "{\"a\":1e}", "{\"a\":+1}", "{\"a\":tru}", "{\"a\" 1}",
                          "{\"a\":1,}", "{\"a\":[1,]}", "{\"a\":NaN}", "{'a':1}", "", "  "})
    refused(bad);
  // In lists, whose numbers after the first are read in a loop of their own.
  for (const char* bad : {"{\"a\":[[,1]]}", "{\"a\":[1,[,2]]}", "{\"a\":[{,1}]}", "{\"a\":[1 2]}",
                          "{\"a\":[1,,2]}", "{\"a\":[1,-]}", "{\"a\":[1,01]}"})
    refused(bad);
  // The expected values are literals converted by the compiler, so the reader must round as it
  // does. 9007199254740993 is 2^53 + 1, halfway between 2^53 and 2^53 + 2, and goes down to the
  // even 2^53; 9007199254740995 is halfway again and goes up to ...996. 18446744073709551615 is
  // the largest 64-bit integer and rounds to 2^64, the same double as the row after it. The last
  // row lies just under the midpoint between the largest subnormal and DBL_MIN, so it must not
  // become DBL_MIN.
  const struct {
    // A number too small for a double, such as 1e-400, is read as 0, while one too large, such as
    // 1e999 in kBadFiles, is refused.
    const char* text;
    double value;
  } numbers[] = {
      {"1e-400", 0.0},
      {"-0", 0.0},
      {"1.7976931348623157e308", DBL_MAX},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"2.2250738585072014E-308", DBL_MIN},
      {"18446744073709551615", 18446744073709551615.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775809.0},
      {"0.1", 0.1},
      {"-12.5e+3", -12500.0},
      {"0.000001e6", 1.0},
      // Halfway between two doubles: to the even one; a digit past halfway: up.
      {"9007199254740993.0", 9007199254740992.0},
      {"9007199254740995e0", 9007199254740996.0},
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
      {"2.2250738585072011e-308", 2.225073858507201e-308},
  };
  for (const auto& n : numbers) {
    rmc::Chart chart;
    std::string error;
    // The number is the first and only value of its list, so these rows do not pass through the
    // loop that reads the later ones.
    ASSERT_EQ(rmc::ReadChartText(kHead + R"({"series":[{"values":[)" + n.text + "]}]}]}}", chart, &error),
              RMC_OK)
        << n.text << ": " << error;
    // The comparison is ==, for which 0.0 and -0.0 are equal, so the "-0" row checks the value and
    // not the sign. The round trip test below compares bits.
    EXPECT_EQ(chart.regions.at(0).series.at(0).values.at(0), n.value) << n.text;
  }
  // A byte order mark before the text, as Windows editors write one, is passed over;
  // anywhere else it is no JSON.
  rmc::Chart marked;
  // The three bytes are the byte order mark in UTF-8. One space before them, as in the next check,
  // is enough to make them an error.
  EXPECT_EQ(rmc::ReadChartText("\xEF\xBB\xBF" + kHead + "]}}", marked), RMC_OK);
  EXPECT_EQ(rmc::ReadChartText(" \xEF\xBB\xBF" + kHead + "]}}", marked), RMC_E_FORMAT);
  // Texts with every kind of escape come back as written.
  rmc::Chart chart;
  ASSERT_EQ(rmc::ReadChartText(kHead + R"({"footer":"a\"\\\/\b\f\n\r\t\u00e4\u20ac\ud83d\ude00"}]}})", chart),
            RMC_OK);
  EXPECT_EQ(chart.regions.at(0).footer, "a\"\\/\b\f\n\r\t\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
}

// A long number after much white space in a list, in a text larger than the
// scanner's buffer: every number is read with a whole window of the text ahead of it
// (a number cut at the buffer's end would be refused as longer than the window).
TEST(ChartFileErrors, ALongNumberAfterLongWhiteSpaceIsRead) {
  // 20003 characters whose value is still 1.0 as a double: the 5 stands at decimal place 20001,
  // far below what a double can hold.
  const std::string number = "1." + std::string(20000, '0') + "5";
  // The four sizes move the start of the long number, from about 471,000 to about 551,000
  // characters into the text, so that it meets the end of the buffer at different places.
  for (size_t spaces : {size_t(150000), size_t(180000), size_t(200000), size_t(220000)}) {
    // The filler sits in a member called "later", which the reader has to pass over without an
    // error. Its length changes with the spaces too: 300000 + 150000 / 7 is 321428 characters in
    // the first round.
    const std::string text = kHead + R"({"later":")" + std::string(300000 + spaces / 7, 'x') +
                             R"(","series":[{"values":[1,)" + std::string(spaces, ' ') + number + "]}]}]}}";
    rmc::Chart chart;
    std::string error;
    ASSERT_EQ(rmc::ReadChartText(text, chart, &error), RMC_OK) << spaces << " spaces: " << error;
    // Index 1, because the long number comes after the 1 and so is read as a later number of the
    // list.
    EXPECT_EQ(chart.regions.at(0).series.at(0).values.at(1), 1.0) << spaces;
  }
}

// Every finite double the writer writes reads back as the same bits.
TEST(ChartFileErrors, EveryWrittenNumberReadsBackExactly) {
  // The seed is fixed and the standard lays down the output of this generator, so a failing value
  // comes back in the next run.
  std::mt19937_64 rng(20261224);
  rmc::Chart c;
  c.regions.emplace_back();
  rmc::Series s;
  // Values that random bits would hardly ever hit: both ends of the range, the smallest subnormal,
  // a negative zero, and fractions with no exact binary form.
  for (double v :
       {0.1, 1.0 / 3, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, -0.0, 1e21, 1e-7, 123456789.0})
    s.values.push_back(v);
  // Random bit patterns spread over all exponents, where random values from a range would crowd
  // near its top. The ten values above count towards the 50000.
  while (s.values.size() < 50000) {
    double v;
    const uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    // Infinities and NaNs are left out because JSON has no way to write them.
    if (std::isfinite(v)) s.values.push_back(v);
  }
  // The chart gets a copy; s keeps the original values for the comparison at the end.
  c.regions[0].series.push_back(s);
  rmc::Chart back;
  std::string error;
  ASSERT_EQ(rmc::ReadChartText(rmc::WriteChartText(c), back, &error), RMC_OK) << error;
  const std::vector<double>& got = back.regions.at(0).series.at(0).values;
  // This has to stop the test on a difference, since the loop below uses the same index for both
  // lists.
  ASSERT_EQ(got.size(), s.values.size());
  // Differences are counted and checked once, so a broken writer gives one failure and not
  // thousands. memcmp is used because == would accept 0.0 for -0.0.
  size_t different = 0;
  for (size_t i = 0; i < got.size(); ++i)
    different += std::memcmp(&got[i], &s.values[i], sizeof(double)) != 0;
  EXPECT_EQ(different, 0u);
}

// The API keeps its charts by id from call to call, and the tests here use the same id 10001 again
// and again. Resetting on both sides lets each test start without the charts of another, whatever
// order they run in.
class LastErrorText : public ::testing::Test {
 protected:
  void SetUp() override { rmc::api::Reset(); }
  void TearDown() override { rmc::api::Reset(); }
};

// A chart that does not exist yet: a failed load leaves its words for the thread.
TEST_F(LastErrorText, AFailedLoadOfANewChartIsTheThreadsText) {
  // The same id serves for all rounds: no load succeeds, so chart 4242 never comes into being and
  // its id keeps giving the thread's text.
  for (const BadFile& c : kBadFiles) {
    const std::string path = TempPath("bad-words.rmc");
    Spit(path, c.text);
    ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 4242, 0, 0, 0, path.c_str()), RMC_E_FORMAT) << c.what;
    EXPECT_EQ(LastError(4242), "\"" + path + "\" is not a valid chart file: " + c.error) << c.what;
    // Id 0 and an id without a chart both lead to the text of the calling thread.
    EXPECT_EQ(LastError(0), LastError(4242)) << c.what;
  }
  const std::string missing = TempPath("no-such-chart.rmc");
  // A file that cannot be read has a code of its own, RMC_E_FILE, unlike one that is read and then
  // refused.
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 4242, 0, 0, 0, missing.c_str()), RMC_E_FILE);
  EXPECT_EQ(LastError(4242), "cannot read \"" + missing + "\": no such file or not readable");
}

// A chart keeps the words of its own last failure; other charts' and later successes leave them.
TEST_F(LastErrorText, AChartKeepsItsOwnLastFailure) {
  ASSERT_EQ(RMC_CREATECHART(nullptr, 10001, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
  // A new chart starts with an empty text of its own.
  EXPECT_EQ(LastError(10001), "");
  double v[] = {1, 2};
  EXPECT_EQ(RMC_SETSERIESDATA(10001, 9, 1, v, 2, 0), RMC_E_REGION);
  const std::string noRegion = "region 9: no such region (the chart has 0)";
  EXPECT_EQ(LastError(10001), noRegion);
  // Chart 77 does not exist, so this failure goes to the thread's text and must not touch the
  // words kept by chart 10001.
  EXPECT_EQ(RMC_DRAW(77), RMC_E_CHART);
  EXPECT_EQ(LastError(77), "id 77: no such chart");
  EXPECT_EQ(LastError(10001), noRegion);
  // A success does not clear the text. A caller therefore has to go by the return code, not by
  // whether there is a text.
  ASSERT_EQ(RMC_ADDREGION(10001, 0, 0, 0, 0, "", 0), RMC_OK);
  EXPECT_EQ(LastError(10001), noRegion);
  // A bad file for an existing chart changes nothing of it but its words.
  const std::string path = TempPath("bad-for-existing.rmc");
  Spit(path, kBadFiles[0].text);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 10001, 0, 0, 0, path.c_str()), RMC_E_FORMAT);
  EXPECT_EQ(LastError(10001), "\"" + path + "\" is not a valid chart file: " + kBadFiles[0].error);
  // The one region is the one added above. The refused file has two regions, so a load that
  // replaced the chart's content before it failed would show here.
  EXPECT_EQ(rmc::api::Find(10001)->regions.size(), 1u);
  // Once the chart is gone, its id gives the thread's text.
  EXPECT_EQ(RMC_DRAW(78), RMC_E_CHART);
  ASSERT_EQ(RMC_DELETECHART(10001), RMC_OK);
  EXPECT_EQ(LastError(10001), "id 78: no such chart");
}

TEST_F(LastErrorText, EachThreadHasItsOwn) {
  EXPECT_EQ(RMC_DRAW(77), RMC_E_CHART);
  std::string other;
  // The thread is joined in the same statement, so "other" is not read while it is still being
  // written.
  std::thread([&] {
    // A new thread starts with no text, although the main thread has just failed. That is why the
    // expected string begins with "|".
    other = LastError(0);
    // This call takes no chart id, so its refusal can only go to the thread's text.
    EXPECT_EQ(RMC_SETTEXTCODEPAGE(3), RMC_E_ARG);
    other += "|" + LastError(0);
  }).join();
  EXPECT_EQ(other, "|codePage: 3 is out of range (RMC_CP_ANSI 0 or RMC_CP_UTF8 65001)");
  // The failure in the other thread has left this thread's words as they were.
  EXPECT_EQ(LastError(0), "id 77: no such chart");
}

// Every refusal of a call names the argument (as rmchart.h names it) and why. Chart
// 10001 has one region with a bar series of 3 values and a label axis of 2 labels;
// region 2 has a log data axis and nothing else.
TEST_F(LastErrorText, ARefusedCallNamesTheArgumentAndWhy) {
  // The set-up uses ASSERT because the expected texts quote its numbers: 2 regions, 1 series in
  // region 1, 3 values and 2 labels.
  ASSERT_EQ(RMC_CREATECHART(nullptr, 10001, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
  ASSERT_EQ(RMC_ADDREGION(10001, 0, 0, 0, 0, "", 0), RMC_OK);
  const double three[] = {1, 2, 3};
  ASSERT_EQ(RMC_ADDBARSERIES(10001, 1, three, 3, 1, 1, 0, 0, 0, 0, 0, 1, 0), RMC_OK);
  ASSERT_EQ(RMC_ADDLABELAXIS(10001, 1, "a*b", 1, 0, 8, 0, 0, 0, 0, 0, ""), RMC_OK);
  ASSERT_EQ(RMC_ADDREGION(10001, 0, 0, 0, 0, "", 0), RMC_OK);
  // The range is 0 to 0, which a log axis accepts; otherwise the range would have to lie above 0
  // before the scale can change.
  ASSERT_EQ(RMC_ADDDATAAXIS(10001, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", 0), RMC_OK);
  ASSERT_EQ(RMC_SETDAXSCALE(10001, 2, 1), RMC_OK);
  // The bad element is at index 1 in the first two lists and in the third as well, and the texts
  // name it as [1]. Elements count from 0, while regions and series in these calls count from 1.
  const double bad[] = {1, std::nan(""), 3}, zero[] = {1, 0}, negative[] = {1, -2};
  // One byte more than the 4096 that a footer may have.
  const std::string longFooter(4097, 'f');
  const struct {
    const char* what;
    // The calls are stored and run only in the loop, so the text can be read straight after its
    // own call. The lambdas hold references to the lists and the footer above, which live until
    // the test ends.
    std::function<int()> call;
    int code;
    const char* text;
  } cases[] = {
      {"an unknown region", [&] { return RMC_SETGRIDBGCOLOR(10001, 3, 0); }, RMC_E_REGION,
       "region 3: no such region (the chart has 2)"},
      {"an unknown series", [&] { return RMC_SETSERIESLUCENT(10001, 1, 2, 1); }, RMC_E_SERIES,
       "series 2: no such series (region 1 has 1)"},
      {"a region without the part", [&] { return RMC_SETGRIDGRADIENT(10001, 1, 1); }, RMC_E_MISSING,
       "region 1: has no grid to change (add one first)"},
      {"a negative count", [&] { return RMC_ADDLINESERIES(10001, 1, three, -1, 0, 0, 0, 0, 0, 0, 0); },
       RMC_E_ARG, "count: -1 is out of range (0 to 10000000)"},
      {"values that are null",
       [&] { return RMC_ADDBARSERIES(10001, 1, nullptr, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0); }, RMC_E_NULL,
       "values: a null pointer with count 2"},
      {"a value that is not a number", [&] { return RMC_SETSERIESDATA(10001, 1, 1, bad, 3, 0); }, RMC_E_ARG,
       "values[1]: not a finite number"},
      {"an x that is not a number", [&] { return RMC_ADDXYSERIES(10001, 1, bad, three, 3, 0, 0, 0, 0, 0); },
       RMC_E_ARG, "x[1]: not a finite number"},
      {"a line style", [&] { return RMC_SETDAXLINESTYLE(10001, 1, 5); }, RMC_E_ARG,
       "lineStyle: 5 is out of range (0 to 4, or 6)"},
      {"a bar style", [&] { return RMC_SETSERIESSTYLE(10001, 1, 1, 10); }, RMC_E_ARG,
       "style: 10 is out of range (1 to 9)"},
      {"an axis range upside down",
       [&] { return RMC_ADDDATAAXIS(10001, 1, 1, 5, 2, 0, 0, 0, 0, 0, 0, "", "", "", 0); }, RMC_E_ARG,
       "minValue: 5 is above maxValue 2"},
      {"decimals", [&] { return RMC_ADDXAXIS(10001, 1, 4, 0, 0, 0, 0, 0, 0, 0, 11, "", "", "", 0); },
       RMC_E_ARG, "decimals: 11 is out of range (0 to 10)"},
      {"an x axis at the left",
       [&] { return RMC_ADDXAXIS(10001, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", 0); }, RMC_E_ARG,
       "placement: 1 is out of range (3, 4, 7 or 8: the top or the bottom)"},
      {"a null caption text", [&] { return RMC_SETCAPTIONTEXT(10001, 1, nullptr); }, RMC_E_NULL,
       "text: a null pointer"},
      {"a footer too long", [&] { return RMC_ADDREGION(10001, 0, 0, 0, 0, longFooter.c_str(), 0); },
       RMC_E_TEXT, "footer: longer than 4096 bytes"},
      {"a region far away", [&] { return RMC_ADDREGION(10001, 0, 200000, 0, 0, "", 0); }, RMC_E_ARG,
       "top: 200000 is out of range (-100000 to 100000)"},
      {"a value window past the values", [&] { return RMC_SETSERIESDATARANGE(10001, 1, 1, 2, 4); },
       RMC_E_RANGE, "to: 4 is past the end of the 3 values"},
      {"a value window upside down", [&] { return RMC_SETSERIESDATARANGE(10001, 1, 1, 3, 2); }, RMC_E_RANGE,
       "to: 2 is before from 3"},
      {"a label window past the labels", [&] { return RMC_SETLAXLABELSRANGE(10001, 1, 1, 3); }, RMC_E_RANGE,
       "to: 3 is past the end of the 2 labels"},
      {"a zero on a log axis", [&] { return RMC_ADDLINESERIES(10001, 2, zero, 2, 0, 0, 0, 0, 0, 0, 0); },
       RMC_E_ARG, "values[1]: 0 on a log axis (every value on it must be above 0)"},
      {"a slice below 0", [&] { return RMC_ADDPIESERIES(10001, 2, negative, 2, nullptr, 0, "", 0, 0, 0); },
       RMC_E_ARG, "values[1]: -2 is below 0 (a slice cannot be less than nothing)"},
      {"a pie beside bars", [&] { return RMC_ADDPIESERIES(10001, 1, three, 3, nullptr, 0, "", 0, 0, 0); },
       RMC_E_ARG, "region 1: a pie or donut fills its region alone (the region has 1 series)"},
      {"two bar types", [&] { return RMC_ADDBARSERIES(10001, 1, three, 3, 2, 1, 0, 0, 0, 0, 0, 1, 0); },
       RMC_E_ARG,
       "barType: 2 beside bar type 1 in region 1 (its bar series share one bar type; RMC_SETBARTYPE changes "
       "them all)"},
      {"a log scale where no data axis is", [&] { return RMC_SETDAXSCALE(10001, 1, 1); }, RMC_E_MISSING,
       "region 1: has no data axis to change (add one first)"},
      {"a control too large", [&] { return RMC_SETCTRLSIZE(10001, 16384, 8193, 0, 0); }, RMC_E_ARG,
       "height: 16384 x 8193 is more pixels than a chart holds (67108864)"},
      {"a null record", [&] { return RMC_ADDREGIONI(10001, nullptr); }, RMC_E_NULL, "record: a null pointer"},
      {"a hit test without its record", [&] { return RMC_HITTEST(10001, 1, 1, nullptr); }, RMC_E_NULL,
       "info: a null pointer"},
      {"a DPI", [&] { return RMC_SETDPI(10001, 20); }, RMC_E_ARG,
       "dpi: 20 is out of range (0, or 48 to 960)"},
  };
  // The rows share one chart, and this works because a refused call changes nothing: a row that
  // got through could alter the counts later rows expect. As a chart keeps its last text, a
  // refusal that set none would leave the words of the row before, and these differ from row to
  // row.
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_EQ(LastError(10001), c.text) << c.what;
  }
}

// A save that fails names the file and the reason, not a guess.
TEST_F(LastErrorText, AFailedSaveNamesTheFileAndWhy) {
  ASSERT_EQ(RMC_CREATECHART(nullptr, 10001, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
  // An empty name gives the temporary folder with its closing slash, which is the case of a path
  // without a file name. RMC_TEST_TMP in the last row names a folder without that slash and gets
  // another reason.
  const std::string folder = TempPath("");
  const std::string missing = TempPath("no-such-folder/chart.rmc");
  const struct {
    std::string file, text;
  } cases[] = {
      {"", "cannot write \"\": no file name given"},
      {missing,
       "cannot write \"" + missing + "\": the folder \"" + TempPath("no-such-folder/") + "\" does not exist"},
      {folder, "cannot write \"" + folder + "\": no file name given (the path ends with a folder)"},
      {std::string(RMC_TEST_TMP), "cannot write \"" + std::string(RMC_TEST_TMP) + "\": it is a folder"},
  };
  for (const auto& c : cases) {
    // The code is RMC_E_FILE in all four cases, so the reason is found only in the text.
    EXPECT_EQ(RMC_WRITERMCFILE(10001, c.file.c_str()), RMC_E_FILE) << c.file;
    EXPECT_EQ(LastError(10001), c.text);
  }
}

// The buffer gets what fits, never half a character, and the call says the whole length.
TEST_F(LastErrorText, ABufferTooSmallGetsWholeCharactersOnly) {
  const std::string missing = TempPath("\xC3\xA4\xC3\xA4\xC3\xA4.rmc");  // "äää.rmc"
  ASSERT_EQ(RMC_SETTEXTCODEPAGE(RMC_CP_UTF8), RMC_OK);
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, missing.c_str()), RMC_E_FILE);
  // The code page is back at ANSI before the text is read, yet the expected text still has its
  // letters in two bytes each: the text comes as UTF-8 whatever the code page.
  ASSERT_EQ(RMC_SETTEXTCODEPAGE(RMC_CP_ANSI), RMC_OK);
  const std::string whole = "cannot read \"" + missing + "\": no such file or not readable";
  // The returned length leaves out the terminator, so a buffer for the whole text needs one byte
  // more.
  ASSERT_EQ(RMC_GETLASTERRORTEXT(1, nullptr, 0), int(whole.size()));
  const size_t firstA = whole.find('\xC3');
  // The size includes the terminator. With firstA + 1 just the text before the letter fits; with
  // firstA + 2 one byte is free, too little for the letter, so it stays empty; with firstA + 3 the
  // letter fits. whole.size() is one byte short of the full text, and whole.size() + 1 holds all
  // of it.
  for (size_t size : {size_t(1), firstA + 1, firstA + 2, firstA + 3, whole.size(), whole.size() + 1}) {
    // Four bytes more than the call is told of, filled with '#', so that writing past the given
    // size can be seen.
    std::string buffer(size + 4, '#');
    EXPECT_EQ(RMC_GETLASTERRORTEXT(1, buffer.data(), int(size)), int(whole.size())) << size;
    const size_t held = std::strlen(buffer.c_str());
    // This also proves that a terminator was written: without one, strlen would run on through the
    // '#' bytes and reach at least size.
    EXPECT_LT(held, size) << size;
    EXPECT_EQ(buffer.compare(0, held, whole, 0, held), 0) << size;
    // Cut before the letter, not inside its two bytes.
    if (size == firstA + 2) {
      EXPECT_EQ(held, firstA);
    }
    if (size == firstA + 3) {
      EXPECT_EQ(held, firstA + 2);
    }
    EXPECT_EQ(buffer[size], '#') << size;
  }
  char one = 'x';
  EXPECT_EQ(RMC_GETLASTERRORTEXT(1, &one, -1), RMC_E_ARG);
  // A null buffer is accepted only with size 0, as the question for the length; with any room
  // claimed it is an error.
  EXPECT_EQ(RMC_GETLASTERRORTEXT(1, nullptr, 5), RMC_E_NULL);
  // The call refused for its negative size must not have written to the buffer, not even a
  // terminator.
  EXPECT_EQ(one, 'x');
}

}  // namespace
