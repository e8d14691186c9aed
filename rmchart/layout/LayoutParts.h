// LayoutParts: the parts of a region's layout, each in a file of its own, called by
// the region layout in Layout.cpp: the axes and grid (LayoutAxes.cpp), bars
// (LayoutBars.cpp), line, area and xy series (LayoutLines.cpp, with dense scatters
// placed by DenseCloud.h), pies and donuts (LayoutRound.cpp) and the legend
// (LayoutLegend.cpp). Pure functions over the
// scene. Internal to the layout files. Portable: no Windows header.
//
// Classes in this file: Axes.
#pragma once

#include <string>
#include <vector>

#include "layout/LayoutKit.h"

namespace rmc::layout {

// LayoutAxes.cpp: the data axis (values), the label axis (category slots) and the
// x axis of xy series, and the grid behind the plot.

// How the labels above or below a plot are written, chosen from the label axis's fit
// once the slots' length is known: level with a step (as always), wrapped, or turned.
struct LabelPlan {
  LabelFit mode = LabelFit::Step;  // Step, Wrap, Turn45 or Turn90 (Auto is resolved)
  size_t every = 1;                // write every k-th label
  float room = 0;                  // height the labels take beside the plot
};

// What the data and label axes of a region with category slots need: their sides,
// fonts and colours, the value range with its ticks, and the slots.
struct Axes {
  bool horizontal = false;  // bars run along x
  Side dataSide = Side::Left;
  Side labelSide = Side::Bottom;
  float daxPx = 0, laxPx = 0;
  uint32_t daxText = kDefaultText, daxLine = kDefaultLine, laxText = kDefaultText, laxLine = kDefaultLine;
  LineStyle daxStyle = LineStyle::Solid, laxStyle = LineStyle::Solid;
  double lo = 0, hi = 1;
  bool log = false;  // a logarithmic data axis: lo and hi are powers of ten or the axis's own range
  std::vector<TickGeom> ticks;
  std::vector<TickGeom> minorTicks;
  std::vector<std::string> captionLines;
  size_t slots = 1;
  size_t labelFirst = 0, labelLast = 0;
  LabelPlan labels;                  // set by PlacePlot
  TextFace face = TextFace::Tahoma;  // the chart's face, which texts are measured in
  NumberForm numbers;                // of the data axis's ticks
  NumberForm values;                 // of the value labels of bars and lines
  NumberForm shares;                 // of the shares a 100 % stack writes
};

Axes PlanAxes(const Region& r);
// The plot rectangle: the region less the room the axes' texts need; plans the labels
// above or below the plot (a.labels).
RectF PlacePlot(const Region& r, Axes& a, RectF inner);
// The label of the i-th slot; empty past the labels.
const std::string& SlotLabel(const Region& r, const Axes& a, size_t i);
// The grid's fill and bands, and gridlines at the data ticks (g.dataTicks set).
void LayoutGrid(const Region& r, const Axes& a, RegionGeom& g, Scene& s);
// The data and label axes' lines, ticks, labels and captions.
void LayoutAxes(const Region& r, const Axes& a, RegionGeom& g, const RectF& inner, Scene& s);
// Range, tick values and labels of the x axis of xy series into g.
void PlanXTicks(const Region& r, RegionGeom& g);
// The x axis's room below (or above) the plot and beside its last tick label, taken
// from plot (PlanXTicks done).
RectF MakeRoomForXAxis(const Region& r, const RegionGeom& g, const RectF& plot, const RectF& inner);
// The x ticks' positions (g.plot set); gridlines at them.
void LayoutXGrid(const Region& r, RegionGeom& g, Scene& s);
// The x axis line, tick labels and caption.
void LayoutXAxis(const Region& r, const RegionGeom& g, const RectF& inner, Scene& s);

// LayoutBars.cpp: the bar series of the region on the plot of g (axes, slots and
// plot set), side by side or stacked in each slot; a series with more visible values
// than budget is drawn in groups.
// How the region's bar series share a slot: the bar type of its first bar series.
BarType RegionBarType(const Region& r);
// The lowest and highest end of the stacks of a region whose bars are stacked (in
// percent for Stacked100), 0 included; lo = hi = 0 without bars. lowestTop: the lowest
// end of a segment above 0 (0 when there is none), where a logarithmic axis starts.
void StackRange(const Region& r, BarType type, double& lo, double& hi, double& lowestTop);
void LayoutBars(const Region& r, const Axes& a, RegionGeom& g, size_t budget, Scene& s);

// LayoutLines.cpp: line, area and xy series on the plot of g (axes, slots and plot
// set); a series with more visible values than budget is drawn decimated. With aid,
// the points of a dense scatter are placed on its workers at once.
void LayoutLineSeries(const Region& r, RegionGeom& g, size_t budget, Scene& s, LayoutAid* aid = nullptr);

// LayoutRound.cpp: pies and donuts.

// The region is drawn as a pie or donut: its first series is one.
bool IsRoundRegion(const Region& r);
// Decimals of every slice's share in a chart, so that "5.0%" does not stand beside
// "40%": one when some slice with its share written is above 0 and below 10 %, else none.
int PercentDecimals(const Chart& c);
// The first round series of the region, filling area round its centre; shares are
// written with percentDecimals decimals.
void LayoutRound(const Region& r, const RectF& area, int percentDecimals, RegionGeom& g, Scene& s);
// The i-th slice's colour and the name the legend gives it.
uint32_t SliceColor(const Series& s, size_t i);
std::string SliceName(const Region& r, const Series& s, size_t i);

// LayoutLegend.cpp: takes the legend's room from the side of area it sits at and
// fills g.legend's rectangles; returns what is left for the plot. Without a legend,
// area unchanged.
RectF PlaceLegend(const Region& r, const RectF& area, TextFace face, RegionGeom& g);
void DrawLegend(const Region& r, const RegionGeom& g, Scene& s);

}  // namespace rmc::layout
