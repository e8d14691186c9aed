// Drives a running chartdemo.exe from another process, the way a user or an
// automation tool would: finds its windows and controls, selects, clicks,
// types, reads back and looks at pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/WinTestSupport.h"

namespace e2e {

// The folder of chartdemo.exe, its samples and pictures (the working folder).
std::string AppFolder();
// The program App starts: chartdemo.exe, or the one NU_CHARTDEMO_EXE names
// (chartdemo_acp.exe, the build without the UTF-8 code page in its manifest).
std::string AppExe();

class App {
 public:
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Starts the program (AppExe) in its folder, or in a copy of that folder,
  // and waits for the main window.
  bool Start(const std::string& args = "", const std::string& folder = "");
  HWND Main() const { return main_; }
  DWORD Pid() const { return process_.Id(); }
  // Closes the main window as its close box does; returns the exit code
  // (-1 when the process did not end in time).
  long Close(DWORD timeoutMs = 10000);
  long WaitExit(DWORD timeoutMs) { return process_.Wait(timeoutMs); }
  HANDLE Process() const { return process_.Handle(); }
  // Lets the program work off what it was sent (sent messages are handled
  // at once, posted ones on its next loop turns).
  void Settle(int rounds = 3) const;

 private:
  testwin::ChildProcess process_;
  HWND main_ = nullptr;
};

// A visible form of process pid with that caption, waiting for it.
HWND FindTopWindow(DWORD pid, const wchar_t* caption, DWORD timeoutMs = 10000);
// The direct child of parent with that control id, if it has that window
// class (or any class when null).
HWND ControlById(HWND parent, int id, const wchar_t* className = nullptr);
// All direct children, in Z order.
std::vector<HWND> Children(HWND parent);

std::string ClassOf(HWND w);
// The driver's texts are UTF-8 (or UTF-16), like the program's: read and typed
// through the W messages, they are independent of this process's code page.
std::string TextOf(HWND w);    // WM_GETTEXT as UTF-8
std::wstring TextOfW(HWND w);  // WM_GETTEXT, UTF-16
std::string Utf8(std::wstring_view w);
std::wstring Wide(std::string_view utf8);
RECT ClientRectOnScreen(HWND w);
RECT WindowRectOf(HWND w);

std::vector<std::string> ListItems(HWND list);    // LB_GETTEXT
std::vector<std::string> ComboItems(HWND combo);  // CB_GETLBTEXT
int ListSelection(HWND list);
int ComboSelection(HWND combo);

// What the control itself reports when the user picks an item: the item is
// selected and the parent gets the selection-change notification.
void SelectListItem(HWND list, int index);
void SelectComboItem(HWND combo, int index);
// A button click (BM_CLICK: the button's own press, release and notification).
void Click(HWND button);
// Typed characters (UTF-8), each as the keyboard produces it (key down,
// WM_CHAR, key up); a character no key makes comes as an input method sends
// it (VK_PACKET), a pair of surrogates as two WM_CHARs.
void TypeText(HWND w, const std::string& text);
void PressKey(HWND w, UINT vk);  // WM_KEYDOWN + WM_KEYUP
// Selects all text of an edit, as Ctrl+A or a triple click would.
void SelectAll(HWND edit);

// The colour 0x00RRGGBB of a pixel of a window's client area, read from the
// screen (the window must be uncovered).
uint32_t PixelAt(HWND w, int x, int y);
// A screenshot of a window's client area saved as a 24-bit BMP.
bool SaveClientBmp(HWND w, const std::string& path);

// A client-area screenshot as 0x00RRGGBB pixels, row by row from the top.
struct Shot {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
  // How many pixels differ between two shots of one size (all when sizes differ).
  size_t DiffCount(const Shot& other) const;
  // How many pixels lie within tolerance of colour in each of R, G and B.
  size_t CountNear(uint32_t colour, int tolerance) const;
};
Shot Capture(HWND w);

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Paths are UTF-8 (opened through the W functions).
// A file in the application folder, by name.
std::string AppFile(const std::string& name);
bool FileExists(const std::string& path);

// The controls of the program's three windows, each found by its control id
// and checked for its window class. The window layer numbers the controls
// it makes from 1000 up in the order the schemes make them: the main
// window's first, then the "Add data" window's, then the "Grid seting"
// window's (the child schemes are built when the main scheme finishes).
// A scheme that makes its controls in another order shows here as controls
// not found. The map of ids is in AppDriver.cpp.
struct MainControls {
  HWND StyleCombo, ColorList, SkyButton, CaptionEdit, Chart, FileList, PaperButton, FileNameEdit, SaveButton,
      SetDataButton, BarStyleCombo, LucentCheck, CountEdit, CountUpDown, RandomColorsButton, GridButton;
  // The library's own chart window inside the chart host, where the chart is drawn.
  HWND ChartView;
  bool AllFound() const;
};
MainControls FindMainControls(HWND main);

// "Add data": the memo of rows, "Random" (new rows) and "Set data" (send them).
struct DataControls {
  HWND Memo, RandomButton, SendButton;
  bool AllFound() const;
};
DataControls FindDataControls(HWND form);

// "Grid seting": grid style, grid colour, "Gradient grid", axis text colour,
// axis line style and "Set style".
struct GridControls {
  HWND GridStyle, GridColor, Gradient, TextColor, LineStyle, SetStyle;
  bool AllFound() const;
};
GridControls FindGridControls(HWND form);

// Saves the chart as the user does ("Save Chart to File" with the name typed
// into the file-name edit), reads the file back and deletes it. A null json
// when no file came.
nlohmann::json SaveChart(const MainControls& c, const std::string& name = "e2e_save_test.rmc");
// The chart's region that holds the bars (the one with a series).
const nlohmann::json* BarRegion(const nlohmann::json& chart);

// The names of the files in a folder.
std::vector<std::string> FilesIn(const std::string& folder);
// A copy of the application folder (programs, library, samples, pictures) in
// the temporary folder, named tag and this process's id.
std::string CopyAppFolder(const std::string& tag);
// Deletes a folder and the files in it (once no program runs from it).
void RemoveFolder(const std::string& dir);

// Polls pred until it holds or timeoutMs passes.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

}  // namespace e2e
