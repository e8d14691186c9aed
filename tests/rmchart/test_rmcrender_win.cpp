// rmcrender.exe as a user runs it: a sample renders to a PNG of the right size;
// a missing, a malformed file and bad arguments end with their exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/WinTestSupport.h"

namespace {

const std::string kTools = testwin::HostPath(RMC_TOOLS_DIR);
const std::string kOut = testwin::HostPath(RMC_TEST_OUT);

long RunRender(const std::string& args) {
  testwin::ChildProcess p;
  if (!p.Start(kTools + "\\rmcrender.exe", args, kTools)) return -2;
  return p.Wait(60000);
}

// Width and height from the PNG header (IHDR follows the 8-byte signature).
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[24] = {};
  if (!f.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  w = b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19];
  h = b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23];
  return true;
}

TEST(RmcRender, SamplesRenderAtTheirSizeOrTheGivenOne) {
  const std::string out = kOut + "\\render-sample.png";
  DeleteFileA(out.c_str());
  ASSERT_EQ(RunRender("\"4 regions.rmc\" \"" + out + "\""), 0);
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(out, w, h));
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 450);
  ASSERT_EQ(RunRender("MyChart.rmc \"" + out + "\" 320 240"), 0);
  ASSERT_TRUE(PngSize(out, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
}

TEST(RmcRender, BadInputEndsWithItsExitCode) {
  const std::string bad = kOut + "\\render-bad.rmc";
  std::ofstream(bad) << "{\"format\":\"rmchart\",\"version\":1,\"chart\":{\"width\":";
  const std::string out = kOut + "\\render-bad.png";
  EXPECT_EQ(RunRender(""), 1);
  EXPECT_EQ(RunRender("MyChart.rmc \"" + out + "\" 0 100"), 1);
  EXPECT_EQ(RunRender("no-such-chart.rmc \"" + out + "\""), 2);
  EXPECT_EQ(RunRender("\"" + bad + "\" \"" + out + "\""), 3);
  EXPECT_EQ(RunRender("MyChart.rmc \"" + kOut + "\\no\\such\\folder\\x.png\""), 4);
}

}  // namespace
