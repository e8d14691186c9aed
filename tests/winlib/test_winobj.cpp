// Window objects against real windows: identity, reflection of parent
// notifications, visibility notifications, destruction and the loop.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "tests/winlib/Fixture.h"
#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

namespace {

using WinObj = WinLibTest;

// Records every reflected notification it gets.
struct Reflections {
  std::vector<UINT> Messages;
  std::vector<WPARAM> WParams;
  bool Handle = false;
  bool Got(TWinObj*, MSG& msg, LRESULT& result) {
    Messages.push_back(msg.message);
    WParams.push_back(msg.wParam);
    result = 0;
    return Handle;
  }
  int Count(UINT m) const { return int(std::count(Messages.begin(), Messages.end(), m)); }
};

// The runs of these cases under two code pages are real: each exe runs in
// the ANSI code page its run names.
TEST(CodePage, IsTheOneThisRunAsksFor) {
  const char* want = std::getenv("NU_EXPECT_ACP");
  if (!want) GTEST_SKIP() << "started without NU_EXPECT_ACP";
  EXPECT_EQ(GetACP(), UINT(std::atoi(want)));
}

TEST(WideText, Utf8AndUtf16BothWaysWithoutTheAnsiCodePage) {
  const struct {
    const char* utf8;
    const wchar_t* wide;
  } cases[] = {
      {"", L""},
      {"plain", L"plain"},
      {"1950г;83", L"1950\x0433;83"},
      {"Ωμέγα 漢字 Жук", L"\x03A9\x03BC\x03AD\x03B3\x03B1 \x6F22\x5B57 \x0416\x0443\x043A"},
      {"😀", L"\xD83D\xDE00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(winlib::Wide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(winlib::Utf8(c.wide), c.utf8) << c.utf8;
  }
  // What is no UTF-8 or no UTF-16 becomes U+FFFD, never a guess in a code page.
  // (At the end of the text: Wine also drops a character after a bad byte.)
  EXPECT_EQ(winlib::Wide("a\xE3"), L"a\xFFFD");
  EXPECT_EQ(winlib::Utf8(L"a\xD800z"), "a\xEF\xBF\xBDz");
}

TEST_F(WinObj, EveryWindowCarriesItsObjectAndTheFirstFormIsMain) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto second = TWinObj::NewForm(form.get(), "G");
  auto button = TWinObj::NewControl(form.get(), "BUTTON", "B", WS_VISIBLE | BS_PUSHBUTTON);
  ASSERT_NE(winlib::AppWindow(), nullptr);
  for (TWinObj* o : {form.get(), second.get(), button.get(), winlib::AppWindow()})
    EXPECT_EQ(GetPropA(o->Handle(), "SELF_"), o) << o->ClassName();
  EXPECT_TRUE(form->IsMainForm());
  EXPECT_FALSE(second->IsMainForm());
  EXPECT_TRUE(second->IsForm());
  EXPECT_FALSE(button->IsForm());
  // Forms are owned top-level windows: the main form by the application
  // window, a child form by its parent form.
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), winlib::AppWindow()->Handle());
  EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), form->Handle());
  EXPECT_EQ(GetParent(button->Handle()), form->Handle());
  ASSERT_EQ(form->ChildCount(), 2);
  EXPECT_EQ(form->Child(0), second.get());
  EXPECT_EQ(form->Child(1), button.get());
  EXPECT_EQ(button->ParentForm(), form.get());
  EXPECT_TRUE(form->Style() & WS_THICKFRAME);
  EXPECT_TRUE(form->ExStyle() & WS_EX_CONTROLPARENT);
  EXPECT_FALSE(form->Visible());
}

// Another subclass put on top of ours (as comctl32 does to an up-down's
// buddy) keeps the chain whole: our object still sees the messages, the
// control still answers, and destroying it reaches every procedure.
struct TopSubclass {
  static int Messages, Destroyed;
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    ++Messages;
    if (msg == WM_NCDESTROY) ++Destroyed;
    return DefSubclassProc(w, msg, wp, lp);
  }
};
int TopSubclass::Messages = 0;
int TopSubclass::Destroyed = 0;

bool CountChar(void* seen, MSG& msg, LRESULT&) {
  if (msg.message == WM_CHAR) ++*static_cast<int*>(seen);
  return false;
}

