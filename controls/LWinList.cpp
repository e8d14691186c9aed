#include "controls/LWinList.h"

void TNULWinList::SetStrings(const AnsiString& text) {
  BeginUpdate(text.size());
  // AddItem is the virtual one: each subclass's add rules apply.
  if (!text.empty())
    for (const std::string& item : SplitItems(text.view())) AddItem(item);
  EndUpdate();
}
