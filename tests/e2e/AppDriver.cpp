#include "tests/e2e/AppDriver.h"

#include <cstdio>

namespace e2e {

std::string AppFolder() { return testwin::HostPath(CHARTDEMO_DIR); }

App::~App() {
  if (process_.Handle() && process_.Wait(0) < 0) Close(5000);
}

bool App::Start(const std::string& args) {
  const std::string folder = AppFolder();
  if (!process_.Start(folder + "\\chartdemo.exe", args, folder)) return false;
  main_ = FindTopWindow(process_.Id(), L"RMChart v1.0", 20000);
  if (main_) Settle();
  return main_ != nullptr;
}

long App::Close(DWORD timeoutMs) {
  if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
  return process_.Wait(timeoutMs);
}

void App::Settle(int rounds) const {
  for (int i = 0; i < rounds; ++i) {
    DWORD_PTR r;
    SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &r);
    Sleep(30);
  }
}

HWND FindTopWindow(DWORD pid, const wchar_t* caption, DWORD timeoutMs) {
  // Forms have the class "NUForm"; the application window that owns the
  // taskbar button carries the same text but has no area of its own.
  return testwin::WaitForTopWindow(pid, L"NUForm", caption, timeoutMs);
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

HWND ControlAt(HWND parent, int left, int top, const wchar_t* className) {
  for (HWND c : Children(parent)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    if (r.left != left || r.top != top) continue;
    wchar_t cls[128];
    if (className && (!GetClassNameW(c, cls, 128) || lstrcmpiW(cls, className) != 0)) continue;
    return c;
  }
  return nullptr;
}

std::string ClassOf(HWND w) {
  char buf[128] = {};
  GetClassNameA(w, buf, sizeof buf);
  return buf;
}

std::string TextOf(HWND w) {
  const LRESULT n = SendMessageA(w, WM_GETTEXTLENGTH, 0, 0);
  std::string s(size_t(n) + 1, '\0');
  const LRESULT got = SendMessageA(w, WM_GETTEXT, WPARAM(s.size()), LPARAM(s.data()));
  s.resize(size_t(got > 0 ? got : 0));
  return s;
}

RECT ClientRectOnScreen(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT WindowRectOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r;
}

namespace {
std::vector<std::string> Items(HWND w, UINT countMsg, UINT lenMsg, UINT textMsg) {
  std::vector<std::string> out;
  const LRESULT n = SendMessageA(w, countMsg, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const LRESULT len = SendMessageA(w, lenMsg, WPARAM(i), 0);
    std::string s(size_t(len > 0 ? len : 0) + 1, '\0');
    SendMessageA(w, textMsg, WPARAM(i), LPARAM(s.data()));
    s.resize(size_t(len > 0 ? len : 0));
    out.push_back(s);
  }
  return out;
}

void NotifyParent(HWND w, WORD code) {
  SendMessageA(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), code), LPARAM(w));
}
}  // namespace

std::vector<std::string> ListItems(HWND list) {
  return Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}
std::vector<std::string> ComboItems(HWND combo) {
  return Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}
int ListSelection(HWND list) { return int(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
int ComboSelection(HWND combo) { return int(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

void SelectListItem(HWND list, int index) {
  SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
  NotifyParent(list, LBN_SELCHANGE);
}

void SelectComboItem(HWND combo, int index) {
  SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
  NotifyParent(combo, CBN_SELCHANGE);
}

void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void TypeText(HWND w, const std::string& text) {
  for (unsigned char c : text) SendMessageA(w, WM_CHAR, WPARAM(c), 1);
}

void PressKey(HWND w, UINT vk) {
  const UINT scan = MapVirtualKeyA(vk, 0);
  SendMessageA(w, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  SendMessageA(w, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | 0xC0000000u));
}

void SelectAll(HWND edit) { SendMessageA(edit, EM_SETSEL, 0, -1); }

uint32_t PixelAt(HWND w, int x, int y) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool SaveClientBmp(HWND w, const std::string& path) {
  const RECT r = ClientRectOnScreen(w);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;  // bottom-up, as BMP files store rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(mem, old);
  const DWORD stride = DWORD((width * 3 + 3) & ~3), size = stride * DWORD(height);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + size;
  bool ok = false;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
         std::fwrite(bits, size, 1, f) == 1;
    ok = std::fclose(f) == 0 && ok;
  }
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
}

}  // namespace e2e
