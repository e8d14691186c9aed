// TNUListBox: a scrolling list of text items on a native "LISTBOX" control,
// with sorting, multiple selection and, without the scroll bar, wheel
// scrolling of its own.
//
// Classes in this file: TNUListBox.
#pragma once

#include "controls/LWinList.h"

class TNUListBox : public TNULWinList {
 public:
  explicit TNUListBox(winlib::TWinObj* parent) : TNULWinList(parent) {}

  void Init() override;                          // 15
  void BeginUpdate(size_t size) override;        // 19
  int AddItem(const AnsiString& text) override;  // 21
  void SelectItem(int index) override;           // 22

  // ---- Fields ----
  AnsiString Strings;
  uint8_t Sort = 0;
  uint8_t MultiSelect = 0;
  uint8_t VScrollBar = 0;

 private:
  bool Notified(winlib::TWinObj* sender, MSG& msg, LRESULT& result);
  bool Wheel(MSG& msg, LRESULT& result);
};
