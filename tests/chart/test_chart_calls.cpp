// The chart and column components against the recording stand-in: the exact
// library calls of Init, of every action and of the scroll handlers. CTest
// runs every case in its own process, so each starts with chart id 10001 and
// region 1, as a program does.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/ColorTable.h"
#include "chart/nuRMChartColumn.h"
#include "core/Scheme.h"
#include "tests/chart/MainChartSheet.h"
#include "tests/chart/RecordingRmc.h"
#include "tests/core/Recorder.h"
#include "tests/support/ChartParts.h"
#include "tests/support/WinTestSupport.h"

namespace {

using Log = std::vector<std::string>;

using mainsheet::kAxisText;

// "[a,a+1,...]" for n numbers from a.
std::string Seq(int from, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(from + i);
  return s + "]";
}
std::string Same(const char* hex, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string(hex);
  return s + "]";
}
// The log without the RMC_RND lines.
Log Calls() {
  Log out;
  for (const std::string& l : rmcrec::Log())
    if (l.rfind("RMC_RND(", 0) != 0) out.push_back(l);
  return out;
}
std::string Size(const TNURMChart& c) {
  return std::to_string(c.Window->ClientWidth()) + "," + std::to_string(c.Window->ClientHeight());
}

// A data source for the column's inputs: answers Answers[index].
struct TSource {
  std::vector<TData> Answers;
  void Var(TData& v, uint16_t i) { v = Answers[i]; }
};

// The main window's chart and column, on a real form.
class ChartFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rmcrec::Reset();
    form = winlib::TWinObj::NewForm(nullptr, "chart test");
    form->SetSize(690, 559);
  }
  void TearDown() override { testwin::FreeChartParts(form, chart, column); }
  void MakeChart(uint8_t scrollBars = 2) {
    chart = std::make_unique<TNURMChart>(form.get());
    mainsheet::SetChart(*chart);
    chart->ScrollBars = scrollBars;
    chart->Init();
  }
  void MakeColumn() {
    column = std::make_unique<TNURMChartColumn>();
    mainsheet::SetColumn(*column, chart.get());
  }
  // Both made and started, the log cleared.
  void Start(uint8_t scrollBars = 2) {
    MakeChart(scrollBars);
    MakeColumn();
    EnableDispatch();
    RunStartHandlers();
    rmcrec::Reset();
  }
  void Scroll(UINT msg, WPARAM code) { SendMessageA(chart->Window->Handle(), msg, code, 0); }

  std::unique_ptr<winlib::TWinObj> form;
  std::unique_ptr<TNURMChart> chart;
  std::unique_ptr<TNURMChartColumn> column;
};

TEST_F(ChartFixture, InitCreatesTheChartWithCaptionStrip) {
  MakeChart();
  const std::string size = Size(*chart);
  // The font colour 0x808000 is teal as a window colour: 0xFF008080 for the library.
  EXPECT_EQ(Calls(),
            (Log{
                "RMC_CREATECHART(RMChart,10001,0,0," + size + ",FFF0F8FF,3,0,\"paper.jpg\",\"Tahoma\",1,0)",
                "RMC_ADDREGIONI(10001,5,5,-5,24,\"\",0)",  // up to 5 px from the right edge
                "RMC_ADDCAPTIONI(10001,1,FFFFFFFE,FF008080,14,1,\"\")",
                "RMC_SETCAPTIONTEXT(10001,1,\"Numbra RMChart demo chart\")",
                "RMC_SETTOOLTIPS(10001,1)",  // the program shows values under the mouse
                "RMC_SETCTRLSIZE(10001," + size + ",0,1)",
            }));
  EXPECT_EQ(chart->Window->ClassName(), "RMChart");
  EXPECT_TRUE(chart->Window->Style() & WS_VSCROLL);
  ASSERT_NE(chart->Scroll(), nullptr);
}

