// TNUWinList: the base of the components whose content is a list of text
// items held by a native control (combo box, list box, memo, colour box):
// the item-list text format, loading a list from text, adding one item,
// clearing, reading all items back as text, a change and a selection event.
//
// Classes in this file: TNUWinList.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/Win.h"

// The item-list text format. Reading: a CR ends an item and an LF right
// after it belongs to that break; a lone LF is an ordinary character; a break
// at the very end starts no further item; the empty text has no items.
std::vector<std::string> SplitItems(std::string_view text);
// Writing: every item followed by CR LF, then the last CR LF is dropped when
// there is an item and the last one is not empty.
std::string JoinItems(const std::vector<std::string>& items);

class TNUWinList : public TNUWin {
 public:
  explicit TNUWinList(winlib::TWinObj* parent) : TNUWin(parent) {}

  // ---- Virtual operations appended after TNUWin's, in slot order ----
  virtual void FillStrings();                                       // 17
  virtual void SetStrings(const AnsiString& text) = 0;              // 18
  virtual void BeginUpdate(size_t size);                            // 19
  virtual void EndUpdate();                                         // 20
  virtual int AddItem(const AnsiString& text);                      // 21
  virtual void SelectItem(int index);                               // 22
  virtual void ReplaceItem(const TData& index, const TData& text);  // 23
  virtual void ActClear(TData& value, uint16_t index);              // 24
  virtual void VarText(TData& value, uint16_t index);               // 25

  // ---- Actions ----
  void ActAdd(TData& value, uint16_t index);

  // ---- Fields ----
  // Exists only while VarText runs: FillStrings appends the item texts here.
  std::vector<std::string>* Scratch = nullptr;
  uint8_t AddAtTop = 0;
  uint8_t SelectAdded = 0;
  uint8_t SelectionAsText = 0;
  TEventLink DataText, DataItemValue;
  TEventLink OnChange, OnClick;

 protected:
  // The selection-change handling the subclasses hook on the native
  // notification: OnClick with the index (or the item text), and the item
  // value chained behind it unless that is -1.
  void SelectionChanged();

 private:
  // Whether BeginUpdate switched redrawing off. Remembered, not re-read:
  // DefWindowProc's WM_SETREDRAW FALSE clears WS_VISIBLE of the window, so
  // asking "visible?" again in EndUpdate would leave redrawing off.
  bool redrawOff_ = false;
};
