// TNUWin against real windows: Init applies the properties, anchors follow
// the parent's size, keys and mouse become events, size changes can be
// vetoed, and tear-down frees every window object once.
#include <algorithm>

#include "tests/support/WinComponentTest.h"

namespace {

using Win = ComponentTest;

TEST_F(Win, InitAppliesBoundsFontAndTagsTheWindow) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 12, 14, 150, 0);  // height 0 keeps the created one
  // The record asks for size 14, style bits 1 | 2, which come out below as bold and italic, colour
  // 0x808000 and character set 204.
  c->Font = MakeFontRec("Tahoma", 14, 1 | 2, 0x808000, 204);
  const int created = 22;
  c->Init();
  HWND h = c->Window->Handle();
  EXPECT_EQ(c->Window->Left(), 12);
  EXPECT_EQ(c->Window->Top(), 14);
  EXPECT_EQ(c->Window->Width(), 150);
  EXPECT_EQ(c->Window->Height(), created);
  // GetPropA returns a void pointer, so the component is converted to TNUWin* first: the address
  // of a base part may differ from that of the whole object. WINCTRL_ leads to the component and
  // SELF_ to its window object.
  EXPECT_EQ(GetPropA(h, "WINCTRL_"), static_cast<TNUWin*>(c));
  EXPECT_EQ(TNUWin::FromWindow(h), c);
  EXPECT_EQ(GetPropA(h, "SELF_"), c->Window.get());
  EXPECT_EQ(GetPropA(form->Window->Handle(), "WINCTRL_"), static_cast<TNUWin*>(form));
  LOGFONTA lf{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(lf.lfHeight, FontSizeToHeight(14));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfCharSet, 204);
  EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_EQ(c->Window->CanvasFont().Desc().Quality, ANTIALIASED_QUALITY);
  EXPECT_EQ(c->Window->Font().Desc().Color, 0x808000u);
  EXPECT_EQ(c->ControlRef()->operator()(), c->Window.get());
  // A control's colour defaults to its parent's.
  EXPECT_EQ(c->Color, winlib::clBtnFace);
}

// Left and top are the anchors a control has unless told otherwise. An opposite anchor added to
// them stretches the control, one that replaces them moves it, and a control with neither stays
// where it is.
TEST_F(Win, AnchorsStretchOrMoveByExactlyTheGrowth) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* stretch = AddCtl(form, 10, 10, 100, 20);
  stretch->AnchorRight = true;
  TTestCtl* right = AddCtl(form, 250, 40, 100, 20);
  right->AnchorLeft = false;
  right->AnchorRight = true;
  TTestCtl* tall = AddCtl(form, 10, 70, 100, 50);
  tall->AnchorBottom = true;
  TTestCtl* bottom = AddCtl(form, 10, 200, 100, 20);
  bottom->AnchorTop = false;
  bottom->AnchorBottom = true;
  TTestCtl* still = AddCtl(form, 150, 150, 60, 20);
  for (TTestCtl* c : {stretch, right, tall, bottom, still}) c->Init();
  const int dw = 57, dh = 31;
  // Both rounds count from the original 400 x 300, so errors would add up. The right control's
  // left goes 250, 307, 364 and the bottom one's top 200, 231, 262.
  for (int round = 0; round < 2; ++round) {  // a second resize uses the same gaps
    form->Window->SetSize(400 + dw * (round + 1), 300 + dh * (round + 1));
    const int gw = dw * (round + 1), gh = dh * (round + 1);
    EXPECT_EQ(stretch->Window->Left(), 10);
    EXPECT_EQ(stretch->Window->Width(), 100 + gw);
    EXPECT_EQ(right->Window->Left(), 250 + gw);
    EXPECT_EQ(right->Window->Width(), 100);
    EXPECT_EQ(tall->Window->Top(), 70);
    EXPECT_EQ(tall->Window->Height(), 50 + gh);
    EXPECT_EQ(bottom->Window->Top(), 200 + gh);
    EXPECT_EQ(bottom->Window->Height(), 20);
    EXPECT_EQ(still->Window->Left(), 150);
    EXPECT_EQ(still->Window->Top(), 150);
    EXPECT_EQ(still->Window->Width(), 60);
  }
}

