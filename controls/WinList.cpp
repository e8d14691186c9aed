#include "controls/WinList.h"

std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '\r') continue;
    items.emplace_back(text.substr(start, i - start));
    if (i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // What follows the last break is an item unless the text ended with a break.
  if (start < n) items.emplace_back(text.substr(start));
  return items;
}

std::string JoinItems(const std::vector<std::string>& items) {
  size_t size = 0;
  for (const std::string& s : items) size += s.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& s : items) {
    text += s;
    text += "\r\n";
  }
  if (!items.empty() && !items.back().empty()) text.resize(text.size() - 2);
  return text;
}

void TNUWinList::FillStrings() {
  if (!Scratch) return;
  const int n = Window->ItemCount();
  Scratch->reserve(Scratch->size() + size_t(n));
  for (int i = 0; i < n; ++i) Scratch->push_back(Window->ItemText(i));
}

void TNUWinList::BeginUpdate(size_t) {
  redrawOff_ = Window->Visible();
  if (redrawOff_) SendMessageA(Window->Handle(), WM_SETREDRAW, FALSE, 0);
  Window->ClearItems();
}

void TNUWinList::EndUpdate() {
  if (!redrawOff_) return;
  redrawOff_ = false;
  SendMessageA(Window->Handle(), WM_SETREDRAW, TRUE, 0);
  // A window not shown keeps no update region: showing it paints it whole.
  if (IsWindowVisible(Window->Handle())) InvalidateRect(Window->Handle(), nullptr, FALSE);
}

int TNUWinList::AddItem(const AnsiString& text) {
  const int index = Window->AddItem(text.c_str());
  // A combo box shows its first item as soon as it has one.
  // (The count is asked only of index 0: the first item always lands there.)
  if (index == 0 && lstrcmpiA(Window->ClassName().c_str(), "COMBOBOX") == 0 && Window->ItemCount() == 1)
    Window->SetCurIndex(0);
  return index;
}

void TNUWinList::SelectItem(int index) {
  if (index < 0 || index >= Window->ItemCount()) index = -1;
  Window->SetCurIndex(index);
}

void TNUWinList::ReplaceItem(const TData& index, const TData& text) {
  const int i = DataToIndex(index);
  if (i < 0 || i >= Window->ItemCount()) return;
  Window->ReplaceItem(i, DataToStr(text).c_str());
}

void TNUWinList::ActClear(TData& value, uint16_t) {
  Window->ClearItems();
  ForwardNull(value, OnChange);
}

void TNUWinList::VarText(TData& value, uint16_t) {
  std::vector<std::string> scratch;
  Scratch = &scratch;
  FillStrings();
  Scratch = nullptr;
  StrData(value, JoinItems(scratch));
}

void TNUWinList::ActAdd(TData& value, uint16_t) {
  const AnsiString text = ReadStr(value, DataText, AnsiString());
  int index;
  if (!AddAtTop) {
    index = AddItem(text);
  } else {
    index = Window->InsertItem(0, text.c_str());
    // An edit control has no insert: the line goes in front of the text.
    if (index < 0 && lstrcmpiA(Window->ClassName().c_str(), "EDIT") == 0)
      Window->SetText((text.str() + "\r\n" + Window->Text()).c_str());
  }
  if (SelectAdded) Window->SetCurIndex(index);
  const TData item = ReadData(value, DataItemValue, nullptr);
  if (index >= 0) Window->SetItemData(index, DataToInt(item));
  ForwardNull(value, OnChange);
}

void TNUWinList::SelectionChanged() {
  const int index = Window->CurIndex();
  TData value;
  if (SelectionAsText == 1)
    StrData(value, Window->ItemText(index));
  else
    IntData(value, index);
  TData item;
  const int32_t v = Window->ItemData(index);
  if (v != -1) {
    IntData(item, v);
    value.Next = &item;
  }
  FireCopy(OnClick, value);
}
