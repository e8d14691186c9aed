// TNUMainForm against real windows: the application window, frame styles,
// placement, showing and hiding, and the close rules.
#include "tests/support/WinComponentTest.h"

namespace {

using Form = ComponentTest;

// The captions and icons are set before Init, on windows that the constructors have already made.
// Run then shows the main form, while the child stays hidden because its Visible was set to false.
TEST_F(Form, TheFirstFormIsMainAndTheApplicationWindowMirrorsIt) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  child->Visible = false;
  EXPECT_TRUE(main->IsMain);
  EXPECT_FALSE(child->IsMain);
  winlib::TWinObj* app = winlib::AppWindow();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->Text(), "App");
  EXPECT_EQ(main->Window->Text(), "Form");
  // A UTF-8 caption reaches both windows whole, whatever the ANSI code page.
  main->SetCaption("Main Главное Ωμέγα 漢字 😀");
  // The child's caption must not reach the application window, so that window's text is read after
  // both captions are set.
  child->SetCaption("Child");
  EXPECT_EQ(app->Text(), "Main Главное Ωμέγα 漢字 😀");
  // Reading through the wide API bypasses Text(), so a caption damaged on the way in and repaired
  // on the way out would still fail here.
  wchar_t native[64] = {};
  GetWindowTextW(main->Window->Handle(), native, 64);
  EXPECT_STREQ(native, L"Main Главное Ωμέγα 漢字 😀");
  EXPECT_EQ(main->Window->Text(), app->Text());
  EXPECT_EQ(child->Window->Text(), "Child");
  HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  main->SetIcon(icon);
  // SetIcon hands out copies, so the handles cannot be compared with icon; a non-null answer is
  // what can be checked.
  EXPECT_NE(reinterpret_cast<HICON>(SendMessageA(app->Handle(), WM_GETICON, ICON_BIG, 0)), nullptr);
  EXPECT_NE(reinterpret_cast<HICON>(SendMessageA(main->Window->Handle(), WM_GETICON, ICON_BIG, 0)), nullptr);
  main->Init();
  child->Init();
  Recorder moves;
  MakeLink<&Recorder::ActRecord>(0, main->OnMove, &moves);
  main->Run();
  EXPECT_TRUE(IsWindowVisible(app->Handle()));
  EXPECT_TRUE(main->Window->Visible());
  EXPECT_FALSE(child->Window->Visible());
  moves.Seen.clear();  // the first show reports the position once
  main->Window->SetPosition(33, 44);
  main->Window->SetSize(420, 0);
  // SetSize runs before this check, so a size change that also reported a move would make the
  // count 2.
  EXPECT_EQ(moves.Seen.size(), 1u);  // one move, one OnMove
  // The application window takes the form's left, top and width but has height 0, so it is visible
  // without covering any area.
  EXPECT_EQ(app->Left(), 33);
  EXPECT_EQ(app->Top(), 44);
  EXPECT_EQ(app->Width(), 420);
  EXPECT_EQ(app->Height(), 0);
}

// A shared icon (the program's, loaded once) is given to the application
// window and the form itself, without a copy each; SetIcon still copies.
TEST_F(Form, ASharedIconIsGivenItselfSetIconACopy) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  HICON shared = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
  ASSERT_NE(shared, nullptr);
  // WM_GETICON asks the window itself, so the comparisons below are about the handle the window
  // really holds, not one remembered by its object.
  auto big = [](winlib::TWinObj& w) {
    return reinterpret_cast<HICON>(SendMessageA(w.Handle(), WM_GETICON, ICON_BIG, 0));
  };
  main->SetSharedIcon(shared);
  child->SetSharedIcon(shared);
  EXPECT_EQ(big(*main->Window), shared);
  EXPECT_EQ(big(*winlib::AppWindow()), shared);
  EXPECT_EQ(big(*child->Window), shared);
  EXPECT_EQ(main->Window->Icon(), shared);
  // Passing the same handle again separates the two setters: a different handle afterwards can
  // only be a copy.
  main->SetIcon(shared);
  EXPECT_NE(big(*main->Window), shared);
  EXPECT_NE(big(*main->Window), nullptr);
  EXPECT_EQ(big(*main->Window), main->Window->Icon());
  // Going back to the shared icon must replace the copy that SetIcon left in place.
  main->SetSharedIcon(shared);
  EXPECT_EQ(big(*main->Window), shared);
}

