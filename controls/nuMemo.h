// TNUMemo: a multi-line edit field on a native "EDIT" control whose items
// are the lines of its text.
//
// Classes in this file: TNUMemo.
#pragma once

#include "controls/EWinList.h"

class TNUMemo : public TNUEWinList {
 public:
  explicit TNUMemo(winlib::TWinObj* parent) : TNUEWinList(parent) {}

  void Init() override;                                              // 15
  void FillStrings() override;                                       // 17
  int AddItem(const AnsiString& text) override;                      // 21
  void SelectItem(int index) override;                               // 22
  void ReplaceItem(const TData& index, const TData& text) override;  // 23

  // ---- Fields ----
  AnsiString Text;
  uint8_t ScrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  uint8_t Editable = 0;

 private:
  bool Notified(winlib::TWinObj* sender, MSG& msg, LRESULT& result);
  void AppendText(const char* text);

  bool appending_ = false;  // the change reports of AddItem's own appends are dropped
};
