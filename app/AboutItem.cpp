// The About item: one hook on the main window that answers the item's
// WM_SYSCOMMAND with a message box; every other message passes on.
#include "app/AboutItem.h"

#include <windows.h>

#include <string>

#include "rmchart/rmchart.h"
#include "winlib/WideText.h"
#include "winlib/WinObj.h"

namespace {

// "1.1.0" of a version in RMC_GETVERSION's form.
std::string VersionText(int v) {
  return std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) + "." +
         std::to_string(v & 0xFF);
}

std::string AboutText() {
  return "RMChart demo " NU_PRODUCT_VERSION "\nrmchart.dll " + VersionText(RMC_GETVERSION()) +
         "\n\nNumbra. MIT licence.";
}

bool AboutHook(void*, MSG& msg, LRESULT& result) {
  // The low four bits of wParam are Windows' own (DefWindowProc's SC_* values).
  if (msg.message != WM_SYSCOMMAND || (msg.wParam & 0xFFF0) != kAboutCommand) return false;
  MessageBoxW(msg.hwnd, winlib::Wide(AboutText()).c_str(), L"About RMChart demo", MB_OK | MB_ICONINFORMATION);
  result = 0;
  return true;
}

}  // namespace

void AddAboutItem(winlib::TWinObj& window) {
  HMENU menu = window.Handle() ? GetSystemMenu(window.Handle(), FALSE) : nullptr;
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kAboutCommand, L"About RMChart demo...");
  window.AttachHook(winlib::TMessageHook{&AboutHook, nullptr});
}
