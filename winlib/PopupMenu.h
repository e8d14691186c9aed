// PopupMenu: a shortcut menu shown at a screen point, the way a right-click or the
// context-menu key opens one, and the common "Save as" dialog. Both are modal:
// they return when the user has chosen (or dismissed) them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace winlib {

struct TMenuItem {
  UINT Id = 0;       // returned when chosen; not 0
  std::string Text;  // UTF-8; "&" marks the access key
};

// Shows the items at screen point (x, y) for owner; returns the chosen item's id,
// or 0 when the menu was dismissed.
UINT ShowPopupMenu(HWND owner, int x, int y, const std::vector<TMenuItem>& items);

struct TFileType {
  std::string Name;       // UTF-8, as the dialog lists it ("PNG picture")
  std::string Extension;  // without the dot ("png")
};

// The common save dialog with one entry per type, starting at suggested (UTF-8).
// On OK sets path (UTF-8); a name typed without one of the types' extensions gets
// the chosen type's. False when cancelled.
bool AskSaveFileName(HWND owner, const std::string& title, const std::vector<TFileType>& types,
                     const std::string& suggested, std::string& path);

// The extension a save dialog adds to name for the type-th (0-based) of types:
// none when name already ends in one of their extensions (in any case).
std::string WithTypeExtension(const std::string& name, const std::vector<TFileType>& types, size_t type);

}  // namespace winlib
