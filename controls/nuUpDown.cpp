#include "controls/nuUpDown.h"

#include <commctrl.h>

using winlib::TWinObj;

namespace {
int32_t g_upDownTag = 0;
constexpr DWORD kUpDownStyle = 0x50000002;  // WS_CHILD|WS_VISIBLE|UDS_SETBUDDYINT
}  // namespace

int32_t TNUUpDown::ProcessTag() { return g_upDownTag; }

void TNUUpDown::Init() {
  AssignUniqueId(g_upDownTag);
  Tag = g_upDownTag;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  Window = NewWindow(UPDOWN_CLASSA, "", kUpDownStyle | (Vertical ? 0 : UDS_HORZ));
  InitCommon();
  // Wine 8's up-down makes itself 16 pixels wide while it is created, whatever
  // width CreateWindowEx gives it (Windows keeps that width); a size set once it
  // exists stays. So the control is as wide as the scheme's bounds at its DPI.
  Window->SetSize(BaseWidth, BaseHeight);
  Window->UserData = this;
  // One hook object for every up-down: the layer keeps one copy per window.
  if (ParentWindow) ParentWindow->AttachHook(winlib::TMessageHook{&TNUUpDown::ParentHook, nullptr});
  if (HWND h = Window->Handle()) {
    SendMessageA(h, UDM_SETRANGE32, WPARAM(Min), LPARAM(Max));
    SetPosition(Position);
    UDACCEL accel{UINT(AccelSeconds), UINT(AccelStep)};
    SendMessageA(h, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  }
}

void TNUUpDown::SetPosition(int32_t position) {
  if (HWND h = Window ? Window->Handle() : nullptr) SendMessageA(h, UDM_SETPOS32, 0, LPARAM(position));
}

int32_t TNUUpDown::CurrentPosition() const {
  HWND h = Window ? Window->Handle() : nullptr;
  return h ? int32_t(SendMessageA(h, UDM_GETPOS32, 0, 0)) : 0;
}

bool TNUUpDown::ParentHook(void*, MSG& msg, LRESULT&) {
  if ((msg.message != WM_VSCROLL && msg.message != WM_HSCROLL) || !msg.lParam) return false;
  HWND ctl = reinterpret_cast<HWND>(msg.lParam);
  TWinObj* o = TWinObj::FromHandle(ctl);
  if (!o || !o->UserData) return false;
  // UserData is free for any owner: trust it only when it is the component
  // that tags this very window, and that component is an up-down.
  TNUWin* comp = TNUWin::FromWindow(ctl);
  if (comp != o->UserData) return false;
  auto* ud = dynamic_cast<TNUUpDown*>(comp);
  if (!ud || ud->Tag == 0 || ud->Tag != g_upDownTag) return false;
  if (LOWORD(msg.wParam) != SB_ENDSCROLL) FireInt(ud->OnPosition, ud->CurrentPosition());
  return false;
}
