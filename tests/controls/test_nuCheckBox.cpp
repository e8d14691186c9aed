// The check box on the native BUTTON control: inverted SetChecked, the two
// events after the toggle, VarChecked.
#include "controls/nuCheckBox.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

class CheckBoxTest : public FormTest {
 protected:
  // SetChecked runs before Init, so the state it sets has to last until the window exists. Idle
  // then handles whatever Init left queued.
  std::unique_ptr<TNUCheckBox> Make(int32_t setChecked) {
    auto c = std::make_unique<TNUCheckBox>(Parent());
    c->Left = 10;
    c->Top = 10;
    c->Width = 80;
    c->Height = 20;
    c->SetChecked(setChecked);
    c->Init();
    Idle();
    return c;
  }
  // Reads the state through an event link, not by a direct call, so the link's binding to
  // VarChecked is tested too.
  static int32_t Pull(TNUCheckBox& c) {
    TEventLink l;
    MakeLink<&TNUCheckBox::VarChecked>(0, l, &c);
    TData d;
    PullData(l, d);
    EXPECT_EQ(d.Kind, Int);
    return d.IntValue;
  }
};

TEST_F(CheckBoxTest, NativeAutoCheckBoxWithItsCaption) {
  auto c = Make(1);
  char cls[32] = {};
  GetClassNameA(c->Window->Handle(), cls, sizeof cls);
  EXPECT_STREQ(cls, "Button");
  EXPECT_EQ(c->Window->Style() & 0xF, DWORD(BS_AUTOCHECKBOX));
  EXPECT_EQ(c->Window->Text(), "CheckBox");
  c->SetCaption("Lucent");
  EXPECT_EQ(c->Window->Text(), "Lucent");
}

TEST_F(CheckBoxTest, SetCheckedIsInverted) {
  // Only the argument 0 gives a checked box. The rows 2 and -1 show that a nonzero value other
  // than 1 also clears it.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
  for (auto [arg, state] : cases) {
    auto c = Make(arg);
    EXPECT_EQ(SendMessageA(c->Window->Handle(), BM_GETCHECK, 0, 0), state) << arg;
    EXPECT_EQ(Pull(*c), state) << arg;
  }
}

TEST_F(CheckBoxTest, ClickFiresOnCheckThenOnClickWithTheNewState) {
  // The argument 1 leaves the box unchecked, so the first click must report 1 and the space bar
  // after it 0.
  auto c = Make(1);
  Rec.Watch(c->OnCheck, 1);
  Rec.Watch(c->OnClick, 2);
  ClickAt(c->Window->Handle(), 5, 5);
  // One click leaves two records, and both already carry the toggled state.
  ASSERT_EQ(Rec.Seen.size(), 2u);
  EXPECT_EQ(Rec.Seen[0].Index, 1);
  EXPECT_EQ(Rec.Seen[0].Int, 1);
  EXPECT_EQ(Rec.Seen[1].Index, 2);
  EXPECT_EQ(Rec.Seen[1].Int, 1);
  EXPECT_EQ(Pull(*c), 1);
  // The keyboard's space bar toggles it back.
  c->Window->Focus();
  PressKey(c->Window->Handle(), VK_SPACE);
  ASSERT_EQ(Rec.Seen.size(), 4u);
  EXPECT_EQ(Rec.Seen[2].Int, 0);
  EXPECT_EQ(Rec.Seen[3].Int, 0);
  EXPECT_EQ(Pull(*c), 0);
}

}  // namespace
