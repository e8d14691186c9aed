// The button on the native BUTTON control: stored data fired as a copy, the
// default button, icons, the split part.
#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

// Tests hold their buttons in local variables, so the buttons are destroyed at the end of the test
// body, before TearDown destroys their parent form.
class ButtonTest : public FormTest {
 protected:
  // The setup function runs after the default properties and before Init, so it can override them
  // before the window exists. It is a plain function pointer, so a lambda passed here cannot
  // capture anything.
  std::unique_ptr<TNUButton> Make(const char* caption, void (*setup)(TNUButton&) = nullptr) {
    auto b = std::make_unique<TNUButton>(Parent());
    b->Left = 10;
    b->Top = 40;
    b->Width = 110;
    b->Height = 20;
    b->EdgeMode = 1;
    b->Caption = caption;
    b->SetIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    if (setup) setup(*b);
    b->Init();
    Idle();
    return b;
  }
  static HWND H(TNUButton& b) { return b.Window->Handle(); }
  // Asks the native control which icon it shows, which can differ from the one the component holds
  // in IconHandle.
  static HANDLE Image(TNUButton& b) {
    return reinterpret_cast<HANDLE>(SendMessageA(H(b), BM_GETIMAGE, IMAGE_ICON, 0));
  }
};

TEST_F(ButtonTest, IsANativeButtonWithTheStyle) {
  auto b = Make("SetImage");
  char cls[32] = {};
  GetClassNameA(H(*b), cls, sizeof cls);
  EXPECT_STREQ(cls, "Button");
  EXPECT_EQ(b->Window->Text(), "SetImage");
  const DWORD style = b->Window->Style();
  // The low 16 bits hold the styles that belong to the button class. Comparing them whole also
  // rules out each other button type and flag.
  EXPECT_EQ(style & 0xFFFF, DWORD(BS_MULTILINE));
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_FALSE(style & WS_BORDER);
  EXPECT_FALSE(style & BS_ICON) << "SetIcon alone shows nothing";
  EXPECT_EQ(Image(*b), nullptr);
}

TEST_F(ButtonTest, ClicksFireACopyOfData) {
  auto empty = Make("Save");
  auto paper = Make("SetImage paper", [](TNUButton& b) { b.Data = MakeStr("paper.jpg"); });
  auto one = Make("Set Data", [](TNUButton& b) { b.Data = MakeInt(1); });
  Rec.Watch(empty->OnClick, 1);
  MakeLink<&TRecorder::ActRecordAndSpoil>(2, paper->OnClick, &Rec);
  Rec.Watch(one->OnClick, 3);
  // The second round shows that the change made by the spoiling target in the first did not reach
  // the button's Data.
  for (int i = 0; i < 2; ++i) {
    SendMessageA(H(*empty), BM_CLICK, 0, 0);
    SendMessageA(H(*paper), BM_CLICK, 0, 0);
    SendMessageA(H(*one), BM_CLICK, 0, 0);
    Idle();
  }
  // Three buttons clicked in turn, twice: entries 3 * i, 3 * i + 1 and 3 * i + 2 belong to empty,
  // paper and one.
  ASSERT_EQ(Rec.Seen.size(), 6u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Rec.Seen[3 * i].Kind, Empty);
    EXPECT_EQ(Rec.Seen[3 * i + 1].Kind, Str);
    EXPECT_EQ(Rec.Seen[3 * i + 1].Str, "paper.jpg") << "the target's change stays in its copy";
    EXPECT_EQ(Rec.Seen[3 * i + 2].Kind, Int);
    EXPECT_EQ(Rec.Seen[3 * i + 2].Int, 1);
  }
  EXPECT_EQ(paper->Data.StrValue, "paper.jpg");
  // A real mouse click on the button reaches OnClick as well.
  ClickAt(H(*one), 5, 5);
  EXPECT_EQ(Rec.Seen.size(), 7u);
}

TEST_F(ButtonTest, EnterClicksTheDefaultButton) {
  auto plain = Make("Plain");
  auto def = Make("Default", [](TNUButton& b) {
    b.Default = 1;
    b.Data = MakeInt(5);
  });
  Rec.Watch(plain->OnClick, 1);
  Rec.Watch(def->OnClick, 2);
  EXPECT_TRUE(def->Window->Style() & BS_DEFPUSHBUTTON);
  EXPECT_EQ(Parent()->DefaultButton(), def->Window.get());
  // The focus goes to a check box, so Enter has to find the default button through the form and
  // not through a focused button.
  TNUCheckBox box(Parent());
  box.Init();
  TRecorder chars;
  chars.Watch(box.OnChar);
  box.Window->Focus();
  PressKey(box.Window->Handle(), VK_RETURN);
  ASSERT_EQ(Rec.Seen.size(), 1u);
  EXPECT_EQ(Rec.Seen[0].Index, 2);
  EXPECT_EQ(Rec.Seen[0].Int, 5);
  EXPECT_TRUE(chars.Seen.empty()) << "the Enter character is dropped";
  // Without a default button Enter clicks nothing.
  def.reset();
  EXPECT_EQ(Parent()->DefaultButton(), nullptr);
  PressKey(box.Window->Handle(), VK_RETURN);
  EXPECT_EQ(Rec.Seen.size(), 1u);
}

