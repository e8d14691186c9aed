/*
 * Drives real windows from a test: it starts a program, finds its windows by polling, and feeds
 * them mouse and keyboard input through SendInput. The waits look first and check the clock
 * afterwards, so even a timeout of 0 gives one try. PumpUntil dispatches this thread's messages as
 * it waits, while the window and clipboard waits only sleep, so windows of the calling thread get
 * nothing posted to them in that time.
 */
#include "tests/support/WinTestSupport.h"

#include <algorithm>

namespace testwin {

std::string HostPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string p = "Z:" + path;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (pred()) return true;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, 32 ms.
    if (GetTickCount() - start > timeoutMs) return false;
    // Wakes early for new input, and after 10 ms at the latest, so a condition that no message
    // announces is still polled.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

ChildProcess::~ChildProcess() {
  if (info_.hProcess) {
    // A wait of 0 only asks whether the process still runs; one that has ended keeps its own exit
    // code.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
  }
  if (info_.hThread) CloseHandle(info_.hThread);
}

bool ChildProcess::Start(const std::string& exe, const std::string& args, const std::string& workdir) {
  // The quotes keep a path with spaces as one argument; args goes in as it is, so the caller
  // quotes within it.
  std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  return CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workdir.empty() ? nullptr : workdir.c_str(), &si, &info_) != 0;
}

long ChildProcess::Wait(DWORD timeoutMs) {
  // Also -1 when no process was started.
  if (!info_.hProcess || WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return long(code);
}

namespace {
struct FindArgs {
  DWORD Pid;
  const wchar_t* ClassName;
  const wchar_t* Caption;
  HWND Found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lp) {
  auto* a = reinterpret_cast<FindArgs*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // TRUE makes EnumWindows go on to the next window, FALSE below ends it at the first match.
  if (pid != a->Pid || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t buf[256];
  if (a->ClassName && (!GetClassNameW(hwnd, buf, 256) || wcscmp(buf, a->ClassName) != 0)) return TRUE;
  if (a->Caption && WindowText(hwnd) != a->Caption) return TRUE;
  a->Found = hwnd;
  return FALSE;
}
}  // namespace

HWND FindTopWindowNow(DWORD pid, const wchar_t* className, const wchar_t* caption) {
  FindArgs a{pid, className, caption, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&a));
  return a.Found;
}

HWND WaitForTopWindow(DWORD pid, const wchar_t* className, const wchar_t* caption, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindTopWindowNow(pid, className, caption)) return found;
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(20);
  }
}

std::wstring WindowText(HWND hwnd) {
  wchar_t buf[1024];
  const int n = GetWindowTextW(hwnd, buf, 1024);
  // A failed call and an empty title both give an empty string; a longer text is cut to 1023
  // characters.
  return std::wstring(buf, size_t(n > 0 ? n : 0));
}

bool OpenClipboardSoon(HWND owner, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!OpenClipboard(owner)) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  // The caller now holds the clipboard and must close it.
  return true;
}

void SendClick(POINT screen, bool right) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates divide the screen into 65536 steps; the added half pixel keeps the
  // truncation from landing one pixel short. At width 1280, x = 1 gives 76, which maps back to
  // 1.48, pixel 1; without it, 51 would map to 0.996, pixel 0.
  in.mi.dx = LONG((screen.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = LONG((screen.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
  // Without MOUSEEVENTF_MOVE the coordinates left in the structure are ignored, so the button acts
  // where the pointer now is.
  in.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &in, sizeof in);
  in.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
}

void SendClientClick(HWND w, int x, int y, bool right) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  SendClick(p, right);
}

void SendMove(POINT screen) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG((screen.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = LONG((screen.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

void SendKey(WORD vk) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  SendInput(1, &in, sizeof in);
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void SendChord(WORD modifier, WORD vk) {
  INPUT in[4]{};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = modifier;
  in[1].ki.wVk = vk;
  in[2].ki.wVk = vk;
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3].ki.wVk = modifier;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  // One call for all four events keeps other input from slipping in between them.
  SendInput(4, in, sizeof in[0]);
}

void SendText(const std::wstring& text) {
  // A character beyond 16 bits goes as its two surrogates, each with its own press and release.
  for (wchar_t ch : text) {
    INPUT in[2]{};
    for (INPUT& i : in) {
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = ch;
      i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
}

}  // namespace testwin
