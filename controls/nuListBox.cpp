#include "controls/nuListBox.h"

using winlib::Bind;
using winlib::TWinObj;

void TNUListBox::Init() {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
  if (Sort) style |= LBS_SORT;
  if (MultiSelect) style |= LBS_MULTIPLESEL;
  // The list box keeps the style it was created with and puts a removed
  // WS_VSCROLL back as soon as it has more items than it shows (Wine does),
  // so a list without the bar is created without it.
  if (!VScrollBar) style &= ~DWORD(WS_VSCROLL);
  Window = NewWindow("LISTBOX", "", style);
  if (!VScrollBar) Window->AttachHook(Bind<&TNUListBox::Wheel>(this));
  InitCommon();
  SetStrings(Strings);
  Window->OnNotify = Bind<&TNUListBox::Notified>(this);
  // A horizontal scroll range of 200 px, for lines wider than the list.
  SendMessageA(Window->Handle(), LB_SETHORIZONTALEXTENT, 200, 0);
}

bool TNUListBox::Notified(TWinObj*, MSG& msg, LRESULT& result) {
  if (msg.message != WM_COMMAND || HIWORD(msg.wParam) != LBN_SELCHANGE) return false;
  SelectionChanged();
  result = 0;
  return true;
}

bool TNUListBox::Wheel(MSG& msg, LRESULT& result) {
  if (msg.message != WM_MOUSEWHEEL) return false;
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  LRESULT top = SendMessageA(msg.hwnd, LB_GETTOPINDEX, 0, 0);
  const int delta = int16_t(HIWORD(msg.wParam));
  if (delta < 0) top += LRESULT(lines);
  if (delta > 0) top = top > LRESULT(lines) ? top - LRESULT(lines) : 0;
  SendMessageA(msg.hwnd, LB_SETTOPINDEX, WPARAM(top), 0);
  // The list has been scrolled here. Wine's list box scrolls on the wheel
  // even without WS_VSCROLL, so its own processing would scroll a second
  // time: the component's wheel event is fired here and the message ends.
  TMouseRec mouse;
  mouse.KeyState = uint32_t(msg.wParam);
  POINT p{int16_t(LOWORD(msg.lParam)), int16_t(HIWORD(msg.lParam))};
  ScreenToClient(msg.hwnd, &p);
  mouse.X = int16_t(p.x);
  mouse.Y = int16_t(p.y);
  MouseWheel(Window.get(), mouse);
  result = 0;
  return true;
}

void TNUListBox::BeginUpdate(size_t size) {
  TNULWinList::BeginUpdate(size);
  SendMessageA(Window->Handle(), LB_INITSTORAGE, 0, LPARAM(size));
}

int TNUListBox::AddItem(const AnsiString& text) { return Window->AddItem(text.c_str()); }

void TNUListBox::SelectItem(int index) {
  if (!MultiSelect) {
    TNULWinList::SelectItem(index);
    return;
  }
  // LB_SETSEL with -1 would change every item: only real items toggle.
  if (index < 0 || index >= Window->ItemCount()) return;
  const LRESULT selected = SendMessageA(Window->Handle(), LB_GETSEL, WPARAM(index), 0);
  SendMessageA(Window->Handle(), LB_SETSEL, selected > 0 ? FALSE : TRUE, LPARAM(index));
}
