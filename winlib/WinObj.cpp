// Window objects: creation, the one message routine every window goes
// through, reflection of parent notifications, and the window operations.
#include "winlib/WinObj.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

#include "winlib/WideText.h"

namespace winlib {

namespace {

constexpr char kSelfProp[] = "SELF_";
// Our own classes are Unicode classes (RegisterClassW): their windows get
// their texts as UTF-16, whatever the ANSI code page.
constexpr wchar_t kFormClass[] = L"NUForm";
constexpr wchar_t kAppClass[] = L"NUApp";
constexpr UINT_PTR kSubclassId = 1;  // the combo box's inner edit

std::unique_ptr<TWinObj> g_app;
TWinObj* g_mainForm = nullptr;    // not owned
bool g_mainChosen = false;        // the application window has had its first form
TWinObj* g_activeForm = nullptr;  // not owned
bool g_terminated = false;
int g_nextId = 1000;
std::vector<TWinObj*> g_objects;  // every live object, not owned
TWinObj* g_creating = nullptr;    // the control whose CreateWindowExA runs
// The object of each attached window, looked up on every message. The
// "SELF_" property says the same, but reading a window property is a
// round trip to the window server under Wine (about 30 us).
std::unordered_map<HWND, TWinObj*> g_byHandle;
// The procedure each of our controls had before ours. It stays until the
// window is gone when another subclass went on top of ours, so that our
// procedure can still pass the messages on after the object has left.
std::unordered_map<HWND, WNDPROC> g_prevProcs;

uint32_t ShiftState() {
  uint32_t s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) s |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0) s |= MK_ALT;
  return s;
}

bool IsChildStyle(HWND wnd) { return (GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD) != 0; }

// Posted by HoldRedraw: the window shows again when the loop turns.
UINT ResumeRedrawMessage() {
  static const UINT message = RegisterWindowMessageA("NUWinObj.ResumeRedraw");
  return message;
}

}  // namespace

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

namespace {

LRESULT CALLBACK OwnClassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinObj* o = TWinObj::FromHandle(wnd);
  // Our own classes get their object through lpCreateParams, so it sees
  // every message from WM_NCCREATE on.
  if (!o && msg == WM_NCCREATE) {
    o = static_cast<TWinObj*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (o) TWinObjAccess::Attach(o, wnd);
  }
  if (!o) return DefWindowProcW(wnd, msg, wp, lp);
  return TWinObjAccess::Dispatch(o, msg, wp, lp);
}

// Controls are subclassed by replacing their procedure, not with
// SetWindowSubclass: under Wine that looks its data up in a window property
// on every message, which made each message to a control cost about 90 us
// instead of 1. The procedure is a Unicode one (SetWindowLongPtrW), so the
// control is a Unicode window: its text is UTF-16 and WM_CHAR carries UTF-16.
LRESULT CALLBACK ControlProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (TWinObj* o = TWinObj::FromHandle(wnd)) return TWinObjAccess::Dispatch(o, msg, wp, lp);
  const auto it = g_prevProcs.find(wnd);
  if (it == g_prevProcs.end()) return DefWindowProcW(wnd, msg, wp, lp);
  const WNDPROC prev = it->second;
  if (msg == WM_NCDESTROY) g_prevProcs.erase(it);
  return CallWindowProcW(prev, wnd, msg, wp, lp);
}

// The edit inside an editable combo box has the focus while the user types
// in it; its Tab key is the combo box's, so that navigation leaves it too.
LRESULT CALLBACK InnerEditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  if ((msg == WM_KEYDOWN || msg == WM_CHAR) &&
      TWinObjAccess::TabKey(reinterpret_cast<TWinObj*>(ref), msg, wp))
    return 0;
  return DefSubclassProc(wnd, msg, wp, lp);
}

// Gives a control its object at HCBT_CREATEWND, before its first message,
// so that notifications its creation sends to the parent (WM_MEASUREITEM)
// already find it by "SELF_".
LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && g_creating && !TWinObjAccess::Wnd(g_creating))
    TWinObjAccess::Attach(g_creating, reinterpret_cast<HWND>(wp));
  return CallNextHookEx(nullptr, code, wp, lp);
}

void RegisterOwnClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = OwnClassProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kFormClass;
  RegisterClassW(&wc);
  wc.lpszClassName = kAppClass;
  RegisterClassW(&wc);
}

}  // namespace

bool CallIfAssigned(const TMessageHook& hook, MSG& msg, LRESULT& result) {
  return hook ? hook(msg, result) : false;
}

// ---- Creation and destruction -------------------------------------------------

TWinObj::TWinObj(TWinKind kind, TWinObj* parent, const char* className)
    : kind_(kind), parent_(parent), className_(className ? className : "") {
  font_.SetOwner(&TWinObj::FontChanged, this);
  g_objects.push_back(this);
  if (kind_ != TWinKind::Control) {
    // Forms paint their own background; the layer's default is the button face.
    color_ = clBtnFace;
    colorSet_ = true;
    brush_.reset(CreateSolidBrush(ColorToRGB(color_)));
  }
}

std::unique_ptr<TWinObj> TWinObj::NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle) {
  return NewControl(parent, className, text, style, exStyle, TReflectHandler{});
}

std::unique_ptr<TWinObj> TWinObj::NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle, const TReflectHandler& onNotify) {
  std::unique_ptr<TWinObj> o(new TWinObj(TWinKind::Control, parent, className));
  o->OnNotify = onNotify;
  o->id_ = g_nextId++;
  o->tabStop_ = true;
  style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  HWND parentWnd = parent ? parent->wnd_ : nullptr;
  TWinObj* outer = g_creating;
  g_creating = o.get();
  HHOOK hook = SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
  HWND wnd = CreateWindowExW(
      exStyle, Wide(className ? className : "").c_str(), Wide(text ? text : "").c_str(), style, 0, 0, 64, 22,
      parentWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(o->id_)), GetModuleHandleW(nullptr), nullptr);
  if (hook) UnhookWindowsHookEx(hook);
  g_creating = outer;
  if (!wnd) {
    // The window could not be made: the object stays, without a handle.
    if (o->wnd_) o->Detach();
    return o;
  }
  if (!o->wnd_) o->Attach(wnd);
  o->Subclass();
  if (lstrcmpiA(className, "COMBOBOX") == 0) {
    // Comctl32 removes this subclass itself when the inner edit is destroyed.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(wnd, &info) && info.hwndItem && info.hwndItem != wnd)
      SetWindowSubclass(info.hwndItem, InnerEditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(o.get()));
  }
  SendMessageA(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  o->shown_ = (style & WS_VISIBLE) != 0;
  if (parent) {
    // Tab-order positions count from 1, so that a control given position 1
    // comes before every sibling.
    o->tabOrder_ = int(parent->children_.size()) + 1;
    parent->children_.push_back(o.get());
  }
  return o;
}

std::unique_ptr<TWinObj> TWinObj::NewForm(TWinObj* parent, const char* text) {
  RegisterOwnClasses();
  TWinObj* app = CreateAppWindow();
  std::unique_ptr<TWinObj> o(new TWinObj(TWinKind::Form, parent, "NUForm"));
  HWND owner = parent && parent->wnd_ ? parent->wnd_ : app->wnd_;
  CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, Wide(text ? text : "").c_str(),
                  WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), o.get());
  if (parent) parent->children_.push_back(o.get());
  if (!g_mainChosen) {
    g_mainChosen = true;
    g_mainForm = o.get();
  }
  return o;
}

TWinObj* CreateAppWindow() {
  if (g_app) return g_app.get();
  RegisterOwnClasses();
  g_app.reset(TWinObjAccess::New(TWinKind::App, nullptr, "NUApp"));
  // A popup is not clamped to the minimum tracking size at creation, so it
  // can keep a height of 0: a taskbar button without a visible area.
  CreateWindowExW(WS_EX_APPWINDOW, kAppClass, L"App", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                  0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), g_app.get());
  return g_app.get();
}