// The windows of this thread each WM_WINDOWPOSCHANGING went to while the hook was set.
std::vector<HWND>* g_posChanging = nullptr;
// A hook procedure gets no pointer of the caller's own, so it finds the list through
// g_posChanging. The code is tested before m is read, because lp is a CWPSTRUCT only for
// HC_ACTION, and each call is passed on to the next hook.
LRESULT CALLBACK RecordPosChanging(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && g_posChanging && m->message == WM_WINDOWPOSCHANGING)
    g_posChanging->push_back(m->hwnd);
  return CallNextHookEx(nullptr, code, wp, lp);
}

// A re-anchor that finds a window in place moves nothing (the first show of a
// form sends every control one, its size unchanged); one after a resize still does.
TEST_F(Win, AReanchorMovesOnlyAWindowOutOfPlace) {
  // SetWindowPos sends WM_WINDOWPOSCHANGING even when nothing would change, so the message reveals
  // a needless call that the bounds alone would not show.
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* all = AddCtl(form, 10, 10, 100, 20);
  all->AnchorRight = all->AnchorBottom = true;
  TTestCtl* corner = AddCtl(form, 250, 200, 100, 20);
  corner->AnchorLeft = corner->AnchorTop = false;
  corner->AnchorRight = corner->AnchorBottom = true;
  for (TTestCtl* c : {all, corner}) c->Init();
  std::vector<HWND> moved;
  // The list is set before the hook goes in, so no message is missed.
  g_posChanging = &moved;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordPosChanging, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  for (TTestCtl* c : {all, corner}) SendMessageA(c->Window->Handle(), ReanchorMessage, 0, 0);
  // The copy keeps what the re-anchor messages caused apart from what the resize below adds to the
  // same list.
  const std::vector<HWND> inPlace = moved;
  form->Window->SetSize(450, 330);
  // The hook comes off and the pointer is cleared before the checks, since moved is a local and
  // must not be written to after the test returns.
  UnhookWindowsHookEx(hook);
  g_posChanging = nullptr;
  EXPECT_TRUE(inPlace.empty());
  // One message or more is enough, as a resize may position a control more than once.
  for (TTestCtl* c : {all, corner}) EXPECT_NE(std::count(moved.begin(), moved.end(), c->Window->Handle()), 0);
  // The form grew from 400 x 300 to 450 x 330, so the stretched control gains 50 and 30 (100 to
  // 150, 20 to 50) and the corner one moves by the same amounts.
  EXPECT_EQ(all->Window->Width(), 150);
  EXPECT_EQ(all->Window->Height(), 50);
  EXPECT_EQ(corner->Window->Left(), 300);
  EXPECT_EQ(corner->Window->Top(), 230);
}

// ExStyle is what the window is created with; ClientEdge and Border are what it must have after
// Init. EdgeMode 0 asks for the sunken edge, 1 takes it away and 2 leaves the window as created.
struct EdgeCase {
  DWORD ExStyle;
  uint8_t EdgeMode;
  bool ClientEdge, Border;
};
class EdgeModes : public ComponentTest, public ::testing::WithParamInterface<EdgeCase> {};

// A border appears only in place of an edge that was removed: mode 1 gives one to a window created
// with WS_EX_CLIENTEDGE and none to a window created without it.
TEST_P(EdgeModes, SetTheThreeDEdgeOnlyWhenItDiffers) {
  const EdgeCase& e = GetParam();
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 80, 20, "EDIT", WS_VISIBLE, e.ExStyle);
  c->EdgeMode = e.EdgeMode;
  c->Init();
  EXPECT_EQ((c->Window->ExStyle() & WS_EX_CLIENTEDGE) != 0, e.ClientEdge);
  EXPECT_EQ((c->Window->Style() & WS_BORDER) != 0, e.Border);
}
INSTANTIATE_TEST_SUITE_P(Win, EdgeModes,
                         ::testing::Values(EdgeCase{0, 0, true, false},                 // sunken edge added
                                           EdgeCase{0, 1, false, false},                // no border added
                                           EdgeCase{WS_EX_CLIENTEDGE, 1, false, true},  // edge becomes border
                                           EdgeCase{WS_EX_CLIENTEDGE, 0, true, false},
                                           EdgeCase{WS_EX_CLIENTEDGE, 2, true, false},  // as created
                                           EdgeCase{0, 2, false, false}));

