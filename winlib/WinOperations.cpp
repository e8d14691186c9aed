// The window operations of window objects: bounds, look, styles, text,
// icon and font, visibility and held redraws, focus, and tab order and
// navigation. Each is a call on the object's own window (or its children);
// none touches the registry.
#include <algorithm>

#include "winlib/WideText.h"
#include "winlib/WinObj.h"
#include "winlib/WinObjInternal.h"

namespace winlib {

using detail::IsChildStyle;
using detail::ResumeRedrawMessage;

namespace {
RECT OuterRect(HWND wnd) {
  RECT r{0, 0, 0, 0};
  if (!wnd) return r;
  GetWindowRect(wnd, &r);
  if (IsChildStyle(wnd)) MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

TWinObj* TWinObj::ParentForm() {
  TWinObj* o = this;
  while (o && !o->IsForm()) o = o->parent_;
  return o;
}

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
void TWinObj::SetBounds(int x, int y, int w, int h) {
  if (!wnd_) return;
  SetWindowPos(wnd_, nullptr, x, y, w ? w : Width(), h ? h : Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}
void TWinObj::SetWidth(int w) { SetSize(w, 0); }
void TWinObj::SetHeight(int h) { SetSize(0, h); }

void TWinObj::SetColor(uint32_t color, bool repaint) {
  color_ = color;
  colorSet_ = true;
  brush_.reset(CreateSolidBrush(ColorToRGB(color)));
  if (repaint) Invalidate();
}

DWORD TWinObj::Style() const { return wnd_ ? DWORD(GetWindowLongA(wnd_, GWL_STYLE)) : 0; }
DWORD TWinObj::ExStyle() const { return wnd_ ? DWORD(GetWindowLongA(wnd_, GWL_EXSTYLE)) : 0; }

void TWinObj::SetStyle(DWORD style) {
  if (!wnd_) return;
  SetWindowLongA(wnd_, GWL_STYLE, LONG(style));
  SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
void TWinObj::SetStyles(DWORD style, DWORD exStyle) {
  if (!wnd_) return;
  SetWindowLongA(wnd_, GWL_STYLE, LONG(style));
  SetExStyle(exStyle);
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
  sharedIcon_ = nullptr;
}

void TWinObj::SetSharedIcon(HICON icon) {
  if (wnd_) SendMessageA(wnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  icon_.reset();  // a copy shown before goes after the window dropped it
  sharedIcon_ = icon;
}

void TWinObj::FontChanged(void* self, TFont& font) {
  auto* o = static_cast<TWinObj*>(self);
  if (!o->wnd_) return;
  SendMessageA(o->wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
  o->Invalidate();
}

void TWinObj::Invalidate() {
  // A window that is not shown keeps no update region: showing it paints it
  // whole. Skipping the call saves a round trip to the window server.
  if (wnd_ && IsWindowVisible(wnd_)) InvalidateRect(wnd_, nullptr, TRUE);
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

}  // namespace winlib
