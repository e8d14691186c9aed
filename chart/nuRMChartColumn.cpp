#include "chart/nuRMChartColumn.h"

#include "chart/ColorTable.h"
#include "chart/ColumnData.h"
#include "core/Scheme.h"
#include "winlib/Gdi.h"

namespace {

// A window colour (0x00BBGGRR, or a system colour) as the library's 0xAARRGGBB.
uint32_t WindowColorArg(int32_t c) { return BgrToArgb(winlib::ColorToRGB(uint32_t(c))); }

size_t SizeOf(int32_t n) { return n > 0 ? size_t(n) : 0; }

template <class T>
const T* At(const std::vector<T>& v, int32_t first) {
  // An empty array still gets a valid pointer (count 0 reads nothing).
  static const T kNone{};
  return v.empty() ? &kNone : v.data() + first;
}

}  // namespace

TNURMChartColumn::TNURMChartColumn() { AddStartHandler<&TNURMChartColumn::Init>(this); }

int32_t TNURMChartColumn::Shown(int32_t asked) const {
  return asked < 0 ? 0 : (asked > PointCount ? PointCount : asked);
}

void TNURMChartColumn::SetScrollRange() {
  const int32_t highest = PointCount - VisibleCount;
  TScrollBare* s = Chart ? Chart->Scroll() : nullptr;
  if (s && (Chart->ScrollBars == 1 || Chart->ScrollBars == 2)) {
    const bool vert = Chart->ScrollBars == 2;
    // The helper reports a position it had to move; the caller sends the rows.
    settingRange_ = true;
    if (vert) {
      s->SetVMax(highest);
      s->OnVScroll = winlib::Bind<&TNURMChartColumn::VScrollTo>(this);
    } else {
      s->SetHMax(highest);
      s->OnHScroll = winlib::Bind<&TNURMChartColumn::HScrollTo>(this);
    }
    settingRange_ = false;
    FirstIndex = vert ? s->VPos : s->HPos;
  }
  if (FirstIndex > highest) FirstIndex = highest;
  if (FirstIndex < 0) FirstIndex = 0;
}

void TNURMChartColumn::ScrollToTop() {
  FirstIndex = 0;
  TScrollBare* s = Chart ? Chart->Scroll() : nullptr;
  if (!s) return;
  settingRange_ = true;
  if (Chart->ScrollBars == 2) s->SetVPos(0);
  if (Chart->ScrollBars == 1) s->SetHPos(0);
  settingRange_ = false;
}

void TNURMChartColumn::SendLabels(bool newList) {
  const bool want = VisibleCount > 0 && !Labels.empty();
  if (newList || want != labelsHeld_) RMC_SETLAXLABELS(Id(), Region, want ? Labels.c_str() : "");
  labelsHeld_ = want;
  if (want) RMC_SETLAXLABELSRANGE(Id(), Region, FirstIndex + 1, FirstIndex + VisibleCount);
}

void TNURMChartColumn::SendValues(int32_t first, int32_t count) {
  const TArrayRange r = ClampToArray(first, count, Values.size());
  RMC_SETSERIESDATA(Id(), Region, 1, At(Values, r.First), r.Count, 0);
}

void TNURMChartColumn::SendColors(int32_t first, int32_t count) {
  const TArrayRange r = ClampToArray(first, count, Colors.size());
  RMC_SETSINGLEBARCOLORS(Id(), Region, At(Colors, r.First), r.Count);
}

