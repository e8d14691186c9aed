// A window component made through TNUWin::NewWindow gets its final
// rectangle, style and font at creation: after CreateWindowEx the common
// initialisation moves, sizes, restyles, re-fonts or hides nothing (under
// Wine every such call is a round trip to the window server). The messages
// the window gets during Init are read with a WH_CALLWNDPROC hook on real
// windows of each standard class, and the window ends as the properties say.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "controls/nuLabel.h"
#include "tests/support/WinComponentTest.h"
#include "winlib/WideText.h"

namespace {

// The messages sent to any window of this thread while the hook is set.
struct Sent {
  HWND Window;
  UINT Message;
  UINT PosFlags;  // WM_WINDOWPOSCHANGING: the flags
  bool Returned;  // the message's return (WH_CALLWNDPROCRET), not its call
};
std::vector<Sent>* g_sent = nullptr;

LRESULT CALLBACK Record(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_sent) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    const UINT flags =
        m->message == WM_WINDOWPOSCHANGING ? reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags : 0;
    g_sent->push_back({m->hwnd, m->message, flags, false});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK RecordReturn(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_sent) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    g_sent->push_back({m->hwnd, m->message, 0, true});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Records the messages sent to this thread's windows while it lives.
class Recording {
 public:
  explicit Recording(std::vector<Sent>& sent)
      : call_(SetWindowsHookExA(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId())),
        ret_(SetWindowsHookExA(WH_CALLWNDPROCRET, RecordReturn, nullptr, GetCurrentThreadId())) {
    g_sent = &sent;
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  ~Recording() {
    if (call_) UnhookWindowsHookEx(call_);
    if (ret_) UnhookWindowsHookEx(ret_);
    g_sent = nullptr;
  }
  bool Ok() const { return call_ && ret_; }

 private:
  HHOOK call_, ret_;
};

struct Count {
  int Moves = 0, StyleChanges = 0, Fonts = 0, Hides = 0;
};

// What window w got once it was made: after its first WM_SETFONT (the
// layer's, right after CreateWindowEx) returned, so that what a class does to
// itself while it is created and given its font is not counted. Fonts counts
// every WM_SETFONT.
Count AfterCreate(const std::vector<Sent>& sent, HWND w) {
  Count c;
  bool made = false;
  for (const Sent& s : sent) {
    if (s.Window != w) continue;
    if (s.Message == WM_SETFONT && !s.Returned) ++c.Fonts;
    if (s.Message == WM_SETFONT && s.Returned) made = true;
    if (!made || s.Returned) continue;
    // Showing a window made visible is part of CreateWindowEx itself.
    if (s.Message == WM_WINDOWPOSCHANGING && !(s.PosFlags & SWP_SHOWWINDOW)) ++c.Moves;
    if (s.Message == WM_WINDOWPOSCHANGING && (s.PosFlags & SWP_HIDEWINDOW)) ++c.Hides;
    if (s.Message == WM_STYLECHANGING) ++c.StyleChanges;
  }
  return c;
}

// Window w was made where, as and with the font it stays: nothing moved, hid or
// restyled it afterwards, and it got its font once.
void ExpectMadeInPlace(const std::vector<Sent>& sent, HWND w) {
  const Count n = AfterCreate(sent, w);
  EXPECT_EQ(n.Moves, 0);
  EXPECT_EQ(n.Hides, 0);
  EXPECT_EQ(n.StyleChanges, 0);
  EXPECT_EQ(n.Fonts, 1);
}

// A component of any class, made as the control components make theirs.
struct TInPlaceCtl : TNUWin {
  const char* ClassName;
  DWORD Style;
  TInPlaceCtl(winlib::TWinObj* parent, const char* cls, DWORD style)
      : TNUWin(parent), ClassName(cls), Style(style) {}
  void Init() override {
    Window = NewWindow(ClassName, "", Style);
    InitCommon();
  }
};

using MadeInPlace = ComponentTest;

TEST_F(MadeInPlace, EachControlIsMadeAtItsRectangleStyleAndFont) {
  TNUMainForm* form = AddForm(nullptr, 500, 400);
  form->Init();
  form->Window->Show();
  winlib::TWinObj* parent = form->Window.get();
  struct Case {
    const char* cls;
    DWORD style;
    uint8_t edge;  // 0: 3-D edge, 1: none
    bool font;     // the class keeps a font and its width (an up-down has neither)
  };
  const Case cases[] = {
      {"BUTTON", BS_PUSHBUTTON, 1, true},
      {"EDIT", ES_AUTOHSCROLL, 0, true},
      {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 0, true},
      {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 1, true},
      {"EDIT", ES_MULTILINE | WS_VSCROLL, 0, true},
      {"STATIC", SS_NOTIFY, 1, true},
      {"msctls_updown32", UDS_ARROWKEYS, 1, false},
  };
  int top = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    TNUWin* w = Add<TInPlaceCtl>(parent, c.cls, c.style);
    w->Left = 17;
    w->Top = top;
    w->Width = 120;
    w->Height = 40;
    w->EdgeMode = c.edge;
    w->TabOrder = 1;
    w->Font = MakeFontRec("Tahoma", 11, 1, 0, 204);
    top += 50;
    std::vector<Sent> sent;
    {
      Recording rec(sent);
      ASSERT_TRUE(rec.Ok());
      w->Init();
    }
    HWND h = w->Window->Handle();
    ASSERT_NE(h, nullptr);
    ExpectMadeInPlace(sent, h);
    // And the window is as the properties say.
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, parent->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 17);
    EXPECT_EQ(r.top, w->Top);
    if (c.font) {
      EXPECT_EQ(r.right - r.left, 120);
    }
    const LONG style = GetWindowLongA(h, GWL_STYLE), ex = GetWindowLongA(h, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_EQ((ex & WS_EX_CLIENTEDGE) != 0, c.edge == 0);
    if (c.font) {
      LOGFONTA lf{};
      GetObjectA(reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)), sizeof lf, &lf);
      EXPECT_STREQ(lf.lfFaceName, "Tahoma");
      EXPECT_EQ(lf.lfWeight, FW_BOLD);
      EXPECT_EQ(lf.lfCharSet, 204);
    }
  }
}

