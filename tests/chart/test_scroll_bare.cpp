// The scroll helper on a real window with its own scroll bar, under Wine.
#include <gtest/gtest.h>

#include "chart/KOLScrollUnit.h"

namespace {

// Puts a TScrollBare on a STATIC window that has its own vertical bar and watches it from two
// sides: reports collects the positions the helper sends out, kept the messages it hands on to the
// earlier hook. The tests compare both with the position Win32 itself holds.
class ScrollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    form = winlib::TWinObj::NewForm(nullptr, "scroll test");
    form->SetSize(400, 300);
    window = winlib::TWinObj::NewControl(form.get(), "STATIC", "", WS_VISIBLE | WS_VSCROLL);
    window->SetSize(200, 200);
    // The hook the window had: the helper passes on what it does not handle.
    window->OnMessage = winlib::Bind<&ScrollFixture::Kept>(this);
    // Built after OnMessage is set, so that the hook the helper finds and keeps is Kept.
    scroll = std::make_unique<TScrollBare>(window.get());
    scroll->OnVScroll = winlib::Bind<&ScrollFixture::Report>(this);
  }
  void TearDown() override {
    // The helper was given a pointer to the window, so it goes first, then the child window, then
    // the form that is its parent.
    scroll.reset();
    window.reset();
    form.reset();
    winlib::FreeAppWindow();
  }
  // Sets 77 as a mark, so that a test can tell this hook's answer from the helper's 0. For
  // messages other than WM_VSCROLL it returns false, which leaves them unhandled.
  bool Kept(MSG& msg, LRESULT& result) {
    kept.push_back(msg.message);
    result = 77;
    return msg.message == WM_VSCROLL;  // a child's bar: handled by the owner
  }
  void Report(int32_t pos) { reports.push_back(pos); }
  // Asks Win32 rather than the helper's fields, so a bar and a VPos that drift apart are noticed.
  SCROLLINFO Bar() {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window->Handle(), SB_VERT, &si);
    return si;
  }
  HWND Wnd() { return window->Handle(); }

  std::unique_ptr<winlib::TWinObj> form, window;
  std::unique_ptr<TScrollBare> scroll;
  std::vector<UINT> kept;
  std::vector<int32_t> reports;
};

TEST_F(ScrollFixture, RangeIsPagePlusHighestPosition) {
  EXPECT_EQ(scroll->VMax, 100);
  EXPECT_EQ(scroll->VPage, 32);
  EXPECT_EQ(Bar().nMax, 99);  // the page takes effect from the next SetVMax
  // nMax is the highest position plus the page less one: 93 + 32 - 1 = 124. Win32 stops the thumb
  // at nMax - nPage + 1, which is 93 again.
  scroll->SetVMax(93);
  const SCROLLINFO si = Bar();
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 124);
  EXPECT_EQ(si.nPage, 32u);
  scroll->SetVPos(93);
  EXPECT_EQ(Bar().nPos, 93);  // the highest thumb position is VMax
  scroll->SetVMax(-4);        // more bars shown than there are
  // A negative maximum counts as 0, so nMax becomes 0 + 32 - 1 = 31: one page fills the range and
  // the thumb cannot move.
  EXPECT_EQ(scroll->VMax, 0);
  EXPECT_EQ(Bar().nMax, 31);
}

// Moves past an end are clamped: a page down from 80 would be 112 and lands on 93. SB_TOP and
// SB_BOTTOM move one step here, not to the ends, and half a wheel notch (-60) moves nothing.
TEST_F(ScrollFixture, KeysNotificationsAndWheelMoveAndReportOnce) {
  enum Kind { Key, Note, Wheel };
  const struct {
    Kind kind;
    int arg;
    int32_t from, to;
  } cases[] = {
      {Key, VK_NEXT, 80, 93},       {Key, VK_PRIOR, 10, 0},      {Key, VK_HOME, 50, 0},
      {Key, VK_END, 5, 93},         {Key, VK_DOWN, 93, 93},      {Key, VK_UP, 0, 0},
      {Key, VK_DOWN, 10, 11},       {Note, SB_TOP, 10, 9},       {Note, SB_BOTTOM, 10, 11},
      {Note, SB_PAGEUP, 40, 8},     {Note, SB_PAGEDOWN, 80, 93}, {Note, SB_LINEUP, 0, 0},
      {Note, SB_ENDSCROLL, 10, 10}, {Wheel, -120, 10, 11},       {Wheel, 120, 10, 9},
      {Wheel, -60, 10, 10},         {Wheel, -120, 93, 93},       {Wheel, 120, 0, 0},
  };
  scroll->SetVMax(93);
  for (const auto& c : cases) {
    scroll->SetVPos(c.from);
    // Cleared after SetVPos, since setting the start position makes a report of its own.
    reports.clear();
    kept.clear();
    LRESULT r = 0;
    switch (c.kind) {
      case Key:
        r = SendMessageA(Wnd(), WM_KEYDOWN, WPARAM(c.arg), 0);
        break;
      case Note:
        r = SendMessageA(Wnd(), WM_VSCROLL, MAKEWPARAM(c.arg, 0), 0);
        break;
      case Wheel:
        r = SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(c.arg))), 0);
        break;
    }
    const std::string what =
        std::to_string(c.kind) + ":" + std::to_string(c.arg) + " from " + std::to_string(c.from);
    EXPECT_EQ(Bar().nPos, c.to) << what;
    EXPECT_EQ(scroll->VPos, c.to) << what;
    // One report is expected even where the position stays, as with VK_DOWN at 93 or SB_ENDSCROLL.
    EXPECT_EQ(reports, std::vector<int32_t>{c.to}) << what;
    // Scroll notifications are handled here; keys and the wheel go on to the kept hook.
    const bool passedOn = !kept.empty() && kept.front() != WM_VSCROLL;
    EXPECT_EQ(passedOn, c.kind != Note) << what;
    if (c.kind == Note) {
      EXPECT_EQ(r, 0) << what;
    }
  }
}

