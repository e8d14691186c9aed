// ChartWindow: the chart control, a child window of class "RMChartCtrl" that fills
// its rectangle of the parent. Double-buffered: Draw and Resize only mark the
// chart; it is rendered into the back buffer once, before the next WM_PAINT or
// WM_PRINTCLIENT (or at once when its pixels are asked for), however many
// changes came before. Painting otherwise only copies that buffer, so
// repainting never flickers and never lays the chart out again. It has no keys
// of its own and does not take the focus: button-downs reach the parent as
// WM_PARENTNOTIFY, so the parent can take the keyboard; while the parent (or the
// chart window) has the focus, the window shows a focus rectangle.
//
// Classes in this file: ChartWindow.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/Api.h"
#include "layout/DenseCloud.h"
#include "platform/PoolWorkers.h"
#include "render/Render.h"

namespace rmc {

// The window class name. The application registers its own host class "RMChart",
// so ours must differ.
inline constexpr wchar_t kChartWindowClass[] = L"RMChartCtrl";
// A registered message the window answers with the number of times it has
// rendered the chart (wParam, lParam 0): for tests and benchmarks, also from
// another process.
inline constexpr wchar_t kRenderCountMessage[] = L"RMChartCtrl.RenderCount";

class ChartWindow : public ChartHost {
 public:
  // The window at x, y of parent, the chart's size; null (and error set) on failure.
  static std::unique_ptr<ChartWindow> Create(HWND parent, int x, int y, const Chart& c, int& error);
  // A chart without a window: the same buffer, drawn into memory only, at 96 DPI.
  static std::unique_ptr<ChartWindow> CreateWindowless(int& error);
  ChartWindow(const ChartWindow&) = delete;
  ChartWindow& operator=(const ChartWindow&) = delete;
  ~ChartWindow() override;

  int Draw(const Chart& c) override;
  int Resize(const Chart& c, bool redraw) override;
  void* Parent() const override { return parent_; }
  int WriteImage(const Chart& c, const std::string& path) override;
  // The geometry of the picture, with any pending change rendered first: a hit test
  // right after RMC_DRAW answers for what that draw shows.
  const std::vector<RegionGeom>* Shown() override {
    RenderPending();
    return drawn_ ? &shown_ : nullptr;
  }
  void SetTooltips(bool on) override;
  int CopyToClipboard(const Chart& c) override;
  void Changed() override { stale_ = true; }
  // Lays the chart out at its DPI with the window's workers and keeps the layout for
  // the render that follows, which takes it when the chart is still as it was.
  void Prepare(const Chart& c) override;

  HWND Hwnd() const { return hwnd_; }
  // The back buffer, with any pending change rendered first.
  const Canvas& Buffer() {
    RenderPending();
    return canvas_;
  }
  // How often the chart was rendered into the buffer.
  int Renders() const { return renders_; }
  // The DPI the chart is drawn at: its own (RMC_SETDPI), else its window's.
  int Dpi(const Chart& c) const;

 private:
  ChartWindow() = default;
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc, const RECT& area);
  // Marks the chart to be rendered before the next paint. A new size gets its
  // buffer here, so a size too large for memory fails at once (RMC_E_WINDOW).
  int MarkDirty(const Chart& c);
  // Renders the marked chart, if any; 0 or the render's error. The old picture
  // stays when it fails.
  int RenderPending();
  int RenderNow(const Chart& c);
  // The layout of c at dpi: the prepared one when it is of c as it is now, else anew.
  ChartLayout LayoutFor(const Chart& c, int dpi);
  int RenderForPixels(const Chart& c);
  bool HasKeyboard() const;
  bool ShowsFocusCue() const;
  void UpdateFocusCue(WORD action);
  void MouseMoved(int x, int y);
  void TrackTip(int x, int y);
  static constexpr POINT kNoMouse{-32768, -32768};
  void HideTip();

  HWND hwnd_ = nullptr;  // null once the parent has destroyed the window, or for none
  HWND parent_ = nullptr;
  // The chart's workers and the memory a dense cloud's drawing takes, lent to every
  // render: kept across a resize, whose picture is drawn into a canvas of its own.
  PoolWorkers workers_;
  DrawAid aid_{&workers_};
  Canvas canvas_;
  bool drawn_ = false;
  // The model changed since the buffer was rendered (a picture asked for renders it).
  bool stale_ = false;
  // The chart to render before the next paint, null when the buffer is up to
  // date. The chart's model, owned by the API's entry, which outlives this window.
  const Chart* pending_ = nullptr;
  Canvas resized_;  // the buffer of a new size, made when the size was marked
  // A layout made before the render that draws it (Prepare: the check that a loaded
  // chart can be drawn), with the revision, size and DPI it was made for; the next
  // render takes it when all are still these, and drops it when not.
  struct Prepared {
    ChartLayout layout;
    uint64_t revision = 0;
    int width = 0, height = 0, dpi = 0;
  };
  std::optional<Prepared> prepared_;
  int renders_ = 0;
  bool hideFocus_ = false;         // UISF_HIDEFOCUS of the window's UI state
  std::vector<RegionGeom> shown_;  // the geometry of the buffer's picture
  HWND tip_ = nullptr;             // owned: the tooltip window while tooltips are on
  std::wstring tipText_;           // what it shows; empty while hidden
  bool tracking_ = false;          // WM_MOUSELEAVE asked for
  POINT lastMouse_ = kNoMouse;     // of the last WM_MOUSEMOVE since the pointer came in
};

// The Windows platform of the API: ANSI texts, chart windows, GDI+ pictures.
void InstallWinPlatform();

}  // namespace rmc