// Labels and check boxes too, made and set up as the schemes do it (their
// setters called before Init): the window is made once, at its place, with
// its text, alignment, auto-size and check state, and nothing moves, sizes,
// restyles or re-fonts it afterwards.
TEST_F(MadeInPlace, LabelsAndCheckBoxesAreMadeWithTheirSettings) {
  TNUMainForm* form = AddForm(nullptr, 500, 400);
  form->Init();
  form->Window->Show();
  winlib::TWinObj* parent = form->Window.get();
  auto place = [](TNUWin& w, int top) {
    w.Left = 12;
    w.Top = top;
    w.Width = 150;
    w.Height = 20;
    w.EdgeMode = 1;
    w.Font = MakeFontRec("Tahoma", 11, 0, 0, 204);
  };
  struct LabelCase {
    const char* caption;
    uint8_t alignment;
    bool autoSize;
    DWORD ss;
  };
  const LabelCase labels[] = {
      {"Load file", 0, false, SS_LEFTNOWORDWRAP},
      {"Count", 0, true, SS_LEFTNOWORDWRAP},
      {"Жук Ωμέγα 漢字", 1, true, SS_CENTER},
      {"", 2, true, SS_RIGHT},
  };
  int top = 5;
  for (const LabelCase& c : labels) {
    SCOPED_TRACE(c.caption);
    std::vector<Sent> sent;
    TNULabel* l = nullptr;
    {
      Recording rec(sent);
      ASSERT_TRUE(rec.Ok());
      l = Add<TNULabel>(parent);
      place(*l, top);
      l->Caption = c.caption;
      l->SetAlignment(c.alignment);
      l->SetAutoSize(c.autoSize);
      l->Init();
    }
    top += 30;
    HWND h = l->Window->Handle();
    ASSERT_NE(h, nullptr);
    ExpectMadeInPlace(sent, h);
    EXPECT_EQ(l->Window->Text(), c.caption);
    EXPECT_EQ(l->Window->Style() & SS_TYPEMASK, c.ss);
    EXPECT_EQ(l->Window->Left(), 12);
    // Auto-size: the extent of the text (one space for none) in the window's font.
    SIZE want{150, 20};
    if (c.autoSize) {
      winlib::TWindowDC dc(h);
      winlib::TSelectObject font(dc.get(), l->Window->Font().Handle());
      const std::wstring text = winlib::Wide(*c.caption ? c.caption : " ");
      RECT r{0, 0, 0, 0};
      DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      want = {r.right, r.bottom};
    }
    EXPECT_EQ(l->Window->Width(), want.cx);
    EXPECT_EQ(l->Window->Height(), want.cy);
    // And the setters still work on the window.
    l->SetAlignment(2);
    EXPECT_EQ(l->Window->Style() & SS_TYPEMASK, DWORD(SS_RIGHT));
  }
  for (int32_t setChecked : {0, 1}) {
    SCOPED_TRACE(setChecked);
    std::vector<Sent> sent;
    TNUCheckBox* b = nullptr;
    {
      Recording rec(sent);
      ASSERT_TRUE(rec.Ok());
      b = Add<TNUCheckBox>(parent);
      place(*b, top);
      EXPECT_EQ(b->Checked(), 0);
      b->SetChecked(setChecked);
      b->SetCaption("Gradient grid");
      EXPECT_EQ(b->Checked(), setChecked == 0 ? 1 : 0) << "as set, before the window exists";
      b->Init();
    }
    top += 30;
    HWND h = b->Window->Handle();
    ASSERT_NE(h, nullptr);
    ExpectMadeInPlace(sent, h);
    EXPECT_EQ(b->Window->Text(), "Gradient grid");
    EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), setChecked == 0 ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(b->Window->Width(), 150);
    EXPECT_EQ(b->Window->Height(), 20);
    b->SetChecked(setChecked == 0 ? 1 : 0);
    b->SetCaption("Lucent");
    EXPECT_EQ(b->Checked(), setChecked == 0 ? 0 : 1);
    EXPECT_EQ(b->Window->Text(), "Lucent");
  }
}

