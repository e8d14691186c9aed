// User input sent to another process with a bounded wait: a program that
// stops answering must show up as a failed step, never as a driver that hangs
// in SendMessage.
#pragma once

#include <windows.h>

#include <string>

namespace monkey {

// The longest a single message may take to be answered, in ms.
extern DWORD g_limitMs;

// Set when a message was not answered in time: what was sent, to what.
struct Stall {
  bool Happened = false;
  std::string What;
};
extern Stall g_stall;

// SendMessageTimeout(SMTO_BLOCK | SMTO_ABORTIFHUNG, g_limitMs); on timeout
// records the stall (once) and answers 0. Nothing is sent after a stall.
LRESULT Send(HWND w, UINT msg, WPARAM wp, LPARAM lp, const char* what);
LRESULT SendW(HWND w, UINT msg, WPARAM wp, LPARAM lp, const char* what);
// Posts a message; a dead window is not a stall.
void Post(HWND w, UINT msg, WPARAM wp, LPARAM lp);

// Answers WM_NULL within the limit.
bool Responds(HWND w);

void ClickButton(HWND button);            // BM_CLICK
void SelectList(HWND list, int index);    // LB_SETCURSEL + LBN_SELCHANGE to the parent
void SelectCombo(HWND combo, int index);  // CB_SETCURSEL + CBN_SELCHANGE to the parent
// Texts are UTF-8; they reach the window as UTF-16 (the W messages), whatever
// the code page of either process.
void Type(HWND w, const std::string& text);      // key down, WM_CHAR, key up per character
void Key(HWND w, UINT vk);                       // key down + key up
void Paste(HWND edit, const std::string& text);  // EM_REPLACESEL, as a paste does
void SelectAllText(HWND edit);                   // EM_SETSEL 0, -1
// Posted mouse press and release at a client point (what the mouse itself
// produces: the messages go through the program's queue). Returns how many
// messages were posted.
int PostClick(HWND w, int x, int y, bool doubleClick = false);

}  // namespace monkey
