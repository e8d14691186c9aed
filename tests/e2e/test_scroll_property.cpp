// The bars of the main window as a property, end to end: a random sequence
// (fixed seed) of new data through "Add data", count changes through the
// up-down and the count edit, scrolls by the bar's arrows and pages, the
// keys, the wheel and the thumb, and "Random colors". After each step the
// chart that "Save Chart to File" writes must show the visible rows from the
// thumb's position with their own labels, values and colours, and the thumb
// on the screen must stand where that position puts it.
#include <gtest/gtest.h>

#include <random>

#include "tests/chart/ColumnAgreement.h"
#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;
using colprop::TModel;
using colprop::TShown;
using Json = nlohmann::json;

uint32_t ColourOf(const Json& c) {
  const std::string s = c.get<std::string>();
  return s.size() > 1 && s[0] == '#' ? uint32_t(std::stoul(s.substr(1), nullptr, 16)) : 0;
}

// 1-based inclusive window of a list; 0, 0 is all of it (the file's rule).
void Window(const Json& from, const Json& to, size_t n, size_t& first, size_t& last) {
  const int f = from.get<int>(), t = to.get<int>();
  if (f <= 0 && t <= 0) {
    first = 0;
    last = n;
    return;
  }
  last = std::min(t <= 0 ? n : size_t(t), n);
  first = std::min(f <= 1 ? size_t(0) : size_t(f - 1), last);
}

// The bars a saved chart shows: its label axis slots, each with a value,
// label and colour.
TShown ShownIn(const Json& bars) {
  const Json& s = bars["series"][0];
  const Json& l = bars["labelAxis"];
  size_t vf, vl, lf, ll;
  Window(s["rangeFrom"], s["rangeTo"], s["values"].size(), vf, vl);
  Window(l["rangeFrom"], l["rangeTo"], l["labels"].size(), lf, ll);
  const int count = l["count"].get<int>();
  const size_t slots = count > 0 ? size_t(count) : std::max<size_t>(vl - vf, 1);
  TShown out;
  for (size_t i = 0; i < slots && vf + i < vl; ++i) {
    out.Values.push_back(s["values"][vf + i].get<double>());
    out.Colours.push_back(i < s["barColors"].size() ? ColourOf(s["barColors"][i]) : 0);
  }
  for (size_t i = 0; i < slots && lf + i < ll; ++i)
    out.Labels.push_back(l["labels"][lf + i].get<std::string>());
  return out;
}

// One column of screen pixels as 0x00RRGGBB, from top to bottom - 1.
std::vector<uint32_t> ScreenColumn(int x, int top, int bottom) {
  std::vector<uint32_t> out;
  const int h = bottom - top;
  if (h <= 0) return out;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 1;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, 1, h, screen, x, top, SRCCOPY);
  SelectObject(mem, old);
  const auto* p = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < h; ++i) out.push_back(p[i] & 0xFFFFFF);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

// The chart host's vertical bar as the screen shows it (another process's
// bar cannot be asked: Wine answers GetScrollInfo only for the caller's own
// windows).
struct TThumb {
  bool Shown = false;  // the bar is there
  int X = 0;           // the bar's middle, on the screen
  int TrackTop = 0, TrackLen = 0;
  int Top = -1, Len = 0;  // the thumb, on the screen; Top -1: not found
};

TThumb FindThumb(HWND host) {
  TThumb t;
  t.Shown = (GetWindowLongA(host, GWL_STYLE) & WS_VSCROLL) != 0;
  if (!t.Shown) return t;
  const RECT c = ClientRectOnScreen(host);
  const int w = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
  t.X = c.right + w / 2;
  t.TrackTop = c.top + arrow;
  t.TrackLen = c.bottom - arrow - t.TrackTop;
  const std::vector<uint32_t> px = ScreenColumn(t.X, t.TrackTop, t.TrackTop + t.TrackLen);
  if (px.empty()) return t;
  // The track is one colour at both ends unless the thumb touches an end;
  // the thumb is the run that differs from the track.
  uint32_t track = px.front();
  if (std::count(px.begin(), px.end(), px.back()) > std::count(px.begin(), px.end(), track))
    track = px.back();
  int first = -1, last = -1;
  for (int i = 0; i < int(px.size()); ++i)
    if (px[size_t(i)] != track) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return t;
  t.Top = t.TrackTop + first;
  t.Len = last - first + 1;
  return t;
}

