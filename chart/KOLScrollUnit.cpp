#include "chart/KOLScrollUnit.h"

namespace {
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

TScrollBare::TScrollBare(winlib::TWinObj* window) : window_(window) {
  Info.cbSize = sizeof(SCROLLINFO);
  static_assert(sizeof(SCROLLINFO) == 28);
  kept_ = window_->OnMessage;
  window_->OnMessage = winlib::Bind<&TScrollBare::HandleMessage>(this);
  const DWORD style = window_->Style();
  if (style & WS_VSCROLL) {
    SetVMax(100);
    VPage = 32;
  }
  if (style & WS_HSCROLL) {
    SetHMax(100);
    HPage = 32;
  }
}

void TScrollBare::SetPos(int bar, int32_t pos, bool redraw) {
  const bool vert = bar == SB_VERT;
  if (pos < 0 || pos > (vert ? VMax : HMax)) return;
  (vert ? VPos : HPos) = pos;
  Info.fMask = SIF_POS;
  Info.nPos = pos;
  if (Wnd()) SetScrollInfo(Wnd(), bar, &Info, redraw);
  const TScrollHandler& h = vert ? OnVScroll : OnHScroll;
  if (h) h(pos);
}

void TScrollBare::SetVPos(int32_t pos) { SetPos(SB_VERT, pos); }
void TScrollBare::SetHPos(int32_t pos) { SetPos(SB_HORZ, pos); }

void TScrollBare::SetMax(int bar, int32_t n) {
  if (n < 0) n = 0;
  (bar == SB_VERT ? VMax : HMax) = n;
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (Wnd()) GetScrollInfo(Wnd(), bar, &Info);
  // A position past the new highest one moves to it and is reported, so the
  // owner shows what the thumb shows (Win32 would clamp the thumb in silence).
  Info.nPos = Clamp(Info.nPos, 0, n);
  Info.nMax = n;
  Info.nPage = UINT(bar == SB_VERT ? VPage : HPage);
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (Wnd()) SetScrollInfo(Wnd(), bar, &Info, FALSE);
  Update(bar);
}

void TScrollBare::SetVMax(int32_t n) { SetMax(SB_VERT, n); }
void TScrollBare::SetHMax(int32_t n) { SetMax(SB_HORZ, n); }

void TScrollBare::Update(int bar) {
  const bool vert = bar == SB_VERT;
  // SetPos writes only the position; keep the rest of the record for the
  // full write below.
  const SCROLLINFO keep = Info;
  SetPos(bar, keep.nPos, false);  // the full write below draws the bar
  Info = keep;
  // Win32 puts the highest thumb position at nMax - nPage + 1, so this range
  // makes it VMax (HMax).
  Info.nMax = (vert ? VPage + VMax : HPage + HMax) - 1;
  Info.nPage = UINT(vert ? VPage : HPage);
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (Wnd()) SetScrollInfo(Wnd(), bar, &Info, TRUE);
}

void TScrollBare::UpdateV() { Update(SB_VERT); }
void TScrollBare::UpdateH() { Update(SB_HORZ); }

int32_t TScrollBare::GetPos() {
  Info.fMask = SIF_POS | SIF_PAGE | SIF_TRACKPOS;
  if (Wnd()) GetScrollInfo(Wnd(), Bar, &Info);
  return Info.nPos;
}

int32_t TScrollBare::ScrollTarget(int code, int32_t pos, int32_t page) const {
  switch (code) {
    // SB_TOP and SB_BOTTOM step one line, as the bar's own arrows do.
    case SB_LINEUP:
    case SB_TOP:
      return pos - 1;
    case SB_LINEDOWN:
    case SB_BOTTOM:
      return pos + 1;
    case SB_PAGEUP:
      return pos - page;
    case SB_PAGEDOWN:
      return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return Info.nTrackPos;
    default:  // SB_ENDSCROLL and unknown codes keep the position
      return pos;
  }
}

void TScrollBare::TakeFocus() {
  // The window itself, not a child that holds the focus inside it.
  if (GetFocus() != Wnd()) window_->Focus();
}

void TScrollBare::StepV(int32_t delta) {
  Bar = SB_VERT;
  const int32_t pos = GetPos();
  Info.nPos = Clamp(pos + delta, 0, VMax);
  UpdateV();
}

bool TScrollBare::HandleMessage(MSG& msg, LRESULT& result) {
  switch (msg.message) {
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Keys reach the window only while it is its form's focused control.
      if (msg.message != WM_SETFOCUS) TakeFocus();
      break;
    case WM_PARENTNOTIFY:
      // A child window that covers this one (the chart library's window) takes
      // the button messages; Win32 tells us of its button-downs here.
      if (LOWORD(msg.wParam) == WM_LBUTTONDOWN || LOWORD(msg.wParam) == WM_RBUTTONDOWN) TakeFocus();
      break;
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_LEFT:
        case VK_RIGHT: {
          // Read the bar first, as the vertical keys do: the record may hold
          // the other bar's position.
          Bar = SB_HORZ;
          const int32_t pos = GetPos();
          Info.nPos = Clamp(pos + (msg.wParam == VK_LEFT ? -1 : 1), 0, HMax);
          UpdateH();
          break;
        }
        case VK_UP:
        case VK_DOWN:
          StepV(msg.wParam == VK_UP ? -1 : 1);
          break;
        case VK_PRIOR:
        case VK_NEXT:
          StepV(msg.wParam == VK_PRIOR ? -VPage : VPage);
          break;
        case VK_HOME:
        case VK_END:
          Bar = SB_VERT;
          GetPos();
          Info.nPos = msg.wParam == VK_HOME ? 0 : VMax;
          UpdateV();
          break;
        default:
          break;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // lParam names a scroll bar control; the window's own bars send 0.
      const HWND from = reinterpret_cast<HWND>(msg.lParam);
      if (from && from != Wnd()) break;
      const bool vert = msg.message == WM_VSCROLL;
      Bar = vert ? SB_VERT : SB_HORZ;
      const int32_t pos = GetPos();
      const int32_t target = ScrollTarget(LOWORD(msg.wParam), pos, vert ? VPage : HPage);
      Info.nPos = Clamp(target, 0, vert ? VMax : HMax);
      if (vert)
        UpdateV();
      else
        UpdateH();
      result = 0;
      return true;
    }
    case WM_MOUSEWHEEL: {
      Bar = SB_VERT;
      const int32_t pos = GetPos();
      const int16_t delta = int16_t(HIWORD(msg.wParam));
      // A notch towards the user (negative) moves down the list of bars.
      if (delta == -WHEEL_DELTA && pos < VMax) Info.nPos = pos + 1;
      if (delta == WHEEL_DELTA && pos > 0) Info.nPos = pos - 1;
      UpdateV();
      break;
    }
    default:
      break;
  }
  return winlib::CallIfAssigned(kept_, msg, result);
}
