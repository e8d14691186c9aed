/*
 * Performs random user actions on the program's windows from outside its process and returns a
 * line of text saying what was done. RandomAction draws from one weighted table, and the chosen
 * function works through World, which holds the window handles, the running count of posted
 * requests and the names whose save left no file. OpenData and OpenGrid store a window's handle
 * and controls the first time it appears; actions inside those windows do nothing but report a
 * skip while the window is hidden. WarmUp walks through the features in a fixed order, and
 * Normalize brings files, window size and settings to one known state. A hang is noted in g_stall,
 * which is tested before a long wait or a verdict on a missing file.
 */
#include "tests/monkey/Actions.h"

#include <cstdio>
#include <functional>
#include <iterator>

#include "tests/monkey/Input.h"

namespace monkey {

using e2e::FindTopWindow;

namespace {

// The position in this list is also the index selected in the program's file list, so the order
// must match what the program shows. Normalize relies on index 1 and WarmUp on index 4,
// "MyChart.rmc".
const std::vector<std::string> kListedFiles = {"Pizza_TelaTanques.rmc", "Barras_TelaAlarmes.rmc",
                                               "DonutAndXY_TelaAlarmes.rmc", "4 regions.rmc", "MyChart.rmc"};

// Names to save under: listed ones (loaded back at once), plain new ones,
// ones Windows forbids, odd ones. Texts here are UTF-8, as the program's are.
const std::vector<std::string> kSaveNames = {
    "MyChart.rmc",
    "4 regions.rmc",
    "Barras_TelaAlarmes.rmc",
    "monkey.rmc",
    "monkey two.rmc",
    "\xD0\xBC\xD0\xB0\xD0\xB9\xD0\xBC\xD1\x83\xD0\xBD.rmc",  // Cyrillic
    "bad?name.rmc",
    "a<b>c.rmc",
    "pipe|star*.rmc",
    "colon:stream.rmc",
    "quote\"d.rmc",
    "",
    "nodir\\x.rmc",
    "CON",
    "trailing dot.",
    std::string(300, 'x') + ".rmc"};

// True for names whose save must leave a file behind. Save deletes the old file and records a
// fault only for these; the others may be refused.
bool PlainName(const std::string& n) {
  // The test for empty comes first because back() needs at least one character. The 300 letters
  // plus ".rmc" fail the length limit, and "trailing dot." fails on its last character.
  return !n.empty() && n.size() < 200 && n.find_first_of("?<>|*:\"\\/") == std::string::npos && n != "CON" &&
         n.back() != '.';
}

// Some entries carry characters with a meaning elsewhere: "a;b;c" has the separator of the memo's
// rows, and "%1 %2 %s %d" would come out changed if it were ever used as a format.
const std::vector<std::string> kWords = {
    "Hello",
    "Numbra",
    "Chart 2026",
    "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB8\xD0\xB7\xD0\xB2\xD0\xBE\xD0\xB4",  // Cyrillic
    "%1 %2 %s %d",
    "a;b;c",
    "\t tab",
    "12345",
    "-7",
    "3.14"};

// ASCII punctuation and control characters, and letters beyond ASCII (UTF-8).
std::string Junk(Rng& rng, int length) {
  static const char kAscii[] = "abcXYZ019 ;:.,-+%$#@!?*\"'\\/<>|{}[]()\t\x01\x08\x7F";
  static const char* const kBeyond[] = {"\xC3\x80", "\xC3\xBF", "\xD0\x96", "\xE2\x82\xAC"};  // À ÿ Ж €
  // sizeof counts the terminating zero; taking it off keeps a NUL out of the text.
  const int ascii = int(sizeof kAscii) - 1;
  std::string s;
  for (int i = 0; i < length; ++i) {
    // One draw covers both sets: k below ascii picks a single byte, k == ascii picks kBeyond[0],
    // and so on. Length therefore counts characters, while the returned string can hold more
    // bytes, as "€" alone takes three.
    const int k = rng.Below(ascii + int(std::size(kBeyond)));
    s += k < ascii ? std::string(1, kAscii[k]) : std::string(kBeyond[k - ascii]);
  }
  return s;
}

// The result stays text, so its length is not bound by any integer type and leading zeros are
// kept.
std::string Digits(Rng& rng, int length) {
  std::string s;
  for (int i = 0; i < length; ++i) s += char('0' + rng.Below(10));
  return s;
}

// The rectangle starts as zeros, so a window that is gone gives an empty area instead of random
// numbers.
RECT Client(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// Class and short caption, read without a message (GetWindowText of another
// process's window reads the stored text), so it works on a hung program too.
std::string Name(HWND h) {
  const std::wstring wide = testwin::WindowText(h);
  // A UTF-16 unit needs at most three bytes in UTF-8 (a surrogate pair needs four for its two
  // units), so the text cannot overflow the buffer. The extra byte keeps the buffer from being
  // empty when there is no caption.
  std::string text(wide.size() * 3 + 1, '\0');
  text.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(),
                                         int(text.size()), nullptr, nullptr)));
  // The limit is 24 bytes, not characters; a longer caption is left out whole, so no character is
  // cut in the middle.
  return e2e::ClassOf(h) + (text.empty() || text.size() > 24 ? "" : " \"" + text + "\"");
}

