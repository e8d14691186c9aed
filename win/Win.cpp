#include "win/Win.h"

#include <commctrl.h>

#include "winlib/Dpi.h"

using winlib::Bind;
using winlib::TWinObj;

namespace {

constexpr char kCompProp[] = "WINCTRL_";

// The hint manager of this program: it only keeps the registrations (no
// component has a hint, so no tooltip window is ever needed).
void* HintRegister(TWinObj*, const AnsiString&) {
  static int next = 0;
  return reinterpret_cast<void*>(static_cast<intptr_t>(++next));
}
void HintRemove(void*) {}
THintEntries g_hints{&HintRegister, &HintRemove};

TWinObj* WindowOf(TNUWin* self) { return self->Window.get(); }

// Runs the unit start-up with the program, before main and any scheme.
struct TUnitStart {
  TUnitStart() { InitWinUnit(); }
} g_unitStart;

}  // namespace

THintEntries* HintManager() { return &g_hints; }

void InitWinUnit() {
  static bool done = false;
  if (done) return;
  done = true;
  InitCommonControls();
  // InitCommonControlsEx exists from comctl32 4.70 on; look it up so an
  // older comctl32 still loads the program.
  using TInitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  if (HMODULE cc = GetModuleHandleA("comctl32.dll")) {
    if (auto initEx =
            reinterpret_cast<TInitEx>(reinterpret_cast<void*>(GetProcAddress(cc, "InitCommonControlsEx")))) {
      INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
      initEx(&icc);
    }
  }
}

int32_t MoveButtonCode(uint32_t keyState) {
  switch (keyState) {
    case MK_LBUTTON:
      return 0;
    case MK_RBUTTON:
      return 1;
    case MK_MBUTTON:
      return 2;
    default:
      return -1;
  }
}

int32_t WheelDelta(uint32_t keyState) { return int16_t(uint16_t(keyState >> 16)); }

TNUWin::TNUWin(TWinObj* parent) : ParentWindow(parent) {
  InitWinUnit();
  if (parent) Color = parent->Color();
}

TNUWin::~TNUWin() {
  if (!WindowGone && Window) {
    // Our own freeing: the window object calls nothing back from here on.
    if (Window->Handle()) {
      RemovePropA(Window->Handle(), kCompProp);
      Window->Hide();
    }
    Window.reset();
  }
  // After WindowGone the object has no window; it is released with the
  // unique_ptr and touches Win32 no more.
  if (HintToken && HintEntries && HintEntries->Remove) HintEntries->Remove(HintToken);
}

TNUWin* TNUWin::FromWindow(HWND wnd) {
  return wnd ? static_cast<TNUWin*>(GetPropA(wnd, kCompProp)) : nullptr;
}

// ---- Slots ----------------------------------------------------------------------

void TNUWin::KeyDown(TWinObj*, int32_t& key, uint32_t) { FireInt(OnKeyDown, key); }
void TNUWin::KeyUp(TWinObj*, int32_t& key, uint32_t) { FireInt(OnKeyUp, key); }
void TNUWin::KeyChar(TWinObj*, char& ch, uint32_t) { FireStr(OnChar, std::string(1, ch)); }

void TNUWin::MouseDown(TWinObj*, TMouseRec& mouse) {
  LastMouse = mouse;
  FireInt(OnMouseDown, int32_t(mouse.Button) - 1);
}
void TNUWin::MouseUp(TWinObj*, TMouseRec& mouse) {
  LastMouse = mouse;
  FireInt(OnMouseUp, int32_t(mouse.Button) - 1);
}
void TNUWin::MouseMove(TWinObj*, TMouseRec& mouse) {
  // The code comes from the state the previous mouse event recorded.
  const int32_t code = MoveButtonCode(LastMouse.KeyState);
  LastMouse = mouse;
  FireInt(OnMouseMove, code);
}
void TNUWin::MouseEnter(TWinObj*) { FireNull(OnMouseEnter); }
void TNUWin::MouseLeave(TWinObj*) { FireNull(OnMouseLeave); }
void TNUWin::MouseWheel(TWinObj*, TMouseRec& mouse) {
  LastMouse = mouse;
  FireInt(OnMouseWheel, WheelDelta(mouse.KeyState));
}
void TNUWin::MouseDblClick(TWinObj*, TMouseRec& mouse) { FireInt(OnDblClick, int32_t(mouse.Button) - 1); }
void TNUWin::WindowDestroyed(TWinObj*) { WindowGone = true; }