TWinObj::~TWinObj() {
  // The owner frees the object: nothing of it is called back any more.
  ClearHandlers();
  hooks_.clear();
  if (wnd_) DestroyWindow(wnd_);  // WM_NCDESTROY detaches; children learn of it
  if (wnd_) Detach();             // DestroyWindow failed (another thread's window)
  for (TWinObj* c : children_) c->parent_ = nullptr;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  for (TWinObj* o : g_objects) {
    if (o->activeControl_ == this) o->activeControl_ = nullptr;
    if (o->defaultButton_ == this) o->defaultButton_ = nullptr;
  }
  if (g_mainForm == this) g_mainForm = nullptr;
  if (g_activeForm == this) g_activeForm = nullptr;
  g_objects.erase(std::remove(g_objects.begin(), g_objects.end(), this), g_objects.end());
}

void TWinObj::ClearHandlers() {
  OnMessage = {};
  OnMouseDown = OnMouseUp = OnMouseMove = OnMouseWheel = OnMouseDblClick = {};
  OnMouseEnter = OnMouseLeave = {};
  OnKeyDown = OnKeyUp = {};
  OnChar = {};
  OnResize = OnShow = OnHide = OnDestroy = OnClick = {};
  OnNotify = {};
}

void TWinObj::Attach(HWND wnd) {
  wnd_ = wnd;
  SetPropA(wnd, kSelfProp, this);
  g_byHandle[wnd] = this;
}

void TWinObj::Subclass() {
  SetLastError(0);
  const LONG_PTR prev = SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc));
  if (!prev && GetLastError()) return;
  prevProc_ = reinterpret_cast<WNDPROC>(prev);
  g_prevProcs[wnd_] = prevProc_;
  subclassed_ = true;
}

void TWinObj::Detach() {
  if (subclassed_ && GetWindowLongPtrW(wnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ControlProc)) {
    SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc_));
    g_prevProcs.erase(wnd_);
  }
  subclassed_ = false;
  prevProc_ = nullptr;
  g_byHandle.erase(wnd_);
  RemovePropA(wnd_, kSelfProp);
  wnd_ = nullptr;
  shown_ = false;
  mouseInside_ = false;
  redrawHeld_ = false;
}

TWinObj* TWinObj::FromHandle(HWND wnd) {
  const auto it = g_byHandle.find(wnd);
  return it == g_byHandle.end() ? nullptr : it->second;
}

bool TWinObj::IsMainForm() const { return this == g_mainForm && kind_ == TWinKind::Form; }

TWinObj* TWinObj::ParentForm() {
  TWinObj* o = this;
  while (o && !o->IsForm()) o = o->parent_;
  return o;
}

// ---- Messages -------------------------------------------------------------------

LRESULT TWinObj::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  HWND wnd = wnd_;
  const bool sub = subclassed_;
  const WNDPROC prev = prevProc_;
  if (msg == WM_NCDESTROY) {
    const LRESULT r = DefaultProc(msg, wp, lp);
    Detach();
    if (OnDestroy) OnDestroy(this);
    return r;
  }
  // No exception may leave a window procedure: Win32 cannot unwind through it.
  try {
    return Handle(msg, wp, lp);
  } catch (...) {
    return sub ? CallWindowProcW(prev, wnd, msg, wp, lp) : DefWindowProcW(wnd, msg, wp, lp);
  }
}

LRESULT TWinObj::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
  return subclassed_ ? CallWindowProcW(prevProc_, wnd_, msg, wp, lp) : DefWindowProcW(wnd_, msg, wp, lp);
}

