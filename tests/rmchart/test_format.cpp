// Chart files: round trips of the samples and of random models, refusal of bad
// files without any change, and saves that never destroy the previous file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "tests/rmchart/Demo.h"
#include "tests/rmchart/RandomModel.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Slurp;
using testfiles::Spit;
using testfiles::TempPath;

class Samples : public ::testing::TestWithParam<const char*> {};

TEST_P(Samples, LoadSaveLoadGivesTheSameChart) {
  rmc::Chart a, b;
  std::string why;
  ASSERT_EQ(rmc::LoadChartFile(std::string(RMC_SAMPLES_DIR) + "/" + GetParam(), a, &why), RMC_OK) << why;
  EXPECT_FALSE(a.regions.empty());
  std::string path = TempPath((std::string("roundtrip-") + GetParam()).c_str());
  ASSERT_EQ(rmc::SaveChartFile(path, a), RMC_OK);
  ASSERT_EQ(rmc::LoadChartFile(path, b, &why), RMC_OK) << why;
  // Each reads its picture from its own folder; the rest is the same chart.
  if (!a.picture.empty()) {
    EXPECT_EQ(a.pictureFile, std::string(RMC_SAMPLES_DIR) + "/" + a.picture);
    EXPECT_EQ(b.pictureFile, std::string(RMC_TEST_TMP) + "/" + a.picture);
  }
  a.pictureFile = b.pictureFile;
  EXPECT_EQ(a, b);
  // Through the API too: the chart read back writes the same file.
  ASSERT_EQ(rmc::api::CreateChartFromFile(nullptr, 7, 0, 0, 0, path.c_str()), RMC_OK);
  EXPECT_EQ(*rmc::api::Find(7), a);
  rmc::api::Reset();
}

INSTANTIATE_TEST_SUITE_P(AllSamples, Samples,
                         ::testing::Values("MyChart.rmc", "Barras_TelaAlarmes.rmc", "4 regions.rmc",
                                           "Pizza_TelaTanques.rmc", "DonutAndXY_TelaAlarmes.rmc"));

TEST(ChartFile, RandomModelsRoundTripExactly) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 200; ++i) {
    rmc::Chart c = testmodel::RandomChart(rng);
    ASSERT_EQ(rmc::Validate(c), RMC_OK);
    rmc::Chart back;
    std::string why;
    ASSERT_EQ(rmc::ReadChartText(rmc::WriteChartText(c), back, &why), RMC_OK) << why;
    // A file's picture is never its name as it stands, as a program's is.
    ASSERT_EQ(back.pictureFile.has_value(), !c.picture.empty());
    back.pictureFile = c.pictureFile;
    ASSERT_EQ(back, c) << "model " << i;
  }
}

uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Numbers as the compiler reads them (GCC rounds a literal correctly for any target)
// and as they stand in a file: the first four read one step off through the 32-bit
// libstdc++'s from_chars, which multiplies in x87 registers and rounds twice.
#define RMC_EXACT(x) \
  { #x, x }
const struct {
  const char* text;
  double value;
} kExact[] = {
    RMC_EXACT(3063501465436824e17),
    RMC_EXACT(3387818775995115e16),
    RMC_EXACT(1426839491280382e19),
    RMC_EXACT(7.347173336177749e+22),
    RMC_EXACT(-3063501465436824e17),
    RMC_EXACT(9007199254740993.0),
    RMC_EXACT(1.7976931348623157e308),
    RMC_EXACT(-1.7976931348623157e308),
    RMC_EXACT(2.2250738585072011e-308),
    RMC_EXACT(2.2250738585072014e-308),
    RMC_EXACT(4.9406564584124654e-324),
    RMC_EXACT(8.98846567431158e307),
    RMC_EXACT(0.1),
    RMC_EXACT(1e23),
    RMC_EXACT(123456789012345678901234567890.0),
    RMC_EXACT(2.5e-310),
};
#undef RMC_EXACT

// A chart of one bar series holding values, as a file's text.
std::string ValuesFile(const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& v : values) list += (list.empty() ? "" : ",") + v;
  return R"({"format":"rmchart","version":3,"chart":{"regions":[{"series":[{"values":[)" + list + "]}]}]}}";
}

