#include "controls/nuMemo.h"

#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

void TNUMemo::Init() {
  // Without ES_AUTOHSCROLL the native control wraps long lines.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL;
  if (ScrollBars == 1 || ScrollBars == 3) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (ScrollBars == 2 || ScrollBars == 3) style |= WS_VSCROLL | ES_AUTOVSCROLL;
  if (!Editable) style |= ES_READONLY;
  // Edge mode 0 is the 3-D edge InitCommon sets, which has no plain border.
  if (EdgeMode == 0) style &= ~DWORD(WS_BORDER);
  Window = NewWindow("EDIT", "", style);
  Window->OnNotify = Bind<&TNUMemo::Notified>(this);
  InitCommon();
  Window->SetText(Text.c_str());
  // Lifts the edit control's own limit of about 32 K characters.
  SendMessageA(Window->Handle(), EM_LIMITTEXT, 0x7FFFFFFF, 0);
}

bool TNUMemo::Notified(TWinObj*, MSG& msg, LRESULT& result) {
  if (msg.message != WM_COMMAND || HIWORD(msg.wParam) != EN_CHANGE) return false;
  result = 0;
  if (appending_) return true;
  const TLifeWatch alive(Life);
  FireStr(OnChange, Window->Text());
  if (!alive.Died()) Window->Invalidate();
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

// Each append is a change of the window text, as if the whole text had been
// set: the caret and the view go back to the start and the undo buffer is
// emptied. It is done with EM_REPLACESEL at the end, because setting the
// whole text makes the native control lay out every line again, which made
// filling a memo row by row quadratic (76 rows took 2-3 s under Wine).
int TNUMemo::AddItem(const AnsiString& text) {
  HWND w = Window->Handle();
  // A visible scroll bar is repainted at once on every change of the text
  // (under Wine that is nearly all the cost of an append, and Wine's
  // WM_SETREDRAW does not stop it): painting waits until the loop turns, so
  // a run of appends made by one action shows in one repaint.
  Window->HoldRedraw();
  const int n = Window->ItemCount();
  if (n > 0 && !Window->ItemText(n - 1).empty()) AppendText("\r\n");
  AppendText(text.empty() ? "\r\n" : text.c_str());
  SendMessageA(w, EM_SETSEL, 0, 0);
  SendMessageA(w, EM_SCROLLCARET, 0, 0);
  SendMessageA(w, EM_EMPTYUNDOBUFFER, 0, 0);
  return 0;
}

// A multi-line edit reports no change for a new window text, but it does
// for EM_REPLACESEL: that report is not passed on.
void TNUMemo::AppendText(const char* text) {
  HWND w = Window->Handle();
  const int end = Window->TextEnd();
  SendMessageA(w, EM_SETSEL, WPARAM(end), LPARAM(end));
  const std::wstring wide = winlib::Wide(text);
  appending_ = true;
  SendMessageW(w, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
  appending_ = false;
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
      index + 1 < n ? SendMessageA(w, EM_LINEINDEX, WPARAM(index + 1), 0) : LRESULT(Window->TextEnd());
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
