// Random RMC_* call sequences against the portable library (natively under ASan
// and UBSan): nothing crashes, every chart stays valid and drawable.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "tests/rmchart/RandomCalls.h"

namespace {

randomcalls::Fns NativeFns() {
  randomcalls::Fns f;
#define FILL(name) f.name = &::name;
  RMC_ALL_FUNCTIONS(FILL)
#undef FILL
  return f;
}

TEST(RandomCalls, ChartsStayValidAndDrawable) {
  rmc::api::Reset();
  // Files of an earlier run would change what the sequences load, and the counts below.
  for (const char* name : {"/random-a.rmc", "/random-b.rmc"})
    std::remove((std::string(RMC_TEST_TMP) + name).c_str());
  {
    std::ofstream(std::string(RMC_TEST_TMP) + "/garbage.rmc")
        << "{\"format\":\"rmchart\",\"version\":1,\"chart\":[1,";
  }
  size_t ok = 0, failed = 0;
  std::set<rmc::SeriesType> typesSeen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    randomcalls::Driver d(NativeFns(), seed, nullptr, RMC_TEST_TMP);
    for (int i = 0; i < 400; ++i) {
      int r = d.Step();
      ASSERT_NE(r, -1000) << "RMC_RND out of bounds, or a last-error text past its buffer";
      ASSERT_LE(r, 0);
      (r == 0 ? ok : failed)++;
      for (int id : randomcalls::Driver::kIds) {
        if (const rmc::Chart* c = rmc::api::Find(id)) {
          ASSERT_EQ(rmc::Validate(*c), RMC_OK) << "seed " << seed << " step " << i;
          for (const rmc::Region& reg : c->regions)
            for (const rmc::Series& s : reg.series) typesSeen.insert(s.type);
          if (i % 25 == 0) rmc::LayoutChart(*c);
        }
      }
    }
    // Whatever the calls made, the charts round-trip through their files.
    for (int id : randomcalls::Driver::kIds)
      if (const rmc::Chart* c = rmc::api::Find(id)) {
        rmc::Chart back;
        ASSERT_EQ(rmc::ReadChartText(rmc::WriteChartText(*c), back), RMC_OK);
        EXPECT_EQ(back.dpi, 0);  // where the chart is drawn is no part of its file
        back.dpi = c->dpi;
        back.pictureFile = c->pictureFile;  // read from the file's folder, or given by the program
        ASSERT_EQ(back, *c);
      }
    rmc::api::Reset();
  }
  // Both kinds of call must have happened in numbers, or the test proves little.
  EXPECT_GT(ok, 1500u);
  EXPECT_GT(failed, 2000u);
#ifndef _WIN32
  // ...and every type of series must have been made, validated and saved. (The 32-bit
  // build draws other sequences, its distributions working in a 32-bit long; the DLL
  // test checks the types there.)
  using T = rmc::SeriesType;
  EXPECT_EQ(typesSeen, (std::set<T>{T::Bar, T::Pie, T::Donut, T::Line, T::Area, T::Xy}));
#endif
}

}  // namespace
