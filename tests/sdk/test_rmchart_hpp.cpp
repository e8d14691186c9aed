// rmchart.hpp over the real rmchart.dll: a Chart owns its id (deleted with it,
// moved, never copied), data go in through Span from every kind of container,
// and a failed call throws rmc::Error with the library's own code and words.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "rmchart.hpp"

namespace {

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WithoutSpace(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  return out;
}

// Does chart id exist? RMC_SETDPI changes nothing visible and answers RMC_E_CHART
// only for an unknown id.
bool Exists(int id) { return RMC_SETDPI(id, 0) != RMC_E_CHART; }

rmc::Chart BarChart(int id) {
  rmc::Chart c(id, 320, 200);
  c.AddRegion(5, 5, -5, -5);
  c.AddDataAxis(1, RMC_DAXIS_LEFT, 0, 10);
  return c;
}

static_assert(!std::is_copy_constructible_v<rmc::Chart> && !std::is_copy_assignable_v<rmc::Chart>);
static_assert(std::is_nothrow_move_constructible_v<rmc::Chart> &&
              std::is_nothrow_move_assignable_v<rmc::Chart>);

TEST(RmchartHpp, AChartDrawsAndWritesItsPicture) {
  rmc::Chart c = BarChart(7101);
  c.AddLabelAxis(1, "a*b*c");
  const std::vector<double> values{3, 7, 5};
  c.AddBarSeries(1, values, {RMC_BARTYPE_GROUPED, RMC_BAR_FLAT, false, 0xFF3060A0u});
  c.Draw();
  std::remove("hpp-bars.png");
  c.WriteImage("hpp-bars.png");
  const std::string png = ReadFile("hpp-bars.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(RmchartHpp, TheChartGoesWithItsObjectAndMovesWithIt) {
  {
    rmc::Chart c = BarChart(7102);
    EXPECT_TRUE(Exists(7102));
  }
  EXPECT_FALSE(Exists(7102));

  rmc::Chart a = BarChart(7103);
  rmc::Chart b(std::move(a));
  EXPECT_EQ(a.id(), 0);
  EXPECT_EQ(b.id(), 7103);
  EXPECT_TRUE(Exists(7103));
  rmc::Chart other = BarChart(7104);
  other = std::move(b);  // the chart other held goes, 7103 stays with other
  EXPECT_FALSE(Exists(7104));
  EXPECT_TRUE(Exists(7103));
  EXPECT_EQ(other.id(), 7103);
  const int id = other.Release();
  EXPECT_TRUE(Exists(id));
  rmc::Chart adopted = rmc::Chart::Adopt(id);
  adopted = rmc::Chart(7105, 100, 100);
  EXPECT_FALSE(Exists(7103));
  EXPECT_TRUE(Exists(7105));
}

TEST(RmchartHpp, SpansOfEveryContainerCarryTheirValues) {
  const std::vector<double> vec{1.5, 2.25};
  const std::array<double, 3> arr{{3.5, 4.75, 5.125}};
  const double carr[] = {6.5};
  const double raw[] = {7.25, 8.5, 9.75, 1.25};
  rmc::Chart c = BarChart(7106);
  c.AddBarSeries(1, vec);
  c.AddBarSeries(1, arr);
  c.AddBarSeries(1, carr);
  c.AddBarSeries(1, rmc::Span<double>(raw + 1, 2));
  c.AddLineSeries(1, rmc::Span<double>(raw, 0));
  std::remove("hpp-spans.rmc");
  c.WriteFile("hpp-spans.rmc");
  const std::string file = WithoutSpace(ReadFile("hpp-spans.rmc"));
  for (const char* values : {"\"values\":[1.5,2.25]", "\"values\":[3.5,4.75,5.125]", "\"values\":[6.5]",
                             "\"values\":[8.5,9.75]", "\"values\":[]"})
    EXPECT_NE(file.find(values), std::string::npos) << values << " not in " << file.substr(0, 400);
}

TEST(RmchartHpp, AFailedCallThrowsTheLibrarysCodeAndWords) {
  rmc::Chart c = BarChart(7107);
  const double v[] = {1, 2};
  try {
    c.AddBarSeries(9, v);
    FAIL() << "no exception for region 9";
  } catch (const rmc::Error& e) {
    EXPECT_EQ(e.code(), RMC_E_REGION);
    EXPECT_EQ(std::string(e.what()), rmc::LastErrorText(7107));
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  try {
    rmc::Chart::FromFile(7108, "no such chart file.rmc");
    FAIL() << "no exception for a missing file";
  } catch (const rmc::Error& e) {
    EXPECT_EQ(e.code(), RMC_E_FILE);
    EXPECT_NE(std::string(e.what()).find("no such chart file.rmc"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Exists(7108));
  // Refused before the library is called: sizes that do not pair up, id 0.
  const double x[] = {1, 2, 3};
  try {
    c.AddXYSeries(1, x, v);
    FAIL() << "no exception for 3 x and 2 y";
  } catch (const rmc::Error& e) {
    EXPECT_EQ(e.code(), RMC_E_ARG);
  }
  EXPECT_THROW(rmc::Chart(0, 100, 100), rmc::Error);
  // A moved-from chart has no chart to call.
  rmc::Chart gone = std::move(c);
  try {
    c.Draw();
    FAIL() << "a moved-from chart drew";
  } catch (const rmc::Error& e) {
    EXPECT_EQ(e.code(), RMC_E_CHART);
  }
}

TEST(RmchartHpp, HeadlessHitTestFindsTheBar) {
  rmc::Chart c(7109, 200, 200);
  c.AddRegion(0, 0, 200, 200);
  c.AddDataAxis(1, RMC_DAXIS_LEFT, 0, 10);
  const double v[] = {10};
  c.AddBarSeries(1, v);
  c.Draw();
  const RMC_HITINFO hit = c.HitTest(120, 150);
  EXPECT_EQ(hit.kind, RMC_HIT_BAR);
  EXPECT_EQ(hit.series, 1);
  EXPECT_EQ(hit.value, 10);
}

TEST(RmchartHpp, TheNumberFormatIsSetAndSavedOrRefused) {
  rmc::Chart c = BarChart(7110);
  c.SetNumberFormat(1, RMC_NUMBERS_DATAAXIS, RMC_NUMBERS_EXPONENT, 2, false);
  std::remove("hpp-numbers.rmc");
  c.WriteFile("hpp-numbers.rmc");
  const std::string file = WithoutSpace(ReadFile("hpp-numbers.rmc"));
  EXPECT_NE(file.find("\"numberFormat\":\"exponent\""), std::string::npos) << file.substr(0, 600);
  EXPECT_NE(file.find("\"grouping\":false"), std::string::npos) << file.substr(0, 600);
  // The region has no x axis; a style past the last: refused, the axis as it was.
  const struct {
    int axis, style, code;
  } refused[] = {{RMC_NUMBERS_XAXIS, RMC_NUMBERS_AUTO, RMC_E_MISSING}, {RMC_NUMBERS_DATAAXIS, 7, RMC_E_ARG}};
  for (const auto& r : refused) {
    try {
      c.SetNumberFormat(1, r.axis, r.style);
      FAIL() << "no exception for axis " << r.axis << " style " << r.style;
    } catch (const rmc::Error& e) {
      EXPECT_EQ(e.code(), r.code) << e.what();
    }
  }
  c.WriteFile("hpp-numbers.rmc");
  EXPECT_EQ(WithoutSpace(ReadFile("hpp-numbers.rmc")), file);
}

// A chart file's picture beside another folder is read once that folder is given,
// and refused again (the chart loads without it) once "" returns to the default.
TEST(RmchartHpp, ThePictureFolderIsWherePicturesAreRead) {
  rmc::Chart picture = BarChart(7111);
  picture.Draw();
  std::filesystem::create_directories("hpp-pictures");
  picture.WriteImage("hpp-pictures/hpp-sky.png");
  {
    std::ofstream out("hpp-picture.rmc", std::ios::binary);
    out << R"({"format": "rmchart", "version": 3, "chart": {"width": 100, "height": 80,)"
        << R"( "style": "picture", "picture": "hpp-sky.png", "regions": []}})";
  }
  rmc::SetPictureFolder("hpp-pictures");
  EXPECT_NO_THROW(rmc::Chart::FromFile(7112, "hpp-picture.rmc"));
  rmc::SetPictureFolder("");
  try {
    rmc::Chart::FromFile(7113, "hpp-picture.rmc");
    FAIL() << "the picture was read from a folder no longer given";
  } catch (const rmc::Error& e) {
    EXPECT_EQ(e.code(), RMC_E_IMAGE) << e.what();
  }
  RMC_DELETECHART(7113);  // loaded without its picture, owned by no Chart
}

TEST(RmchartHpp, VersionIsTheHeaders) { EXPECT_EQ(rmc::Version(), RMCHART_VERSION); }

}  // namespace
