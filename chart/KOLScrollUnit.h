// TScrollBare: drives the standard scroll bars of one window (WS_HSCROLL /
// WS_VSCROLL of the window itself, not scroll bar controls). Keeps a highest
// position and a page per bar, turns scroll notifications, arrow and page
// keys and wheel notches into a clamped position, sets it on the bar and
// reports it through OnVScroll / OnHScroll.
//
// Classes in this file: TScrollBare.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/Share.h"
#include "winlib/WinObj.h"

class TScrollBare : public TObj {
 public:
  using TScrollHandler = winlib::THandler<void(int32_t pos)>;

  // Hooks the window's messages (keeping the hook it had) and gives each
  // bar the window has a highest position of 100 and, from the next
  // SetVMax / SetHMax on, a page of 32.
  explicit TScrollBare(winlib::TWinObj* window);

  // Accept pos when it lies in 0..VMax (0..HMax): set it on the bar and report it.
  void SetVPos(int32_t pos);
  void SetHPos(int32_t pos);
  // The highest position; the bar's range becomes 0..page + n - 1. A
  // negative n (more bars shown than there are) is taken as 0: one page,
  // the thumb cannot move. The bar's position, moved into 0..n, is
  // reported again.
  void SetVMax(int32_t n);
  void SetHMax(int32_t n);
  // Reads position, page and track position of the current bar into the
  // record; returns the position.
  int32_t GetPos();
  // Re-apply the record's position (reported when in range) and the range.
  void UpdateV();
  void UpdateH();
  // The message hook: true when the message was handled here.
  bool HandleMessage(MSG& msg, LRESULT& result);

  const winlib::TMessageHook& KeptHook() const { return kept_; }
  winlib::TWinObj* Window() const { return window_; }

  int32_t VMax = 0, HMax = 0;
  int32_t VPage = 0, HPage = 0;
  int32_t VPos = 0, HPos = 0;
  int Bar = SB_VERT;  // the current bar, read by GetPos
  SCROLLINFO Info{};  // one record for both bars
  TScrollHandler OnVScroll, OnHScroll;

 private:
  HWND Wnd() const { return window_->Handle(); }
  void SetMax(int bar, int32_t n);
  void Update(int bar);
  // redraw false: the bar is drawn by a write that follows (each drawing of a
  // shown bar is a round trip to the X server under Wine, about 5 ms).
  void SetPos(int bar, int32_t pos, bool redraw = true);
  // Notification code of WM_HSCROLL / WM_VSCROLL -> the new position (unclamped).
  int32_t ScrollTarget(int code, int32_t pos, int32_t page) const;
  // Makes the window its form's focused control (a click on it or on a child).
  void TakeFocus();
  // Vertical: read the bar, move by delta within 0..VMax, apply.
  void StepV(int32_t delta);

  winlib::TWinObj* window_;  // not owned
  winlib::TMessageHook kept_;
};
