// The RMC_* functions: each runs the API function of the same name and lets no
// exception cross into the caller. Portable: rmchart.dll exports them (with the
// Windows platform that DllEntry.cpp installs); the native build links them for tests.
#include <new>

#include "api/Api.h"
#include "api/LastError.h"
#include "rmchart.h"

namespace {

// Runs f once and hands back its result unchanged; whatever f throws becomes RMC_E_INTERNAL. The
// callers reach this code through a C interface and may be written in other languages, so an
// exception must not unwind into them. The lambdas given as f capture the caller's parameters by
// reference, which holds only because f is called before Run returns and is not kept.
template <typename F>
int Run(F f) {
  try {
    return f();
  } catch (...) {
    // Catches by ellipsis, so std::bad_alloc and exceptions not derived from std::exception end
    // here too. The exception's own text is dropped: the caller and the last-error record get only
    // the code.
    return RMC_E_INTERNAL;
  }
}

// A call that names chart id: a failure leaves its words for the thread and the chart.
template <typename F>
int Guard(int id, F f) {
  // Begin, Run and Note form one bracket around the call and must stay in this order: Begin before
  // f can fail, Note once its result is known. Only f runs under Run's catch, so work added
  // directly to this function must not throw.
  rmc::lasterror::Begin();
  const int result = Run(f);
  // The lookup comes after f, so the flag tells whether the chart exists once the call is over,
  // not when it began. A thrown exception arrives here as a plain code: if f throws
  // std::bad_alloc, result is RMC_E_INTERNAL, and it is noted and returned like an error f
  // returned itself.
  rmc::lasterror::Note(id, rmc::api::Find(id) != nullptr, result);
  return result;
}

// A call without a chart: a failure leaves its words for the thread.
template <typename F>
int Guard(F f) {
  // Chosen by the number of arguments: Guard(f) lands here, Guard(id, f) in the overload above. A
  // function that has a chart id should pass it, since leaving it out still compiles but ties the
  // failure to no chart.
  rmc::lasterror::Begin();
  const int result = Run(f);
  rmc::lasterror::Note(result);
  return result;
}

}  // namespace

