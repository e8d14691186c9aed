/* winpages: the processes, the top-level windows of the desktop and the
 * controls each shows, for the installer's test (installer.sh). From the X
 * side a Wine dialog is one window; its pages' buttons and texts are seen only
 * from Windows, and so is whether a program has ended.
 *   winpages.exe
 * prints, in UTF-8, a line per process:
 *   process 0x0000011c chartdemo.exe
 * then one block per visible top-level window:
 *   window 0x0001004a active "Установка RMChart demo 1.1.0"
 *     Button 1 enabled default focus "Принимаю"
 *     Button 1203 enabled checked "Запустить RMChart demo"
 * "active" when the window is its thread's active window; for each visible
 * control (children of children too): its class, its id, enabled or disabled,
 * "default" when it is the button Enter presses (the top-level dialog's
 * DM_GETDEFID), "checked" for a ticked box, "focus" when it has the keyboard
 * focus of its thread, and the first line of its text as shown (the "&" of
 * a mnemonic left out). */
#include <stdio.h>
#include <string.h>
#include <windows.h>
/* After windows.h, whose types it needs. */
#include <tlhelp32.h>

/* Under Wine a message to another process's window waits for that process; a
 * busy or hung installer must not hang the test: 5 s, then no answer. */
enum { kAnswerMs = 5000, kTextChars = 80 };

typedef struct {
  HWND top;
  HWND focus;
  int default_id; /* -1 when the dialog has no default button */
} Page;

static void Put(const char* s) {
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s, (DWORD)strlen(s), &written, NULL);
}

/* The text as the user reads it: "&Next" shows "Next", "&&" one "&". */
static void StripMnemonics(WCHAR* text) {
  WCHAR* to = text;
  for (const WCHAR* from = text; *from; ++from) {
    if (*from == L'&' && *++from == 0) break;
    *to++ = *from;
  }
  *to = 0;
}

/* The window's text, its first line only (a licence is a long text), as UTF-8
 * in quotes. WM_GETTEXT is marshalled across processes by Windows and Wine. */
static void PutText(HWND hwnd) {
  WCHAR text[kTextChars + 1] = {0};
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, kTextChars + 1, (LPARAM)text, SMTO_ABORTIFHUNG, kAnswerMs, &got))
    got = 0;
  text[got <= kTextChars ? got : kTextChars] = 0;
  /* An icon's static holds the icon's resource ordinal (0xFFFF, id), no text. */
  if (text[0] == 0xFFFF) text[0] = 0;
  WCHAR* end = wcspbrk(text, L"\r\n");
  if (end) *end = 0;
  StripMnemonics(text);
  char utf8[kTextChars * 4 + 1];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
  if (n <= 0) utf8[0] = 0;
  Put(" \"");
  Put(utf8);
  Put("\"\n");
}

static LRESULT Ask(HWND hwnd, UINT msg, LRESULT otherwise) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(hwnd, msg, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer)) return otherwise;
  return (LRESULT)answer;
}

static int IsCheckBox(HWND hwnd) {
  const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
         type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
}

static BOOL CALLBACK PutControl(HWND hwnd, LPARAM param) {
  const Page* page = (const Page*)param;
  if (!IsWindowVisible(hwnd)) return TRUE;
  WCHAR cls[64];
  char line[200];
  if (!GetClassNameW(hwnd, cls, 64)) cls[0] = 0;
  char cls8[256];
  if (WideCharToMultiByte(CP_UTF8, 0, cls, -1, cls8, sizeof cls8, NULL, NULL) <= 0) cls8[0] = 0;
  const int id = GetDlgCtrlID(hwnd);
  const int button = _wcsicmp(cls, L"Button") == 0;
  snprintf(
      line, sizeof line, "  %s %d %s%s%s%s", cls8, id, IsWindowEnabled(hwnd) ? "enabled" : "disabled",
      button && GetParent(hwnd) == page->top && id == page->default_id ? " default" : "",
      button && IsCheckBox(hwnd) && Ask(hwnd, BM_GETCHECK, BST_UNCHECKED) == BST_CHECKED ? " checked" : "",
      hwnd == page->focus ? " focus" : "");
  Put(line);
  PutText(hwnd);
  return TRUE;
}

static BOOL CALLBACK PutWindow(HWND hwnd, LPARAM param) {
  (void)param;
  if (!IsWindowVisible(hwnd)) return TRUE;
  Page page = {hwnd, NULL, -1};
  /* The focus and active window of another thread: GetFocus answers only for
   * the caller's own thread. */
  GUITHREADINFO gui;
  memset(&gui, 0, sizeof gui);
  gui.cbSize = sizeof gui;
  const int active = GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, NULL), &gui) && gui.hwndActive == hwnd;
  if (active) page.focus = gui.hwndFocus;
  /* DM_GETDEFID is WM_USER: only a dialog's, as another class may take it for a message of its own. */
  WCHAR cls[16];
  if (GetClassNameW(hwnd, cls, 16) && wcscmp(cls, L"#32770") == 0) {
    const LRESULT def = Ask(hwnd, DM_GETDEFID, 0);
    if (HIWORD(def) == DC_HASDEFID) page.default_id = LOWORD(def);
  }
  char line[64];
  snprintf(line, sizeof line, "window 0x%08lx%s", (unsigned long)(ULONG_PTR)hwnd, active ? " active" : "");
  Put(line);
  PutText(hwnd);
  EnumChildWindows(hwnd, PutControl, (LPARAM)&page);
  return TRUE;
}

static void PutProcesses(void) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry)) {
    char line[32], name[MAX_PATH * 4];
    if (WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, name, sizeof name, NULL, NULL) <= 0) name[0] = 0;
    snprintf(line, sizeof line, "process 0x%08lx ", (unsigned long)entry.th32ProcessID);
    Put(line);
    Put(name);
    Put("\n");
  }
  CloseHandle(snap);
}

int main(void) {
  PutProcesses();
  EnumWindows(PutWindow, 0);
  return 0;
}
