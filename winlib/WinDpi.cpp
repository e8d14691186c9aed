// The DPI operations of window objects: the DPI a window is for, and the
// scaling of a form's controls when WM_DPICHANGED tells it of a new one.
#include <string>
#include <vector>

#include "winlib/Dpi.h"
#include "winlib/WinObj.h"

namespace winlib {

int TWinObj::Dpi() const {
  if (!dpi_ && wnd_) dpi_ = WindowDpi(wnd_);
  return dpi_ ? dpi_ : 96;
}

namespace {
// A font height at one DPI scaled to another; 0 (the default size) stays.
void ScaleFont(TFont& font, int oldDpi, int newDpi) {
  if (font.Desc().Height != 0) font.SetHeight(RescaleDpi(font.Desc().Height, oldDpi, newDpi));
}

// The fixed item height an owner-drawn list or combo box asked for once, with
// WM_MEASUREITEM when it was made: Win32 does not ask again.
void ScaleItemHeights(HWND wnd, const std::string& className, int oldDpi, int newDpi) {
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  if (lstrcmpiA(className.c_str(), "COMBOBOX") == 0 && (style & CBS_OWNERDRAWFIXED)) {
    for (WPARAM part : {WPARAM(-1), WPARAM(0)}) {  // the selection field, the items
      const LRESULT h = SendMessageW(wnd, CB_GETITEMHEIGHT, part, 0);
      if (h > 0) SendMessageW(wnd, CB_SETITEMHEIGHT, part, RescaleDpi(int(h), oldDpi, newDpi));
    }
  } else if (lstrcmpiA(className.c_str(), "LISTBOX") == 0 && (style & LBS_OWNERDRAWFIXED)) {
    const LRESULT h = SendMessageW(wnd, LB_GETITEMHEIGHT, 0, 0);
    if (h > 0) SendMessageW(wnd, LB_SETITEMHEIGHT, 0, RescaleDpi(int(h), oldDpi, newDpi));
  }
}
}  // namespace

void TWinObj::ScaleToDpi(int newDpi) {
  const int oldDpi = Dpi();
  dpi_ = newDpi;
  if (oldDpi == newDpi || !wnd_) return;
  RECT r{0, 0, 0, 0};
  GetWindowRect(wnd_, &r);
  MapWindowPoints(nullptr, GetParent(wnd_), reinterpret_cast<POINT*>(&r), 2);
  auto scale = [&](LONG v) { return RescaleDpi(int(v), oldDpi, newDpi); };
  SetWindowPos(wnd_, nullptr, scale(r.left), scale(r.top), scale(r.right - r.left), scale(r.bottom - r.top),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ScaleFont(font_, oldDpi, newDpi);
  ScaleFont(canvasFont_, oldDpi, newDpi);
  ScaleItemHeights(wnd_, className_, oldDpi, newDpi);
  const TLifeWatch alive(life_);
  for (TWinObj* c : std::vector<TWinObj*>(children_)) {
    if (!c->IsForm()) c->ScaleToDpi(newDpi);
    if (alive.Died()) return;
  }
  if (OnDpiChanged) OnDpiChanged(this, oldDpi, newDpi);
}

void TWinObj::ChangeDpi(int newDpi, const RECT* suggested) {
  if (!wnd_) return;
  const int oldDpi = Dpi();
  const TLifeWatch alive(life_);
  if (newDpi > 0 && newDpi != oldDpi) {
    // The controls first: the form's new size then re-places the anchored
    // ones with gaps already at the new DPI.
    for (TWinObj* c : std::vector<TWinObj*>(children_)) {
      if (!c->IsForm()) c->ScaleToDpi(newDpi);
      if (alive.Died()) return;
    }
    dpi_ = newDpi;
    ScaleFont(font_, oldDpi, newDpi);
    ScaleFont(canvasFont_, oldDpi, newDpi);
  }
  if (suggested) {
    SetWindowPos(wnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (newDpi > 0 && newDpi != oldDpi) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(wnd_, &r);
    SetWindowPos(wnd_, nullptr, 0, 0, RescaleDpi(int(r.right - r.left), oldDpi, newDpi),
                 RescaleDpi(int(r.bottom - r.top), oldDpi, newDpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (alive.Died()) return;
  if (newDpi > 0 && newDpi != oldDpi && OnDpiChanged) OnDpiChanged(this, oldDpi, newDpi);
}

}  // namespace winlib