// Every handler may free this object (a button whose click closes and frees
// its form): after each call the watch says whether anything of it may still
// be touched. A freed object's window is destroyed, so the message needs no
// default processing either.
LRESULT TWinObj::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  const TLifeWatch alive(life_);

  // Tab navigation comes before every handler: the form owns the Tab key.
  if (TabKey(msg, wp)) return 0;
  // The '\r' of an Enter that clicked the form's default button.
  if (msg == WM_CHAR && wp == '\r' && swallowReturn_) {
    swallowReturn_ = false;
    return 0;
  }
  if (msg == WM_KEYDOWN) swallowReturn_ = false;
  if (msg == ResumeRedrawMessage()) {
    if (redrawHeld_) ResumeRedraw(true);
    return 0;
  }

  MSG m{wnd_, msg, wp, lp, 0, {0, 0}};
  if (!hooks_.empty()) {
    const std::vector<TMessageHook> hooks = hooks_;  // a hook may detach itself
    for (const TMessageHook& h : hooks)
      if (h(m, result) || alive.Died()) return result;
  }
  if ((OnMessage && OnMessage(m, result)) || alive.Died()) return result;
  wp = m.wParam;
  lp = m.lParam;

  switch (msg) {
    case WM_COMMAND:
      if ((lp && Reflect(msg, wp, lp, reinterpret_cast<HWND>(lp), result)) || alive.Died()) return result;
      break;
    case WM_NOTIFY:
      if ((lp && Reflect(msg, wp, lp, reinterpret_cast<NMHDR*>(lp)->hwndFrom, result)) || alive.Died())
        return result;
      break;
    case WM_DRAWITEM:
      // wParam 0 is a menu item; controls name themselves in hwndItem.
      if ((wp && Reflect(msg, wp, lp, reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem, result)) ||
          alive.Died())
        return result;
      break;
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // WM_MEASUREITEM carries only the control id (sent while the control
      // is being created, before CreateWindowEx returns its handle).
      if ((mi->CtlType != ODT_MENU && Reflect(msg, wp, lp, GetDlgItem(wnd_, int(mi->CtlID)), result)) ||
          alive.Died())
        return result;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // lParam 0: the window's own scroll bar, not a control's notification.
      if ((lp && Reflect(msg, wp, lp, reinterpret_cast<HWND>(lp), result)) || alive.Died()) return result;
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HWND ctl = reinterpret_cast<HWND>(lp);
      if (Reflect(msg, wp, lp, ctl, result) || alive.Died()) return result;
      // A control with a colour of its own is drawn with it and its font's colour.
      TWinObj* c = FromHandle(ctl);
      if (c && c != this && c->colorSet_ && c->brush_) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, ColorToRGB(c->color_));
        SetTextColor(dc, ColorToRGB(c->font_.Desc().Color));
        return reinterpret_cast<LRESULT>(c->brush_.get());
      }
      break;
    }
    case WM_ERASEBKGND:
      if (!subclassed_ && brush_) {
        RECT r;
        GetClientRect(wnd_, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, brush_.get());
        return 1;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
      if (MouseMessage(msg, wp, lp) || alive.Died()) return 0;
      break;
    case WM_MOUSELEAVE:
      mouseInside_ = false;
      if (OnMouseLeave) OnMouseLeave(this);
      if (alive.Died()) return 0;
      break;
    // WM_SYSKEYDOWN / WM_SYSKEYUP (Alt with a key, F10) are not key events:
    // they go straight to the default processing, which gives them their
    // system meaning (the menu, Alt+F4, Alt+Space).
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (KeyMessage(msg, wp) || alive.Died()) return 0;
      if (msg == WM_KEYDOWN && wp == VK_RETURN && ClickDefaultButton()) return 0;
      break;
    case WM_SETFOCUS: {
      TWinObj* form = ParentForm();
      if (form) g_activeForm = form;
      if (form && form != this) form->activeControl_ = this;
      // A form that gets the focus hands it on to its last focused control.
      if (form == this && activeControl_ && activeControl_->Showing() &&
          IsWindowEnabled(activeControl_->wnd_)) {
        SetFocus(activeControl_->wnd_);
        return 0;
      }
      break;
    }
    case WM_ACTIVATE:
      if (IsForm() && LOWORD(wp) != WA_INACTIVE) g_activeForm = this;
      if (kind_ == TWinKind::App && LOWORD(wp) != WA_INACTIVE && g_activeForm && g_activeForm->wnd_ &&
          IsWindowVisible(g_activeForm->wnd_)) {
        // The taskbar button activates the application window: pass it on.
        SetActiveWindow(g_activeForm->wnd_);
        return 0;
      }
      break;
    case WM_SIZE: {
      const LRESULT r = DefaultProc(msg, wp, lp);
      if (OnResize) OnResize(this);
      return r;
    }
    case WM_SHOWWINDOW: {
      const LRESULT r = DefaultProc(msg, wp, lp);
      // lParam != 0: the owner was minimised or restored; our state is the same.
      if (lp == 0) TrackVisibility(wp != 0);
      return r;
    }
    case WM_WINDOWPOSCHANGED: {
      // SetWindowPos with SWP_SHOWWINDOW / SWP_HIDEWINDOW sends no WM_SHOWWINDOW.
      const UINT flags = reinterpret_cast<WINDOWPOS*>(lp)->flags;
      const LRESULT r = DefaultProc(msg, wp, lp);
      if (flags & SWP_SHOWWINDOW)
        TrackVisibility(true);
      else if (flags & SWP_HIDEWINDOW)
        TrackVisibility(false);
      return r;
    }
    case WM_CLOSE:
      if (kind_ == TWinKind::App) {
        if (g_mainForm && g_mainForm->wnd_) SendMessageA(g_mainForm->wnd_, WM_CLOSE, 0, 0);
        return 0;
      }
      if (IsMainForm()) {
        // Closing the main form ends the application: the loop takes WM_QUIT
        // and then frees the application window with every other window.
        if (g_app && g_app->wnd_) ShowWindow(g_app->wnd_, SW_HIDE);
        ShowWindow(wnd_, SW_HIDE);
        PostQuitMessage(0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefaultProc(msg, wp, lp);
}

bool TWinObj::TabKey(UINT msg, WPARAM wp) {
  if (msg == WM_KEYDOWN && wp == VK_TAB && (TabKeys & tkTab)) {
    TWinObj* form = ParentForm();
    if (form && form->tabNavigation_ && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
      const TLifeWatch alive(life_);
      // The focus changes: WM_KILLFOCUS and WM_SETFOCUS handlers run.
      form->TabNavigate(GetKeyState(VK_SHIFT) >= 0);
      // TranslateMessage has already posted the '\t' to the window that had the key.
      if (!alive.Died()) swallowTab_ = true;
      return true;
    }
  }
  if (msg == WM_CHAR && wp == '\t' && swallowTab_) {
    swallowTab_ = false;
    return true;
  }
  if (msg == WM_KEYDOWN) swallowTab_ = false;
  return false;
}

bool TWinObj::Reflect(UINT msg, WPARAM wp, LPARAM lp, HWND ctl, LRESULT& result) {
  TWinObj* c = FromHandle(ctl);
  if (!c || c == this) return false;
  MSG m{wnd_, msg, wp, lp, 0, {0, 0}};
  const TLifeWatch alive(c->life_);
  // A control freed by its own handler has had its notification.
  if ((c->OnNotify && c->OnNotify(c, m, result)) || alive.Died()) return true;
  if (msg == WM_COMMAND && HIWORD(wp) == 0 && c->OnClick) {
    c->OnClick(c);
    result = 0;
    return true;
  }
  return false;
}

bool TWinObj::MouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  TMouseRec m;
  m.KeyState = uint32_t(wp);
  if (msg != WM_MOUSEWHEEL) m.KeyState &= 0xFFFF;
  if (GetKeyState(VK_MENU) < 0) m.KeyState |= MK_ALT;
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (msg == WM_MOUSEWHEEL) ScreenToClient(wnd_, &p);  // the wheel reports screen coordinates
  m.X = int16_t(p.x);
  m.Y = int16_t(p.y);
  const TMouseHandler* h = nullptr;
  switch (msg) {
    case WM_LBUTTONDOWN:
      m.Button = 1;
      h = &OnMouseDown;
      break;
    case WM_RBUTTONDOWN:
      m.Button = 2;
      h = &OnMouseDown;
      break;
    case WM_MBUTTONDOWN:
      m.Button = 3;
      h = &OnMouseDown;
      break;
    case WM_LBUTTONUP:
      m.Button = 1;
      h = &OnMouseUp;
      break;
    case WM_RBUTTONUP:
      m.Button = 2;
      h = &OnMouseUp;
      break;
    case WM_MBUTTONUP:
      m.Button = 3;
      h = &OnMouseUp;
      break;
    case WM_LBUTTONDBLCLK:
      m.Button = 1;
      h = &OnMouseDblClick;
      break;
    case WM_RBUTTONDBLCLK:
      m.Button = 2;
      h = &OnMouseDblClick;
      break;
    case WM_MBUTTONDBLCLK:
      m.Button = 3;
      h = &OnMouseDblClick;
      break;
    case WM_MOUSEWHEEL:
      h = &OnMouseWheel;
      break;
    case WM_MOUSEMOVE:
      if ((OnMouseEnter || OnMouseLeave) && !mouseInside_) {
        mouseInside_ = true;
        // WM_MOUSELEAVE comes only after TrackMouseEvent asked for it.
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, wnd_, 0};
        TrackMouseEvent(&t);
        const TLifeWatch alive(life_);
        if (OnMouseEnter) OnMouseEnter(this);
        if (alive.Died()) return true;
      }
      h = &OnMouseMove;
      break;
    default:
      return false;
  }
  if (!*h) return false;
  const TMouseHandler call = *h;  // the handler may replace the slot
  call(this, m);
  return m.StopHandling != 0;
}

