// The start-up baseline of chartdemo.exe: a bare Win32 program that makes
// the same windows as the program's start (the same classes, rectangles,
// styles, control ids, texts, list items and fonts; table below, printed by
// "bench_app.exe windows" from a running chartdemo.exe), the chart with its
// picture through the same rmchart.dll calls, shows the main window and runs
// a message loop. Each window is made once at its final place, style and font:
// no move, size or restyle after it. bench_app.exe starts it and measures it
// as it measures chartdemo.exe (start-up, close, window-manager calls).
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "rmchart/rmchart.h"

namespace {

// AddItems splits this text at each CR LF into the items of the list box in row 3. The literal
// pieces join into one string and break anywhere, even inside a name ("BabyBlu" then "e") or
// between \r and \n, so an edit has to look at both sides of a seam. The list box style has no
// sort bit, so the items stay in this order.
constexpr char kNamedColours[] =
    "AliceBlue\r\nAntiqueWhite\r\nAquamarine\r\nArmyGreen\r\nAutumnOrange\r\nAvocadoGreen\r\nAzure\r\nBabyBlu"
    "e\r\nBananaYellow\r\nBeige\r\nBisque\r\nBlack\r\nBlanchedAlmond\r\nBlue\r\nBlueViolet\r\nBrown\r\nBurlyW"
    "ood\r\nCadetBlue\r\nChalk\r\nChartreuse\r\nChocolate\r\nCoral\r\nCornflowerBlue\r\nCornsilk\r\nCrimson\r"
    "\nCyan\r\nDarkBlue\r\nDarkBrown\r\nDarkCrimson\r\nDarkCyan\r\nDarkGold\r\nDarkGoldenrod\r\nDarkGray\r\nD"
    "arkGreen\r\nDarkKhaki\r\nDarkMagenta\r\nDarkOliveGreen\r\nDarkOrange\r\nDarkOrchid\r\nDarkRed\r\nDarkSal"
    "mon\r\nDarkSeaGreen\r\nDarkSlateBlue\r\nDarkSlateGray\r\nDarkTurquoise\r\nDarkViolet\r\nDeepAzure\r\nDee"
    "pPink\r\nDeepPurple\r\nDeepRiver\r\nDeepRose\r\nDeepSkyBlue\r\nDefault\r\nDeepYellow\r\nDesertBlue\r\nDi"
    "mGray\r\nDodgerBlue\r\nDullGreen\r\nEasterPurple\r\nFadeGreen\r\nFirebrick\r\nFloralWhite\r\nForestGreen"
    "\r\nGainsboro\r\nGhostGreen\r\nGhostWhite\r\nGold\r\nGoldenrod\r\nGrape\r\nGrassGreen\r\nGray\r\nGreen\r"
    "\nGreenYellow\r\nHoneydew\r\nHotPink\r\nIndianRed\r\nIndigo\r\nIvory\r\nKentuckyGreen\r\nKhaki\r\nLavend"
    "er\r\nLavenderBlush\r\nLawnGreen\r\nLemonChiffon\r\nLightBlue\r\nLightCoral\r\nLightCyan\r\nLightGoldenr"
    "od\r\nLightGoldenrodYellow\r\nLightGray\r\nLightGreen\r\nLightOrange\r\nLightPink\r\nLightSalmon\r\nLigh"
    "tSeaGreen\r\nLightSkyBlue\r\nLightSlateGray\r\nLightSteelBlue\r\nLightViolet\r\nLightYellow\r\nLime\r\nL"
    "imeGreen\r\nLinen\r\nMagenta\r\nMaroon\r\nMartianGreen\r\nMediumAquamarine\r\nMediumBlue\r\nMediumOrchid"
    "\r\nMediumPurple\r\nMediumSeaGreen\r\nMediumSlateBlue\r\nMediumSpringGreen\r\nMediumTurquoise\r\nMediumV"
    "ioletRed\r\nMidnightBlue\r\nMintCream\r\nMistyRose\r\nMoccasin\r\nMoonGreen\r\nMossGreen\r\nNavajoWhite"
    "\r\nNavy\r\nOceanGreen\r\nOldLace\r\nOlive\r\nOliveDrab\r\nOrange\r\nOrangeRed\r\nOrchid\r\nPaleGoldenro"
    "d\r\nPaleGreen\r\nPaleTurquoise\r\nPaleVioletRed\r\nPaleYellow\r\nPapayaWhip\r\nPeachPuff\r\nPeru\r\nPin"
    "k\r\nPlum\r\nPowderBlue\r\nPurple\r\nRed\r\nRosyBrown\r\nRoyalBlue\r\nSaddleBrown\r\nSalmon\r\nSand\r\nS"
    "andyBrown\r\nSeaGreen\r\nSeaShell\r\nSienna\r\nSilver\r\nSkyBlue\r\nSlateBlue\r\nSlateGray\r\nSnow\r\nSp"
    "ringGreen\r\nSteelBlue\r\nTan\r\nTeal\r\nThistle\r\nTomato\r\nTransparent\r\nTropicalPink\r\nTurquoise\r"
    "\nViolet\r\nVioletRed\r\nWalnut\r\nWheat\r\nWhite\r\nWhiteSmoke\r\nYellow\r\nYellowGreen";
// Shared by the two colour boxes of the "Grid seting" form. An item's place here becomes its item
// data in WinMain, for example Black 0 and Teal 6, so reordering the names changes those numbers.
// The Text of both rows, "Teal" and "Black", must occur here to be selected.
constexpr char kWindowColours[] =
    "Black\r\nMaroon\r\nGreen\r\nOlive\r\nNavy\r\nPurple\r\nTeal\r\nGray\r\nSilver\r\nRed\r\nLime\r\nYellow\r"
    "\nBlue\r\nFuchsia\r\nAqua\r\nWhite\r\nMoneyGreen\r\nSkyBlue\r\nCream\r\nMedGray\r\nActiveBorder\r\nActiv"
    "eCaption\r\nAppWorkSpace\r\nBackground\r\nBtnFace\r\nBtnHighlight\r\nBtnShadow\r\nBtnText\r\nCaptionText"
    "\r\nDefault\r\nGrayText\r\nHighlight\r\nHighlightText\r\nInactiveBorder\r\nInactiveCaption\r\nInactiveCa"
    "ptionText\r\nInfoBk\r\nInfoText\r\nMenu\r\nMenuText\r\nNone\r\nScrollBar\r\n3DDkShadow\r\n3DLight\r\nWin"
    "dow\r\nWindowFrame\r\nWindowText";

// Tells WinMain which of its two fonts to send with WM_SETFONT. None sends nothing, as for the
// top-level windows, and Chart is used by the chart's host row alone.
enum class Font { None, Control, Chart };

// One window to create. WinMain walks the table from top to bottom and looks parents up among the
// windows already made, so a parent's row must stand above its children's. Rows are referred to by
// position (0 and 1, then 21 and 25 for the two smaller forms), so inserting a row means
// renumbering the Parent values below it.
struct WindowRow {
  int Parent;  // row of the parent (owner of a top-level window), -1 for none
  const char* Class;
  // For a combo box this is also the item to select once the list is filled.
  const char* Text;
  DWORD Style, ExStyle;
  int Left, Top, Width, Height;  // client coordinates of the parent; screen ones for forms
  // Goes in as the menu argument of CreateWindowExA, which Windows reads as a control id for a
  // child window but as a menu handle for a top-level one. The forms therefore keep 0, meaning no
  // menu.
  int Id;
  Font FontOf;
  const char* Items;  // list or combo box items, CR LF between them
};

// Forms are made hidden and shown when their controls are there.
const WindowRow kWindows[] = {
    {-1, "NUApp", "RMChart v1.0", 0x94CA0000U, 0x00040100U, 295, 232, 690, 0, 0, Font::None, nullptr},
    {0, "NUForm", "RMChart v1.0", 0x06CF0000U, 0x00010100U, 295, 232, 690, 559, 0, Font::None, nullptr},
    {1, "ComboBox", "FLAT", 0x56010243U, 0x00000000U, 10, 10, 110, 21, 1000, Font::Control,
     "FLAT\r\nFLATSHADOW\r\n3D\r\n3DLIGHT\r\nIMAGE\r\nIMAGETILED"},
    {1, "ListBox", "", 0x56210141U, 0x00000200U, 10, 220, 110, 130, 1001, Font::Control, kNamedColours},
    {1, "Button", "SetImage", 0x56032000U, 0x00000000U, 10, 35, 110, 20, 1002, Font::Control, nullptr},
    {1, "Edit", "Numbra RMChart demo chart", 0x560100C0U, 0x00000200U, 135, 5, 525, 20, 1003, Font::Control,
     nullptr},
    {1, "RMChart", "", 0x56230000U, 0x00000000U, 135, 35, 525, 475, 1004, Font::Chart, nullptr},
    {1, "ListBox", "", 0x56210141U, 0x00000200U, 10, 90, 110, 60, 1005, Font::Control,
     "Pizza_TelaTanques.rmc\r\nBarras_TelaAlarmes.rmc\r\nDonutAndXY_TelaAlarmes.rmc\r\n4 "
     "regions.rmc\r\nMyChart.rmc"},
    {1, "Button", "SetImage paper", 0x56032000U, 0x00000000U, 10, 55, 110, 20, 1006, Font::Control, nullptr},
    {1, "Static", "Load file", 0x5600018CU, 0x00000000U, 10, 75, 110, 15, 1007, Font::Control, nullptr},
    {1, "Static", "FileName", 0x5600018CU, 0x00000000U, 10, 155, 105, 15, 1008, Font::Control, nullptr},
    {1, "Edit", "MyChart.rmc", 0x560100C0U, 0x00000200U, 10, 170, 105, 20, 1009, Font::Control, nullptr},
    {1, "Button", "Save Chart to File", 0x56032000U, 0x00000000U, 10, 195, 110, 20, 1010, Font::Control,
     nullptr},
    {1, "Button", "Set Data", 0x56032000U, 0x00000000U, 10, 355, 110, 20, 1011, Font::Control, nullptr},
    {1, "ComboBox", "BAR_FLAT", 0x56010243U, 0x00000000U, 10, 385, 110, 21, 1012, Font::Control,
     "BAR_FLAT\r\nBAR_FLAT_GRADIENT1\r\nBAR_FLAT_GRADIENT2\r\nBAR_HOVER\r\nCOLUMN_FLAT\r\nBAR_3D\r\nBAR_3D_"
     "GRADIENT\r\nCOLUMN_3D\r\nCOLUMN_3D_GRADIENT"},
    {1, "Button", "Lucent", 0x56010003U, 0x00000000U, 10, 410, 55, 20, 1013, Font::Control, nullptr},
    {1, "Edit", "7", 0x560100C0U, 0x00000200U, 10, 430, 50, 20, 1014, Font::Control, nullptr},
    {1, "msctls_updown32", "", 0x56000002U, 0x00000000U, 60, 430, 20, 20, 1015, Font::Control, nullptr},
    {1, "Button", "Random colors", 0x56032000U, 0x00000000U, 10, 455, 105, 20, 1016, Font::Control, nullptr},
    {1, "Static", "Count", 0x5600018CU, 0x00000000U, 85, 430, 28, 13, 1017, Font::Control, nullptr},
    {1, "Button", "Grid setings", 0x56032000U, 0x00000000U, 10, 485, 105, 20, 1018, Font::Control, nullptr},
    {1, "NUForm", "Add data", 0x06C80000U, 0x00010100U, 497, 362, 286, 300, 0, Font::None, nullptr},
    {21, "Edit", "", 0x56210144U, 0x00000200U, 15, 10, 240, 220, 1019, Font::Control, nullptr},
    {21, "Button", "Random", 0x56032000U, 0x00000000U, 15, 235, 85, 20, 1020, Font::Control, nullptr},
    {21, "Button", "Set data", 0x56032000U, 0x00000000U, 165, 235, 90, 20, 1021, Font::Control, nullptr},
    {1, "NUForm", "Grid seting", 0x06C80000U, 0x00010100U, 525, 425, 229, 174, 0, Font::None, nullptr},
    {25, "ComboBox", "NONE", 0x56010243U, 0x00000000U, 10, 25, 90, 21, 1022, Font::Control,
     "NONE\r\nDATAAXIS\r\nLABELAXIS\r\nBOTH"},
    {25, "Button", "Set style", 0x56032000U, 0x00000000U, 120, 105, 80, 20, 1023, Font::Control, nullptr},
    {25, "Static", "Grid style", 0x5600018CU, 0x00000000U, 10, 10, 43, 13, 1024, Font::Control, nullptr},
    {25, "Static", "GridColor", 0x5600018CU, 0x00000000U, 10, 60, 43, 13, 1025, Font::Control, nullptr},
    {25, "ComboBox", "Teal", 0x56010253U, 0x00000000U, 10, 75, 85, 21, 1026, Font::Control, kWindowColours},
    {25, "Button", "Gradient grid", 0x56010003U, 0x00000000U, 10, 105, 85, 20, 1027, Font::Control, nullptr},
    {25, "Static", "TextColor", 0x5600018CU, 0x00000000U, 120, 10, 45, 13, 1028, Font::Control, nullptr},
    {25, "ComboBox", "Black", 0x56010253U, 0x00000000U, 120, 25, 85, 21, 1029, Font::Control, kWindowColours},
    {25, "ComboBox", "SOLID", 0x56010243U, 0x00000000U, 120, 75, 80, 21, 1030, Font::Control,
     "SOLID\r\nDASH\r\nDOT\r\nDASHDOT\r\nNONE"},
    {25, "Static", "LineStyle", 0x5600018CU, 0x00000000U, 120, 60, 43, 13, 1031, Font::Control, nullptr},
};

// RMC calls find the chart by this number, from its creation in MakeChart to its deletion at the
// end of WinMain.
constexpr int kChartId = 1;

// The main form (marked 1 in its user data) ends the program when it goes;
// the other forms only hide when closed, as chartdemo.exe's do.
LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // User data is 0 in a new window, so until WinMain sets the mark, the main form is treated like
  // the others here.
  const bool main = GetWindowLongPtrA(hwnd, GWLP_USERDATA) == 1;
  if (msg == WM_CLOSE && !main) {
    // Returning without DefWindowProcA matters, as its answer to WM_CLOSE is to destroy the
    // window. The hidden form keeps its controls and goes later, together with its owner.
    ShowWindow(hwnd, SW_HIDE);
    return 0;
  }
  // For the main form, WM_CLOSE falls through to DefWindowProcA, which destroys it and so leads
  // here. The posted quit message is what ends the loop in WinMain.
  if (msg == WM_DESTROY && main) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Registers the three window classes that the table names and the system does not supply; it must
// run before the first row is created. One structure is refilled for each class, so a field that
// is not reassigned carries over from the class before. The first failure returns false.
bool RegisterClasses(HINSTANCE inst) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A system colour is passed as its index plus one, because a plain index of 0 would look like a
  // null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "NUForm";
  if (!RegisterClassA(&wc)) return false;
  wc.lpszClassName = "NUApp";
  if (!RegisterClassA(&wc)) return false;
  // The chart's host: the library's window fills it.
  wc.lpfnWndProc = DefWindowProcA;
  // With no brush, DefWindowProcA erases nothing, so the host is not painted grey beneath the
  // chart.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = "RMChart";
  return RegisterClassA(&wc) != 0;
}

