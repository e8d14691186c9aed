// The message routing of window objects: the window procedures, the
// subclassing of controls, the creation hook, message hooks, reflection of
// parent notifications to the child's object, and the dispatch of messages
// to the handler slots.
#include "winlib/WinObj.h"
// commctrl.h and windowsx.h need the types of windows.h, which WinObj.h includes.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "winlib/MouseMessages.h"
#include "winlib/WinObjInternal.h"

namespace winlib {

using namespace detail;

// The mouse table spells the message numbers out so that it needs no Windows
// header; here they meet winuser.h's.
static_assert(mouse_msg::kMove == WM_MOUSEMOVE);
static_assert(mouse_msg::kLeftDown == WM_LBUTTONDOWN && mouse_msg::kLeftUp == WM_LBUTTONUP &&
              mouse_msg::kLeftDouble == WM_LBUTTONDBLCLK);
static_assert(mouse_msg::kRightDown == WM_RBUTTONDOWN && mouse_msg::kRightUp == WM_RBUTTONUP &&
              mouse_msg::kRightDouble == WM_RBUTTONDBLCLK);
static_assert(mouse_msg::kMiddleDown == WM_MBUTTONDOWN && mouse_msg::kMiddleUp == WM_MBUTTONUP &&
              mouse_msg::kMiddleDouble == WM_MBUTTONDBLCLK);
static_assert(mouse_msg::kWheel == WM_MOUSEWHEEL);

namespace {

constexpr char kSelfProp[] = "SELF_";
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

}  // namespace

namespace detail {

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

}  // namespace detail

bool CallIfAssigned(const TMessageHook& hook, MSG& msg, LRESULT& result) {
  return hook ? hook(msg, result) : false;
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

void TWinObj::Detach(bool destroyed) {
  // A window at its WM_NCDESTROY gets no more messages, and Win32 drops its
  // procedure and properties with it: putting them back would only be two
  // more round trips to the window server for each window of a closing form.
  if (destroyed) {
    g_prevProcs.erase(wnd_);
  } else {
    if (subclassed_ && GetWindowLongPtrW(wnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ControlProc)) {
      SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc_));
      g_prevProcs.erase(wnd_);
    }
    RemovePropA(wnd_, kSelfProp);
  }
  subclassed_ = false;
  prevProc_ = nullptr;
  g_byHandle.erase(wnd_);
  wnd_ = nullptr;
  shown_ = false;
  mouseInside_ = false;
  redrawHeld_ = false;
}

TWinObj* TWinObj::FromHandle(HWND wnd) {
  const auto it = g_byHandle.find(wnd);
  return it == g_byHandle.end() ? nullptr : it->second;
}

// ---- Messages -------------------------------------------------------------------

LRESULT TWinObj::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  HWND wnd = wnd_;
  const bool sub = subclassed_;
  const WNDPROC prev = prevProc_;
  if (msg == WM_NCDESTROY) {
    const LRESULT r = DefaultProc(msg, wp, lp);
    Detach(true);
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

  if (msg == WM_PAINT) paintedSinceShown_ = true;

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
    case WM_DPICHANGED:
      // Sent to top-level windows only (Windows 8.1 and later, per-monitor
      // aware): the words of wParam are the new DPI across and down (always
      // the same), lParam the outer rectangle Windows suggests at it.
      if (IsForm()) {
        ChangeDpi(LOWORD(wp), reinterpret_cast<const RECT*>(lp));
        return 0;
      }
      break;
    case WM_CLOSE:
      if (kind_ == TWinKind::App) {
        if (g_mainForm && g_mainForm->wnd_) SendMessageA(g_mainForm->wnd_, WM_CLOSE, 0, 0);
        return 0;
      }
      if (IsMainForm()) {
        // Closing the main form ends the application: its windows go at once
        // (the application window takes every form and control with it), and
        // the loop takes WM_QUIT and frees what is left. Hiding them here and
        // destroying them after the loop took about 5 ms more under Wine.
        HWND all = g_app && g_app->wnd_ ? g_app->wnd_ : wnd_;
        PostQuitMessage(0);
        DestroyWindow(all);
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

// The handler slot of each TMouseSlot, in the enum's order.
constexpr TMouseHandler TWinObj::*kMouseSlots[] = {nullptr,
                                                   &TWinObj::OnMouseDown,
                                                   &TWinObj::OnMouseUp,
                                                   &TWinObj::OnMouseDblClick,
                                                   &TWinObj::OnMouseMove,
                                                   &TWinObj::OnMouseWheel};
static_assert(std::size(kMouseSlots) == size_t(TMouseSlot::Wheel) + 1);

bool TWinObj::MouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  const TMouseEvent event = MouseEventOf(msg);
  if (event.Slot == TMouseSlot::None) return false;
  TMouseRec m;
  m.Button = event.Button;
  m.KeyState = uint32_t(wp);
  if (event.Slot != TMouseSlot::Wheel) m.KeyState &= 0xFFFF;  // the wheel's high word is its delta
  if (GetKeyState(VK_MENU) < 0) m.KeyState |= MK_ALT;
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (event.Slot == TMouseSlot::Wheel) ScreenToClient(wnd_, &p);  // the wheel reports screen coordinates
  m.X = int16_t(p.x);
  m.Y = int16_t(p.y);
  if (event.Slot == TMouseSlot::Move && (OnMouseEnter || OnMouseLeave) && !mouseInside_) {
    mouseInside_ = true;
    // WM_MOUSELEAVE comes only after TrackMouseEvent asked for it.
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, wnd_, 0};
    TrackMouseEvent(&t);
    const TLifeWatch alive(life_);
    if (OnMouseEnter) OnMouseEnter(this);
    if (alive.Died()) return true;
  }
  const TMouseHandler call = this->*kMouseSlots[size_t(event.Slot)];  // the handler may replace the slot
  if (!call) return false;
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
  if (!visible) paintedSinceShown_ = false;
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

}  // namespace winlib