// Every number of a file is read as the nearest double, in every build; a chart saved
// and loaded again keeps its values bit for bit (the table above, then doubles of
// random bit patterns, subnormals and extremes among them).
TEST(ChartFile, NumbersAreReadExactlyAndRoundTripBitForBit) {
  std::vector<std::string> texts;
  std::vector<double> want;
  for (const auto& c : kExact) texts.push_back(c.text), want.push_back(c.value);
  rmc::Chart c;
  std::string why;
  ASSERT_EQ(rmc::ReadChartText(ValuesFile(texts), c, &why), RMC_OK) << why;
  ASSERT_EQ(c.regions.at(0).series.at(0).values.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(Bits(c.regions[0].series[0].values[i]), Bits(want[i])) << texts[i];
  std::mt19937_64 rng(26);
  std::vector<double>& values = c.regions[0].series[0].values;
  while (values.size() < 20000) {
    uint64_t b = rng();
    double v;
    std::memcpy(&v, &b, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  const std::string path = TempPath("exact.rmc");
  ASSERT_EQ(rmc::SaveChartFile(path, c), RMC_OK);
  rmc::Chart back;
  ASSERT_EQ(rmc::LoadChartFile(path, back, &why), RMC_OK) << why;
  const std::vector<double>& got = back.regions.at(0).series.at(0).values;
  ASSERT_EQ(got.size(), values.size());
  size_t off = 0;
  for (size_t i = 0; i < values.size(); ++i) off += Bits(got[i]) != Bits(values[i]);
  EXPECT_EQ(off, 0u) << "values read back as other doubles";
}

// Past the range of a double a number makes the file invalid, in every form of it;
// below it, it is 0 of its sign.
TEST(ChartFile, NumbersPastTheRangeOfADoubleAreRefused) {
  for (const std::string& big : {std::string("1e400"), std::string("-1e400"), std::string("1.8e308"),
                                 std::string(400, '9') + ".5", "0.000" + std::string(400, '9') + "e312"}) {
    rmc::Chart c;
    std::string why;
    EXPECT_NE(rmc::ReadChartText(ValuesFile({big}), c, &why), RMC_OK) << big;
    EXPECT_NE(why.find("a number too large for a double"), std::string::npos) << why;
  }
  rmc::Chart c;
  std::string why;
  ASSERT_EQ(rmc::ReadChartText(ValuesFile({"1e-400", "-1e-400", "1.7976931348623158e308"}), c, &why), RMC_OK)
      << why;
  const std::vector<double>& v = c.regions.at(0).series.at(0).values;
  EXPECT_EQ(Bits(v.at(0)), Bits(0.0));
  EXPECT_EQ(Bits(v.at(1)), Bits(-0.0));
  // Within half a step of the largest double: rounded to it, not past it.
  EXPECT_EQ(v.at(2), 1.7976931348623157e308);
}

TEST(ChartFile, TheDemoChartRoundTripsThroughTheApi) {
  rmc::api::Reset();
  ASSERT_EQ(demo::Make(), RMC_OK);
  std::string path = TempPath("demo-roundtrip.rmc");
  ASSERT_EQ(rmc::api::WriteRmcFile(demo::kId, path.c_str()), RMC_OK);
  rmc::Chart original = *rmc::api::Find(demo::kId);
  ASSERT_EQ(rmc::api::CreateChartFromFile(nullptr, 99, 0, 0, 0, path.c_str()), RMC_OK);
  EXPECT_EQ(*rmc::api::Find(99), original);
  rmc::api::Reset();
}

TEST(ChartFile, BadFilesAreRefusedAndChangeNothing) {
  rmc::api::Reset();
  ASSERT_EQ(demo::Make(), RMC_OK);
  const std::string good = rmc::WriteChartText(*rmc::api::Find(demo::kId));
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not json", "hello"},
      {"other format", R"({"format":"other","version":1,"chart":{}})"},
      {"newer version", R"({"format":"rmchart","version":4,"chart":{}})"},
      {"version 0", R"({"format":"rmchart","version":0,"chart":{}})"},
      {"no chart", R"({"format":"rmchart","version":1})"},
      {"wrong type", R"({"format":"rmchart","version":1,"chart":{"width":"wide"}})"},
      {"unknown style", R"({"format":"rmchart","version":1,"chart":{"style":"round"}})"},
      {"bad colour", R"({"format":"rmchart","version":1,"chart":{"background":"#12"}})"},
      {"too large", R"({"format":"rmchart","version":1,"chart":{"width":99999999}})"},
      {"unknown series type",
       R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"type":"pie"}]}]}})"},
      {"range past data",
       R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"values":[1],"rangeTo":5}]}]}})"},
      {"value not a number",
       R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"values":[1,"x"]}]}]}})"},
      {"unknown series type in version 2",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"radar"}]}]}})"},
      {"xy without an x for every y",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"xy","values":[1,2],"xValues":[1]}]}]}})"},
      {"negative slice",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"pie","values":[3,-1]}]}]}})"},
      {"unknown marker",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"line","marker":"star"}]}]}})"},
      {"legend side",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"legend":{"side":"middle"}}]}})"},
      {"huge number",
       R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"values":[1e999]}]}]}})"},
  };
  const std::string path = TempPath("bad.rmc");
  for (const Case& c : cases) {
    Spit(path, c.text);
    EXPECT_EQ(rmc::api::CreateChartFromFile(nullptr, demo::kId, 0, 0, 0, path.c_str()), RMC_E_FORMAT)
        << c.what;
    EXPECT_EQ(rmc::WriteChartText(*rmc::api::Find(demo::kId)), good) << c.what;
  }
  rmc::api::Reset();
}