TEST_F(WinObj, ASubclassOnTopOfOursKeepsTheChainWhole) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "start", WS_VISIBLE);
  HWND w = edit->Handle();
  int chars = 0;
  edit->OnMessage = {&CountChar, &chars};
  ASSERT_TRUE(SetWindowSubclass(w, TopSubclass::Proc, 7, 0));
  SendMessageA(w, WM_CHAR, 'x', 0);
  EXPECT_EQ(chars, 1);
  SetWindowTextA(w, "changed");
  EXPECT_EQ(edit->Text(), "changed");
  EXPECT_GT(TopSubclass::Messages, 0);
  edit.reset();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(TopSubclass::Destroyed, 1);
}

// Only windows this library attached have an object, whatever property a
// window carries (a handle can come from any process in a notification).
TEST_F(WinObj, AWindowWithAForeignSelfPropertyHasNoObject) {
  HWND plain = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetPropA(plain, "SELF_", reinterpret_cast<HANDLE>(0x1234));
  EXPECT_EQ(TWinObj::FromHandle(plain), nullptr);
  DestroyWindow(plain);
}

TEST_F(WinObj, ButtonClickIsReflectedToTheButtonsObject) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto button = TWinObj::NewControl(form.get(), "BUTTON", "B", WS_VISIBLE | BS_PUSHBUTTON);
  auto other = TWinObj::NewControl(form.get(), "BUTTON", "C", WS_VISIBLE | BS_PUSHBUTTON);
  Counter clicks, otherClicks;
  button->OnClick = Bind<&Counter::Hit>(&clicks);
  other->OnClick = Bind<&Counter::Hit>(&otherClicks);
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks.Calls, 1);
  EXPECT_EQ(clicks.Last, button.get());
  EXPECT_EQ(otherClicks.Calls, 0);
}

TEST_F(WinObj, ComboSelectionChangeReachesTheComboNotTheForm) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto combo = TWinObj::NewControl(form.get(), "COMBOBOX", "", WS_VISIBLE | CBS_DROPDOWNLIST);
  combo->AddItem("a");
  combo->AddItem("b");
  combo->SetCurIndex(0);
  Reflections seen;
  combo->OnNotify = Bind<&Reflections::Got>(&seen);
  // A user's arrow key in a closed drop-down list selects the next item and
  // notifies the parent with CBN_SELCHANGE.
  SendMessageA(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_GE(seen.Count(WM_COMMAND), 1);
  bool selchange = false;
  for (size_t i = 0; i < seen.Messages.size(); ++i)
    selchange |= seen.Messages[i] == WM_COMMAND && HIWORD(seen.WParams[i]) == CBN_SELCHANGE;
  EXPECT_TRUE(selchange);
  EXPECT_EQ(combo->CurIndex(), 1);
}

TEST_F(WinObj, OwnerDrawListGetsMeasureItemDuringCreationAndDrawItem) {
  auto form = TWinObj::NewForm(nullptr, "F");
  Reflections seen;
  seen.Handle = true;
  auto list = TWinObj::NewControl(form.get(), "LISTBOX", "", WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                  0, Bind<&Reflections::Got>(&seen));
  EXPECT_GE(seen.Count(WM_MEASUREITEM), 1);
  list->SetSize(100, 80);
  list->AddItem("red");
  form->Show();
  UpdateWindow(list->Handle());
  testwin::PumpUntil([&] { return seen.Count(WM_DRAWITEM) > 0; }, 2000);
  EXPECT_GE(seen.Count(WM_DRAWITEM), 1);
}