class ScrollProperty : public AppTest {
 protected:
  void NewData(int rows, int tag) {
    HWND form = OpenForm(c_.SetDataButton, L"Add data");
    ASSERT_NE(form, nullptr);
    const DataControls d = FindDataControls(form);
    ASSERT_TRUE(d.AllFound());
    HWND memo = d.Memo, send = d.SendButton;
    const std::string text = model_.NewData(rows, tag);
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(memo, WM_SETTEXT, 0, LPARAM(wide.c_str()));
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }));
  }
  void ClickUpDown(bool up) {
    RECT r;
    GetClientRect(c_.CountUpDown, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    SendMessageA(c_.CountUpDown, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(c_.CountUpDown, WM_LBUTTONUP, 0, at);
  }
  void Type(int count) {
    SelectAll(c_.CountEdit);
    TypeText(c_.CountEdit, std::to_string(count));
  }
  // The count the chart was last told: the edit's number.
  int EditCount() { return std::atoi(TextOf(c_.CountEdit).c_str()); }
  // Drags the thumb with the mouse to a fraction of the track: real input,
  // so the press, move and release reach the bar's tracking loop in order.
  bool DragThumb(double fraction) {
    const TThumb t = FindThumb(c_.Chart);
    if (t.Top < 0) return false;
    const int sw = GetSystemMetrics(SM_CXSCREEN) - 1, sh = GetSystemMetrics(SM_CYSCREEN) - 1;
    auto at = [&](int x, int y, DWORD flags) {
      INPUT in{};
      in.type = INPUT_MOUSE;
      in.mi.dx = LONG(x * 65535 / sw);
      in.mi.dy = LONG(y * 65535 / sh);
      in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      return in;
    };
    const int y0 = t.Top + t.Len / 2, y1 = t.TrackTop + int(fraction * t.TrackLen);
    INPUT moves[] = {at(t.X, y0, 0), at(t.X, y0, MOUSEEVENTF_LEFTDOWN), at(t.X, (y0 + y1) / 2, 0),
                     at(t.X, y1, 0), at(t.X, y1, MOUSEEVENTF_LEFTUP)};
    for (INPUT& in : moves) {
      SendInput(1, &in, sizeof in);
      app_.Settle(1);
    }
    // The pointer leaves the window again, as it was for the other roads.
    INPUT away = at(0, 0, 0);
    SendInput(1, &away, sizeof away);
    return true;
  }

  // The first index the chart shows, found by matching its first label to
  // the model's rows (labels are unique); -1 when no label is shown.
  int FirstShown(const TShown& s) const {
    if (s.Labels.empty()) return -1;
    const auto it = std::find(model_.Labels.begin(), model_.Labels.end(), s.Labels.front());
    return it == model_.Labels.end() ? -1 : int(it - model_.Labels.begin());
  }

  // Empty when chart, thumb and model agree; first: where the chart starts.
  std::string Check(int expectFirst, int& first) {
    app_.Settle(2);
    const Json j = SaveChart(c_, "e2e_scroll_property.rmc");
    const Json* bars = BarRegion(j);
    if (!bars) return "no chart file";
    const TShown shown = ShownIn(*bars);
    first = FirstShown(shown);
    std::ostringstream o;
    // With no bar shown the file cannot tell the first index (nor can the user).
    if (expectFirst >= 0 && first >= 0 && first != expectFirst)
      o << "shows from " << first << ", not " << expectFirst << "; ";
    if (first >= 0) model_.Learn(first, shown);
    const int highest = model_.Highest();
    const TThumb t = FindThumb(c_.Chart);
    if (t.Shown != (highest > 0))
      o << "bar " << (t.Shown ? "shown" : "hidden") << " for highest " << highest << "; ";
    if (t.Shown && highest > 0 && first >= 0) {
      const int want = t.TrackTop + int((long long)(t.TrackLen - t.Len) * first / highest);
      if (t.Top < 0 || std::abs(t.Top - want) > 2)
        o << "thumb at y " << t.Top << ", not " << want << " for row " << first << " of " << highest << "; ";
    }
    return o.str() + colprop::Disagreement(model_, first < 0 ? 0 : first, shown);
  }

  std::string Step(std::mt19937& rng, int tag, int before, int& expectFirst, bool& dragged) {
    const int highest = model_.Highest();
    // A move from an unknown first index lands anywhere.
    auto clamp = [&](int v) { return before < 0 ? -1 : v < 0 ? 0 : (v > highest ? highest : v); };
    expectFirst = -1;
    switch (rng() % 12) {
      case 0: {
        static const int kRows[] = {0, 1, 3, 76, 3000};
        const int rows = kRows[rng() % 5];
        NewData(rows, tag);
        expectFirst = 0;
        return "new data " + std::to_string(rows);
      }
      case 1: {
        const bool up = rng() % 2;
        ClickUpDown(up);
        app_.Settle(1);
        model_.Asked = EditCount();
        return std::string("up-down ") + (up ? "up" : "down");
      }
      case 2: {
        static const int kTyped[] = {0, 3, 10, 200};
        Type(kTyped[rng() % 4]);
        app_.Settle(1);
        model_.Asked = EditCount();
        return "typed " + std::to_string(model_.Asked);
      }
      case 3:
      case 4: {
        static const WPARAM kCodes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
        static const int kMoves[] = {-1, 1, -32, 32};
        const int k = int(rng() % 4);
        SendMessageA(c_.Chart, WM_VSCROLL, kCodes[k], 0);
        expectFirst = clamp(before + kMoves[k]);
        return "scroll bar " + std::to_string(kMoves[k]);
      }
      case 5:
      case 6: {
        static const WPARAM kKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
        const int k = int(rng() % 6);
        SendMessageA(c_.Chart, WM_KEYDOWN, kKeys[k], 0);
        SendMessageA(c_.Chart, WM_KEYUP, kKeys[k], 0);
        const int moved[] = {before - 1, before + 1, before - 32, before + 32, 0, highest};
        expectFirst = k >= 4 ? moved[k] : clamp(moved[k]);
        return "key " + std::to_string(kKeys[k]);
      }
      case 7: {
        const bool towardsUser = rng() % 2;
        SendMessageA(c_.Chart, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(towardsUser ? -120 : 120))), 0);
        expectFirst = clamp(before + (towardsUser ? 1 : -1));
        return towardsUser ? "wheel down" : "wheel up";
      }
      case 8:
      case 9: {
        const double to = double(rng() % 101) / 100.0;
        dragged = DragThumb(to);
        return "thumb to " + std::to_string(to);
      }
      default:
        Click(c_.RandomColorsButton);
        model_.RandomColours(std::vector<std::optional<uint32_t>>(size_t(model_.Rows())));
        return "random colours";
    }
  }

  TModel model_;
};