TEST_F(Win, TabOrderPutsAControlFirstAndNegativeTakesItOut) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* a = AddCtl(form, 5, 5, 80, 20);
  TTestCtl* b = AddCtl(form, 5, 35, 80, 20);
  TTestCtl* out = AddCtl(form, 5, 65, 80, 20);
  TTestCtl* first = AddCtl(form, 5, 95, 80, 20, "EDIT", WS_VISIBLE);  // no WS_TABSTOP of its own
  out->TabOrder = -1;
  first->TabOrder = 1;
  // The order of the Init calls decides the numbers: a takes 1 and b takes 2, out is removed by
  // its -1, and first then enters at 1 and pushes the other two up.
  for (TTestCtl* c : {a, b, out, first}) c->Init();
  EXPECT_TRUE(first->Window->Style() & WS_TABSTOP);
  EXPECT_EQ(first->Window->TabKeys, winlib::tkTab);
  EXPECT_EQ(first->Window->TabOrder(), 1);
  EXPECT_EQ(a->Window->TabOrder(), 2);  // was 1: moved up
  EXPECT_EQ(b->Window->TabOrder(), 3);  // was 2: moved up
  EXPECT_FALSE(out->Window->TabStop());
  form->Window->EnableTabNavigation();
  // The form is hidden until its start handler has run, so the handlers run before a control is
  // given the focus.
  RunStartHandlers();
  a->Window->Focus();
  std::vector<winlib::TWinObj*> order;
  for (int i = 0; i < 4; ++i) order.push_back(form->Window->TabNavigate(true));
  // From a, at 2, the walk goes to b at 3, wraps round to first at 1 and passes a and b again. The
  // control that was taken out does not appear.
  EXPECT_EQ(order, (std::vector<winlib::TWinObj*>{b->Window.get(), first->Window.get(), a->Window.get(),
                                                  b->Window.get()}));
}

// A control whose KeyDown turns Enter into "no key", as the edit does.
struct TEnterEater : TTestCtl {
  using TTestCtl::TTestCtl;
  // The base runs first, so OnKeyDown still reports the real key. The zero written afterwards goes
  // back through the reference and tells the caller to swallow the characters that follow.
  void KeyDown(winlib::TWinObj* sender, int32_t& key, uint32_t shift) override {
    TNUWin::KeyDown(sender, key, shift);
    if (key == VK_RETURN) key = 0;
  }
};

