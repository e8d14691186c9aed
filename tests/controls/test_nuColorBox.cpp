// The colour box on a real owner-drawn "COMBOBOX": the built-in table,
// custom colour lines, the start colour, the colour forms, the double
// OnClick, the item painter with its ellipsis, and the open list's width.
#include <algorithm>

#include "controls/nuColorBox.h"
#include "controls/nuComboBox.h"
#include "tests/controls/support_lists.h"

using Items = std::vector<std::string>;

// Runs one table through ParseColorValue. "$" text is read as a plain hex number, while "#" text
// has red first and lands in the low byte: "#FF8000" is red FF, green 80, blue 00 and becomes
// 0x0080FF. Reading stops at the first character that does not fit, so "$1g2" gives 1, and text
// without a usable digit gives 0. Decimal values wrap at 32 bits: 99999999999 less 23 times
// 4294967296 leaves 1215752191.
TEST(ColorValueText, Forms) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"$ff", 0xFF},
      {"$FF00", 0xFF00},
      {"$", 0},
      {"$1g2", 1},
      {"#0000FF", 0xFF0000},
      {"#FF8000", 0x0080FF},
      {"#F", 0xF},
      {"#", 0},
      {"#zz00ff", 0xFF0000},
      {"255", 255},
      {"+12", 12},
      {"-1", 0xFFFFFFFF},
      {"", 0},
      {"12abc", 12},
      {"abc", 0},
      {"99999999999", 1215752191},
      {"$FFFFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseColorValue(text), value) << text;
}

TEST(ColorValueText, FormsOfAColour) {
  struct Case {
    uint32_t Colour;
    uint8_t Form;
    const char* Expected;
  };
  // Colours hold red in the low byte, so 0x808000 is red 0, green 128, blue 128. Form 0 is the
  // signed number, which makes 0xFFFFFFFF read -1. Form 1 is six hex digits with red first, form 2
  // is eight hex digits of the value as stored, and form 3 is a list of red, green and blue:
  // 0x123456 gives 0x56, 0x34, 0x12, or 86, 52, 18.
  const Case cases[] = {
      {0x808000, 0, "i:8421376"},       {0x808000, 1, "s:008080"},       {0x808000, 2, "s:00808000"},
      {0x808000, 3, "i:0,i:128,i:128"}, {0x0000FF, 1, "s:FF0000"},       {0xFFFFFFFF, 0, "i:-1"},
      {0xFFFFFFFF, 2, "s:FFFFFFFF"},    {0x123456, 3, "i:86,i:52,i:18"},
  };
  for (const Case& c : cases) {
    // A form 3 result has three values: the first sits in v and the other two in these nodes, so
    // the nodes must live as long as v is read.
    std::array<TData, 2> nodes;
    TData v;
    ASSERT_TRUE(TnuColorBox::ColorInForm(c.Colour, c.Form, v, nodes));
    EXPECT_EQ(DescribeList(v), c.Expected) << c.Colour << " form " << int(c.Form);
  }
  std::array<TData, 2> nodes;
  TData v = MakeStr("kept");
  // An unknown form returns false and must leave the caller's value as it was.
  EXPECT_FALSE(TnuColorBox::ColorInForm(0x808000, 4, v, nodes));
  EXPECT_EQ(DescribeList(v), "s:kept");
  // Form 1 resolves a system colour first.
  EXPECT_TRUE(TnuColorBox::ColorInForm(0x8000000F, 1, v, nodes));
  // The low byte of 0x8000000F is 15, the index of COLOR_BTNFACE. The expected text is built from
  // the running system's colour, because a fixed one would fail under another theme.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  char hex[8];
  snprintf(hex, sizeof hex, "%02X%02X%02X", GetRValue(face), GetGValue(face), GetBValue(face));
  EXPECT_EQ(v.StrValue.str(), hex);
}

