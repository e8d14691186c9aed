// rmchart.hpp - a C++17 interface over rmchart.h, header-only.
//
//   rmc::Chart chart(1, 640, 400);                       // a chart without a window
//   chart.AddRegion(5, 5, -5, -5);
//   chart.AddBarSeries(1, values);                       // any contiguous doubles
//   chart.Draw();
//   chart.WriteImage("bars.png");
//
// A Chart owns its chart id: it deletes the chart when it goes, moves but does not
// copy. Every call that fails throws rmc::Error, which carries the result code and
// RMC_GETLASTERRORTEXT's words; a failed call changes nothing in the chart. Texts
// are passed as the C API takes them (rmc::SetTextCodePage(RMC_CP_UTF8) for UTF-8).
// Data are taken as rmc::Span: a pointer and a count, or any contiguous container
// (std::vector, std::array, a C array, std::span in C++20) of the element type.
// Functions not wrapped here are called as rmchart.h declares them, with id().
#ifndef RMCHART_HPP
#define RMCHART_HPP

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "rmchart.h"

namespace rmc {

// A failed call: code() is its RMC_E_* result, what() its text in words (UTF-8).
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// A view of count contiguous values of T that the call copies; it owns nothing.
template <class T>
class Span {
 public:
  constexpr Span() noexcept = default;
  constexpr Span(const T* data, std::size_t size) noexcept : data_(data), size_(size) {}
  template <std::size_t N>
  constexpr Span(const T (&array)[N]) noexcept : data_(array), size_(N) {}
  // Any container with data() and size() of T: std::vector, std::array, std::span.
  template <class C, class = std::enable_if_t<
                         std::is_convertible_v<decltype(std::declval<const C&>().data()), const T*>>>
  constexpr Span(const C& container) noexcept : data_(container.data()), size_(container.size()) {}
  constexpr const T* data() const noexcept { return data_; }
  constexpr std::size_t size() const noexcept { return size_; }