TEST_F(Win, AKeySetToZeroSwallowsTheCharactersUntilTheNextKey) {
  TNUMainForm* form = AddForm();
  form->Init();
  auto* c = Add<TEnterEater>(form->Window.get());
  c->Width = 100;
  c->Height = 20;
  c->Init();
  Recorder formKeys, keys, chars;
  formKeys.Name = "form";
  keys.Name = "key";
  chars.Name = "char";
  MakeLink<&Recorder::ActRecord>(0, form->OnKeyDown, &formKeys);
  MakeLink<&Recorder::ActRecord>(0, c->OnKeyDown, &keys);
  MakeLink<&Recorder::ActRecord>(0, c->OnChar, &chars);
  LiveDispatch live;
  HWND h = c->Window->Handle();
  SendMessageA(h, WM_CHAR, 'z', 1);  // a character with no key before it arrives
  ASSERT_EQ(chars.Seen, (std::vector<std::string>{"char:z"}));
  chars.Seen.clear();
  // The zeroed Enter swallows both '\r' and 'q': the state lasts until another key goes down, not
  // for one character. The key 'A' ends it, so 'a' arrives.
  SendMessageA(h, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageA(h, WM_CHAR, '\r', 1);
  SendMessageA(h, WM_CHAR, 'q', 1);  // still swallowed: no key since
  SendMessageA(h, WM_KEYDOWN, 'A', 1);
  SendMessageA(h, WM_CHAR, 'a', 1);
  EXPECT_EQ(chars.Seen, (std::vector<std::string>{"char:a"}));
  EXPECT_EQ(keys.Seen, (std::vector<std::string>{"key:13", "key:65"}));
  // The form saw each key before the control (ParentKeysFirst).
  EXPECT_EQ(formKeys.Seen, (std::vector<std::string>{"form:13", "form:65"}));
  // The swallowed characters reached neither the event nor the window; its text holds just the 'z'
  // and the 'a'.
  EXPECT_EQ(c->Window->Text(), "za");
  // Without ParentKeysFirst the form is not told of the key, so its count stays at 2.
  c->ParentKeysFirst = false;
  SendMessageA(h, WM_KEYDOWN, 'B', 1);
  EXPECT_EQ(formKeys.Seen.size(), 2u);
}

TEST_F(Win, MouseEventsCarryTheButtonAndMoveLagsOneEvent) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 100, 40, "STATIC", WS_VISIBLE | SS_NOTIFY);
  c->Init();
  Recorder moves, downs, ups, wheel;
  moves.Name = "move";
  downs.Name = "down";
  ups.Name = "up";
  wheel.Name = "wheel";
  MakeLink<&Recorder::ActRecord>(0, c->OnMouseMove, &moves);
  MakeLink<&Recorder::ActRecord>(0, c->OnMouseDown, &downs);
  MakeLink<&Recorder::ActRecord>(0, c->OnMouseUp, &ups);
  MakeLink<&Recorder::ActRecord>(0, c->OnMouseWheel, &wheel);
  LiveDispatch live;
  HWND h = c->Window->Handle();
  // A move reports the button from the key state recorded at the event before it, not from its own
  // wParam. A state that is exactly one button gives 0 for left, 1 for right or 2 for middle; no
  // button, or a button together with Shift, gives -1.
  const LPARAM at = MAKELPARAM(10, 10);
  SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, at);             // 0: the down recorded MK_LBUTTON
  SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at);  // 0: from the previous move
  SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at);  // -1: Shift was recorded
  SendMessageA(h, WM_LBUTTONUP, 0, at);
  SendMessageA(h, WM_MOUSEMOVE, 0, at);  // -1
  SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessageA(h, WM_MOUSEMOVE, MK_RBUTTON, at);  // 1
  SendMessageA(h, WM_RBUTTONUP, 0, at);
  SendMessageA(h, WM_MBUTTONDOWN, MK_MBUTTON, at);
  Recorder dbl;
  MakeLink<&Recorder::ActRecord>(0, c->OnDblClick, &dbl);
  SendMessageA(h, WM_RBUTTONDBLCLK, MK_RBUTTON, at);
  // The recorder was given no name and writes its default "r"; the 1 is the right button.
  EXPECT_EQ(dbl.Seen, (std::vector<std::string>{"r:1"}));
  EXPECT_EQ(moves.Seen, (std::vector<std::string>{"move:0", "move:0", "move:-1", "move:-1", "move:1"}));
  EXPECT_EQ(downs.Seen, (std::vector<std::string>{"down:0", "down:1", "down:2"}));
  EXPECT_EQ(ups.Seen, (std::vector<std::string>{"up:0", "up:1"}));
  // A notch towards the user with Ctrl held: high word 0xFF88, low word MK_CONTROL.
  SendMessageA(h, WM_MOUSEWHEEL, 0xFF880008, at);
  SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), at);
  EXPECT_EQ(wheel.Seen, (std::vector<std::string>{"wheel:-120", "wheel:240"}));
  // LastMouse keeps the whole wParam of the last wheel message, with the delta still in the high
  // word.
  EXPECT_EQ(c->LastMouse.KeyState, 240u << 16);
  EXPECT_EQ(MoveButtonCode(MK_MBUTTON), 2);
  // The high word has to be read as a signed 16-bit number: 0xFF88 is 65416, and 65416 - 65536 =
  // -120. The MK_CONTROL in the low word must not leak into the result.
  EXPECT_EQ(WheelDelta(0xFF880008), -120);
}

