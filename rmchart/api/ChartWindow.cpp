#include "api/ChartWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/Widen.h"
#include "render/Export.h"
#include "rmchart.h"

namespace rmc {

namespace {

UINT RenderCountMessage() {
  static const UINT msg = RegisterWindowMessageW(kRenderCountMessage);
  return msg;
}

// The module that holds this code (the DLL, or the exe that links it statically).
HINSTANCE ThisModule() {
  HMODULE m = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &m);
  return m;
}

bool RegisterChartClass(WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  HINSTANCE inst = ThisModule();
  if (GetClassInfoExW(inst, kChartWindowClass, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = nullptr;  // the buffer covers everything: no erase, no flicker
  wc.lpszClassName = kChartWindowClass;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

std::unique_ptr<ChartWindow> ChartWindow::Create(HWND parent, int x, int y, const Chart& c, int& error) {
  error = RMC_E_WINDOW;
  if (!parent || !IsWindow(parent) || !EnsureGdiplus() || !RegisterChartClass(&ChartWindow::WndProc))
    return nullptr;
  std::unique_ptr<ChartWindow> w(new ChartWindow);
  w->parent_ = parent;
  // WM_NCCREATE stores the object in the window, so the first messages already find it.
  // No WS_EX_NOPARENTNOTIFY: Win32 tells the parent of every button-down on the chart
  // (WM_PARENTNOTIFY) before the chart window sees it, which is how a parent that
  // wants the keyboard learns of a click on the chart.
  HWND hwnd =
      CreateWindowExW(0, kChartWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y,
                      std::max(c.width, 0), std::max(c.height, 0), parent, nullptr, ThisModule(), w.get());
  if (!hwnd) return nullptr;
  w->hwnd_ = hwnd;
  // A new window starts with its parent's UI state, as Win32 gives it.
  w->hideFocus_ = (SendMessageW(parent, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
  if (!w->canvas_.Resize(c.width, c.height)) return nullptr;
  error = RMC_OK;
  return w;
}

std::unique_ptr<ChartWindow> ChartWindow::CreateWindowless(int& error) {
  error = RMC_E_WINDOW;
  if (!EnsureGdiplus()) return nullptr;
  // The buffer comes with the first drawing, at the size the chart has then.
  error = RMC_OK;
  return std::unique_ptr<ChartWindow>(new ChartWindow);
}

ChartWindow::~ChartWindow() {
  if (tip_) DestroyWindow(tip_);
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK ChartWindow::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<ChartWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == RenderCountMessage() && msg != 0) return self ? self->renders_ : 0;
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers the whole client area from the buffer
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Rendered before BeginPaint: the render takes its time with no paint
      // DC held, and a change marked during it still reaches this paint.
      if (self) self->RenderPending();
      HDC dc = BeginPaint(hwnd, &ps);
      if (self) self->Paint(dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT r;
      GetClientRect(hwnd, &r);
      if (self) {
        self->RenderPending();
        self->Paint(reinterpret_cast<HDC>(wp), r);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_UPDATEUISTATE:
      // Our own copy of the focus cue: Wine's DefWindowProc keeps no UI state
      // (WM_QUERYUISTATE always answers 0).
      if (self && (HIWORD(wp) & UISF_HIDEFOCUS)) {
        self->UpdateFocusCue(LOWORD(wp));
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      break;
    case WM_MOUSEMOVE:
      if (self && self->tip_) self->MouseMoved(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      break;
    case WM_MOUSELEAVE:
      if (self) {
        self->tracking_ = false;
        self->lastMouse_ = kNoMouse;
        self->HideTip();
      }
      break;
    case WM_LBUTTONUP:
      // A click on the chart reaches the parent as a command notification, the way a
      // button reports one, so the parent's windowing layer can turn it into an event.
      SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                   reinterpret_cast<LPARAM>(hwnd));
      return 0;
    case WM_NCDESTROY:
      // The parent may destroy the window before the chart is deleted.
      if (self) self->hwnd_ = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The chart has the keyboard while the focus is on the window it lives in (the
// program's control for it) or on the chart window itself.
bool ChartWindow::HasKeyboard() const {
  HWND f = GetFocus();
  return hwnd_ && f && (f == hwnd_ || f == parent_);
}

// UIS_SET / UIS_CLEAR hide or show the cue; UIS_INITIALIZE takes the system's
// setting: with keyboard cues always on (SPI_GETKEYBOARDCUES) nothing hides
// them, otherwise they stay hidden until the keyboard is used.
void ChartWindow::UpdateFocusCue(WORD action) {
  BOOL cues = TRUE;
  switch (action) {
    case UIS_SET:
      hideFocus_ = true;
      break;
    case UIS_CLEAR:
      hideFocus_ = false;
      break;
    case UIS_INITIALIZE:
      SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0);
      hideFocus_ = !cues;
      break;
    default:
      break;
  }
}

// The dotted rectangle of a focused control, unless the UI state hides focus
// cues (UISF_HIDEFOCUS).
bool ChartWindow::ShowsFocusCue() const { return HasKeyboard() && !hideFocus_; }

void ChartWindow::Paint(HDC dc, const RECT& area) {
  const int bw = drawn_ ? canvas_.Width() : 0, bh = drawn_ ? canvas_.Height() : 0;
  if (bw > 0 && bh > 0) BitBlt(dc, 0, 0, bw, bh, canvas_.Dc(), 0, 0, SRCCOPY);
  // Outside the buffer (not drawn yet, or the window is larger): plain white.
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT right{bw, area.top, std::max<LONG>(area.right, bw), area.bottom};
  RECT below{area.left, bh, std::min<LONG>(area.right, bw), std::max<LONG>(area.bottom, bh)};
  if (right.right > right.left) FillRect(dc, &right, white);
  if (below.right > below.left && below.bottom > below.top) FillRect(dc, &below, white);
  if (ShowsFocusCue()) {
    // DrawFocusRect inverts: it is drawn once over freshly copied pixels, and
    // a change of focus or UI state invalidates the whole window.
    RECT r;
    GetClientRect(hwnd_, &r);
    InflateRect(&r, -1, -1);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &r);
  }
}

int ChartWindow::Dpi(const Chart& c) const {
  if (c.dpi > 0) return c.dpi;
  // A chart without a window has no screen: 96 unless it was given a DPI.
  if (!hwnd_ && !parent_) return 96;
  // Looked up, not imported: Windows before 10 1607 has no GetDpiForWindow.
  // A per-monitor aware program gets its window's monitor's DPI, an unaware
  // one 96; under Wine every window has the prefix's LogPixels.
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  HWND w = hwnd_ ? hwnd_ : parent_;
  if (getDpi && w)
    if (const UINT dpi = getDpi(w)) return int(dpi);
  HDC dc = GetDC(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

int ChartWindow::MarkDirty(const Chart& c) {
  const int w = std::max(c.width, 1), h = std::max(c.height, 1);
  if ((canvas_.Width() != w || canvas_.Height() != h) && (resized_.Width() != w || resized_.Height() != h)) {
    Canvas next;
    if (!next.Resize(c.width, c.height)) return RMC_E_WINDOW;
    resized_.Swap(next);
  }
  // One InvalidateRect per change: a window already marked has its update
  // region and will get its WM_PAINT.
  const bool wasClean = pending_ == nullptr;
  pending_ = &c;
  if (hwnd_ && wasClean) InvalidateRect(hwnd_, nullptr, FALSE);
  return RMC_OK;
}

int ChartWindow::RenderPending() {
  if (!pending_) return RMC_OK;
  const Chart& c = *pending_;
  pending_ = nullptr;  // a failing render is not retried on every paint
  try {
    return RenderNow(c);
  } catch (...) {
    // Out of memory while laying out: the old picture stays, and nothing
    // escapes the window procedure.
    return RMC_E_WINDOW;
  }
}

int ChartWindow::RenderNow(const Chart& c) {
  ++renders_;
  stale_ = false;
  const int dpi = Dpi(c);
  const int w = std::max(c.width, 1), h = std::max(c.height, 1);
  // The layout, which is what can run out of memory, comes before any pixel changes.
  ChartLayout laidOut = LayoutFor(c, dpi);
  if (canvas_.Width() == w && canvas_.Height() == h) {
    if (int e = canvas_.Render(laidOut, &shown_, aid_)) return e;
  } else {
    // A new size is drawn into a buffer of its own, so a chart too large for memory
    // leaves the old picture.
    Canvas next;
    if (resized_.Width() == w && resized_.Height() == h)
      next.Swap(resized_);
    else if (!next.Resize(c.width, c.height))
      return RMC_E_WINDOW;
    std::vector<RegionGeom> geometry;
    if (int e = next.Render(laidOut, &geometry, aid_)) return e;
    canvas_.Swap(next);
    shown_ = std::move(geometry);
  }
  drawn_ = true;
  // A tooltip on show names what is now under the pointer.
  if (!tipText_.empty()) TrackTip(lastMouse_.x, lastMouse_.y);
  return RMC_OK;
}

void ChartWindow::Prepare(const Chart& c) {
  prepared_.reset();  // its memory back before the new layout takes more
  const int dpi = Dpi(c);
  prepared_ = Prepared{LayoutChart(c, dpi, &aid_.layout), c.revision.Value(), c.width, c.height, dpi};
}

ChartLayout ChartWindow::LayoutFor(const Chart& c, int dpi) {
  std::optional<Prepared> p = std::move(prepared_);
  prepared_.reset();  // taken once, or not at all
  if (p && p->revision == c.revision.Value() && p->width == c.width && p->height == c.height && p->dpi == dpi)
    return std::move(p->layout);
  p.reset();
  return LayoutChart(c, dpi, &aid_.layout);
}

int ChartWindow::Draw(const Chart& c) { return MarkDirty(c); }

int ChartWindow::Resize(const Chart& c, bool redraw) {
  if (redraw || pending_)
    if (int e = MarkDirty(c)) return e;
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, 0, 0, std::max(c.width, 0), std::max(c.height, 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return RMC_OK;
}

int ChartWindow::WriteImage(const Chart& c, const std::string& path) {
  if (int e = RenderForPixels(c)) return e;
  return WritePicture(c, Dpi(c), canvas_, path);
}

// A caller that takes the pixels now gets the chart as it is now: any change since
// the last rendering, drawn or not, is rendered first (the vector formats lay out the
// model as it is, and a picture in every format shows the same chart).
int ChartWindow::RenderForPixels(const Chart& c) {
  if (drawn_ && !pending_ && !stale_ && canvas_.Width() == c.width && canvas_.Height() == c.height)
    return RMC_OK;
  pending_ = nullptr;
  return RenderNow(c);
}

int ChartWindow::CopyToClipboard(const Chart& c) {
  if (int e = RenderForPixels(c)) return e;
  return rmc::CopyToClipboard(hwnd_, c, Dpi(c), canvas_);
}

// A tracking tooltip (TTF_TRACK | TTF_ABSOLUTE): the window moves and fills it as the
// mouse moves, which a tooltip that subclasses the chart (TTF_SUBCLASS) could not do
// per bar or point without a tool for each.
void ChartWindow::SetTooltips(bool on) {
  if (!on) {
    if (tip_) DestroyWindow(tip_);
    tip_ = nullptr;
    tipText_.clear();
    return;
  }
  if (tip_ || !hwnd_) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                         0, 0, 0, hwnd_, nullptr, ThisModule(), nullptr);
  if (!tip_) return;
  TTTOOLINFOW ti{};
  // The size of the version 5 record: comctl32 version 5 refuses the larger one.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  ti.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

// Win32 also sends WM_MOUSEMOVE when a window appears or changes under a pointer that
// stays where it is (Wine after a window shows or repaints): the tooltip follows only
// moves of the pointer within the window, so a pointer resting over a chart that is
// loaded or redrawn under it does not bring one up.
void ChartWindow::MouseMoved(int x, int y) {
  if (!tracking_) {
    // Win32 sends WM_MOUSELEAVE only to a window that asked for it since the mouse came in.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};
    tracking_ = TrackMouseEvent(&tme) != 0;
  }
  const bool entered = lastMouse_.x == kNoMouse.x, still = lastMouse_.x == x && lastMouse_.y == y;
  lastMouse_ = {x, y};
  if (!entered && !still) TrackTip(x, y);
}

void ChartWindow::TrackTip(int x, int y) {
  const std::wstring text = Widen(api::TipAt(this, x, y));
  if (text.empty()) {
    HideTip();
    return;
  }
  TTTOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  if (text != tipText_) {
    ti.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // Below and right of the pointer, where the pointer does not cover it.
  POINT at{x + 12, y + 18};
  ClientToScreen(hwnd_, &at);
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  if (tipText_.empty()) SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  tipText_ = text;
}

void ChartWindow::HideTip() {
  if (!tip_ || tipText_.empty()) return;
  TTTOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  tipText_.clear();
}

}  // namespace rmc
