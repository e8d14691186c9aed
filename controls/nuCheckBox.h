// TNUCheckBox: an automatic check box that fires its state on every click
// and answers it on request.
//
// Classes in this file: TNUCheckBox.
#pragma once

#include "win/Win.h"

class TNUCheckBox : public TNUWin {
 public:
  // Makes the window at once, so the setters work before Init.
  explicit TNUCheckBox(winlib::TWinObj* parent);

  void SetCaption(const AnsiString& text);
  // Inverted: 0 checks the box, any other value clears it.
  void SetChecked(int32_t value);
  // The box's state from the window: 1 checked, 0 clear.
  int32_t Checked() const;

  // ---- Data output ----
  void VarChecked(TData& value, uint16_t index);

  // ---- Event outputs (OnCheck first, then OnClick) ----
  TEventLink OnCheck, OnClick;

 private:
  void Clicked(winlib::TWinObj* sender);
};