// Answer is what the linked source returns when asked about the growth. An Int replaces the
// proposed growth, and a value of another type leaves it as it was.
struct SizeCase {
  TData Answer;
  int Expected;  // height growth that takes effect when 30 is proposed
};
class SizeVeto : public ComponentTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeVeto, DataHeightChangeDecidesTheGrowth) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 100, 40);
  c->Init();
  Recorder source;
  source.Answer = GetParam().Answer;
  MakeLink<&Recorder::VarAnswer>(0, c->DataHeightChange, &source);
  LiveDispatch live;
  // The height goes from 40 to 70, so a growth of 30 is proposed. The source answers with a growth
  // and not a height: 10 ends at 50, and 0 stays at 40. The width changes in the same call and is
  // not held back by a vetoed height.
  c->Window->SetSize(130, 70);
  EXPECT_EQ(c->Window->Height(), 40 + GetParam().Expected);
  EXPECT_EQ(c->Window->Width(), 130);  // DataWidthChange unlinked: as proposed
}
INSTANTIATE_TEST_SUITE_P(Win, SizeVeto,
                         ::testing::Values(SizeCase{MakeInt(0), 0},     // vetoed
                                           SizeCase{MakeInt(10), 10},   // changed
                                           SizeCase{MakeStr("5"), 30},  // not an Int: as proposed
                                           SizeCase{TData{}, 30}));     // Empty: as proposed

// A control whose key handler swallows every key.
struct TKeyEater : TTestCtl {
  using TTestCtl::TTestCtl;
  // As in TEnterEater, the events fire before the key is zeroed, so an event missing below was not
  // lost to this override.
  void KeyDown(winlib::TWinObj* sender, int32_t& key, uint32_t shift) override {
    TNUWin::KeyDown(sender, key, shift);
    key = 0;
  }
};

// Records the system commands a form gets, and keeps them from it.
struct TSysCommands {
  std::vector<WPARAM> Seen;
  // Returning true answers the message here, so the form neither enters its menu loop for
  // SC_KEYMENU nor closes on SC_CLOSE while the test is still using it.
  bool Hook(MSG& msg, LRESULT& result) {
    if (msg.message != WM_SYSCOMMAND) return false;
    // The system uses the low four bits of this wParam for itself, so they are masked off before
    // the command is compared.
    Seen.push_back(msg.wParam & 0xFFF0);
    result = 0;
    return true;
  }
};