TEST_F(WinObj, UpDownScrollIsReflectedAndSeenByAttachedParentHooks) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto updown = TWinObj::NewControl(form.get(), UPDOWN_CLASSA, "", WS_VISIBLE | UDS_SETBUDDYINT);
  updown->SetSize(20, 40);
  SendMessageA(updown->Handle(), UDM_SETRANGE32, 0, 10);
  Reflections reflected;
  updown->OnNotify = Bind<&Reflections::Got>(&reflected);
  struct ParentHook {
    int Scrolls = 0;
    bool Hook(MSG& m, LRESULT&) {
      if (m.message == WM_VSCROLL && TWinObj::FromHandle(reinterpret_cast<HWND>(m.lParam))) ++Scrolls;
      return false;
    }
  } hook;
  form->AttachHook(Bind<&ParentHook::Hook>(&hook));
  form->AttachHook(Bind<&ParentHook::Hook>(&hook));  // one copy per window
  EXPECT_EQ(form->HookCount(), 1);
  form->Show();
  // A click on the upper arrow: the up-down steps and tells its parent.
  SendMessageA(updown->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  SendMessageA(updown->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  EXPECT_GE(reflected.Count(WM_VSCROLL), 1);
  EXPECT_GE(hook.Scrolls, 1);
  EXPECT_GE(reflected.Count(WM_NOTIFY), 1);  // UDN_DELTAPOS comes first
}

TEST_F(WinObj, ControlColourAnswersItsParentsCtlColor) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto label = TWinObj::NewControl(form.get(), "STATIC", "x", WS_VISIBLE);
  label->SetColor(0x00336699);
  label->Font().SetColor(0x000000FF);
  winlib::TWindowDC dc(label->Handle());
  const LRESULT brush = SendMessageA(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                                     reinterpret_cast<LPARAM>(label->Handle()));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), label->BackBrush());
  EXPECT_EQ(GetBkColor(dc.get()), COLORREF(0x00336699));
  EXPECT_EQ(GetTextColor(dc.get()), COLORREF(0x000000FF));
  // System colours go through GetSysColor.
  EXPECT_EQ(winlib::ColorToRGB(winlib::clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(winlib::ColorToRGB(0x00123456), 0x00123456u);
}

TEST_F(WinObj, ShowAndHideAreReportedOnlyWhenTheVisibilityChanges) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", 0);
  Counter shown, hidden;
  edit->OnShow = Bind<&Counter::Hit>(&shown);
  edit->OnHide = Bind<&Counter::Hit>(&hidden);
  edit->Show();
  edit->Show();
  EXPECT_EQ(shown.Calls, 1);
  EXPECT_EQ(hidden.Calls, 0);
  // SetWindowPos sends no WM_SHOWWINDOW; it is reported all the same.
  SetWindowPos(edit->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
  edit->Hide();
  EXPECT_EQ(hidden.Calls, 1);
  EXPECT_EQ(shown.Calls, 1);
}

TEST_F(WinObj, MouseEnterIsReportedOnceUntilTheMouseLeaves) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto label = TWinObj::NewControl(form.get(), "STATIC", "x", WS_VISIBLE | SS_NOTIFY);
  Counter enter, leave;
  label->OnMouseEnter = Bind<&Counter::Hit>(&enter);
  label->OnMouseLeave = Bind<&Counter::Hit>(&leave);
  HWND h = label->Handle();
  SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(3, 2));
  EXPECT_EQ(enter.Calls, 1);
  SendMessageA(h, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(leave.Calls, 1);
  SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(enter.Calls, 2);
}

TEST_F(WinObj, BoundsSizeWithZeroKeepsThatDimensionAndEdgeState) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
  edit->SetPosition(7, 9);
  edit->SetSize(120, 30);
  edit->SetSize(0, 40);
  EXPECT_EQ(edit->Left(), 7);
  EXPECT_EQ(edit->Top(), 9);
  EXPECT_EQ(edit->Width(), 120);
  EXPECT_EQ(edit->Height(), 40);
  EXPECT_FALSE(edit->Ctl3D());
  edit->SetCtl3D(false);  // already off: no border appears
  EXPECT_FALSE(edit->Style() & WS_BORDER);
  edit->SetCtl3D(true);
  EXPECT_TRUE(edit->ExStyle() & WS_EX_CLIENTEDGE);
  edit->SetCtl3D(false);
  EXPECT_TRUE(edit->Style() & WS_BORDER);
  EXPECT_FALSE(edit->ExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(WinObj, KeyAndCharHandlersSwallowOrReplace) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
  struct Keys {
    std::string Chars;
    void Char(TWinObj*, char& ch, uint32_t) {
      Chars += ch;
      if (ch == 'x')
        ch = 0;  // swallowed
      else if (ch == 'a')
        ch = 'b';  // replaced
    }
  } keys;
  edit->OnChar = Bind<&Keys::Char>(&keys);
  // The control is a Unicode window: WM_CHAR carries UTF-16 units. The
  // handler sees the ASCII ones; "Г" and the two halves of "😀" go to the
  // edit unseen and whole, whatever the ANSI code page.
  for (wchar_t c : std::wstring(L"axc\x0413\xD83D\xDE00"))
    SendMessageW(edit->Handle(), WM_CHAR, WPARAM(c), 1);
  EXPECT_EQ(keys.Chars, "axc");
  EXPECT_EQ(edit->Text(), "bcГ😀");
}

