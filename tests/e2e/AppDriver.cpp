#include "tests/e2e/AppDriver.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace e2e {

std::string AppFolder() { return testwin::HostPath(CHARTDEMO_DIR); }

App::~App() {
  // A negative answer from a wait of 0 ms is taken as still running, so an application that has
  // already ended is not closed again.
  if (process_.Handle() && process_.Wait(0) < 0) Close(5000);
}

// Answers a bare file name, because Start puts the folder in front of it. A variable that is set
// but empty counts as not set.
std::string AppExe() {
  const char* exe = std::getenv("NU_CHARTDEMO_EXE");
  return exe && *exe ? exe : "chartdemo.exe";
}

// The chosen folder serves both for finding the program and as its working folder. False means
// either that the process did not start or that no main window appeared within 20 seconds.
bool App::Start(const std::string& args, const std::string& where) {
  const std::string folder = where.empty() ? AppFolder() : where;
  if (!process_.Start(folder + "\\" + AppExe(), args, folder)) return false;
  main_ = FindTopWindow(process_.Id(), L"RMChart v1.0", 20000);
  if (main_) Settle();
  return main_ != nullptr;
}

long App::Close(DWORD timeoutMs) {
  // Posted, not sent: a send would block until the window has dealt with the close, for instance
  // behind a question box, and timeoutMs would never come into play.
  if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
  return process_.Wait(timeoutMs);
}

// WM_NULL does nothing, but it is answered only once the window's thread gets round to messages,
// so each round waits for the work in progress. The pause leaves time for posted messages and
// painting. A busy window costs at most about 2 seconds a round.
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

// Lists direct children only, from the top of the Z order down.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

// A null className accepts any class. The comparison ignores case, so "EDIT" in the tables matches
// a control that calls itself "Edit".
HWND ControlById(HWND parent, int id, const wchar_t* className) {
  HWND c = GetDlgItem(parent, id);
  wchar_t cls[128];
  if (c && className && (!GetClassNameW(c, cls, 128) || lstrcmpiW(cls, className) != 0)) return nullptr;
  return c;
}

std::string ClassOf(HWND w) {
  // Zeroed first, so a window that no longer exists gives an empty name.
  char buf[128] = {};
  GetClassNameA(w, buf, sizeof buf);
  return buf;
}

std::wstring TextOfW(HWND w) {
  // WM_GETTEXT is sent directly because GetWindowText does not fetch the text of a control in
  // another process. The buffer has one extra place for the terminator, which the returned count
  // leaves out, and the final resize cuts it off.
  const LRESULT n = SendMessageW(w, WM_GETTEXTLENGTH, 0, 0);
  std::wstring s(size_t(n) + 1, L'\0');
  const LRESULT got = SendMessageW(w, WM_GETTEXT, WPARAM(s.size()), LPARAM(s.data()));
  s.resize(size_t(got > 0 ? got : 0));
  return s;
}

std::string Utf8(std::wstring_view w) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted;
  // empty input or a failure gives 0 and an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring Wide(std::string_view utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
  return w;
}

std::string TextOf(HWND w) { return Utf8(TextOfW(w)); }

RECT ClientRectOnScreen(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  // The two corners of the rectangle are converted as two points.
  MapWindowPoints(w, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT WindowRectOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r;
}

namespace {
// List boxes and combo boxes share this loop; only the three message numbers differ. A count of -1
// on error runs the loop zero times, and a text that cannot be read is kept as an empty entry so
// that positions still match the control's.
std::vector<std::string> Items(HWND w, UINT countMsg, UINT lenMsg, UINT textMsg) {
  // Read as UTF-16 into a roomy buffer: Wine's cross-process marshalling of
  // the ANSI LB_GETTEXT writes past a buffer sized by LB_GETTEXTLEN.
  std::vector<std::string> out;
  const LRESULT n = SendMessageW(w, countMsg, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const LRESULT len = SendMessageW(w, lenMsg, WPARAM(i), 0);
    std::wstring s(size_t(len > 0 ? len : 0) * 2 + 256, L'\0');
    const LRESULT got = SendMessageW(w, textMsg, WPARAM(i), LPARAM(s.data()));
    s.resize(size_t(got > 0 ? got : 0));
    out.push_back(Utf8(s));
  }
  return out;
}

// A selection set by message does not make the control notify its parent. Without this WM_COMMAND
// the application would show the new selection but not react to it.
void NotifyParent(HWND w, WORD code) {
  SendMessageA(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), code), LPARAM(w));
}
}  // namespace

std::vector<std::string> ListItems(HWND list) { return Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }
std::vector<std::string> ComboItems(HWND combo) {
  return Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}
