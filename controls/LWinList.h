// TNULWinList: list controls with separate native items (combo box, list
// box, colour box): a whole list is loaded item by item.
//
// Classes in this file: TNULWinList.
#pragma once

#include "controls/WinList.h"

class TNULWinList : public TNUWinList {
 public:
  explicit TNULWinList(winlib::TWinObj* parent) : TNUWinList(parent) {}
  void SetStrings(const AnsiString& text) override;  // 18
};