// Each WM_SHOWWINDOW sent to a window of this thread while the hook was set:
// the window, and whether it is shown (else hidden).
std::vector<std::pair<HWND, bool>>* g_shows = nullptr;
LRESULT CALLBACK RecordShow(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && g_shows && m->message == WM_SHOWWINDOW)
    g_shows->push_back({m->hwnd, m->wParam != 0});
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Init shows the host afresh: its OnHide, then its OnShow, as always, but the
// visible host is not hidden and shown (each a round trip to the window
// server), on a form not shown yet and on one shown.
TEST_F(ChartFixture, InitShowsTheHostAfreshWithoutHidingIt) {
  for (bool formShown : {false, true}) {
    SCOPED_TRACE(formShown);
    if (formShown) form->Show();
    const LiveDispatch live;
    Recorder events;
    auto c = std::make_unique<TNURMChart>(form.get());
    mainsheet::SetChart(*c);
    MakeLink<&Recorder::ActRecord>(1, c->OnHide, &events);
    MakeLink<&Recorder::ActRecord>(2, c->OnShow, &events);
    std::vector<std::pair<HWND, bool>> shows;
    g_shows = &shows;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordShow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    c->Init();
    UnhookWindowsHookEx(hook);
    g_shows = nullptr;
    HWND host = c->Window->Handle();
    // Only the one of its creation with WS_VISIBLE.
    EXPECT_EQ(std::count(shows.begin(), shows.end(), std::pair{host, true}), 1);
    EXPECT_EQ(std::count(shows.begin(), shows.end(), std::pair{host, false}), 0);
    EXPECT_EQ(events.Seen, (std::vector<std::string>{"r:@1", "r:@2"}));
    EXPECT_TRUE(c->Window->Visible());
    EXPECT_EQ(IsWindowVisible(c->Window->Handle()) != 0, formShown);
  }
}

TEST_F(ChartFixture, ChartIdsAndRegionsCountPerProcess) {
  MakeChart();
  auto second = std::make_unique<TNURMChart>(form.get());
  second->Caption = "";  // DataCaption unlinked, Caption empty: empty caption
  second->Init();
  EXPECT_EQ(chart->ChartId, 10001);
  EXPECT_EQ(second->ChartId, 10002);
  EXPECT_EQ(chart->CaptionRegion, 1);
  EXPECT_EQ(second->CaptionRegion, 2);
  EXPECT_EQ(second->Scroll(), nullptr);
  EXPECT_EQ(Calls()[9], "RMC_SETCAPTIONTEXT(10002,2,\"\")");
  rmcrec::Reset();
  second.reset();
  EXPECT_EQ(Calls(), Log{"RMC_DELETECHART(10002)"});
}

TEST_F(ChartFixture, ActionsMakeTheirCalls) {
  MakeChart();
  rmcrec::Reset();
  struct {
    void (TNURMChart::*act)(TData&, uint16_t);
    TData value;
    Log calls;
  } cases[] = {
      {&TNURMChart::ActSetBgColor, MakeInt(52), {"RMC_SETCTRLBGCOLOR(10001,00000000)", "RMC_DRAW(10001)"}},
      {&TNURMChart::ActSetBgColor, MakeInt(163), {"RMC_SETCTRLBGCOLOR(10001,FFFFFFFE)", "RMC_DRAW(10001)"}},
      {&TNURMChart::ActSetBgColor, MakeInt(256), {"RMC_SETCTRLBGCOLOR(10001,FFF0F8FF)", "RMC_DRAW(10001)"}},
      {&TNURMChart::ActSetStyle, MakeInt(5), {"RMC_SETCTRLSTYLE(10001,5)", "RMC_DRAW(10001)"}},
      // the style chosen last is sent again before the picture
      {&TNURMChart::ActSetImage,
       MakeStr("seasky.jpg"),
       {"RMC_SETCTRLSTYLE(10001,5)", "RMC_SETCTRLBGIMAGE(10001,\"seasky.jpg\")", "RMC_DRAW(10001)"}},
      {&TNURMChart::ActSetCaption,
       MakeStr("New"),
       {"RMC_SETCAPTIONTEXT(10001,1,\"New\")", "RMC_DRAW(10001)"}},
      {&TNURMChart::ActSaveFile, MakeStr("MyChart.rmc"), {"RMC_WRITERMCFILE(10001,\"MyChart.rmc\")"}},
      {&TNURMChart::ActLoadFile,
       MakeStr("4 regions.rmc"),
       {"RMC_CREATECHARTFROMFILE(RMChart,10001,0,0,0,\"4 regions.rmc\")",
        "RMC_SETCTRLSIZE(10001," + Size(*chart) + ",0,1)"}},
  };
  for (auto& c : cases) {
    rmcrec::Reset();
    (chart.get()->*c.act)(c.value, 0);
    EXPECT_EQ(Calls(), c.calls) << c.calls.front();
  }
  EXPECT_EQ(chart->CurFileName, "4 regions.rmc");
  // A FileName property wins over the arriving value when DataFileName is unlinked.
  chart->FileName = "def.rmc";
  rmcrec::Reset();
  TData v = MakeStr("other.rmc");
  chart->ActSaveFile(v, 0);
  EXPECT_EQ(Calls(), Log{"RMC_WRITERMCFILE(10001,\"def.rmc\")"});
}

