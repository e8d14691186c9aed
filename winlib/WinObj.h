// The window-object library: one TWinObj per Win32 window the program makes
// (forms, child controls of any window class, the application window), with
// handler slots, notification reflection, fonts, tab navigation and the
// message loop. Knows Win32 and nothing of links.
//
// Classes in this file: TMouseRec, TWinObj; the application window and the
// message loop. THandler is in Handler.h, the mouse messages' table in
// MouseMessages.h. The object's life and the process-wide registry are in
// WinObj.cpp, the message routing in WinMessages.cpp, the window operations
// in WinOperations.cpp, the native items in WinItems.cpp and the DPI
// operations in WinDpi.cpp.
//
// Ownership: whoever creates a window object owns it (a component keeps it
// in a std::unique_ptr). The parent only lists its children. Destroying an
// object destroys its window; when Win32 destroys a window first (its parent
// or owner went, or FreeAppWindow ran), the object is detached, its
// OnDestroy slot runs, and it stays a valid object without a handle.
// An object may be freed from inside one of its own handlers (a button whose
// click closes and frees its form): the message routine notices (TLifeWatch)
// and touches nothing of it afterwards. Code that calls a handler and then
// uses the object again watches Life() the same way.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LifeWatch.h"
#include "winlib/Gdi.h"
#include "winlib/Handler.h"