// A text for an edit: a word, junk, digits or a long paste; sometimes Enter.
std::string EditText(World& w, HWND edit, Rng& rng, bool numbers) {
  const int kind = rng.Below(7);
  std::string what;
  // The comma joins both statements under the if. With everything selected the next input replaces
  // the text; otherwise it goes in at the caret.
  if (rng.Chance(40)) SelectAllText(edit), what = "select all, ";
  switch (kind) {
    case 0: {
      const std::string t = rng.Pick(kWords);
      Type(edit, t);
      return what + "type \"" + t + "\"";
    }
    case 1: {
      const std::string t = Junk(rng, rng.Between(1, 12));
      Type(edit, t);
      return what + "type junk (" + std::to_string(t.size()) + " chars)";
    }
    case 2: {
      // Counts stay below 100 bars: every draw lays out one slot per bar,
      // and a few thousand take a good part of the time limit under Wine.
      const std::string t = Digits(rng, rng.Between(1, numbers ? 2 : 12));
      Type(edit, t);
      return what + "type \"" + t + "\"";
    }
    case 3:
      SelectAllText(edit);
      Key(edit, rng.Chance(50) ? VK_DELETE : VK_BACK);
      return "select all, delete (empty)";
    case 4: {
      // Pasted digits are far beyond any int: the count edit must cope.
      const std::string t =
          rng.Chance(50) ? Junk(rng, rng.Between(200, 3000)) : Digits(rng, rng.Between(20, 400));
      Paste(edit, t);
      return what + "paste " + std::to_string(t.size()) + " chars";
    }
    case 5:
      Key(edit, VK_BACK);
      return what + "backspace";
    default:
      Type(edit, "\r");
      (void)w;
      return what + "Enter";
  }
}

// Controls a posted mouse click may land on: every child of every form that
// is shown, and the chart's own drawing window.
std::vector<HWND> ClickTargets(const World& w) {
  // Built anew for each click, since forms open and close between actions. The forms themselves
  // are included, so clicks also land on bare background.
  std::vector<HWND> out;
  for (HWND form : w.VisibleForms()) {
    out.push_back(form);
    for (HWND c : e2e::Children(form)) out.push_back(c);
  }
  out.push_back(w.C.ChartView);
  return out;
}

// Weight is a share of the sum of all weights, not a percentage. Do performs the action and
// returns the text for the log.
struct Action {
  const char* Name;
  int Weight;
  std::function<std::string(World&, Rng&)> Do;
};

// Picks among the buttons that need no preparation. The save button is left to Save, which sets a
// file name first and checks the result.
std::string ClickMainButton(World& w, Rng& rng) {
  const std::vector<HWND> buttons = {w.C.SkyButton,   w.C.PaperButton,        w.C.SetDataButton,
                                     w.C.LucentCheck, w.C.RandomColorsButton, w.C.GridButton};
  HWND b = rng.Pick(buttons);
  // Read before the click, so the log names the button as it was when chosen.
  const std::string name = Name(b);
  ClickButton(b);
  return name;
}

