#include "controls/nuButton.h"

#include "winlib/Dpi.h"
#include "winlib/SystemDll.h"

using winlib::Bind;
using winlib::TWinObj;

namespace {
constexpr DWORD kSplitStyle = 0x5003000C;  // WS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_SPLITBUTTON
constexpr DWORD kPushStyle = 0x50032000;   // WS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_MULTILINE
constexpr int kSplitPart = 20;             // width of the drop-down part, pixels at 96 DPI
}  // namespace

TNUButton::~TNUButton() {
  // The window must not draw an icon that is destroyed before it.
  if (!WindowGone && Window && Window->Handle()) SendMessageA(Window->Handle(), BM_SETIMAGE, IMAGE_ICON, 0);
}

void TNUButton::SetIcon(HICON icon) {
  sharedIcon_ = nullptr;
  Icon.reset(icon ? CopyIcon(icon) : nullptr);
}

void TNUButton::SetSharedIcon(HICON icon) {
  Icon.reset();
  sharedIcon_ = icon;
}

int32_t TNUButton::DropDownValue(int32_t sx, int32_t sy, int32_t h) {
  return int32_t(uint32_t(sy + h) * 65536u + uint32_t(sx));
}

void TNUButton::Init() {
  DWORD style = SplitButton ? kSplitStyle : kPushStyle;
  // BS_DEFPUSHBUTTON / BS_DEFSPLITBUTTON: the default button's heavier frame.
  if (Default) style |= BS_DEFPUSHBUTTON;
  Window = NewWindow("BUTTON", Caption.c_str(), style);
  Window->OnClick = Bind<&TNUButton::Clicked>(this);
  if (Default && ParentWindow)
    if (TWinObj* form = ParentWindow->ParentForm()) form->SetDefaultButton(Window.get());
  InitCommon();
  if (IconIndex != -1) {
    Icon.reset();
    sharedIcon_ = nullptr;
    // ExtractIconA gives 0 when the file has no such icon and 1 when it is
    // no file with icons at all.
    // shell32.dll at the first button with an icon: imported, it would be loaded
    // at every start.
    using TExtractIconA = HICON(WINAPI*)(HINSTANCE, LPCSTR, UINT);
    static const auto extract = winlib::SystemFunction<TExtractIconA>(L"shell32.dll", "ExtractIconA");
    HICON h = extract ? extract(GetModuleHandleA(nullptr), "shell32.dll", UINT(IconIndex)) : nullptr;
    if (reinterpret_cast<UINT_PTR>(h) > 1) Icon.reset(h);
    ShowIconImage();
  } else if (ShowIcon == 1) {
    ShowIconImage();
  }
  // Our mouse-up replaces the base's there: OnMouseUp does not fire.
  if (SplitButton) Window->OnMouseUp = Bind<&TNUButton::SplitMouseUp>(this);
  // (A window made in place has no border to take away: no restyle then.)
  if (Window->Style() & WS_BORDER) Window->SetStyle(Window->Style() & ~DWORD(WS_BORDER));
}

void TNUButton::ShowIconImage() {
  Window->SetStyle(Window->Style() | BS_ICON);
  HANDLE prev = reinterpret_cast<HANDLE>(
      SendMessageA(Window->Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(IconHandle())));
  // BM_SETIMAGE hands back the image it showed before; it is ours to delete
  // (a shared icon is nobody's).
  if (prev && prev != IconHandle() && prev != sharedIcon_) DestroyIcon(static_cast<HICON>(prev));
}

void TNUButton::Clicked(TWinObj*) { FireCopy(OnClick, Data); }

void TNUButton::SplitMouseUp(TWinObj*, TMouseRec& mouse) {
  LastMouse = mouse;
  const int w = Window->Width(), h = Window->Height();
  if (mouse.X <= w - winlib::ScaleDpi(kSplitPart, Window->Dpi()) || mouse.Y >= h) return;
  POINT origin{0, 0};
  ClientToScreen(Window->Handle(), &origin);
  const TLifeWatch alive(Life);
  FireInt(OnDropDown, DropDownValue(origin.x, origin.y, h));
  if (!alive.Died() && Window->Handle()) {
    Window->Focus();
    Window->Invalidate();
  }
}
