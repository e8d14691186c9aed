// Saves that the file system refuses: over a read-only file and past the space
// that is left. Each returns RMC_E_FILE, keeps the previous file byte for byte
// and leaves no temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rmchart/format/ChartFile.h"
#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;

class RefusedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: CTest runs the cases in parallel processes.
    dir_ = fs::path(RMC_TEST_TMP) /
           (std::string("refused-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "previous.rmc";
    rmc::Chart old;
    old.width = 100;
    ASSERT_EQ(rmc::SaveChartFile(path_.string(), old), RMC_OK);
    before_ = Slurp(path_);
    big_.width = 200;
    big_.picture = std::string(64 * 1024, 'x');
  }
  void TearDown() override {
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  void ExpectPreviousFileOnly() {
    EXPECT_EQ(Slurp(path_), before_);
    for (const auto& e : fs::directory_iterator(dir_))
      EXPECT_EQ(e.path().filename(), "previous.rmc") << "left behind: " << e.path().filename();
  }
  fs::path dir_, path_;
  std::string before_;
  rmc::Chart big_;
};

TEST_F(RefusedSave, OverAReadOnlyFile) {
  // On Windows this sets FILE_ATTRIBUTE_READONLY.
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(rmc::SaveChartFile(path_.string(), big_), RMC_E_FILE);
  ExpectPreviousFileOnly();
}

#ifdef _WIN32
// Names with characters Windows does not allow in a file name are refused and
// write nothing (on POSIX they are ordinary names).
TEST_F(RefusedSave, UnderANameWindowsForbids) {
  for (const char* name :
       {"a<b.rmc", "a>b.rmc", "a\"b.rmc", "a|b.rmc", "a?b.rmc", "a*b.rmc", "ctl\x01.rmc", "ctl\x1f.rmc"}) {
    EXPECT_EQ(rmc::SaveChartFile((dir_ / name).string(), big_), RMC_E_FILE) << name;
  }
  ExpectPreviousFileOnly();
}
#else
// A file-size limit makes writes fail the way a full disk does (EFBIG instead
// of ENOSPC), without a file system of its own.
TEST_F(RefusedSave, PastTheSpaceThatIsLeft) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int r = rmc::SaveChartFile(path_.string(), big_);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(r, RMC_E_FILE);
  ExpectPreviousFileOnly();
}
#endif

}  // namespace
