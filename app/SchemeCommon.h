// Values and small steps that every generated scheme of the program uses.
#pragma once

#include <windows.h>

#include "core/Share.h"
#include "win/Win.h"

constexpr uint32_t clBtnFace = 0xFF00000F;  // COLOR_BTNFACE
constexpr uint32_t clWindow = 0xFF000005;   // COLOR_WINDOW

// The font of every control: "MS Sans Serif", 8 points, DEFAULT_CHARSET.
inline TFontRec SchemeFont() { return MakeFontRec("MS Sans Serif", 8, 0, 0, 1); }

// The program's icon group "NBIC", loaded once for the life of the process
// (LoadIconA shares icons of the module; nothing destroys them).
inline HICON ProgramIcon() {
  static const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "NBIC");
  return icon;
}

// The common window properties as the schemes give them: bounds, edge mode,
// the scheme font, anchors left and top, visible, enabled, tab order 0.
inline void SetWindowProps(TNUWin* c, int32_t left, int32_t top, int32_t width, int32_t height,
                           uint8_t edge) {
  c->Left = left;
  c->Top = top;
  c->Width = width;
  c->Height = height;
  c->EdgeMode = edge;
  c->AnchorLeft = c->AnchorTop = true;
  c->AnchorRight = c->AnchorBottom = false;
  c->Font = SchemeFont();
  c->Visible = true;
  c->Enabled = true;
  c->TabOrder = 0;
}

class TNUButton;
class TNULabel;
class TNUComboBox;
class TNUMainForm;

// Buttons: not default, no icon shown, no split part; the program's icon.
void SetButton(TNUButton* b, const char* caption);
// Labels: the face colour, left-aligned, no hover effect.
void SetLabel(TNULabel* l, const char* caption, bool autoSize);
// Drop-down lists, unsorted; clicks carry the index.
void SetDropDownList(TNUComboBox* c, const char* strings, const char* text = "ComboBox");
// A child window: hidden until shown, fixed dialog frame, centred on the
// screen whatever its position says; then initialised.
void SetChildForm(TNUMainForm* form, int32_t width, int32_t height, const char* caption);

// Every scheme keeps its components in creation order and destroys them
// from the back.
class TSchemeComponents {
 public:
  TSchemeComponents() = default;
  TSchemeComponents(const TSchemeComponents&) = delete;
  TSchemeComponents& operator=(const TSchemeComponents&) = delete;
  ~TSchemeComponents() {
    while (!list_.empty()) {
      delete list_.back();
      list_.pop_back();
    }
  }
  template <class T>
  T* Add(T* component) {
    list_.push_back(component);
    return component;
  }

 private:
  std::vector<TObj*> list_;
};
