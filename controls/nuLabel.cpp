#include "controls/nuLabel.h"

#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

namespace {
constexpr DWORD kLabelStyle = 0x5000018C;  // WS_CHILD|WS_VISIBLE|SS_NOTIFY|SS_NOPREFIX|SS_LEFTNOWORDWRAP
constexpr DWORD kAlignStyles[3] = {SS_LEFTNOWORDWRAP, SS_CENTER, SS_RIGHT};
}  // namespace

void TNULabel::SetAlignment(uint8_t alignment) {
  if (alignment > 2) return;
  alignment_ = alignment;
  if (!Window) return;
  Window->SetStyle((Window->Style() & ~DWORD(SS_TYPEMASK)) | kAlignStyles[alignment]);
  Window->Invalidate();
}

void TNULabel::SetAutoSize(bool on) {
  autoSize_ = on;
  if (Window) FitText();
}

void TNULabel::Init() {
  const DWORD style = (kLabelStyle & ~DWORD(SS_TYPEMASK)) | kAlignStyles[alignment_];
  Window = NewWindow("STATIC", Caption.c_str(), style, 0, {},
                     autoSize_ ? Bind<&TNULabel::FitPlace>(this) : TFitPlace{});
  // SS_NOTIFY makes the static send STN_CLICKED, which the parent reflects.
  Window->OnClick = Bind<&TNULabel::Clicked>(this);
  InitCommon();
  Window->OnDpiChanged = Bind<&TNULabel::DpiChanged>(this);
  if (HoverColor || HoverUnderline) {
    Window->OnMouseEnter = Bind<&TNULabel::MouseEnter>(this);
    Window->OnMouseLeave = Bind<&TNULabel::MouseLeave>(this);
  }
}

namespace {
// The extent of text on one line in font (an empty text: one space's).
SIZE TextExtent(HDC dc, HFONT font, const std::string& text) {
  winlib::TSelectObject select(dc, font);
  const std::wstring wide = winlib::Wide(text.empty() ? " " : text);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, wide.c_str(), int(wide.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return {r.right, r.bottom};
}
}  // namespace

void TNULabel::FitPlace(TWinObj::TPlace& place, DWORD style, DWORD exStyle) {
  winlib::TFont font;
  if (place.Font) font.Assign(*place.Font);
  HDC screen = GetDC(nullptr);
  const SIZE text =
      TextExtent(screen, place.Font ? font.Handle() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                 Caption.str());
  ReleaseDC(nullptr, screen);
  // Outer minus client: the frame the styles give a child window.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  place.Width = text.cx + frame.right - frame.left;
  place.Height = text.cy + frame.bottom - frame.top;
}

// The outer size that shows the whole text in the window's font on one line.
void TNULabel::FitText() {
  HWND h = Window->Handle();
  if (!autoSize_ || !h) return;
  SIZE text;
  {
    winlib::TWindowDC dc(h);
    text = TextExtent(dc.get(), Window->Font().Handle(), Window->Text());
  }
  // Outer minus client: whatever frame the window has.
  const int fw = Window->Width() - Window->ClientWidth(), fh = Window->Height() - Window->ClientHeight();
  Window->SetSize(text.cx + fw, text.cy + fh);
}

void TNULabel::DpiChanged(TWinObj* sender, int oldDpi, int newDpi) {
  TNUWin::DpiChanged(sender, oldDpi, newDpi);
  FitText();
}

void TNULabel::MouseEnter(TWinObj* sender) {
  const TLifeWatch alive(Life);
  TNUWin::MouseEnter(sender);
  if (alive.Died()) return;
  winlib::TFont& f = Window->Font();
  if (HoverColor) f.SetColor(HoverColor);
  if (HoverUnderline) winlib::SetFontStyle(f, uint8_t(f.Style() | 4));
}

void TNULabel::MouseLeave(TWinObj* sender) {
  const TLifeWatch alive(Life);
  TNUWin::MouseLeave(sender);
  if (alive.Died()) return;
  winlib::TFont& f = Window->Font();
  if (HoverColor) f.SetColor(Font.Color);
  if (HoverUnderline) winlib::SetFontStyle(f, uint8_t(f.Style() & ~4));
}

void TNULabel::Clicked(TWinObj*) {
  if (ClickSendsText)
    FireStr(OnClick, Window->Text());
  else
    FireNull(OnClick);
}
