// The "Grid seting" window: "Set style" applies its five settings to the
// chart; closing it without "Set style" changes nothing.
#include <gtest/gtest.h>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

class GridWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    form_ = OpenForm(c_.GridButton, L"Grid seting");
    ASSERT_NE(form_, nullptr);
    const GridControls g = FindGridControls(form_);
    ASSERT_TRUE(g.AllFound());
    gridStyle_ = g.GridStyle;
    gradient_ = g.Gradient;
    lineStyle_ = g.LineStyle;
    setStyle_ = g.SetStyle;
  }
  nlohmann::json Bars() {
    const nlohmann::json j = SaveChart(c_);
    const nlohmann::json* bars = BarRegion(j);
    return bars ? *bars : nlohmann::json();
  }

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
