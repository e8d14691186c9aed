#include "controls/nuCheckBox.h"

using winlib::TWinObj;

namespace {
constexpr DWORD kCheckStyle = 0x50010003;  // WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
}

TNUCheckBox::TNUCheckBox(TWinObj* parent) : TNUWin(parent) {
  Window = TWinObj::NewControl(parent, "BUTTON", "CheckBox", kCheckStyle);
  Window->OnClick = winlib::Bind<&TNUCheckBox::Clicked>(this);
}

void TNUCheckBox::SetCaption(const AnsiString& text) { Window->SetText(text.c_str()); }

void TNUCheckBox::SetChecked(int32_t value) {
  if (HWND h = Window->Handle()) SendMessageA(h, BM_SETCHECK, value == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

int32_t TNUCheckBox::Checked() const {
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
