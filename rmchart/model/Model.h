// Model: everything a chart holds, as plain data. Portable: no Windows header.
//
// Classes in this file: Caption, Grid, DataAxis, LabelAxis, Series, Region, Revision, Chart,
// Limits.
// Texts are UTF-8. Colours are kept as the caller gave them (0xAARRGGBB with the
// conventions of colour.h); they are resolved only when a scene is laid out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/NumberFormat.h"

namespace rmc {

using Color = uint32_t;

enum class CtrlStyle : int { Flat = 0, FlatShadow = 1, ThreeD = 2, ThreeDLight = 3, Picture = 4, Tiled = 5 };
enum class Side : int { Left = 1, Right = 2, Top = 3, Bottom = 4 };
enum class LineStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 6 };
enum class BarStyle : int {
  Flat = 1,
  FlatGradient1 = 2,
  FlatGradient2 = 3,
  Hover = 4,
  ColumnFlat = 5,
  ThreeD = 6,
  ThreeDGradient = 7,
  Column3D = 8,
  Column3DGradient = 9,
};
enum class Gradient : int { None = 0, Vertical = 1, Horizontal = 2 };
enum class BiColor : int { None = 0, DataAxis = 1, LabelAxis = 2, Both = 3 };
enum class Align : int { Left = 0, Centre = 1, Right = 2 };
// How the bar series of a region share a category slot: side by side, stacked (positive
// values up from 0, negative ones down from 0), or stacked to 100 % of the slot's total.
enum class BarType : int { Grouped = 1, Stacked = 2, Stacked100 = 3 };
// How a data axis maps values to positions.
enum class AxisScale : int { Linear = 0, Log = 1 };
// What a label axis does with labels that do not fit side by side: write every k-th
// (the smallest k at which none overlap), wrap them at spaces, turn them 45 or 90
// degrees, or the first of these that fits.
enum class LabelFit : int { Step = 0, Wrap = 1, Turn45 = 2, Turn90 = 3, Auto = 4 };

// What the library accepts; the file reader and every API call check against these.
// The data limits are those a 32-bit process meets end to end: load, lay out, draw
// and save (docs/rmc-format.md, "Limits").
struct Limits {
  static constexpr int kMaxCharts = 1024;
  static constexpr int kMaxSize = 16384;  // control width and height in pixels
  // Pixels of a control: its 32-bit buffer (256 MiB at this size) must fit beside
  // everything else in a 32-bit process; 16384 x 16384 does not.
  static constexpr long long kMaxPixels = 8192ll * 8192;
  static constexpr int kMinDpi = 48, kMaxDpi = 960;  // RMC_SETDPI: half to ten times 96
  static constexpr int kMaxRegions = 64;
  static constexpr int kMaxSeries = 32;         // per region
  static constexpr int kMaxPoints = 4'000'000;  // per series
  static constexpr int kMaxLabels = 4'000'000;  // per label axis
  // Data items of a whole chart: values, x values, bar colours and the texts of
  // label, slice and legend lists, of every series and region together.
  static constexpr size_t kMaxChartItems = 4'000'000;
  // A chart made through the API holds more: a series of ten million values (an xy
  // series twice as many, with its x values), 20 million items in all, kept once as
  // doubles (160 MB). Such a chart draws, but only one inside the limits above is
  // written to a file (RMC_WRITERMCFILE refuses it with RMC_E_LIMIT).
  static constexpr int kMaxApiPoints = 10'000'000;
  static constexpr size_t kMaxApiItems = 20'000'000;
  static constexpr int kMaxSlots =
      10'000'000;  // category slots of a label axis (count, tickCount, labelStep)
  static constexpr int kMaxTicks = 1000;
  static constexpr int kMaxFontSize = 200;  // points
  static constexpr int kMaxDecimals = 10;
  static constexpr size_t kMaxText = 4096;              // footer, font, file name, axis texts
  static constexpr size_t kMaxCaptionText = 64u << 20;  // a caption strip's text: what an edit holds
  static constexpr size_t kMaxLabelText = 64u << 20;    // labels joined by "*"
  static constexpr int kMaxCoord = 100000;              // region and grid coordinates, either sign
  static constexpr size_t kMaxFileBytes = 256u << 20;
};

struct Caption {
  Color bg = 0;
  Color text = 0;
  int fontSize = 0;  // points, 0 = default
  Align align = Align::Centre;
  std::string value;
  bool operator==(const Caption&) const = default;
};