// Cuts items at CR LF and appends each piece to a list box or combo box. "NONE\r\nBOTH" gives two
// items. An empty text, or a CR LF at the very end, adds no extra item, while two CR LF in a row
// would add an empty one.
void AddItems(HWND w, const char* cls, const char* items) {
  if (!items) return;
  // Window class names ignore case, so the comparison does too.
  const bool list = lstrcmpiA(cls, "ListBox") == 0;
  const UINT add = list ? LB_ADDSTRING : CB_ADDSTRING;
  for (const char* p = items; *p;) {
    const char* end = std::strstr(p, "\r\n");
    // The message needs a string ending in a null, and a piece in the middle of items has none,
    // hence the copy.
    const std::string item = end ? std::string(p, end) : std::string(p);
    SendMessageA(w, add, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // Steps over the two characters of CR LF, or onto the final null, which stops the loop.
    p = end ? end + 2 : p + item.size();
  }
}

// The chart as chartdemo.exe's chart and column components set it up, drawn once.
void MakeChart(HWND host) {
  RECT r;
  // The host's style includes a vertical scroll bar, which the client area leaves out, so the
  // chart is made narrower than the 525 of the table row.
  GetClientRect(host, &r);
  // Comes before any text is handed over, since the data axis text below is Cyrillic.
  RMC_SETTEXTCODEPAGE(RMC_CP_UTF8);
  RMC_CREATECHART(host, kChartId, 0, 0, r.right, r.bottom, 0, 3, 0, "paper.jpg", "Tahoma", 1, 0);
  RMC_REGIONRECORD region{};
  region.left = 5;
  region.top = 5;
  region.width = -5;
  // Gives 24, so this strip runs from 5 to 29 and ends above the second region, which starts at
  // 35. The strip is addressed as region 1 and holds just the caption; the bars go into region 2.
  region.height = 14 + 10;
  RMC_ADDREGIONI(kChartId, &region);
  RMC_CAPTIONRECORD caption{};
  caption.bgColor = 0xFFFFFFFE;
  caption.textColor = 0xFF008080;
  caption.fontSize = 14;
  caption.alignment = 1;
  RMC_ADDCAPTIONI(kChartId, 1, &caption);
  RMC_SETCAPTIONTEXT(kChartId, 1, "Numbra RMChart demo chart");
  RMC_ADDREGION(kChartId, 10, 35, -5, -5, "Numbra buider software sreate RMChart", 0);
  RMC_ADDGRID(kChartId, 2, 0xFF5F9EA0, 1, 0, 0, 0, 0, 0);
  RMC_ADDDATAAXIS(kChartId, 2, RMC_DAXIS_BOTTOM, 0.0, 100.0, 11, 8, 0, 0xFFFFFF, 3, 0, "",
                  "Производительность\r\nтруда работников предприятия", "", 0);
  RMC_ADDLABELAXIS(kChartId, 2, "", 1, 7, RMC_LAXIS_LEFT, 8, 0, 0, 0xFFFFFF, 3, "");
  // All 100 values and labels are handed over, though 7 bars are shown. The values are drawn from
  // 0 to 100, the span given to the data axis.
  std::vector<double> values(100);
  std::vector<RMC_COLOR> colors(100, 0x0047DDF8);
  std::string labels;
  for (int i = 0; i < 100; ++i) {
    values[size_t(i)] = RMC_RND(0, 100);
    // The labels form one string with "*" after each: "Label1*Label2*" and so on up to
    // "Label100*".
    labels += "Label" + std::to_string(i + 1) + "*";
  }
  RMC_ADDBARSERIES(kChartId, 2, values.data(), 100, 1, 7, 0, 0, 1, 1, 1, 1, 0);
  RMC_SETSERIESDATARANGE(kChartId, 2, 1, 0, 7);
  RMC_SETSINGLEBARCOLORS(kChartId, 2, colors.data(), 7);
  RMC_SETLAXLABELS(kChartId, 2, labels.c_str());
  // Takes the same start and count as the series' data range above, so that the names stay beside
  // their own bars.
  RMC_SETLAXLABELSRANGE(kChartId, 2, 0, 7);
  RMC_DRAW(kChartId);
  // The host's scroll bar: the first of 7 shown bars, 0 to 93.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 93, 0, 0, 0};
  // The page is 0, so the thumb can reach the full 93, where the last seven bars (93 to 99) begin.
  // A page of 7 would stop it at 87.
  SetScrollInfo(host, SB_VERT, &si, TRUE);
}

}  // namespace