// Answers -1 when nothing is selected.
int ListSelection(HWND list) { return int(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
int ComboSelection(HWND combo) { return int(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

void SelectListItem(HWND list, int index) {
  SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
  NotifyParent(list, LBN_SELCHANGE);
}

// The program handles a combo box's new selection in a message it posts to the combo
// (controls/nuComboBox.cpp) while the notification it was sent is handled; whatever the
// driver sends next would overtake it (a thread takes sent messages before posted ones),
// on a busy machine a save would write the chart as it was. A thread's posted messages
// come out in the order they went in: once a marker posted after it has been handled,
// so has the selection. The marker flips the combo's extended-UI flag, set back at once.
void SelectComboItem(HWND combo, int index) {
  SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
  NotifyParent(combo, CBN_SELCHANGE);
  const BOOL was = BOOL(SendMessageA(combo, CB_GETEXTENDEDUI, 0, 0));
  PostMessageA(combo, CB_SETEXTENDEDUI, WPARAM(!was), 0);
  WaitFor([&] { return BOOL(SendMessageA(combo, CB_GETEXTENDEDUI, 0, 0)) != was; }, 10000);
  SendMessageA(combo, CB_SETEXTENDEDUI, WPARAM(was), 0);
}

// Returns only after the button's handler has finished, so a handler that opens a modal dialog
// holds the caller until the dialog is closed.
void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void TypeText(HWND w, const std::string& text) {
  // As the keyboard does it: key down, its character, key up. The components
  // decide on a character by the key down before it.
  for (wchar_t c : Wide(text)) {
    // The low byte is the key and the high byte the shift state, which is dropped: no Shift key is
    // pressed. A character without a key on the current layout gives -1 and goes as VK_PACKET with
    // scan code 0.
    const SHORT vk = VkKeyScanW(c);
    const UINT key = vk == -1 ? VK_PACKET : UINT(vk & 0xFF);
    const UINT scan = vk == -1 ? 0 : MapVirtualKeyW(key, 0);
    // The low word is the repeat count, 1, and the scan code starts at bit 16. The key up below
    // adds the top two bits, which mean that the key was down and is now being released.
    SendMessageW(w, WM_KEYDOWN, key, LPARAM(1 | (scan << 16)));
    SendMessageW(w, WM_CHAR, WPARAM(c), LPARAM(1 | (scan << 16)));
    SendMessageW(w, WM_KEYUP, key, LPARAM(1 | (scan << 16) | 0xC0000000u));
  }
}

// Sends no WM_CHAR, so it suits keys that act by themselves; use TypeText for characters.
void PressKey(HWND w, UINT vk) {
  const UINT scan = MapVirtualKeyA(vk, 0);
  SendMessageA(w, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  SendMessageA(w, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | 0xC0000000u));
}

// The text typed next replaces the whole content.
void SelectAll(HWND edit) { SendMessageA(edit, EM_SETSEL, 0, -1); }

uint32_t PixelAt(HWND w, int x, int y) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  // COLORREF holds red in the low byte. The channels are swapped so that pure red comes out as
  // 0xFF0000, the same order that Capture uses.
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
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 + 3) &
  // ~3 = 16.
  const DWORD stride = DWORD((width * 3 + 3) & ~3), size = stride * DWORD(height);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + size;
  bool ok = false;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 &&
         std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 && std::fwrite(bits, size, 1, f) == 1;
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // because buffered data may reach the disk only at this point.
    ok = std::fclose(f) == 0 && ok;
  }
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}

// Shots of different size cannot be compared pixel by pixel, so they count as wholly different and
// give the larger pixel count.
size_t Shot::DiffCount(const Shot& other) const {
  if (Width != other.Width || Height != other.Height)
    return Pixels.size() > other.Pixels.size() ? Pixels.size() : other.Pixels.size();
  size_t n = 0;
  for (size_t i = 0; i < Pixels.size(); ++i) n += Pixels[i] != other.Pixels[i];
  return n;
}

// Each of the three channels must lie within the tolerance, limit included. With a tolerance of 2,
// 0x122030 is near 0x102030 and 0x132030 is not.
size_t Shot::CountNear(uint32_t colour, int tolerance) const {
  auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
  size_t n = 0;
  for (uint32_t p : Pixels) {
    bool inRange = true;
    for (int shift : {0, 8, 16})
      inRange = inRange && std::abs(channel(p, shift) - channel(colour, shift)) <= tolerance;
    n += inRange;
  }
  return n;
}

namespace {
Shot CaptureNow(HWND w) {
  Shot shot;
  const RECT r = ClientRectOnScreen(w);
  shot.Width = r.right - r.left;
  shot.Height = r.bottom - r.top;
  if (shot.Width <= 0 || shot.Height <= 0) return Shot{};
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = shot.Width;
  bi.bmiHeader.biHeight = -shot.Height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, shot.Width, shot.Height, screen, r.left, r.top, SRCCOPY);
  SelectObject(mem, old);
  const auto* p = static_cast<const uint32_t*>(bits);  // BGRA in memory = 0x00RRGGBB as a number
  shot.Pixels.assign(p, p + size_t(shot.Width) * size_t(shot.Height));
  for (uint32_t& px : shot.Pixels) px &= 0xFFFFFF;
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return shot;
}
}  // namespace

