#include "controls/nuColorBox.h"

#include <algorithm>
#include <cstdio>

#include "controls/nuComboBox.h"
#include "winlib/Dpi.h"
#include "winlib/WideText.h"

using winlib::Bind;
using winlib::TWinObj;

// Order matters: Fill pairs item i with entry i and takes the short palette from the front, so an
// entry inserted among the first 16 pushes another out of it.
const std::array<TColorEntry, 47> BuiltInColors = {{
    {"Black", 0x00000000},
    {"Maroon", 0x00000080},
    {"Green", 0x00008000},
    {"Olive", 0x00008080},
    {"Navy", 0x00800000},
    {"Purple", 0x00800080},
    {"Teal", 0x00808000},
    {"Gray", 0x00808080},
    {"Silver", 0x00C0C0C0},
    {"Red", 0x000000FF},
    {"Lime", 0x0000FF00},
    {"Yellow", 0x0000FFFF},
    {"Blue", 0x00FF0000},
    {"Fuchsia", 0x00FF00FF},
    {"Aqua", 0x00FFFF00},
    {"White", 0x00FFFFFF},
    {"MoneyGreen", 0x00C0DCC0},
    {"SkyBlue", 0x00F0CAA6},
    {"Cream", 0x00F0FBFF},
    {"MedGray", 0x00A4A0A0},
    {"ActiveBorder", 0x8000000A},
    {"ActiveCaption", 0x80000002},
    {"AppWorkSpace", 0x8000000C},
    {"Background", 0x80000001},
    {"BtnFace", 0x8000000F},
    {"BtnHighlight", 0x80000014},
    {"BtnShadow", 0x80000010},
    {"BtnText", 0x80000012},
    {"CaptionText", 0x80000009},
    {"Default", 0x20000000},
    {"GrayText", 0x80000011},
    {"Highlight", 0x8000000D},
    {"HighlightText", 0x8000000E},
    {"InactiveBorder", 0x8000000B},
    {"InactiveCaption", 0x80000003},
    {"InactiveCaptionText", 0x80000013},
    {"InfoBk", 0x80000018},
    {"InfoText", 0x80000017},
    {"Menu", 0x80000004},
    {"MenuText", 0x80000007},
    {"None", 0x1FFFFFFF},
    {"ScrollBar", 0x80000000},
    {"3DDkShadow", 0x80000015},
    {"3DLight", 0x80000016},
    {"Window", 0x80000005},
    {"WindowFrame", 0x80000006},
    {"WindowText", 0x80000008},
}};

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hex digits up to the first other character, modulo 2^32.
uint32_t ReadHex(std::string_view s) {
  uint32_t v = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) break;
    v = v * 16 + uint32_t(d);
  }
  return v;
}

// An optional sign, then digits up to the first other character, modulo 2^32: "12px" gives 12,
// "-1" gives 0xFFFFFFFF, and an empty text gives 0.
uint32_t ReadDecimal(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + uint32_t(c - '0');
  }
  return negative ? 0u - v : v;
}

// substr throws when it starts beyond the end, so a short text yields an empty part here, which
// ReadHex turns into 0.
std::string_view Part(std::string_view s, size_t from, size_t n) {
  return from < s.size() ? s.substr(from, n) : std::string_view();
}

}  // namespace

