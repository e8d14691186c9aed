// TNUEdit: a single-line edit whose value is its text or, in number mode,
// the integer its text gives. Number mode refuses keystrokes that cannot
// lead to a number by bringing back the last accepted text and caret.
//
// Classes in this file: TNUEdit.
#pragma once

#include <string_view>

#include "win/Win.h"

// The number rule of number-mode edits, on lower-case text: "$" + hex
// digits, "+" or "-" + decimal digits, "0x" + hex digits, or decimal digits;
// no blanks; 32-bit, modulo 2^32. False for anything else, empty text too.
bool ParseEditNumber(std::string_view text, int32_t& value);

class TNUEdit : public TNUWin {
 public:
  enum TValueMode : uint8_t { vmText = 0, vmNumber = 1 };

  explicit TNUEdit(winlib::TWinObj* parent) : TNUWin(parent) {}

  void KeyDown(winlib::TWinObj* sender, int32_t& key, uint32_t shift) override;  // 0
  void Init() override;                                                          // 15

  // The value by ValueMode; false when it is not valid. In number mode the
  // read may restore the last accepted text or reset an empty field to "0".
  bool GetValue(TData& value);

  // ---- Action and data output ----
  void ActSetText(TData& value, uint16_t index);
  void VarValue(TData& value, uint16_t index);

  // ---- Properties ----
  AnsiString Text;
  uint8_t ValueMode = vmText;
  uint8_t ReadOnly = 0;
  uint8_t Password = 0;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred
  int32_t MaxLength = 0;  // 0: the native control's maximum
  uint8_t ClearAfterEnter = 0;
  uint8_t NotifyZeroReset = 0;

  // ---- Data input, event outputs ----
  TEventLink DataText;
  TEventLink OnEnter, OnChange;

  // ---- Runtime state ----
  std::string LastText;   // number mode: the text that last parsed
  int32_t LastCaret = 0;  // and the caret at that moment
  bool Notify = false;    // the next EN_CHANGE may fire OnChange

 private:
  bool Notified(winlib::TWinObj* sender, MSG& msg, LRESULT& result);
  void Changed();
  int32_t Caret() const;
  void SetCaret(int32_t pos);
  // Sets the window text with the notify flag for the EN_CHANGE it causes.
  void SetTextQuiet(const std::string& text, bool notify);
};
