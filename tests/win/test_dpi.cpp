// The window layer at a DPI other than 96: a scheme's 96-DPI bounds, anchors
// and fonts come out scaled by the window's DPI at creation, and a form that
// WM_DPICHANGED tells of a new DPI scales its controls, their fonts and their
// anchors' gaps. The suite runs in one Wine prefix per DPI (96, 120, 144, 192);
// NU_EXPECT_DPI names the prefix's, so a prefix that lost its LogPixels fails.
#include <cstdlib>

#include "tests/support/WinComponentTest.h"
#include "winlib/Dpi.h"

namespace {

using winlib::FontHeightAtDpi;
using winlib::ScaleDpi;

struct Dpi : ComponentTest {
  static int FontHeight(TNUWin* c) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(c->Window->Handle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
  }
  struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
  };
  static Bounds Of(TNUWin* c) {
    return {c->Window->Left(), c->Window->Top(), c->Window->Width(), c->Window->Height()};
  }
  static Bounds Scaled(Bounds b, int dpi) {
    return {ScaleDpi(b.left, dpi), ScaleDpi(b.top, dpi), ScaleDpi(b.width, dpi), ScaleDpi(b.height, dpi)};
  }
};

void PrintTo(const Dpi::Bounds& b, std::ostream* os) {
  *os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

TEST_F(Dpi, ThePrefixHasTheDpiTheTestIsFor) {
  HDC dc = GetDC(nullptr);
  const int screen = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  const char* expected = std::getenv("NU_EXPECT_DPI");
  EXPECT_EQ(screen, expected ? std::atoi(expected) : 96);
  TNUMainForm* form = AddForm();
  form->Init();
  EXPECT_EQ(form->Window->Dpi(), screen);
  EXPECT_EQ(winlib::WindowDpi(form->Window->Handle()), screen);
}

// Every bound and the font of a control are the scheme's at 96 DPI times
// dpi / 96; so is the form's outer size.
TEST_F(Dpi, ControlsAndFontsAreMadeAtTheWindowsDpi) {
  TNUMainForm* form = AddForm(nullptr, 410, 310);
  form->Init();
  const int dpi = form->Window->Dpi();
  EXPECT_EQ(form->Window->Width(), ScaleDpi(410, dpi));
  EXPECT_EQ(form->Window->Height(), ScaleDpi(310, dpi));
  const Bounds at96[] = {{12, 14, 150, 21}, {7, 201, 33, 17}, {250, 40, 101, 23}};
  std::vector<TTestCtl*> controls;
  for (const Bounds& b : at96) {
    TTestCtl* c = AddCtl(form, b.left, b.top, b.width, b.height);
    c->Font = MakeFontRec("Tahoma", 11, 0, 0, 1);
    c->Init();
    controls.push_back(c);
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(Of(controls[i]), Scaled(at96[i], dpi)) << i;
    EXPECT_EQ(FontHeight(controls[i]), FontHeightAtDpi(11, dpi)) << i;
  }
}

// The form doubles its DPI, then goes back: controls, fonts and the anchors'
// gaps follow both times (a factor of two scales without rounding). The form is
// small enough that four times its size at 96 DPI (192 DPI doubled) fits the
// 1280 x 1024 screen: a top-level window is held to the screen's size.
TEST_F(Dpi, ADpiChangeScalesControlsFontsAndAnchors) {
  TNUMainForm* form = AddForm(nullptr, 300, 240);
  form->Init();
  const int dpi = form->Window->Dpi();
  TTestCtl* stretch = AddCtl(form, 10, 10, 100, 20);
  stretch->AnchorRight = true;
  TTestCtl* corner = AddCtl(form, 170, 160, 100, 20);
  corner->AnchorLeft = corner->AnchorTop = false;
  corner->AnchorRight = corner->AnchorBottom = true;
  TTestCtl* still = AddCtl(form, 150, 150, 60, 20);
  for (TTestCtl* c : {stretch, corner, still}) {
    c->Font = MakeFontRec("Tahoma", 9, 0, 0, 1);
    c->Init();
  }
  const Bounds before[] = {Of(stretch), Of(corner), Of(still)};
  RECT outer;
  GetWindowRect(form->Window->Handle(), &outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;

  RECT doubled{outer.left, outer.top, outer.left + 2 * w, outer.top + 2 * h};
  SendMessageW(form->Window->Handle(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
               reinterpret_cast<LPARAM>(&doubled));
  EXPECT_EQ(form->Window->Dpi(), 2 * dpi);
  EXPECT_EQ(form->Window->Width(), 2 * w);
  TTestCtl* const all[] = {stretch, corner, still};
  for (int i = 0; i < 3; ++i) {
    const Bounds b = before[i];
    EXPECT_EQ(Of(all[i]), (Bounds{2 * b.left, 2 * b.top, 2 * b.width, 2 * b.height})) << i;
    EXPECT_EQ(all[i]->Window->Dpi(), 2 * dpi) << i;
    EXPECT_EQ(FontHeight(all[i]), FontHeightAtDpi(9, 2 * dpi)) << i;
  }
  // The anchors keep the doubled gaps: a growth moves and stretches by itself.
  form->Window->SetSize(2 * w + 37, 2 * h + 23);
  EXPECT_EQ(Of(stretch).width, 2 * before[0].width + 37);
  EXPECT_EQ(Of(corner).left, 2 * before[1].left + 37);
  EXPECT_EQ(Of(corner).top, 2 * before[1].top + 23);
  EXPECT_EQ(Of(still),
            (Bounds{2 * before[2].left, 2 * before[2].top, 2 * before[2].width, 2 * before[2].height}));

  SendMessageW(form->Window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&outer));
  EXPECT_EQ(form->Window->Width(), w);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Of(all[i]), before[i]) << i;
    EXPECT_EQ(FontHeight(all[i]), FontHeightAtDpi(9, dpi)) << i;
  }
}

// A child form is a top-level window of its own: its parent's DPI change
// leaves it to its own WM_DPICHANGED.
TEST_F(Dpi, AChildFormKeepsItsDpiWhenItsParentChanges) {
  TNUMainForm* form = AddForm();
  form->Init();
  TNUMainForm* child = AddForm(form->Window.get(), 200, 150);
  child->Init();
  TTestCtl* inChild = AddCtl(child, 20, 30, 80, 20);
  inChild->Init();
  const int dpi = form->Window->Dpi();
  const Bounds before = Of(inChild);
  const int childWidth = child->Window->Width();
  SendMessageW(form->Window->Handle(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), 0);
  EXPECT_EQ(form->Window->Dpi(), 2 * dpi);
  EXPECT_EQ(child->Window->Dpi(), dpi);
  EXPECT_EQ(child->Window->Width(), childWidth);
  EXPECT_EQ(Of(inChild), before);
}

}  // namespace
