// Memory of the library's exports, through a counting global operator new (this
// test program replaces it): every allocation failure during a load, a save or a
// drawing becomes an error code that changes nothing, and reading a file costs about
// what its chart holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/rmchart.h"
#include "tests/rmchart/Demo.h"
#include "tests/support/FileText.h"

namespace {

// Allocations are counted from 0 once armed; the one numbered failAt throws.
long long g_failAt = -1, g_count = 0;
long long g_live = 0, g_peak = 0;
constexpr size_t kHeader = 16;  // keeps the alignment of what operator new returns

void* Allocate(size_t n) {
  if (g_failAt >= 0 && g_count++ == g_failAt) throw std::bad_alloc();
  void* p = std::malloc(n + kHeader);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  g_live += (long long)n;
  g_peak = std::max(g_peak, g_live);
  return static_cast<char*>(p) + kHeader;
}

void Release(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  g_live -= (long long)*reinterpret_cast<size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

using testfiles::Slurp;

// Runs step with the n-th allocation failing, for n = 0, 1, ... until a run has no
// failure; check sees each result and whether an allocation failed in it.
template <typename Step, typename Check>
long long EveryFailure(Step step, Check check) {
  for (long long n = 0;; ++n) {
    g_count = 0;
    g_failAt = n;
    const int result = step();
    const bool failed = g_count > n;
    g_failAt = -1;
    check(result, failed, n);
    if (!failed) return n;
  }
}

TEST(OutOfMemory, EveryFailureOfALoadSaveOrDrawIsAnErrorThatChangesNothing) {
  rmc::api::Reset();
  ASSERT_EQ(demo::Make(), RMC_OK);
  const std::string path = std::string(RMC_TEST_TMP) + "/oom-demo.rmc";
  ASSERT_EQ(RMC_WRITERMCFILE(demo::kId, path.c_str()), RMC_OK);
  ASSERT_EQ(RMC_CREATECHART(nullptr, 5, 0, 0, 100, 80, 0, 0, 0, "", "", 1, 0), RMC_OK);
  const rmc::Chart before = *rmc::api::Find(5);
  const std::string file = Slurp(path);

  const long long loads =
      EveryFailure([&] { return RMC_CREATECHARTFROMFILE(nullptr, 5, 0, 0, 0, path.c_str()); },
                   [&](int result, bool failed, long long n) {
                     if (!failed) return;
                     ASSERT_EQ(result, RMC_E_INTERNAL) << "allocation " << n;
                     ASSERT_EQ(*rmc::api::Find(5), before) << "allocation " << n;
                   });
  EXPECT_GT(loads, 50);
  EXPECT_EQ(*rmc::api::Find(5), *rmc::api::Find(demo::kId));  // the run without a failure loaded it

  // A failure while old temporaries are cleared up after the file is in place is no
  // failure of the save; either way the file is whole and no temporary is left.
  EveryFailure([&] { return RMC_WRITERMCFILE(demo::kId, path.c_str()); },
               [&](int result, bool failed, long long n) {
                 if (!failed) return;
                 ASSERT_TRUE(result == RMC_OK || result == RMC_E_INTERNAL) << "allocation " << n;
                 ASSERT_EQ(Slurp(path), file) << "allocation " << n;
                 for (const auto& e : std::filesystem::directory_iterator(RMC_TEST_TMP))
                   ASSERT_NE(e.path().filename().string().rfind("oom-demo.rmc.", 0), 0u)
                       << "allocation " << n;
               });
  EveryFailure([&] { return RMC_DRAW(demo::kId); },
               [&](int result, bool failed, long long n) {
                 if (failed) ASSERT_EQ(result, RMC_E_INTERNAL) << "allocation " << n;
               });
  rmc::api::Reset();
}

// A million values cost 57 bytes each while a file was read as a tree.
TEST(LoadMemory, ValuesCostAtMostTwiceTheirSizeWhileRead) {
  constexpr size_t kValues = 1'000'000;
  std::string text = R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"values":[)";
  for (size_t i = 0; i < kValues; ++i) text += i ? ",12.5" : "12.5";
  text += "]}]}]}}";
  rmc::Chart out;
  const long long base = g_live;
  g_peak = g_live;
  ASSERT_EQ(rmc::ReadChartText(text, out), RMC_OK);
  const double perValue = double(g_peak - base) / kValues;
  RecordProperty("bytes_per_value", std::to_string(perValue));
  // Read straight into a vector of the list's size, which a survey of the text found.
  EXPECT_LE(perValue, sizeof(double) + 0.5) << perValue;
  EXPECT_EQ(out.regions[0].series[0].values.size(), kValues);
}

// From a file, whose text (13 bytes a value here) was held whole while it was read:
// now it goes through a buffer of a fixed size, and the peak is the chart.
TEST(LoadMemory, AFileOfValuesCostsLittleMoreThanItsDoubles) {
  constexpr size_t kValues = 1'000'000;
  const std::string path = std::string(RMC_TEST_TMP) + "/million-values.rmc";
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"values":[)";
    for (size_t i = 0; i < kValues; ++i) f << (i ? ",\n\t\t" : "") << 1000.0 + double(i % 1000) / 4;
    f << "]}]}]}}";
  }
  rmc::Chart out;
  const long long base = g_live;
  g_peak = g_live;
  std::string why;
  ASSERT_EQ(rmc::LoadChartFile(path, out, &why), RMC_OK) << why;
  const double perValue = double(g_peak - base) / kValues;
  RecordProperty("bytes_per_value", std::to_string(perValue));
  EXPECT_LE(perValue, sizeof(double) + 0.5) << perValue;
  ASSERT_EQ(out.regions[0].series[0].values.size(), kValues);
  EXPECT_EQ(out.regions[0].series[0].values[999'999], 1000.0 + 999.0 / 4);
}

// The survey before the read finds each long list's count, passing over what only
// looks like list syntax: brackets, braces, commas and escaped quotes in texts, lists
// of an unknown member nested in each other, white space of every kind. It reads the
// text 16 bytes at a time, so each case stands at every offset in such a block; a
// count it got wrong would leave the values in a vector larger than they are.
TEST(LoadMemory, EachLongListIsReadIntoAVectorOfItsExactSize) {
  const struct {
    const char* what;
    std::string before, separator;
  } cases[] = {
      {"plain", "", ","},
      {"list syntax in a text", R"("footer":"[1,2,{3}],\"[,]\\",)", ","},
      {"a backslash before the closing quote", R"("footer":"a,b\\",)", ", "},
      {"an unknown member of nested lists", R"("later":[[1,2],[3,[4,5,[]]],{"a":[6,7]}],)", ",\n"},
      {"white space of every kind", "\t\r\n ", " \r\n\t,\t "},
      {"a long text", R"("footer":")" + std::string(100, ',') + "[" + std::string(40, ']') + R"(",)", ","},
  };
  for (const auto& c : cases)
    for (size_t pad = 0; pad < 17; ++pad)
      for (size_t count : {size_t(1024), size_t(2049)}) {
        std::string values;
        for (size_t i = 0; i < count; ++i) values += (i ? c.separator : "") + std::to_string(i % 97) + ".5";
        const std::string text = R"({"format":"rmchart","version":2,"chart":{"regions":[{)" +
                                 std::string(pad, ' ') + c.before + R"("series":[{"values":[)" + values +
                                 R"(],"pointLabels":["[", "]"]},)" + R"({"values":[)" + values + "," +
                                 values + "]}]}]}}";
        rmc::Chart out;
        std::string why;
        ASSERT_EQ(rmc::ReadChartText(text, out, &why), RMC_OK) << c.what << ": " << why;
        const auto& first = out.regions.at(0).series.at(0).values;
        const auto& second = out.regions.at(0).series.at(1).values;
        ASSERT_EQ(first.size(), count) << c.what;
        ASSERT_EQ(second.size(), 2 * count) << c.what;
        EXPECT_EQ(first.capacity(), count) << c.what << ", " << pad << " spaces before";
        EXPECT_EQ(second.capacity(), 2 * count) << c.what << ", " << pad << " spaces before";
        EXPECT_EQ(second.back(), double((count - 1) % 97) + 0.5) << c.what;
      }
}

// A long text in a member the reader does not know: the JSON reader gathers it twice
// (the text and, for its messages, the token), each in a buffer that grows by
// doubling; nothing keeps it. The document tree held a third copy.
TEST(LoadMemory, AnUnknownLongTextCostsAtMostThreeTimesItsSize) {
  const size_t length = 30u << 20;
  const std::string text = R"({"format":"rmchart","version":2,"later":")" + std::string(length, 'x') +
                           R"(","chart":{"regions":[{"series":[{"values":[1]}]}]}})";
  rmc::Chart out;
  const long long base = g_live;
  g_peak = g_live;
  ASSERT_EQ(rmc::ReadChartText(text, out), RMC_OK);
  EXPECT_LE(g_peak - base, 3 * (long long)length);
  EXPECT_LE(g_live - base, 1 << 20);  // and after the read, only the chart
}

}  // namespace
