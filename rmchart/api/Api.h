// Api: the library's operations behind the RMC_* exports: the set of charts by id,
// argument checks, region and series lookup and the changes to the model. Each
// function takes the exact arguments of its export and returns 0 or a negative
// RMC_E_* code; a failing call changes nothing. Portable: the window, the drawing
// and the code-page conversion come from a Platform the Windows build installs.
//
// Classes in this file: ChartHost, Platform.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layout/Layout.h"
#include "model/Model.h"
#include "rmchart.h"

namespace rmc {

// What a chart is shown on (the Windows build: a child window with a bitmap).
class ChartHost {
 public:
  virtual ~ChartHost() = default;
  // Shows the chart: the host renders it into its bitmap once before it next
  // shows it (however many draws came before), from c, which the caller keeps
  // alive and in place while the host lives. On failure the host shows what it
  // showed before, at its size.
  virtual int Draw(const Chart& c) = 0;
  // Moves the host to the chart's size; draws first when asked, and then moves
  // only when that worked.
  virtual int Resize(const Chart& c, bool redraw) = 0;
  // Lays the chart out as the host's next drawing of it will, which proves it can be
  // drawn (out of memory throws); a host may keep the layout for that drawing.
  virtual void Prepare(const Chart& c) { LayoutChart(c); }
  // The window the host lives in (null for none).
  virtual void* Parent() const = 0;
  // Writes the chart as it is now as a picture (rendering it first when it changed).
  virtual int WriteImage(const Chart& c, const std::string& path) = 0;
  // The model may differ from the last rendering from now on: pictures written or
  // copied later render it again, so that every format shows the same chart.
  virtual void Changed() {}
  // The geometry of what the host shows (null before its first drawing).
  virtual const std::vector<RegionGeom>* Shown() { return nullptr; }
  // Tooltips with the value under the mouse, on or off.
  virtual void SetTooltips(bool) {}
  // Puts the chart on the clipboard (a bitmap and a metafile); a host without a
  // screen has no clipboard.
  virtual int CopyToClipboard(const Chart& c) {
    (void)c;
    return -13;  // RMC_E_WINDOW
  }
};

struct Platform {
  // The caller's text (ANSI code page on Windows) as UTF-8; not used for a
  // process that asked for UTF-8 texts.
  std::string (*textIn)(const char* s, size_t n) = nullptr;
  // A host for a chart in parent at x, y; sets error and returns null when it cannot.
  std::unique_ptr<ChartHost> (*makeHost)(void* parent, int x, int y, const Chart& c, int& error) = nullptr;
  // True when the picture file exists and decodes.
  bool (*pictureLoads)(const std::string& path) = nullptr;
  // A host without a window for a chart made with no parent: it draws into memory
  // and writes images. Null: such a chart is only laid out.
  std::unique_ptr<ChartHost> (*makeMemoryHost)(const Chart& c, int& error) = nullptr;
};

// Installs the platform (the default one makes no hosts, accepts every picture and
// treats texts as UTF-8, replacing invalid bytes).
void SetPlatform(const Platform& p);
// Invalid UTF-8 sequences replaced by U+FFFD, so the model always holds valid UTF-8.
std::string SanitizeUtf8(const char* s, size_t n);

namespace api {

// Read access for tests and tools; null for an unknown id.
const Chart* Find(int id);
// Removes every chart (tests).
void Reset();
// Number of charts.
size_t Count();

int CreateChart(void* parent, int id, int x, int y, int width, int height, Color bg, int style, int reserved1,
                const char* image, const char* font, int antialias, int reserved2);
int CreateChartFromFile(void* parent, int id, int x, int y, int reserved, const char* file);
int WriteRmcFile(int id, const char* file);
int DeleteChart(int id);
int SetCtrlSize(int id, int width, int height, int reserved, int redraw);
int SetCtrlStyle(int id, int style);
int SetCtrlBgImage(int id, const char* file);
int SetCtrlBgColor(int id, Color c);
int Draw(int id);
int WriteImage(int id, const char* file);
int CopyToClipboard(int id);

int AddRegionI(int id, const void* record);
int AddRegion(int id, int left, int top, int width, int height, const char* footer, int border);
int AddCaptionI(int id, int region, const void* record);
int SetCaptionText(int id, int region, const char* text);

int AddGrid(int id, int region, Color c, int gradient, int left, int top, int width, int height, int bicolor);
int SetGridBgColor(int id, int region, Color c);
int SetGridGradient(int id, int region, int gradient);
int SetGridBiColor(int id, int region, int bicolor);

int AddDataAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize,
                Color text, Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
                const char* suffix, int fontStyle);
int SetDaxTextColor(int id, int region, Color c);
int SetDaxLineStyle(int id, int region, int style);
int SetDaxScale(int id, int region, int scale);

int AddLabelAxis(int id, int region, const char* labels, int labelStep, int count, int placement,
                 int fontSize, Color text, int fontStyle, Color line, int lineStyle, const char* caption);
int SetLaxLabels(int id, int region, const char* labels);
int SetLaxLabelsRange(int id, int region, int from, int to);
int SetLaxCount(int id, int region, int count);
int SetLaxTickCount(int id, int region, int count);
int SetLaxTextColor(int id, int region, Color c);
int SetLaxLineStyle(int id, int region, int style);
int SetLaxLabelFit(int id, int region, int fit);

int AddBarSeries(int id, int region, const double* values, int count, int barType, int style, int lucent,
                 Color color, int horizontal, int valueLabels, int outline, int dataAxis, int reserved);
int SetSeriesData(int id, int region, int series, const double* values, int count, int append);
int SetSeriesDataRange(int id, int region, int series, int from, int to);
int SetSingleBarColors(int id, int region, const Color* colors, int count);
int SetSeriesLucent(int id, int region, int series, int lucent);
int SetSeriesStyle(int id, int region, int series, int style);
int SetBarType(int id, int region, int barType);

int AddPieSeries(int id, int region, const double* values, int count, const Color* colors, int colorCount,
                 const char* labels, int startAngle, int explode, int valueLabels);
int AddDonutSeries(int id, int region, const double* values, int count, const Color* colors, int colorCount,
                   const char* labels, int startAngle, int explode, int valueLabels, int hole);
int AddLineSeries(int id, int region, const double* values, int count, Color color, int lineWidth,
                  int lineStyle, int marker, int markerSize, int smooth, int valueLabels);
int AddAreaSeries(int id, int region, const double* values, int count, Color color, int lineWidth,
                  int lineStyle, int marker, int markerSize, int smooth, int lucent);
int AddXYSeries(int id, int region, const double* x, const double* y, int count, Color color, int marker,
                int markerSize, int lineWidth, int lineStyle);
int AddXAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize, Color text,
             Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
             const char* suffix, int fontStyle);
