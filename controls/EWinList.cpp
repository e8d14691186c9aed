/*
 * Replaces all the text with one wide-character message.
 */
#include "controls/EWinList.h"

#include "winlib/WideText.h"

void TNUEWinList::SetStrings(const AnsiString& text) {
  BeginUpdate(text.size());
  const std::wstring wide = winlib::Wide(text.view());
  SendMessageW(Window->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  // Without this, a visible control would keep redrawing off.
  EndUpdate();
}