bool TWinObj::KeyMessage(UINT msg, WPARAM& wp) {
  const uint32_t shift = ShiftState();
  if (msg == WM_CHAR) {
    // Every window of ours is a Unicode window: wp is a UTF-16 unit. The
    // handler gets one byte of UTF-8 text, which only an ASCII character is;
    // any other character (or half of a surrogate pair) goes to the control
    // unseen, and a replacement beyond ASCII is no character at all: dropped.
    if (!OnChar || wp >= 0x80) return false;
    char ch = char(wp);
    const TCharHandler call = OnChar;
    call(this, ch, shift);
    if (ch == 0 || uint8_t(ch) >= 0x80) return true;
    wp = WPARAM(uint8_t(ch));
    return false;
  }
  const TKeyHandler h = msg == WM_KEYDOWN ? OnKeyDown : OnKeyUp;
  if (!h) return false;
  int32_t key = int32_t(wp);
  h(this, key, shift);
  if (key == 0) return true;
  wp = WPARAM(key);
  return false;
}

// Enter that the focused control left alone clicks its form's default button;
// the '\r' that TranslateMessage has posted is dropped like the Tab's.
bool TWinObj::ClickDefaultButton() {
  TWinObj* form = ParentForm();
  TWinObj* b = form ? form->defaultButton_ : nullptr;
  if (!b || !b->Showing() || !IsWindowEnabled(b->wnd_)) return false;
  swallowReturn_ = true;
  SendMessageA(b->wnd_, BM_CLICK, 0, 0);
  return true;
}

