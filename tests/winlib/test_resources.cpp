// Every HFONT, HBRUSH and HICON the layer makes is released exactly once:
// forms with controls, colours, fonts and icons leave the process's GDI and
// USER object counts where they were, and each handle seen during a round is
// invalid once its owner has gone. The test run makes NU_FORM_ROUNDS forms one
// after another; bench/winlib's bench_form_handles (scripts/bench.sh) is the
// same code with a thousand, as a stress run outside the tests.
#include "tests/winlib/Fixture.h"

using winlib::TWinObj;

#ifndef NU_FORM_ROUNDS
#define NU_FORM_ROUNDS 20
#endif

namespace {

using Resources = WinLibTest;

struct Seen {
  std::vector<HGDIOBJ> Gdi;
  std::vector<HICON> Icons;
  std::vector<HWND> Windows;
  int EarlyReleased = 0;  // brushes and fonts replaced during the round
};

bool IconAlive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

void OneForm(HICON icon, Seen& seen) {
  auto form = TWinObj::NewForm(nullptr, "F");
  form->SetColor(0x00102030);
  form->SetIcon(icon);
  winlib::AppWindow()->SetIcon(icon);
  HICON first = winlib::AppWindow()->Icon();
  winlib::AppWindow()->SetIcon(icon);  // the previous copy is destroyed
  if (!IconAlive(first)) ++seen.EarlyReleased;
  seen.Icons.push_back(form->Icon());
  seen.Icons.push_back(winlib::AppWindow()->Icon());
  seen.Gdi.push_back(form->BackBrush());
  seen.Windows.push_back(form->Handle());
  seen.Windows.push_back(winlib::AppWindow()->Handle());
  std::vector<std::unique_ptr<TWinObj>> controls;
  for (const char* cls : {"EDIT", "BUTTON", "STATIC", "COMBOBOX", "LISTBOX"}) {
    controls.push_back(TWinObj::NewControl(form.get(), cls, "x", WS_VISIBLE));
    TWinObj& c = *controls.back();
    c.SetColor(winlib::clWindow);
    HGDIOBJ firstBrush = c.BackBrush();
    c.SetColor(0x00FFEEDD);
    if (GetObjectType(firstBrush) == 0) ++seen.EarlyReleased;
    winlib::TFontDesc d;
    d.Name = "Tahoma";
    d.Height = -12;
    c.Font().Assign(d);
    HGDIOBJ firstFont = c.Font().Handle();
    winlib::SetFontStyle(c.Font(), 1);
    if (GetObjectType(firstFont) == 0) ++seen.EarlyReleased;
    c.CanvasFont().Assign(d);
    {
      winlib::TWindowDC dc(c.Handle());
      winlib::TSelectObject sel(dc.get(), c.CanvasFont().Handle());
    }
    seen.Gdi.push_back(c.BackBrush());
    seen.Gdi.push_back(c.Font().Handle());
    seen.Gdi.push_back(c.CanvasFont().Handle());
    seen.Windows.push_back(c.Handle());
  }
  testwin::PumpMessages();
  winlib::FreeAppWindow();
  // controls, then form, go here
}

TEST_F(Resources, FormAfterFormReleasesEveryHandleItMade) {
  HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  Seen warmup;
  OneForm(icon, warmup);  // first use: classes, stock objects and caches are made once
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < NU_FORM_ROUNDS; ++i) {
    Seen seen;
    OneForm(icon, seen);
    ASSERT_EQ(seen.EarlyReleased, 1 + 5 * 2) << "round " << i;
    for (HGDIOBJ h : seen.Gdi) ASSERT_EQ(GetObjectType(h), 0u) << "round " << i;
    for (HICON h : seen.Icons) ASSERT_FALSE(IconAlive(h)) << "round " << i;
    for (HWND h : seen.Windows) ASSERT_FALSE(IsWindow(h)) << "round " << i;
  }
  EXPECT_EQ(winlib::LiveWindowObjects(), 0);
  // Windows counts both; Wine's GetGuiResources answers 0 for both, which
  // is why the handles are also checked one by one above.
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
}

}  // namespace