std::string TrimBlanks(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  // An all-blank text ends here; npos must not reach substr as a start position.
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// A "$" number is taken as stored, with red in the low byte, while "#" puts red first: "$FF" and
// "#FF0000" both give 255. "#FF8000" gives 255 + 128 * 256 = 33023, or 0x000080FF.
uint32_t ParseColorValue(std::string_view t) {
  if (!t.empty() && t[0] == '$') return ReadHex(t.substr(1));
  if (!t.empty() && t[0] == '#') {
    // Red from characters 2-3, green 4-5, blue 6-7 (1-based).
    const uint32_t r = ReadHex(Part(t, 1, 2)), g = ReadHex(Part(t, 3, 2)), b = ReadHex(Part(t, 5, 2));
    return r + g * 256 + b * 65536;
  }
  return ReadDecimal(t);
}

void TnuColorBox::Init() {
  // CBS_HASSTRINGS makes the owner-drawn box keep its texts, which leaves the item data free for
  // the colour. Without CBS_SORT the items stay in insertion order, as Fill's indexing requires.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_AUTOHSCROLL |
                      CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
  // The reflection slot is set before the window exists, so the
  // WM_MEASUREITEM the combo box sends while it is created already reaches it.
  Window = NewWindow("COMBOBOX", "", style, 0, Bind<&TnuColorBox::Notified>(this));
  HookComboSelChange(*Window, Bind<&TnuColorBox::PostedSelChange>(this));
  InitCommon();
  Fill();
}

void TnuColorBox::Fill() {
  Window->ClearItems();
  // Palette 2 leaves only the custom colours, 0 takes the whole table, and other values take the
  // first 16 entries.
  if (Palette != 2) {
    const size_t n = Palette == 0 ? BuiltInColors.size() : 16;
    std::string names;
    for (size_t i = 0; i < n; ++i) (names += BuiltInColors[i].Name) += "\r\n";
    SetStrings(names);
    for (size_t i = 0; i < n; ++i)
      Window->SetItemData(int(i), int32_t(winlib::ColorToRGB(BuiltInColors[i].Value)));
  }
  for (const std::string& line : SplitItems(CustomColors.view())) {
    if (line.empty()) continue;
    // The added "=" ends the last part too: "Sky=#87CEEB" becomes "Sky=#87CEEB=" and stores
    // 0x00EBCE87. A name alone has an empty value, which parses as 0, black.
    std::string t = line + "=";
    std::string name, value;
    CutToken(t, '=', name);
    AddItem(TrimBlanks(name));
    CutToken(t, '=', value);
    // The list is unsorted, so the new item is the last one; -1 means the list is still empty and
    // there is no item to set.
    const int last = Window->ItemCount() - 1;
    if (last >= 0) Window->SetItemData(last, int32_t(ParseColorValue(TrimBlanks(value))));
  }
  ItemCountAfterFill = Window->ItemCount();
  // The first item stays current if no colour matches. StartColor is converted like the built-in
  // values, so a system colour is compared by its RGB, and the first of several equal colours
  // wins.
  Window->SetCurIndex(0);
  const int32_t start = int32_t(winlib::ColorToRGB(StartColor));
  for (int i = 0; i < ItemCountAfterFill; ++i) {
    if (Window->ItemData(i) != start) continue;
    Window->SetCurIndex(i);
    Window->Invalidate();
    break;
  }
}

// For v = 0x000080FF, form 0 gives 33023, form 1 "FF8000", form 2 "000080FF" and form 3 the chain
// 255, 128, 0. In form 3 value points into nodes, so nodes must outlive its use. An unknown form
// leaves value as it was.
bool TnuColorBox::ColorInForm(uint32_t v, uint8_t f, TData& value, std::array<TData, 2>& nodes) {
  char buf[16];
  switch (f) {
    case 0:
      IntData(value, int32_t(v));
      return true;
    case 1: {
      const uint32_t rgb = winlib::ColorToRGB(v);
      snprintf(buf, sizeof buf, "%02X%02X%02X", unsigned(rgb & 0xFF), unsigned((rgb >> 8) & 0xFF),
               unsigned((rgb >> 16) & 0xFF));
      StrData(value, buf);
      return true;
    }
    case 2:
      snprintf(buf, sizeof buf, "%08X", unsigned(v));
      StrData(value, buf);
      return true;
    case 3:
      IntData(value, int32_t(v & 0xFF));
      IntData(nodes[0], int32_t((v >> 8) & 0xFF));
      IntData(nodes[1], int32_t((v >> 16) & 0xFF));
      value.Next = &nodes[0];
      nodes[0].Next = &nodes[1];
      return true;
    default:
      return false;
  }
}

void TnuColorBox::VarColor(TData& value, uint16_t) {
  // No current item: CB_GETITEMDATA answers CB_ERR (-1), passed on as it is.
  const uint32_t v = uint32_t(Window->ItemData(Window->CurIndex()));
  // Built aside, so that an unknown ColorFormat leaves the caller's value untouched.
  TData head;
  if (!ColorInForm(v, ColorFormat, head, chained_)) return;
  value = head;
}

bool TnuColorBox::Notified(TWinObj*, MSG& msg, LRESULT& result) {
  switch (msg.message) {
    case WM_MEASUREITEM:
      // Sent while the box is made, before Window holds it: the parent's DPI
      // is the box's.
      reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam)->itemHeight =
          UINT(ItemHeight > 0 ? winlib::ScaleDpi(ItemHeight, ParentWindow ? ParentWindow->Dpi() : 96) : 0);
      result = TRUE;
      return ItemHeight > 0;
    case WM_DRAWITEM:
      PaintItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(msg.lParam));
      result = TRUE;
      return true;
    case WM_COMMAND:
      // FitDroppedWidth checks the code itself; checking it first spares other notifications the
      // text measuring in TextLeft.
      if (HIWORD(msg.wParam) == CBN_DROPDOWN) FitDroppedWidth(*Window, msg, TextLeft());
      if (!PostComboSelChange(*Window, msg)) return false;
      result = 0;
      return true;
    default:
      return false;
  }
}

bool TnuColorBox::PostedSelChange(MSG& msg, LRESULT& result) {
  if (msg.message != ComboSelChangeMessage) return false;
  ColorSelectionChanged();
  result = 0;
  return true;
}