void TNUWin::Resized(TWinObj*) {
  for (int i = 0; i < Window->ChildCount(); ++i)
    if (HWND c = Window->Child(i)->Handle()) SendMessageA(c, ReanchorMessage, 0, 0);
  // A form not painted since it was shown is still all to be painted.
  if (Window->IsForm() && Window->PaintedSinceShown()) Window->InvalidateTree();
  FireNull(OnResize);
}

void TNUWin::Shown(TWinObj*) { FireNull(OnShow); }
void TNUWin::Hidden(TWinObj*) { FireNull(OnHide); }

TNUWin::TControlRef* TNUWin::ControlRef() { return &ControlRefField; }

void TNUWin::Init() { InitCommon(); }

// The events fired here may free this component: the kept hook is then not
// called (the window object notices too and stops).
bool TNUWin::WndMessage(MSG& msg, LRESULT& result) {
  const TLifeWatch alive(Life);
  switch (msg.message) {
    case WM_MOVE:
      FireNull(OnMove);
      break;
    case WM_SETFOCUS:
      FireNull(OnSetFocus);
      break;
    case WM_KILLFOCUS:
      FireNull(OnKillFocus);
      break;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(msg.lParam);
      if (!(pos->flags & SWP_NOSIZE)) ProposeSize(*pos);
      break;
    }
    case ReanchorMessage:
      Reanchor();
      break;
    default:
      break;
  }
  if (alive.Died()) return true;
  return winlib::CallIfAssigned(PrevHook, msg, result);
}

void TNUWin::ProposeSize(WINDOWPOS& pos) {
  const int h = Window->Height();
  if (pos.cy != h) {
    TData v = MakeInt(pos.cy - h);
    PullDataMarked(v, DataHeightChange);
    if (v.Kind == Int) pos.cy = h + DataToInt(v);
  }
  const int w = Window->Width();
  if (pos.cx != w) {
    TData v = MakeInt(pos.cx - w);
    PullDataMarked(v, DataWidthChange);
    if (v.Kind == Int) pos.cx = w + DataToInt(v);
  }
}

// Each move is made only where it changes the window (a first show's resize
// changes nothing); a width change comes before a height change, as each may
// be vetoed or changed by the data inputs.
void TNUWin::Reanchor() {
  if (!ParentWindow || !Window->Handle()) return;
  HWND w = Window->Handle();
  const int pw = ParentWindow->Width(), ph = ParentWindow->Height();
  if (AnchorRight) {
    const int x = AnchorLeft ? BaseLeft : pw - BaseWidth - RightGap, width = pw - RightGap - x;
    if (x != Window->Left() || width != Window->Width())
      SetWindowPos(w, nullptr, x, Window->Top(), width, Window->Height(), SWP_NOZORDER);
  }
  if (AnchorBottom) {
    const int y = AnchorTop ? BaseTop : ph - BaseHeight - BottomGap, height = ph - BottomGap - y;
    if (y != Window->Top() || height != Window->Height())
      SetWindowPos(w, nullptr, Window->Left(), y, Window->Width(), height, SWP_NOZORDER);
  }
}

// The window layer has scaled the window and its font; the anchors' gaps
// follow, and the font gets the exact height of its points at the new DPI.
void TNUWin::DpiChanged(TWinObj*, int oldDpi, int newDpi) {
  for (int32_t* v : {&BaseWidth, &BaseHeight, &BaseTop, &BaseLeft, &RightGap, &BottomGap})
    *v = winlib::RescaleDpi(*v, oldDpi, newDpi);
  const int height = winlib::FontHeightAtDpi(Font.Size, newDpi);
  if (Window && Window->Font().Desc().Height != height) Window->Font().SetHeight(height);
}

// ---- Key dispatch -----------------------------------------------------------------

// The parent's handler and the slot may free this component (a key that
// closes and frees the form): nothing of it is touched after that.
void TNUWin::DispatchKeyDown(TWinObj* sender, int32_t& key, uint32_t shift) {
  const TLifeWatch alive(Life);
  if (ParentKeysFirst && ParentWindow && ParentWindow->OnKeyDown) {
    ParentWindow->OnKeyDown(sender, key, shift);
    if (key == 0 || alive.Died()) return;
  }
  KeyResult = -1;
  KeyDown(sender, key, shift);
  if (alive.Died()) return;
  if (KeyResult >= 0)
    key = KeyResult;
  else if (key == 0)
    KeyResult = 0;
}

