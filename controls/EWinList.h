// TNUEWinList: list controls that hold one text (the memo): a whole list is
// loaded as the window text.
//
// Classes in this file: TNUEWinList.
#pragma once

#include "controls/WinList.h"

class TNUEWinList : public TNUWinList {
 public:
  explicit TNUEWinList(winlib::TWinObj* parent) : TNUWinList(parent) {}
  void SetStrings(const AnsiString& text) override;  // 18
};
