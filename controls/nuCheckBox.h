// TNUCheckBox: an automatic check box that fires its state on every click
// and answers it on request.
//
// Classes in this file: TNUCheckBox.
#pragma once

#include "win/Win.h"

class TNUCheckBox : public TNUWin {
 public:
  // The window is made in Init, at its place with its caption and state; the
  // setters work before and after.
  explicit TNUCheckBox(winlib::TWinObj* parent) : TNUWin(parent) {}

  void Init() override;  // 15

  void SetCaption(const AnsiString& text);
  // Inverted: 0 checks the box, any other value clears it.
  void SetChecked(int32_t value);
  // The box's state from the window (before Init, as set): 1 checked, 0 clear.
  int32_t Checked() const;

  // ---- Data output ----
  void VarChecked(TData& value, uint16_t index);

  // ---- Event outputs (OnCheck first, then OnClick) ----
  TEventLink OnCheck, OnClick;

 private:
  void Clicked(winlib::TWinObj* sender);

  AnsiString caption_ = "CheckBox";
  bool checked_ = false;  // until the window exists
};