// The series type is read by its name into the model's enum and written back by
// name; a name the file's version does not have is refused with the series' path and
// the name as written, however the file set and reset the type or its lists.
TEST(ChartFile, SeriesTypesAreReadAndWrittenByName) {
  using T = rmc::SeriesType;
  const std::pair<const char*, T> names[] = {{"bar", T::Bar},   {"pie", T::Pie},   {"donut", T::Donut},
                                             {"line", T::Line}, {"area", T::Area}, {"xy", T::Xy}};
  for (const auto& [name, type] : names) {
    const std::string text =
        std::string(R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":")") + name +
        R"("}]}]}})";
    rmc::Chart c;
    ASSERT_EQ(rmc::ReadChartText(text, c), RMC_OK) << name;
    ASSERT_EQ(c.regions.at(0).series.size(), 1u) << name;
    EXPECT_EQ(c.regions[0].series[0].type, type) << name;
    EXPECT_NE(rmc::WriteChartText(c).find(std::string("\"type\": \"") + name + "\""), std::string::npos)
        << name;
  }
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // empty: read
  } cases[] = {
      {"unknown name",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"radar"}]}]}})",
       "chart.regions[0].series[0].type: series type \"radar\" is not supported"},
      {"a version 2 type in version 1",
       R"({"format":"rmchart","version":1,"chart":{"regions":[{"series":[{"type":"line"}]}]}})",
       "chart.regions[0].series[0].type: series type \"line\" is not supported"},
      {"empty name in a later series",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{},{"series":[{},{"type":""}]}]}})",
       "chart.regions[1].series[1].type: series type \"\" is not supported"},
      {"the first of two unknown names",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"a"},{"type":"b"}]}]}})",
       "chart.regions[0].series[0].type: series type \"a\" is not supported"},
      {"unknown name set again to a known one",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"radar","type":"line"}]}]}})",
       ""},
      {"known name set again to an unknown one",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"line","type":"radar"}]}]}})",
       "chart.regions[0].series[0].type: series type \"radar\" is not supported"},
      {"series list read again",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"radar"}],"series":[{}]}]}})",
       ""},
      {"region list read again with another unknown name",
       R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":"radar"}]}],)"
       R"("regions":[{"series":[{"type":"polar"}]}]}})",
       "chart.regions[0].series[0].type: series type \"polar\" is not supported"},
      {"not a text", R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"type":3}]}]}})",
       "chart.regions[0].series[0].type: must be a text"},
  };
  for (const Case& c : cases) {
    rmc::Chart chart;
    std::string error;
    EXPECT_EQ(rmc::ReadChartText(c.text, chart, &error), c.error.empty() ? RMC_OK : RMC_E_FORMAT) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ChartFile, OversizedFileIsRefusedBeforeParsing) {
  std::string huge(rmc::Limits::kMaxFileBytes + 1, ' ');
  rmc::Chart c;
  EXPECT_EQ(rmc::ReadChartText(huge, c), RMC_E_FORMAT);
}

TEST(ChartFile, AFailedSaveLeavesThePreviousFile) {
  const std::string path = TempPath("keep.rmc");
  rmc::Chart a;
  a.width = 100;
  ASSERT_EQ(rmc::SaveChartFile(path, a), RMC_OK);
  const std::string old = Slurp(path);
  rmc::Chart b;
  b.width = 200;
  for (rmc::SaveFault fault : {rmc::SaveFault::WhileWriting, rmc::SaveFault::AtReplace}) {
    rmc::SetSaveFaultForTests(fault);
    EXPECT_EQ(rmc::SaveChartFile(path, b), RMC_E_FILE);
    rmc::SetSaveFaultForTests(rmc::SaveFault::None);
    EXPECT_EQ(Slurp(path), old) << int(fault);
  }
  EXPECT_EQ(rmc::SaveChartFile(std::string(RMC_TEST_TMP) + "/no/such/folder/x.rmc", b), RMC_E_FILE);
  // A failed save leaves no temporary file behind.
  for (const auto& e : std::filesystem::directory_iterator(RMC_TEST_TMP)) {
    const std::string name = e.path().filename().string();
    EXPECT_NE(name.rfind("keep.rmc.", 0), 0u) << "left behind: " << name;
  }
  // And a save that works replaces the file and leaves no temporary behind.
  EXPECT_EQ(rmc::SaveChartFile(path, b), RMC_OK);
  rmc::Chart back;
  ASSERT_EQ(rmc::LoadChartFile(path, back), RMC_OK);
  EXPECT_EQ(back.width, 200);
}

}  // namespace
