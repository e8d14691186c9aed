// Errors in words and exact numbers: the text a bad chart file is refused with (the
// bad member's path, a syntax error's line and column), RMC_GETLASTERRORTEXT for a
// chart and for the calling thread, and numbers read back bit for bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Spit;
using testfiles::TempPath;

std::string LastError(int id) {
  const int n = RMC_GETLASTERRORTEXT(id, nullptr, 0);
  EXPECT_GE(n, 0);
  std::string text(size_t(std::max(n, 0)) + 1, '\0');
  EXPECT_EQ(RMC_GETLASTERRORTEXT(id, text.data(), n + 1), n);
  text.resize(std::strlen(text.c_str()));
  return text;
}

const std::string kHead = R"({"format":"rmchart","version":2,"chart":{"regions":[)";

struct BadFile {
  const char* what;
  std::string text;
  std::string error;
};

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
};

TEST(ChartFileErrors, NameTheBadMemberOrTheLineAndColumn) {
  for (const BadFile& c : kBadFiles) {
    rmc::Chart chart;
    std::string error;
    EXPECT_EQ(rmc::ReadChartText(c.text, chart, &error), RMC_E_FORMAT) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// Texts the scanner must refuse wherever they stand, and numbers at the edges of a double.
TEST(ChartFileErrors, StrictJsonIsRefusedAndEdgeNumbersAreRead) {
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
  const struct {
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
    ASSERT_EQ(rmc::ReadChartText(kHead + R"({"series":[{"values":[)" + n.text + "]}]}]}}", chart, &error),
              RMC_OK)
        << n.text << ": " << error;
    EXPECT_EQ(chart.regions.at(0).series.at(0).values.at(0), n.value) << n.text;
  }
  // A byte order mark before the text, as Windows editors write one, is passed over;
  // anywhere else it is no JSON.
  rmc::Chart marked;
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
  const std::string number = "1." + std::string(20000, '0') + "5";
  for (size_t spaces : {size_t(150000), size_t(180000), size_t(200000), size_t(220000)}) {
    const std::string text = kHead + R"({"later":")" + std::string(300000 + spaces / 7, 'x') +
                             R"(","series":[{"values":[1,)" + std::string(spaces, ' ') + number + "]}]}]}}";
    rmc::Chart chart;
    std::string error;
    ASSERT_EQ(rmc::ReadChartText(text, chart, &error), RMC_OK) << spaces << " spaces: " << error;
    EXPECT_EQ(chart.regions.at(0).series.at(0).values.at(1), 1.0) << spaces;
  }
}

// Every finite double the writer writes reads back as the same bits.
TEST(ChartFileErrors, EveryWrittenNumberReadsBackExactly) {
  std::mt19937_64 rng(20261224);
  rmc::Chart c;
  c.regions.emplace_back();
  rmc::Series s;
  for (double v :
       {0.1, 1.0 / 3, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, -0.0, 1e21, 1e-7, 123456789.0})
    s.values.push_back(v);
  while (s.values.size() < 50000) {
    double v;
    const uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) s.values.push_back(v);
  }
  c.regions[0].series.push_back(s);
  rmc::Chart back;
  std::string error;
  ASSERT_EQ(rmc::ReadChartText(rmc::WriteChartText(c), back, &error), RMC_OK) << error;
  const std::vector<double>& got = back.regions.at(0).series.at(0).values;
  ASSERT_EQ(got.size(), s.values.size());
  size_t different = 0;
  for (size_t i = 0; i < got.size(); ++i)
    different += std::memcmp(&got[i], &s.values[i], sizeof(double)) != 0;
  EXPECT_EQ(different, 0u);
}

class LastErrorText : public ::testing::Test {
 protected:
  void SetUp() override { rmc::api::Reset(); }
  void TearDown() override { rmc::api::Reset(); }
};

