// The "Grid seting" window: "Set style" applies its five settings to the
// chart; closing it without "Set style" changes nothing.
#include <gtest/gtest.h>

#include "tests/e2e/AppDriver.h"

namespace {

using namespace e2e;

class GridWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_.Start());
    c_ = FindMainControls(app_.Main());
    ASSERT_TRUE(c_.AllFound());
    Click(c_.GridButton);
    form_ = FindTopWindow(app_.Pid(), L"Grid seting", 5000);
    ASSERT_NE(form_, nullptr);
    gridStyle_ = ControlAt(form_, 10, 25, L"COMBOBOX");
    gradient_ = ControlAt(form_, 10, 105, L"BUTTON");
    lineStyle_ = ControlAt(form_, 120, 75, L"COMBOBOX");
    setStyle_ = ControlAt(form_, 120, 105, L"BUTTON");
    ASSERT_TRUE(gridStyle_ && gradient_ && lineStyle_ && setStyle_);
  }
  void TearDown() override {
    if (app_.Main()) {
      EXPECT_EQ(app_.Close(), 0);
    }
  }
  nlohmann::json Bars() {
    const nlohmann::json j = SaveChart(c_);
    const nlohmann::json* bars = BarRegion(j);
    return bars ? *bars : nlohmann::json();
  }

  App app_;
  MainControls c_{};
  HWND form_ = nullptr, gridStyle_ = nullptr, gradient_ = nullptr, lineStyle_ = nullptr, setStyle_ = nullptr;
};

TEST_F(GridWindowTest, SetStyleAppliesTheSettings) {
  // Untouched: grid style NONE, gradient on, line style SOLID.
  Click(setStyle_);
  nlohmann::json bars = Bars();
  EXPECT_EQ(bars["grid"]["bicolor"], "none");
  EXPECT_EQ(bars["grid"]["gradient"], "vertical");
  EXPECT_EQ(bars["dataAxis"]["lineStyle"], "solid");
  EXPECT_EQ(bars["labelAxis"]["lineStyle"], "solid");
  // The colour boxes start at Teal (Windows colour 0x808000) and black: the
  // chart gets them as the same colours, not with red and blue swapped.
  EXPECT_EQ(bars["grid"]["color"], "#FF008080");
  EXPECT_EQ(bars["dataAxis"]["textColor"], "#FF000000");
  EXPECT_EQ(bars["labelAxis"]["textColor"], "#FF000000");
  EXPECT_TRUE(IsWindowVisible(form_)) << "the window stays open";
  // Changed: BOTH, gradient off, DOT.
  SelectComboItem(gridStyle_, 3);
  Click(gradient_);
  SelectComboItem(lineStyle_, 2);
  Click(setStyle_);
  bars = Bars();
  EXPECT_EQ(bars["grid"]["bicolor"], "both");
  EXPECT_EQ(bars["grid"]["gradient"], "none");
  EXPECT_EQ(bars["dataAxis"]["lineStyle"], "dot");
  EXPECT_EQ(bars["labelAxis"]["lineStyle"], "dot");
}

TEST_F(GridWindowTest, ClosingWithoutSetStyleChangesNothing) {
  const nlohmann::json before = Bars();
  ASSERT_TRUE(before.is_object());
  SelectComboItem(gridStyle_, 2);
  Click(gradient_);
  SelectComboItem(lineStyle_, 4);
  SendMessageA(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); }));
  EXPECT_EQ(Bars(), before);
}

}  // namespace
