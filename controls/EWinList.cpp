#include "controls/EWinList.h"

void TNUEWinList::SetStrings(const AnsiString& text) {
  BeginUpdate(text.size());
  SendMessageA(Window->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  EndUpdate();
}
