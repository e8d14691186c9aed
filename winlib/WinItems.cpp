// Native list items of COMBOBOX, LISTBOX and EDIT (one item per line)
// windows: the operations the list components reach their items through.
// Item texts are UTF-8 here and UTF-16 in the control (the W messages).
#include <algorithm>
#include <string>

#include "winlib/WideText.h"
#include "winlib/WinObj.h"

namespace winlib {

namespace {
enum class TItems { None, Combo, List, Edit };

// The window's class name decides which message family applies. The comparison ignores case, as
// Windows does for class names; any other class is None, for which the item methods do nothing or
// return an empty, 0 or -1 result.
TItems ItemsOf(const std::string& cls) {
  if (lstrcmpiA(cls.c_str(), "COMBOBOX") == 0) return TItems::Combo;
  if (lstrcmpiA(cls.c_str(), "LISTBOX") == 0) return TItems::List;
  if (lstrcmpiA(cls.c_str(), "EDIT") == 0) return TItems::Edit;
  return TItems::None;
}

// Without a window the answer is -1, the same value as CB_ERR and LB_ERR, so callers handle a
// missing window like a failed message.
LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return w ? SendMessageW(w, m, wp, lp) : -1; }
// A null text is sent as an empty one. The converted string only has to live until SendMessageW
// returns, which is after the control has handled it.
LRESULT SendText(HWND w, UINT m, WPARAM wp, const char* text) {
  const std::wstring t = Wide(text ? text : "");
  return Send(w, m, wp, reinterpret_cast<LPARAM>(t.c_str()));
}
// A text the control writes into a buffer of n UTF-16 units plus the terminator.
std::string ReadText(HWND w, UINT m, WPARAM wp, LRESULT n) {
  std::wstring s(size_t(n) + 1, L'\0');
  const LRESULT got = Send(w, m, wp, reinterpret_cast<LPARAM>(s.data()));
  // An error answer of -1 is clamped to 0 and gives an empty text; otherwise this cuts off the
  // terminator.
  s.resize(size_t(std::clamp<LRESULT>(got, 0, n)));
  return Utf8(s);
}
}  // namespace

// Errors and a missing window count as 0 items. An edit control reports at least one line even
// when it is empty.
int TWinObj::ItemCount() const {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(std::max<LRESULT>(0, Send(wnd_, CB_GETCOUNT)));
    case TItems::List:
      return int(std::max<LRESULT>(0, Send(wnd_, LB_GETCOUNT)));
    case TItems::Edit:
      return int(std::max<LRESULT>(0, Send(wnd_, EM_GETLINECOUNT)));
    case TItems::None:
      return 0;
  }
  return 0;
}

std::string TWinObj::ItemText(int i) const {
  if (i < 0 || i >= ItemCount()) return {};
  switch (ItemsOf(className_)) {
    case TItems::Combo: {
      const LRESULT n = Send(wnd_, CB_GETLBTEXTLEN, WPARAM(i));
      return n <= 0 ? std::string() : ReadText(wnd_, CB_GETLBTEXT, WPARAM(i), n);
    }
    case TItems::List: {
      const LRESULT n = Send(wnd_, LB_GETTEXTLEN, WPARAM(i));
      return n <= 0 ? std::string() : ReadText(wnd_, LB_GETTEXT, WPARAM(i), n);
    }
    case TItems::Edit: {
      // EM_LINELENGTH counts UTF-16 units, the control's own: the line is
      // read in that unit and converted (an ANSI read with that count as its
      // size cuts a line of double-byte characters short).
      const LRESULT start = Send(wnd_, EM_LINEINDEX, WPARAM(i));
      // EM_LINELENGTH takes a character position, not a line number, so the line's start is looked
      // up first. A negative start means there is no such line.
      const LRESULT n = start < 0 ? 0 : Send(wnd_, EM_LINELENGTH, WPARAM(start));
      if (n <= 0) return {};
      std::wstring w;
      // 65535 is the largest size a WORD can hold; 65536 would be stored as 0.
      if (n <= 0xFFFF) {
        // EM_GETLINE: the first WORD of the buffer holds its size; no terminator.
        w.assign(size_t(n) + 1, L'\0');
        *reinterpret_cast<WORD*>(w.data()) = WORD(n);
        const LRESULT got = Send(wnd_, EM_GETLINE, WPARAM(i), reinterpret_cast<LPARAM>(w.data()));
        w.resize(size_t(std::clamp<LRESULT>(got, 0, n)));
      } else {
        // Too long for the WORD size of EM_GETLINE: cut it from the whole text.
        w = Wide(Text()).substr(size_t(start), size_t(n));
      }
      return Utf8(w);
    }
    case TItems::None:
      return {};
  }
  return {};
}