struct Grid {
  Color color = 0;
  Gradient gradient = Gradient::None;
  // The grid rectangle inside the region, as region rectangles are given; all 0 = automatic.
  int left = 0, top = 0, width = 0, height = 0;
  BiColor bicolor = BiColor::None;
  bool operator==(const Grid&) const = default;
};

struct DataAxis {
  Side side = Side::Left;
  double min = 0.0, max = 0.0;  // both 0 = from the data
  int ticks = 0;                // tick labels including both ends, 0 = automatic
  int fontSize = 0;
  Color text = 0, line = 0;
  LineStyle lineStyle = LineStyle::Solid;
  int decimals = 0;
  std::string prefix, caption, suffix;  // caption lines are split at CR LF (or LF)
  int fontStyle = 0;                    // bits: 1 bold, 2 italic, 4 underline
  AxisScale scale = AxisScale::Linear;  // Log: base 10; every value on it must be above 0
  // How ticks and value labels write numbers; decimals is the format's decimals.
  NumberStyle numbers = NumberStyle::Auto;
  bool grouping = true;  // "," between thousands on an axis that reaches 10,000
  bool operator==(const DataAxis&) const = default;
};

struct LabelAxis {
  Side side = Side::Bottom;
  std::vector<std::string> labels;
  int labelStep = 1;  // every labelStep-th label is written
  int count = 0;      // category slots, 0 = as many as visible bars
  int tickCount = 0;  // tick marks along the axis, 0 = one per slot
  int fontSize = 0;
  Color text = 0, line = 0;
  int fontStyle = 0;
  LineStyle lineStyle = LineStyle::Solid;
  std::string caption;
  int rangeFrom = 0, rangeTo = 0;  // 1-based inclusive window of labels; 0, 0 = all
  LabelFit fit = LabelFit::Step;   // turning and wrapping apply to labels above or below the plot
  bool operator==(const LabelAxis&) const = default;
};

// Kinds of series. Bars, lines and areas share a region's category slots and data
// axis; pies and donuts fill their region round its centre; an xy series is pairs of
// values on two data axes (the region's data axis for y, its x axis for x).
// The codes are the indices of the chart file's names (names::kSeriesTypes).
enum class SeriesType : int { Bar = 0, Pie = 1, Donut = 2, Line = 3, Area = 4, Xy = 5 };
enum class Marker : int { None = 0, Circle = 1, Square = 2, Diamond = 3, Triangle = 4 };
// What a slice or point writes beside itself.
enum class ValueLabel : int { None = 0, Percent = 1, Value = 2, NamePercent = 3 };

// A series has a type; each type uses the fields below that
// concern it and keeps the others at their defaults.
struct Series {
  SeriesType type = SeriesType::Bar;
  std::vector<double> values;
  std::vector<Color> barColors;        // colour of the 1st, 2nd, ... visible bar; 0 = series colour
  BarType barType = BarType::Grouped;  // the same for every bar series of a region
  BarStyle style = BarStyle::Flat;
  bool lucent = false;
  Color color = 0;
  bool horizontal = false;
  bool valueLabels = false;
  bool outline = false;
  int dataAxis = 1;
  int rangeFrom = 0, rangeTo = 0;  // 1-based inclusive window of values; 0, 0 = all
  // Every type: the name the legend shows (empty: "Series n").
  std::string name;
  // Pie and donut: barColors colour the slices; pointLabels name them.
  std::vector<std::string> pointLabels;
  int startAngle = 0;  // degrees clockwise from 12 o'clock where the first slice starts
  int explode = 0;     // 1-based slice drawn out of the pie; 0 = none
  int hole = 0;        // donut hole as percent of the radius (0 = 50 for a donut)
  ValueLabel labels = ValueLabel::None;
  // Line, area and xy.
  int lineWidth = 0;  // pixels, 0 = 2
  LineStyle lineStyle = LineStyle::Solid;
  Marker marker = Marker::None;
  int markerSize = 0;  // pixels across, 0 = 7
  bool smooth = false;
  std::vector<double> xValues;  // xy: x of each value (as many as values)
  bool operator==(const Series&) const = default;
};

// The key of a region: where it sits and what it lists.
struct Legend {
  Side side = Side::Right;
  std::vector<std::string> labels;  // empty: from the slices' or the series' names
  int fontSize = 0;
  Color text = 0, bg = 0;
  bool border = true;
  bool operator==(const Legend&) const = default;
};

