// TnuColorBox: a drop-down list of named colours on an owner-drawn native
// "COMBOBOX": each item shows a swatch and the colour's name, and carries the
// colour (0x00BBGGRR) as its item value.
//
// Classes in this file: TnuColorBox.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "controls/LWinList.h"

// One entry of the built-in colour table.
struct TColorEntry {
  const char* Name;
  uint32_t Value;  // bit 31 set: a system colour, low byte its COLOR_ index
};
// The 47 built-in colours; the first 16 are the short palette.
extern const std::array<TColorEntry, 47> BuiltInColors;

// The value of a custom colour's value text (already trimmed): "$" and hex
// digits, "#" and RRGGBB web colour, else a decimal number; reading stops at
// the first unexpected character, and what was read counts.
uint32_t ParseColorValue(std::string_view text);
// Leading and trailing space characters removed.
std::string TrimBlanks(std::string_view s);

class TnuColorBox : public TNULWinList {
 public:
  explicit TnuColorBox(winlib::TWinObj* parent) : TNULWinList(parent) {}

  void Init() override;  // 15

  // ---- Data outputs ----
  void VarColor(TData& value, uint16_t index);

  // Fills value with colour v in the form f (0..3); false for another form.
  // Form 3 chains nodes[0..1] behind value (R, then G, then B).
  static bool ColorInForm(uint32_t v, uint8_t f, TData& value, std::array<TData, 2>& nodes);

  // ---- Fields ----
  uint8_t Palette = 0;
  AnsiString CustomColors;
  uint32_t StartColor = 0;
  uint8_t ColorFormat = 0;
  uint8_t SwatchSize = 0;
  int32_t ItemHeight = 0;
  int32_t ItemCountAfterFill = 0;

 private:
  void Fill();
  bool Notified(winlib::TWinObj* sender, MSG& msg, LRESULT& result);
  bool PostedSelChange(MSG& msg, LRESULT& result);
  void ColorSelectionChanged();
  void PaintItem(const DRAWITEMSTRUCT& di);
  // How a name is drawn in the closed box, room pixels from the text's usual left
  // edge to the box's right one: the pixels the swatch narrows by (at most a half:
  // swatch is its height), and whether the name ends with "..." after its first
  // shown characters (else it is clipped at the edge, or whole).
  struct ClosedName {
    int narrower;
    bool ellipsis;
    int shown;
  };
  static ClosedName FitClosedName(HDC dc, const std::wstring& name, int room, int swatch);
  // Where an item's text starts: after the swatch, the width of "W" in the font plus twice the swatch size.
  int TextLeft();
  int Swatch() const;  // SwatchSize at the window's DPI

  // The G and B nodes of the last form-3 VarColor: owned here, rebuilt at the
  // next such read, gone with the component.
  std::array<TData, 2> chained_;
};