std::string MouseClick(World& w, Rng& rng) {
  const std::vector<HWND> targets = ClickTargets(w);
  HWND t = rng.Pick(targets);
  const RECT r = Client(t);
  // An empty client area, as in a tiny or minimized window, gives a bound of 1 and so the
  // coordinate 0.
  const int x = rng.Below(r.right > 0 ? r.right : 1), y = rng.Below(r.bottom > 0 ? r.bottom : 1);
  const bool dbl = rng.Chance(15);
  const std::string name = Name(t);
  // The click is posted and may still be waiting when this returns; Posted adds up such requests.
  w.Posted += PostClick(t, x, y, dbl);
  return std::string(dbl ? "double " : "") + "click " + name + " at " + std::to_string(x) + "," +
         std::to_string(y);
}

std::string StyleCombo(World& w, Rng& rng) {
  // WarmUp steps through the same six styles, and through the nine of BarStyle, so a change in a
  // combo's length touches both places.
  const int i = rng.Below(6);
  SelectCombo(w.C.StyleCombo, i);
  return "style " + std::to_string(i);
}

std::string ColorList(World& w, Rng& rng) {
  const int i = rng.Below(174);
  SelectList(w.C.ColorList, i);
  return "colour " + std::to_string(i);
}

std::string LoadFile(World& w, Rng& rng) {
  const int i = rng.Below(int(kListedFiles.size()));
  SelectList(w.C.FileList, i);
  return "load \"" + kListedFiles[size_t(i)] + "\"";
}

std::string BarStyle(World& w, Rng& rng) {
  const int i = rng.Below(9);
  SelectCombo(w.C.BarStyleCombo, i);
  return "bar style " + std::to_string(i);
}

std::string CaptionEdit(World& w, Rng& rng) { return "caption: " + EditText(w, w.C.CaptionEdit, rng, false); }
std::string FileNameEdit(World& w, Rng& rng) {
  return "file name: " + EditText(w, w.C.FileNameEdit, rng, false);
}
// The count is replaced, not added to: typed digits appended to what is there
// would run the bar count into the thousands, and every draw lays out one slot
// per bar (a thousand bars take about half a second under Wine).
std::string CountEdit(World& w, Rng& rng) {
  // Needed here because EditText selects the old text only in some of its cases. A lone backspace
  // from EditText then clears the whole edit.
  SelectAllText(w.C.CountEdit);
  return "count: " + EditText(w, w.C.CountEdit, rng, true);
}

std::string UpDown(World& w, Rng& rng) {
  const bool up = rng.Chance(50);
  switch (rng.Below(3)) {
    case 0: {
      // The upper half of the control is the up arrow.
      const RECT r = Client(w.C.CountUpDown);
      // Keeps off the border and the line between the arrows: with a height of 20, "up" draws
      // between 1 and 9 and "down" between 11 and 18.
      const int y = up ? rng.Between(1, r.bottom / 2 - 1) : rng.Between(r.bottom / 2 + 1, r.bottom - 2);
      w.Posted += PostClick(w.C.CountUpDown, r.right / 2, y);
      return std::string("up-down arrow ") + (up ? "up" : "down");
    }
    case 1:
      // The keys go to the edit here and to the up-down control itself in the last case, two
      // separate ways to change the count.
      Key(w.C.CountEdit, up ? VK_UP : VK_DOWN);
      return std::string("count edit key ") + (up ? "Up" : "Down");
    default:
      Key(w.C.CountUpDown, up ? VK_UP : VK_DOWN);
      return std::string("up-down key ") + (up ? "Up" : "Down");
  }
}

std::string ScrollKeys(World& w, Rng& rng) {
  // kKeys and kNames run in parallel and the draw of 8 covers both, so a new key needs a name at
  // the same position and a larger bound.
  static const UINT kKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_RIGHT};
  static const char* kNames[] = {"Up", "Down", "PageUp", "PageDown", "Home", "End", "Left", "Right"};
  HWND target = rng.Chance(50) ? w.C.Chart : w.C.ChartView;
  const int n = rng.Between(1, 4);
  std::string what = std::string(target == w.C.Chart ? "chart" : "chart view") + " keys";
  for (int i = 0; i < n; ++i) {
    const int k = rng.Below(8);
    Key(target, kKeys[k]);
    what += std::string(" ") + kNames[k];
  }
  return what;
}

