// The "About RMChart demo" item of the main window's window menu (the menu of
// its title bar icon, Alt+Space): a box with the product's version and the
// version of the rmchart.dll the program loaded.
#pragma once

namespace winlib {
class TWinObj;
}

// The item's command in WM_SYSCOMMAND: below 0xF000, with the low four bits
// clear, as Windows keeps those bits for itself.
inline constexpr unsigned kAboutCommand = 0x0A10;

// Adds the item to window's window menu and the hook that answers it.
void AddAboutItem(winlib::TWinObj& window);
