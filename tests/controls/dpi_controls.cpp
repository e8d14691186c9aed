// The controls at the DPI of the Wine prefix the suite runs in (96, 120, 144, 192):
// the main window's count row (edit, up-down, label) and the grid settings' colour
// boxes take the scheme's 96-DPI bounds scaled, read back as the real control
// rectangles, and a colour's name stays readable in its closed box.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "controls/nuColorBox.h"
#include "controls/nuEdit.h"
#include "controls/nuLabel.h"
#include "controls/nuUpDown.h"
#include "tests/controls/support_lists.h"
#include "winlib/Dpi.h"

namespace {

using winlib::ScaleDpi;

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};
void PrintTo(const Bounds& b, std::ostream* os) {
  *os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

// The control's rectangle in its parent's client area, as the system has it.
Bounds Of(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
Bounds Scaled(Bounds b, int dpi) {
  return {ScaleDpi(b.left, dpi), ScaleDpi(b.top, dpi), ScaleDpi(b.width, dpi), ScaleDpi(b.height, dpi)};
}

class ControlsAtDpi : public ListFormTest {
 protected:
  int Dpi() const { return Form->Window->Dpi(); }
  template <class T>
  std::unique_ptr<T> At(Bounds b, const std::function<void(T&)>& configure) {
    auto c = std::make_unique<T>(Form->Window.get());
    c->Left = b.left;
    c->Top = b.top;
    c->Width = b.width;
    c->Height = b.height;
    c->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    configure(*c);
    c->Init();
    return c;
  }
};

TEST_F(ControlsAtDpi, ThePrefixHasTheDpiTheTestIsFor) {
  const char* expected = std::getenv("NU_EXPECT_DPI");
  EXPECT_EQ(Dpi(), expected ? std::atoi(expected) : 96);
}

// The up-down beside Count is as wide as its neighbours scale it, not the
// control's own default width.
TEST_F(ControlsAtDpi, TheCountRowScalesEveryControl) {
  const Bounds edit{10, 430, 50, 20}, upDown{60, 430, 20, 20};
  auto e = At<TNUEdit>(edit, [](TNUEdit& c) { c.Text = "7"; });
  auto u = At<TNUUpDown>(upDown, [](TNUUpDown& c) {
    c.Min = 3;
    c.Max = 10;
    c.Position = 7;
    c.Vertical = 1;
    c.AccelStep = 1;
  });
  Live();
  EXPECT_EQ(Of(e->Window->Handle()), Scaled(edit, Dpi()));
  EXPECT_EQ(Of(u->Window->Handle()), Scaled(upDown, Dpi()));
  // A horizontal one too.
  const Bounds wide{100, 430, 40, 20};
  auto h = At<TNUUpDown>(wide, [](TNUUpDown& c) { c.Max = 5; });
  RunUntilIdle();
  EXPECT_EQ(Of(h->Window->Handle()), Scaled(wide, Dpi()));
}

// The grid settings' closed colour boxes: 85 x 21 with a 16-pixel swatch; the names
// of the short palette and the two the window starts with are drawn whole.
TEST_F(ControlsAtDpi, AColourNameIsReadableInItsClosedBox) {
  const Bounds at96{10, 75, 85, 21};
  auto box = At<TnuColorBox>(at96, [](TnuColorBox& b) {
    b.Font = MakeFontRec("MS Sans Serif", 8, 0, 0x0000FF, 1);  // red text, apart from the black frame
    b.Color = winlib::clWindow;
    b.StartColor = 0x808000;
    b.SwatchSize = 16;
    b.ItemHeight = 20;
  });
  Live();
  HWND w = box->Window->Handle();
  EXPECT_EQ(Of(w).width, ScaleDpi(85, Dpi()));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(w, &info));
  const int room = info.rcItem.right - info.rcItem.left, height = info.rcItem.bottom - info.rcItem.top;
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  // The columns of the item's text: the pixels right of the swatch that are not background.
  struct Paint {
    int swatchRight = -1, textLeft = 1 << 20, textRight = -1;
  };
  auto paint = [&](int item, int width) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_COMBOBOX;
    di.CtlID = UINT(box->Window->ControlId());
    di.itemID = UINT(item);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = ODS_COMBOBOXEDIT;
    di.hwndItem = w;
    di.hDC = dc;
    di.rcItem = {0, 0, width, height};
    SendMessageA(Form->Window->Handle(), WM_DRAWITEM, WPARAM(di.CtlID), LPARAM(&di));
    Paint p;
    // The swatch's black frame ends at its last black pixel in the middle row (the text is red).
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, height / 2) == RGB(0, 0, 0)) p.swatchRight = x;
    for (int x = p.swatchRight + 1; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if (GetPixel(dc, x, y) != back) {
          p.textLeft = std::min(p.textLeft, x);
          p.textRight = std::max(p.textRight, x);
        }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return p;
  };
  const int swatch = ScaleDpi(16, Dpi());
  for (const char* name : {"Black", "Teal", "Gray", "Green", "Blue", "Purple", "Red", "Navy", "Olive", "Lime",
                           "White", "Aqua"}) {
    int item = -1;
    for (int i = 0; i < box->Window->ItemCount(); ++i)
      if (box->Window->ItemText(i) == name) item = i;
    ASSERT_GE(item, 0) << name;
    const Paint closed = paint(item, room), wide = paint(item, 4 * room);
    // Whole: as wide as the name drawn where it has all the room it wants, and inside the box.
    EXPECT_EQ(closed.textRight - closed.textLeft, wide.textRight - wide.textLeft) << name;
    EXPECT_LT(closed.textRight, room) << name;
    // The swatch stays at least a square, and stays whole where the name fits beside it.
    EXPECT_GE(closed.swatchRight - ScaleDpi(6, Dpi()), swatch - 2) << name;
    if (wide.textRight < room - 2) {
      EXPECT_EQ(closed.swatchRight, wide.swatchRight) << name;
    }
  }
  // A long name fills the room to its edge: cut, not shortened further than clipping would.
  const Paint longName = paint(35, room);  // InactiveCaptionText
  EXPECT_GE(longName.textRight, room - ScaleDpi(8, Dpi())) << "InactiveCaptionText";
}

}  // namespace
