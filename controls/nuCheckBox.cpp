#include "controls/nuCheckBox.h"

using winlib::TWinObj;

namespace {
constexpr DWORD kCheckStyle = 0x50010003;  // WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
}

void TNUCheckBox::Init() {
  Window = NewWindow("BUTTON", caption_.c_str(), kCheckStyle);
  Window->OnClick = winlib::Bind<&TNUCheckBox::Clicked>(this);
  InitCommon();
  // A new check box is clear.
  if (HWND h = Window->Handle(); h && checked_) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
}

void TNUCheckBox::SetCaption(const AnsiString& text) {
  caption_ = text;
  if (Window) Window->SetText(text.c_str());
}

void TNUCheckBox::SetChecked(int32_t value) {
  checked_ = value == 0;
  if (HWND h = Window ? Window->Handle() : nullptr)
    SendMessageA(h, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

int32_t TNUCheckBox::Checked() const {
  if (!Window) return checked_ ? 1 : 0;
  HWND h = Window->Handle();
  return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void TNUCheckBox::VarChecked(TData& value, uint16_t) { IntData(value, Checked()); }

// BN_CLICKED comes after BS_AUTOCHECKBOX has toggled the box; each event
// reads the state again, as a target of OnCheck may have changed it.
void TNUCheckBox::Clicked(TWinObj*) {
  const TLifeWatch alive(Life);
  FireInt(OnCheck, Checked());
  if (!alive.Died()) FireInt(OnClick, Checked());
}