TEST_F(ChartFixture, PaintAndResizeReachTheirPoints) {
  MakeChart();
  struct TCounter {
    int n = 0;
    void Act(TData&, uint16_t) { ++n; }
  } paints;
  MakeLink<&TCounter::Act>(0, chart->OnPaint, &paints);
  EnableDispatch();
  form->Show();
  chart->Window->Invalidate();
  UpdateWindow(chart->Window->Handle());
  EXPECT_GE(paints.n, 1);
  rmcrec::Reset();
  form->SetSize(790, 659);  // anchored on all sides: the host grows by 100 x 100
  // What the form component's Resized sends to every child.
  SendMessageA(chart->Window->Handle(), ReanchorMessage, 0, 0);
  testwin::PumpMessages();
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().back(), "RMC_SETCTRLSIZE(10001," + Size(*chart) + ",0,1)");
  EXPECT_EQ(chart->Window->Width(), 625);
}

TEST_F(ChartFixture, ColumnInitFillsRegionGridAxesAndSeries) {
  MakeChart();
  MakeColumn();
  rmcrec::Reset();
  EnableDispatch();
  RunStartHandlers();
  std::string labels;
  for (int i = 1; i <= 100; ++i) labels += "Label" + std::to_string(i) + "*";
  // RMC_RND(0,100) of the stand-in returns 0, 1, 2 ...: the n-th value is n.
  EXPECT_EQ(Calls(), (Log{
                         "RMC_ADDREGION(10001,10,35,-5,-5,\"Numbra buider software sreate RMChart\",0)",
                         "RMC_ADDGRID(10001,2,FF5F9EA0,1,0,0,0,0,0)",
                         "RMC_ADDDATAAXIS(10001,2,4,0,100,11,8,00000000,00FFFFFF,3,0,\"\",\"" +
                             std::string(kAxisText) + "\",\"\",0)",
                         "RMC_ADDLABELAXIS(10001,2,\"\",1,7,5,8,00000000,0,00FFFFFF,3,\"\")",
                         "RMC_ADDBARSERIES(10001,2," + Seq(0, 100) + ",100,1,7,0,00000000,1,1,1,1,0)",
                         "RMC_SETSERIESDATARANGE(10001,2,1,0,7)",
                         "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 7) + ",7)",
                         "RMC_SETLAXLABELS(10001,2,\"" + labels + "\")",
                         "RMC_SETLAXLABELSRANGE(10001,2,0,7)",
                         "RMC_SETCTRLSIZE(10001," + Size(*chart) + ",0,1)",
                         "RMC_DRAW(10001)",
                     }));
  EXPECT_EQ(std::count(rmcrec::Log().begin(), rmcrec::Log().end(), "RMC_RND(0,100)"), 100);
  // The scroll range: 100 points, 7 visible.
  EXPECT_EQ(chart->Scroll()->VMax, 93);
}