 private:
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

// The text of the last failure on chart id (or of the thread: see rmchart.h), UTF-8.
inline std::string LastErrorText(int id) {
  const int size = RMC_GETLASTERRORTEXT(id, nullptr, 0);
  if (size <= 0) return std::string();
  std::string text(std::size_t(size) + 1, '\0');
  const int n = RMC_GETLASTERRORTEXT(id, &text[0], size + 1);
  text.resize(n > 0 && n <= size ? std::size_t(n) : std::size_t(size));
  return text;
}

// Throws Error for a result below 0; returns the result otherwise.
inline int Check(int id, int result) {
  if (result >= 0) return result;
  std::string text = LastErrorText(id);
  if (text.empty()) text = "rmchart: error " + std::to_string(result);
  throw Error(result, text);
}

namespace detail {
// A count as the C API takes it: an int.
inline int Count(std::size_t n) {
  if (n > std::size_t(0x7FFFFFFF)) throw Error(RMC_E_RANGE, "rmchart: more values than an int counts");
  return int(n);
}
// Chart ids are the program's choice, one chart each; 0 stands for no chart here.
inline int ChartId(int id) {
  if (id == 0) throw Error(RMC_E_ARG, "rmchart: a Chart needs an id other than 0");
  return id;
}
}  // namespace detail

// The library's version, RMCHART_VERSION's form; the header's is RMCHART_VERSION.
inline int Version() { return RMC_GETVERSION(); }
// How the text arguments of every chart are read: RMC_CP_ANSI or RMC_CP_UTF8.
inline void SetTextCodePage(int codePage) { Check(0, RMC_SETTEXTCODEPAGE(codePage)); }
// A uniform random integer from low to high inclusive.
inline int Rnd(int low, int high) { return RMC_RND(low, high); }
// The folder the pictures of chart files loaded from now on are read from, for the
// whole process; "" returns to each file's own folder (see RMC_SETPICTUREFOLDER).
inline void SetPictureFolder(const std::string& folder) { Check(0, RMC_SETPICTUREFOLDER(folder.c_str())); }

// Bar series options of AddBarSeries (the arguments of RMC_ADDBARSERIES after count).
struct BarOptions {
  int barType = RMC_BARTYPE_GROUPED;
  int style = RMC_BAR_FLAT_GRADIENT1;
  bool lucent = false;
  RMC_COLOR color = RMC_COLOR_DEFAULT;
  bool horizontal = false;
  bool valueLabels = false;
  bool outline = false;
};

// Line, area and xy series options (0 = the library's default width and size).
struct LineOptions {
  RMC_COLOR color = RMC_COLOR_DEFAULT;
  int lineWidth = 0;
  int lineStyle = RMC_LINE_SOLID;
  int marker = RMC_MARKER_NONE;
  int markerSize = 0;
  bool smooth = false;
  bool valueLabels = false;  // line series
  bool lucent = false;       // area series
};

// Axis options of AddDataAxis and AddXAxis (the arguments after the range).
struct AxisOptions {
  int tickCount = 0;
  int fontSize = 0;
  RMC_COLOR textColor = RMC_COLOR_DEFAULT;
  RMC_COLOR lineColor = RMC_COLOR_DEFAULT;
  int lineStyle = RMC_LINE_SOLID;
  int decimals = 0;
  std::string labelPrefix;
  std::string caption;
  std::string labelSuffix;
  int fontStyle = 0;
};

// Pie and donut options.
struct PieOptions {
  Span<RMC_COLOR> colors;
  std::string labels;  // joined by "*"
  int startAngle = 0;
  int explode = 0;
  int valueLabels = RMC_LABEL_NONE;
  int hole = 0;  // donut: percent of the radius, 0 = 50
};

// A chart and its id. Owns the chart: deletes it on destruction; movable, not copyable.
// An id names one chart in the process: a second chart made with the same id replaces
// the first, so each Chart needs an id of its own (not 0).
class Chart {
 public:
  // A chart of width x height. Without a parent it has no window and draws into
  // memory (WriteImage, HitTest, CopyToClipboard work); with one it is a child
  // window of parent at (x, y).
  Chart(int id, int width, int height, RMC_COLOR bgColor = RMC_COLOR_DEFAULT,
        int ctrlStyle = RMC_CTRLSTYLEFLAT, RMC_HWND parent = nullptr, int x = 0, int y = 0,
        const std::string& bgImage = std::string(), const std::string& fontName = "Tahoma",
        bool antialias = true)
      : id_(detail::ChartId(id)) {
    Check(id, RMC_CREATECHART(parent, id, x, y, width, height, bgColor, ctrlStyle, 0, bgImage.c_str(),
                              fontName.c_str(), antialias ? 1 : 0, 0));
  }
  // The chart of a chart file (rmc-format.md), as RMC_CREATECHARTFROMFILE makes it.
  static Chart FromFile(int id, const std::string& file, RMC_HWND parent = nullptr, int x = 0, int y = 0) {
    Check(id, RMC_CREATECHARTFROMFILE(parent, detail::ChartId(id), x, y, 0, file.c_str()));
    return Chart(id, AdoptTag{});
  }
  // Takes over a chart made through the C API; the Chart deletes it.
  static Chart Adopt(int id) { return Chart(detail::ChartId(id), AdoptTag{}); }

  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;
  Chart(Chart&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Chart& operator=(Chart&& other) noexcept {
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Chart() { Reset(); }

  // The chart's id for the C API; 0 once moved from or released.
  int id() const noexcept { return id_; }
  // Gives the chart up without deleting it; returns its id.
  int Release() noexcept { return std::exchange(id_, 0); }

  // Charts.
  void Draw() { Call(RMC_DRAW(id_)); }
  void WriteImage(const std::string& file) { Call(RMC_WRITEIMAGE(id_, file.c_str())); }
  void WriteFile(const std::string& file) { Call(RMC_WRITERMCFILE(id_, file.c_str())); }
  void CopyToClipboard() { Call(RMC_COPYTOCLIPBOARD(id_)); }
  void SetSize(int width, int height, bool redraw = true) {
    Call(RMC_SETCTRLSIZE(id_, width, height, 0, redraw ? 1 : 0));
  }
  void SetStyle(int ctrlStyle) { Call(RMC_SETCTRLSTYLE(id_, ctrlStyle)); }
  void SetBgImage(const std::string& file) { Call(RMC_SETCTRLBGIMAGE(id_, file.c_str())); }
  void SetBgColor(RMC_COLOR color) { Call(RMC_SETCTRLBGCOLOR(id_, color)); }
  void SetDpi(int dpi) { Call(RMC_SETDPI(id_, dpi)); }
  void SetTooltips(bool on) { Call(RMC_SETTOOLTIPS(id_, on ? 1 : 0)); }
  RMC_HITINFO HitTest(int x, int y) const {
    RMC_HITINFO info{};
    Check(id_, RMC_HITTEST(id_, x, y, &info));
    return info;
  }

  // Regions (numbered from 1 in the order they are added) and captions.
  void AddRegion(int left, int top, int width, int height, const std::string& footer = std::string(),
                 bool border = false) {
    Call(RMC_ADDREGION(id_, left, top, width, height, footer.c_str(), border ? 1 : 0));
  }
  void AddCaption(int region, const std::string& text, int fontSize = 0,
                  RMC_COLOR textColor = RMC_COLOR_DEFAULT, RMC_COLOR bgColor = RMC_COLOR_TRANSPARENT,
                  int alignment = 1) {
    RMC_CAPTIONRECORD r{};
    r.bgColor = bgColor;
    r.textColor = textColor;
    r.fontSize = fontSize;
    r.alignment = alignment;
    // A text that fits the record goes in it: one call, which changes nothing if it fails.
    const bool fits = text.size() < sizeof r.text;
    if (fits) text.copy(r.text, text.size());
    Call(RMC_ADDCAPTIONI(id_, region, &r));
    if (!fits) Call(RMC_SETCAPTIONTEXT(id_, region, text.c_str()));
  }
  void SetCaptionText(int region, const std::string& text) {
    Call(RMC_SETCAPTIONTEXT(id_, region, text.c_str()));
  }

  // Grid.
  void AddGrid(int region, RMC_COLOR color = RMC_COLOR_DEFAULT, bool gradient = false,
               int bicolor = RMC_BICOLOR_NONE) {
    Call(RMC_ADDGRID(id_, region, color, gradient ? 1 : 0, 0, 0, 0, 0, bicolor));
  }
  void SetGridBgColor(int region, RMC_COLOR color) { Call(RMC_SETGRIDBGCOLOR(id_, region, color)); }
  void SetGridGradient(int region, bool gradient) {
    Call(RMC_SETGRIDGRADIENT(id_, region, gradient ? 1 : 0));
  }
  void SetGridBicolor(int region, int bicolor) { Call(RMC_SETGRIDBICOLOR(id_, region, bicolor)); }

  // Axes.
  void AddDataAxis(int region, int placement, double minValue, double maxValue, const AxisOptions& o = {}) {
    Call(RMC_ADDDATAAXIS(id_, region, placement, minValue, maxValue, o.tickCount, o.fontSize, o.textColor,
                         o.lineColor, o.lineStyle, o.decimals, o.labelPrefix.c_str(), o.caption.c_str(),
                         o.labelSuffix.c_str(), o.fontStyle));
  }
  void AddXAxis(int region, int placement, double minValue, double maxValue, const AxisOptions& o = {}) {
    Call(RMC_ADDXAXIS(id_, region, placement, minValue, maxValue, o.tickCount, o.fontSize, o.textColor,
                      o.lineColor, o.lineStyle, o.decimals, o.labelPrefix.c_str(), o.caption.c_str(),
                      o.labelSuffix.c_str(), o.fontStyle));
  }
  // How the data axis (RMC_NUMBERS_DATAAXIS) or x axis (RMC_NUMBERS_XAXIS) writes its
  // numbers: style RMC_NUMBERS_*, decimals 0 to 10, "," between thousands or not.
  void SetNumberFormat(int region, int axis, int style, int decimals = 0, bool grouping = true) {
    Call(RMC_SETNUMBERFORMAT(id_, region, axis, style, decimals, grouping ? 1 : 0));
  }
  void SetDataAxisScale(int region, int scale) { Call(RMC_SETDAXSCALE(id_, region, scale)); }
  void SetDataAxisTextColor(int region, RMC_COLOR color) { Call(RMC_SETDAXTEXTCOLOR(id_, region, color)); }
  void SetDataAxisLineStyle(int region, int lineStyle) { Call(RMC_SETDAXLINESTYLE(id_, region, lineStyle)); }
  // labels joined by "*"; count: category slots, 0 = as many as the series show bars.
  void AddLabelAxis(int region, const std::string& labels, int placement = RMC_LAXIS_BOTTOM, int count = 0,
                    int fontSize = 0, RMC_COLOR textColor = RMC_COLOR_DEFAULT,
                    const std::string& caption = "") {
    Call(RMC_ADDLABELAXIS(id_, region, labels.c_str(), 1, count, placement, fontSize, textColor, 0,
                          RMC_COLOR_DEFAULT, RMC_LINE_SOLID, caption.c_str()));
  }
  void SetLabels(int region, const std::string& labels) {
    Call(RMC_SETLAXLABELS(id_, region, labels.c_str()));
  }
  void SetLabelFit(int region, int fit) { Call(RMC_SETLAXLABELFIT(id_, region, fit)); }
  void SetLabelCount(int region, int count) { Call(RMC_SETLAXCOUNT(id_, region, count)); }

  // Series (numbered from 1 in their region).
  void AddBarSeries(int region, Span<double> values, const BarOptions& o = {}) {
    Call(RMC_ADDBARSERIES(id_, region, values.data(), Count(values.size()), o.barType, o.style,
                          o.lucent ? 1 : 0, o.color, o.horizontal ? 1 : 0, o.valueLabels ? 1 : 0,
                          o.outline ? 1 : 0, 0, 0));
  }
  void SetBarType(int region, int barType) { Call(RMC_SETBARTYPE(id_, region, barType)); }
  void SetSingleBarColors(int region, Span<RMC_COLOR> colors) {
    Call(RMC_SETSINGLEBARCOLORS(id_, region, colors.data(), Count(colors.size())));
  }
  void AddLineSeries(int region, Span<double> values, const LineOptions& o = {}) {
    Call(RMC_ADDLINESERIES(id_, region, values.data(), Count(values.size()), o.color, o.lineWidth,
                           o.lineStyle, o.marker, o.markerSize, o.smooth ? 1 : 0, o.valueLabels ? 1 : 0));
  }
  void AddAreaSeries(int region, Span<double> values, const LineOptions& o = {}) {
    Call(RMC_ADDAREASERIES(id_, region, values.data(), Count(values.size()), o.color, o.lineWidth,
                           o.lineStyle, o.marker, o.markerSize, o.smooth ? 1 : 0, o.lucent ? 1 : 0));
  }
  // Pairs (x[i], y[i]): both spans of the same size, or Error(RMC_E_ARG).
  void AddXYSeries(int region, Span<double> x, Span<double> y, const LineOptions& o = {}) {
    if (x.size() != y.size()) throw Error(RMC_E_ARG, "rmchart: x and y of an xy series differ in size");
    Call(RMC_ADDXYSERIES(id_, region, x.data(), y.data(), Count(x.size()), o.color, o.marker, o.markerSize,
                         o.lineWidth, o.lineStyle));
  }
  void AddPieSeries(int region, Span<double> values, const PieOptions& o = {}) {
    Call(RMC_ADDPIESERIES(id_, region, values.data(), Count(values.size()), o.colors.data(),
                          Count(o.colors.size()), o.labels.c_str(), o.startAngle, o.explode, o.valueLabels));
  }
  void AddDonutSeries(int region, Span<double> values, const PieOptions& o = {}) {
    Call(RMC_ADDDONUTSERIES(id_, region, values.data(), Count(values.size()), o.colors.data(),
                            Count(o.colors.size()), o.labels.c_str(), o.startAngle, o.explode, o.valueLabels,
                            o.hole));
  }
  void SetSeriesData(int region, int series, Span<double> values, bool append = false) {
    Call(RMC_SETSERIESDATA(id_, region, series, values.data(), Count(values.size()), append ? 1 : 0));
  }
  void SetSeriesName(int region, int series, const std::string& name) {
    Call(RMC_SETSERIESNAME(id_, region, series, name.c_str()));
  }
  void SetSeriesStyle(int region, int series, int style) {
    Call(RMC_SETSERIESSTYLE(id_, region, series, style));
  }
  void SetSeriesLucent(int region, int series, bool lucent) {
    Call(RMC_SETSERIESLUCENT(id_, region, series, lucent ? 1 : 0));
  }

  // Legend: labels joined by "*" ("" = the series' or slices' names).
  void AddLegend(int region, int position = RMC_LEGEND_RIGHT, const std::string& labels = std::string(),
                 int fontSize = 0, RMC_COLOR textColor = RMC_COLOR_DEFAULT,
                 RMC_COLOR bgColor = RMC_COLOR_DEFAULT, bool border = false) {
    Call(RMC_ADDLEGEND(id_, region, position, labels.c_str(), fontSize, textColor, bgColor, border ? 1 : 0));
  }

 private:
  struct AdoptTag {};
  Chart(int id, AdoptTag) noexcept : id_(id) {}
  void Reset() noexcept {
    if (id_ != 0) RMC_DELETECHART(id_);
    id_ = 0;
  }
  int Call(int result) const { return Check(id_, result); }
  static int Count(std::size_t n) { return detail::Count(n); }

  int id_;
};

}  // namespace rmc

#endif  // RMCHART_HPP