TEST_F(Win, SystemKeysFireNoKeyEventsAndKeepTheirMeaning) {
  TNUMainForm* form = AddForm();
  form->Init();
  auto* c = Add<TKeyEater>(form->Window.get());
  c->Width = 100;
  c->Height = 20;
  c->Init();
  Recorder keys;
  MakeLink<&Recorder::ActRecord>(0, form->OnKeyDown, &keys);
  MakeLink<&Recorder::ActRecord>(0, form->OnKeyUp, &keys);
  MakeLink<&Recorder::ActRecord>(0, c->OnKeyDown, &keys);
  MakeLink<&Recorder::ActRecord>(0, c->OnKeyUp, &keys);
  MakeLink<&Recorder::ActRecord>(0, c->OnChar, &keys);
  TSysCommands commands;
  form->Window->AttachHook(winlib::Bind<&TSysCommands::Hook>(&commands));
  LiveDispatch live;
  HWND h = c->Window->Handle();
  // The context bit (29) says Alt is held; F10 comes without it.
  constexpr LPARAM alt = LPARAM(1 | (1 << 29)), up = LPARAM(0xC0000001u | (1u << 29));
  const struct {
    const char* what;
    WPARAM key;
    LPARAM lp;
  } keysDown[] = {
      {"Alt", VK_MENU, alt},
      {"Alt+A", 'A', alt},
      {"Alt+Enter", VK_RETURN, alt},
      {"F10", VK_F10, 1},
  };
  // Each key goes down and up again with bits 30 and 31 set on the release. The Alt cases carry
  // bit 29 on both messages, and F10 on neither.
  for (const auto& k : keysDown) {
    SendMessageA(h, WM_SYSKEYDOWN, k.key, k.lp);
    SendMessageA(h, WM_SYSKEYUP, k.key, k.lp == alt ? up : LPARAM(0xC0000001u));
    EXPECT_TRUE(keys.Seen.empty()) << k.what;
  }
  // Alt+F4 still closes, though the control swallows every ordinary key;
  // Alt alone and F10 went to the menu.
  SendMessageA(h, WM_SYSKEYDOWN, VK_F4, alt);
  testwin::PumpMessages();
  // Alt and F10 each give one SC_KEYMENU, and Alt+F4 gives SC_CLOSE. Alt+A and Alt+Enter add
  // nothing to the list.
  EXPECT_EQ(commands.Seen, (std::vector<WPARAM>{SC_KEYMENU, SC_KEYMENU, SC_CLOSE}));
  EXPECT_TRUE(keys.Seen.empty());
  // An ordinary key is still an event.
  SendMessageA(h, WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(keys.Seen.size(), 2u);  // the form first, then the control
  // The form outlives this local, so the hook has to be detached before commands goes out of
  // scope.
  form->Window->DetachHook(winlib::Bind<&TSysCommands::Hook>(&commands));
}

TEST_F(Win, ShowHideMoveAndFocusBecomeEvents) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 100, 20);
  c->Init();
  Recorder r;
  MakeLink<&Recorder::ActRecord>(0, c->OnShow, &r);
  MakeLink<&Recorder::ActRecord>(0, c->OnHide, &r);
  MakeLink<&Recorder::ActRecord>(0, c->OnMove, &r);
  MakeLink<&Recorder::ActRecord>(0, c->OnResize, &r);
  LiveDispatch live;
  c->Window->Hide();
  // Hiding a hidden control must report nothing. The four links share one recorder, so a repeated
  // event would push the total past 4.
  c->Window->Hide();
  c->Window->Show();
  c->Window->SetPosition(20, 20);
  c->Window->SetSize(120, 0);
  EXPECT_EQ(r.Seen.size(), 4u);  // hide, show, move, resize: each once
}

// A form's resize repaints its controls, except while the form has not been
// painted since it was shown: its show left them all to be painted then.
TEST_F(Win, AResizeRepaintsTheControlsOfAFormPaintedSinceItWasShown) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 100, 20);
  c->Init();
  HWND ctl = c->Window->Handle();
  // With no rectangle to fill and FALSE for erasing, GetUpdateRect only reports whether something
  // is waiting to be painted and leaves the update region as it is.
  auto due = [ctl] { return GetUpdateRect(ctl, nullptr, FALSE) != 0; };
  winlib::TWinObj& w = *form->Window;
  EXPECT_FALSE(w.PaintedSinceShown());
  w.Show();
  EXPECT_FALSE(w.PaintedSinceShown());
  EXPECT_TRUE(due()) << "shown: the control is all to be painted";
  // The form and the control are painted by separate messages, so the wait covers both; a control
  // still due from the show would make the next check pass for the wrong reason.
  ASSERT_TRUE(testwin::PumpUntil([&] { return w.PaintedSinceShown() && !due(); }));
  w.SetSize(w.Width() + 30, w.Height() + 20);
  EXPECT_TRUE(due()) << "a resize after the form's paint repaints the control";
  testwin::PumpMessages();
  EXPECT_FALSE(due());
  w.Hide();
  // Hiding resets the state, so the next show starts again as not yet painted.
  EXPECT_FALSE(w.PaintedSinceShown());
  w.Show();
  w.SetSize(w.Width() - 30, w.Height() - 20);
  // The control is due here from the show itself, which is why the resize has no need to repaint
  // it. The wait below proves that the painting still happens.
  EXPECT_TRUE(due());
  EXPECT_TRUE(testwin::PumpUntil([&] { return w.PaintedSinceShown() && !due(); }));
}

