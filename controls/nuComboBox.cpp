#include "controls/nuComboBox.h"

#include <algorithm>
#include <string>

#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

void HookComboSelChange(TWinObj& combo, const winlib::TMessageHook& onPosted) { combo.AttachHook(onPosted); }

bool PostComboSelChange(const TWinObj& combo, const MSG& msg) {
  if (msg.message != WM_COMMAND || HIWORD(msg.wParam) != CBN_SELCHANGE) return false;
  // The native control is still inside its own selection processing (its
  // drop-down list may still be closing): handle it once that is over.
  if (combo.Handle()) PostMessageA(combo.Handle(), ComboSelChangeMessage, 0, 0);
  return true;
}

int DroppedWidthFor(TWinObj& combo, int textLeft) {
  HWND h = combo.Handle();
  HDC dc = GetDC(h);
  if (!dc) return 0;
  winlib::TSelectObject font(dc, combo.Font().Handle());
  int widest = 0;
  for (int i = 0, n = combo.ItemCount(); i < n; ++i) {
    const std::wstring text = winlib::Wide(combo.ItemText(i));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    widest = std::max(widest, int(size.cx));
  }
  ReleaseDC(h, dc);
  // The list box draws an item's text 2 pixels in from each side, inside its own
  // border; a scroll bar takes its width when the items do not all fit.
  const int needed =
      textLeft + widest + 2 * 2 + 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL);
  RECT closed{};
  GetWindowRect(h, &closed);
  return std::max(needed, int(closed.right - closed.left));
}

bool FitDroppedWidth(TWinObj& combo, const MSG& msg, int textLeft) {
  if (msg.message != WM_COMMAND || HIWORD(msg.wParam) != CBN_DROPDOWN || !combo.Handle()) return false;
  SendMessageW(combo.Handle(), CB_SETDROPPEDWIDTH, WPARAM(DroppedWidthFor(combo, textLeft)), 0);
  return false;
}

void TNUComboBox::Init() {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
  style |= Editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
  if (Sort) style |= CBS_SORT;
  Window = NewWindow("COMBOBOX", "", style);
  InitCommon();
  SetStrings(Strings);
  // The initial text goes in before the reflection slot is set, which both
  // notifications come through: the native control may report that text.
  Window->SetText(Text.c_str());
  Window->OnNotify = Bind<&TNUComboBox::Notified>(this);
  HookComboSelChange(*Window, Bind<&TNUComboBox::PostedSelChange>(this));
  // A drop-down list shows its first item; an editable box keeps its text.
  if (Window->ItemCount() > 0 && !Editable) Window->SetCurIndex(0);
}

bool TNUComboBox::Notified(TWinObj*, MSG& msg, LRESULT& result) {
  if (msg.message != WM_COMMAND) return false;
  FitDroppedWidth(*Window, msg, 0);
  if (PostComboSelChange(*Window, msg)) {
    result = 0;
    return true;
  }
  if (Editable && HIWORD(msg.wParam) == CBN_EDITCHANGE) {
    FireStr(OnChangeText, Window->Text());
    result = 0;
    return true;
  }
  return false;
}

bool TNUComboBox::PostedSelChange(MSG& msg, LRESULT& result) {
  if (msg.message != ComboSelChangeMessage) return false;
  SelectionChanged();
  result = 0;
  return true;
}

void TNUComboBox::BeginUpdate(size_t size) {
  TNULWinList::BeginUpdate(size);
  SendMessageA(Window->Handle(), CB_INITSTORAGE, 0, LPARAM(size));
}

int TNUComboBox::AddItem(const AnsiString& text) {
  const int index = Window->AddItem(text.c_str());
  if (!Editable && Window->CurIndex() < 0) Window->SetCurIndex(0);
  return index;
}

void TNUComboBox::VarIndex(TData& value, uint16_t) { IntData(value, Window->CurIndex()); }
