// Helpers for tests that drive real windows under Wine (or Windows).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testwin {

// A path of the build machine as the Windows process sees it: under Wine a
// Unix path "/a/b" becomes "Z:\a\b"; Windows paths pass unchanged.
std::string HostPath(const std::string& path);

// Dispatches every pending message of this thread, then returns.
void PumpMessages();
// Pumps messages until pred() holds or timeoutMs passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

// A started child process; the handle is closed (and the process killed if
// still running) when the object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();
  // Starts exe with the given argument text; false when it cannot start.
  bool Start(const std::string& exe, const std::string& args, const std::string& workdir = "");
  // Waits for the end; returns the exit code or -1 on timeout.
  long Wait(DWORD timeoutMs);
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

// The first visible top-level window of process pid whose class and caption
// match (null matches anything), or null when there is none now.
HWND FindTopWindowNow(DWORD pid, const wchar_t* className, const wchar_t* caption);
// The same, waiting up to timeoutMs for it to appear.
HWND WaitForTopWindow(DWORD pid, const wchar_t* className, const wchar_t* caption, DWORD timeoutMs = 10000);

// The window's text as UTF-16.
std::wstring WindowText(HWND hwnd);

// OpenClipboard, tried until timeoutMs passes: another process (the program
// under test, Wine's bridge to the X selections in explorer.exe after each
// change) may hold the clipboard open for a moment. True when it is open.
bool OpenClipboardSoon(HWND owner, DWORD timeoutMs = 5000);

// Real input through the system's input queue (SendInput), as the mouse and the
// keyboard make it: a press and release of a mouse button at a screen point, and
// of a key. It goes to whatever window is under the pointer or has the focus.
void SendClick(POINT screen, bool right);
// The same at a point of a window's client area.
void SendClientClick(HWND w, int x, int y, bool right);
// The pointer moved to a screen point, without a button.
void SendMove(POINT screen);
void SendKey(WORD vk);
// A key pressed while a modifier (VK_CONTROL, VK_SHIFT, VK_MENU) is held down.
void SendChord(WORD modifier, WORD vk);
// Typed text, a character at a time (KEYEVENTF_UNICODE: any letter, whatever the keyboard layout).
void SendText(const std::wstring& text);

}  // namespace testwin