TEST_F(WinObj, FreeingTheApplicationWindowDestroysEveryWindowAndTellsEachObject) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto child = TWinObj::NewForm(form.get(), "C");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
  auto inChild = TWinObj::NewControl(child.get(), "BUTTON", "", WS_VISIBLE);
  Counter gone;
  std::vector<HWND> handles;
  for (TWinObj* o : {form.get(), child.get(), edit.get(), inChild.get()}) {
    o->OnDestroy = Bind<&Counter::Hit>(&gone);
    handles.push_back(o->Handle());
  }
  winlib::FreeAppWindow();
  EXPECT_EQ(gone.Calls, 4);
  for (HWND h : handles) EXPECT_FALSE(IsWindow(h));
  for (TWinObj* o : {form.get(), child.get(), edit.get(), inChild.get()}) EXPECT_EQ(o->Handle(), nullptr);
  EXPECT_EQ(winlib::AppWindow(), nullptr);
  // The objects are still the owners' to free, in any order, once each.
  EXPECT_EQ(winlib::LiveWindowObjects(), 4);
  form.reset();
  inChild.reset();
  EXPECT_EQ(winlib::LiveWindowObjects(), 2);
  child.reset();
  edit.reset();
  EXPECT_EQ(winlib::LiveWindowObjects(), 0);
}

TEST_F(WinObj, FreeingAFormFirstLeavesItsControlsObjectsValid) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
  Counter gone;
  edit->OnDestroy = Bind<&Counter::Hit>(&gone);
  form.reset();
  EXPECT_EQ(gone.Calls, 1);
  EXPECT_EQ(edit->Handle(), nullptr);
  EXPECT_EQ(edit->Parent(), nullptr);
  edit.reset();
  EXPECT_EQ(winlib::LiveWindowObjects(), 1);  // the application window
}

TEST_F(WinObj, ClosingTheMainFormEndsTheLoopAndANewFirstFormIsMainAgain) {
  for (int round = 0; round < 3; ++round) {
    auto form = TWinObj::NewForm(nullptr, "F");
    auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
    ASSERT_TRUE(form->IsMainForm());
    HWND h = form->Handle();
    form->Show();
    PostMessageA(h, WM_CLOSE, 0, 0);
    winlib::MessageLoop();  // returns after WM_QUIT
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(edit->Handle(), nullptr);
    EXPECT_EQ(winlib::AppWindow(), nullptr);
  }
}

TEST_F(WinObj, FontChangesReachTheWindowAndStyleRemakesOnlyOnChange) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto edit = TWinObj::NewControl(form.get(), "EDIT", "", WS_VISIBLE);
  winlib::TFontDesc d;
  d.Name = "Tahoma";
  d.Height = -16;
  d.CharSet = RUSSIAN_CHARSET;
  edit->Font().Assign(d);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit->Handle(), WM_GETFONT, 0, 0)), edit->Font().Handle());
  const int made = edit->Font().HandlesMade();
  winlib::SetFontStyle(edit->Font(), 0);  // no change: no new handle
  EXPECT_EQ(edit->Font().HandlesMade(), made);
  winlib::SetFontStyle(edit->Font(), 1 | 4);
  EXPECT_EQ(edit->Font().HandlesMade(), made + 1);
  EXPECT_EQ(edit->Font().Desc().Weight, FW_BOLD);
  EXPECT_EQ(edit->Font().Style(), 5);
  LOGFONTA lf{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(edit->Handle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
  edit->Font().SetWeight(900);
  winlib::SetFontStyle(edit->Font(), 1);  // bold keeps a weight above 700
  EXPECT_EQ(edit->Font().Desc().Weight, 900);
  winlib::SetFontStyle(edit->Font(), 0);  // and returns to the default without bold
  EXPECT_EQ(edit->Font().Desc().Weight, 0);
}

}  // namespace