class ColorBoxTest : public ListFormTest {
 protected:
  // Palette 0 fills in 47 built-in colours, 2 fills in none, and the other values tried here give
  // the basic 16. Lines from custom come after the built-in ones.
  std::unique_ptr<TnuColorBox> MakeBox(uint8_t palette, uint32_t start, const char* custom = "",
                                       uint8_t form = 0, uint8_t asText = 0) {
    return Make<TnuColorBox>(
        [&](TnuColorBox& b) {
          b.Color = winlib::clWindow;
          b.Palette = palette;
          b.StartColor = start;
          b.ColorFormat = form;
          b.SelectionAsText = asText;
          b.CustomColors = custom;
          b.SwatchSize = 16;
          b.ItemHeight = 20;
          b.OnClick = Clicks.Link();
        },
        85, 200);
  }
  static std::string Current(TnuColorBox& b) { return b.Window->ItemText(b.Window->CurIndex()); }
  // Each box links its OnClick here. Boxes are locals of a test body, so they are gone before this
  // fixture member is destroyed.
  ListProbe Clicks;
};

TEST_F(ColorBoxTest, GridSettingsConfiguration) {
  auto grid = MakeBox(0, 0x808000);
  auto text = MakeBox(0, 0);
  HWND w = grid->Window->Handle();
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & CBS_OWNERDRAWFIXED);
  EXPECT_EQ(grid->Window->ItemCount(), 47);
  EXPECT_EQ(grid->ItemCountAfterFill, 47);
  EXPECT_EQ(Current(*grid), "Teal");
  EXPECT_EQ(Current(*text), "Black");
  TData v;
  grid->VarColor(v, 0);
  EXPECT_EQ(DescribeList(v), "i:8421376");
  // The answer to WM_MEASUREITEM, sent while the control was created.
  EXPECT_EQ(SendMessageA(w, CB_GETITEMHEIGHT, 0, 0), 20);
  // Built-in system colours are stored resolved; the others as they are.
  for (int i = 0; i < 47; ++i) {
    // The top bit marks a system colour, whose low byte is the index for GetSysColor.
    const uint32_t raw = BuiltInColors[size_t(i)].Value;
    const uint32_t want = (raw & 0x80000000u) ? GetSysColor(int(raw & 0xFF)) : raw;
    EXPECT_EQ(uint32_t(grid->Window->ItemData(i)), want) << BuiltInColors[size_t(i)].Name;
    EXPECT_EQ(grid->Window->ItemText(i), BuiltInColors[size_t(i)].Name);
  }
}

TEST_F(ColorBoxTest, PalettesAndEmptyList) {
  for (uint8_t palette : {1, 3, 255}) {
    auto box = MakeBox(palette, 0xFFFFFF);
    EXPECT_EQ(box->Window->ItemCount(), 16) << int(palette);
    EXPECT_EQ(box->Window->ItemText(15), "White");
    EXPECT_EQ(Current(*box), "White");
  }
  auto empty = MakeBox(2, 0);
  EXPECT_EQ(empty->Window->ItemCount(), 0);
  TData v;
  empty->VarColor(v, 0);
  // The same -1 is what form 0 gives for the colour 0xFFFFFFFF, so the number alone does not tell
  // an empty list from that colour.
  EXPECT_EQ(DescribeList(v), "i:-1");
}