int AddLegend(int id, int region, int position, const char* labels, int fontSize, Color text, Color bg,
              int border);
int SetSeriesName(int id, int region, int series, const char* name);

// What lies at pixel (x, y) of the chart as it is shown (as it would be drawn, for a
// chart without a window) into an RMC_HITINFO record.
int HitTest(int id, int x, int y, void* info);
// The tooltip text at pixel (x, y) of the chart shown by host; empty for none.
std::string TipAt(ChartHost* host, int x, int y);
int SetTooltips(int id, int on);

int Rnd(int low, int high);
// RMC_CP_ANSI: texts go through the platform's textIn; RMC_CP_UTF8: they are
// taken as UTF-8 (SanitizeUtf8). Process-wide.
int SetTextCodePage(int codePage);
// The folder the pictures of chart files loaded from now on are read from, for the
// whole process; "" = each file's own folder (PicturePath.h).
int SetPictureFolder(const char* folder);
// 0 (the window's) or Limits::kMinDpi..kMaxDpi.
int SetDpi(int id, int dpi);

// How the data axis (axis 1) or the x axis (axis 2) of a region writes its numbers:
// style RMC_NUMBERS_*, decimals 0..Limits::kMaxDecimals, grouping 0 or 1.
int SetNumberFormat(int id, int region, int axis, int style, int decimals, int grouping);

}  // namespace api
}  // namespace rmc
