#include "controls/nuLabel.h"

#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

namespace {
constexpr DWORD kLabelStyle = 0x5000018C;  // WS_CHILD|WS_VISIBLE|SS_NOTIFY|SS_NOPREFIX|SS_LEFTNOWORDWRAP
constexpr DWORD kAlignStyles[3] = {SS_LEFTNOWORDWRAP, SS_CENTER, SS_RIGHT};
}  // namespace

TNULabel::TNULabel(TWinObj* parent) : TNUWin(parent) {
  Window = TWinObj::NewControl(parent, "STATIC", "", kLabelStyle);
  // SS_NOTIFY makes the static send STN_CLICKED, which the parent reflects.
  Window->OnClick = Bind<&TNULabel::Clicked>(this);
}

void TNULabel::SetAlignment(uint8_t alignment) {
  if (alignment > 2) return;
  Window->SetStyle((Window->Style() & ~DWORD(SS_TYPEMASK)) | kAlignStyles[alignment]);
  Window->Invalidate();
}

void TNULabel::SetAutoSize(bool on) {
  autoSize_ = on;
  FitText();
}

void TNULabel::Init() {
  InitCommon();
  Window->SetText(Caption.c_str());
  FitText();
  if (HoverColor || HoverUnderline) {
    Window->OnMouseEnter = Bind<&TNULabel::MouseEnter>(this);
    Window->OnMouseLeave = Bind<&TNULabel::MouseLeave>(this);
  }
}

// The outer size that shows the whole text in the window's font on one line.
void TNULabel::FitText() {
  HWND h = Window->Handle();
  if (!autoSize_ || !h) return;
  const std::string text = Window->Text();
  RECT r{0, 0, 0, 0};
  {
    winlib::TWindowDC dc(h);
    winlib::TSelectObject font(dc.get(), Window->Font().Handle());
    const std::wstring wide = winlib::Wide(text.empty() ? " " : text);
    DrawTextW(dc.get(), wide.c_str(), int(wide.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Outer minus client: whatever frame the window has.
  const int fw = Window->Width() - Window->ClientWidth(), fh = Window->Height() - Window->ClientHeight();
  Window->SetSize(r.right + fw, r.bottom + fh);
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
