// A form holding one edit, button, label, check box and up-down, set up and
// linked the way the main window sets up its count, lucent, file and
// caption controls, driven as a user would drive it.
#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "controls/nuEdit.h"
#include "controls/nuLabel.h"
#include "controls/nuUpDown.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

// Builds a small form of six linked controls and checks that they work together under clicks,
// typing and Tab. SetUp creates the controls with dispatch off, then attaches the recorder and the
// one link between controls, and turns dispatch on last, so each test starts with an empty record.
// A step of the up-down travels through its OnPosition link into the count edit, whose own
// OnChange is what the recorder sees. Place gives the controls their shared layout properties and
// must run before Init.
template <class C>
void Place(C& c, int left, int top, int width, int height, uint32_t color, int tabOrder) {
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  c.Color = color;
  c.TabOrder = tabOrder;
  c.EdgeMode = 1;
  c.ParentKeysFirst = true;
}

class SimpleFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Built with dispatch off, as a scheme builds its components.
    DisableDispatch();
    Caption = std::make_unique<TNUEdit>(Parent());
    Place(*Caption, 135, 5, 240, 20, winlib::clWindow, 0);
    Caption->Text = "Numbra RMChart demo chart";
    Caption->ClearAfterEnter = 1;
    Caption->Init();

    Paper = std::make_unique<TNUButton>(Parent());
    Place(*Paper, 10, 55, 110, 20, Parent()->Color(), 1);
    Paper->Caption = "SetImage paper";
    Paper->Data = MakeStr("paper.jpg");
    Paper->SetIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    Paper->Init();

    Load = std::make_unique<TNULabel>(Parent());
    Place(*Load, 10, 75, 110, 15, winlib::clBtnFace, 1);
    Load->SetAlignment(0);
    Load->SetAutoSize(false);
    Load->Caption = "Load file";
    Load->ClickSendsText = 1;
    Load->Init();

    Lucent = std::make_unique<TNUCheckBox>(Parent());
    Place(*Lucent, 10, 110, 55, 20, winlib::clBtnFace, 1);
    Lucent->SetChecked(1);
    Lucent->SetCaption("Lucent");
    Lucent->Init();

    Count = std::make_unique<TNUEdit>(Parent());
    Place(*Count, 10, 130, 50, 20, winlib::clWindow, 0);
    Count->Text = "7";
    Count->ValueMode = TNUEdit::vmNumber;
    Count->ClearAfterEnter = 1;
    Count->Init();

    Spin = std::make_unique<TNUUpDown>(Parent());
    Place(*Spin, 60, 130, 20, 20, winlib::clBtnFace, 1);
    Spin->Min = 3;
    Spin->Max = 10;
    // Set by hand to agree with the count edit's text, because the link that joins the two is made
    // further down and carries later steps only.
    Spin->Position = 7;
    Spin->Vertical = 1;
    Spin->AccelStep = 1;
    Spin->Init();

    // The numbers 1 to 6 tell the tests which event a record came from; At filters by them.
    Rec.Watch(Caption->OnChange, 1);
    Rec.Watch(Caption->OnEnter, 2);
    Rec.Watch(Paper->OnClick, 3);
    Rec.Watch(Load->OnClick, 4);
    Rec.Watch(Lucent->OnCheck, 5);
    Rec.Watch(Count->OnChange, 6);
    // Count is the target and is held as a plain pointer, so it must outlive the up-down's last
    // event.
    MakeLink<&TNUEdit::ActSetText>(0, Spin->OnPosition, Count.get());
    Parent()->EnableTabNavigation();
    Idle();
    EnableDispatch();
  }
  void TearDown() override {
    // The up-down goes first because its link points at Count. All controls go before the base
    // TearDown, since they were built on the fixture's parent window.
    Spin.reset();
    Count.reset();
    Lucent.reset();
    Load.reset();
    Paper.reset();
    Caption.reset();
    FormTest::TearDown();
  }
  // Keeps arrival order, so a test can compare one event's whole history without the records of
  // the others.
  std::vector<int32_t> At(uint16_t index) const {
    std::vector<int32_t> r;
    for (const TSeen& s : Rec.Seen)
      if (s.Index == index) r.push_back(s.Int);
    return r;
  }
  std::unique_ptr<TNUEdit> Caption, Count;
  std::unique_ptr<TNUButton> Paper;
  std::unique_ptr<TNULabel> Load;
  std::unique_ptr<TNUCheckBox> Lucent;
  std::unique_ptr<TNUUpDown> Spin;
};

TEST_F(SimpleFormTest, BuiltQuietlyAndStartsAsSetUp) {
  EXPECT_TRUE(Rec.Seen.empty());
  EXPECT_EQ(Lucent->Checked(), 0) << "SetChecked(1) leaves the box clear";
  EXPECT_EQ(Count->Window->Text(), "7");
  EXPECT_EQ(Spin->CurrentPosition(), 7);
  for (HWND h : {Caption->Window->Handle(), Count->Window->Handle(), Paper->Window->Handle(),
                 Load->Window->Handle(), Lucent->Window->Handle(), Spin->Window->Handle()}) {
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(GetParent(h), Parent()->Handle());
  }
}