// The tuple is the border style number, the frame bits expected in Style() and the bits expected
// in ExStyle().
class BorderStyles : public ComponentTest,
                     public ::testing::WithParamInterface<std::tuple<int, DWORD, DWORD>> {};

TEST_P(BorderStyles, SetOnlyTheFrameBitsOfTheTable) {
  const auto [n, style, ex] = GetParam();
  TNUMainForm* f = AddForm();
  f->SetBorderStyle(uint32_t(n));
  // The mask leaves WS_SYSMENU (0x00080000) out, because that bit does not depend on the table; it
  // is checked apart at the end.
  EXPECT_EQ(f->Window->Style() & 0x00C70000, style) << n;
  // The system adds WS_EX_WINDOWEDGE to framed windows by itself, so that
  // bit is checked only where the table sets it.
  const DWORD others = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
  EXPECT_EQ(f->Window->ExStyle() & others, ex & others) << n;
  if (ex & WS_EX_WINDOWEDGE) {
    EXPECT_TRUE(f->Window->ExStyle() & WS_EX_WINDOWEDGE) << n;
  }
  EXPECT_TRUE(f->Window->Style() & WS_SYSMENU);  // the close box stays
}
// Row 3 is the one that reaches the WS_EX_WINDOWEDGE check: its 0x100 masked with the other three
// bits gives 0, so those must be clear, and then the edge bit itself must be set. Row 8 expects
// 0x201, the modal frame and the client edge together.
INSTANTIATE_TEST_SUITE_P(Form, BorderStyles,
                         ::testing::Values(std::tuple{0, 0x0u, 0x0u}, std::tuple{1, 0xC20000u, 0x0u},
                                           std::tuple{2, 0xC70000u, 0x0u}, std::tuple{3, 0xC00000u, 0x100u},
                                           std::tuple{4, 0xC00000u, 0x80u}, std::tuple{5, 0xC40000u, 0x80u},
                                           std::tuple{6, 0x0u, 0x1u}, std::tuple{7, 0x40000u, 0x80u},
                                           std::tuple{8, 0x0u, 0x201u}, std::tuple{9, 0x40000u, 0x200u}));

TEST_F(Form, BorderStyleAboveNineIsIgnored) {
  TNUMainForm* f = AddForm();
  f->SetBorderStyle(3);
  const DWORD style = f->Window->Style(), ex = f->Window->ExStyle();
  // 10 is the first number past the table. Starting from style 3 rather than 0 makes a fall back
  // to the frameless style visible as a change.
  f->SetBorderStyle(10);
  EXPECT_EQ(f->Window->Style(), style);
  EXPECT_EQ(f->Window->ExStyle(), ex);
}

TEST_F(Form, CenterOnScreenTruncatesTowardZeroForAFormLargerThanTheScreen) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // The odd surplus is what tells truncation from rounding down: at a width of exactly sw + 301
  // the left is -301 / 2 = -150, where rounding down would give -151. In the same way the top is
  // -100, not -101.
  for (auto [w, h] : {std::pair{301, 201}, std::pair{sw + 301, sh + 201}}) {
    TNUMainForm* f = AddForm(nullptr, w, h);
    f->SetBorderStyle(0);  // no frame: the system does not clamp the size
    f->Left = 5;           // overridden by the placement
    f->Init();
    const int ow = f->Window->Width(), oh = f->Window->Height();
    EXPECT_EQ(f->Window->Left(), (sw - ow) / 2) << w;
    EXPECT_EQ(f->Window->Top(), (sh - oh) / 2) << w;
    // These checks prove that the size was not clamped; otherwise the difference would not be
    // negative and the rounding would go untested.
    if (w > sw) {
      EXPECT_GT(ow, sw);
      EXPECT_LT(f->Window->Left(), 0);
      EXPECT_LT(f->Window->Top(), 0);
    }
  }
}