TEST_F(ColorBoxTest, CustomColourLines) {
  struct Case {
    const char* Line;
    const char* Name;
    uint32_t Value;
  };
  // The first "=" splits name from value, so "Two=1=2" is named Two and its value "1=2" reads as
  // 1. A line without "=" is all name with value 0, and an empty name still makes an item.
  const Case cases[] = {
      {" Blueish = #0000FF ", "Blueish", 0xFF0000},
      {"NoValue", "NoValue", 0},
      {"Hex=$ff", "Hex", 255},
      {"Dec = 32768", "Dec", 32768},
      {"Two=1=2", "Two", 1},
      {"Junk=#zz$!", "Junk", 0},
      {"Neg=-1", "Neg", 0xFFFFFFFF},
      {"=5", "", 5},
      {"Tab\t=7", "Tab\t", 7},  // only space characters are trimmed
  };
  std::string custom;
  for (const Case& c : cases) (custom += c.Line) += "\r\n\r\n";  // empty lines are skipped
  // Palette 2 adds no built-in items, so item i is cases[i]. No case has the value 0x7F7F7F.
  auto box = MakeBox(2, 0x7F7F7F, custom.c_str());
  ASSERT_EQ(box->Window->ItemCount(), int(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(box->Window->ItemText(i), cases[i].Name) << cases[i].Line;
    EXPECT_EQ(uint32_t(box->Window->ItemData(i)), cases[i].Value) << cases[i].Line;
  }
  EXPECT_EQ(box->Window->CurIndex(), 0);  // no match: item 0 stays current
}

TEST_F(ColorBoxTest, StartColourPicksTheFirstMatch) {
  // Lime is a built-in colour of the same value and stands before both custom lines, so it wins;
  // without the palette the first custom line does.
  auto box = MakeBox(1, 0x00FF00, "Mine=#00FF00\r\nAlso=$FF00");
  EXPECT_EQ(Current(*box), "Lime");
  auto custom = MakeBox(2, 0x00FF00, "Mine=#00FF00\r\nAlso=$FF00");
  EXPECT_EQ(Current(*custom), "Mine");
  auto sys = MakeBox(0, 0x8000000F);  // a system colour is resolved before the search
  // Compares the value, not the name, because several system colours may resolve to the same value
  // and the first of them is picked.
  EXPECT_EQ(uint32_t(sys->Window->ItemData(sys->Window->CurIndex())), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColorBoxTest, FormThreeListIsOwnedByTheBox) {
  auto box = MakeBox(0, 0x808000, "", 3);
  TData v;
  box->VarColor(v, 0);
  EXPECT_EQ(DescribeList(v), "i:0,i:128,i:128");
  // The tail of v lies in nodes the box owns, so the next VarColor call rewrites it under any
  // earlier result.
  const TData* firstNext = v.Next;
  box->Window->SetCurIndex(9);  // Red
  TData again;
  box->VarColor(again, 0);
  EXPECT_EQ(DescribeList(again), "i:255,i:0,i:0");
  EXPECT_EQ(again.Next, firstNext);  // the same nodes, rebuilt
  auto other = MakeBox(0, 0x808000, "", 7);
  TData kept = MakeStr("as it came");
  other->VarColor(kept, 0);
  EXPECT_EQ(DescribeList(kept), "s:as it came");
}

TEST_F(ColorBoxTest, UserSelectionFiresOnClickTwice) {
  struct Case {
    uint8_t AsText, Form;
    Items Expected;  // after the user moves from Teal (6) to Gray (7)
  };
  // The first event carries the index, or the name when AsText is 1, followed by the colour as a
  // number; AsText 2 still gives the index. The second carries the colour in the chosen form and
  // is left out when the form is unknown, as with 9.
  const Case cases[] = {
      {0, 0, {"i:7,i:8421504", "i:7"}},
      {1, 1, {"s:Gray,i:8421504", "s:808080"}},
      {1, 3, {"s:Gray,i:8421504", "i:128,i:128,i:128"}},
      {1, 9, {"s:Gray,i:8421504"}},
      {2, 0, {"i:7,i:8421504"}},
  };
  for (const Case& c : cases) {
    Clicks.Seen.clear();
    auto box = MakeBox(0, 0x808000, "", c.Form, c.AsText);
    Live();
    SendKey(box->Window->Handle(), VK_DOWN);
    EXPECT_EQ(Clicks.Seen, c.Expected) << int(c.AsText) << "/" << int(c.Form);
    // Turned off here so that the next pass builds its box with dispatch off.
    DisableDispatch();
  }
}

namespace {
// A 32-bit DIB section to paint one item into.
struct Canvas {
  HDC Dc = CreateCompatibleDC(nullptr);
  HBITMAP Bmp = nullptr;
  HGDIOBJ Old = nullptr;
  Canvas(int w, int h) {
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, with row 0 first.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bmp = CreateDIBSection(Dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    Old = SelectObject(Dc, Bmp);
    RECT r{0, 0, w, h};
    // A new DIB section is all zero, which is black; the gray fill keeps an unpainted pixel from
    // passing for the swatch's black rim.
    FillRect(Dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
  ~Canvas() {
    // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
    // first.
    SelectObject(Dc, Old);
    DeleteObject(Bmp);
    DeleteDC(Dc);
  }
};
}  // namespace

TEST_F(ColorBoxTest, ItemPainterDrawsSwatchAndText) {
  auto box = MakeBox(0, 0x808000);
  box->Window->Font().SetColor(0x0000FF);  // red text
  HWND w = box->Window->Handle();
  struct Case {
    UINT State;
    COLORREF Back;
    int SwatchLeft;
  };
  // A selected item in the list gets the highlight background, but the edit part keeps the window
  // colour even when selected, and its swatch starts one pixel further right.
  const Case cases[] = {
      {0, GetSysColor(COLOR_WINDOW), 6},
      {ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT), 6},
      {ODS_SELECTED | ODS_COMBOBOXEDIT, GetSysColor(COLOR_WINDOW), 7},
  };
  for (const Case& c : cases) {
    Canvas canvas(120, 20);
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_COMBOBOX;
    di.CtlID = UINT(box->Window->ControlId());
    di.itemID = 9;  // Red
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = c.State;
    di.hwndItem = w;
    di.hDC = canvas.Dc;
    di.rcItem = {0, 0, 120, 20};
    // Owner-draw requests go to the control's parent, so the form gets the message and has to pass
    // it on to the box. The canvas DC makes the result independent of what is on screen.
    SendMessageA(Form->Window->Handle(), WM_DRAWITEM, WPARAM(di.CtlID), LPARAM(&di));
    HDC dc = canvas.Dc;
    // The swatch: rows 2..17 (20 - 16 = 4, halved), columns 6..37, black rim.
    EXPECT_EQ(GetPixel(dc, c.SwatchLeft, 2), RGB(0, 0, 0)) << c.State;
    EXPECT_EQ(GetPixel(dc, 37, 17), RGB(0, 0, 0)) << c.State;
    EXPECT_EQ(GetPixel(dc, 20, 10), RGB(255, 0, 0)) << c.State;
    EXPECT_EQ(GetPixel(dc, 38, 10), c.Back) << c.State;  // right of the swatch
    EXPECT_EQ(GetPixel(dc, 20, 1), c.Back) << c.State;   // above it
    // Some text pixels right of the swatch, none in the row band above the text.
    int textPixels = 0;
    // Counts every pixel that differs from the background, not just red ones, so font smoothing
    // does not matter.
    for (int x = 40; x < 120; ++x)
      for (int y = 3; y < 17; ++y) textPixels += GetPixel(dc, x, y) != c.Back;
    EXPECT_GT(textPixels, 10) << c.State;
  }
}

TEST_F(ColorBoxTest, TheShownBoxPaintsItsSwatch) {
  auto box = MakeBox(0, 0x0000FF);  // Red current
  Live();
  HWND w = box->Window->Handle();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  RunUntilIdle();
  RECT client;
  GetClientRect(w, &client);
  HDC dc = GetDC(w);
  // The edit part's swatch, centred vertically at x 7..37.
  bool red = false;
  // Column 22 is the middle of the swatch; all rows are scanned because the closed box's height is
  // not set here.
  for (int y = 0; y < client.bottom && !red; ++y) red = GetPixel(dc, 22, y) == RGB(255, 0, 0);
  ReleaseDC(w, dc);
  EXPECT_TRUE(red);
}

// Open, the list is wide enough for its longest name after the swatch; closed,
// the box keeps its width.
TEST_F(ColorBoxTest, TheOpenListShowsEveryNameWhole) {
  auto box = MakeBox(0, 0x808000);
  Live();
  HWND w = box->Window->Handle();
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(w, &info));
  SendMessageW(w, CB_SHOWDROPDOWN, TRUE, 0);
  RunUntilIdle();
  RECT list{}, closed{};
  GetClientRect(info.hwndList, &list);
  GetWindowRect(w, &closed);
  HDC dc = GetDC(w);
  HGDIOBJ old = SelectObject(dc, box->Window->Font().Handle());
  SIZE wName{}, widest{};
  GetTextExtentPoint32A(dc, "W", 1, &wName);
  GetTextExtentPoint32A(dc, "InactiveCaptionText", 19, &widest);
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  SendMessageW(w, CB_SHOWDROPDOWN, FALSE, 0);
  RunUntilIdle();
  // The swatch is twice SwatchSize wide, 2 * 16 = 32 pixels, and the width of a "W" is allowed for
  // the spacing around it.
  EXPECT_GE(list.right, wName.cx + 2 * 16 + widest.cx);  // the client area is left of a scroll bar
  EXPECT_EQ(closed.right - closed.left, 85);
}