TEST_F(ChartFixture, ColumnInitRandomColoursAndVerticalPlacement) {
  MakeChart();
  MakeColumn();
  column->Total = 3;
  column->RandomValues = 0;
  column->RandomColors = 1;
  column->Horizontal = 0;
  column->AutoFill = 1;
  rmcrec::Reset();
  EnableDispatch();
  RunStartHandlers();
  // A range of 0 positions fits in one page: Win32 hides the bar, the host's
  // client area grows and the chart follows it.
  const std::string size = Size(*chart);
  const Log all = rmcrec::Log();
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ((Log{all[0], all[1], all[2], all[3]}), (Log{"RMC_SETCTRLSIZE(10001," + size + ",0,1)",
                                                        "RMC_RND(1,60)", "RMC_RND(1,60)", "RMC_RND(1,60)"}));
  Log calls = Calls();
  calls.erase(calls.begin());
  EXPECT_EQ(calls[2].substr(0, 26), "RMC_ADDDATAAXIS(10001,2,1,");
  // Count 7 of 3 points: three slots, each with its bar.
  EXPECT_EQ(calls[3], "RMC_ADDLABELAXIS(10001,2,\"\",1,3,8,8,00000000,0,00FFFFFF,3,\"\")");
  EXPECT_EQ(calls[4], "RMC_ADDBARSERIES(10001,2,[0,1,2],3,1,7,0,00000000,0,1,1,1,0)");
  // 7 visible of 3 points: the colours handed over are the 3 there are.
  char expect[128];
  std::snprintf(expect, sizeof expect, "RMC_SETSINGLEBARCOLORS(10001,2,[%08X,%08X,%08X],3)", ChartColor(1),
                ChartColor(2), ChartColor(3));
  EXPECT_EQ(calls[6], expect);
}

TEST_F(ChartFixture, ColumnWithoutChartMakesNoCall) {
  MakeColumn();
  rmcrec::Reset();
  EnableDispatch();
  RunStartHandlers();
  EXPECT_TRUE(Calls().empty());
  TData v = MakeStr("a;1");
  column->ActSetData(v, 0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ChartFixture, VerticalScrollShowsTheNextBars) {
  Start();
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Calls(), (Log{
                         "RMC_SETSERIESDATA(10001,2,1," + Seq(1, 7) + ",7,0)",
                         "RMC_SETSERIESDATARANGE(10001,2,1,1,7)",
                         "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 7) + ",7)",
                         "RMC_SETLAXLABELSRANGE(10001,2,2,8)",
                         "RMC_DRAW(10001)",
                     }));
  // End of scroll keeps the position: the same first index makes no call.
  rmcrec::Reset();
  Scroll(WM_VSCROLL, SB_ENDSCROLL);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(column->FirstIndex, 1);
  // Keys and the wheel reach the same handler.
  rmcrec::Reset();
  SendMessageA(chart->Window->Handle(), WM_KEYDOWN, VK_END, 0);
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().front(), "RMC_SETSERIESDATA(10001,2,1," + Seq(93, 7) + ",7,0)");
  rmcrec::Reset();
  SendMessageA(chart->Window->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA)), 0);
  EXPECT_EQ(Calls().front(), "RMC_SETSERIESDATA(10001,2,1," + Seq(92, 7) + ",7,0)");
}

TEST_F(ChartFixture, HorizontalScrollKeepsTheCountOfItsRangeAndSetsNoDataRange) {
  Start(1);
  // A count re-read here would show more bars than the scroll range was made for.
  column->Count = 5;
  Scroll(WM_HSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Calls(), (Log{
                         "RMC_SETSERIESDATA(10001,2,1," + Seq(1, 7) + ",7,0)",
                         "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 7) + ",7)",
                         "RMC_SETLAXLABELSRANGE(10001,2,2,8)",
                         "RMC_DRAW(10001)",
                     }));
}

