// TNUComboBox: a drop-down list of text items on a native "COMBOBOX"
// control, either a pure drop-down list (whose first item is selected
// automatically) or a drop-down with an edit field.
//
// Classes in this file: TNUComboBox.
#pragma once

#include "controls/LWinList.h"

// Posted by a combo box (and the colour box) to itself on CBN_SELCHANGE, so
// that the selection is handled after the native control has finished.
constexpr UINT ComboSelChangeMessage = WM_APP + 0x101;

class TNUComboBox : public TNULWinList {
 public:
  explicit TNUComboBox(winlib::TWinObj* parent) : TNULWinList(parent) {}

  void Init() override;                          // 15
  void BeginUpdate(size_t size) override;        // 19
  int AddItem(const AnsiString& text) override;  // 21

  // ---- Data outputs ----
  void VarIndex(TData& value, uint16_t index);

  // ---- Fields ----
  uint8_t Editable = 0;
  AnsiString Text;
  AnsiString Strings;
  uint8_t Sort = 0;
  TEventLink OnChangeText;

 private:
  bool Notified(winlib::TWinObj* sender, MSG& msg, LRESULT& result);
  bool PostedSelChange(MSG& msg, LRESULT& result);
};

// Hooks the posted selection handling on a combo window: CBN_SELCHANGE posts
// ComboSelChangeMessage to the control, and handler runs when it arrives.
// Shared by the combo box and the colour box.
void HookComboSelChange(winlib::TWinObj& combo, const winlib::TMessageHook& onPosted);
// For a reflected notification: true (and posts) when it is CBN_SELCHANGE.
bool PostComboSelChange(const winlib::TWinObj& combo, const MSG& msg);
// The width the open list of a combo needs for its longest item in the control's
// font, its text starting textLeft pixels in (after an owner-drawn swatch), with
// the list's border and scroll bar; never less than the closed control's width.
int DroppedWidthFor(winlib::TWinObj& combo, int textLeft);
// For a reflected notification: on CBN_DROPDOWN, just before the list opens, makes
// the list that wide (CB_SETDROPPEDWIDTH), so that every item shows whole; the
// closed control keeps its width. False always: the notification goes on as before.
bool FitDroppedWidth(winlib::TWinObj& combo, const MSG& msg, int textLeft);