void TWinObj::TrackVisibility(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  const TNotifyHandler h = visible ? OnShow : OnHide;
  if (h) h(this);
}

void TWinObj::AttachHook(const TMessageHook& hook) {
  if (!hook || std::find(hooks_.begin(), hooks_.end(), hook) != hooks_.end()) return;
  hooks_.push_back(hook);
}

void TWinObj::DetachHook(const TMessageHook& hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

// ---- Window operations ------------------------------------------------------

namespace {
RECT OuterRect(HWND wnd) {
  RECT r{0, 0, 0, 0};
  if (!wnd) return r;
  GetWindowRect(wnd, &r);
  if (IsChildStyle(wnd)) MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int TWinObj::Left() const { return OuterRect(wnd_).left; }
int TWinObj::Top() const { return OuterRect(wnd_).top; }
int TWinObj::Width() const {
  const RECT r = OuterRect(wnd_);
  return r.right - r.left;
}
int TWinObj::Height() const {
  const RECT r = OuterRect(wnd_);
  return r.bottom - r.top;
}
int TWinObj::ClientWidth() const {
  RECT r{0, 0, 0, 0};
  if (wnd_) GetClientRect(wnd_, &r);
  return r.right;
}
int TWinObj::ClientHeight() const {
  RECT r{0, 0, 0, 0};
  if (wnd_) GetClientRect(wnd_, &r);
  return r.bottom;
}

void TWinObj::SetPosition(int x, int y) {
  if (wnd_) SetWindowPos(wnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TWinObj::SetLeft(int x) { SetPosition(x, Top()); }
void TWinObj::SetTop(int y) { SetPosition(Left(), y); }
void TWinObj::SetSize(int w, int h) {
  if (!wnd_) return;
  SetWindowPos(wnd_, nullptr, 0, 0, w ? w : Width(), h ? h : Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TWinObj::SetWidth(int w) { SetSize(w, 0); }
void TWinObj::SetHeight(int h) { SetSize(0, h); }

void TWinObj::SetColor(uint32_t color) {
  color_ = color;
  colorSet_ = true;
  brush_.reset(CreateSolidBrush(ColorToRGB(color)));
  Invalidate();
}

DWORD TWinObj::Style() const { return wnd_ ? DWORD(GetWindowLongA(wnd_, GWL_STYLE)) : 0; }
DWORD TWinObj::ExStyle() const { return wnd_ ? DWORD(GetWindowLongA(wnd_, GWL_EXSTYLE)) : 0; }

void TWinObj::SetStyle(DWORD style) {
  if (!wnd_) return;
  SetWindowLongA(wnd_, GWL_STYLE, LONG(style));
  SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
void TWinObj::SetExStyle(DWORD exStyle) {
  if (!wnd_) return;
  SetWindowLongA(wnd_, GWL_EXSTYLE, LONG(exStyle));
  SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool TWinObj::Ctl3D() const { return (ExStyle() & WS_EX_CLIENTEDGE) && !(Style() & WS_BORDER); }

void TWinObj::SetCtl3D(bool on) {
  if (!wnd_ || Ctl3D() == on) return;
  if (on) {
    SetStyle(Style() & ~DWORD(WS_BORDER));
    SetExStyle(ExStyle() | WS_EX_CLIENTEDGE);
  } else {
    SetExStyle(ExStyle() & ~DWORD(WS_EX_CLIENTEDGE));
    SetStyle(Style() | WS_BORDER);
  }
}

bool TWinObj::Enabled() const { return wnd_ && IsWindowEnabled(wnd_); }
void TWinObj::SetEnabled(bool on) {
  if (wnd_) EnableWindow(wnd_, on);
}

std::string TWinObj::Text() const {
  if (!wnd_) return {};
  const int n = GetWindowTextLengthW(wnd_);
  std::wstring s(size_t(n) + 1, L'\0');
  const int got = GetWindowTextW(wnd_, s.data(), n + 1);
  s.resize(size_t(got > 0 ? got : 0));
  return Utf8(s);
}
void TWinObj::SetText(const char* text) {
  if (wnd_) SetWindowTextW(wnd_, Wide(text ? text : "").c_str());
}

void TWinObj::SetIcon(HICON icon) {
  TIconHandle copy(icon ? CopyIcon(icon) : nullptr);
  if (wnd_) SendMessageA(wnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(copy.get()));
  icon_ = std::move(copy);  // the previous copy goes after the window dropped it
}

void TWinObj::FontChanged(void* self, TFont& font) {
  auto* o = static_cast<TWinObj*>(self);
  if (!o->wnd_) return;
  SendMessageA(o->wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
  o->Invalidate();
}

void TWinObj::Invalidate() {
  if (wnd_) InvalidateRect(wnd_, nullptr, TRUE);
}
void TWinObj::InvalidateTree() {
  Invalidate();
  for (TWinObj* c : children_) c->InvalidateTree();
}

bool TWinObj::Visible() const {
  return wnd_ && (redrawHeld_ || (GetWindowLongA(wnd_, GWL_STYLE) & WS_VISIBLE));
}
void TWinObj::SetVisible(bool on) {
  if (!wnd_) return;
  // ShowWindow(SW_HIDE) does nothing at all to a window without WS_VISIBLE,
  // and the resume would show it again: the hold ends first.
  if (redrawHeld_) ResumeRedraw(on);
  ShowWindow(wnd_, on ? SW_SHOW : SW_HIDE);
}

bool TWinObj::Showing() const {
  if (!wnd_) return false;
  if (!redrawHeld_) return IsWindowVisible(wnd_) != 0;
  HWND p = IsChildStyle(wnd_) ? GetParent(wnd_) : nullptr;
  return !p || IsWindowVisible(p);
}

void TWinObj::HoldRedraw() {
  if (!wnd_ || redrawHeld_) return;
  const LONG style = GetWindowLongA(wnd_, GWL_STYLE);
  if (!(style & WS_VISIBLE)) return;
  SetWindowLongA(wnd_, GWL_STYLE, style & ~LONG(WS_VISIBLE));
  redrawHeld_ = true;
  PostMessageA(wnd_, ResumeRedrawMessage(), 0, 0);
}

void TWinObj::ResumeRedraw(bool repaint) {
  redrawHeld_ = false;
  if (!wnd_) return;
  SetWindowLongA(wnd_, GWL_STYLE, GetWindowLongA(wnd_, GWL_STYLE) | WS_VISIBLE);
  if (repaint) RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TWinObj::Focus() {
  if (!wnd_) return;
  TWinObj* form = ParentForm();
  if (form && form != this) form->activeControl_ = this;
  SetFocus(wnd_);
}
bool TWinObj::Focused() const {
  HWND f = GetFocus();
  return wnd_ && f && (f == wnd_ || IsChild(wnd_, f));
}

// ---- Tab navigation --------------------------------------------------------------

void TWinObj::SetTabOrder(int n) {
  if (parent_)
    for (TWinObj* s : parent_->children_)
      if (s != this && s->tabOrder_ >= n) ++s->tabOrder_;
  tabOrder_ = n;
}

TWinObj* TWinObj::TabNavigate(bool forward) {
  // The control that has the focus: the focused window, or its nearest
  // ancestor that is one of this form's controls (a combo box's edit).
  TWinObj* cur = nullptr;
  for (HWND w = GetFocus(); w && !cur; w = IsChildStyle(w) ? GetParent(w) : nullptr) {
    TWinObj* o = FromHandle(w);
    if (o && o->parent_ == this) cur = o;
  }
  auto eligible = [](TWinObj* c) {
    return !c->IsForm() && c->wnd_ && c->tabStop_ && (c->Style() & WS_TABSTOP) && c->Showing() &&
           IsWindowEnabled(c->wnd_);
  };
  TWinObj* next = nullptr;  // nearest order beyond cur in the direction
  TWinObj* wrap = nullptr;  // lowest (forward) or highest (backward) overall
  for (TWinObj* c : children_) {
    if (!eligible(c)) continue;
    const int t = c->tabOrder_;
    if (!wrap || (forward ? t < wrap->tabOrder_ : t > wrap->tabOrder_)) wrap = c;
    if (cur && c != cur && (forward ? t > cur->tabOrder_ : t < cur->tabOrder_) &&
        (!next || (forward ? t < next->tabOrder_ : t > next->tabOrder_)))
      next = c;
  }
  TWinObj* target = next ? next : wrap;
  if (target) target->Focus();
  return target;
}

// ---- Application window and loop ---------------------------------------------------

TWinObj* AppWindow() { return g_app.get(); }
TWinObj* AppMainForm() { return g_mainForm; }
TWinObj* ActiveForm() { return g_activeForm; }
bool AppTerminated() { return g_terminated; }
int LiveWindowObjects() { return int(g_objects.size()); }

void MessageLoop() {
  CreateAppWindow();
  MSG msg;
  while (!g_terminated) {
    // The Unicode calls: PeekMessageA would turn each WM_CHAR into the ANSI
    // code page, losing every character that page lacks.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        g_terminated = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!g_terminated) WaitMessage();
  }
  FreeAppWindow();
}

void FreeAppWindow() {
  // Destroying the application window destroys the windows it owns (the
  // forms), and with them their controls; each object gets WM_NCDESTROY.
  if (g_app && TWinObjAccess::Wnd(g_app.get())) DestroyWindow(TWinObjAccess::Wnd(g_app.get()));
  // Top-level windows that were not owned by it (none in a normal run).
  const std::vector<TWinObj*> left = g_objects;
  for (TWinObj* o : left)
    if (std::find(g_objects.begin(), g_objects.end(), o) != g_objects.end() && o->Handle() &&
        !IsChildStyle(o->Handle()))
      DestroyWindow(o->Handle());
  g_app.reset();
  g_mainForm = nullptr;
  g_mainChosen = false;
  g_activeForm = nullptr;
  g_terminated = false;
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace winlib
