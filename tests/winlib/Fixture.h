// A fixture for window-object tests: every test starts without windows and
// ends with the application window freed, so one process can run them all.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/WinTestSupport.h"
#include "winlib/WinObj.h"

struct WinLibTest : ::testing::Test {
  void SetUp() override { ASSERT_EQ(winlib::LiveWindowObjects(), 0); }
  void TearDown() override {
    winlib::FreeAppWindow();
    testwin::PumpMessages();
  }
};

// Counts calls of a notify slot.
struct Counter {
  int Calls = 0;
  winlib::TWinObj* Last = nullptr;
  void Hit(winlib::TWinObj* sender) {
    ++Calls;
    Last = sender;
  }
};