namespace winlib {

class TWinObj;

// The mouse event record. Button: 0 none (move, wheel), 1 left, 2 right,
// 3 middle. KeyState: the MK_* word of the message, plus 0x20 while Alt is
// held; for WM_MOUSEWHEEL its high 16 bits are the wheel delta. X, Y: client
// coordinates. A handler sets StopHandling to keep the message from the
// window's default processing.
struct TMouseRec {
  uint8_t Button = 0;
  uint8_t StopHandling = 0;
  uint32_t KeyState = 0;
  int16_t X = 0;
  int16_t Y = 0;
};
#ifndef MK_ALT  // winuser.h has it for Windows 2000 and later
#define MK_ALT 0x20
#endif

// Shift state passed to key handlers: MK_SHIFT, MK_CONTROL, MK_ALT.
using TNotifyHandler = THandler<void(TWinObj* sender)>;
using TMouseHandler = THandler<void(TWinObj* sender, TMouseRec& mouse)>;
// Key code in and out: 0 swallows the message, another code replaces it.
using TKeyHandler = THandler<void(TWinObj* sender, int32_t& key, uint32_t shift)>;
// ANSI character in and out: 0 swallows the message.
using TCharHandler = THandler<void(TWinObj* sender, char& ch, uint32_t shift)>;
// After a DPI change scaled the window and its font: the DPI before and now.
using TDpiHandler = THandler<void(TWinObj* sender, int oldDpi, int newDpi)>;
// Message hook: true = handled, and result is the message's answer.
using TMessageHook = THandler<bool(MSG& msg, LRESULT& result)>;
// A notification the parent received about this window (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*, WM_HSCROLL,
// WM_VSCROLL), reflected to this window's object. msg.hwnd is the parent;
// message, wParam and lParam are as the parent got them. true = handled.
using TReflectHandler = THandler<bool(TWinObj* sender, MSG& msg, LRESULT& result)>;

// Calls an optional message hook; false (not handled) when none is set.
bool CallIfAssigned(const TMessageHook& hook, MSG& msg, LRESULT& result);

// Which keys a control leaves to its form's navigation.
enum TTabKey : uint8_t { tkTab = 1, tkLeftRight = 2, tkUpDown = 4, tkPageUpDn = 8 };

enum class TWinKind : uint8_t { Control, Form, App };

class TWinObj {
 public:
  // A child window of any class under parent (not null). style gets
  // WS_CHILD, WS_CLIPSIBLINGS and WS_CLIPCHILDREN added; the window is made
  // at once and gets a unique control id. Common controls are subclassed
  // with SetWindowSubclass.
  static std::unique_ptr<TWinObj> NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle = 0);
  // The same, with the reflection slot set before the window exists, so that
  // notifications sent during creation (WM_MEASUREITEM of an owner-drawn
  // list) reach it.
  static std::unique_ptr<TWinObj> NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle, const TReflectHandler& onNotify);
  // Where a control is made and the font it starts with: with its final
  // rectangle, style and font at creation nothing has to move, size, restyle
  // or repaint it afterwards (under Wine each such call is a round trip to
  // the window server).
  struct TPlace {
    int Left = 0, Top = 0, Width = 64, Height = 22;
    const TFontDesc* Font = nullptr;  // null: the default GUI font
  };
  static std::unique_ptr<TWinObj> NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle, const TReflectHandler& onNotify,
                                             const TPlace& place);
  // A form: an overlapped top-level window (WS_OVERLAPPEDWINDOW,
  // WS_CLIPSIBLINGS, WS_CLIPCHILDREN; WS_EX_CONTROLPARENT), hidden, owned by
  // parent's window or, without parent, by the application window (made
  // here if there is none). The first form made under an application window
  // is its main form: WM_CLOSE's default processing for it destroys the
  // application window (and with it every form and control) and ends the loop.
  static std::unique_ptr<TWinObj> NewForm(TWinObj* parent, const char* text);

  TWinObj(const TWinObj&) = delete;
  TWinObj& operator=(const TWinObj&) = delete;
  ~TWinObj();

  // ---- Identity and tree ----
  // The window handle; null once the window has been destroyed.
  HWND Handle() const { return wnd_; }
  bool HandleAllocated() const { return wnd_ != nullptr; }
  // Makes sure the window and its children's windows exist. Windows are made
  // when their object is, so this only reports whether they still do.
  bool CreateWindowNow() const { return wnd_ != nullptr; }
  TWinKind Kind() const { return kind_; }
  bool IsForm() const { return kind_ == TWinKind::Form; }
  bool IsMainForm() const;
  const std::string& ClassName() const { return className_; }
  TWinObj* Parent() const { return parent_; }
  int ChildCount() const { return int(children_.size()); }
  TWinObj* Child(int i) const { return children_[size_t(i)]; }
  // The form that holds this window (itself for a form); may be null.
  TWinObj* ParentForm();
  // The object of a window of this process made by this library (the one its
  // "SELF_" property names), or null for any other window.
  static TWinObj* FromHandle(HWND wnd);
  int ControlId() const { return id_; }
  // Ends with the object: a TLifeWatch on it tells whether it still lives.
  TLifeSpan& Life() { return life_; }
  void* UserData = nullptr;  // free for the owner

  // ---- Bounds: outer, in parent client coordinates ----
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetLeft(int x);
  void SetTop(int y);
  void SetWidth(int w);
  void SetHeight(int h);
  void SetPosition(int x, int y);
  // A 0 keeps that dimension.
  void SetSize(int w, int h);
  // Position and size in one move (a width or height of 0 keeps the present one).
  void SetBounds(int x, int y, int w, int h);

  // ---- Look ----
  uint32_t Color() const { return color_; }
  bool ColorSet() const { return colorSet_; }
  // Stores the colour, remakes the background brush, repaints.
  // repaint false: a window that has not been painted yet needs no new paint.
  void SetColor(uint32_t color, bool repaint = true);
  // The background brush of ColorToRGB(Color); null until a colour is set.
  HBRUSH BackBrush() const { return brush_.get(); }
  // 3-D edge: on = WS_EX_CLIENTEDGE and no WS_BORDER; off = WS_BORDER and no
  // WS_EX_CLIENTEDGE. Setting the state it has changes nothing.
  bool Ctl3D() const;
  void SetCtl3D(bool on);
  bool Enabled() const;
  void SetEnabled(bool on);
  DWORD Style() const;
  DWORD ExStyle() const;
  // SetWindowLongA, then SetWindowPos with SWP_FRAMECHANGED.
  void SetStyle(DWORD style);
  void SetExStyle(DWORD exStyle);
  // Both words, then one SetWindowPos with SWP_FRAMECHANGED.
  void SetStyles(DWORD style, DWORD exStyle);
  // The window text as UTF-8 (GetWindowTextW, SetWindowTextW): every text of
  // this library's interface is UTF-8.
  std::string Text() const;
  void SetText(const char* text);
  // The position after the last character, in the unit of every caret and
  // selection position of the control: UTF-16 units (the controls are
  // Unicode windows), not the bytes of the ANSI text.
  int TextEnd() const { return wnd_ ? GetWindowTextLengthW(wnd_) : 0; }
  // The window's font: changes are sent to the window (WM_SETFONT) at once.
  TFont& Font() { return font_; }
  // The drawing canvas's font (owner-drawn painting selects it).
  TFont& CanvasFont() { return canvasFont_; }
  // Gives the window a copy of icon as its big icon (WM_SETICON, ICON_BIG);
  // the copy it had before is destroyed. The caller keeps its own handle.
  void SetIcon(HICON icon);
  // The same with icon itself, no copy: for an icon that lives as long as the
  // program (a shared one from LoadIcon, which nobody destroys). Copying an
  // icon asks the window server for its bitmaps (about 2 ms under Wine).
  void SetSharedIcon(HICON icon);
  HICON Icon() const { return icon_.get() ? icon_.get() : sharedIcon_; }
  // The DPI the window's geometry and font are for (winlib/Dpi.h): the
  // window's own DPI when first asked, then the one each DPI change brings.
  int Dpi() const;
  // What a form does on WM_DPICHANGED: each control under it (not its child
  // forms, which get their own message) is moved and sized by newDpi / Dpi()
  // in its parent, its font height (and an owner-drawn list's fixed item
  // height) scaled the same way, and its OnDpiChanged
  // told, innermost last; then the form takes its font, the suggested outer
  // rectangle (screen coordinates; null keeps its place and scales its size)
  // and its own OnDpiChanged. A DPI of 0 or the present one changes nothing
  // but the rectangle.
  void ChangeDpi(int newDpi, const RECT* suggested);
  void Invalidate();      // InvalidateRect(wnd, null, TRUE)
  void InvalidateTree();  // the same on every descendant too
  // False from the window's creation, and from each hide, until its next
  // WM_PAINT: until then showing it has left it all to be painted (and each
  // child window shown with it), so a request to repaint it adds nothing.
  bool PaintedSinceShown() const { return paintedSinceShown_; }
  int Margin = 0;  // spacing for aligned children (kept, not used)

  // ---- Visibility and focus ----
  // The visibility the program gave the window: WS_VISIBLE, or while redraw
  // is held, the state the window had.
  bool Visible() const;
  // ShowWindow SW_SHOW / SW_HIDE; a held redraw ends first, so that a hide
  // holds. (A raw ShowWindow on a held window cannot be seen: hide through here.)
  void SetVisible(bool on);
  // Visible and inside a visible parent: what Tab navigation and the focus
  // hand-over ask (IsWindowVisible, with a held redraw counting as visible).
  bool Showing() const;
  // Turns painting off until the message loop turns again: WS_VISIBLE is
  // cleared, the classic way (what WM_SETREDRAW FALSE does), and a posted
  // message sets it again and repaints. A run of changes made by one action
  // shows in one repaint. Nothing on a hidden window.
  void HoldRedraw();
  bool RedrawHeld() const { return redrawHeld_; }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Makes this the focused control (SetFocus) and its form's active control.
  void Focus();
  bool Focused() const;
  // Form only: the control that last had the focus in it.
  TWinObj* ActiveControl() const { return activeControl_; }
  // Form only: the button that Enter clicks (BM_CLICK) when the focused
  // control's key handler leaves the key alone; null for none.
  TWinObj* DefaultButton() const { return defaultButton_; }
  void SetDefaultButton(TWinObj* button) { defaultButton_ = button; }

  // ---- Tab navigation ----
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool on) { tabStop_ = on; }
  uint8_t TabKeys = tkTab | tkLeftRight | tkUpDown | tkPageUpDn;
  int TabOrder() const { return tabOrder_; }
  // Puts the control at position n; every sibling at n or after moves up one.
  void SetTabOrder(int n);
  // Form only: Tab / Shift+Tab move the focus in tab order (see TabNavigate).
  void EnableTabNavigation() { tabNavigation_ = true; }
  bool TabNavigationEnabled() const { return tabNavigation_; }
  // Form only: moves the focus from the control that has it to the next
  // (forward) or previous tab stop, wrapping at both ends. Hidden, disabled
  // and non-tab-stop controls are skipped. Returns the new focus or null.
  TWinObj* TabNavigate(bool forward);

  // ---- Handler slots (read and replace freely) ----
  TMessageHook OnMessage;  // first sight of every message of the window
  TMouseHandler OnMouseDown, OnMouseUp, OnMouseMove, OnMouseWheel, OnMouseDblClick;
  TNotifyHandler OnMouseEnter, OnMouseLeave;  // TrackMouseEvent when either is set
  TKeyHandler OnKeyDown, OnKeyUp;             // WM_KEYDOWN / WM_KEYUP; system keys never reach them
  TCharHandler OnChar;
  TNotifyHandler OnResize;        // after WM_SIZE's default processing
  TNotifyHandler OnShow, OnHide;  // only when the visibility really changes
  TNotifyHandler OnDestroy;       // the window is gone (object already detached)
  TReflectHandler OnNotify;       // reflected parent notifications
  TNotifyHandler OnClick;         // reflected WM_COMMAND with code 0 (BN_CLICKED, STN_CLICKED)
  TDpiHandler OnDpiChanged;       // see ChangeDpi

  // Extra hooks run before OnMessage, in order; one copy of a given hook.
  void AttachHook(const TMessageHook& hook);
  void DetachHook(const TMessageHook& hook);
  int HookCount() const { return int(hooks_.size()); }

  // The window's default processing (DefWindowProcA, or the subclassed
  // control's own procedure) for a message of this window.
  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

  // ---- Native list items (COMBOBOX, LISTBOX, EDIT lines) ----
  int ItemCount() const;
  std::string ItemText(int i) const;
  int AddItem(const char* text);            // index, or -1
  int InsertItem(int i, const char* text);  // -1 where the control has none (EDIT)
  void DeleteItem(int i);
  void ClearItems();
  int32_t ItemData(int i) const;  // 0 on EDIT
  void SetItemData(int i, int32_t v);
  int CurIndex() const;
  void SetCurIndex(int i);
  void ReplaceItem(int i, const char* text);

 private:
  TWinObj(TWinKind kind, TWinObj* parent, const char* className);
  friend struct TWinObjAccess;

  void Attach(HWND wnd);
  void Subclass();  // our procedure in front of a control's own
  // destroyed: at the window's WM_NCDESTROY, which ends its procedure and properties.
  void Detach(bool destroyed = false);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  bool TabKey(UINT msg, WPARAM wp);  // true: the form's navigation took it
  bool Reflect(UINT msg, WPARAM wp, LPARAM lp, HWND ctl, LRESULT& result);
  bool MouseMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool KeyMessage(UINT msg, WPARAM& wp);
  bool ClickDefaultButton();
  void TrackVisibility(bool visible);
  void ResumeRedraw(bool repaint);
  void ClearHandlers();
  static void FontChanged(void* self, TFont& font);
  void ScaleToDpi(int newDpi);  // a control: its rectangle, font and children

  TLifeSpan life_;
  TWinKind kind_;
  TWinObj* parent_;
  std::string className_;
  HWND wnd_ = nullptr;
  bool subclassed_ = false;
  WNDPROC prevProc_ = nullptr;  // the control's own procedure, under ours
  int id_ = 0;
  std::vector<TWinObj*> children_;  // not owned
  std::vector<TMessageHook> hooks_;
  uint32_t color_ = 0;
  bool colorSet_ = false;
  TBrushHandle brush_;
  TIconHandle icon_;
  HICON sharedIcon_ = nullptr;  // not owned; shown while icon_ is empty
  TFont font_;
  TFont canvasFont_;
  mutable int dpi_ = 0;  // 0: not asked yet
  bool tabStop_ = false;
  int tabOrder_ = 0;
  bool tabNavigation_ = false;
  bool swallowTab_ = false;
  bool swallowReturn_ = false;
  bool mouseInside_ = false;
  bool redrawHeld_ = false;  // HoldRedraw cleared WS_VISIBLE; the posted resume is due
  bool shown_ = false;       // visibility as last reported to OnShow / OnHide
  bool paintedSinceShown_ = false;
  TWinObj* activeControl_ = nullptr;
  TWinObj* defaultButton_ = nullptr;  // not owned
};

// ---- The application window and the message loop ----------------------------

// The process-wide application window: a top-level window without visible
// area that owns the taskbar button; made by the first NewForm. Null when none.
TWinObj* AppWindow();
// The main form of the application window, or null.
TWinObj* AppMainForm();
// The form that last received the keyboard focus (activation), or null.
TWinObj* ActiveForm();
// Makes the application window if there is none; returns it.
TWinObj* CreateAppWindow();
// True from the moment MessageLoop takes WM_QUIT until it has freed the
// application window.
bool AppTerminated();
// Repeats WaitMessage, then PeekMessageW(PM_REMOVE) for every pending
// message (TranslateMessage, DispatchMessageW), until WM_QUIT; then frees the
// application window.
void MessageLoop();
// Destroys the application window and every window still alive (each
// object learns of it through OnDestroy), drops a pending WM_QUIT, and
// resets the process so that a new first form becomes main again.
void FreeAppWindow();
// Number of window objects alive (for tests of tear-down).
int LiveWindowObjects();

}  // namespace winlib
