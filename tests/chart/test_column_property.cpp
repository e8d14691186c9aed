// The column component as a property: random sequences (fixed seeds) of new
// data, count changes, scrolls by every road of the scroll bar and random
// colours, and after each step the bars the library would show must be the
// visible rows from the scroll bar's position, with their own labels, values
// and colours, and the bar's range must end where the last rows fill the view.
// What the library holds is replayed from the recording stand-in's log, with
// the library's rule that a range past its list is refused.
#include <gtest/gtest.h>

#include <random>

#include "chart/ColorTable.h"
#include "chart/nuRMChartColumn.h"
#include "core/Scheme.h"
#include "tests/chart/ColumnAgreement.h"
#include "tests/chart/MainChartSheet.h"
#include "tests/chart/RecordingRmc.h"
#include "tests/support/ChartParts.h"
#include "tests/support/WinTestSupport.h"

namespace {

using colprop::TModel;
using colprop::TShown;

// The arguments of a log line "NAME(a,b,[c,d],\"e\")", split at the commas
// outside brackets and quotes.
std::vector<std::string> Args(const std::string& line) {
  std::vector<std::string> out;
  const size_t open = line.find('(');
  std::string cur;
  int depth = 0;
  bool quoted = false;
  for (size_t i = open + 1; i + 1 < line.size(); ++i) {
    const char ch = line[i];
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch == '[') ++depth;
    if (!quoted && ch == ']') --depth;
    if (!quoted && depth == 0 && ch == ',') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  out.push_back(cur);
  return out;
}
template <class T>
std::vector<T> List(const std::string& arg, int base) {
  std::vector<T> out;
  std::string inner = arg.substr(1, arg.size() - 2);
  size_t from = 0;
  while (from < inner.size()) {
    size_t comma = inner.find(',', from);
    if (comma == std::string::npos) comma = inner.size();
    const std::string item = inner.substr(from, comma - from);
    out.push_back(base == 16 ? T(std::stoul(item, nullptr, 16)) : T(std::stod(item)));
    from = comma + 1;
  }
  return out;
}

// The bar region of the library as the column's calls leave it.
struct TEcho {
  std::vector<double> Values;
  int VFrom = 0, VTo = 0;
  std::vector<uint32_t> Colours;
  std::vector<std::string> Labels;
  int LFrom = 0, LTo = 0;
  int Slots = 7;
  int RndCalls = 0;  // RMC_RND calls seen

