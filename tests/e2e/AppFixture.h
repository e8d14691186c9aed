// The fixture of the end-to-end suites: before each case chartdemo.exe starts
// (in its build folder, or in the folder the suite's Folder names) and its
// main window's controls are found; after it the program is closed as its
// close box does, and must end with exit code 0.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/AppDriver.h"

namespace e2e {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_.Start("", Folder()));
    c_ = FindMainControls(app_.Main());
    ASSERT_TRUE(c_.AllFound());
  }
  void TearDown() override {
    if (app_.Main()) {
      EXPECT_EQ(app_.Close(), 0);
    }
  }
  // The folder the program runs in; empty for its build folder.
  virtual std::string Folder() const { return {}; }
  // Clicks a main-window button and waits for the form with that caption
  // it shows; null when none came.
  HWND OpenForm(HWND button, const wchar_t* caption) const {
    Click(button);
    return FindTopWindow(app_.Pid(), caption, 5000);
  }

  App app_;
  MainControls c_{};
};

// The program's main window in front and settled, for tests that send real input
// (SendInput goes to the window under the pointer or with the focus).
class ForegroundAppTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    SetForegroundWindow(app_.Main());
    app_.Settle();
  }
};

}  // namespace e2e
