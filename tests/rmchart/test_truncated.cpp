// Every sample chart file cut short (every 16th byte, and every byte of the
// last 80, where the closing brackets are): the reader refuses each
// cut that loses part of the JSON and leaves its output untouched, a cut that
// only drops trailing white space reads the whole chart, and none faults
// (this suite runs under ASan and UBSan in the native build).
#include <gtest/gtest.h>

#include <fstream>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Slurp;

class TruncatedSample : public ::testing::TestWithParam<const char*> {};

TEST_P(TruncatedSample, EveryCutIsRefusedAndChangesNothing) {
  const std::string text = Slurp(std::string(RMC_SAMPLES_DIR) + "/" + GetParam());
  ASSERT_GT(text.size(), 1000u);
  rmc::Chart whole;
  ASSERT_EQ(rmc::ReadChartText(text, whole), RMC_OK);
  const size_t jsonEnd = text.find_last_not_of(" \t\r\n") + 1;
  // A marker chart: a refused read must leave it as it is.
  rmc::Chart marker;
  marker.width = 123;
  marker.picture = "untouched";
  // Every byte would take some 40 s under the sanitizers; the stride and the
  // tail keep it to a few seconds and still cut inside every kind of token.
  for (size_t cut = 0; cut < text.size(); cut += cut + 80 >= text.size() ? 1 : 16) {
    rmc::Chart out = marker;
    std::string why;
    const int r = rmc::ReadChartText(std::string_view(text).substr(0, cut), out, &why);
    if (cut >= jsonEnd) {
      EXPECT_EQ(r, RMC_OK) << "cut at " << cut << ": " << why;
      EXPECT_EQ(out, whole) << "cut at " << cut;
      continue;
    }
    ASSERT_EQ(r, RMC_E_FORMAT) << "cut at " << cut << " of " << text.size();
    ASSERT_FALSE(why.empty()) << "cut at " << cut;
    ASSERT_EQ(out, marker) << "cut at " << cut;
  }
}

// Through the library's entry point: a cut file does not replace a chart that is there.
TEST_P(TruncatedSample, ACutFileLeavesTheChartAsItWas) {
  const std::string text = Slurp(std::string(RMC_SAMPLES_DIR) + "/" + GetParam());
  // One file per sample: CTest runs the cases in parallel processes.
  const std::string path = std::string(RMC_TEST_TMP) + "/truncated-" + GetParam();
  rmc::api::Reset();
  ASSERT_EQ(rmc::api::CreateChart(nullptr, 1, 0, 0, 300, 200, 0, 0, 0, "", "Tahoma", 0, 0), RMC_OK);
  const std::string before = rmc::WriteChartText(*rmc::api::Find(1));
  for (size_t cut = 0; cut < text.size(); cut += 64) {
    {
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f.write(text.data(), std::streamsize(cut));
    }
    ASSERT_EQ(rmc::api::CreateChartFromFile(nullptr, 1, 0, 0, 0, path.c_str()), RMC_E_FORMAT)
        << "cut at " << cut;
    ASSERT_EQ(rmc::WriteChartText(*rmc::api::Find(1)), before) << "cut at " << cut;
  }
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
  }
  EXPECT_EQ(rmc::api::CreateChartFromFile(nullptr, 1, 0, 0, 0, path.c_str()), RMC_OK);
  EXPECT_NE(rmc::WriteChartText(*rmc::api::Find(1)), before);
  std::remove(path.c_str());
  rmc::api::Reset();
}

INSTANTIATE_TEST_SUITE_P(AllSamples, TruncatedSample,
                         ::testing::Values("MyChart.rmc", "Barras_TelaAlarmes.rmc", "4 regions.rmc",
                                           "Pizza_TelaTanques.rmc", "DonutAndXY_TelaAlarmes.rmc"),
                         [](const auto& p) {
                           std::string n = p.param;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
