// TNUWin: the base of every windowed component. Applies the common window
// properties in Init, turns the window's keyboard, mouse, focus, move, size
// and show/hide traffic into event outputs, keeps anchored children in
// place, and lets two data inputs veto or change a size change.
//
// Classes in this file: TNUWin, THintEntries.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Share.h"
#include "winlib/WinObj.h"

// Sent by Resized to every child window: re-anchor yourself.
constexpr UINT ReanchorMessage = 0xA000;

// The hint manager's entry table: registration (window, text) -> token, and
// removal of a token.
struct THintEntries {
  void* (*Register)(winlib::TWinObj* window, const AnsiString& text) = nullptr;
  void (*Remove)(void* token) = nullptr;
};
// The program-wide hint manager, made by the unit start-up (its entries make
// no tooltip windows: no component of this program has a hint).
THintEntries* HintManager();

// The record in LastMouse (the layer's mouse record, copied).
using TMouseRec = winlib::TMouseRec;

class TNUWin : public TObj {
 public:
  explicit TNUWin(winlib::TWinObj* parent);
  ~TNUWin() override;

  // ---- Virtual operations, in slot order ----
  virtual void KeyDown(winlib::TWinObj* sender, int32_t& key, uint32_t shift);  // 0
  virtual void KeyUp(winlib::TWinObj* sender, int32_t& key, uint32_t shift);    // 1
  virtual void KeyChar(winlib::TWinObj* sender, char& ch, uint32_t shift);      // 2
  virtual void MouseDown(winlib::TWinObj* sender, TMouseRec& mouse);            // 3
  virtual void MouseUp(winlib::TWinObj* sender, TMouseRec& mouse);              // 4
  virtual void MouseMove(winlib::TWinObj* sender, TMouseRec& mouse);            // 5
  virtual void MouseEnter(winlib::TWinObj* sender);                             // 6
  virtual void MouseLeave(winlib::TWinObj* sender);                             // 7
  virtual void MouseWheel(winlib::TWinObj* sender, TMouseRec& mouse);           // 8
  virtual bool WndMessage(MSG& msg, LRESULT& result);                           // 9
  virtual void MouseDblClick(winlib::TWinObj* sender, TMouseRec& mouse);        // 10
  virtual void WindowDestroyed(winlib::TWinObj* sender);                        // 11
  virtual void Resized(winlib::TWinObj* sender);                                // 12
  virtual void Shown(winlib::TWinObj* sender);                                  // 13
  virtual void Hidden(winlib::TWinObj* sender);                                 // 14
  virtual void Init();                                                          // 15
  // 16: the accessor reference that yields Window.
  struct TControlRef {
    winlib::TWinObj* (*Get)(TNUWin* self) = nullptr;
    TNUWin* Self = nullptr;
    winlib::TWinObj* operator()() const { return Get ? Get(Self) : nullptr; }
  };
  virtual TControlRef* ControlRef();

  // Finishing call of the scheme: registers Hint with the hint manager.
  void RegisterHint(THintEntries* entries);
  // Re-places this window after its parent's size changed (ReanchorMessage).
  void Reanchor();
  // The component of a window that carries "WINCTRL_", or null.
  static TNUWin* FromWindow(HWND wnd);

  // ---- Fields ----
  // Ends with the component: code that fires an event and then uses the
  // component again watches it (TLifeWatch), as the event may free it.
  TLifeSpan Life;
  TControlRef ControlRefField;
  bool WindowGone = false;
  winlib::TWinObj* ParentWindow = nullptr;  // not owned
  winlib::TMessageHook PrevHook;
  TMouseRec LastMouse;
  // -1 from the start: with 0 the characters typed before a control's first
  // key message (IME input, WM_CHAR sent by another program) were dropped.
  int32_t KeyResult = -1;
  void* HintToken = nullptr;
  THintEntries* HintEntries = nullptr;
  TEventLink OnMouseEnter, OnMouseLeave;
  int32_t BaseWidth = 0, BaseHeight = 0, BaseTop = 0, BaseLeft = 0, RightGap = 0, BottomGap = 0;
  std::unique_ptr<winlib::TWinObj> Window;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool AnchorLeft = false, AnchorTop = false, AnchorRight = false, AnchorBottom = false;
  int32_t TabOrder = 0;
  uint32_t Color = 0;
  uint8_t EdgeMode = 2;
  AnsiString Hint;
  TFontRec Font;
  bool Visible = true, Enabled = true;
  bool ParentKeysFirst = true;
  TEventLink OnKeyDown, OnKeyUp, OnChar, OnMouseDown, OnMouseMove, OnMouseUp, OnMouseWheel, OnSetFocus,
      OnKillFocus, OnDblClick, OnResize, OnShow, OnHide, OnMove;
  TEventLink DataWidthChange, DataHeightChange;

 protected:
  // The common initialisation (all steps); concrete Init calls it after
  // making Window. at: where a window made before Init goes instead of the
  // scheme's Left and Top (device pixels), in the same move as its size.
  void InitCommon(const POINT* at = nullptr);
  // The component's window, made at once as InitCommon would leave it: at its
  // bounds, with its edge, enabled state, tab stop, visibility and font
  // (style and exStyle are the class's own bits). InitCommon then changes
  // none of these again.
  // fit, when set, may change the place before the window is made (a control that
  // takes the size of its content): it gets the place in device pixels, with the
  // font the window will have, and the window's final style and exStyle.
  using TFitPlace = winlib::THandler<void(winlib::TWinObj::TPlace& place, DWORD style, DWORD exStyle)>;
  std::unique_ptr<winlib::TWinObj> NewWindow(const char* className, const char* text, DWORD style,
                                             DWORD exStyle = 0, const winlib::TReflectHandler& onNotify = {},
                                             const TFitPlace& fit = {});

 private:
  // The window's font as the component's Font property describes it.
  winlib::TFontDesc WindowFontDesc(const winlib::TFontDesc& base, int dpi) const;
  // True when the window overlaps a sibling window of the same parent.
  bool OverlapsSibling() const;
  // Set by NewWindow: the window was made at its final place, style and font.
  bool madeInPlace_ = false;
  // Key dispatchers installed on the window: parent first, then the slot.
  void DispatchKeyDown(winlib::TWinObj* sender, int32_t& key, uint32_t shift);
  void DispatchKeyUp(winlib::TWinObj* sender, int32_t& key, uint32_t shift);
  void DispatchChar(winlib::TWinObj* sender, char& ch, uint32_t shift);
  void ProposeSize(WINDOWPOS& pos);

 protected:
  // The window's OnDpiChanged: the base bounds, the anchors' gaps and the font
  // at the new DPI. A component that replaces the handler calls it first.
  void DpiChanged(winlib::TWinObj* sender, int oldDpi, int newDpi);
};

// The button code OnMouseMove reports for a recorded KeyState: 0, 1, 2 for
// exactly MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, else -1.
int32_t MoveButtonCode(uint32_t keyState);
// The wheel delta of a KeyState: its high 16 bits as a signed number.
int32_t WheelDelta(uint32_t keyState);

// The unit start-up: common controls and the hint manager. Runs once; the
// constructor of TNUWin calls it, so it has run before any window exists.
void InitWinUnit();