void TNUWin::DispatchKeyUp(TWinObj* sender, int32_t& key, uint32_t shift) {
  const TLifeWatch alive(Life);
  if (ParentKeysFirst && ParentWindow && ParentWindow->OnKeyUp) {
    ParentWindow->OnKeyUp(sender, key, shift);
    if (key == 0 || alive.Died()) return;
  }
  KeyResult = -1;
  KeyUp(sender, key, shift);
  if (!alive.Died() && KeyResult >= 0) key = KeyResult;
}

void TNUWin::DispatchChar(TWinObj* sender, char& ch, uint32_t shift) {
  const TLifeWatch alive(Life);
  if (ParentKeysFirst && ParentWindow && ParentWindow->OnChar) {
    ParentWindow->OnChar(sender, ch, shift);
    if (ch == 0 || alive.Died()) return;
  }
  // A key down that was set to 0 swallows the character that follows it.
  if (KeyResult != 0) {
    KeyResult = -1;
    KeyChar(sender, ch, shift);
    if (!alive.Died() && KeyResult >= 0) ch = char(uint8_t(KeyResult));
  } else {
    ch = 0;
  }
}

// ---- Init ---------------------------------------------------------------------------

// The component's font at dpi, over base (the window's own or a default one).
winlib::TFontDesc TNUWin::WindowFontDesc(const winlib::TFontDesc& base, int dpi) const {
  winlib::TFontDesc fd = base;
  fd.Color = Font.Color;
  fd.Weight = 0;
  fd.Italic = (Font.Style & 2) != 0;
  fd.Underline = (Font.Style & 4) != 0;
  fd.StrikeOut = (Font.Style & 8) != 0;
  if (Font.Style & 1) fd.Weight = FW_BOLD;
  fd.Name = Font.Name.str();
  fd.Height = winlib::FontHeightAtDpi(Font.Size, dpi);
  fd.CharSet = Font.CharSet;
  fd.Quality = ANTIALIASED_QUALITY;
  return fd;
}

bool TNUWin::OverlapsSibling() const {
  if (!ParentWindow || !Window || !Window->Handle()) return false;
  RECT mine, theirs, both;
  GetWindowRect(Window->Handle(), &mine);
  for (int i = 0; i < ParentWindow->ChildCount(); ++i) {
    const winlib::TWinObj* c = ParentWindow->Child(i);
    if (c == Window.get() || !c->Handle() || c->IsForm()) continue;
    GetWindowRect(c->Handle(), &theirs);
    if (IntersectRect(&both, &mine, &theirs)) return true;
  }
  return false;
}

std::unique_ptr<winlib::TWinObj> TNUWin::NewWindow(const char* className, const char* text, DWORD style,
                                                   DWORD exStyle, const winlib::TReflectHandler& onNotify,
                                                   const TFitPlace& fit) {
  // Edge mode 0 turns the 3-D edge on, 1 off, as TWinObj::SetCtl3D does it
  // (only when the class's styles do not already say so); the others keep
  // the class's own.
  const bool ctl3d = (exStyle & WS_EX_CLIENTEDGE) && !(style & WS_BORDER);
  if (EdgeMode == 0 && !ctl3d) {
    style &= ~DWORD(WS_BORDER);
    exStyle |= WS_EX_CLIENTEDGE;
  } else if (EdgeMode == 1 && ctl3d) {
    exStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    style |= WS_BORDER;
  }
  if (!Enabled) style |= WS_DISABLED;
  if (TabOrder > 0) style |= WS_TABSTOP;
  style = Visible ? style | WS_VISIBLE : style & ~DWORD(WS_VISIBLE);
  // The scheme's bounds and font are for 96 DPI; a child window has its parent's DPI.
  const int dpi = ParentWindow ? ParentWindow->Dpi() : winlib::WindowDpi(nullptr);
  const winlib::TFontDesc font = WindowFontDesc(winlib::TFontDesc{}, dpi);
  // A width or height of 0 keeps the size a control is made with, as
  // TWinObj::SetSize does.
  const winlib::TWinObj::TPlace defaults;
  winlib::TWinObj::TPlace place{winlib::ScaleDpi(Left, dpi), winlib::ScaleDpi(Top, dpi),
                                Width ? winlib::ScaleDpi(Width, dpi) : defaults.Width,
                                Height ? winlib::ScaleDpi(Height, dpi) : defaults.Height, &font};
  if (fit) fit(place, style, exStyle);
  std::unique_ptr<winlib::TWinObj> w =
      winlib::TWinObj::NewControl(ParentWindow, className, text, style, exStyle, onNotify, place);
  madeInPlace_ = w && w->Handle();
  return w;
}

