// Window objects: their creation and destruction, the process-wide registry
// of objects, the application window and the message loop.
#include "winlib/WinObj.h"

#include <commctrl.h>

#include <algorithm>

#include "winlib/WideText.h"
#include "winlib/WinObjInternal.h"

namespace winlib {

namespace detail {
std::unique_ptr<TWinObj> g_app;
TWinObj* g_mainForm = nullptr;
TWinObj* g_activeForm = nullptr;
std::vector<TWinObj*> g_objects;
TWinObj* g_creating = nullptr;
}  // namespace detail

using namespace detail;

namespace {

// Our own classes are Unicode classes (RegisterClassW): their windows get
// their texts as UTF-16, whatever the ANSI code page.
constexpr wchar_t kFormClass[] = L"NUForm";
constexpr wchar_t kAppClass[] = L"NUApp";
constexpr UINT_PTR kSubclassId = 1;  // the combo box's inner edit

bool g_mainChosen = false;  // the application window has had its first form
bool g_terminated = false;
int g_nextId = 1000;  // the next control id: controls are numbered in the order they are made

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
  return NewControl(parent, className, text, style, exStyle, onNotify, TPlace{});
}

std::unique_ptr<TWinObj> TWinObj::NewControl(TWinObj* parent, const char* className, const char* text,
                                             DWORD style, DWORD exStyle, const TReflectHandler& onNotify,
                                             const TPlace& place) {
  std::unique_ptr<TWinObj> o(new TWinObj(TWinKind::Control, parent, className));
  o->OnNotify = onNotify;
  // Without a window the font object tells nobody: the handle goes with the
  // one WM_SETFONT below.
  if (place.Font) o->font_.Assign(*place.Font);
  o->id_ = g_nextId++;
  o->tabStop_ = true;
  style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  HWND parentWnd = parent ? parent->wnd_ : nullptr;
  TWinObj* outer = g_creating;
  g_creating = o.get();
  // Only a control with a reflection slot needs its object while it is made
  // (each hook set and removed is a round trip to the window server).
  HHOOK hook = onNotify ? SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId()) : nullptr;
  HWND wnd = CreateWindowExW(exStyle, Wide(className ? className : "").c_str(),
                             Wide(text ? text : "").c_str(), style, place.Left, place.Top, place.Width,
                             place.Height, parentWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(o->id_)),
                             GetModuleHandleW(nullptr), nullptr);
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
  HGDIOBJ font = place.Font ? o->font_.Handle() : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageA(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
  OnDpiChanged = {};
  OnNotify = {};
}

bool TWinObj::IsMainForm() const { return this == g_mainForm && kind_ == TWinKind::Form; }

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