std::string Wheel(World& w, Rng& rng) {
  HWND target = rng.Chance(50) ? w.C.Chart : w.C.ChartView;
  // Zero is among the values: the message is then sent with no movement in it.
  const int notches = rng.Between(-3, 3);
  const RECT r = e2e::ClientRectOnScreen(target);
  // WM_MOUSEWHEEL carries screen coordinates, unlike a click, hence the rectangle on the screen.
  // The distance travels as a signed 16-bit word in the high half: two notches back are -240.
  Send(target, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * notches), MAKELPARAM(r.left + 5, r.top + 5),
       "WM_MOUSEWHEEL");
  return "wheel " + std::to_string(notches);
}

std::string ScrollBar(World& w, Rng& rng) {
  static const int kCodes[] = {SB_LINEUP, SB_LINEDOWN,   SB_PAGEUP,        SB_PAGEDOWN, SB_TOP,
                               SB_BOTTOM, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL};
  // Code and position are drawn independently, though the position has a meaning only for the two
  // thumb codes. MAKEWPARAM keeps 16 bits, so -5 travels as 65531.
  const int code = kCodes[rng.Below(9)];
  const int pos = rng.Between(-5, 200);
  Send(w.C.Chart, WM_VSCROLL, MAKEWPARAM(code, pos), 0, "WM_VSCROLL");
  return "scroll bar code " + std::to_string(code) + " pos " + std::to_string(pos);
}

std::string Resize(World& w, Rng& rng) {
  int cx, cy;
  switch (rng.Below(4)) {
    case 0:
      cx = rng.Between(0, 120), cy = rng.Between(0, 120);
      break;  // tiny
    case 1:
      cx = rng.Between(1400, 2600), cy = rng.Between(1100, 2000);
      break;  // larger than the screen
    case 2:
      cx = 690, cy = 559;
      break;  // as designed
    default:
      cx = rng.Between(200, 1200), cy = rng.Between(150, 1000);
      break;
  }
  // This branch returns before the resize, so the size drawn above is dropped. The restore follows
  // at once, so the next action does not start on a minimized or maximized window.
  if (rng.Chance(10)) {
    const bool minimize = rng.Chance(50);
    Send(w.Main, WM_SYSCOMMAND, minimize ? SC_MINIMIZE : SC_MAXIMIZE, 0, "WM_SYSCOMMAND");
    Send(w.Main, WM_SYSCOMMAND, SC_RESTORE, 0, "WM_SYSCOMMAND");
    return std::string(minimize ? "minimize" : "maximize") + " and restore";
  }
  // Asynchronous: the program applies it in its own time, the driver never waits on it.
  SetWindowPos(w.Main, nullptr, 0, 0, cx, cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
  // SWP_ASYNCWINDOWPOS hands the request to the thread that owns the window, so it counts as
  // posted just like a click.
  ++w.Posted;
  return "resize " + std::to_string(cx) + "x" + std::to_string(cy);
}

// A failure does not end the run here; its reason only becomes part of the log text.
std::string OpenDataAction(World& w, Rng&) {
  std::string why;
  return OpenData(w, why) ? "open Add data" : "open Add data: " + why;
}

std::string Memo(World& w, Rng& rng) {
  // The handles in w.D are filled in by OpenData, so the memo is left alone until the window has
  // been opened and is showing.
  if (!w.DataVisible()) return "memo (window hidden: skipped)";
  switch (rng.Below(5)) {
    case 0: {
      // A row is a label and a value, such as "1987;-12"; the "\r" typed after it is the Enter key
      // that ends the line.
      const std::string row =
          std::to_string(rng.Between(1900, 2100)) + ";" + std::to_string(rng.Between(-50, 500));
      Type(w.D.Memo, row + "\r");
      return "memo: type row \"" + row + "\"";
    }
    case 1:
      SelectAllText(w.D.Memo);
      Key(w.D.Memo, VK_DELETE);
      return "memo: select all, delete";
    case 2: {
      const std::string t = Junk(rng, rng.Between(1, 20));
      Type(w.D.Memo, t);
      return "memo: type junk";
    }
    case 3: {
      std::string t;
      // All rows go in with one paste. Pasted lines need "\r\n", the line break of a Windows
      // multi-line edit, where typing needs only "\r".
      const int rows = rng.Between(1, 300);
      for (int i = 0; i < rows; ++i)
        t += "r" + std::to_string(i) + ";" + std::to_string(rng.Below(1000)) + "\r\n";
      Paste(w.D.Memo, t);
      return "memo: paste " + std::to_string(rows) + " rows";
    }
    default: {
      static const UINT kKeys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_BACK};
      Key(w.D.Memo, kKeys[rng.Below(7)]);
      return "memo: key";
    }
  }
}

