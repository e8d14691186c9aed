// The label on the native STATIC control: clicks with or without the text,
// hover colour and underline, auto-size, alignment.
#include "controls/nuLabel.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

// Each test builds its label through Make, which gives it a fixed position, font and caption, lets
// the test's callback change properties, and then runs Init and Idle. The mouse is simulated by
// messages sent straight to the label's handle, so hover tests do not depend on where the real
// pointer is. Results are read from two sides: events collected by the fixture's Rec, and the
// state of the native window, such as its style, font and size.
class LabelTest : public FormTest {
 protected:
  std::unique_ptr<TNULabel> Make(const char* caption, void (*setup)(TNULabel&) = nullptr) {
    auto l = std::make_unique<TNULabel>(Parent());
    l->Left = 10;
    l->Top = 10;
    l->Width = 110;
    l->Height = 15;
    l->Color = winlib::clBtnFace;
    l->Font = MakeFontRec("Arial", 10, 0, 0x000080, 1);
    l->Caption = caption;
    l->SetAlignment(0);
    l->SetAutoSize(false);
    // The callback comes after the defaults and before Init, so a test can override
    // SetAutoSize(false), for instance, and Init already sees the new value.
    if (setup) setup(*l);
    l->Init();
    Idle();
    return l;
  }
  static HWND H(TNULabel& l) { return l.Window->Handle(); }
  static void Enter(TNULabel& l) {
    SendMessageA(H(l), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    Idle();
  }
  static void Leave(TNULabel& l) {
    SendMessageA(H(l), WM_MOUSELEAVE, 0, 0);
    Idle();
  }
};

TEST_F(LabelTest, NativeStaticWithItsText) {
  auto l = Make("Load file");
  char cls[32] = {};
  GetClassNameA(H(*l), cls, sizeof cls);
  EXPECT_STREQ(cls, "Static");
  EXPECT_EQ(l->Window->Text(), "Load file");
  // The low 16 bits hold the styles particular to the window class: SS_NOTIFY 0x100, SS_NOPREFIX
  // 0x80 and SS_LEFTNOWORDWRAP 0x0C add up to 0x018C. An ampersand in a caption is therefore shown
  // as it stands.
  EXPECT_EQ(l->Window->Style() & 0xFFFF, 0x018Cu);
}

TEST_F(LabelTest, ClickSendsTextOrEmpty) {
  auto plain = Make("Load file");
  auto texted = Make("MyChart.rmc", [](TNULabel& l) { l.ClickSendsText = 1; });
  Rec.Watch(plain->OnClick, 1);
  Rec.Watch(texted->OnClick, 2);
  ClickAt(H(*plain), 3, 3);
  ClickAt(H(*texted), 3, 3);
  ASSERT_EQ(Rec.Seen.size(), 2u);
  EXPECT_EQ(Rec.Seen[0].Kind, Empty);
  EXPECT_EQ(Rec.Seen[1].Kind, Str);
  EXPECT_EQ(Rec.Seen[1].Str, "MyChart.rmc");
  // The current window text, not the Caption property.
  texted->Window->SetText("4 regions.rmc");
  ClickAt(H(*texted), 3, 3);
  EXPECT_EQ(Rec.Seen.back().Str, "4 regions.rmc");
}

TEST_F(LabelTest, HoverColourAndUnderline) {
  auto l = Make("hover", [](TNULabel& x) {
    x.HoverColor = 0x0000FF;
    x.HoverUnderline = 1;
  });
  Rec.Watch(l->OnMouseEnter, 1);
  Rec.Watch(l->OnMouseLeave, 2);
  Enter(*l);
  EXPECT_EQ(l->Window->Font().Desc().Color, 0x0000FFu);
  EXPECT_TRUE(l->Window->Font().Desc().Underline);
  LOGFONTA lf{};
  // Asks the control itself for its font, since a changed description in the wrapper would not
  // prove that the window received it.
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(H(*l), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_TRUE(lf.lfUnderline) << "the window draws with the underlined font";
  Leave(*l);
  EXPECT_EQ(l->Window->Font().Desc().Color, 0x000080u) << "back to the Font property's colour";
  EXPECT_FALSE(l->Window->Font().Desc().Underline);
  ASSERT_EQ(Rec.Seen.size(), 2u);
  EXPECT_EQ(Rec.Seen[0].Index, 1);
  EXPECT_EQ(Rec.Seen[1].Index, 2);

  // Colour only: the underline a font asked for stays.
  auto c = Make("colour", [](TNULabel& x) {
    x.HoverColor = 0x00FF00;
    // HoverUnderline is not set here, so leaving must restore the colour without clearing the
    // underline that comes from the font's own style.
    x.Font.Style = 4;
  });
  Enter(*c);
  Leave(*c);
  EXPECT_TRUE(c->Window->Font().Desc().Underline);
}

TEST_F(LabelTest, WithoutHoverNoEnterOrLeave) {
  auto l = Make("still");
  Rec.Watch(l->OnMouseEnter, 1);
  Rec.Watch(l->OnMouseLeave, 2);
  // Linking the two events is not enough: with neither a hover colour nor a hover underline set,
  // the same messages raise nothing.
  Enter(*l);
  Leave(*l);
  EXPECT_TRUE(Rec.Seen.empty());
  EXPECT_EQ(l->Window->Font().Desc().Color, 0x000080u);
}

TEST_F(LabelTest, AutoSizeFitsTheText) {
  auto fixed = Make("Count");
  auto fit = Make("Count", [](TNULabel& l) { l.SetAutoSize(true); });
  auto longer = Make("A much longer label text", [](TNULabel& l) { l.SetAutoSize(true); });
  EXPECT_EQ(fixed->Window->Width(), 110);
  EXPECT_EQ(fixed->Window->Height(), 15);
  EXPECT_GT(fit->Window->Width(), 10);
  EXPECT_LT(fit->Window->Width(), 110);
  EXPECT_GT(longer->Window->Width(), fit->Window->Width());
  EXPECT_EQ(fit->Window->Height(), longer->Window->Height());
}

// The label measures its characters, not the bytes of their UTF-8 (two for
// each of these), whatever the code page.
TEST_F(LabelTest, AutoSizeFitsTextBeyondAscii) {
  auto fit = Make("ЖЖЖЖ Ωμέγα", [](TNULabel& l) { l.SetAutoSize(true); });
  SIZE want{};
  {
    winlib::TWindowDC dc(H(*fit));
    // Without the label's own font selected, the text would be measured in the context's default
    // font. It is declared after dc, so it is destroyed first, while the context still exists.
    winlib::TSelectObject font(dc.get(), fit->Window->Font().Handle());
    // The length counts UTF-16 units, 4 + 1 + 5 = 10, where the UTF-8 caption has 19 bytes.
    GetTextExtentPoint32W(dc.get(), L"ЖЖЖЖ Ωμέγα", 10, &want);
  }
  EXPECT_NEAR(fit->Window->ClientWidth(), want.cx, 1);
}

TEST_F(LabelTest, Alignment) {
  const std::pair<uint8_t, DWORD> cases[] = {{0, SS_LEFTNOWORDWRAP}, {1, SS_CENTER}, {2, SS_RIGHT}};
  for (auto [a, ss] : cases) {
    auto l = Make("x", [](TNULabel&) {});
    // Set after Init, so the style of an existing window has to change.
    l->SetAlignment(a);
    EXPECT_EQ(l->Window->Style() & SS_TYPEMASK, ss) << int(a);
    // Changing the alignment must keep SS_NOTIFY, because a static control reports clicks to its
    // parent only with that style.
    EXPECT_TRUE(l->Window->Style() & SS_NOTIFY);
  }
  auto l = Make("x");
  l->SetAlignment(7);
  EXPECT_EQ(l->Window->Style() & SS_TYPEMASK, DWORD(SS_LEFTNOWORDWRAP)) << "unknown values change nothing";
}

}  // namespace