TEST_F(SimpleFormTest, UpDownStepsSetTheCountEdit) {
  const RECT r = [&] {
    RECT x;
    GetClientRect(Spin->Window->Handle(), &x);
    return x;
  }();
  // Starting at 7 with a maximum of 10, the clicks give 8, 9 and 10, and the fourth has nowhere to
  // go. A y of 2 hits the upper arrow.
  for (int i = 0; i < 4; ++i) ClickAt(Spin->Window->Handle(), r.right / 2, 2);
  EXPECT_EQ(Count->Window->Text(), "10");
  const std::vector<int32_t> seen = At(6);
  // Whether the fourth click reports anything is left open: three records are enough, and further
  // ones may only repeat 10.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(seen.begin(), seen.begin() + 3), (std::vector<int32_t>{8, 9, 10}));
  for (size_t i = 3; i < seen.size(); ++i) EXPECT_EQ(seen[i], 10) << "the step at Max only repeats 10";
  ClickAt(Spin->Window->Handle(), r.right / 2, r.bottom - 3);
  EXPECT_EQ(Count->Window->Text(), "9");
  EXPECT_EQ(At(6).back(), 9);
}

TEST_F(SimpleFormTest, TypingIntoTheCountEdit) {
  HWND h = Count->Window->Handle();
  Count->Window->Focus();
  SendMessageA(h, EM_SETSEL, 0, -1);
  // The whole text is selected, so an accepted character would have replaced the 7. In number mode
  // the letter is refused and the 7 stays.
  TypeChars(h, "x");
  EXPECT_EQ(Count->Window->Text(), "7");
  SendMessageA(h, EM_SETSEL, 0, -1);
  PressKey(h, VK_BACK);
  EXPECT_EQ(Count->Window->Text(), "0") << "cleared: reset to 0 without OnChange";
  // The reset leaves the caret in front of the 0, so typing 5 makes 50.
  TypeChars(h, "5");
  // A single record shows that neither the refused letter nor the reset to 0 fired OnChange.
  EXPECT_EQ(At(6), (std::vector<int32_t>{50}));
  // Selecting all first makes the 4 replace 50 instead of being inserted into it.
  SendMessageA(h, EM_SETSEL, 0, -1);
  TypeChars(h, "4");
  EXPECT_EQ(At(6), (std::vector<int32_t>{50, 4}));
}

TEST_F(SimpleFormTest, ClicksReachTheirTargets) {
  ClickAt(Paper->Window->Handle(), 5, 5);
  ClickAt(Load->Window->Handle(), 3, 3);
  ClickAt(Lucent->Window->Handle(), 5, 5);
  ClickAt(Lucent->Window->Handle(), 5, 5);
  ASSERT_EQ(Rec.Seen.size(), 4u);
  EXPECT_EQ(Rec.Seen[0].Index, 3);
  // The button sends its Data, not its caption, while the label below sends its text because
  // ClickSendsText is set.
  EXPECT_EQ(Rec.Seen[0].Str, "paper.jpg");
  EXPECT_EQ(Rec.Seen[1].Index, 4);
  EXPECT_EQ(Rec.Seen[1].Str, "Load file");
  // The box starts clear, so the first click checks it and the second clears it again.
  EXPECT_EQ(At(5), (std::vector<int32_t>{1, 0}));
}

TEST_F(SimpleFormTest, CaptionTypedThenEntered) {
  HWND h = Caption->Window->Handle();
  Caption->Window->Focus();
  // The first typed character replaces the selected start text, which is why the first change
  // reads just H.
  SendMessageA(h, EM_SETSEL, 0, -1);
  TypeChars(h, "Hi");
  PressKey(h, VK_RETURN);
  // Two changes and one Enter. Clearing the edit afterwards must not add a fourth record.
  ASSERT_EQ(Rec.Seen.size(), 3u);
  EXPECT_EQ(Rec.Seen[0].Str, "H");
  EXPECT_EQ(Rec.Seen[1].Str, "Hi");
  EXPECT_EQ(Rec.Seen[2].Index, 2);
  EXPECT_EQ(Rec.Seen[2].Str, "Hi");
  EXPECT_EQ(Caption->Window->Text(), "") << "cleared after Enter, without OnChange";
}

TEST_F(SimpleFormTest, TabMovesThroughTheControls) {
  // The tests run side by side: another one's window may hold the foreground, and a
  // control of a form in the background loses the focus the moment it gets it.
  HWND paper = Paper->Window->Handle();
  // Windows may refuse to bring a window to the front, so the attempt is repeated, but at most 20
  // times so that the test cannot hang.
  for (int i = 0; i < 20 && GetFocus() != paper; ++i) {
    SetForegroundWindow(Parent()->Handle());
    Paper->Window->Focus();
    Idle();
  }
  ASSERT_EQ(GetFocus(), paper) << "the form could not be brought to the front";
  PressKey(paper, VK_TAB);
  // The form's own record of its focused control: it stays when the focus later
  // leaves the form for another test's window.
  const winlib::TWinObj* now = Parent()->ActiveControl();
  ASSERT_NE(now, nullptr) << "the focus stays on one of the form's controls";
  // Requires only that Tab left the button, not which control comes next.
  EXPECT_NE(now->Handle(), paper);
}

}  // namespace