// Unlike keys and notifications, SetVPos does not clamp: with a range of 0 to 93, both -1 and 94
// leave position 40 and send no report.
TEST_F(ScrollFixture, OutOfRangePositionIsIgnored) {
  scroll->SetVMax(93);
  scroll->SetVPos(40);
  reports.clear();
  for (int32_t p : {-1, 94, 1000}) scroll->SetVPos(p);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(scroll->VPos, 40);
  EXPECT_EQ(Bar().nPos, 40);
}

// SetVMax reports once whether or not the position has to move: 80 into 20 gives 20, while 10 into
// 20 stays and still reports 10.
TEST_F(ScrollFixture, AShorterRangeMovesThePositionToItsEndAndReportsIt) {
  const struct { int32_t pos, max, want; } cases[] = {{80, 20, 20}, {80, -3, 0}, {10, 20, 10}, {0, 0, 0}};
  for (const auto& c : cases) {
    scroll->SetVMax(93);
    scroll->SetVPos(c.pos);
    reports.clear();
    scroll->SetVMax(c.max);
    EXPECT_EQ(Bar().nPos, c.want) << c.pos << " into " << c.max;
    EXPECT_EQ(scroll->VPos, c.want) << c.pos << " into " << c.max;
    EXPECT_EQ(reports, std::vector<int32_t>{c.want}) << c.pos << " into " << c.max;
  }
}

// A scroll bar control sends its handle in lParam, where a window's own bar sends 0. The helper
// must tell them apart by this, or a child's bar would move the window's position.
TEST_F(ScrollFixture, AnotherWindowsScrollMessageIsPassedOn) {
  scroll->SetVMax(93);
  scroll->SetVPos(10);
  HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 16, 100, Wnd(), nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(bar, nullptr);
  reports.clear();
  kept.clear();  // WM_PARENTNOTIFY of the new child
  const LRESULT r = SendMessageA(Wnd(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), LPARAM(bar));
  EXPECT_EQ(kept, std::vector<UINT>{WM_VSCROLL});
  EXPECT_EQ(r, 77);  // the kept hook's answer
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(Bar().nPos, 10);
  DestroyWindow(bar);
}

TEST_F(ScrollFixture, HorizontalBarOfItsOwn) {
  auto h = winlib::TWinObj::NewControl(form.get(), "STATIC", "", WS_VISIBLE | WS_HSCROLL);
  TScrollBare hs(h.get());
  std::vector<int32_t> got;
  struct TSink {
    std::vector<int32_t>* out;
    void Report(int32_t p) { out->push_back(p); }
  } sink{&got};
  hs.OnHScroll = winlib::Bind<&TSink::Report>(&sink);
  hs.SetHMax(10);
  SendMessageA(h->Handle(), WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(h->Handle(), SB_HORZ, &si);
  EXPECT_EQ(si.nMax, 41);
  EXPECT_EQ(si.nPos, 10);
  // The 0 comes from SetHMax, the 10 from the page down, where 0 + 32 is clamped to the maximum.
  EXPECT_EQ(got, (std::vector<int32_t>{0, 10}));
  // hs is declared after h and so is destroyed first; giving h its earlier hook back keeps the
  // window from calling into a helper that is gone.
  h->OnMessage = hs.KeptHook();
}

// The two bars get positions far apart, so a step taken from the wrong one shows: Right must give
// 5 + 1 = 6, not a value near the vertical 41.
TEST_F(ScrollFixture, LeftAndRightStepFromTheHorizontalBarsOwnPosition) {
  auto h = winlib::TWinObj::NewControl(form.get(), "STATIC", "", WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
  TScrollBare hs(h.get());
  hs.SetHMax(10);
  hs.SetVMax(50);
  hs.SetHPos(5);
  hs.SetVPos(40);
  // Keys of the vertical bar leave the other bar's position in the record.
  SendMessageA(h->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(h->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(h->Handle(), SB_HORZ, &si);
  EXPECT_EQ(si.nPos, 6);
  EXPECT_EQ(hs.HPos, 6);
  SendMessageA(h->Handle(), WM_KEYDOWN, VK_END, 0);
  // End has just moved the vertical bar to 50, yet Left must step from the horizontal 6 to 5.
  SendMessageA(h->Handle(), WM_KEYDOWN, VK_LEFT, 0);
  GetScrollInfo(h->Handle(), SB_HORZ, &si);
  EXPECT_EQ(si.nPos, 5);
  h->OnMessage = hs.KeptHook();
}

}  // namespace