TEST_F(ChartFixture, SetDataParsesRowsAndShowsThemFromTheTop) {
  Start();
  for (int i = 0; i < 3; ++i) Scroll(WM_VSCROLL, SB_LINEDOWN);
  ASSERT_EQ(column->FirstIndex, 3);
  rmcrec::Reset();
  TData v = MakeStr("1950\xE3;83\r\n42\r\na;\r\n1,5\r\n2e3\r\n-7kg");
  column->ActSetData(v, 0);
  // The new range (0) hides the bar first: the chart follows the wider client area.
  EXPECT_EQ(Calls(), (Log{
                         "RMC_SETCTRLSIZE(10001," + Size(*chart) + ",0,1)",
                         "RMC_SETSERIESDATA(10001,2,1,[83,42,0,1,2000,-7],6,0)",
                         "RMC_SETLAXCOUNT(10001,2,6)",
                         "RMC_SETLAXTICKCOUNT(10001,2,6)",
                         "RMC_SETSERIESDATARANGE(10001,2,1,1,6)",
                         "RMC_SETLAXLABELS(10001,2,\"1950\xE3*42*a*1,5*2e3*-7kg*\")",
                         "RMC_SETLAXLABELSRANGE(10001,2,1,6)",
                         "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 6) + ",6)",
                         "RMC_DRAW(10001)",
                     }));
  // The values, labels and colours of rows 0 to 5, and the thumb at the top.
  EXPECT_EQ(column->FirstIndex, 0);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(chart->Window->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, 0);
  EXPECT_EQ(column->PointCount, 6);
  EXPECT_EQ(column->Colors.size(), 100u);
  EXPECT_EQ(chart->Scroll()->VMax, 0);
}

TEST_F(ChartFixture, CountLucentStyleAndRandomColours) {
  Start();
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  rmcrec::Reset();
  TData count = MakeInt(4);
  column->ActSetCount(count, 0);
  const Log countCalls = Calls();
  // The new range (96) leaves position 1 in place: no scroll call in between.
  EXPECT_EQ(countCalls, (Log{
                            "RMC_SETLAXCOUNT(10001,2,4)",
                            "RMC_SETLAXTICKCOUNT(10001,2,4)",
                            "RMC_SETSERIESDATA(10001,2,1," + Seq(1, 4) + ",4,0)",
                            "RMC_SETSERIESDATARANGE(10001,2,1,1,4)",
                            "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 4) + ",4)",
                            "RMC_SETLAXLABELSRANGE(10001,2,2,5)",
                            "RMC_DRAW(10001)",
                        }));
  EXPECT_EQ(chart->Scroll()->VMax, 96);

  rmcrec::Reset();
  TData on = MakeInt(1);
  column->ActSetLucent(on, 0);
  TData style = MakeInt(8);
  column->ActSetBarStyle(style, 0);
  EXPECT_EQ(Calls(), (Log{"RMC_SETSERIESLUCENT(10001,2,1,1)", "RMC_DRAW(10001)",
                          "RMC_SETSERIESSTYLE(10001,2,1,9)", "RMC_DRAW(10001)"}));
  EXPECT_EQ(column->BarStyle, 6);

  rmcrec::Reset();
  TData none;
  column->ActRandomColors(none, 0);
  EXPECT_EQ(std::count(rmcrec::Log().begin(), rmcrec::Log().end(), "RMC_RND(1,170)"), 100);
  // Entries 1, 2, 3 ... 100 of the counter; shown from FirstIndex 1.
  std::string shown = "[";
  for (int i = 1; i <= 4; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, "%s%08X", i > 1 ? "," : "", ChartColor(rmcrec::RndValue(i, 1, 170)));
    shown += b;
  }
  EXPECT_EQ(Calls(), (Log{"RMC_SETSINGLEBARCOLORS(10001,2," + shown + "],4)", "RMC_DRAW(10001)"}));
}

TEST_F(ChartFixture, RowsWithoutARandomColourTakeTheBarColour) {
  Start();
  TData none;
  TData empty = MakeStr("");
  column->ActSetData(empty, 0);
  column->ActRandomColors(none, 0);  // no rows: no colours drawn
  rmcrec::Reset();
  TData rows = MakeStr("a;1\r\nb;2\r\nc;3");
  column->ActSetData(rows, 0);
  EXPECT_EQ(Calls()[6], "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 3) + ",3)");
  // More rows than random colours: the rows past them have the bar colour.
  column->ActRandomColors(none, 0);
  rmcrec::Reset();
  TData more = MakeStr("a;1\r\nb;2\r\nc;3\r\nd;4\r\ne;5");
  column->ActSetData(more, 0);
  char expect[128];
  std::snprintf(expect, sizeof expect, "RMC_SETSINGLEBARCOLORS(10001,2,[%08X,%08X,%08X,0047DDF8,0047DDF8],5)",
                ChartColor(rmcrec::RndValue(0, 1, 170)), ChartColor(rmcrec::RndValue(1, 1, 170)),
                ChartColor(rmcrec::RndValue(2, 1, 170)));
  Log calls = Calls();
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::string& l) { return l.rfind("RMC_SETCTRLSIZE", 0) == 0; }),
              calls.end());
  EXPECT_EQ(calls[6], expect);
}