struct Region {
  int left = 0, top = 0, width = 0, height = 0;  // width/height <= 0: up to -n px from the far edge
  std::string footer;
  bool border = false;
  bool hasCaption = false, hasGrid = false, hasDataAxis = false, hasLabelAxis = false;
  bool hasXAxis = false, hasLegend = false;
  Caption caption;
  Grid grid;
  DataAxis dataAxis;
  LabelAxis labelAxis;
  DataAxis xAxis;  // the x axis of xy series (side top or bottom)
  Legend legend;
  std::vector<Series> series;
  bool operator==(const Region&) const = default;
};

// Which state of a chart a thing made of it (its layout) belongs to: a number drawn
// afresh, unique in the process, for every new chart and every change of one. A copy
// holds what its original holds and so keeps its number. Not part of the chart's value:
// charts that hold the same are equal whatever their revisions.
class Revision {
 public:
  Revision() : n_(Next()) {}
  // After a change to the chart (every call that changes it takes a new number).
  void Bump() { n_ = Next(); }
  uint64_t Value() const { return n_; }
  bool operator==(const Revision&) const { return true; }

 private:
  static uint64_t Next();
  uint64_t n_;
};

struct Chart {
  int width = 0, height = 0;
  Color bgColor = 0;
  CtrlStyle style = CtrlStyle::Flat;
  std::string picture;  // as given: a program's path, or a chart file's name
  std::string font;     // family name; empty = "Tahoma"
  bool antialias = true;
  std::vector<Region> regions;
  // The DPI the chart is drawn at (RMC_SETDPI); 0 = its window's, 96 without one.
  // Not part of the chart's file: every size above is for 96 DPI, the width and
  // height excepted, which are the control's in device pixels.
  int dpi = 0;
  // The file a picture named by a chart file is read from (PicturePath.h), inside
  // the file's own folder or the caller's picture folder; "" when the name may not
  // be read. None for no picture and for one the program gave, whose name is its
  // path. Set by reading a file; not part of it.
  std::optional<std::string> pictureFile;
  // Changed with every change made through the API (api/Api.cpp); not part of a file.
  Revision revision;
  bool operator==(const Chart&) const = default;
};

// Checks of single values, shared by the API and the file reader.
bool ValidCtrlStyle(int v);
bool ValidSide(int v);
bool ValidLineStyle(int v);
bool ValidBarStyle(int v);
bool ValidGradient(int v);
bool ValidBiColor(int v);
bool ValidAlign(int v);
bool ValidFontSize(int v);
bool ValidSeriesType(int v);
// A control size within kMaxSize each way and kMaxPixels in all.
bool ValidCtrlSize(int width, int height);
bool ValidMarker(int v);
bool ValidValueLabel(int v);
bool ValidBarType(int v);
bool ValidAxisScale(int v);
bool ValidLabelFit(int v);
// The region's data axis is logarithmic.
bool LogAxis(const Region& r);
// Every value the region's data axis shows is above 0 (or the axis is not logarithmic),
// and a range given to a logarithmic axis lies above 0.
bool LogValuesOk(const Region& r);
// Every bar series of the region has the same bar type.
bool OneBarType(const Region& r);
// Pie or donut: drawn round the region's centre instead of on axes.
bool IsRound(const Series& s);
// Limits of the fields of the other series types.
struct SeriesLimits {
  static constexpr int kMaxAngle = 360;  // start angle, either sign
  static constexpr int kMaxHole = 90;
  static constexpr int kMaxLineWidth = 20;
  static constexpr int kMaxMarkerSize = 50;
};
// Maps a placement code to its side: 1-4 (data axis set) or 5-8 (label axis set).
Side SideOfPlacement(int placement);

// The visible window [first, last) of n items for a 1-based inclusive range from..to
// where 0, 0 means all; clamps a stale window to what is there.
void VisibleWindow(int from, int to, size_t n, size_t& first, size_t& last);

// The data items the chart holds (see Limits::kMaxChartItems).
size_t ChartItems(const Chart& c);

// Whole-model check: every enum, count, text and range inside the limits. Returns 0
// or a negative RMC_E_* code; why (when given) gets the first fault found as the
// member path of a chart file and the reason, "chart.regions[1].series[0].rangeTo:
// 9 is past the end of the 4 values". Files are validated by this before they
// replace a chart.
int Validate(const Chart& c, std::string* why = nullptr);

}  // namespace rmc
