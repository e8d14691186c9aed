// TNUMainForm: the component behind every top-level window. The first one
// made creates the application window (taskbar button) and is the main form:
// closing it ends the message loop; closing any other form only hides it.
//
// Classes in this file: TNUMainForm.
#pragma once

#include "win/Win.h"

class TNUMainForm : public TNUWin {
 public:
  // parent: none for the main form; the main form's window for a child form.
  explicit TNUMainForm(winlib::TWinObj* parent);

  // ---- Setters (applied to the window at once) ----
  void SetCaption(const AnsiString& text);
  // 0..9 as the frame table says; larger values are ignored.
  void SetBorderStyle(uint32_t n);
  // The main form gives the icon to the application window first. Each
  // window keeps its own copy, so the caller's handle stays the caller's.
  void SetIcon(HICON icon);
  // The same with icon itself, no copies: for an icon that lives as long as
  // the program (TWinObj::SetSharedIcon).
  void SetSharedIcon(HICON icon);

  // ---- Slots ----
  bool WndMessage(MSG& msg, LRESULT& result) override;  // 9
  void Init() override;                                 // 15

  // The placement routine every scheme sets: centred on the whole screen.
  static void CenterOnScreen(TNUMainForm* form);
  // Where CenterOnScreen puts a form of that outer size.
  static POINT CentredOnScreen(int width, int height);
  // Application start (main form): show the application window as Visible
  // says, enable dispatch, run the start handlers.
  void Run();

  // ---- Actions ----
  void ActClose(TData& value, uint16_t index);
  void ActShow(TData& value, uint16_t index);

  // ---- Fields ----
  bool IsMain = false;
  winlib::TWinObj* PrevActive = nullptr;  // not owned
  struct TPlacement {
    void (*Routine)(TNUMainForm* form) = nullptr;
    TNUMainForm* Object = nullptr;
  } Placement;
  TEventLink DataKeepOpen;
  TEventLink OnActivate, OnDeactivate, OnStart, OnClose;

 private:
  void StartHandler();
  // WM_CLOSE: true when the message is handled here (kept open, or hidden).
  bool CloseRequest(LPARAM forced);
};
