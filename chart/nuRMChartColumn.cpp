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

void TNURMChartColumn::SetScrollRange() {
  if (!Chart || !Chart->Scroll()) return;
  TScrollBare& s = *Chart->Scroll();
  if (Chart->ScrollBars == 1) {
    s.SetHMax(PointCount - VisibleCount);
    s.OnHScroll = winlib::Bind<&TNURMChartColumn::HScrollTo>(this);
  } else if (Chart->ScrollBars == 2) {
    s.SetVMax(PointCount - VisibleCount);
    s.OnVScroll = winlib::Bind<&TNURMChartColumn::VScrollTo>(this);
  }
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
  // 2
  VisibleCount = ReadInt(none, DataCount, Count);
  PointCount = ReadInt(none, DataTotal, Total);
  LucentValue = ReadInt(none, DataLucent, Lucent);
  // 3
  Values.assign(SizeOf(PointCount), 0.0);
  Colors.assign(SizeOf(PointCount), 0u);
  // 4
  if (Chart) SetScrollRange();
  // 5
  Labels.clear();
  if (AutoFill) {
    for (size_t i = 0; i < Values.size(); ++i) {
      Values[i] = RandomValues ? RMC_RND(RoundHalfEven(AxisMin), RoundHalfEven(AxisMax)) : double(i);
      Colors[i] = RandomColors ? ChartColor(RMC_RND(1, 60)) : uint32_t(BarColor);
      Labels += "Label" + std::to_string(i + 1) + "*";
    }
  }
  // 6
  const int dataPlace = Horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT;
  const int labelPlace = Horizontal ? RMC_LAXIS_LEFT : RMC_LAXIS_BOTTOM;
  // 7
  if (!Chart) return;
  // 8
  RMC_ADDREGION(Id(), RegionLeft, RegionTop, RegionWidth, RegionHeight, Footer.c_str(), RegionBorder);
  Region = NextChartRegion();
  // 9
  RMC_ADDGRID(Id(), Region, ChartColor(GridColor), Gradient, 0, 0, 0, 0, BiColor);
  // 10
  const int line = LineStyleCode(LineStyle);
  RMC_ADDDATAAXIS(Id(), Region, dataPlace, AxisMin, AxisMax, TickCount, 8, uint32_t(TextColor),
                  uint32_t(LineColor), line, 0, "", AxisText.c_str(), "", 0);
  // 11
  RMC_ADDLABELAXIS(Id(), Region, "", 1, VisibleCount, labelPlace, 8, uint32_t(TextColor), 0,
                   uint32_t(LineColor), line, "");
  // 12
  const uint8_t horizontal = uint8_t(ReadInt(none, DataHorizontal, Horizontal));
  // 13
  const TArrayRange all = ClampToArray(0, PointCount, Values.size());
  RMC_ADDBARSERIES(Id(), Region, At(Values, 0), all.Count, 1, BarStyleCode(BarStyle), LucentValue, 0,
                   horizontal, 1, 1, 1, 0);
  // 14
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 0, VisibleCount);
  // 15
  SendColors(0, VisibleCount);
  // 16
  RMC_SETLAXLABELS(Id(), Region, Labels.c_str());
  // 17
  RMC_SETLAXLABELSRANGE(Id(), Region, 0, VisibleCount);
  // 18
  winlib::TWinObj* host = Chart->Window.get();
  RMC_SETCTRLSIZE(Id(), host ? host->ClientWidth() : 0, host ? host->ClientHeight() : 0, 0, 1);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetData(TData& value, uint16_t) {
  if (!Chart) return;
  // 1, 2
  const AnsiString text = ReadStr(value, DataText, AnsiString());
  const std::vector<std::string_view> rows = SplitRowViews(text.view());
  // 3: the colour array keeps its length and entries
  PointCount = int32_t(rows.size());
  Values.assign(rows.size(), 0.0);
  // 4
  VisibleCount = ReadInt(value, DataCount, Count);
  if (VisibleCount > PointCount) VisibleCount = PointCount;
  // 5
  SetScrollRange();
  // 6
  Labels.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowView parts = CutRowView(rows[i], Delimiter.view());
    Labels += ChartLabel(std::string(parts.Label));
    Labels += '*';
    Values[i] = ChartValue(ParseValueText(parts.ValueText));
  }
  // 7-12; the values and labels start at 0, the colours at FirstIndex
  SendValues(0, VisibleCount);
  RMC_SETLAXCOUNT(Id(), Region, VisibleCount);
  RMC_SETLAXTICKCOUNT(Id(), Region, VisibleCount);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  RMC_SETLAXLABELS(Id(), Region, Labels.c_str());
  RMC_SETLAXLABELSRANGE(Id(), Region, 0, VisibleCount);
  SendColors(FirstIndex, VisibleCount);
  RMC_DRAW(Id());
}

void TNURMChartColumn::ActSetCount(TData& value, uint16_t) {
  if (!Chart) return;
  VisibleCount = ReadInt(value, DataCount, 0);
  SetScrollRange();
  RMC_SETLAXCOUNT(Id(), Region, VisibleCount);
  RMC_SETLAXTICKCOUNT(Id(), Region, VisibleCount);
  SendValues(FirstIndex, VisibleCount);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  SendColors(FirstIndex, VisibleCount);
  RMC_SETLAXLABELSRANGE(Id(), Region, FirstIndex + 1, FirstIndex + VisibleCount);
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

void TNURMChartColumn::VScrollTo(int32_t index) {
  if (index == FirstIndex || !Chart) return;
  FirstIndex = index;
  TData none;
  PointCount = ReadInt(none, DataTotal, Total);
  SendValues(index, VisibleCount);
  RMC_SETSERIESDATARANGE(Id(), Region, 1, 1, VisibleCount);
  SendColors(index, VisibleCount);
  RMC_SETLAXLABELSRANGE(Id(), Region, index + 1, index + VisibleCount);
  RMC_DRAW(Id());
}

void TNURMChartColumn::HScrollTo(int32_t index) {
  if (index == FirstIndex || !Chart) return;
  FirstIndex = index;
  TData none;
  PointCount = ReadInt(none, DataTotal, Total);
  VisibleCount = ReadInt(none, DataCount, Count);
  SendValues(index, VisibleCount);
  SendColors(index, VisibleCount);
  RMC_SETLAXLABELSRANGE(Id(), Region, index + 1, index + VisibleCount);
  RMC_DRAW(Id());
}
