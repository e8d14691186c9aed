#include "chart/nuRMChart.h"

// After windows.h (through the header), whose types it uses.
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/ColorTable.h"
#include "chart/ColumnData.h"
#include "winlib/Gdi.h"
#include "winlib/Notice.h"
#include "winlib/PopupMenu.h"

using winlib::TWinObj;

namespace {

int32_t g_chartId = 10000;
int32_t g_region = 0;

void RegisterHostClass() {
  static bool done = false;
  if (done) return;
  done = true;
  // A plain window: the window-object library subclasses it like any control,
  // and the chart window the library makes fills it.
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = kChartHostClass;
  RegisterClassA(&wc);
}

// A window colour (0x00BBGGRR, or a system colour) as the library's 0xAARRGGBB.
uint32_t TextColorArg(uint32_t windowColor) { return BgrToArgb(winlib::ColorToRGB(windowColor)); }

}  // namespace

int32_t NextChartRegion() { return ++g_region; }

TNURMChart::TNURMChart(TWinObj* parent) : TNUWin(parent) { ChartId = ++g_chartId; }

TNURMChart::~TNURMChart() {
  // The base destructor still hides the window: nothing of this part may be
  // called back from there.
  if (Window) {
    if (scroll_) Window->OnMessage = scroll_->KeptHook();
    Window->DetachHook(winlib::Bind<&TNURMChart::HostHook>(this));
    Window->OnClick = {};
  }
  // The library's chart lives in our host window; without this it would
  // keep its model and bitmap for a window that no longer exists.
  if (chartMade_) RMC_DELETECHART(ChartId);
}

void TNURMChart::Init() {
  RegisterHostClass();
  // The host window: WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, and the scroll bar.
  DWORD style = 0x50030000;
  if (ScrollBars == 1) style |= WS_HSCROLL;
  if (ScrollBars == 2) style |= WS_VSCROLL;
  Window = NewWindow(kChartHostClass, "", style);
  // What every window component sets up: colour, place, edge, font, tab order, events.
  InitCommon();
  // Clicks and the host's messages; resizes come through the base's binding of the
  // virtual Resized.
  Window->OnClick = winlib::Bind<&TNURMChart::Clicked>(this);
  Window->AttachHook(winlib::Bind<&TNURMChart::HostHook>(this));
  Window->Invalidate();
  if (ScrollBars != 0) scroll_ = std::make_unique<TScrollBare>(Window.get());
  // A picture and a caption from the data inputs win over the properties.
  AnsiString picture = PullStr(DataBgImage);
  picture = picture.empty() ? BgImage : PullStr(DataBgImage);
  AnsiString caption = PullStr(DataCaption);
  CurCaption = caption.empty() ? Caption : PullStr(DataCaption);
  CurStyle = CtrlStyle;
  // The components' texts are UTF-8; the library, told so before the
  // chart's first text, reads every later one as UTF-8 (the setting is the
  // process's: a program of ANSI texts would use no component of this set).
  RMC_SETTEXTCODEPAGE(RMC_CP_UTF8);
  const int cw = Window->ClientWidth(), ch = Window->ClientHeight();
  RMC_CREATECHART(Window->Handle(), ChartId, 0, 0, cw, ch, ChartColor(BgColor), CurStyle, 0, picture.c_str(),
                  Font.Name.c_str(), 1, 0);
  chartMade_ = true;
  // The caption's region: a strip along the top, as high as the font and 5 px
  // from the edges.
  RegionRecord = {};
  RegionRecord.left = 5;
  RegionRecord.top = 5;
  // 5 px from the right edge, which is the client width - 10 at start-up; a width of
  // 0 or less counts from the far edge, so the strip follows every later resize.
  RegionRecord.width = -5;
  RegionRecord.height = Font.Size + 10;
  CopyTextField(RegionRecord.footer, sizeof RegionRecord.footer, "");
  RegionRecord.border = 0;
  RMC_ADDREGIONI(ChartId, &RegionRecord);
  CaptionRegion = NextChartRegion();
  // The font colour is a window colour; the library wants 0xAARRGGBB.
  CaptionRecord = {};
  CaptionRecord.bgColor = ChartColor(163);
  CaptionRecord.textColor = TextColorArg(Font.Color);
  CaptionRecord.fontSize = Font.Size;
  CaptionRecord.alignment = 1;
  CopyTextField(CaptionRecord.text, sizeof CaptionRecord.text, "");
  RMC_ADDCAPTIONI(ChartId, CaptionRegion, &CaptionRecord);
  RMC_SETCAPTIONTEXT(ChartId, CaptionRegion, CurCaption.c_str());
  // The label and value of the bar, slice or point under the mouse, in a tooltip.
  RMC_SETTOOLTIPS(ChartId, 1);
  ShowAfresh();
  Resized(Window.get());
}