TEST_F(ButtonTest, Icons) {
  auto shown = Make("icon", [](TNUButton& b) { b.ShowIcon = 1; });
  EXPECT_TRUE(shown->Window->Style() & BS_ICON);
  EXPECT_EQ(Image(*shown), shown->IconHandle());
  EXPECT_NE(Image(*shown), nullptr);

  // An icon index turns on the icon style by itself, without ShowIcon.
  auto shell = Make("shell", [](TNUButton& b) { b.IconIndex = 3; });
  EXPECT_TRUE(shell->Window->Style() & BS_ICON);
  EXPECT_NE(Image(*shell), nullptr) << "icon 3 of shell32.dll";
  EXPECT_EQ(Image(*shell), shell->IconHandle());

  // An index that finds nothing leaves no icon at all; the one Make set earlier is not used in its
  // place.
  auto missing = Make("none", [](TNUButton& b) { b.IconIndex = 99999; });
  EXPECT_TRUE(missing->Window->Style() & BS_ICON);
  EXPECT_EQ(Image(*missing), nullptr) << "no such icon: cleared";
  EXPECT_EQ(missing->IconHandle(), nullptr);
}

// Buttons given one shared icon show that icon itself, no copy each, and
// leave it alive when they go; SetIcon still keeps a copy of its own.
TEST_F(ButtonTest, ASharedIconIsShownItselfAndOutlivesTheButtons) {
  // Static because the setup lambdas cannot capture it.
  static HICON shared = nullptr;
  shared = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
  ASSERT_NE(shared, nullptr);
  auto a = Make("a", [](TNUButton& b) {
    b.SetSharedIcon(shared);
    b.ShowIcon = 1;
  });
  auto b = Make("b", [](TNUButton& x) {
    x.SetSharedIcon(shared);
    x.ShowIcon = 1;
  });
  EXPECT_EQ(a->IconHandle(), shared);
  EXPECT_EQ(Image(*a), shared);
  EXPECT_EQ(Image(*b), shared);
  auto copied = Make("copy", [](TNUButton& x) {
    x.SetSharedIcon(shared);
    // The later call wins: SetIcon replaces the shared handle with a copy, so the handle differs
    // from shared.
    x.SetIcon(shared);
    x.ShowIcon = 1;
  });
  EXPECT_NE(copied->IconHandle(), shared);
  EXPECT_EQ(Image(*copied), copied->IconHandle());
  a.reset();
  b.reset();
  copied.reset();
  // GetIconInfo fails on a destroyed icon. On success it creates bitmaps that the caller must
  // delete.
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(shared, &info)) << "the shared icon is still alive";
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST_F(ButtonTest, SplitPartFiresOnDropDown) {
  auto split = Make("Split", [](TNUButton& b) { b.SplitButton = 1; });
  auto plain = Make("Plain");
  EXPECT_EQ(split->Window->Style() & 0xFFFF, DWORD(0x000C)) << "BS_SPLITBUTTON";
  Rec.Watch(split->OnDropDown, 1);
  // This link must stay silent: no click on the split button, on either part, adds an entry with
  // index 2.
  Rec.Watch(split->OnMouseUp, 2);
  Rec.Watch(plain->OnMouseUp, 3);
  // With the width of 110 and height of 20 from Make, x = 90 is still the main part and x = 91 is
  // the first column of the split part.
  const int w = split->Window->Width(), h = split->Window->Height();
  ClickAt(H(*split), w - 20, 5);
  EXPECT_TRUE(Rec.Seen.empty()) << "x = width - 20 is the main part";
  ClickAt(H(*split), w - 19, h);
  EXPECT_TRUE(Rec.Seen.empty()) << "y = height is below the button";
  ClickAt(H(*split), w - 19, 5);
  ASSERT_EQ(Rec.Seen.size(), 1u);
  POINT o{0, 0};
  ClientToScreen(H(*split), &o);
  EXPECT_EQ(Rec.Seen[0].Index, 1);
  // The value is the screen position of the button's lower left corner, with y in the high half
  // and x in the low half.
  EXPECT_EQ(Rec.Seen[0].Int, (o.y + h) * 65536 + o.x);
  EXPECT_TRUE(split->Window->Focused());
  ClickAt(H(*plain), 5, 5);
  ASSERT_EQ(Rec.Seen.size(), 2u);
  EXPECT_EQ(Rec.Seen[1].Index, 3) << "a plain button keeps the base's OnMouseUp";
}

TEST(ButtonDropDown, ValueWraps) {
  EXPECT_EQ(TNUButton::DropDownValue(100, 200, 20), 220 * 65536 + 100);
  // The parts are added, not packed as separate words, so a negative x borrows from the upper
  // half: 1310720 - 5 is 1310715, whose high word is 19 and not 20.
  EXPECT_EQ(TNUButton::DropDownValue(-5, 0, 20), 20 * 65536 - 5);
  // 40000 * 65536 is 2621440000, too large for int32_t, so the result wraps to -1673527296.
  EXPECT_EQ(TNUButton::DropDownValue(0, 40000, 0), int32_t(40000u << 16));
}

}  // namespace
