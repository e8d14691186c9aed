#include "controls/nuEdit.h"

using winlib::TWinObj;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One or more digits of the base; the value wraps modulo 2^32.
bool ParseDigits(std::string_view s, uint32_t base, uint32_t& v) {
  if (s.empty()) return false;
  v = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0 || uint32_t(d) >= base) return false;
    v = v * base + uint32_t(d);
  }
  return true;
}

std::string Lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

bool ParseEditNumber(std::string_view s, int32_t& value) {
  uint32_t v = 0;
  bool ok = false;
  if (s.empty()) return false;
  if (s[0] == '$')
    ok = ParseDigits(s.substr(1), 16, v);
  else if (s[0] == '+')
    ok = ParseDigits(s.substr(1), 10, v);
  else if (s[0] == '-') {
    ok = ParseDigits(s.substr(1), 10, v);
    v = 0u - v;
  } else if (s.size() >= 2 && s[0] == '0' && s[1] == 'x')
    ok = ParseDigits(s.substr(2), 16, v);
  else
    ok = ParseDigits(s, 10, v);
  if (ok) value = int32_t(v);
  return ok;
}

void TNUEdit::Init() {
  DWORD style =
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_PASSWORD;
  if (ReadOnly) style |= ES_READONLY;
  // The alignment goes in at creation: EDIT reads ES_RIGHT / ES_CENTER there.
  if (Alignment == 1) style |= ES_RIGHT;
  if (Alignment == 2) style |= ES_CENTER;
  Window = NewWindow("EDIT", "", style);
  InitCommon();
  if (HWND h = Window->Handle()) SendMessageA(h, EM_LIMITTEXT, WPARAM(MaxLength > 0 ? MaxLength : 0), 0);
  Window->OnNotify = winlib::Bind<&TNUEdit::Notified>(this);
  LastText = Text.str();
  SetTextQuiet(LastText, false);
  // ES_PASSWORD was set only so the control makes its masking state; take
  // it away again unless the field is a password.
  if (!Password)
    if (HWND h = Window->Handle()) {
      SendMessageA(h, EM_SETPASSWORDCHAR, 0, 0);
      Window->Invalidate();
    }
}

void TNUEdit::SetTextQuiet(const std::string& text, bool notify) {
  Notify = notify;
  Window->SetText(text.c_str());
  // WM_SETTEXT sends EN_CHANGE at once, which has used the flag and set it;
  // setting it here too covers a text the control thought unchanged.
  Notify = true;
}

int32_t TNUEdit::Caret() const {
  DWORD start = 0;
  if (HWND h = Window ? Window->Handle() : nullptr)
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return int32_t(start);
}

void TNUEdit::SetCaret(int32_t pos) {
  if (HWND h = Window->Handle()) SendMessageA(h, EM_SETSEL, WPARAM(pos), LPARAM(pos));
}

bool TNUEdit::GetValue(TData& value) {
  // Before Init there is no text to read (dispatch is off then anyway).
  if (!Window) {
    NullData(value);
    return false;
  }
  std::string text = Window->Text();
  if (ValueMode != vmNumber) {
    StrData(value, std::move(text));
    return true;
  }
  const int32_t caret = Caret();
  const std::string low = Lowered(text);
  int32_t n = 0;
  if (ParseEditNumber(low, n)) {
    IntData(value, n);
    LastText = std::move(text);
    LastCaret = caret;
    return true;
  }
  int32_t ignored = 0;
  if (!ParseEditNumber(low + "0", ignored)) {
    // Nothing can make a number of this: undo the keystroke.
    SetTextQuiet(LastText, false);
    SetCaret(LastCaret);
  } else if (text.empty()) {
    LastText = "0";
    SetTextQuiet("0", NotifyZeroReset != 0);
    LastText = "0";
  }
  // else: the beginning of a number ("-", "$", "0x"): left as typed.
  NullData(value);
  return false;
}

bool TNUEdit::Notified(TWinObj*, MSG& msg, LRESULT&) {
  if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == EN_CHANGE) Changed();
  return false;
}

void TNUEdit::Changed() {
  const TLifeWatch alive(Life);
  if (Notify) {
    TData v;
    if (GetValue(v)) FireEvent(OnChange, v);
    if (alive.Died()) return;
  }
  Notify = true;
}

void TNUEdit::KeyDown(TWinObj* sender, int32_t& key, uint32_t shift) {
  if (key != VK_RETURN) {
    TNUWin::KeyDown(sender, key, shift);
    return;
  }
  if (OnEnter.Linked()) {
    TData v;
    if (GetValue(v)) {
      const TLifeWatch alive(Life);
      FireEvent(OnEnter, v);
      if (alive.Died()) {
        key = 0;  // the caller's: the form that held us is gone
        return;
      }
      if (ClearAfterEnter) SetTextQuiet("", false);
    }
  } else {
    TNUWin::KeyDown(sender, key, shift);
  }
  // The key goes no further, and its WM_CHAR is swallowed (TNUWin).
  key = 0;
}

void TNUEdit::ActSetText(TData& value, uint16_t) {
  if (!Window) return;
  const int32_t caret = Caret();
  const AnsiString s = ReadStr(value, DataText, AnsiString());
  Window->SetText(s.c_str());
  SetCaret(caret);
}

void TNUEdit::VarValue(TData& value, uint16_t) {
  if (!GetValue(value)) NullData(value);
}
