// TNURMChart: the windowed component that owns one chart of the charting
// library. Makes a host window of class "RMChart" in the form, has the
// library create the chart in it, adds a caption strip, and turns its
// actions into library calls (files, caption, style, picture, background);
// on request, its picture menu copies the chart or saves it as a picture.
//
// Classes in this file: TNURMChart.
#pragma once

#include <functional>
#include <memory>

#include "chart/KOLScrollUnit.h"
#include "chart/RMChart.h"
#include "win/Win.h"

// The window class of the host window.
inline constexpr char kChartHostClass[] = "RMChart";

// Process-wide region counter shared by every chart and column: the next
// region number (the first call gives 1).
int32_t NextChartRegion();

class TNURMChart : public TNUWin {
 public:
  // Takes the next process-wide chart id (the first chart gets 10001).
  explicit TNURMChart(winlib::TWinObj* parent);
  // Removes the chart from the library: its host window goes with us.
  ~TNURMChart() override;

  void Init() override;
  void Resized(winlib::TWinObj* sender) override;

  // ---- Actions ----
  void ActLoadFile(TData& value, uint16_t index);
  void ActSaveFile(TData& value, uint16_t index);
  void ActSetCaption(TData& value, uint16_t index);
  void ActSetImage(TData& value, uint16_t index);
  void ActSetStyle(TData& value, uint16_t index);
  void ActSetBgColor(TData& value, uint16_t index);

  TNURMChart* GetChart() { return this; }
  TScrollBare* Scroll() const { return scroll_.get(); }
  bool ChartMade() const { return chartMade_; }

  // ---- Properties ----
  uint8_t ScrollBars = 0;  // 0 none, 1 horizontal, 2 vertical
  uint8_t CtrlStyle = 0;
  uint8_t BgColor = 0;  // colour-table index
  AnsiString BgImage;
  AnsiString Caption;
  AnsiString FileName;
  // Non-zero: a right-click (or the context-menu key) on the chart opens a menu with
  // "Copy" and "Save picture as..." (PNG, SVG, EMF), and Ctrl+C copies while the
  // chart has the keyboard.
  uint8_t PictureMenu = 0;
  // A load or save the library refused is told to the user in a notice with the
  // library's reason (winlib::ShowNotice), which does not hold up the action. After a
  // refused load, LoadRefused (when set) gets the file whose chart is still shown
  // (empty: the chart made at start), so that what chose the file can show that one.
  std::function<void(const AnsiString& shown)> LoadRefused;

  // ---- Points ----
  TEventLink DataBgImage, DataCaption, DataFileName;
  TEventLink OnPaint, OnClick;

  // ---- State ----
  int32_t ChartId = 0;
  int32_t CaptionRegion = 0;
  int32_t CurStyle = 0;
  AnsiString CurCaption;
  AnsiString CurFileName;
  AnsiString ShownFile;  // the file of the chart shown: the last load that worked
  RMC_REGIONRECORD RegionRecord{};
  RMC_CAPTIONRECORD CaptionRecord{};

 private:
  void ShowAfresh();
  void Clicked(winlib::TWinObj* sender);
  // Paint requests, focus changes (the library's focus rectangle) and the
  // library window's click notification.
  bool HostHook(MSG& msg, LRESULT& result);
  AnsiString FileArg(TData& value);
  // The picture menu at a WM_CONTEXTMENU's point (-1, -1 from the keyboard).
  void ShowPictureMenu(LPARAM at);
  void CopyPicture();
  void SavePictureAs();

  std::unique_ptr<TScrollBare> scroll_;
  bool chartMade_ = false;
};
