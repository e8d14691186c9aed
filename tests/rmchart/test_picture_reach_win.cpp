// How far a chart file reaches for its picture, on the Windows side with GDI+:
// every path the library touches to read a picture is recorded by its test hook.
// A chart file naming a picture that exists outside its folder (by an absolute,
// "..", "\\?\", "\\.\" path and more) loads without touching it, and its SVG
// would hold that picture's bytes had it been opened; a picture beside the file,
// and the samples' own, are read and drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Slurp;

std::vector<std::string> g_touched;
void Touched(const std::string& path) { g_touched.push_back(path); }

std::string Full(const std::string& path) {
  char buf[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(path.c_str(), DWORD(sizeof buf), buf, nullptr);
  return n > 0 && n < sizeof buf ? std::string(buf, n) : path;
}

void Copy(const std::string& from, const std::string& to) {
  std::ofstream(to, std::ios::binary | std::ios::trunc) << Slurp(from);
}

class PictureReachWin : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::InstallWinPlatform();
    rmc::api::Reset();
    RMC_SETTEXTCODEPAGE(RMC_CP_UTF8);
    // tmp\reach-win\<test>\ holds the chart files and sky.jpg; a secret picture
    // lies one folder up, outside.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    outer_ = Full(std::string(RMC_TEST_TMP) + "/reach-win-" + name);
    folder_ = outer_ + "\\charts";
    CreateDirectoryA(outer_.c_str(), nullptr);
    CreateDirectoryA(folder_.c_str(), nullptr);
    secret_ = outer_ + "\\secret.jpg";
    Copy(std::string(RMC_SAMPLES_DIR) + "/paper.jpg", secret_);
    Copy(std::string(RMC_SAMPLES_DIR) + "/seasky.jpg", folder_ + "\\sky.jpg");
    g_touched.clear();
    rmc::SetPictureAccessHookForTests(Touched);
  }
  void TearDown() override {
    rmc::SetPictureAccessHookForTests(nullptr);
    RMC_SETPICTUREFOLDER("");
    RMC_SETTEXTCODEPAGE(RMC_CP_ANSI);
    rmc::api::Reset();
  }
  // A chart file in the folder naming picture; its path.
  std::string ChartNaming(const std::string& picture) const {
    rmc::Chart c;
    c.width = 160;
    c.height = 120;
    c.style = rmc::CtrlStyle::Picture;
    c.picture = picture;
    const std::string path = folder_ + "\\chart.rmc";
    EXPECT_EQ(rmc::SaveChartFile(path, c), RMC_OK);
    return path;
  }
  // The chart drawn as SVG by the library.
  std::string Svg() const {
    const std::string out = outer_ + "\\chart.svg";
    EXPECT_EQ(RMC_WRITEIMAGE(1, out.c_str()), RMC_OK);
    return Slurp(out);
  }

  std::string outer_, folder_, secret_;
};

TEST_F(PictureReachWin, ANameReachingOutsideIsNeverTouched) {
  const std::string drive = secret_.substr(0, 2);  // "Z:"
  const std::string hostile[] = {
      secret_,                             // absolute
      "..\\secret.jpg",                    // the same file by climbing out
      "charts\\..\\..\\secret.jpg",        //
      "\\\\?\\" + secret_,                 // the same again as a device path
      "\\\\.\\" + secret_,                 //
      "//?/" + secret_,                    //
      secret_.substr(2),                   // from the root of the drive
      drive + "..\\secret.jpg",            // drive-relative
      "\\\\localhost\\share\\secret.jpg",  // a network path
      "\\\\127.0.0.1\\c$\\secret.jpg",     //
      "sky.jpg:stream",                    // an alternate data stream
      "sky.jpg::$DATA",                    //
      "CON",                               // devices
      "NUL.png",                           //
      "com1.jpg",                          //
      "sky.jpg.",                          // Windows would drop the dot and open sky.jpg
      "sky.jpg ",                          //
      std::string(300, 'a') + ".jpg",      // longer than a name may be
      "\xE5\x9B\xBE\\..\\..\\secret.jpg",  // Unicode folder, then out
  };
  for (const std::string& name : hostile) {
    g_touched.clear();
    EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming(name).c_str()), RMC_E_IMAGE) << name;
    const std::string svg = Svg();
    EXPECT_EQ(svg.find("<image"), std::string::npos) << name;
    EXPECT_EQ(svg.find("data:image"), std::string::npos) << name;
    EXPECT_TRUE(g_touched.empty()) << name << " touched " << g_touched.front();
    char why[4096];
    RMC_GETLASTERRORTEXT(1, why, int(sizeof why));
    EXPECT_NE(std::string(why).find("chart.picture: \"" + name + "\" "), std::string::npos) << why;
  }
}

TEST_F(PictureReachWin, APictureBesideTheFileIsReadAndEmbedded) {
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming("sky.jpg").c_str()), RMC_OK);
  const std::string svg = Svg();
  EXPECT_NE(svg.find("data:image/jpeg;base64," + rmc::Base64(Slurp(folder_ + "\\sky.jpg")) + "\""),
            std::string::npos);
  ASSERT_FALSE(g_touched.empty());
  for (const std::string& p : g_touched) EXPECT_EQ(p, folder_ + "\\sky.jpg");
  // A picture that is not there: the chart loads, is drawn without it, and says so.
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming("gone.jpg").c_str()), RMC_E_IMAGE);
  EXPECT_EQ(Svg().find("<image"), std::string::npos);
}

TEST_F(PictureReachWin, TheCallersFolderWidensTheReach) {
  ASSERT_EQ(RMC_SETPICTUREFOLDER(outer_.c_str()), RMC_OK);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming("secret.jpg").c_str()), RMC_OK);
  EXPECT_NE(Svg().find("data:image/jpeg;base64," + rmc::Base64(Slurp(secret_)) + "\""), std::string::npos);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming(secret_).c_str()), RMC_OK);
  EXPECT_NE(Svg().find("data:image/jpeg"), std::string::npos);
  // Still no further than that folder.
  g_touched.clear();
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, ChartNaming("..\\x.jpg").c_str()), RMC_E_IMAGE);
  EXPECT_TRUE(g_touched.empty());
}

TEST_F(PictureReachWin, TheSamplesDrawTheirPictureFromWhereverTheyAreLoaded) {
  // The working folder is not the samples' folder: the picture is read beside the file.
  const std::string sample = Full(std::string(RMC_SAMPLES_DIR) + "/MyChart.rmc");
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, sample.c_str()), RMC_OK);
  const std::string paper = Full(std::string(RMC_SAMPLES_DIR) + "/paper.jpg");
  EXPECT_NE(Svg().find("data:image/jpeg;base64," + rmc::Base64(Slurp(paper)) + "\""), std::string::npos);
  // Saved elsewhere with its picture beside it, as the program saves beside its pictures.
  const std::string saved = folder_ + "\\saved.rmc";
  ASSERT_EQ(RMC_WRITERMCFILE(1, saved.c_str()), RMC_OK);
  Copy(paper, folder_ + "\\paper.jpg");
  g_touched.clear();
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 1, 0, 0, 0, saved.c_str()), RMC_OK);
  ASSERT_FALSE(g_touched.empty());
  EXPECT_EQ(g_touched[0], folder_ + "\\paper.jpg");
}

}  // namespace
