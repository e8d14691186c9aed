// The keyboard follows the mouse: a real click anywhere on the chart (which the
// library's own window covers) makes the chart host its form's focused
// control, real keys then scroll it and leave the control that had the focus
// alone, and the library's window shows a focus rectangle while the host has
// the keyboard, following the window's UI state (UISF_HIDEFOCUS).
//
// Real input goes to whatever window is under the pointer or has the focus:
// these cases run alone.
#include <algorithm>
#include <vector>

#include "tests/chart/RealChartFixture.h"

namespace {

// Lets real input reach the queue and be dispatched.
void Settle() {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 200) testwin::PumpUntil([] { return false; }, 20);
}

void RealClick(POINT screen, bool right) {
  testwin::SendClick(screen, right);
  Settle();
}

void RealKey(WORD vk) {
  testwin::SendKey(vk);
  Settle();
}

POINT OnScreen(HWND w, int x, int y) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  return p;
}

class ChartFocus : public RealChart {
 protected:
  void SetUp() override {
    RealChart::SetUp();
    list = winlib::TWinObj::NewControl(form->Window.get(), "LISTBOX", "",
                                       WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE);
    list->SetPosition(5, 35);
    list->SetSize(120, 200);
    for (const char* s : {"AliceBlue", "AntiqueWhite", "Aquamarine", "ArmyGreen", "AutumnOrange"})
      list->AddItem(s);
    list->SetCurIndex(1);
    SetForegroundWindow(form->Window->Handle());
    Settle();
  }
  void TearDown() override {
    list.reset();
    RealChart::TearDown();
  }
  // The first bar shown, from the chart the library holds.
  // (A range from 0 is the library's "from the first".)
  int FirstShown() { return std::max(int(State()["regions"][1]["labelAxis"]["rangeFrom"]), 1) - 1; }
  // The pixels of one row of the library's window, as the screen shows them.
  std::vector<COLORREF> Row(int y) {
    HWND cw = ChartWindow();
    RECT r;
    GetClientRect(cw, &r);
    HDC dc = GetDC(cw);
    std::vector<COLORREF> px;
    for (int x = 0; x < r.right; ++x) px.push_back(GetPixel(dc, x, y));
    ReleaseDC(cw, dc);
    return px;
  }
  void Repaint() {
    RedrawWindow(ChartWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testwin::PumpMessages();
  }

  std::unique_ptr<winlib::TWinObj> list;
};

TEST_F(ChartFocus, ClickAnywhereOnTheChartGivesItTheKeys) {
  HWND cw = ChartWindow();
  ASSERT_NE(cw, nullptr);
  RECT r;
  GetClientRect(cw, &r);
  const struct {
    const char* what;
    POINT at;
    bool right;
  } cases[] = {
      {"left, middle", {r.right / 2, r.bottom / 2}, false},
      {"right, top left", {8, 8}, true},
      {"left, on the caption", {r.right / 2, 15}, false},
      {"right, bottom right", {r.right - 8, r.bottom - 8}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The list has the keys first, as after a click on it.
    RealClick(OnScreen(list->Handle(), 30, 8 + 16), false);
    ASSERT_TRUE(list->Focused());
    const int selected = list->CurIndex();
    const int first = FirstShown();
    RealClick(OnScreen(cw, c.at.x, c.at.y), c.right);
    EXPECT_EQ(GetFocus(), chart->Window->Handle());
    EXPECT_EQ(form->Window->ActiveControl(), chart->Window.get());
    RealKey(first < 50 ? VK_DOWN : VK_UP);
    EXPECT_EQ(FirstShown(), first + (first < 50 ? 1 : -1));
    RealKey(VK_END);
    EXPECT_EQ(FirstShown(), 93);
    RealKey(VK_HOME);
    EXPECT_EQ(FirstShown(), 0);
    RealKey(VK_NEXT);
    EXPECT_EQ(FirstShown(), 32);
    EXPECT_EQ(list->CurIndex(), selected);
  }
}

TEST_F(ChartFocus, FocusRectangleFollowsTheKeyboardAndTheUiState) {
  HWND cw = ChartWindow();
  ASSERT_NE(cw, nullptr);
  list->Focus();
  Repaint();
  const std::vector<COLORREF> plain = Row(1);
  chart->Window->Focus();
  Repaint();
  const std::vector<COLORREF> focused = Row(1);
  size_t differ = 0;
  for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != focused[i];
  // A dotted line: every other pixel of the row is inverted.
  EXPECT_GT(differ, plain.size() / 3);
  // Focus cues hidden (the system's keyboard-cue setting before a key is used).
  SendMessageW(cw, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  Repaint();
  EXPECT_EQ(Row(1), plain);
  SendMessageW(cw, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  Repaint();
  EXPECT_EQ(Row(1), focused);
  // Tab-like focus change away: the rectangle goes without a repaint of our own.
  list->Focus();
  testwin::PumpMessages();
  EXPECT_EQ(Row(1), plain);
}

TEST_F(ChartFocus, ClickOnTheChartFiresTheHostsClick) {
  struct TSink {
    int Clicks = 0;
    void Hit(TData&, uint16_t) { ++Clicks; }
  } sink;
  MakeLink<&TSink::Hit>(0, chart->OnClick, &sink);
  HWND cw = ChartWindow();
  RECT r;
  GetClientRect(cw, &r);
  RealClick(OnScreen(cw, r.right / 3, r.bottom / 3), false);
  EXPECT_EQ(sink.Clicks, 1);
  RealClick(OnScreen(cw, r.right / 3, r.bottom / 3), true);
  EXPECT_EQ(sink.Clicks, 1);  // the library reports left clicks only
}

}  // namespace
