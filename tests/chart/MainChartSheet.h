// The main window's chart and column property sheets, as its scheme sets
// them (app/nuMainForm_3C9C7C0.cpp), for the tests that run the two
// components on a form of their own. One copy: a fixture that needs other
// values sets them after the sheet, where they show.
#pragma once

#include "chart/nuRMChart.h"
#include "chart/nuRMChartColumn.h"
#include "core/Share.h"

namespace mainsheet {

// The column's axis text: two lines, Cyrillic.
inline constexpr char kAxisText[] = "Производительность\r\nтруда работников предприятия";

// Position and size on the 690 x 559 form, anchors, font, the vertical
// scroll bar, caption, 3-D light style and the paper background.
inline void SetChart(TNURMChart& c) {
  c.Left = 135;
  c.Top = 35;
  c.Width = 525;
  c.Height = 475;
  c.EdgeMode = 1;
  c.TabOrder = 1;
  c.AnchorLeft = c.AnchorTop = c.AnchorRight = c.AnchorBottom = true;
  c.Font = MakeFontRec("Tahoma", 14, 0, 0x808000, 204);
  c.ScrollBars = 2;
  c.Caption = "Numbra RMChart demo chart";
  c.CtrlStyle = 3;
  c.BgColor = 0;
  c.BgImage = "paper.jpg";
}

// 100 random rows of which 7 are shown, horizontal bars of style 6 in the
// bar colour, the axis, region, grid and line settings; on chart (may be null).
inline void SetColumn(TNURMChartColumn& c, TNURMChart* chart) {
  c.AutoFill = 1;
  c.RandomValues = 1;
  c.RandomColors = 0;
  c.BarColor = 0x0047DDF8;
  c.Delimiter = ";";
  c.AxisMin = 0.0;
  c.AxisMax = 100.0;
  c.Total = 100;
  c.Count = 7;
  c.TickCount = 11;
  c.BarStyle = 6;
  c.Lucent = 0;
  c.Horizontal = 1;
  c.AxisText = kAxisText;
  c.RegionLeft = 10;
  c.RegionTop = 35;
  c.RegionWidth = -5;
  c.RegionHeight = -5;
  c.Footer = "Numbra buider software sreate RMChart";
  c.RegionBorder = 0;
  c.BiColor = 0;
  c.GridColor = 17;
  c.Gradient = 1;
  c.TextColor = 0;
  c.LineColor = 0xFFFFFF;
  c.LineStyle = 3;
  c.Chart = chart ? chart->GetChart() : nullptr;
}

}  // namespace mainsheet
