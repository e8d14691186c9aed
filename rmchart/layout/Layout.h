// Layout: a chart model at its size -> the geometry of every region (rectangles,
// ticks, category slots, bars) and the scene that draws it. Pure functions.
// Portable: no Windows header.
//
// Classes in this file: BarGeom, TickGeom, SlotGeom, SliceGeom, LegendGeom, RegionGeom, ChartLayout.
#pragma once

#include <string>
#include <vector>

#include "layout/DenseCloud.h"
#include "layout/Scene.h"
#include "model/Model.h"

namespace rmc {

struct BarGeom {
  RectF rect;        // the bar's face, without 3D depth
  size_t index = 0;  // index into the series values
  uint32_t color = 0;
};

struct TickGeom {
  float pos = 0;  // x for a horizontal data axis, y for a vertical one
  double value = 0;
  std::string label;
};

struct SlotGeom {
  RectF rect;
  std::string label;  // empty when no label falls into the slot
};

// One slice of a pie or donut. Angles in degrees clockwise from 12 o'clock.
struct SliceGeom {
  PointF centre;  // moved out along the slice's middle when the slice is exploded
  float radius = 0, innerRadius = 0;
  float start = 0, sweep = 0;
  size_t index = 0;
  uint32_t color = 0;
  std::string label;  // the text written beside or on the slice; empty = none
};

struct LegendGeom {
  RectF rect;  // empty when the region has no legend
  struct Entry {
    RectF swatch;
    RectF text;
    std::string label;
    uint32_t color = 0;
  };
  std::vector<Entry> entries;
};

// The layout's work budget: beyond it data is drawn decimated (docs/rmc-format.md,
// "Large data"), so that no chart takes much more than a second to draw.
struct Budget {
  // Bars, points of lines and areas over all series of a chart, shared out evenly:
  // a series gets kChartItems / (series in the chart), at least kMinPerSeries.
  static constexpr size_t kChartItems = 16384;
  static constexpr size_t kMinPerSeries = 8;  // 64 regions x 32 series x 8 = kChartItems
  // Slices of a pie or donut; beyond, neighbouring values share one slice.
  static constexpr size_t kSlices = 1000;
  // Category slots kept one by one in RegionGeom::slots.
  static constexpr size_t kSlotGeoms = 65536;
  // Tick marks along a label axis.
  static constexpr size_t kAxisMarks = 2048;
  // Bytes of one text that are drawn: no chart is wide enough to show more.
  static constexpr size_t kTextBytes = 4096;
};

struct RegionGeom {
  RectF rect;     // the resolved region rectangle
  RectF caption;  // empty when the region has no caption
  RectF footer;   // empty when the region has no footer
  RectF plot;     // the grid / bar area; empty when the region has no plot
  bool horizontal = false;
  double axisMin = 0, axisMax = 0;
  bool logAxis = false;  // the data axis is logarithmic (base 10; axisMin > 0)
  std::vector<TickGeom> dataTicks;
  std::vector<TickGeom> minorTicks;  // a logarithmic axis: 2..9 times each power of ten, without labels
  size_t slotCount = 0;              // category slots of the plot
  std::vector<SlotGeom> slots;       // each of them; empty beyond Budget::kSlotGeoms
  // Per series; a bar stands for several values where they are more than the budget
  // or the plot's pixels (from the lowest to the highest of them, and 0).
  std::vector<std::vector<BarGeom>> bars;
  // Pies and donuts: the slices of every round series.
  std::vector<SliceGeom> slices;
  // Line, area and xy: the pixel position of each visible value, per series (beyond
  // the budget: of the first, lowest, highest and last value of each pixel column).
  std::vector<std::vector<PointF>> points;
  // Xy series: the index into the series' values of each of its points (the points
  // of a scatter beyond the budget are one per pixel: the first value there).
  std::vector<std::vector<size_t>> pointIndex;
  double xMin = 0, xMax = 0;  // the x axis of xy series
  std::vector<TickGeom> xTicks;
  // How value labels and tooltips write values of the data axis and of the x axis.
  NumberForm valueForm, xForm;
  LegendGeom legend;
};

struct ChartLayout {
  std::vector<RegionGeom> regions;
  Scene scene;
};

// Points to pixels at 96 dots per inch; 0 gives the default size of 8 points.
float FontPx(int points);
// The region's rectangle in a control of the given size (negative sizes count from the far edge).
RectF ResolveRegion(int left, int top, int width, int height, float areaW, float areaH);
// A tick value as text: FormatFixed with prefix and suffix.
std::string FormatTick(double v, int decimals, const std::string& prefix, const std::string& suffix);
// Labels joined by "*" -> list; a trailing "*" ends the last label, so "a*b*" is {a, b}.
std::vector<std::string> SplitLabels(const std::string& joined);

ChartLayout LayoutChart(const Chart& chart);
// The chart at a DPI: its sizes, written for 96 DPI, scaled by dpi / 96 in a
// control whose width and height are device pixels. 96 (or 0) is LayoutChart(chart).
// With aid, the points of a dense scatter are placed on its workers at once.
ChartLayout LayoutChart(const Chart& chart, int dpi, LayoutAid* aid = nullptr);
// Scales a layout made at 96 DPI by scale (> 0): the geometry of every region and
// the scene's items. Axis-aligned edges of rectangles, pictures and straight lines
// are put on whole pixels (a line keeps a whole width of at least one pixel), so
// the picture stays as sharp as at 96 DPI; the scene's size stays.
void ScaleLayout(ChartLayout& layout, float scale);

}  // namespace rmc