TEST_F(ScrollProperty, LabelsValuesColoursAndThumbAgreeAfterEveryStep) {
  // The start: Label1 .. Label7 in the bar colour, the thumb at the top.
  int first = -1;
  for (int i = 0; i < 100; ++i) {
    model_.Labels.push_back("Label" + std::to_string(i + 1));
    model_.Values.push_back(0);
  }
  {
    const Json j = SaveChart(c_, "e2e_scroll_property.rmc");
    ASSERT_NE(BarRegion(j), nullptr);
    const TShown s = ShownIn(*BarRegion(j));
    model_.Values.assign(s.Values.begin(), s.Values.end());
    model_.Values.resize(100, 0);
    model_.Colours.assign(100, colprop::kBarColor);
    ASSERT_EQ(colprop::Disagreement(model_, 0, s), "");
  }
  NewData(76, 0);
  ASSERT_EQ(Check(0, first), "");
  std::mt19937 rng(13);
  int drags = 0;
  for (int i = 1; i <= 60; ++i) {
    int expectFirst = -1;
    bool dragged = false;
    const int before = first;
    const std::string step = Step(rng, i, before, expectFirst, dragged);
    const std::string bad = Check(expectFirst, first);
    ASSERT_EQ(bad, "") << "step " << i << ": " << step;
    drags += dragged && first != before;
  }
  EXPECT_GT(drags, 0) << "no drag of the thumb moved it";
}

}  // namespace

namespace {

// "Random colors" while no rows are loaded, then rows: they have the bar colour.
TEST_F(ScrollProperty, RowsAfterRandomColoursOfNoRowsHaveTheBarColour) {
  NewData(0, 1);
  Click(c_.RandomColorsButton);
  model_.RandomColours({});
  NewData(3, 2);
  int first = -1;
  ASSERT_EQ(Check(0, first), "");
  const Json j = SaveChart(c_, "e2e_scroll_property.rmc");
  ASSERT_NE(BarRegion(j), nullptr);
  EXPECT_EQ(ShownIn(*BarRegion(j)).Colours, std::vector<uint32_t>(3, colprop::kBarColor));
}

}  // namespace
