// TNULabel: a static text that reports clicks (with or without its text) and
// can change colour and underline while the pointer is over it.
//
// Classes in this file: TNULabel.
#pragma once

#include "win/Win.h"

class TNULabel : public TNUWin {
 public:
  // The window is made in Init, at its place with its text; the setters work
  // before and after.
  explicit TNULabel(winlib::TWinObj* parent) : TNUWin(parent) {}

  // 0 left, 1 centre, 2 right; other values are ignored.
  void SetAlignment(uint8_t alignment);
  // On: the window takes the size of its text whenever the text is set.
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }

  void Init() override;                               // 15
  void MouseEnter(winlib::TWinObj* sender) override;  // 6
  void MouseLeave(winlib::TWinObj* sender) override;  // 7

  // ---- Properties ----
  AnsiString Caption;
  uint32_t HoverColor = 0;
  uint8_t HoverUnderline = 0;
  uint8_t ClickSendsText = 0;

  // ---- Event output ----
  TEventLink OnClick;

 private:
  void Clicked(winlib::TWinObj* sender);
  void FitText();
  // The base's rescaling, then, for an autosized label, a size that fits the
  // text in the new font: glyph widths do not scale with the DPI exactly.
  void DpiChanged(winlib::TWinObj* sender, int oldDpi, int newDpi);
  // Before the window is made: the size that shows Caption in the place's font.
  void FitPlace(winlib::TWinObj::TPlace& place, DWORD style, DWORD exStyle);

  bool autoSize_ = false;
  uint8_t alignment_ = 0;
};