std::string RandomButton(World& w, Rng&) {
  if (!w.DataVisible()) return "Random (window hidden: skipped)";
  ClickButton(w.D.RandomButton);
  return "Random";
}

std::string SendData(World& w, Rng&) {
  if (!w.DataVisible()) return "Set data (window hidden: skipped)";
  ClickButton(w.D.SendButton);
  return "Set data";
}

std::string CloseForm(World&, HWND form, Rng& rng, const char* name) {
  // The handle is null until the window has first been opened.
  if (!form || !IsWindowVisible(form)) return std::string("close ") + name + " (hidden: skipped)";
  // Two roads to the same end: SC_CLOSE is what the title bar's close button sends, and its
  // default handling leads to WM_CLOSE; the other road sends WM_CLOSE directly.
  if (rng.Chance(50)) {
    Send(form, WM_SYSCOMMAND, SC_CLOSE, 0, "WM_SYSCOMMAND SC_CLOSE");
    return std::string("close ") + name + " (SC_CLOSE)";
  }
  Send(form, WM_CLOSE, 0, 0, "WM_CLOSE");
  return std::string("close ") + name + " (WM_CLOSE)";
}

std::string CloseData(World& w, Rng& rng) { return CloseForm(w, w.DataForm, rng, "Add data"); }
std::string CloseGrid(World& w, Rng& rng) { return CloseForm(w, w.GridForm, rng, "Grid seting"); }

std::string OpenGridAction(World& w, Rng&) {
  std::string why;
  return OpenGrid(w, why) ? "open Grid seting" : "open Grid seting: " + why;
}

std::string GridControls(World& w, Rng& rng) {
  if (!w.GridVisible()) return "grid control (window hidden: skipped)";
  switch (rng.Below(5)) {
    case 0: {
      // In a combo box -1 means no selection, so the form also gets to work with nothing chosen.
      const int i = rng.Between(-1, 3);
      SelectCombo(w.G.GridStyle, i);
      return "grid style " + std::to_string(i);
    }
    case 1: {
      const int i = rng.Between(-1, 4);
      SelectCombo(w.G.LineStyle, i);
      return "line style " + std::to_string(i);
    }
    case 2: {
      // The number of colours is asked from the combo itself. An empty combo (0) or a failed
      // request (CB_ERR, -1) narrows the range to index 0.
      const int n = int(Send(w.G.GridColor, CB_GETCOUNT, 0, 0, "CB_GETCOUNT"));
      const int i = rng.Between(0, n > 0 ? n - 1 : 0);
      SelectCombo(w.G.GridColor, i);
      return "grid colour " + std::to_string(i);
    }
    case 3: {
      const int n = int(Send(w.G.TextColor, CB_GETCOUNT, 0, 0, "CB_GETCOUNT"));
      const int i = rng.Between(0, n > 0 ? n - 1 : 0);
      SelectCombo(w.G.TextColor, i);
      return "text colour " + std::to_string(i);
    }
    default:
      ClickButton(w.G.Gradient);
      return "gradient";
  }
}

std::string SetStyle(World& w, Rng&) {
  if (!w.GridVisible()) return "Set style (window hidden: skipped)";
  ClickButton(w.G.SetStyle);
  return "Set style";
}

