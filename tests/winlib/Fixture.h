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

// A form with buttons stacked in creation order.
struct TabForm {
  std::unique_ptr<winlib::TWinObj> Form = winlib::TWinObj::NewForm(nullptr, "Tabs");
  std::vector<std::unique_ptr<winlib::TWinObj>> C;
  winlib::TWinObj* Add(DWORD style) {
    C.push_back(winlib::TWinObj::NewControl(Form.get(), "BUTTON", "b", WS_VISIBLE | WS_TABSTOP | style));
    C.back()->SetPosition(10, 10 + 30 * int(C.size()));
    return C.back().get();
  }
};