// The index is read after SelectionChanged, as a target may have moved the selection.
// SelectionAsText 0 then fires the index and 1 the colour in ColorFormat; other values, or an
// unknown format, fire nothing more here.
void TnuColorBox::ColorSelectionChanged() {
  const TLifeWatch alive(Life);
  SelectionChanged();
  if (alive.Died()) return;  // a target of the first OnClick freed the box
  const int i = Window->CurIndex();
  if (SelectionAsText == 0) {
    FireInt(OnClick, i);
  } else if (SelectionAsText == 1) {
    // A target that reads VarColor during this firing rebuilds chained_, which would alter the
    // list being delivered if it were shared.
    std::array<TData, 2> nodes;  // this firing's own list
    TData value;
    if (ColorInForm(uint32_t(Window->ItemData(i)), ColorFormat, value, nodes)) FireCopy(OnClick, value);
  }
}

int TnuColorBox::Swatch() const { return winlib::ScaleDpi(SwatchSize, Window->Dpi()); }

int TnuColorBox::TextLeft() {
  HDC dc = GetDC(Window->Handle());
  if (!dc) return 2 * Swatch();
  SIZE w{0, 0};
  {
    // The inner block ends the font's selection before the DC is released.
    winlib::TSelectObject font(dc, Window->Font().Handle());
    GetTextExtentPoint32W(dc, L"W", 1, &w);
  }
  ReleaseDC(Window->Handle(), dc);
  return int(w.cx) + 2 * Swatch();
}

void TnuColorBox::PaintItem(const DRAWITEMSTRUCT& di) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  const bool edit = (di.itemState & ODS_COMBOBOXEDIT) != 0;
  const bool selected = (di.itemState & ODS_SELECTED) && !edit;
  winlib::TBrushHandle back(CreateSolidBrush(winlib::ColorToRGB(Color)));
  // The item's background, or the highlight when it is selected.
  FillRect(dc, &r, back.get());
  if (selected)
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  else
    FillRect(dc, &r, back.get());
  winlib::TSelectObject font(dc, Window->Font().Handle());
  RECT text = r;
  text.left += TextLeft();
  if (edit) text.left -= 2;
  // The name (itemID is -1 for an empty list's edit part: no text, no swatch).
  if (di.itemID == UINT(-1)) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : winlib::ColorToRGB(Window->Font().Desc().Color));
  std::wstring s = winlib::Wide(Window->ItemText(int(di.itemID)));
  const int size = Swatch();
  // The open list is made wide enough for every name when it drops down; in the
  // closed box a name that does not fit beside the swatch narrows it, down to a
  // square, and only then is cut at the box's edge.
  const ClosedName fit =
      edit ? FitClosedName(dc, s, int(text.right - text.left), size) : ClosedName{0, false, 0};
  text.left -= fit.narrower;
  if (fit.ellipsis) s = s.substr(0, size_t(fit.shown)) + L"...";
  DrawTextW(dc, s.c_str(), int(s.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The swatch: the item's colour in a black frame.
  RECT sw;
  const int indent = winlib::ScaleDpi(6, Window->Dpi());
  sw.top = r.top + (r.bottom - r.top - size) / 2;
  sw.bottom = sw.top + size;
  sw.left = indent + (edit ? 1 : 0);
  sw.right = indent + 2 * size - fit.narrower;
  winlib::TBrushHandle black(CreateSolidBrush(0));
  FillRect(dc, &sw, black.get());
  InflateRect(&sw, -1, -1);
  winlib::TBrushHandle swatch(CreateSolidBrush(COLORREF(Window->ItemData(int(di.itemID)))));
  FillRect(dc, &sw, swatch.get());
}

TnuColorBox::ClosedName TnuColorBox::FitClosedName(HDC dc, const std::wstring& name, int room, int swatch) {
  ClosedName fit{0, false, int(name.size())};
  SIZE whole{0, 0};
  GetTextExtentPoint32W(dc, name.c_str(), int(name.size()), &whole);
  if (whole.cx <= room) return fit;
  // The swatch gives up to half its width (it stays at least a square).
  fit.narrower = std::min(swatch, int(whole.cx) - room);
  room += fit.narrower;
  if (whole.cx <= room) return fit;
  // Cut: "..." at the end only where it costs no character that plain clipping
  // would show whole.
  INT plain = 0, dotted = 0;
  SIZE dots{0, 0}, unused{0, 0};
  GetTextExtentPoint32W(dc, L"...", 3, &dots);
  GetTextExtentExPointW(dc, name.c_str(), int(name.size()), room, &plain, nullptr, &unused);
  GetTextExtentExPointW(dc, name.c_str(), int(name.size()), std::max(0, room - int(dots.cx)), &dotted,
                        nullptr, &unused);
  fit.ellipsis = dotted >= plain && dotted > 0;
  fit.shown = fit.ellipsis ? dotted : plain;
  return fit;
}