void TNURMChartColumn::Init() {
  TData none;
  PointCount = ReadInt(none, DataTotal, Total);
  if (PointCount < 0) PointCount = 0;
  VisibleCount = Shown(ReadInt(none, DataCount, Count));
  LucentValue = ReadInt(none, DataLucent, Lucent);
  Values.assign(SizeOf(PointCount), 0.0);
  // A bar without a colour of its own shows the bar colour, not the library's.
  Colors.assign(SizeOf(PointCount), uint32_t(BarColor));
  if (Chart) SetScrollRange();
  // The start-up fill: values, colours and the labels "Label1*Label2*...".
  Labels.clear();
  if (AutoFill) {
    for (size_t i = 0; i < Values.size(); ++i) {
      Values[i] = RandomValues ? RMC_RND(RoundHalfEven(AxisMin), RoundHalfEven(AxisMax)) : double(i);
      Colors[i] = RandomColors ? ChartColor(RMC_RND(1, 60)) : uint32_t(BarColor);
      Labels += "Label" + std::to_string(i + 1) + "*";
    }
  }
  const int dataPlace = Horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT;
  const int labelPlace = Horizontal ? RMC_LAXIS_LEFT : RMC_LAXIS_BOTTOM;
  if (!Chart) return;
  RMC_ADDREGION(Id(), RegionLeft, RegionTop, RegionWidth, RegionHeight, Footer.c_str(), RegionBorder);
  Region = NextChartRegion();
  RMC_ADDGRID(Id(), Region, ChartColor(GridColor), Gradient, 0, 0, 0, 0, BiColor);
  const int line = LineStyleCode(LineStyle);
  RMC_ADDDATAAXIS(Id(), Region, dataPlace, AxisMin, AxisMax, TickCount, 8, uint32_t(TextColor),
                  uint32_t(LineColor), line, 0, "", AxisText.c_str(), "", 0);
  RMC_ADDLABELAXIS(Id(), Region, "", 1, VisibleCount, labelPlace, 8, uint32_t(TextColor), 0,
                   uint32_t(LineColor), line, "");
  const uint8_t horizontal = uint8_t(ReadInt(none, DataHorizontal, Horizontal));
  // The series holds every value; the data range shows the first visible ones.
  const TArrayRange all = ClampToArray(0, PointCount, Values.size());
  RMC_ADDBARSERIES(Id(), Region, At(Values, 0), all.Count, 1, BarStyleCode(BarStyle), LucentValue, 0,
                   horizontal, 1, 1, 1, 0);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 0, VisibleCount);
  // A range 0, 0 means all values to the library: no bar to show, no values.
  if (VisibleCount == 0) SendValues(0, 0);
  SendColors(0, VisibleCount);
  // With no bar to label, no labels (an empty range cannot be said).
  labelsHeld_ = VisibleCount > 0 && !Labels.empty();
  RMC_SETLAXLABELS(Id(), Region, labelsHeld_ ? Labels.c_str() : "");
  RMC_SETLAXLABELSRANGE(Id(), Region, 0, VisibleCount);
  winlib::TWinObj* host = Chart->Window.get();
  RMC_SETCTRLSIZE(Id(), host ? host->ClientWidth() : 0, host ? host->ClientHeight() : 0, 0, 1);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetData(TData& value, uint16_t) {
  if (!Chart) return;
  const AnsiString text = ReadStr(value, DataText, AnsiString());
  const std::vector<std::string_view> rows = SplitRowViews(text.view());
  PointCount = int32_t(rows.size());
  Values.assign(rows.size(), 0.0);
  // The colours keep their entries; rows past them get the bar colour.
  if (Colors.size() < rows.size()) Colors.resize(rows.size(), uint32_t(BarColor));
  VisibleCount = Shown(ReadInt(value, DataCount, Count));
  Labels.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowView parts = CutRowView(rows[i], Delimiter.view());
    Labels += ChartLabel(std::string(parts.Label));
    Labels += '*';
    Values[i] = ChartValue(ParseValueText(parts.ValueText));
  }
  // New data are shown from their first row, and the thumb says so.
  ScrollToTop();
  SetScrollRange();
  SendValues(FirstIndex, VisibleCount);
  RMC_SETLAXCOUNT(Id(), Region, VisibleCount);
  RMC_SETLAXTICKCOUNT(Id(), Region, VisibleCount);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  SendLabels(true);
  SendColors(FirstIndex, VisibleCount);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetCount(TData& value, uint16_t) {
  if (!Chart) return;
  VisibleCount = Shown(ReadInt(value, DataCount, 0));
  // A larger count near the end moves FirstIndex back: the last rows fill the view.
  SetScrollRange();
  RMC_SETLAXCOUNT(Id(), Region, VisibleCount);
  RMC_SETLAXTICKCOUNT(Id(), Region, VisibleCount);
  SendValues(FirstIndex, VisibleCount);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  SendColors(FirstIndex, VisibleCount);
  SendLabels(false);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetLucent(TData& value, uint16_t) {
  if (!Chart) return;
  LucentValue = ReadInt(value, DataLucent, 0);
  RMC_SETSERIESLUCENT(Id(), Region, 1, LucentValue);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetBarStyle(TData& value, uint16_t) {
  if (!Chart) return;
  RMC_SETSERIESSTYLE(Id(), Region, 1, BarStyleCode(ReadInt(value, DataBarStyle, 0)));
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActRandomColors(TData&, uint16_t) {
  if (!Chart) return;
  Colors.resize(SizeOf(PointCount));
  for (uint32_t& c : Colors) c = ChartColor(RMC_RND(1, 170));
  SendColors(FirstIndex, VisibleCount);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetGrid(TData& value, uint16_t) {
  if (!Chart) return;
  const int32_t bicolor = ReadInt(value, DataBiColor, BiColor);
  const int32_t grid = ReadInt(value, DataGridColor, GridColor);
  const int32_t gradient = ReadInt(value, DataGradient, Gradient);
  const int32_t text = ReadInt(value, DataTextColor, TextColor);
  const int32_t line = ReadInt(value, DataLineStyle, LineStyle);
  RMC_SETGRIDGRADIENT(Id(), Region, gradient);
  RMC_SETGRIDBICOLOR(Id(), Region, bicolor);
  // The grid settings window answers window colours (0x00BBGGRR) and list
  // indexes; the library takes 0xAARRGGBB and its own line style codes.
  RMC_SETGRIDBGCOLOR(Id(), Region, WindowColorArg(grid));
  RMC_SETDAXTEXTCOLOR(Id(), Region, WindowColorArg(text));
  RMC_SETLAXTEXTCOLOR(Id(), Region, WindowColorArg(text));
  RMC_SETDAXLINESTYLE(Id(), Region, LineStyleCode(line));
  RMC_SETLAXLINESTYLE(Id(), Region, LineStyleCode(line));
  RMC_DRAW(Id());
}

void TNURMChartColumn::ScrollTo(int32_t index, bool dataRange) {
  if (index == FirstIndex || !Chart) return;
  FirstIndex = index;
  // While this column sets the range itself, it sends the rows afterwards.
  if (settingRange_) return;
  const int32_t highest = PointCount - VisibleCount;
  if (FirstIndex > highest) FirstIndex = highest;
  if (FirstIndex < 0) FirstIndex = 0;
  SendValues(FirstIndex, VisibleCount);
  if (dataRange) RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  SendColors(FirstIndex, VisibleCount);
  SendLabels(false);
  RMC_DRAW(Id());
}

void TNURMChartColumn::VScrollTo(int32_t index) { ScrollTo(index, true); }

void TNURMChartColumn::HScrollTo(int32_t index) { ScrollTo(index, false); }