// The host shown afresh with its chart: hidden and shown again, as its
// OnHide and OnShow tell. A visible host is not really hidden: each
// ShowWindow is a round trip to the window server, and the chart's window is
// only repainted, and only where it can be seen (a form not shown yet paints
// it whole when it is).
void TNURMChart::ShowAfresh() {
  if (!Window->Visible()) {
    Window->Show();
    return;
  }
  const TLifeWatch alive(Life);
  Hidden(Window.get());
  if (alive.Died()) return;
  if (HWND h = Window->Handle(); h && IsWindowVisible(h))
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Shown(Window.get());
}

void TNURMChart::Resized(TWinObj* sender) {
  TNUWin::Resized(sender);
  // Sizes before the chart exists (the host window's own creation) have
  // nothing to resize.
  if (chartMade_ && Window) RMC_SETCTRLSIZE(ChartId, Window->ClientWidth(), Window->ClientHeight(), 0, 1);
}

void TNURMChart::Clicked(TWinObj*) { FireNull(OnClick); }

bool TNURMChart::HostHook(MSG& msg, LRESULT& result) {
  switch (msg.message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      FireNull(OnPaint);
      return false;  // the default processing still validates the window
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The library's window shows a focus rectangle while we have the focus;
      // it reads the focus when it paints.
      for (HWND c = GetWindow(msg.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        InvalidateRect(c, nullptr, FALSE);
      return false;
    case WM_COMMAND:
      // The library's window reports a click on the chart to us, its parent,
      // as a button does (BN_CLICKED); it is not one of the layer's windows,
      // so nothing else turns it into our click.
      if (HIWORD(msg.wParam) == BN_CLICKED && msg.lParam &&
          GetParent(reinterpret_cast<HWND>(msg.lParam)) == msg.hwnd &&
          !TWinObj::FromHandle(reinterpret_cast<HWND>(msg.lParam))) {
        Clicked(Window.get());
        result = 0;
        return true;
      }
      return false;
    case WM_CONTEXTMENU:
      // A right-click on the library's window: its DefWindowProc turns the button's
      // release into WM_CONTEXTMENU and, as a child window, hands it to us.
      if (!PictureMenu) return false;
      ShowPictureMenu(msg.lParam);
      result = 0;
      return true;
    case WM_KEYDOWN:
      // We have the keyboard whenever the chart has it (the library's window never
      // takes the focus).
      if (PictureMenu && msg.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        CopyPicture();
        result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

namespace {

enum : UINT { kMenuCopy = 1, kMenuSave = 2 };

}  // namespace

void TNURMChart::ShowPictureMenu(LPARAM at) {
  if (!Window || !chartMade_) return;
  POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // From the keyboard (Shift+F10, the menu key): at the chart's top left corner.
    p = {8, 8};
    ClientToScreen(Window->Handle(), &p);
  }
  const UINT chosen = winlib::ShowPopupMenu(
      Window->Handle(), p.x, p.y, {{kMenuCopy, "&Copy\tCtrl+C"}, {kMenuSave, "&Save picture as..."}});
  if (chosen == kMenuCopy) CopyPicture();
  if (chosen == kMenuSave) SavePictureAs();
}

void TNURMChart::CopyPicture() {
  if (chartMade_) RMC_COPYTOCLIPBOARD(ChartId);
}

void TNURMChart::SavePictureAs() {
  static const std::vector<winlib::TFileType> kTypes = {
      {"PNG picture", "png"}, {"SVG drawing", "svg"}, {"EMF metafile", "emf"}};
  std::string path;
  if (!winlib::AskSaveFileName(Window->Handle(), "Save picture as", kTypes, "chart.png", path)) return;
  // The library reads our texts as UTF-8, file names too.
  RMC_WRITEIMAGE(ChartId, path.c_str());
}

AnsiString TNURMChart::FileArg(TData& value) {
  CurFileName = ReadStr(value, DataFileName, FileName);
  return CurFileName;
}

namespace {

// The library's words for the chart's last failure, as a sentence; the code's
// number when it has none.
std::string Reason(int32_t chartId, int code) {
  const int n = RMC_GETLASTERRORTEXT(chartId, nullptr, 0);
  std::string text(size_t(std::max(n, 0)) + 1, '\0');
  if (n > 0) RMC_GETLASTERRORTEXT(chartId, text.data(), n + 1);
  text.resize(size_t(std::max(n, 0)));
  if (text.empty()) return "The library refused it (error " + std::to_string(code) + ").";
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  return text + ".";
}

}  // namespace

// A load the library refused leaves the chart that was shown; the user is told
// why, and whoever chose the file learns which file is still shown.
void TNURMChart::ActLoadFile(TData& value, uint16_t) {
  const AnsiString file = FileArg(value);
  const int code =
      RMC_CREATECHARTFROMFILE(Window ? Window->Handle() : nullptr, ChartId, 0, 0, 0, file.c_str());
  if (Window) Resized(Window.get());
  if (code == RMC_OK) {
    ShownFile = file;
    return;
  }
  winlib::ShowNotice("Load file", "The chart was not loaded from \"" + std::string(file.c_str()) + "\".\n\n" +
                                      Reason(ChartId, code) + "\n\nThe chart shown is unchanged.");
  if (LoadRefused) LoadRefused(ShownFile);
}

// A save the library refused: it left the file that was there as it was. The
// box does not wait for the user (winlib::ShowNotice), so the click that saved
// returns at once, as it does after a save that worked.
static void ReportRefusedSave(const AnsiString& file, int32_t chartId, int code) {
  std::string text = "The chart was not saved to \"" + std::string(file.c_str()) + "\".\n\n";
  const std::string why = Reason(chartId, code);
  text += why;
  if (why.find("folder cannot be written to") != std::string::npos)
    text += "\n\nSave the chart in a folder of your own, such as Documents.";
  text += "\n\nNothing was lost: a file of that name that was there is unchanged.";
  winlib::ShowNotice("Save Chart to File", text);
}

void TNURMChart::ActSaveFile(TData& value, uint16_t) {
  const AnsiString file = FileArg(value);
  if (const int code = RMC_WRITERMCFILE(ChartId, file.c_str())) ReportRefusedSave(file, ChartId, code);
}

void TNURMChart::ActSetCaption(TData& value, uint16_t) {
  CurCaption = ReadStr(value, DataCaption, AnsiString());
  RMC_SETCAPTIONTEXT(ChartId, CaptionRegion, CurCaption.c_str());
  RMC_DRAW(ChartId);
}

void TNURMChart::ActSetImage(TData& value, uint16_t) {
  RMC_SETCTRLSTYLE(ChartId, CurStyle);
  const AnsiString file = DataToStr(value);
  RMC_SETCTRLBGIMAGE(ChartId, file.c_str());
  RMC_DRAW(ChartId);
}

void TNURMChart::ActSetStyle(TData& value, uint16_t) {
  CurStyle = DataToInt(value);
  RMC_SETCTRLSTYLE(ChartId, CurStyle);
  RMC_DRAW(ChartId);
}

void TNURMChart::ActSetBgColor(TData& value, uint16_t) {
  RMC_SETCTRLBGCOLOR(ChartId, ChartColor(DataToInt(value)));
  RMC_DRAW(ChartId);
}