// Saves under a picked name, judges the outcome by whether the file exists, and selects a listed
// name again so that the chart is read back.
std::string Save(World& w, Rng& rng) {
  const std::string name = rng.Pick(kSaveNames);
  SelectAllText(w.C.FileNameEdit);
  // The empty name is made by deleting the selected text; any other name replaces that text in one
  // paste.
  if (name.empty())
    Key(w.C.FileNameEdit, VK_DELETE);
  else
    Paste(w.C.FileNameEdit, name);
  const std::string path = w.Folder + "\\" + name;
  // With the old file gone, a file found later can only come from this save. Names that are not
  // plain are not deleted, since they need not mean an ordinary file: "CON" is a device.
  if (PlainName(name)) DeleteFileW(e2e::Wide(path).c_str());
  ClickButton(w.C.SaveButton);
  std::string what = "save \"" + (name.size() > 40 ? name.substr(0, 20) + "..." : name) + "\"";
  // A refused save shows a notice box on a thread of its own (the program goes
  // on meanwhile); close it as a user would, so that boxes do not stay open.
  if (!PlainName(name) || !e2e::FileExists(path)) {
    // Waits at most a second, and only when a refusal is expected or the file is missing, so a
    // normal save is not slowed down. The command is posted, so the driver does not wait for the
    // box to close.
    if (HWND box = testwin::WaitForTopWindow(w.Pid, L"#32770", L"Save Chart to File", 1000)) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      what += " (refused, notice closed)";
    }
  }
  // After a stall a missing file proves nothing about saving, so it is not counted as a save
  // fault.
  if (PlainName(name) && !g_stall.Happened && !e2e::FileExists(path)) {
    w.SaveFaults.push_back(name);
    what += " (no file written)";
  }
  for (size_t i = 0; i < kListedFiles.size(); ++i)
    if (kListedFiles[i] == name) {
      // The index in kListedFiles serves as the list's index, as in LoadFile. A name outside the
      // list, such as "monkey.rmc", is saved but not loaded.
      SelectList(w.C.FileList, int(i));
      what += ", loaded back";
    }
  return what;
}

// Built on the first call and then shared. The weights add up to 92, so "mouse click" with 10
// comes up in about one draw of nine. Changing the order or a weight changes which actions a given
// sequence of random numbers leads to.
const std::vector<Action>& Actions() {
  static const std::vector<Action> kActions = {
      {"main button", 8, ClickMainButton},
      {"mouse click", 10, MouseClick},
      {"style combo", 4, StyleCombo},
      {"colour list", 4, ColorList},
      {"file list", 4, LoadFile},
      {"bar style", 3, BarStyle},
      {"caption", 5, CaptionEdit},
      {"file name", 3, FileNameEdit},
      {"count", 4, CountEdit},
      {"up-down", 4, UpDown},
      {"scroll keys", 5, ScrollKeys},
      {"wheel", 3, Wheel},
      {"scroll bar", 2, ScrollBar},
      {"resize", 3, Resize},
      {"open data", 3, OpenDataAction},
      {"memo", 4, Memo},
      {"random", 3, RandomButton},
      {"send data", 3, SendData},
      {"close data", 2, CloseData},
      {"open grid", 3, OpenGridAction},
      {"grid controls", 4, GridControls},
      {"set style", 3, SetStyle},
      {"close grid", 2, CloseGrid},
      {"save", 3, Save},
  };
  return kActions;
}

}  // namespace

std::vector<HWND> World::VisibleForms() const {
  // The main window is always in the list, so a pick from it never meets an empty one.
  std::vector<HWND> out{Main};
  if (DataVisible()) out.push_back(DataForm);
  if (GridVisible()) out.push_back(GridForm);
  return out;
}

bool OpenData(World& w, std::string& why) {
  ClickButton(w.C.SetDataButton);
  // Tested before the wait, so a hung program does not cost another g_limitMs. The comma stores
  // the reason in why and then yields false.
  if (g_stall.Happened) return why = g_stall.What, false;
  HWND f = FindTopWindow(w.Pid, L"Add data", g_limitMs);
  if (!f) return why = "the window did not appear", false;
  // Window and controls are looked up only at the first opening and kept from then on. This holds
  // because closing the form hides it rather than destroying it; a new window would leave the
  // stored handles stale.
  if (!w.DataForm) {
    w.DataForm = f;
    w.D = e2e::FindDataControls(f);
    if (!w.D.AllFound()) return why = "its controls were not found", false;
  }
  return true;
}

