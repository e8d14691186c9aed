#include "winlib/PopupMenu.h"

#include <commdlg.h>

#include <cctype>

#include "winlib/SystemDll.h"
#include "winlib/WideText.h"

namespace winlib {

UINT ShowPopupMenu(HWND owner, int x, int y, const std::vector<TMenuItem>& items) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  for (const TMenuItem& item : items) AppendMenuW(menu, MF_STRING, item.Id, Wide(item.Text).c_str());
  // TrackPopupMenu needs its owner in the foreground, or the menu stays open when
  // the user clicks elsewhere; TPM_RETURNCMD gives the choice back instead of
  // posting it as WM_COMMAND.
  SetForegroundWindow(owner);
  // Dismissal and failure both come back as 0, which is why no item may use 0 as its Id.
  const UINT chosen = UINT(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0, owner, nullptr));
  DestroyMenu(menu);
  return chosen;
}

namespace {

// Works byte by byte; the cast matters because tolower is undefined for negative values, which
// UTF-8 bytes can be as plain char.
std::string Lower(std::string s) {
  for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

std::string WithTypeExtension(const std::string& name, const std::vector<TFileType>& types, size_t type) {
  const std::string lower = Lower(name);
  for (const TFileType& t : types) {
    const std::string ext = "." + Lower(t.Extension);
    // With type png, "photo.PNG" stays as it is and "photo.txt" becomes "photo.txt.png". The
    // strict comparison means a bare ".png" does not count as having an extension.
    if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0)
      return name;
  }
  if (type >= types.size()) return name;
  return name + "." + types[type].Extension;
}

bool AskSaveFileName(HWND owner, const std::string& title, const std::vector<TFileType>& types,
                     const std::string& suggested, std::string& path) {
  // The filter is pairs of zero-terminated texts, ended by one more zero.
  std::wstring filter;
  for (const TFileType& t : types) {
    filter += Wide(t.Name + " (*." + t.Extension + ")");
    filter += L'\0';
    filter += Wide("*." + t.Extension);
    filter += L'\0';
  }
  filter += L'\0';
  std::wstring file = Wide(suggested);
  file.resize(std::max<size_t>(file.size() + 1, 32768), L'\0');
  const std::wstring caption = Wide(title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrTitle = caption.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  // comdlg32.dll at the first dialog: imported, it would be loaded at every start.
  using TGetSaveFileNameW = BOOL(WINAPI*)(OPENFILENAMEW*);
  static const auto ask = SystemFunction<TGetSaveFileNameW>(L"comdlg32.dll", "GetSaveFileNameW");
  if (!ask || !ask(&ofn)) return false;
  const size_t type = ofn.nFilterIndex > 0 ? size_t(ofn.nFilterIndex - 1) : 0;
  path = WithTypeExtension(Utf8(file.c_str()), types, type);
  return true;
}

}  // namespace winlib