  static bool RangeOk(int from, int to, size_t n) {
    if (from < 0 || to < 0) return false;
    if (from == 0 && to == 0) return true;
    return to >= std::max(from, 1) && size_t(to) <= n;
  }
  static void Window(int from, int to, size_t n, size_t& first, size_t& last) {
    if (from <= 0 && to <= 0) {
      first = 0;
      last = n;
      return;
    }
    last = std::min(to <= 0 ? n : size_t(to), n);
    first = std::min(from <= 1 ? size_t(0) : size_t(from - 1), last);
  }
  // Takes the log's new lines and clears it (the RMC_RND counter runs on).
  void Replay() {
    for (const std::string& line : rmcrec::Log()) Take(line);
    rmcrec::Log().clear();
  }
  void Take(const std::string& line) {
    const std::string name = line.substr(0, line.find('('));
    const std::vector<std::string> a = Args(line);
    if (name == "RMC_RND") {
      ++RndCalls;
    } else if (name == "RMC_ADDBARSERIES") {
      Values = List<double>(a[2], 10);
      VFrom = VTo = 0;
    } else if (name == "RMC_ADDLABELAXIS") {
      Slots = std::stoi(a[4]);
    } else if (name == "RMC_SETSERIESDATA") {
      Values = List<double>(a[3], 10);
      VFrom = VTo = 0;
    } else if (name == "RMC_SETSERIESDATARANGE") {
      const int from = std::stoi(a[3]), to = std::stoi(a[4]);
      if (RangeOk(from, to, Values.size())) VFrom = from, VTo = to;
    } else if (name == "RMC_SETSINGLEBARCOLORS") {
      Colours = List<uint32_t>(a[2], 16);
    } else if (name == "RMC_SETLAXLABELS") {
      const std::string text = a[2].substr(1, a[2].size() - 2);
      Labels.clear();
      for (size_t from = 0; from < text.size();) {
        size_t star = text.find('*', from);
        if (star == std::string::npos) star = text.size();
        Labels.push_back(text.substr(from, star - from));
        from = star + 1;
      }
      LFrom = LTo = 0;
    } else if (name == "RMC_SETLAXLABELSRANGE") {
      const int from = std::stoi(a[2]), to = std::stoi(a[3]);
      if (RangeOk(from, to, Labels.size())) LFrom = from, LTo = to;
    } else if (name == "RMC_SETLAXCOUNT") {
      Slots = std::stoi(a[2]);
    }
  }
  // The bars drawn: the slots, each with the value, label and colour it gets.
  TShown Shown() const {
    size_t vf, vl, lf, ll;
    Window(VFrom, VTo, Values.size(), vf, vl);
    Window(LFrom, LTo, Labels.size(), lf, ll);
    const size_t slots = Slots > 0 ? size_t(Slots) : std::max<size_t>(vl - vf, 1);
    TShown s;
    for (size_t i = 0; i < slots && vf + i < vl; ++i) {
      s.Values.push_back(Values[vf + i]);
      s.Colours.push_back(i < Colours.size() ? Colours[i] : 0);
    }
    for (size_t i = 0; i < slots && lf + i < ll; ++i) s.Labels.push_back(Labels[lf + i]);
    return s;
  }
};

// What the column's count input reads: the count edit of the main window.
struct TCountEdit {
  int Count = 7;
  void Var(TData& v, uint16_t) { v = MakeInt(Count); }
};

class ColumnProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    form = winlib::TWinObj::NewForm(nullptr, "column property");
    form->SetSize(690, 559);
    chart = std::make_unique<TNURMChart>(form.get());
    mainsheet::SetChart(*chart);
    chart->ScrollBars = horizontal ? 1 : 2;
    chart->Init();
    form->Show();
    EnableDispatch();
    StartColumn(100, 7, true);
  }
  // A new column on the chart, started as the form's start does. The model
  // and the replayed library state begin anew (the log covers only this column).
  void StartColumn(int total, int count, bool randomValues) {
    column.reset();
    column = std::make_unique<TNURMChartColumn>();
    TNURMChartColumn& c = *column;
    mainsheet::SetColumn(c, chart.get());
    c.RandomValues = randomValues;
    c.Total = total;
    c.Count = count;
    edit.Count = count;
    MakeLink<&TCountEdit::Var>(0, c.DataCount, &edit);
    rmcrec::Reset();
    echo = TEcho{};
    RunStartHandlers();
    // The start-up fill: Label1, Label2 ..., the stand-in's values 0, 1 ...
    model = TModel{};
    model.Asked = count;
    for (int i = 0; i < total; ++i) {
      model.Labels.push_back("Label" + std::to_string(i + 1));
      model.Values.push_back(randomValues ? rmcrec::RndValue(i, 0, 100) : i);
    }
    model.Colours.assign(size_t(total), colprop::kBarColor);
  }
  void TearDown() override { testwin::FreeChartParts(form, chart, column); }
  HWND Host() const { return chart->Window->Handle(); }
  SCROLLINFO Bar() const {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Host(), horizontal ? SB_HORZ : SB_VERT, &si);
    return si;
  }
  // The thumb dragged to a fraction of the track, through Win32's own
  // tracking loop: the button goes down on the thumb, the loop takes the
  // queued move and release.
  void DragThumb(double fraction) {
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof sbi;
    if (!GetScrollBarInfo(Host(), horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, &sbi)) return;
    if (sbi.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) return;
    const RECT& r = sbi.rcScrollBar;
    // Along the bar: y for the vertical one, x for the horizontal one.
    const int start = (horizontal ? r.left : r.top) + sbi.dxyLineButton;
    const int len = (horizontal ? r.right : r.bottom) - sbi.dxyLineButton - start;
    const int across = horizontal ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
    const int thumb = (horizontal ? r.left : r.top) + (sbi.xyThumbTop + sbi.xyThumbBottom) / 2;
    const int along = start + int(fraction * len);
    POINT to = horizontal ? POINT{along, across} : POINT{across, along};
    ScreenToClient(Host(), &to);
    PostMessageA(Host(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageA(Host(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    const LPARAM press = horizontal ? MAKELPARAM(thumb, across) : MAKELPARAM(across, thumb);
    SendMessageA(Host(), WM_NCLBUTTONDOWN, horizontal ? HTHSCROLL : HTVSCROLL, press);
  }
  void Key(WPARAM vk) { SendMessageA(Host(), WM_KEYDOWN, vk, 0); }
  void Wheel(int delta) { SendMessageA(Host(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(delta))), 0); }
  void Line(WPARAM code) { SendMessageA(Host(), horizontal ? WM_HSCROLL : WM_VSCROLL, code, 0); }
  void SetCount(int n) {
    edit.Count = n;
    TData v = MakeInt(n);
    column->ActSetCount(v, 0);
  }

  // One random step; returns its name. expectFirst: where a scroll must
  // land, from the first index shown before it (-1: anywhere in range).
  std::string Step(std::mt19937& rng, int tag, int before, int& expectFirst) {
    const int highest = model.Highest();
    auto clamp = [&](int v) { return v < 0 ? 0 : (v > highest ? highest : v); };
    // With a horizontal bar the page keys, Home, End and the wheel move the
    // vertical one, which is not there: nothing moves.
    auto vertical = [&](int v) { return horizontal ? before : v; };
    expectFirst = -1;
    switch (rng() % 14) {
      case 0: {
        static const int kRows[] = {0, 1, 3, 76, 3000};
        const int rows = kRows[rng() % 5];
        TData v = MakeStr(model.NewData(rows, tag));
        column->ActSetData(v, 0);
        expectFirst = 0;
        return "new data " + std::to_string(rows);
      }
      case 1:
      case 2: {
        // The up-down: 3 to 10, one step a click; the edit then says its position.
        const bool up = rng() % 2;
        updown = std::min(10, std::max(3, updown + (up ? 1 : -1)));
        model.Asked = updown;
        SetCount(updown);
        return std::string("up-down ") + (up ? "up" : "down");
      }
      case 3: {
        static const int kTyped[] = {0, 3, 10, 200};
        model.Asked = kTyped[rng() % 4];
        SetCount(model.Asked);
        return "count " + std::to_string(model.Asked);
      }
      case 4: {
        const bool down = rng() % 2;
        Line(down ? SB_LINEDOWN : SB_LINEUP);
        expectFirst = clamp(before + (down ? 1 : -1));
        return down ? "line down" : "line up";
      }
      case 5: {
        const bool down = rng() % 2;
        Line(down ? SB_PAGEDOWN : SB_PAGEUP);
        expectFirst = clamp(before + (down ? 32 : -32));
        return down ? "page down" : "page up";
      }
      case 6: {
        const bool down = rng() % 2;
        Key(down ? VK_NEXT : VK_PRIOR);
        expectFirst = vertical(clamp(before + (down ? 32 : -32)));
        return down ? "Page Down key" : "Page Up key";
      }
      case 7: {
        const bool down = rng() % 2;
        if (horizontal)
          Key(down ? VK_RIGHT : VK_LEFT);
        else
          Key(down ? VK_DOWN : VK_UP);
        expectFirst = clamp(before + (down ? 1 : -1));
        return down ? "Down/Right key" : "Up/Left key";
      }
      case 8:
        Key(VK_HOME);
        expectFirst = vertical(0);
        return "Home";
      case 9:
        Key(VK_END);
        expectFirst = vertical(highest);
        return "End";
      case 10: {
        const bool towardsUser = rng() % 2;
        Wheel(towardsUser ? -WHEEL_DELTA : WHEEL_DELTA);
        expectFirst = vertical(clamp(before + (towardsUser ? 1 : -1)));
        return towardsUser ? "wheel down" : "wheel up";
      }
      case 11:
      case 12: {
        const double to = double(rng() % 1001) / 1000.0;
        DragThumb(to);
        return "thumb to " + std::to_string(to);
      }
      default: {
        echo.Replay();
        std::vector<std::optional<uint32_t>> fresh;
        for (int i = 0; i < model.Rows(); ++i)
          fresh.push_back(ChartColor(rmcrec::RndValue(echo.RndCalls + i, 1, 170)));
        model.RandomColours(fresh);
        TData none;
        column->ActRandomColors(none, 0);
        return "random colours";
      }
    }
  }

  // Empty when the library, the scroll bar and the model agree.
  std::string Check(int expectFirst) {
    testwin::PumpMessages();
    echo.Replay();
    const SCROLLINFO si = Bar();
    std::ostringstream o;
    const int highest = model.Highest();
    if (highest > 0 && int(si.nMax) - int(si.nPage) + 1 != highest)
      o << "bar range " << si.nMin << ".." << si.nMax << " page " << si.nPage << " for highest " << highest
        << "; ";
    if (highest <= 0 && int(si.nMax) - int(si.nPage) + 1 > 0) o << "bar can move over all rows; ";
    if (expectFirst >= 0 && si.nPos != expectFirst)
      o << "thumb at " << si.nPos << ", not " << expectFirst << "; ";
    return o.str() + colprop::Disagreement(model, si.nPos, echo.Shown());
  }

  void Run(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    ASSERT_EQ(Check(0), "");
    int thumbMoves = 0;
    for (int i = 0; i < steps; ++i) {
      int expectFirst = -1;
      const int before = Bar().nPos;
      const std::string step = Step(rng, int(seed) * 1000 + i, before, expectFirst);
      const std::string bad = Check(expectFirst);
      ASSERT_EQ(bad, "") << "seed " << seed << ", step " << i << ": " << step;
      if (step.rfind("thumb", 0) == 0 && Bar().nPos != before) ++thumbMoves;
    }
    // The thumb road was really taken, not skipped.
    EXPECT_GT(thumbMoves, 0) << "seed " << seed;
  }

  std::unique_ptr<winlib::TWinObj> form;
  std::unique_ptr<TNURMChart> chart;
  std::unique_ptr<TNURMChartColumn> column;
  TCountEdit edit;
  TEcho echo;
  TModel model;
  int updown = 7;
  bool horizontal = false;  // the chart's scroll bar: horizontal or vertical
};

// The same chart with a horizontal scroll bar.
class ColumnPropertyHorizontal : public ColumnProperty {
 protected:
  ColumnPropertyHorizontal() { horizontal = true; }
};

TEST_F(ColumnProperty, Seed1) { Run(1, 300); }
TEST_F(ColumnProperty, Seed2) { Run(2, 300); }
TEST_F(ColumnProperty, Seed3) { Run(3, 300); }
TEST_F(ColumnPropertyHorizontal, Seed4) { Run(4, 300); }

// The start shows the rows there are: a count larger than Total, a count of
// 0 and no points at all.
TEST_F(ColumnProperty, StartUpShowsTheRowsThereAre) {
  const struct { int total, count; } cases[] = {{3, 7}, {100, 0}, {0, 7}, {100, 200}, {100, 7}};
  for (const auto& c : cases) {
    StartColumn(c.total, c.count, false);
    EXPECT_EQ(Check(0), "") << c.total << " points, count " << c.count;
    Line(SB_LINEDOWN);
    EXPECT_EQ(Check(c.total > c.count ? 1 : 0), "") << c.total << " points, count " << c.count;
  }
}

// Every row of 100,000 is reached by End, the thumb at the bottom, and line
// steps back from there.
TEST_F(ColumnProperty, EveryRowOfAHundredThousandCanBeReached) {
  TData v = MakeStr(model.NewData(100000, 9));
  column->ActSetData(v, 0);
  ASSERT_EQ(Check(0), "");
  Key(VK_END);
  ASSERT_EQ(Check(100000 - 7), "");
  Key(VK_HOME);
  DragThumb(1.0);
  ASSERT_EQ(Check(100000 - 7), "");
  Line(SB_LINEUP);
  ASSERT_EQ(Check(100000 - 8), "");
  Wheel(-WHEEL_DELTA);
  ASSERT_EQ(Check(100000 - 7), "");
  DragThumb(0.8);
  ASSERT_EQ(Check(-1), "");
  EXPECT_GT(Bar().nPos, 65535);  // past what a 16-bit thumb position could say
}

}  // namespace
