/*
 * Turns user gestures into window messages with a bounded wait. The synchronous helpers all go
 * through SendWith, which records a timeout in g_stall; after that their remaining messages return
 * 0 at once. PostClick only queues its messages, so it hands back their number for the caller to
 * wait on.
 */
#include "tests/monkey/Input.h"

#include <cstdio>

#include "tests/e2e/AppDriver.h"

namespace monkey {

DWORD g_limitMs = 2000;
Stall g_stall;

namespace {
LRESULT SendWith(bool wide, HWND w, UINT msg, WPARAM wp, LPARAM lp, const char* what) {
  if (g_stall.Happened) return 0;
  DWORD_PTR result = 0;
  const UINT flags = SMTO_BLOCK | SMTO_ABORTIFHUNG;
  // A failed call need not set an error, so a stale ERROR_INVALID_WINDOW_HANDLE could otherwise
  // hide a stall.
  SetLastError(0);
  const LRESULT ok = wide ? SendMessageTimeoutW(w, msg, wp, lp, flags, g_limitMs, &result)
                          : SendMessageTimeoutA(w, msg, wp, lp, flags, g_limitMs, &result);
  // A window that has gone away fails at once; only a timeout is a stall.
  if (!ok && IsWindow(w) && GetLastError() != ERROR_INVALID_WINDOW_HANDLE) {
    g_stall.Happened = true;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s (message 0x%04X) not answered within %lu ms", what, msg,
                  static_cast<unsigned long>(g_limitMs));
    g_stall.What = buf;
  }
  return LRESULT(result);
}
}  // namespace

LRESULT Send(HWND w, UINT msg, WPARAM wp, LPARAM lp, const char* what) {
  return SendWith(false, w, msg, wp, lp, what);
}
LRESULT SendW(HWND w, UINT msg, WPARAM wp, LPARAM lp, const char* what) {
  return SendWith(true, w, msg, wp, lp, what);
}

void Post(HWND w, UINT msg, WPARAM wp, LPARAM lp) { PostMessageA(w, msg, wp, lp); }

// Reads g_stall, not the reply: a destroyed window still gives true, and after any stall every
// window gives false.
bool Responds(HWND w) {
  Send(w, WM_NULL, 0, 0, "WM_NULL");
  return !g_stall.Happened;
}

void ClickButton(HWND button) { Send(button, BM_CLICK, 0, 0, "BM_CLICK"); }

void SelectList(HWND list, int index) {
  Send(list, LB_SETCURSEL, WPARAM(index), 0, "LB_SETCURSEL");
  // LB_SETCURSEL does not notify the parent, so the notification a real click causes is sent by
  // hand.
  Send(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), LPARAM(list),
       "LBN_SELCHANGE");
}

void SelectCombo(HWND combo, int index) {
  Send(combo, CB_SETCURSEL, WPARAM(index), 0, "CB_SETCURSEL");
  Send(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo),
       "CBN_SELCHANGE");
}

void Type(HWND w, const std::string& text) {
  for (wchar_t c : e2e::Wide(text)) {
    const SHORT vk = VkKeyScanW(c);
    // The high byte holds the shift state and is dropped: 'A' on a US layout gives 0x0141, so key
    // 0x41. A character without a key sends key 0, and WM_CHAR still carries it.
    const UINT key = vk == -1 ? 0 : UINT(vk & 0xFF);
    const LPARAM scan = LPARAM(MapVirtualKeyW(key, 0)) << 16;
    Send(w, WM_KEYDOWN, key, 1 | scan, "WM_KEYDOWN");
    SendW(w, WM_CHAR, WPARAM(c), 1 | scan, "WM_CHAR");
    // Bits 30 and 31 mark a key that was down and is now released.
    Send(w, WM_KEYUP, key, LPARAM(1 | scan | LPARAM(0xC0000000u)), "WM_KEYUP");
  }
}

void Key(HWND w, UINT vk) {
  const LPARAM scan = LPARAM(MapVirtualKeyA(vk, 0)) << 16;
  Send(w, WM_KEYDOWN, vk, 1 | scan, "WM_KEYDOWN");
  Send(w, WM_KEYUP, vk, LPARAM(1 | scan | LPARAM(0xC0000000u)), "WM_KEYUP");
}

void Paste(HWND edit, const std::string& text) {
  const std::wstring wide = e2e::Wide(text);
  SendW(edit, EM_REPLACESEL, TRUE, LPARAM(wide.c_str()), "EM_REPLACESEL");
}

void SelectAllText(HWND edit) { Send(edit, EM_SETSEL, 0, -1, "EM_SETSEL"); }

int PostClick(HWND w, int x, int y, bool doubleClick) {
  const LPARAM at = MAKELPARAM(x, y);
  Post(w, WM_MOUSEMOVE, 0, at);
  Post(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Post(w, WM_LBUTTONUP, 0, at);
  if (!doubleClick) return 3;
  // The second press of a double click arrives as WM_LBUTTONDBLCLK, not as another WM_LBUTTONDOWN.
  Post(w, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  Post(w, WM_LBUTTONUP, 0, at);
  return 5;
}

}  // namespace monkey