TEST_F(Win, WindowsDestroyedFirstAreNotTouchedAgainByTheComponents) {
  TNUMainForm* form = AddForm();
  form->Init();
  std::vector<TTestCtl*> ctls;
  for (int i = 0; i < 4; ++i) {
    ctls.push_back(AddCtl(form, 5, 5 + 25 * i, 100, 20));
    ctls.back()->Init();
  }
  RunStartHandlers();
  winlib::FreeAppWindow();  // as at the end of the message loop
  EXPECT_TRUE(form->WindowGone);
  for (TTestCtl* c : ctls) EXPECT_TRUE(c->WindowGone);
  // The five are the form and its four controls: their windows are destroyed, but each window
  // object remains with its component until that is freed.
  EXPECT_EQ(winlib::LiveWindowObjects(), 5);
  Destroy();  // each component frees its own window object once
  EXPECT_EQ(winlib::LiveWindowObjects(), 0);
}

TEST_F(Win, DestroyingAComponentDestroysItsWindow) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* c = AddCtl(form, 5, 5, 100, 20);
  c->Init();
  HWND h = c->Window->Handle();
  // The control was the last part added, so removing the last entry destroys it while its form
  // lives on. The parent must then have dropped it from its children.
  Parts.pop_back();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(form->Window->ChildCount(), 0);
}

// A control whose window had a message hook before the base Init.
struct THooked : TTestCtl {
  using TTestCtl::TTestCtl;
  std::vector<UINT> Seen;
  // The window is made and hooked before the base Init runs, so Init finds an OnMessage already
  // set and has to keep it, as PrevHook, instead of overwriting it.
  void Init() override {
    Window = winlib::TWinObj::NewControl(ParentWindow, "EDIT", "", WS_VISIBLE);
    Window->OnMessage = winlib::Bind<&THooked::Earlier>(this);
    TNUWin::Init();
  }
  // Every message is noted, but only WM_USER + 5 is answered; false lets the others continue to
  // their normal handling.
  bool Earlier(MSG& msg, LRESULT& result) {
    Seen.push_back(msg.message);
    if (msg.message != WM_USER + 5) return false;
    result = 42;
    return true;
  }
};

TEST_F(Win, TheHookInstalledBeforeInitRunsAfterTheComponentsAndItsAnswerCounts) {
  TNUMainForm* form = AddForm();
  form->Init();
  auto* c = Add<THooked>(form->Window.get());
  c->Init();
  EXPECT_TRUE(c->PrevHook);
  Recorder moved;
  MakeLink<&Recorder::ActRecord>(0, c->OnMove, &moved);
  LiveDispatch live;
  // Messages from creation and Init are dropped, so the first entry is the one sent on the next
  // line.
  c->Seen.clear();
  EXPECT_EQ(SendMessageA(c->Window->Handle(), WM_USER + 5, 0, 0), 42);
  c->Window->SetPosition(30, 30);
  EXPECT_EQ(moved.Seen.size(), 1u);
  // The move fired the component's event and was still passed on to the earlier hook.
  EXPECT_NE(std::find(c->Seen.begin(), c->Seen.end(), UINT(WM_MOVE)), c->Seen.end());
  EXPECT_EQ(c->Seen.front(), UINT(WM_USER + 5));
}

TEST_F(Win, HintsAreRegisteredOnlyWhenThereIsOne) {
  TNUMainForm* form = AddForm();
  form->Init();
  TTestCtl* none = AddCtl(form, 5, 5, 100, 20);
  TTestCtl* hinted = AddCtl(form, 5, 35, 100, 20);
  hinted->Hint = "tip";
  none->Init();
  hinted->Init();
  // Both controls are registered in the same way; the empty Hint is what leaves the first without
  // a token. Given nullptr, the hinted one ends up with the entries of HintManager().
  none->RegisterHint(nullptr);
  hinted->RegisterHint(nullptr);
  EXPECT_EQ(none->HintToken, nullptr);
  EXPECT_NE(hinted->HintToken, nullptr);
  EXPECT_EQ(hinted->HintEntries, HintManager());
}

}  // namespace
