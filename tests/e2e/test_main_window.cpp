// The main window as a user meets it: start, look, resize, close.
#include <gtest/gtest.h>

#include "tests/e2e/AppDriver.h"

namespace {

using namespace e2e;

TEST(MainWindow, StartsCentredAt690x559AndClosesWithExitCodeZero) {
  App app;
  ASSERT_TRUE(app.Start());
  const RECT r = WindowRectOf(app.Main());
  EXPECT_EQ(r.right - r.left, 690);
  EXPECT_EQ(r.bottom - r.top, 559);
  // Centred on the whole screen, division truncating.
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 690) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 559) / 2);
  EXPECT_EQ(app.Close(), 0);
}

}  // namespace