// A chart that does not exist yet: a failed load leaves its words for the thread.
TEST_F(LastErrorText, AFailedLoadOfANewChartIsTheThreadsText) {
  for (const BadFile& c : kBadFiles) {
    const std::string path = TempPath("bad-words.rmc");
    Spit(path, c.text);
    ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 4242, 0, 0, 0, path.c_str()), RMC_E_FORMAT) << c.what;
    EXPECT_EQ(LastError(4242), "\"" + path + "\" is not a valid chart file: " + c.error) << c.what;
    EXPECT_EQ(LastError(0), LastError(4242)) << c.what;
  }
  const std::string missing = TempPath("no-such-chart.rmc");
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 4242, 0, 0, 0, missing.c_str()), RMC_E_FILE);
  EXPECT_EQ(LastError(4242), "cannot read \"" + missing + "\": no such file or not readable");
}

// A chart keeps the words of its own last failure; other charts' and later successes leave them.
TEST_F(LastErrorText, AChartKeepsItsOwnLastFailure) {
  ASSERT_EQ(RMC_CREATECHART(nullptr, 10001, 0, 0, 300, 200, 0, 0, 0, "", "", 1, 0), RMC_OK);
  EXPECT_EQ(LastError(10001), "");
  double v[] = {1, 2};
  EXPECT_EQ(RMC_SETSERIESDATA(10001, 9, 1, v, 2, 0), RMC_E_REGION);
  EXPECT_EQ(LastError(10001), "no region with this number in the chart");
  EXPECT_EQ(RMC_DRAW(77), RMC_E_CHART);
  EXPECT_EQ(LastError(77), "no chart with this id");
  EXPECT_EQ(LastError(10001), "no region with this number in the chart");
  ASSERT_EQ(RMC_ADDREGION(10001, 0, 0, 0, 0, "", 0), RMC_OK);
  EXPECT_EQ(LastError(10001), "no region with this number in the chart");
  // A bad file for an existing chart changes nothing of it but its words.
  const std::string path = TempPath("bad-for-existing.rmc");
  Spit(path, kBadFiles[0].text);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 10001, 0, 0, 0, path.c_str()), RMC_E_FORMAT);
  EXPECT_EQ(LastError(10001), "\"" + path + "\" is not a valid chart file: " + kBadFiles[0].error);
  EXPECT_EQ(rmc::api::Find(10001)->regions.size(), 1u);
  // Once the chart is gone, its id gives the thread's text.
  EXPECT_EQ(RMC_DRAW(78), RMC_E_CHART);
  ASSERT_EQ(RMC_DELETECHART(10001), RMC_OK);
  EXPECT_EQ(LastError(10001), "no chart with this id");
}

TEST_F(LastErrorText, EachThreadHasItsOwn) {
  EXPECT_EQ(RMC_DRAW(77), RMC_E_CHART);
  std::string other;
  std::thread([&] {
    other = LastError(0);
    EXPECT_EQ(RMC_SETTEXTCODEPAGE(3), RMC_E_ARG);
    other += "|" + LastError(0);
  }).join();
  EXPECT_EQ(other, "|an argument is outside its allowed values");
  EXPECT_EQ(LastError(0), "no chart with this id");
}

// The buffer gets what fits, never half a character, and the call says the whole length.
TEST_F(LastErrorText, ABufferTooSmallGetsWholeCharactersOnly) {
  const std::string missing = TempPath("\xC3\xA4\xC3\xA4\xC3\xA4.rmc");  // "äää.rmc"
  ASSERT_EQ(RMC_SETTEXTCODEPAGE(RMC_CP_UTF8), RMC_OK);
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, missing.c_str()), RMC_E_FILE);
  ASSERT_EQ(RMC_SETTEXTCODEPAGE(RMC_CP_ANSI), RMC_OK);
  const std::string whole = "cannot read \"" + missing + "\": no such file or not readable";
  ASSERT_EQ(RMC_GETLASTERRORTEXT(1, nullptr, 0), int(whole.size()));
  const size_t firstA = whole.find('\xC3');
  for (size_t size : {size_t(1), firstA + 1, firstA + 2, firstA + 3, whole.size(), whole.size() + 1}) {
    std::string buffer(size + 4, '#');
    EXPECT_EQ(RMC_GETLASTERRORTEXT(1, buffer.data(), int(size)), int(whole.size())) << size;
    const size_t held = std::strlen(buffer.c_str());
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
  EXPECT_EQ(RMC_GETLASTERRORTEXT(1, nullptr, 5), RMC_E_NULL);
  EXPECT_EQ(one, 'x');
}

}  // namespace
