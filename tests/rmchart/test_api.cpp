// The API's checks: every bad argument gives its error code and changes nothing;
// the records are read at their offsets; long captions are kept; RMC_RND stays in its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "tests/rmchart/Demo.h"

// Drives the rmc::api functions and checks both their return codes and the chart they leave
// behind. Most tests share a fixture that builds the demo chart and keeps its file text, so that a
// later text can be compared with it; others look into the model through Find. Record layout,
// version and random numbers are tested without a chart. Charts, platform and text code page live
// outside the test objects, so the fixture resets the charts around each of its tests and the code
// page test sets page and platform again at its end.
extern "C" int rmchart_header_is_c(void);

namespace {

using namespace rmc::api;

// 440 is twice 220, the two record sizes added up by a function compiled as C, so the C and C++
// views of the header are held to the same layout.
TEST(Header, RecordsHaveTheirSizeInC) { EXPECT_EQ(rmchart_header_is_c(), 440); }

class Api : public ::testing::Test {
 protected:
  // Starts from an empty set of charts whatever ran before. The ASSERT leaves SetUp when the demo
  // can't be made, before Find's result is dereferenced, and GoogleTest then skips the test body.
  void SetUp() override {
    Reset();
    ASSERT_EQ(demo::Make(), RMC_OK);
    before = rmc::WriteChartText(*Find(demo::kId));
  }
  // Runs even when a test body stopped at a failed ASSERT, so its charts don't reach the next
  // test.
  void TearDown() override { Reset(); }
  // Needs the demo chart to exist, as Find gives null after a delete. The text holds what a file
  // would; the DPI is not in it and has to be read from the chart.
  std::string Now() const { return rmc::WriteChartText(*Find(demo::kId)); }
  std::string before;
};

TEST_F(Api, BadCallsReturnTheirCodeAndChangeNothing) {
  const int id = demo::kId;
  double v[3] = {1, 2, 3};
  // Only two colours: the "huge count" case passes this array with a count of 1 << 30, so the
  // count has to be refused before the elements are read.
  rmc::Color colors[2] = {1, 2};
  const double nan = std::nan("");
  // One byte past each limit. Captions have a limit of their own, far above 4096: the long caption
  // test stores more than 3 MiB.
  std::string tooLong(rmc::Limits::kMaxText + 1, 'x');
  std::string captionTooLong(rmc::Limits::kMaxCaptionText + 1, 'x');
  // The calls run while the array is being filled, one after the other on the same chart, and the
  // results are compared afterwards. A new case must therefore be a call that fails, or the cases
  // after it start from a changed chart.
  struct Case {
    const char* what;
    int result;
    int want;
  } cases[] = {
      {"unknown chart", SetCtrlStyle(4711, 1), RMC_E_CHART},
      {"unknown chart draw", Draw(-1), RMC_E_CHART},
      {"unknown chart copy", CopyToClipboard(4711), RMC_E_CHART},
      {"copy of a chart without a window", CopyToClipboard(id), RMC_E_WINDOW},
      {"unknown chart dpi", SetDpi(4711, 96), RMC_E_CHART},
      {"dpi below 48", SetDpi(id, 47), RMC_E_ARG},
      {"dpi above 960", SetDpi(id, 961), RMC_E_ARG},
      {"negative dpi", SetDpi(id, -96), RMC_E_ARG},
      {"region 0", SetCaptionText(id, 0, "x"), RMC_E_REGION},
      {"region past the end", AddGrid(id, 3, 0, 0, 0, 0, 0, 0, 0), RMC_E_REGION},
      {"series 2", SetSeriesLucent(id, 2, 2, 1), RMC_E_SERIES},
      {"bar colours of a region without series", SetSingleBarColors(id, 1, colors, 2), RMC_E_SERIES},
      {"caption text of a region without caption", SetCaptionText(id, 2, "x"), RMC_E_MISSING},
      {"labels of a region without label axis", SetLaxLabels(id, 1, "a*b"), RMC_E_MISSING},
      {"null text", SetCaptionText(id, 1, nullptr), RMC_E_NULL},
      {"null values", SetSeriesData(id, 2, 1, nullptr, 3, 0), RMC_E_NULL},
      {"null colours", SetSingleBarColors(id, 2, nullptr, 3), RMC_E_NULL},
      {"null record", AddRegionI(id, nullptr), RMC_E_NULL},
      {"negative count", SetSeriesData(id, 2, 1, v, -1, 0), RMC_E_ARG},
      {"huge count", SetSingleBarColors(id, 2, colors, 1 << 30), RMC_E_ARG},
      {"not a number", SetSeriesData(id, 2, 1, &nan, 1, 0), RMC_E_ARG},
      {"min above max", AddDataAxis(id, 2, 4, 5, 1, 3, 8, 0, 0, 0, 0, "", "", "", 0), RMC_E_ARG},
      {"style 6", SetCtrlStyle(id, 6), RMC_E_ARG},
      {"bar style 0", SetSeriesStyle(id, 2, 1, 0), RMC_E_ARG},
      {"bar style 10", SetSeriesStyle(id, 2, 1, 10), RMC_E_ARG},
      {"line style -1", SetDaxLineStyle(id, 2, -1), RMC_E_ARG},
      {"line style 5", SetLaxLineStyle(id, 2, 5), RMC_E_ARG},
      {"bicolour 4", SetGridBiColor(id, 2, 4), RMC_E_ARG},
      {"size", SetCtrlSize(id, -1, 10, 0, 1), RMC_E_ARG},
      {"data range past the data", SetSeriesDataRange(id, 2, 1, 95, 101), RMC_E_RANGE},
      {"data range backwards", SetSeriesDataRange(id, 2, 1, 7, 3), RMC_E_RANGE},
      {"label range past the labels", SetLaxLabelsRange(id, 2, 1, 101), RMC_E_RANGE},
      {"negative range", SetLaxLabelsRange(id, 2, -1, 5), RMC_E_RANGE},
      {"text too long", AddRegion(id, 0, 0, 10, 10, tooLong.c_str(), 0), RMC_E_TEXT},
      {"caption too long", SetCaptionText(id, 1, captionTooLong.c_str()), RMC_E_TEXT},
      {"missing file", CreateChartFromFile(nullptr, id, 0, 0, 0, "/nonexistent/x.rmc"), RMC_E_FILE},
      {"save into a missing folder", WriteRmcFile(id, "/nonexistent/dir/x.rmc"), RMC_E_FILE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
  // One comparison for the whole table: it shows that some call changed the chart, not which one.
  EXPECT_EQ(Now(), before);
}

TEST_F(Api, RegionRecordIsReadAtItsOffsets) {
  unsigned char rec[220];
  std::memset(rec, 0xCC, sizeof rec);  // garbage everywhere the library must not read
  // Copies the bytes in the machine's own order; memcpy avoids treating the byte array as an
  // int32_t object.
  auto put = [&](size_t at, int32_t v) { std::memcpy(rec + at, &v, 4); };
  put(0, 7);
  put(4, 9);
  put(8, -12);
  put(12, 40);
  // The terminator lands at offset 20 and 0xCC bytes follow it to the field's end, so the footer
  // reads as "foot" only if reading stops at the first zero.
  std::strcpy(reinterpret_cast<char*>(rec + 16), "foot");
  // The footer takes 201 bytes, 16 to 216, which puts the border flag at the odd offset 217.
  rec[217] = 1;
  ASSERT_EQ(AddRegionI(demo::kId, rec), RMC_OK);
  const rmc::Region& r = Find(demo::kId)->regions.back();
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 9);
  EXPECT_EQ(r.width, -12);
  EXPECT_EQ(r.height, 40);
  EXPECT_EQ(r.footer, "foot");
  EXPECT_TRUE(r.border);
}

TEST_F(Api, RecordTextsMustEndInsideTheirField) {
  unsigned char rec[220];
  std::memset(rec, 'A', sizeof rec);  // no terminator in the footer field (16..216)
  // This zero lies just past the footer. A reader that ran over the field's end would stop here
  // and accept 201 characters instead of refusing the text.
  rec[217] = 0;
  EXPECT_EQ(AddRegionI(demo::kId, rec), RMC_E_TEXT);
  unsigned char cap[220] = {};
  // 16 + 204 = 220, so no byte is left for a terminator.
  std::memset(cap + 16, 'B', 204);  // caption text fills the record to its end
  EXPECT_EQ(AddCaptionI(demo::kId, 1, cap), RMC_E_TEXT);
  EXPECT_EQ(Now(), before);
  // The last byte now ends the text: 203 characters and the terminator fill the 204 bytes exactly.
  cap[219] = 0;
  EXPECT_EQ(AddCaptionI(demo::kId, 1, cap), RMC_OK);
  EXPECT_EQ(Find(demo::kId)->regions[0].caption.value, std::string(203, 'B'));
}

TEST_F(Api, CaptionRecordFields) {
  RMC_CAPTIONRECORD c{};
  c.bgColor = 0xFF102030;
  c.textColor = 0x808000;
  c.fontSize = 14;
  c.alignment = 2;
  std::strcpy(c.text, "hello");
  // Checked when compiling, so a changed record layout stops the build before the test can run.
  static_assert(sizeof(RMC_CAPTIONRECORD) == 220 && sizeof(RMC_REGIONRECORD) == 220);
  static_assert(offsetof(RMC_REGIONRECORD, footer) == 16 && offsetof(RMC_REGIONRECORD, border) == 217);
  static_assert(offsetof(RMC_CAPTIONRECORD, text) == 16);
  ASSERT_EQ(AddCaptionI(demo::kId, 1, &c), RMC_OK);
  const rmc::Caption& got = Find(demo::kId)->regions[0].caption;
  EXPECT_EQ(got.bg, 0xFF102030u);
  EXPECT_EQ(got.text, 0x808000u);
  EXPECT_EQ(got.fontSize, 14);
  EXPECT_EQ(got.align, rmc::Align::Right);
  EXPECT_EQ(got.value, "hello");
}

// The records' layout is the same in 32- and 64-bit programs: this runs in the
// native (64-bit), the win32 and the win64 builds.
TEST(RecordLayout, OffsetsAreTheSameOnEveryWidth) {
  struct Field {
    const char* name;
    size_t offset, expected;
  };
  // The offsets follow from the field sizes: four 4-byte fields make 16, and in the region record
  // 16 + 201 gives 217, one flag byte gives 218 and two reserved bytes give 220. That is a
  // multiple of 4, so no padding follows.
  const Field fields[] = {
      {"region.left", offsetof(RMC_REGIONRECORD, left), 0},
      {"region.top", offsetof(RMC_REGIONRECORD, top), 4},
      {"region.width", offsetof(RMC_REGIONRECORD, width), 8},
      {"region.height", offsetof(RMC_REGIONRECORD, height), 12},
      {"region.footer", offsetof(RMC_REGIONRECORD, footer), 16},
      {"region.border", offsetof(RMC_REGIONRECORD, border), 217},
      {"region.reserved", offsetof(RMC_REGIONRECORD, reserved), 218},
      {"region size", sizeof(RMC_REGIONRECORD), 220},
      {"caption.bgColor", offsetof(RMC_CAPTIONRECORD, bgColor), 0},
      {"caption.textColor", offsetof(RMC_CAPTIONRECORD, textColor), 4},
      {"caption.fontSize", offsetof(RMC_CAPTIONRECORD, fontSize), 8},
      {"caption.alignment", offsetof(RMC_CAPTIONRECORD, alignment), 12},
      {"caption.text", offsetof(RMC_CAPTIONRECORD, text), 16},
      {"caption size", sizeof(RMC_CAPTIONRECORD), 220},
  };
  for (const Field& f : fields)
    EXPECT_EQ(f.offset, f.expected) << f.name << ", pointers of " << sizeof(void*);
}

TEST(Version, TheLibraryAnswersTheHeadersVersion) {
  // The left side is answered by the library, the right side comes from the header this test was
  // compiled with.
  EXPECT_EQ(RMC_GETVERSION(), RMCHART_VERSION);
  EXPECT_EQ(RMCHART_VERSION_STRING, std::to_string(RMCHART_VERSION_MAJOR) + "." +
                                        std::to_string(RMCHART_VERSION_MINOR) + "." +
                                        std::to_string(RMCHART_VERSION_PATCH));
}

// A caption as long as an edit holds is taken, saved and read back whole; the strip
// shows what fits of it, ending with an ellipsis, and its scene text stays short.
TEST_F(Api, LongCaptionsAreKeptWholeAndCutOnlyWhereDrawn) {
  // The last size is 3 * 2^20 = 3145728 bytes.
  for (size_t n : {size_t(4097), size_t(100000), size_t(3) << 20}) {
    // The prefix is how the caption is found in the scene below. Whole words of 11 bytes are
    // added, so the text may pass n a little: for 4097 it ends at 8 + 372 * 11 = 4100 bytes.
    std::string text = "Caption ";
    while (text.size() < n) text += "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 ";  // "Отчёт " in UTF-8
    ASSERT_EQ(SetCaptionText(demo::kId, 1, text.c_str()), RMC_OK) << n;
    EXPECT_EQ(Find(demo::kId)->regions[0].caption.value, text) << n;
    rmc::Chart back;
    ASSERT_EQ(rmc::ReadChartText(Now(), back), RMC_OK) << n;
    EXPECT_EQ(back, *Find(demo::kId)) << n;
    // Lays out the chart that was read back, so saving, reading and drawing are checked as one
    // chain.
    const rmc::ChartLayout l = rmc::LayoutChart(back);
    const rmc::TextItem* caption = nullptr;
    for (const rmc::SceneItem& item : l.scene.items)
      if (auto* t = std::get_if<rmc::TextItem>(&item); t && t->text.rfind("Caption ", 0) == 0) caption = t;
    ASSERT_NE(caption, nullptr) << n;
    EXPECT_TRUE(caption->ellipsis);
    EXPECT_LT(caption->text.size(), 2000u) << n;
    EXPECT_EQ(caption->text.substr(caption->text.size() - 3), "\xE2\x80\xA6") << n;  // "…"
    // Without the three bytes of the ellipsis, the drawn text must be an exact beginning of the
    // caption.
    EXPECT_EQ(text.compare(0, caption->text.size() - 3, caption->text, 0, caption->text.size() - 3), 0) << n;
  }
}

TEST_F(Api, DeleteChartAndCreateAgain) {
  EXPECT_EQ(DeleteChart(demo::kId), RMC_OK);
  // The id is unknown from here on, so a second delete and a draw both answer RMC_E_CHART, as for
  // an id that was never used.
  EXPECT_EQ(Find(demo::kId), nullptr);
  EXPECT_EQ(DeleteChart(demo::kId), RMC_E_CHART);
  EXPECT_EQ(Draw(demo::kId), RMC_E_CHART);
}

// The DPI is where the chart is drawn: kept by the chart and by a file loaded
// into it, never written to its file.
TEST_F(Api, TheDpiIsKeptAcrossAFileLoadAndNotSaved) {
  EXPECT_EQ(Find(demo::kId)->dpi, 0);
  // 48 and 960 are the ends of the accepted range, whose neighbours 47 and 961 are refused above.
  // 0 is accepted too and, coming last, restores the initial value before the file is written.
  for (int dpi : {48, 144, 960, 0}) {
    ASSERT_EQ(SetDpi(demo::kId, dpi), RMC_OK) << dpi;
    EXPECT_EQ(Find(demo::kId)->dpi, dpi);
    EXPECT_EQ(Now(), before) << dpi;
    EXPECT_EQ(Draw(demo::kId), RMC_OK) << dpi;
  }
  const std::string file = std::string(RMC_TEST_TMP) + "/dpi-kept.rmc";
  ASSERT_EQ(WriteRmcFile(demo::kId, file.c_str()), RMC_OK);
  // Set after the file was written at DPI 0, so the 192 found after loading can only come from the
  // chart that had this id before.
  ASSERT_EQ(SetDpi(demo::kId, 192), RMC_OK);
  ASSERT_EQ(CreateChartFromFile(nullptr, demo::kId, 0, 0, 0, file.c_str()), RMC_OK);
  EXPECT_EQ(Find(demo::kId)->dpi, 192);
  EXPECT_EQ(Now(), before);
}

TEST_F(Api, SettingDataResetsItsRangeAndAppendKeepsIt) {
  double v[3] = {1, 2, 3};
  // The last argument chooses between replacing (0) and appending (1). Replacing leaves three
  // values, which the append below makes six.
  ASSERT_EQ(SetSeriesData(demo::kId, 2, 1, v, 3, 0), RMC_OK);
  // The API counts regions and series from 1, the model's vectors from 0: region 2, series 1 is
  // regions[1].series[0]. An end of 0 is how a range that was reset looks.
  EXPECT_EQ(Find(demo::kId)->regions[1].series[0].rangeTo, 0);
  ASSERT_EQ(SetSeriesDataRange(demo::kId, 2, 1, 2, 3), RMC_OK);
  ASSERT_EQ(SetSeriesData(demo::kId, 2, 1, v, 3, 1), RMC_OK);
  EXPECT_EQ(Find(demo::kId)->regions[1].series[0].values.size(), 6u);
  EXPECT_EQ(Find(demo::kId)->regions[1].series[0].rangeTo, 3);
}

TEST(Rnd, UniformFromLowToHighInclusive) {
  std::map<int, int> counts;
  for (int i = 0; i < 60000; ++i) counts[Rnd(1, 60)]++;
  // Sixty different results with 1 as the smallest and 60 as the largest mean that each number
  // came up and none outside.
  ASSERT_EQ(counts.size(), 60u);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 60);
  // 60000 draws over 60 numbers give 1000 each, with a standard deviation of about 31.
  for (auto [v, n] : counts) EXPECT_NEAR(n, 1000, 200) << v;  // about 6 standard deviations
  EXPECT_EQ(Rnd(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    int r = Rnd(10, -10);  // bounds in either order
    EXPECT_GE(r, -10);
    EXPECT_LE(r, 10);
  }
  // These bounds span 2^32 values, one more than a 32-bit unsigned count can hold.
  int wide = Rnd(INT32_MIN, INT32_MAX);
  (void)wide;  // the full range must not overflow
}

// Texts go through the platform's conversion (the ANSI code page on Windows)
// unless the process asked for UTF-8; an unknown code page changes nothing.
TEST_F(Api, TextCodePageChoosesHowTextsAreRead) {
  // A stand-in for an ANSI code page: every byte is the character of that number.
  rmc::Platform latin1;
  latin1.textIn = [](const char* s, size_t n) {
    std::string u;
    for (size_t i = 0; i < n; ++i) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c < 0x80) {
        u += char(c);
      } else {
        // Writes the character as two UTF-8 bytes: for 0xE9 the upper bits give 0xC3 and the lower
        // six give 0xA9, which is "é".
        u += char(0xC0 | (c >> 6));
        u += char(0x80 | (c & 0x3F));
      }
    }
    return u;
  };
  // Reports success without a host, so no window is needed. SetPlatform takes the functions
  // together, which is why this one and pictureLoads are filled in although the test is about
  // textIn.
  latin1.makeHost = [](void*, int, int, const rmc::Chart&, int& error) -> std::unique_ptr<rmc::ChartHost> {
    error = RMC_OK;
    return nullptr;
  };
  latin1.pictureLoads = [](const std::string&) { return true; };
  rmc::SetPlatform(latin1);
  // Looks the chart up anew at each call, so it sees the text as last set.
  const auto caption = [] { return Find(demo::kId)->regions[0].caption.value; };
  const struct {
    int codePage;
    const char* text;
    const char* held;
  } cases[] = {
      {RMC_CP_ANSI, "caf\xE9", "café"},
      {RMC_CP_ANSI, "café", "cafÃ©"},  // UTF-8 read as the ANSI page: what a program that forgot would get
      {RMC_CP_UTF8, "café 漢字 😀", "café 漢字 😀"},
      {RMC_CP_UTF8, "caf\xE9", "caf\xEF\xBF\xBD"},  // no UTF-8: U+FFFD, never a guess
  };
  for (const auto& c : cases) {
    // The page has to be chosen before the text is passed, since it decides how the text is
    // converted on the way in; the chart then holds UTF-8.
    ASSERT_EQ(SetTextCodePage(c.codePage), RMC_OK);
    ASSERT_EQ(SetCaptionText(demo::kId, 1, c.text), RMC_OK);
    EXPECT_EQ(caption(), c.held) << c.codePage << " " << c.text;
  }
  // The last case left UTF-8 chosen. If the refused call had switched the page, the byte 0xE9
  // below would come out as "é" and not as U+FFFD.
  EXPECT_EQ(SetTextCodePage(1252), RMC_E_ARG);
  ASSERT_EQ(SetCaptionText(demo::kId, 1, "caf\xE9"), RMC_OK);
  EXPECT_EQ(caption(), "caf\xEF\xBF\xBD") << "a refused code page changed the setting";
  ASSERT_EQ(SetTextCodePage(RMC_CP_ANSI), RMC_OK);
  // Page and platform are not part of the chart, so they are set here for the tests that follow:
  // texts go through SanitizeUtf8 instead of the byte-by-byte conversion.
  rmc::SetPlatform(rmc::Platform{[](const char* s, size_t n) { return rmc::SanitizeUtf8(s, n); },
                                 latin1.makeHost, latin1.pictureLoads});
}

}  // namespace