// Value is what ActShow receives, and Shown is whether the child is still visible afterwards.
struct ShowCase {
  TData Value;
  bool Shown;
};
class ActShowValues : public ComponentTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ActShowValues, OnlyIntZeroHides) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  child->Visible = false;
  main->Init();
  child->Init();
  main->Run();
  TData show = MakeInt(1);
  // The child is shown first, so hiding is the change a case can make. The string "0" is not read
  // as a number, and an empty value hides nothing either.
  child->ActShow(show, 0);
  ASSERT_TRUE(child->Window->Visible());
  TData v = GetParam().Value;
  child->ActShow(v, 0);
  EXPECT_EQ(child->Window->Visible(), GetParam().Shown);
  // ActShow keeps the Visible property in step with the window, unlike a close, which leaves the
  // property alone.
  EXPECT_EQ(child->Visible, GetParam().Shown);
}
INSTANTIATE_TEST_SUITE_P(Form, ActShowValues,
                         ::testing::Values(ShowCase{MakeInt(0), false}, ShowCase{MakeStr("0"), true},
                                           ShowCase{TData{}, true}, ShowCase{MakeInt(-1), true}));

TEST_F(Form, HidingAShownChildReactivatesTheFormThatWasActive) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  child->Visible = false;
  main->Init();
  child->Init();
  Recorder activations;
  MakeLink<&Recorder::ActRecord>(0, main->OnActivate, &activations);
  main->Run();
  // The main form has to be the active one before the child is shown, since that is the form
  // PrevActive is expected to remember.
  main->Window->Focus();
  testwin::PumpMessages();
  ASSERT_EQ(winlib::ActiveForm(), main->Window.get());
  TData v = MakeInt(1);
  child->ActShow(v, 0);
  EXPECT_EQ(child->PrevActive, main->Window.get());
  testwin::PumpMessages();
  // Activations from the start and from showing the child are dropped, so the wait below can end
  // only on one that follows the hiding.
  activations.Seen.clear();
  v = MakeInt(0);
  child->ActShow(v, 0);
  EXPECT_EQ(child->PrevActive, nullptr);
  // The WM_ACTIVATE (WA_ACTIVE) is posted: it arrives from the loop.
  EXPECT_TRUE(testwin::PumpUntil([&] { return !activations.Seen.empty(); }, 2000));
}

TEST_F(Form, AChildFormsCloseOnlyHidesItAndKeepOpenRefusesTheUser) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  TTestCtl* edit = AddCtl(child, 5, 5, 100, 20);
  main->Init();
  child->Init();
  edit->Init();
  Recorder keep;
  keep.Answer = MakeInt(1);
  MakeLink<&Recorder::VarAnswer>(0, child->DataKeepOpen, &keep);
  main->Run();
  ASSERT_TRUE(child->Window->Visible());
  // The text serves as a marker: a window made anew by the next ActShow would not have it.
  edit->Window->SetText("kept");
  HWND h = child->Window->Handle();
  SendMessageA(h, WM_CLOSE, 0, 0);  // the user's close box
  EXPECT_TRUE(child->Window->Visible());
  SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);  // the same through the system menu
  EXPECT_TRUE(child->Window->Visible());
  TData none;
  child->ActClose(none, 0);  // forced: DataKeepOpen is not asked
  EXPECT_FALSE(child->Window->Visible());
  EXPECT_TRUE(IsWindow(h));
  // With the answer now 0, the same WM_CLOSE that was refused above goes through.
  keep.Answer = MakeInt(0);
  TData show = MakeInt(1);
  child->ActShow(show, 0);
  ASSERT_TRUE(child->Window->Visible());
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(child->Window->Visible());
  EXPECT_TRUE(child->Visible);  // Visible is not changed by a close
  child->ActShow(show, 0);
  EXPECT_EQ(edit->Window->Text(), "kept");  // the same window, contents unchanged
}

