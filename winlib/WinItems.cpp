// Native list items of COMBOBOX, LISTBOX and EDIT (one item per line)
// windows: the operations the list components reach their items through.
#include <algorithm>
#include <string>

#include "winlib/WinObj.h"

namespace winlib {

namespace {
enum class TItems { None, Combo, List, Edit };

TItems ItemsOf(const std::string& cls) {
  if (lstrcmpiA(cls.c_str(), "COMBOBOX") == 0) return TItems::Combo;
  if (lstrcmpiA(cls.c_str(), "LISTBOX") == 0) return TItems::List;
  if (lstrcmpiA(cls.c_str(), "EDIT") == 0) return TItems::Edit;
  return TItems::None;
}

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return w ? SendMessageA(w, m, wp, lp) : -1; }

std::wstring WideText(HWND w) {
  std::wstring s(size_t(GetWindowTextLengthW(w)) + 1, L'\0');
  s.resize(size_t(std::max(0, GetWindowTextW(w, s.data(), int(s.size())))));
  return s;
}

// The program's texts are in the ANSI code page.
std::string AnsiFromWide(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}
}  // namespace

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
      if (n <= 0) return {};
      std::string s(size_t(n) + 1, '\0');
      const LRESULT got = Send(wnd_, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(s.data()));
      s.resize(size_t(std::clamp<LRESULT>(got, 0, n)));
      return s;
    }
    case TItems::List: {
      const LRESULT n = Send(wnd_, LB_GETTEXTLEN, WPARAM(i));
      if (n <= 0) return {};
      std::string s(size_t(n) + 1, '\0');
      const LRESULT got = Send(wnd_, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(s.data()));
      s.resize(size_t(std::clamp<LRESULT>(got, 0, n)));
      return s;
    }
    case TItems::Edit: {
      // EM_LINELENGTH counts UTF-16 units, the control's own: the line is
      // read in that unit and converted (an ANSI read with that count as its
      // size cuts a line of double-byte characters short).
      const LRESULT start = Send(wnd_, EM_LINEINDEX, WPARAM(i));
      const LRESULT n = start < 0 ? 0 : Send(wnd_, EM_LINELENGTH, WPARAM(start));
      if (n <= 0) return {};
      std::wstring w;
      if (n <= 0xFFFF) {
        // EM_GETLINE: the first WORD of the buffer holds its size; no terminator.
        w.assign(size_t(n) + 1, L'\0');
        *reinterpret_cast<WORD*>(w.data()) = WORD(n);
        const LRESULT got = SendMessageW(wnd_, EM_GETLINE, WPARAM(i), reinterpret_cast<LPARAM>(w.data()));
        w.resize(size_t(std::clamp<LRESULT>(got, 0, n)));
      } else {
        // Too long for the WORD size of EM_GETLINE: cut it from the whole text.
        w = WideText(wnd_).substr(size_t(start), size_t(n));
      }
      return AnsiFromWide(w);
    }
    case TItems::None:
      return {};
  }
  return {};
}

int TWinObj::AddItem(const char* text) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(Send(wnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    case TItems::List:
      return int(Send(wnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    case TItems::Edit: {
      SetText((Text() + (text ? text : "")).c_str());
      return ItemCount() - 1;
    }
    case TItems::None:
      return -1;
  }
  return -1;
}

int TWinObj::InsertItem(int i, const char* text) {
  switch (ItemsOf(className_)) {
    case TItems::Combo:
      return int(Send(wnd_, CB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(text)));
    case TItems::List:
      return int(Send(wnd_, LB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(text)));
    case TItems::Edit:
    case TItems::None:
      return -1;
  }
  return -1;
}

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

void TWinObj::ReplaceItem(int i, const char* text) {
  if (i < 0 || i >= ItemCount()) return;
  switch (ItemsOf(className_)) {
    case TItems::Combo:
    case TItems::List: {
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
      Send(wnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text ? text : ""));
      return;
    }
    case TItems::None:
      return;
  }
}

}  // namespace winlib