bool OpenGrid(World& w, std::string& why) {
  ClickButton(w.C.GridButton);
  if (g_stall.Happened) return why = g_stall.What, false;
  HWND f = FindTopWindow(w.Pid, L"Grid seting", g_limitMs);
  if (!f) return why = "the window did not appear", false;
  // As in OpenData, the handles from the first opening serve all later ones.
  if (!w.GridForm) {
    w.GridForm = f;
    w.G = e2e::FindGridControls(f);
    if (!w.G.AllFound()) return why = "its controls were not found", false;
  }
  return true;
}

// Goes through both forms, the listed files, the styles and a save in a fixed order. The forms
// come first because the later steps need only the main window. On false, why names the step or
// the stall.
bool WarmUp(World& w, std::string& why) {
  if (!OpenData(w, why)) return why = "Add data: " + why, false;
  ClickButton(w.D.RandomButton);
  ClickButton(w.D.SendButton);
  if (!OpenGrid(w, why)) return why = "Grid seting: " + why, false;
  SelectCombo(w.G.GridStyle, 3);
  SelectCombo(w.G.GridColor, 5);
  SelectCombo(w.G.TextColor, 7);
  SelectCombo(w.G.LineStyle, 2);
  ClickButton(w.G.SetStyle);
  Send(w.GridForm, WM_SYSCOMMAND, SC_CLOSE, 0, "SC_CLOSE");
  for (int i = 0; i < int(kListedFiles.size()); ++i) SelectList(w.C.FileList, i);
  for (int i = 0; i < 6; ++i) SelectCombo(w.C.StyleCombo, i);
  for (int i = 0; i < 9; ++i) SelectCombo(w.C.BarStyleCombo, i);
  ClickButton(w.C.SkyButton);
  ClickButton(w.C.PaperButton);
  ClickButton(w.C.RandomColorsButton);
  SelectAllText(w.C.FileNameEdit);
  Paste(w.C.FileNameEdit, "MyChart.rmc");
  ClickButton(w.C.SaveButton);
  // Index 4 is "MyChart.rmc", the name just saved, so this reads the new file back.
  SelectList(w.C.FileList, 4);
  // The steps since OpenGrid do not look at the stall themselves; this one test covers them all.
  if (g_stall.Happened) return why = g_stall.What, false;
  return true;
}

void Normalize(World& w, const std::string& sourceFolder) {
  // Either handle is null if its window was never opened.
  for (HWND f : {w.DataForm, w.GridForm})
    if (f && IsWindowVisible(f)) Send(f, WM_SYSCOMMAND, SC_CLOSE, 0, "SC_CLOSE");
  Send(w.Main, WM_SYSCOMMAND, SC_RESTORE, 0, "SC_RESTORE");
  SetWindowPos(w.Main, nullptr, 0, 0, 690, 559,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
  // The resize above is asynchronous and may still be pending when SetWindowPos returns, so the
  // main window is queried before the next steps.
  Responds(w.Main);
  Responds(w.Main);
  // FALSE lets the copy replace what Save wrote over the listed files. It must come before the
  // selection below, or a chart changed by an earlier action would be loaded.
  for (const std::string& f : kListedFiles)
    CopyFileA((sourceFolder + "\\" + f).c_str(), (w.Folder + "\\" + f).c_str(), FALSE);
  SelectList(w.C.FileList, 1);
  // Count, caption and styles are set after the file is loaded, so whatever the load brings for
  // them is replaced by the fixed values.
  SelectAllText(w.C.CountEdit);
  Type(w.C.CountEdit, "7");
  SelectAllText(w.C.CaptionEdit);
  Type(w.C.CaptionEdit, "Monkey");
  SelectCombo(w.C.StyleCombo, 3);
  SelectCombo(w.C.BarStyleCombo, 6);
}

std::string RandomAction(World& w, Rng& rng) {
  const std::vector<Action>& actions = Actions();
  int total = 0;
  for (const Action& a : actions) total += a.Weight;
  // The draw is walked down the table: 12 is not below the 8 of "main button", so 8 is taken off,
  // and the remaining 4 is below the 10 of "mouse click", which runs. As the draw is below the
  // total, the loop finds an action before the table ends.
  int pick = rng.Below(total);
  for (const Action& a : actions) {
    if (pick < a.Weight) return std::string(a.Name) + ": " + a.Do(w, rng);
    pick -= a.Weight;
  }
  return "none";
}

}  // namespace monkey
