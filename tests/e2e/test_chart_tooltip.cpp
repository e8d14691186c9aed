// Values under the mouse in the running program: a real mouse move (SendInput,
// through the system's input queue) over a bar of the main window's chart shows a
// tooltip with that bar's label and value, as the saved chart holds them; a move
// onto the caption hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

class ChartTooltipTest : public ForegroundAppTest {
 protected:
  // The pointer off every window, where it disturbs no later picture of the program.
  void TearDown() override {
    testwin::SendMove({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    AppTest::TearDown();
  }
  void MoveTo(int x, int y) {
    POINT p{x, y};
    ClientToScreen(c_.ChartView, &p);
    testwin::SendMove(p);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 150) Sleep(10);
    app_.Settle();
  }
  // The program's tooltip window while it is shown, else null.
  HWND ShownTip() const {
    for (HWND w = FindWindowW(L"tooltips_class32", nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == app_.Pid() && ClassOf(w) == "tooltips_class32" && IsWindowVisible(w)) return w;
    }
    return nullptr;
  }
};

TEST_F(ChartTooltipTest, AMoveOverABarShowsItsLabelAndValue) {
  const nlohmann::json j = SaveChart(c_);
  const nlohmann::json* bars = BarRegion(j);
  ASSERT_NE(bars, nullptr);
  const nlohmann::json& values = (*bars)["series"][0]["values"];
  const nlohmann::json& labels = (*bars)["labelAxis"]["labels"];
  ASSERT_GE(values.size(), 7u);
  // The texts a bar's tooltip can show: "LabelN: value" of the bars.
  std::vector<std::string> wanted;
  for (size_t i = 0; i < values.size() && i < labels.size(); ++i)
    wanted.push_back(labels[i].get<std::string>() + ": " + std::to_string(values[i].get<int>()));

  RECT r;
  GetClientRect(c_.ChartView, &r);
  std::string shown;
  // The bars lie along the data axis from its left end: down a line a fifth across, where
  // every bar (values 15 and more on 0..100) reaches.
  for (int y = 40; y < r.bottom - 30 && shown.empty(); y += 9) {
    MoveTo(r.right / 5, y);
    if (HWND tip = ShownTip()) shown = TextOf(tip);
  }
  ASSERT_FALSE(shown.empty()) << "no tooltip over the bars";
  EXPECT_NE(std::find(wanted.begin(), wanted.end(), shown), wanted.end()) << shown;
  // On the caption strip nothing is under the mouse.
  MoveTo(r.right / 2, 12);
  EXPECT_TRUE(testwin::PumpUntil([&] { return ShownTip() == nullptr; }, 3000));
}

}  // namespace
