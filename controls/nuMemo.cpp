#include "controls/nuMemo.h"

using winlib::Bind;
using winlib::TWinObj;

void TNUMemo::Init() {
  // 1: without ES_AUTOHSCROLL the native control wraps long lines
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL;
  if (ScrollBars == 1 || ScrollBars == 3) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (ScrollBars == 2 || ScrollBars == 3) style |= WS_VSCROLL | ES_AUTOVSCROLL;
  if (!Editable) style |= ES_READONLY;
  // 2 and 3
  if (EdgeMode == 0) style &= ~DWORD(WS_BORDER);
  Window = TWinObj::NewControl(ParentWindow, "EDIT", "", style);
  Window->OnNotify = Bind<&TNUMemo::Notified>(this);
  // 4
  InitCommon();
  // 5
  Window->SetText(Text.c_str());
  // 6
  SendMessageA(Window->Handle(), EM_LIMITTEXT, 0x7FFFFFFF, 0);
}

bool TNUMemo::Notified(TWinObj*, MSG& msg, LRESULT& result) {
  if (msg.message != WM_COMMAND || HIWORD(msg.wParam) != EN_CHANGE) return false;
  FireStr(OnChange, Window->Text());
  Window->Invalidate();
  result = 0;
  return true;
}

void TNUMemo::FillStrings() {
  if (!Scratch) return;
  std::vector<std::string> lines = SplitItems(Window->Text());
  if (Scratch->empty())
    *Scratch = std::move(lines);
  else
    Scratch->insert(Scratch->end(), lines.begin(), lines.end());
}

int TNUMemo::AddItem(const AnsiString& text) {
  const int n = Window->ItemCount();
  if (n > 0 && !Window->ItemText(n - 1).empty()) Window->SetText((Window->Text() + "\r\n").c_str());
  Window->SetText((Window->Text() + (text.empty() ? std::string("\r\n") : text.str())).c_str());
  return 0;
}

void TNUMemo::SelectItem(int index) {
  HWND w = Window->Handle();
  const int n = Window->ItemCount();
  // EM_LINEINDEX(-1) means "the caret's line": never ask it for a bad index.
  if (index < 0 || index >= n) {
    SendMessageA(w, EM_SETSEL, WPARAM(-1), 0);
    return;
  }
  const LRESULT start = SendMessageA(w, EM_LINEINDEX, WPARAM(index), 0);
  const LRESULT end =
      index + 1 < n ? SendMessageA(w, EM_LINEINDEX, WPARAM(index + 1), 0) : LRESULT(GetWindowTextLengthA(w));
  SendMessageA(w, EM_SETSEL, WPARAM(start), LPARAM(end));
}

void TNUMemo::ReplaceItem(const TData& index, const TData& text) {
  const int i = DataToIndex(index);
  const int n = Window->ItemCount();
  if (i < 0 || i >= n) return;
  std::string s = DataToStr(text).str();
  // Every line but the last keeps the break that ended it.
  if (i + 1 < n) s += "\r\n";
  Window->ReplaceItem(i, s.c_str());
}
