// The keyboard follows the mouse in the running program: a real click on the
// chart (SendInput, through the system's input queue, as the mouse makes it)
// gives the chart the keys, and real arrow, page, Home and End keys then scroll
// it instead of changing the background in the colour list that had the
// focus before. A right-click opens the chart's menu, which Escape closes.
#include <gtest/gtest.h>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

class ChartKeyboardTest : public ForegroundAppTest {
 protected:
  // The first row shown and the chart's background, from the saved chart.
  struct TState {
    int First = -1;
    std::string Background;
  };
  TState Saved() {
    const nlohmann::json j = SaveChart(c_);
    const nlohmann::json* bars = BarRegion(j);
    if (!bars) return {};
    const int from = (*bars)["labelAxis"]["rangeFrom"].get<int>();
    return {from > 0 ? from - 1 : 0, j["chart"]["background"].get<std::string>()};
  }
  // Waits until the program has worked off the input it was given.
  void Settle() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 300) Sleep(20);
    app_.Settle();
  }
};

TEST_F(ChartKeyboardTest, ClickOnTheChartThenKeysScrollIt) {
  // The colour list has the keyboard, as after a click on one of its names.
  testwin::SendClientClick(c_.ColorList, 40, 30, false);
  Settle();
  const int colour = ListSelection(c_.ColorList);
  ASSERT_GE(colour, 0);
  const TState start = Saved();
  ASSERT_EQ(start.First, 0);

  RECT r;
  GetClientRect(c_.ChartView, &r);
  // Saving the chart (the state is read through the file) clicks the save
  // button, which takes the keyboard as a user's click would: every step
  // clicks the chart again, at another place.
  const struct {
    const char* what;
    int x, y;
    bool right;
    WORD key;
    int first;
  } steps[] = {
      {"left click in the middle, Down", r.right / 2, r.bottom / 2, false, VK_DOWN, 1},
      {"left click on the caption, Page Down", r.right / 2, 12, false, VK_NEXT, 33},
      {"right click at the top left, End", 6, 6, true, VK_END, 93},
      {"right click at the bottom right, Up", r.right - 10, r.bottom - 10, true, VK_UP, 92},
      {"left click on the bars, Home", r.right / 3, r.bottom * 2 / 3, false, VK_HOME, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    testwin::SendClientClick(c_.ChartView, s.x, s.y, s.right);
    Settle();
    if (s.right) {
      // A right-click also opens the chart's picture menu; Escape closes it, and the
      // keyboard stays with the chart.
      HWND menu = testwin::WaitForTopWindow(app_.Pid(), L"#32768", nullptr, 5000);
      ASSERT_NE(menu, nullptr);
      testwin::SendKey(VK_ESCAPE);
      ASSERT_TRUE(testwin::PumpUntil([&] { return !IsWindowVisible(menu); }));
      Settle();
    }
    testwin::SendKey(s.key);
    Settle();
    const TState now = Saved();
    EXPECT_EQ(now.First, s.first);
    EXPECT_EQ(now.Background, start.Background);
    EXPECT_EQ(ListSelection(c_.ColorList), colour);
  }
}

}  // namespace
