#include "win/nuMainForm.h"

#include "core/Scheme.h"
#include "winlib/Dpi.h"

using winlib::TWinObj;

namespace {
struct TFrame {
  DWORD Style;
  DWORD ExStyle;
};
// Frame styles by border style number; the masks are the bits any of them sets.
constexpr TFrame kFrames[10] = {
    {0, 0},
    {WS_CAPTION | WS_MINIMIZEBOX, 0},
    {WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
    {WS_CAPTION, WS_EX_WINDOWEDGE},
    {WS_CAPTION, WS_EX_TOOLWINDOW},
    {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},
    {0, WS_EX_DLGMODALFRAME},
    {WS_THICKFRAME, WS_EX_TOOLWINDOW},
    {0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
    {WS_THICKFRAME, WS_EX_CLIENTEDGE},
};
constexpr DWORD kStyleMask = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;  // 0x00C70000
constexpr DWORD kExStyleMask = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;   // 0x181
}  // namespace

TNUMainForm::TNUMainForm(TWinObj* parent) : TNUWin(parent) {
  IsMain = winlib::AppWindow() == nullptr;
  winlib::CreateAppWindow();
  Window = TWinObj::NewForm(parent, "Form");
  if (Window->Visible()) Window->Hide();
  Window->OnShow = winlib::Bind<&TNUMainForm::Shown>(this);
  Window->Margin = 0;
  AddStartHandler<&TNUMainForm::StartHandler>(this);
}

void TNUMainForm::SetCaption(const AnsiString& text) {
  Window->SetText(text.c_str());
  if (IsMain && winlib::AppWindow()) winlib::AppWindow()->SetText(text.c_str());
}

void TNUMainForm::SetBorderStyle(uint32_t n) {
  if (n > 9) return;
  const DWORD style = (Window->Style() & ~kStyleMask) | kFrames[n].Style;
  const DWORD ex = (Window->ExStyle() & ~kExStyleMask) | kFrames[n].ExStyle;
  // The system sets WS_EX_WINDOWEDGE itself from the frame, whatever is written.
  if (style == Window->Style() &&
      (ex & ~DWORD(WS_EX_WINDOWEDGE)) == (Window->ExStyle() & ~DWORD(WS_EX_WINDOWEDGE)))
    return;
  Window->SetStyles(style, ex);
}

void TNUMainForm::SetIcon(HICON icon) {
  if (IsMain && winlib::AppWindow()) winlib::AppWindow()->SetIcon(icon);
  Window->SetIcon(icon);
}

void TNUMainForm::SetSharedIcon(HICON icon) {
  if (IsMain && winlib::AppWindow()) winlib::AppWindow()->SetSharedIcon(icon);
  Window->SetSharedIcon(icon);
}

void TNUMainForm::Init() {
  // The form stays hidden until its start handler, whatever Visible says.
  const bool visible = Visible;
  Visible = false;
  // A centred form is sized and centred in one move (each move of a top-level
  // window is a round trip to the window server and the X server, and the
  // application window follows every move of the main form).
  if (Placement.Routine == &CenterOnScreen) {
    const int dpi = Window->Dpi();
    const POINT at = CentredOnScreen(Width ? winlib::ScaleDpi(Width, dpi) : Window->Width(),
                                     Height ? winlib::ScaleDpi(Height, dpi) : Window->Height());
    InitCommon(&at);
  } else {
    TNUWin::Init();
  }
  Visible = visible;
  if (Placement.Routine) Placement.Routine(Placement.Object);
}

POINT TNUMainForm::CentredOnScreen(int width, int height) {
  // The whole screen, not the work area; C++ division truncates toward zero,
  // so a form larger than the screen gets a negative position.
  return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

void TNUMainForm::CenterOnScreen(TNUMainForm* form) {
  TWinObj& w = *form->Window;
  const POINT at = CentredOnScreen(w.Width(), w.Height());
  // One move, and none for a form already there.
  if (at.x != w.Left() || at.y != w.Top()) w.SetPosition(at.x, at.y);
}

void TNUMainForm::StartHandler() {
  const TLifeWatch alive(Life);
  FireNull(OnStart);
  // (A hidden form that stays hidden needs no ShowWindow.)
  if (!alive.Died() && (Visible || Window->Visible())) Window->SetVisible(Visible);
}

void TNUMainForm::Run() {
  if (TWinObj* app = winlib::AppWindow()) app->SetVisible(Visible);
  EnableDispatch();
  RunStartHandlers();
}

void TNUMainForm::ActClose(TData&, uint16_t) {
  if (Window->Handle()) SendMessageA(Window->Handle(), WM_CLOSE, 0, 1);
}

void TNUMainForm::ActShow(TData& value, uint16_t) {
  const bool show = DataToBool(value);
  Visible = show;
  TWinObj* app = IsMain ? winlib::AppWindow() : nullptr;
  if (show) {
    TWinObj* active = winlib::ActiveForm();
    // Re-activating ourselves on hide would be pointless.
    PrevActive = active != Window.get() ? active : nullptr;
    if (app) app->Show();
    Window->Show();
    if (HWND h = Window->Handle()) {
      SetForegroundWindow(h);
      SetFocus(h);
    }
    return;
  }
  Window->Hide();
  if (app) app->Hide();
  if (PrevActive && PrevActive->Handle()) PostMessageA(PrevActive->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  PrevActive = nullptr;
}

bool TNUMainForm::CloseRequest(LPARAM forced) {
  if (forced == 0 && PullInt(DataKeepOpen) != 0) return true;
  // Child forms are children of this window object: they hide first.
  for (int i = 0; i < Window->ChildCount(); ++i) {
    TWinObj* c = Window->Child(i);
    if (c->IsForm() && c->Handle()) SendMessageA(c->Handle(), WM_CLOSE, 0, 1);
  }
  if (PrevActive && PrevActive->Handle()) PostMessageA(PrevActive->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  PrevActive = nullptr;
  if (IsMain) {
    FireNull(OnClose);
    DisableDispatch();
    return false;  // the layer's default processing ends the loop
  }
  Window->Hide();
  return true;
}

bool TNUMainForm::WndMessage(MSG& msg, LRESULT& result) {
  const TLifeWatch alive(Life);
  TWinObj* app = IsMain ? winlib::AppWindow() : nullptr;
  switch (msg.message) {
    // The application window takes the form's position and width, in one move
    // when both change (WM_MOVE comes first, with the new size already set).
    case WM_MOVE:
      if (app && (app->Left() != Window->Left() || app->Top() != Window->Top()))
        app->SetBounds(Window->Left(), Window->Top(), Window->Width(), app->Height());
      break;
    case WM_SIZE:
      if (app && app->Handle() && app->Width() != Window->Width())
        SetWindowPos(app->Handle(), nullptr, 0, 0, Window->Width(), app->Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case WM_ACTIVATE:
      if (msg.wParam > 0)
        FireNull(OnActivate);
      else
        FireNull(OnDeactivate);
      break;
    case WM_CLOSE:
      if (CloseRequest(msg.lParam)) {
        result = 0;
        return true;
      }
      break;
    default:
      break;
  }
  if (alive.Died()) return true;  // an OnActivate or OnClose target freed the form
  return TNUWin::WndMessage(msg, result);
}
