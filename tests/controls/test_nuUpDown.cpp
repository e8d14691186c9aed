// The up-down on the native msctls_updown32 control: steps from the arrows
// reach OnPosition through the parent's hook, the end-of-scroll does not;
// range, position, acceleration and the process-wide tag.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include "controls/nuUpDown.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

class UpDownTest : public FormTest {
 protected:
  std::unique_ptr<TNUUpDown> Make(int32_t min, int32_t max, int32_t pos, uint8_t vertical = 1) {
    auto u = std::make_unique<TNUUpDown>(Parent());
    u->Left = 60;
    u->Top = 30;
    u->Width = 20;
    u->Height = 20;
    u->Color = winlib::clBtnFace;
    u->Min = min;
    u->Max = max;
    u->Position = pos;
    u->Vertical = vertical;
    u->AccelSeconds = 0;
    u->AccelStep = 1;
    u->Init();
    Idle();
    return u;
  }
  static HWND H(TNUUpDown& u) { return u.Window->Handle(); }
  // A click on the upper (vertical) or right (horizontal) arrow, or the other.
  static void Step(TNUUpDown& u, bool up) {
    RECT r;
    GetClientRect(H(u), &r);
    const bool vertical = !(u.Window->Style() & UDS_HORZ);
    int x = r.right / 2, y = r.bottom / 2;
    if (vertical)
      y = up ? 2 : r.bottom - 3;
    else
      x = up ? r.right - 3 : 2;
    ClickAt(H(u), x, y);
  }
};

TEST_F(UpDownTest, NativeUpDownWithRangePositionAndAccel) {
  auto u = Make(3, 10, 7);
  char cls[32] = {};
  GetClassNameA(H(*u), cls, sizeof cls);
  EXPECT_STREQ(cls, UPDOWN_CLASSA);
  EXPECT_TRUE(u->Window->Style() & UDS_SETBUDDYINT);
  EXPECT_FALSE(u->Window->Style() & UDS_HORZ);
  int lo = 0, hi = 0;
  SendMessageA(H(*u), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 10);
  EXPECT_EQ(u->CurrentPosition(), 7);
  UDACCEL acc[2] = {};
  EXPECT_EQ(SendMessageA(H(*u), UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(acc)), 1);
  EXPECT_EQ(acc[0].nSec, 0u);
  EXPECT_EQ(acc[0].nInc, 1u);
  EXPECT_TRUE(Make(0, 5, 1, 0)->Window->Style() & UDS_HORZ);
}

TEST_F(UpDownTest, EachStepFiresThePositionButEndOfScrollDoesNot) {
  auto u = Make(3, 10, 7);
  Rec.Watch(u->OnPosition);
  Step(*u, true);
  EXPECT_EQ(Rec.Ints(), std::vector<int32_t>{8})
      << "one step; the SB_ENDSCROLL of the button-up fired nothing";
  Step(*u, false);
  Step(*u, false);
  EXPECT_EQ(Rec.Ints(), (std::vector<int32_t>{8, 7, 6}));
  EXPECT_EQ(u->CurrentPosition(), 6);
  // The notifications as the control sends them, straight to the parent.
  Rec.Seen.clear();
  SendMessageA(Parent()->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6), LPARAM(H(*u)));
  SendMessageA(Parent()->Handle(), WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 6), LPARAM(H(*u)));
  EXPECT_EQ(Rec.Ints(), std::vector<int32_t>{6});
}

TEST_F(UpDownTest, PositionStaysInRange) {
  auto u = Make(3, 10, 20);
  EXPECT_EQ(u->CurrentPosition(), 10) << "a start beyond Max is kept at Max";
  Rec.Watch(u->OnPosition);
  Step(*u, true);
  for (const TSeen& s : Rec.Seen) EXPECT_EQ(s.Int, 10);
  EXPECT_EQ(u->CurrentPosition(), 10);
  u->SetPosition(-4);
  EXPECT_EQ(u->CurrentPosition(), 3);
  u->SetPosition(5);
  EXPECT_EQ(u->CurrentPosition(), 5);
}

TEST_F(UpDownTest, OneHookAndOneTagForAll) {
  const int before = Parent()->HookCount();
  auto a = Make(0, 9, 1);
  auto b = Make(0, 9, 2, 0);
  EXPECT_EQ(Parent()->HookCount(), before + 1);
  EXPECT_NE(a->Tag, 0);
  EXPECT_EQ(a->Tag, b->Tag);
  EXPECT_EQ(a->Tag, TNUUpDown::ProcessTag());
  Rec.Watch(a->OnPosition, 1);
  Rec.Watch(b->OnPosition, 2);
  Step(*b, true);
  ASSERT_EQ(Rec.Seen.size(), 1u);
  EXPECT_EQ(Rec.Seen[0].Index, 2);
  EXPECT_EQ(Rec.Seen[0].Int, 3);
}

TEST_F(UpDownTest, OtherScrollSendersAreIgnored) {
  auto u = Make(0, 9, 1);
  Rec.Watch(u->OnPosition);
  // A scroll bar whose object carries user data that is no up-down.
  auto bar = winlib::TWinObj::NewControl(Parent(), "SCROLLBAR", "", SBS_VERT | WS_VISIBLE);
  int notMine = 0;
  bar->UserData = &notMine;
  SendMessageA(Parent()->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), LPARAM(bar->Handle()));
  // A window of no object at all, and the form's own scroll bar (lParam 0).
  SendMessageA(Parent()->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), LPARAM(GetDesktopWindow()));
  SendMessageA(Parent()->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  Idle();
  EXPECT_TRUE(Rec.Seen.empty());
}

}  // namespace