// Returns 1 if a class cannot be registered, 2 if a window cannot be created, and otherwise the
// code carried by the quit message.
int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  // The up-down class comes from the common controls library; unless it is registered first, row
  // 17 could not be created.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  if (!RegisterClasses(inst)) return 1;
  // A negative height asks for a character height of 11 rather than a cell height. Windows given a
  // font by WM_SETFONT do not own it, so both fonts must outlive them and are deleted at the end.
  HFONT control = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                              "MS Sans Serif");
  HFONT chart =
      CreateFontA(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "Tahoma");
  std::vector<HWND> made;
  for (const WindowRow& row : kWindows) {
    // For a child row this is the parent. For the two smaller forms it is the owner, so they stay
    // above the main form and are destroyed with it.
    HWND parent = row.Parent >= 0 ? made[size_t(row.Parent)] : nullptr;
    HWND w =
        CreateWindowExA(row.ExStyle, row.Class, row.Text, row.Style, row.Left, row.Top, row.Width, row.Height,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.Id)), inst, nullptr);
    if (!w) return 2;
    // Exactly one handle is added per row, which keeps made[i] the window of row i.
    made.push_back(w);
    if (row.FontOf != Font::None)
      SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(row.FontOf == Font::Chart ? chart : control),
                   FALSE);
    AddItems(w, row.Class, row.Items);
    // An owner-drawn colour list keeps each item's colour in its item data.
    if (row.Items && (row.Style & CBS_OWNERDRAWFIXED) && lstrcmpiA(row.Class, "ComboBox") == 0)
      for (int i = 0, n = int(SendMessageA(w, CB_GETCOUNT, 0, 0)); i < n; ++i)
        SendMessageA(w, CB_SETITEMDATA, WPARAM(i), LPARAM(i));
    // A drop-down list shows its selected item.
    if (row.Items && lstrcmpiA(row.Class, "ComboBox") == 0)
      SendMessageA(w, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(row.Text));
    // The 7 matches the text of the edit beside it and the number of bars MakeChart shows. These
    // are separate values, so a change to one has to be made in all three places.
    if (lstrcmpiA(row.Class, UPDOWN_CLASSA) == 0) {
      SendMessageA(w, UDM_SETRANGE32, 0, 100);
      SendMessageA(w, UDM_SETPOS32, 0, 7);
    }
    // The host already has its final size here, which MakeChart reads, and the main form is still
    // hidden while the chart is drawn.
    if (lstrcmpiA(row.Class, "RMChart") == 0) MakeChart(w);
  }
  HWND main = made[1];
  // Has to be set before the loop starts: without the mark, closing the main form would merely
  // hide it and the loop would never get its quit message.
  SetWindowLongPtrA(main, GWLP_USERDATA, 1);  // its end ends the program
  ShowWindow(main, show);
  // Paints the form at once instead of waiting for the loop to find the queue empty.
  UpdateWindow(main);
  MSG msg;
  // GetMessageA gives 0 for the quit message and -1 for an error, and the test stops on both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab and arrow keys among the main form's controls. A message it has used is already
    // dispatched, so it must not be dispatched again below.
    if (IsDialogMessageA(main, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  RMC_DELETECHART(kChartId);
  // Row 0 owns the main form, so it is the last of the windows to go. The fonts follow once no
  // window uses them.
  DestroyWindow(made[0]);
  DeleteObject(control);
  DeleteObject(chart);
  return int(msg.wParam);
}