// Returns the new item's index, or a negative value on failure. In a control with a sorting style
// the index need not be the last one.
int TWinObj::AddItem(const char* text) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(SendText(wnd_, CB_ADDSTRING, 0, text));
    case TItems::List:
      return int(SendText(wnd_, LB_ADDSTRING, 0, text));
    case TItems::Edit: {
      // The whole text is rewritten with the new part at its end. No line break is added, so the
      // caller's text or the existing text has to supply it.
      SetText((Text() + (text ? text : "")).c_str());
      return ItemCount() - 1;
    }
    case TItems::None:
      return -1;
  }
  return -1;
}

// For combo and list boxes an index of -1 appends, and the insert messages do not sort even where
// AddItem would. Edit controls are not supported and give -1.
int TWinObj::InsertItem(int i, const char* text) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(SendText(wnd_, CB_INSERTSTRING, WPARAM(i), text));
    case TItems::List:
      return int(SendText(wnd_, LB_INSERTSTRING, WPARAM(i), text));
    case TItems::Edit:
    case TItems::None:
      return -1;
  }
  return -1;
}

// Later items move up by one, so a caller deleting several should go from the highest index down.
void TWinObj::DeleteItem(int i) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      Send(wnd_, CB_DELETESTRING, WPARAM(i));
      return;
    case TItems::List:
      Send(wnd_, LB_DELETESTRING, WPARAM(i));
      return;
    case TItems::Edit:
    case TItems::None:
      return;
  }
}

void TWinObj::ClearItems() {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      Send(wnd_, CB_RESETCONTENT);
      return;
    case TItems::List:
      Send(wnd_, LB_RESETCONTENT);
      return;
    case TItems::Edit:
      SetText("");
      return;
    case TItems::None:
      return;
  }
}

// The control's pointer-sized value is cut to 32 bits; SetItemData widens with the sign, so
// negative values survive the round trip. A stored -1 looks the same as the error answer.
int32_t TWinObj::ItemData(int i) const {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int32_t(Send(wnd_, CB_GETITEMDATA, WPARAM(i)));
    case TItems::List:
      return int32_t(Send(wnd_, LB_GETITEMDATA, WPARAM(i)));
    case TItems::Edit:
    case TItems::None:
      return 0;
  }
  return 0;
}

void TWinObj::SetItemData(int i, int32_t v) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      Send(wnd_, CB_SETITEMDATA, WPARAM(i), LPARAM(v));
      return;
    case TItems::List:
      Send(wnd_, LB_SETITEMDATA, WPARAM(i), LPARAM(v));
      return;
    case TItems::Edit:
    case TItems::None:
      return;
  }
}

// -1 means that nothing is selected, or that the window has no such notion.
int TWinObj::CurIndex() const {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(Send(wnd_, CB_GETCURSEL));
    case TItems::List:
      return int(Send(wnd_, LB_GETCURSEL));
    case TItems::Edit:
    case TItems::None:
      return -1;
  }
  return -1;
}

// Passing -1 clears the selection. These messages do not make the control notify its parent of a
// selection change.
void TWinObj::SetCurIndex(int i) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      Send(wnd_, CB_SETCURSEL, WPARAM(i));
      return;
    case TItems::List:
      Send(wnd_, LB_SETCURSEL, WPARAM(i));
      return;
    case TItems::Edit:
    case TItems::None:
      return;
  }
}

// Combo and list boxes have no message that changes an item's text, so the item is deleted and
// inserted again at the same index.
void TWinObj::ReplaceItem(int i, const char* text) {
  if (i < 0 || i >= ItemCount()) return;
  switch (ItemsOf(className_)) {
    case TItems::Combo:
    case TItems::List: {
      // Deleting loses the item's data and can lose the selection, so both are read first and put
      // back after the insert.
      const int32_t data = ItemData(i);
      const int cur = CurIndex();
      DeleteItem(i);
      InsertItem(i, text);
      SetItemData(i, data);
      SetCurIndex(cur);
      return;
    }
    case TItems::Edit: {
      const LRESULT start = Send(wnd_, EM_LINEINDEX, WPARAM(i));
      LRESULT end = Send(wnd_, EM_LINEINDEX, WPARAM(i + 1));
      if (end < 0) end = TextEnd();
      Send(wnd_, EM_SETSEL, WPARAM(start), LPARAM(end));
      // TRUE lets the user undo the replacement.
      SendText(wnd_, EM_REPLACESEL, TRUE, text);
      return;
    }
    case TItems::None:
      return;
  }
}

}  // namespace winlib