void TNUWin::InitCommon(const POINT* at) {
  TWinObj& w = *Window;
  // What ControlRef hands out: the reference that yields Window.
  ControlRefField = {&WindowOf, this};
  // A window made in place is painted for the first time with this colour.
  w.SetColor(Color, !madeInPlace_);
  // The scheme's bounds are for 96 DPI; the window gets them at its own DPI.
  const int dpi = w.Dpi();
  const int left = winlib::ScaleDpi(Left, dpi), top = winlib::ScaleDpi(Top, dpi);
  const int width = winlib::ScaleDpi(Width, dpi), height = winlib::ScaleDpi(Height, dpi);
  // The gaps to the parent's outer size, as Reanchor uses them: device pixels.
  BaseTop = top;
  BaseLeft = left;
  if (ParentWindow) {
    RightGap = ParentWindow->Width() - left - width;
    BottomGap = ParentWindow->Height() - top - height;
  }
  BaseWidth = width;
  BaseHeight = height;
  if (!madeInPlace_) {
    if (at)
      w.SetBounds(at->x, at->y, width, height);
    else
      w.SetBounds(left, top, width, height);
    // Edge mode 0 turns the 3-D edge on, 1 off; the others keep the class's own.
    if (EdgeMode < 2) w.SetCtl3D(EdgeMode == 0);
    if (w.Enabled() != Enabled) w.SetEnabled(Enabled);
    // The component's font on the window.
    w.Font().Assign(WindowFontDesc(w.Font().Desc(), dpi));
  }
  // The canvas keeps its font, antialiased.
  winlib::TFontDesc cd = w.CanvasFont().Desc();
  cd.Quality = ANTIALIASED_QUALITY;
  w.CanvasFont().Assign(cd);
  // A positive tab order places the control in the Tab chain; 0 makes it a
  // plain tab stop, a negative one takes it out.
  if (TabOrder > 0) {
    if (!madeInPlace_) w.SetStyle(w.Style() | WS_TABSTOP);
    w.TabKeys = winlib::tkTab;
    w.SetTabOrder(TabOrder);
  } else {
    w.SetTabStop(TabOrder == 0);
  }
  // The window's events go to the virtual operations; the message hook it had is
  // kept for WndMessage to pass messages on to.
  PrevHook = w.OnMessage;
  w.OnMouseDown = Bind<&TNUWin::MouseDown>(this);
  w.OnMouseMove = Bind<&TNUWin::MouseMove>(this);
  w.OnMouseUp = Bind<&TNUWin::MouseUp>(this);
  w.OnMouseWheel = Bind<&TNUWin::MouseWheel>(this);
  w.OnMouseDblClick = Bind<&TNUWin::MouseDblClick>(this);
  w.OnMessage = Bind<&TNUWin::WndMessage>(this);
  w.OnDestroy = Bind<&TNUWin::WindowDestroyed>(this);
  w.OnKeyDown = Bind<&TNUWin::DispatchKeyDown>(this);
  w.OnKeyUp = Bind<&TNUWin::DispatchKeyUp>(this);
  w.OnChar = Bind<&TNUWin::DispatchChar>(this);
  w.OnResize = Bind<&TNUWin::Resized>(this);
  w.OnShow = Bind<&TNUWin::Shown>(this);
  w.OnHide = Bind<&TNUWin::Hidden>(this);
  w.OnDpiChanged = Bind<&TNUWin::DpiChanged>(this);
  // Hidden and raised above the siblings initialised before it, then shown as the
  // component says. A window made in place is already visible or not as its
  // style says; Win32 links a new child window below its siblings, so it is
  // raised only where it overlaps one of them (elsewhere the order shows nowhere).
  // A hidden form that is to stay hidden has nothing to be raised or hidden:
  // the system raises a top-level window when it is shown and activated.
  const bool staysHidden = w.IsForm() && !Visible && !w.Visible();
  if (!madeInPlace_ && !staysHidden) {
    if (HWND h = w.Handle())
      SetWindowPos(h, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
    w.SetVisible(Visible);
  } else if (madeInPlace_ && OverlapsSibling()) {
    SetWindowPos(w.Handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  w.CreateWindowNow();
  // The window's property leads back to this component.
  if (HWND h = w.Handle()) SetPropA(h, kCompProp, this);
}

void TNUWin::RegisterHint(THintEntries* entries) {
  if (!entries) {
    if (Hint.empty()) return;
    entries = HintManager();
  }
  if (!entries->Register) return;
  HintToken = entries->Register(Window.get(), Hint);
  HintEntries = entries;
}