TEST_F(ChartFixture, GridTakesWindowColoursAndListIndexes) {
  Start();
  // What the grid settings window answers: style BOTH, teal, no gradient, red text, line NONE.
  TSource src{{MakeInt(3), MakeInt(0x808000), MakeInt(0), MakeInt(0x0000FF), MakeInt(4)}};
  MakeLink<&TSource::Var>(0, column->DataBiColor, &src);
  MakeLink<&TSource::Var>(1, column->DataGridColor, &src);
  MakeLink<&TSource::Var>(2, column->DataGradient, &src);
  MakeLink<&TSource::Var>(3, column->DataTextColor, &src);
  MakeLink<&TSource::Var>(4, column->DataLineStyle, &src);
  TData none;
  column->ActSetGrid(none, 0);
  EXPECT_EQ(Calls(), (Log{
                         "RMC_SETGRIDGRADIENT(10001,2,0)",
                         "RMC_SETGRIDBICOLOR(10001,2,3)",
                         "RMC_SETGRIDBGCOLOR(10001,2,FF008080)",
                         "RMC_SETDAXTEXTCOLOR(10001,2,FFFF0000)",
                         "RMC_SETLAXTEXTCOLOR(10001,2,FFFF0000)",
                         "RMC_SETDAXLINESTYLE(10001,2,6)",
                         "RMC_SETLAXLINESTYLE(10001,2,6)",
                         "RMC_DRAW(10001)",
                     }));
}

TEST_F(ChartFixture, RangesStayInsideTheRowsLoaded) {
  Start(0);  // no scroll helper: FirstIndex moves only through the handler
  column->VScrollTo(93);
  rmcrec::Reset();
  TData rows = MakeStr("a;1\r\nb;2\r\nc;3");
  column->ActSetData(rows, 0);
  EXPECT_EQ(column->FirstIndex, 0);
  EXPECT_EQ(Calls().front(), "RMC_SETSERIESDATA(10001,2,1,[1,2,3],3,0)");
  EXPECT_EQ(Calls()[6], "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 3) + ",3)");
  // A count of 7 over 3 rows shows the 3 rows, each slot with its label.
  rmcrec::Reset();
  TData seven = MakeInt(7);
  column->ActSetCount(seven, 0);
  const Log threeRows{
      "RMC_SETLAXCOUNT(10001,2,3)",
      "RMC_SETLAXTICKCOUNT(10001,2,3)",
      "RMC_SETSERIESDATA(10001,2,1,[1,2,3],3,0)",
      "RMC_SETSERIESDATARANGE(10001,2,1,1,3)",
      "RMC_SETSINGLEBARCOLORS(10001,2," + Same("0047DDF8", 3) + ",3)",
      "RMC_SETLAXLABELSRANGE(10001,2,1,3)",
      "RMC_DRAW(10001)",
  };
  EXPECT_EQ(Calls(), threeRows);
  // The point count stays that of the rows (Total says 100): a scroll past
  // the rows shows the rows there are.
  rmcrec::Reset();
  column->VScrollTo(95);
  EXPECT_EQ(column->PointCount, 3);
  EXPECT_EQ(column->FirstIndex, 0);
  EXPECT_EQ(Calls(), (Log{threeRows.begin() + 2, threeRows.end()}));
}

// The component's texts are UTF-8: the library hears so before the chart's
// first text arrives.
TEST_F(ChartFixture, TheLibraryReadsTheTextsAsUtf8) {
  ASSERT_EQ(rmcrec::TextCodePage(), RMC_CP_ANSI);
  MakeChart();
  EXPECT_EQ(rmcrec::TextCodePage(), RMC_CP_UTF8);
}

}  // namespace
