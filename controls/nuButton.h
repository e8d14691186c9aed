// TNUButton: a push button that fires a stored value on every click, with an
// optional default-button role, icon and split part.
//
// Classes in this file: TNUButton.
#pragma once

#include "win/Win.h"

class TNUButton : public TNUWin {
 public:
  explicit TNUButton(winlib::TWinObj* parent) : TNUWin(parent) {}
  ~TNUButton() override;

  // Keeps a copy of icon for Init (ShowIcon); the caller keeps its handle.
  void SetIcon(HICON icon);
  // Keeps icon itself, no copy: for an icon that lives as long as the program
  // (a shared one from LoadIcon, which nobody destroys). Copying an icon asks
  // the window server for its bitmaps.
  void SetSharedIcon(HICON icon);
  HICON IconHandle() const { return Icon.get() ? Icon.get() : sharedIcon_; }

  void Init() override;  // 15

  // The OnDropDown value for a button whose client origin is at screen
  // (sx, sy) and whose outer height is h: (sy + h) * 65536 + sx, wrapping.
  static int32_t DropDownValue(int32_t sx, int32_t sy, int32_t h);

  // ---- Properties ----
  AnsiString Caption;
  TData Data;
  uint8_t Default = 0;
  uint8_t ShowIcon = 0;
  int32_t IconIndex = -1;  // -1: none (a plain 0 would pick shell32's first icon)
  uint8_t SplitButton = 0;

  // ---- Event outputs ----
  TEventLink OnClick, OnDropDown;

 private:
  void Clicked(winlib::TWinObj* sender);
  void SplitMouseUp(winlib::TWinObj* sender, TMouseRec& mouse);
  void ShowIconImage();

  winlib::TIconHandle Icon;
  HICON sharedIcon_ = nullptr;  // not owned; used when Icon is empty
};
