// TNUUpDown: an up-down spinner without a buddy that fires its position on
// every arrow step. The parent's message hook recognises up-downs by the
// process-wide tag they carry.
//
// Classes in this file: TNUUpDown.
#pragma once

#include "win/Win.h"

class TNUUpDown : public TNUWin {
 public:
  explicit TNUUpDown(winlib::TWinObj* parent) : TNUWin(parent) {}

  void Init() override;  // 15

  // Moves the control (UDM_SETPOS32); the control keeps it within its range.
  void SetPosition(int32_t position);
  // The control's current position (UDM_GETPOS32).
  int32_t CurrentPosition() const;
  // The number every up-down carries once one has been initialised; 0 before.
  static int32_t ProcessTag();

  // ---- Properties ----
  int32_t Min = 0, Max = 0;
  int32_t Position = 0;
  uint8_t Vertical = 0;
  int32_t AccelSeconds = 0, AccelStep = 0;

  // ---- Event output ----
  TEventLink OnPosition;

  int32_t Tag = 0;  // the process-wide up-down tag, set by Init

 private:
  // Added to the parent window object: WM_HSCROLL / WM_VSCROLL of its up-downs.
  static bool ParentHook(void* self, MSG& msg, LRESULT& result);
};