// A control made over an earlier one lies above it, as after the raise of
// the common initialisation; one beside it is not moved in the order.
TEST_F(MadeInPlace, AControlOverAnEarlierOneLiesAboveIt) {
  TNUMainForm* form = AddForm();
  form->Init();
  form->Window->Show();
  auto make = [&](int left, int top) {
    TNUWin* w = Add<TInPlaceCtl>(form->Window.get(), "BUTTON", BS_PUSHBUTTON);
    w->Left = left;
    w->Top = top;
    w->Width = 80;
    w->Height = 30;
    w->Init();
    return w->Window->Handle();
  };
  HWND first = make(10, 10);
  HWND beside = make(200, 10);
  // Beside: linked below the first, as Win32 links a new child.
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), beside);
  HWND over = make(40, 20);
  EXPECT_EQ(GetWindow(form->Window->Handle(), GW_CHILD), over);
  // The form's own child at a point both cover: the order among the form's children,
  // whatever windows of other programs lie over the form on the screen.
  EXPECT_EQ(ChildWindowFromPointEx(form->Window->Handle(), POINT{45, 25}, CWP_SKIPINVISIBLE), over);
}

// A control made hidden or disabled is so from its creation on.
TEST_F(MadeInPlace, HiddenAndDisabledFromTheStart) {
  TNUMainForm* form = AddForm();
  form->Init();
  form->Window->Show();
  auto* b = Add<TNUButton>(form->Window.get());
  b->Left = 5;
  b->Top = 5;
  b->Width = 80;
  b->Height = 20;
  b->Visible = false;
  b->Enabled = false;
  std::vector<Sent> sent;
  {
    Recording rec(sent);
    ASSERT_TRUE(rec.Ok());
    b->Init();
  }
  HWND h = b->Window->Handle();
  int shows = 0, enables = 0;
  for (const Sent& s : sent)
    if (s.Window == h) {
      shows += s.Message == WM_SHOWWINDOW;
      enables += s.Message == WM_ENABLE;
    }
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(enables, 0);
  EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_FALSE(b->Window->Visible());
}

}  // namespace