extern "C" {

// The parameters go on one by one in the declared order, the reserved ones included, with no check
// here. Many neighbours share a type, so two swapped arguments would compile without a word;
// compare the order with the API's declaration when changing either.
int RMC_CALL RMC_CREATECHART(RMC_HWND parent, int id, int x, int y, int width, int height, RMC_COLOR bgColor,
                             int ctrlStyle, int reserved1, const char* bgImage, const char* fontName,
                             int antialias, int reserved2) {
  return Guard(id, [&] {
    return rmc::api::CreateChart(parent, id, x, y, width, height, bgColor, ctrlStyle, reserved1, bgImage,
                                 fontName, antialias, reserved2);
  });
}

int RMC_CALL RMC_CREATECHARTFROMFILE(RMC_HWND parent, int id, int x, int y, int reserved, const char* file) {
  return Guard(id, [&] { return rmc::api::CreateChartFromFile(parent, id, x, y, reserved, file); });
}

int RMC_CALL RMC_WRITERMCFILE(int id, const char* file) {
  return Guard(id, [&] { return rmc::api::WriteRmcFile(id, file); });
}

// When the delete succeeds and the id is gone, Guard's lookup afterwards finds no chart, and Note
// is told so.
int RMC_CALL RMC_DELETECHART(int id) {
  return Guard(id, [&] { return rmc::api::DeleteChart(id); });
}

// On a ChartWindow, a zero redraw still changes the window's size, but the chart is marked for
// rendering only if a change was already waiting.
int RMC_CALL RMC_SETCTRLSIZE(int id, int width, int height, int reserved, int redraw) {
  return Guard(id, [&] { return rmc::api::SetCtrlSize(id, width, height, reserved, redraw); });
}

int RMC_CALL RMC_SETCTRLSTYLE(int id, int ctrlStyle) {
  return Guard(id, [&] { return rmc::api::SetCtrlStyle(id, ctrlStyle); });
}

int RMC_CALL RMC_SETCTRLBGIMAGE(int id, const char* file) {
  return Guard(id, [&] { return rmc::api::SetCtrlBgImage(id, file); });
}

int RMC_CALL RMC_SETCTRLBGCOLOR(int id, RMC_COLOR color) {
  return Guard(id, [&] { return rmc::api::SetCtrlBgColor(id, color); });
}

// ChartWindow::Draw only marks the chart and gets the buffer for a new size, so its result covers
// that much; the rendering waits for a paint or for a call that needs the picture.
int RMC_CALL RMC_DRAW(int id) {
  return Guard(id, [&] { return rmc::api::Draw(id); });
}

// ChartWindow::WriteImage renders first when the model has changed since the last picture, so no
// RMC_DRAW is needed before it.
int RMC_CALL RMC_WRITEIMAGE(int id, const char* pngFile) {
  return Guard(id, [&] { return rmc::api::WriteImage(id, pngFile); });
}

int RMC_CALL RMC_COPYTOCLIPBOARD(int id) {
  return Guard(id, [&] { return rmc::api::CopyToClipboard(id); });
}

// The record pointer is passed on unread, so a null one reaches AddRegionI as it is.
int RMC_CALL RMC_ADDREGIONI(int id, const RMC_REGIONRECORD* record) {
  return Guard(id, [&] { return rmc::api::AddRegionI(id, record); });
}

int RMC_CALL RMC_ADDREGION(int id, int left, int top, int width, int height, const char* footer, int border) {
  return Guard(id, [&] { return rmc::api::AddRegion(id, left, top, width, height, footer, border); });
}

int RMC_CALL RMC_ADDCAPTIONI(int id, int region, const RMC_CAPTIONRECORD* record) {
  return Guard(id, [&] { return rmc::api::AddCaptionI(id, region, record); });
}

int RMC_CALL RMC_SETCAPTIONTEXT(int id, int region, const char* text) {
  return Guard(id, [&] { return rmc::api::SetCaptionText(id, region, text); });
}

int RMC_CALL RMC_ADDGRID(int id, int region, RMC_COLOR color, int gradient, int left, int top, int width,
                         int height, int bicolor) {
  return Guard(
      id, [&] { return rmc::api::AddGrid(id, region, color, gradient, left, top, width, height, bicolor); });
}

int RMC_CALL RMC_SETGRIDBGCOLOR(int id, int region, RMC_COLOR color) {
  return Guard(id, [&] { return rmc::api::SetGridBgColor(id, region, color); });
}

int RMC_CALL RMC_SETGRIDGRADIENT(int id, int region, int gradient) {
  return Guard(id, [&] { return rmc::api::SetGridGradient(id, region, gradient); });
}

int RMC_CALL RMC_SETGRIDBICOLOR(int id, int region, int bicolor) {
  return Guard(id, [&] { return rmc::api::SetGridBiColor(id, region, bicolor); });
}

// Prefix, caption and suffix are neighbours of the same type, with the caption in the middle; the
// font style comes last.
int RMC_CALL RMC_ADDDATAAXIS(int id, int region, int placement, double minValue, double maxValue,
                             int tickCount, int fontSize, RMC_COLOR textColor, RMC_COLOR lineColor,
                             int lineStyle, int decimals, const char* labelPrefix, const char* caption,
                             const char* labelSuffix, int fontStyle) {
  return Guard(id, [&] {
    return rmc::api::AddDataAxis(id, region, placement, minValue, maxValue, tickCount, fontSize, textColor,
                                 lineColor, lineStyle, decimals, labelPrefix, caption, labelSuffix,
                                 fontStyle);
  });
}

int RMC_CALL RMC_SETDAXTEXTCOLOR(int id, int region, RMC_COLOR color) {
  return Guard(id, [&] { return rmc::api::SetDaxTextColor(id, region, color); });
}

int RMC_CALL RMC_SETDAXLINESTYLE(int id, int region, int lineStyle) {
  return Guard(id, [&] { return rmc::api::SetDaxLineStyle(id, region, lineStyle); });
}

// The order differs from RMC_ADDDATAAXIS: here fontStyle stands between the two colours and the
// caption is last.
int RMC_CALL RMC_ADDLABELAXIS(int id, int region, const char* labels, int labelStep, int count, int placement,
                              int fontSize, RMC_COLOR textColor, int fontStyle, RMC_COLOR lineColor,
                              int lineStyle, const char* caption) {
  return Guard(id, [&] {
    return rmc::api::AddLabelAxis(id, region, labels, labelStep, count, placement, fontSize, textColor,
                                  fontStyle, lineColor, lineStyle, caption);
  });
}

int RMC_CALL RMC_SETLAXLABELS(int id, int region, const char* labels) {
  return Guard(id, [&] { return rmc::api::SetLaxLabels(id, region, labels); });
}

int RMC_CALL RMC_SETLAXLABELSRANGE(int id, int region, int from, int to) {
  return Guard(id, [&] { return rmc::api::SetLaxLabelsRange(id, region, from, to); });
}

int RMC_CALL RMC_SETLAXCOUNT(int id, int region, int count) {
  return Guard(id, [&] { return rmc::api::SetLaxCount(id, region, count); });
}

int RMC_CALL RMC_SETLAXTICKCOUNT(int id, int region, int tickCount) {
  return Guard(id, [&] { return rmc::api::SetLaxTickCount(id, region, tickCount); });
}

int RMC_CALL RMC_SETLAXTEXTCOLOR(int id, int region, RMC_COLOR color) {
  return Guard(id, [&] { return rmc::api::SetLaxTextColor(id, region, color); });
}

int RMC_CALL RMC_SETLAXLINESTYLE(int id, int region, int lineStyle) {
  return Guard(id, [&] { return rmc::api::SetLaxLineStyle(id, region, lineStyle); });
}

int RMC_CALL RMC_SETLAXLABELFIT(int id, int region, int fit) {
  return Guard(id, [&] { return rmc::api::SetLaxLabelFit(id, region, fit); });
}

int RMC_CALL RMC_SETDAXSCALE(int id, int region, int scale) {
  return Guard(id, [&] { return rmc::api::SetDaxScale(id, region, scale); });
}

// The values pointer and count are handed on as a pair; nothing here compares count with the
// array's real length, which is the caller's to get right.
int RMC_CALL RMC_ADDBARSERIES(int id, int region, const double* values, int count, int barType, int style,
                              int lucent, RMC_COLOR color, int horizontal, int valueLabels, int outline,
                              int dataAxis, int reserved) {
  return Guard(id, [&] {
    return rmc::api::AddBarSeries(id, region, values, count, barType, style, lucent, color, horizontal,
                                  valueLabels, outline, dataAxis, reserved);
  });
}

int RMC_CALL RMC_SETSERIESDATA(int id, int region, int series, const double* values, int count, int append) {
  return Guard(id, [&] { return rmc::api::SetSeriesData(id, region, series, values, count, append); });
}

int RMC_CALL RMC_SETSERIESDATARANGE(int id, int region, int series, int from, int to) {
  return Guard(id, [&] { return rmc::api::SetSeriesDataRange(id, region, series, from, to); });
}

// There is no series parameter: the colours are addressed to the region, unlike the RMC_SETSERIES
// functions around it.
int RMC_CALL RMC_SETSINGLEBARCOLORS(int id, int region, const RMC_COLOR* colors, int count) {
  return Guard(id, [&] { return rmc::api::SetSingleBarColors(id, region, colors, count); });
}

int RMC_CALL RMC_SETSERIESLUCENT(int id, int region, int series, int lucent) {
  return Guard(id, [&] { return rmc::api::SetSeriesLucent(id, region, series, lucent); });
}

int RMC_CALL RMC_SETSERIESSTYLE(int id, int region, int series, int style) {
  return Guard(id, [&] { return rmc::api::SetSeriesStyle(id, region, series, style); });
}

int RMC_CALL RMC_SETBARTYPE(int id, int region, int barType) {
  return Guard(id, [&] { return rmc::api::SetBarType(id, region, barType); });
}

// No chart id, so the one-argument Guard is used and a failure is noted without a chart.
int RMC_CALL RMC_SETTEXTCODEPAGE(int codePage) {
  return Guard([&] { return rmc::api::SetTextCodePage(codePage); });
}

// ChartWindow::Dpi takes the chart's own DPI when it is above 0: with 144 it answers 144 whatever
// the monitor, otherwise it asks the window.
int RMC_CALL RMC_SETDPI(int id, int dpi) {
  return Guard(id, [&] { return rmc::api::SetDpi(id, dpi); });
}
// A compiled-in constant that cannot throw, so it needs no Guard and leaves the last-error record
// alone.
int RMC_CALL RMC_GETVERSION(void) { return RMCHART_VERSION; }

int RMC_CALL RMC_RND(int low, int high) {
  try {
    return rmc::api::Rnd(low, high);
  } catch (...) {
    // The result is a number, not a status, so an error code could pass for a drawn value. The
    // fallback is the lower bound: RMC_RND(1, 6) gives 1 if the API throws.
    return low;
  }
}

int RMC_CALL RMC_ADDPIESERIES(int id, int region, const double* values, int count, const RMC_COLOR* colors,
                              int colorCount, const char* labels, int startAngle, int explode,
                              int valueLabels) {
  return Guard(id, [&] {
    return rmc::api::AddPieSeries(id, region, values, count, colors, colorCount, labels, startAngle, explode,
                                  valueLabels);
  });
}

// The list of RMC_ADDPIESERIES with hole added at the end. The colours have a count of their own,
// separate from that of the values.
int RMC_CALL RMC_ADDDONUTSERIES(int id, int region, const double* values, int count, const RMC_COLOR* colors,
                                int colorCount, const char* labels, int startAngle, int explode,
                                int valueLabels, int hole) {
  return Guard(id, [&] {
    return rmc::api::AddDonutSeries(id, region, values, count, colors, colorCount, labels, startAngle,
                                    explode, valueLabels, hole);
  });
}

int RMC_CALL RMC_ADDLINESERIES(int id, int region, const double* values, int count, RMC_COLOR color,
                               int lineWidth, int lineStyle, int marker, int markerSize, int smooth,
                               int valueLabels) {
  return Guard(id, [&] {
    return rmc::api::AddLineSeries(id, region, values, count, color, lineWidth, lineStyle, marker, markerSize,
                                   smooth, valueLabels);
  });
}

// Differs from RMC_ADDLINESERIES only in the last parameter, lucent instead of valueLabels. Both
// are int, so mixing up the two calls compiles.
int RMC_CALL RMC_ADDAREASERIES(int id, int region, const double* values, int count, RMC_COLOR color,
                               int lineWidth, int lineStyle, int marker, int markerSize, int smooth,
                               int lucent) {
  return Guard(id, [&] {
    return rmc::api::AddAreaSeries(id, region, values, count, color, lineWidth, lineStyle, marker, markerSize,
                                   smooth, lucent);
  });
}

// One count serves both x and y, so both arrays must hold that many values. Marker and size come
// before line width and style, the reverse of RMC_ADDLINESERIES.
int RMC_CALL RMC_ADDXYSERIES(int id, int region, const double* x, const double* y, int count, RMC_COLOR color,
                             int marker, int markerSize, int lineWidth, int lineStyle) {
  return Guard(id, [&] {
    return rmc::api::AddXYSeries(id, region, x, y, count, color, marker, markerSize, lineWidth, lineStyle);
  });
}

int RMC_CALL RMC_ADDXAXIS(int id, int region, int placement, double minValue, double maxValue, int tickCount,
                          int fontSize, RMC_COLOR textColor, RMC_COLOR lineColor, int lineStyle, int decimals,
                          const char* labelPrefix, const char* caption, const char* labelSuffix,
                          int fontStyle) {
  return Guard(id, [&] {
    return rmc::api::AddXAxis(id, region, placement, minValue, maxValue, tickCount, fontSize, textColor,
                              lineColor, lineStyle, decimals, labelPrefix, caption, labelSuffix, fontStyle);
  });
}

int RMC_CALL RMC_ADDLEGEND(int id, int region, int position, const char* labels, int fontSize,
                           RMC_COLOR textColor, RMC_COLOR bgColor, int border) {
  return Guard(id, [&] {
    return rmc::api::AddLegend(id, region, position, labels, fontSize, textColor, bgColor, border);
  });
}

int RMC_CALL RMC_SETSERIESNAME(int id, int region, int series, const char* name) {
  return Guard(id, [&] { return rmc::api::SetSeriesName(id, region, series, name); });
}

// Does not go through Guard, whose Begin and Note would touch the very record being read. The
// chart lookup is the same test Guard makes when it notes a failure.
int RMC_CALL RMC_GETLASTERRORTEXT(int id, char* buffer, int size) {
  try {
    return rmc::lasterror::Copy(id, rmc::api::Find(id) != nullptr, buffer, size);
  } catch (...) {
    return RMC_E_INTERNAL;
  }
}

int RMC_CALL RMC_HITTEST(int id, int x, int y, RMC_HITINFO* info) {
  return Guard(id, [&] { return rmc::api::HitTest(id, x, y, info); });
}

// A ChartWindow without a window ignores a request to turn tooltips on, as there is nothing to
// attach one to.
int RMC_CALL RMC_SETTOOLTIPS(int id, int on) {
  return Guard(id, [&] { return rmc::api::SetTooltips(id, on); });
}

// Like RMC_SETTEXTCODEPAGE, this names no chart, so a failure is noted for the thread alone.
int RMC_CALL RMC_SETPICTUREFOLDER(const char* folder) {
  return Guard([&] { return rmc::api::SetPictureFolder(folder); });
}

int RMC_CALL RMC_SETNUMBERFORMAT(int id, int region, int axis, int style, int decimals, int grouping) {
  return Guard(id, [&] { return rmc::api::SetNumberFormat(id, region, axis, style, decimals, grouping); });
}

}  // extern "C"