// What the screen shows once the program has painted what waits to be painted. A
// window of the program that has just gone (a notice box) leaves its area to be
// painted again by the windows below; the driver's next sent messages are handled
// before those paints, so the screen is read after RDW_UPDATENOW (which sends the
// paints and returns when they are done) and again until two reads agree.
Shot Capture(HWND w) {
  RedrawWindow(GetAncestor(w, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Shot shot = CaptureNow(w);
  for (int i = 0; i < 50; ++i) {
    Sleep(20);
    Shot again = CaptureNow(w);
    if (again.Pixels == shot.Pixels) break;
    shot = std::move(again);
  }
  return shot;
}

// A missing file and an empty one both give an empty string; ask FileExists to tell them apart.
std::string ReadFile(const std::string& path) {
  std::string out;
  if (FILE* f = _wfopen(Wide(path).c_str(), L"rb")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

std::string AppFile(const std::string& name) { return AppFolder() + "\\" + name; }

// Also true for a folder, since only the attributes are asked for.
bool FileExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// One control of a window's map: where it goes, its id and its class.
template <class T>
struct ControlEntry {
  // Pointer to member, so one table per window serves both the search and the completeness check.
  HWND T::*Field;
  int Id;
  const wchar_t* ClassName;
};

// Ids and classes must match the running application. A mismatch gives a null handle, which
// AllFound reports.
const ControlEntry<MainControls> kMainMap[] = {
    {&MainControls::StyleCombo, 1000, L"COMBOBOX"},
    {&MainControls::ColorList, 1001, L"LISTBOX"},
    {&MainControls::SkyButton, 1002, L"BUTTON"},
    {&MainControls::CaptionEdit, 1003, L"EDIT"},
    {&MainControls::Chart, 1004, L"RMChart"},
    {&MainControls::FileList, 1005, L"LISTBOX"},
    {&MainControls::PaperButton, 1006, L"BUTTON"},
    // 1007 and 1008 are the labels "Load file" and "FileName".
    {&MainControls::FileNameEdit, 1009, L"EDIT"},
    {&MainControls::SaveButton, 1010, L"BUTTON"},
    {&MainControls::SetDataButton, 1011, L"BUTTON"},
    {&MainControls::BarStyleCombo, 1012, L"COMBOBOX"},
    {&MainControls::LucentCheck, 1013, L"BUTTON"},
    {&MainControls::CountEdit, 1014, L"EDIT"},
    {&MainControls::CountUpDown, 1015, L"msctls_updown32"},
    {&MainControls::RandomColorsButton, 1016, L"BUTTON"},
    // 1017 is the label "Count".
    {&MainControls::GridButton, 1018, L"BUTTON"},
};

const ControlEntry<DataControls> kDataMap[] = {
    {&DataControls::Memo, 1019, L"EDIT"},
    {&DataControls::RandomButton, 1020, L"BUTTON"},
    {&DataControls::SendButton, 1021, L"BUTTON"},
};

// The labels are 1024 "Grid style", 1025 "GridColor", 1028 "TextColor" and
// 1031 "LineStyle"; the two colour lists are colour boxes (combo boxes).
const ControlEntry<GridControls> kGridMap[] = {
    {&GridControls::GridStyle, 1022, L"COMBOBOX"}, {&GridControls::SetStyle, 1023, L"BUTTON"},
    {&GridControls::GridColor, 1026, L"COMBOBOX"}, {&GridControls::Gradient, 1027, L"BUTTON"},
    {&GridControls::TextColor, 1029, L"COMBOBOX"}, {&GridControls::LineStyle, 1030, L"COMBOBOX"},
};

// The table size N is deduced from the argument. A null form gives a result with every handle
// null.
template <class T, size_t N>
T FindByMap(HWND form, const ControlEntry<T> (&map)[N]) {
  T c{};
  for (const ControlEntry<T>& e : map) c.*e.Field = form ? ControlById(form, e.Id, e.ClassName) : nullptr;
  return c;
}

template <class T, size_t N>
bool AllIn(const T& c, const ControlEntry<T> (&map)[N]) {
  for (const ControlEntry<T>& e : map)
    if (!(c.*e.Field)) return false;
  return true;
}

}  // namespace

// ChartView is checked separately because it is not in the table: it sits one level deeper, inside
// the Chart window, and is found by class.
bool MainControls::AllFound() const { return AllIn(*this, kMainMap) && ChartView; }

MainControls FindMainControls(HWND main) {
  MainControls c = FindByMap(main, kMainMap);
  c.ChartView = c.Chart ? FindWindowExW(c.Chart, nullptr, L"RMChartCtrl", nullptr) : nullptr;
  return c;
}

bool DataControls::AllFound() const { return AllIn(*this, kDataMap); }
DataControls FindDataControls(HWND form) { return FindByMap(form, kDataMap); }

bool GridControls::AllFound() const { return AllIn(*this, kGridMap); }
GridControls FindGridControls(HWND form) { return FindByMap(form, kGridMap); }

// Saves through the application's own controls and reads the result back, then removes the file. A
// null value means that the name was not accepted, no file appeared within 3 seconds, or its
// content did not parse.
nlohmann::json SaveChart(const MainControls& c, const std::string& name) {
  const std::string path = AppFile(name);
  // Removes any earlier file of this name, so that the wait below can only be satisfied by the new
  // save.
  DeleteFileW(Wide(path).c_str());
  SelectAll(c.FileNameEdit);
  TypeText(c.FileNameEdit, name);
  // Never let a failed edit save over a shipped sample.
  if (TextOf(c.FileNameEdit) != name) return nlohmann::json();
  Click(c.SaveButton);
  nlohmann::json j;
  if (WaitFor([&] { return FileExists(path); }, 3000))
    j = nlohmann::json::parse(ReadFile(path), nullptr, false);
  DeleteFileW(Wide(path).c_str());
  // Parsing was told not to throw, so broken text arrives as a discarded value and is turned into
  // null here.
  return j.is_discarded() ? nlohmann::json() : j;
}

// Finds the first region with a series that is not empty. The pointer leads into the caller's
// document and is valid only as long as that is. When "chart" is present it must contain
// "regions", because reading a const document does not create missing keys.
const nlohmann::json* BarRegion(const nlohmann::json& chart) {
  if (!chart.is_object() || !chart.contains("chart")) return nullptr;
  for (const auto& r : chart["chart"]["regions"])
    if (r.contains("series") && !r["series"].empty()) return &r;
  return nullptr;
}

// Gives bare names without the folder and in the order the file system lists them. Subfolders are
// left out, and so are the "." and ".." entries.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return out;
}

std::string CopyAppFolder(const std::string& tag) {
  char tmp[MAX_PATH];
  GetTempPathA(sizeof tmp, tmp);
  // The temp path already ends in a backslash. The process id keeps test runs going on at the same
  // time out of each other's folders; within one run the tag has to differ.
  const std::string dir = std::string(tmp) + tag + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  for (const std::string& name : FilesIn(AppFolder())) {
    std::string lower = name;
    for (char& c : lower) c = char(tolower(static_cast<unsigned char>(c)));
    const auto ends = [&](const char* ext) {
      const std::string e(ext);
      return lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    // Copies only the program, its libraries, .rmc files and pictures, so files of other kinds
    // stay behind. The comparison is on the lowercased name, so ".EXE" is taken too.
    if (ends(".exe") || ends(".dll") || ends(".rmc") || ends(".jpg"))
      CopyFileA((AppFolder() + "\\" + name).c_str(), (dir + "\\" + name).c_str(), FALSE);
  }
  return dir;
}

void RemoveFolder(const std::string& dir) {
  // Wide names: a test may have left files named in any script.
  const std::wstring wdir = Wide(dir);
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((wdir + L"\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // Subfolders are not emptied, so a folder that contains one stays in place: RemoveDirectoryW
      // removes only empty folders.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::wstring path = wdir + L"\\" + fd.cFileName;
      // Clears a read-only mark, with which DeleteFileW would refuse.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    } while (FindNextFileW(h, &fd));
    // Must come before RemoveDirectoryW, because an open search handle keeps the folder in use.
    FindClose(h);
  }
  RemoveDirectoryW(wdir.c_str());
}

// The condition is tested before the clock, so it is tried at least once even with a timeout of 0.
// A slow condition can overrun the limit, as the time is checked only between calls.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
}

}  // namespace e2e
