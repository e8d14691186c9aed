// What the files of the window object share and nothing else sees: the
// process-wide registry of window objects (defined in WinObj.cpp), the window
// procedures (WinMessages.cpp), and the way free functions reach TWinObj's
// private parts.
#pragma once

#include <memory>
#include <vector>

#include "winlib/WinObj.h"

namespace winlib {

// The window procedures are free functions; they reach the private parts here.
struct TWinObjAccess {
  static LRESULT Dispatch(TWinObj* o, UINT msg, WPARAM wp, LPARAM lp) { return o->Dispatch(msg, wp, lp); }
  static void Attach(TWinObj* o, HWND wnd) { o->Attach(wnd); }
  static HWND Wnd(TWinObj* o) { return o->wnd_; }
  static bool TabKey(TWinObj* o, UINT msg, WPARAM wp) { return o->TabKey(msg, wp); }
  static TWinObj* New(TWinKind kind, TWinObj* parent, const char* cls) {
    return new TWinObj(kind, parent, cls);
  }
};

namespace detail {

// ---- The registry (WinObj.cpp) ----
extern std::unique_ptr<TWinObj> g_app;
extern TWinObj* g_mainForm;              // not owned
extern TWinObj* g_activeForm;            // not owned
extern std::vector<TWinObj*> g_objects;  // every live object, not owned
extern TWinObj* g_creating;              // the control whose CreateWindowExW runs

// ---- The window procedures (WinMessages.cpp) ----
// Our own classes' procedure: the object comes with WM_NCCREATE.
LRESULT CALLBACK OwnClassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The procedure a control is subclassed with.
LRESULT CALLBACK ControlProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The subclass of an editable combo box's inner edit (its Tab key).
LRESULT CALLBACK InnerEditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);
// The WH_CBT hook that attaches g_creating to its window at HCBT_CREATEWND.
LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp);

inline bool IsChildStyle(HWND wnd) { return (GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD) != 0; }

// Posted by HoldRedraw: the window shows again when the loop turns.
inline UINT ResumeRedrawMessage() {
  static const UINT message = RegisterWindowMessageA("NUWinObj.ResumeRedraw");
  return message;
}

}  // namespace detail
}  // namespace winlib