TEST_F(Form, ClosingTheMainFormHidesChildrenFiresOnCloseAndEndsTheLoopWithDispatchOff) {
  TNUMainForm* main = AddForm();
  TNUMainForm* child = AddForm(main->Window.get());
  TTestCtl* edit = AddCtl(main, 5, 5, 100, 20);
  TTestCtl* inChild = AddCtl(child, 5, 5, 100, 20);
  // Parents come before their controls here. The list type is spelled out because forms and
  // controls have different pointer types and nothing could be deduced from them.
  for (TNUWin* w : std::initializer_list<TNUWin*>{main, child, edit, inChild}) w->Init();
  Recorder closes, childHidden, keep;
  closes.Name = "close";
  MakeLink<&Recorder::ActRecord>(0, main->OnClose, &closes);
  MakeLink<&Recorder::ActRecord>(0, child->OnHide, &childHidden);
  keep.Answer = MakeInt(1);
  MakeLink<&Recorder::VarAnswer>(0, main->DataKeepOpen, &keep);
  main->Run();
  ASSERT_TRUE(child->Window->Visible());
  HWND mh = main->Window->Handle();
  // lParam 0 is the user's close, which asks DataKeepOpen; lParam 1 below skips the question
  // though the answer is still 1.
  SendMessageA(mh, WM_CLOSE, 0, 0);  // refused by DataKeepOpen
  EXPECT_TRUE(main->Window->Visible());
  EXPECT_TRUE(closes.Seen.empty());
  PostMessageA(mh, WM_CLOSE, 0, 1);  // forced, as ActClose does
  // The forced close was posted rather than sent, so the loop itself takes it and has to return
  // because of it.
  winlib::MessageLoop();
  EXPECT_EQ(closes.Seen, (std::vector<std::string>{"close:"}));
  EXPECT_EQ(childHidden.Seen.size(), 1u);  // hidden before the close, while dispatch was on
  EXPECT_FALSE(DispatchEnabled());
  EXPECT_FALSE(IsWindow(mh));
  // The windows are gone but the component objects still live; WindowGone tells them that there is
  // no window left to destroy.
  for (TNUWin* w : std::initializer_list<TNUWin*>{main, child, edit, inChild}) EXPECT_TRUE(w->WindowGone);
  Destroy();  // in reverse creation order, as a scheme does
  EXPECT_EQ(winlib::LiveWindowObjects(), 0);
}

TEST_F(Form, ActivationAndStartEvents) {
  TNUMainForm* main = AddForm();
  main->Init();
  Recorder r;
  r.Name = "ev";
  Recorder starts;
  MakeLink<&Recorder::ActRecord>(0, main->OnStart, &starts);
  MakeLink<&Recorder::ActRecord>(0, main->OnActivate, &r);
  MakeLink<&Recorder::ActRecord>(0, main->OnDeactivate, &r);
  EXPECT_FALSE(main->Window->Visible());  // hidden until its start handler
  main->Run();
  EXPECT_EQ(starts.Seen.size(), 1u);
  // Run may have brought activation events of its own, which must not count below.
  r.Seen.clear();
  HWND h = main->Window->Handle();
  // The low word holds the state and the high word the minimized flag, so this wParam is 0x10000.
  // Both events share one recorder, and 2 entries mean one event for each message.
  SendMessageA(h, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);  // wParam > 0 although inactive
  SendMessageA(h, WM_ACTIVATE, 0, 0);
  EXPECT_EQ(r.Seen.size(), 2u);
}

}  // namespace
