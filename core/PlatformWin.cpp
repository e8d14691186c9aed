#include <windows.h>

#include <list>
#include <string>

#include "core/Platform.h"
#include "core/Share.h"

int32_t ScreenDpiY() {
  HDC dc = GetDC(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

const char* LoadResourceText(const char* name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(100));
  if (!info) return "";
  HGLOBAL res = LoadResource(module, info);
  const void* bytes = res ? LockResource(res) : nullptr;
  if (!bytes) return "";
  // Resources need not end with a zero: keep a terminated copy for the life
  // of the process, the same lifetime the mapped bytes have.
  const DWORD size = SizeofResource(module, info);
  static std::list<std::string> texts;  // a list never moves its strings
  texts.emplace_back(static_cast<const char*>(bytes), size);
  return texts.back().c_str();
}

// The program's texts are UTF-8 and reach Windows as UTF-16 (MessageBoxW),
// so they read the same whatever the system's ANSI code page.
void ShowInfoBox() {
  static const char kCaption[] = "Numbra Info";
  static const char kText[] = "Сделано в Numbra.";
  wchar_t caption[64], text[64];
  MultiByteToWideChar(CP_UTF8, 0, kCaption, -1, caption, 64);
  MultiByteToWideChar(CP_UTF8, 0, kText, -1, text, 64);
  MessageBoxW(nullptr, text, caption, MB_OK);
}
