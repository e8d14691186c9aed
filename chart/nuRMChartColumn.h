// TNURMChartColumn: the bar series of a chart component. At form start it
// adds a region with grid, data axis, label axis and one bar series; it
// holds the values and bar colours and shows a visible count of bars from
// FirstIndex, which the chart's scroll bar moves. No window of its own.
//
// What is shown: the rows FirstIndex .. FirstIndex + VisibleCount - 1 of the
// arrays, their values, labels and colours together. The visible count is
// the count asked for, cut to the rows loaded; the scroll range is the rows
// loaded less the visible count, and FirstIndex always lies inside it, so
// every range handed to the library lies inside the arrays (the sends still
// clamp to the array as a last guard: ClampToArray). The point count is the
// length of the arrays from the last Init or new data. New data show their
// first rows with the scroll bar at the top. Every row has a colour: rows
// past the colours there are take BarColor.
//
// Classes in this file: TNURMChartColumn.
#pragma once

#include <string>
#include <vector>

#include "chart/nuRMChart.h"

class TNURMChartColumn : public TObj {
 public:
  // Queues Init as a start handler: it runs once every link is live.
  TNURMChartColumn();

  void Init();

  // ---- Actions ----
  void ActSetData(TData& value, uint16_t index);
  void ActSetCount(TData& value, uint16_t index);
  void ActSetLucent(TData& value, uint16_t index);
  void ActSetBarStyle(TData& value, uint16_t index);
  void ActRandomColors(TData& value, uint16_t index);
  void ActSetGrid(TData& value, uint16_t index);

  // ---- Scroll handlers (the chart's scroll helper calls them) ----
  void VScrollTo(int32_t index);
  void HScrollTo(int32_t index);

  // ---- Properties ----
  TNURMChart* Chart = nullptr;  // not owned
  int32_t RegionLeft = 0, RegionTop = 0, RegionWidth = 0, RegionHeight = 0;
  AnsiString Footer;
  uint8_t RegionBorder = 0;
  int32_t Total = 0;
  int32_t Count = 0;
  uint8_t AutoFill = 0, RandomValues = 0, RandomColors = 0;
  int32_t BarColor = 0;
  double AxisMin = 0.0, AxisMax = 0.0;
  int32_t TickCount = 0;
  AnsiString AxisText;
  int32_t TextColor = 0, LineColor = 0;
  uint8_t LineStyle = 0;
  uint8_t GridColor = 0;  // colour-table index
  uint8_t Gradient = 0, BiColor = 0;
  uint8_t BarStyle = 0;
  uint8_t Lucent = 0;
  uint8_t Horizontal = 0;
  AnsiString Delimiter;

  // ---- Data inputs ----
  TEventLink DataCount, DataTotal, DataLucent, DataHorizontal, DataText, DataBarStyle;
  TEventLink DataBiColor, DataGridColor, DataGradient, DataTextColor, DataLineStyle;

  // ---- State ----
  int32_t Region = 0;
  int32_t VisibleCount = 0;
  int32_t FirstIndex = 0;
  int32_t PointCount = 0;
  int32_t LucentValue = 0;
  std::vector<double> Values;
  std::vector<uint32_t> Colors;
  std::string Labels;  // "label*label*...", one label a row (empty: no labels)

 private:
  int32_t Id() const { return Chart->ChartId; }
  // The count asked for, cut to 0..PointCount.
  int32_t Shown(int32_t asked) const;
  // Sets the scroll bar's range for the visible count and takes FirstIndex
  // from its position (moved inside the range when it was past it).
  void SetScrollRange();
  // FirstIndex and the scroll bar to the first row, without a report.
  void ScrollToTop();
  // Shows the visible rows from FirstIndex after a scroll.
  void ScrollTo(int32_t index, bool dataRange);
  // The label axis for the visible rows: the library keeps the whole label
  // list and a range into it; with no row to label it gets no labels, as an
  // empty range into a list cannot be said. newList: Labels changed.
  void SendLabels(bool newList);
  // The library calls that hand over count entries of an array from first,
  // clamped to the array.
  void SendValues(int32_t first, int32_t count);
  void SendColors(int32_t first, int32_t count);

  bool labelsHeld_ = false;    // the library holds Labels (else no labels)
  bool settingRange_ = false;  // scroll reports while this column sets the range
};
