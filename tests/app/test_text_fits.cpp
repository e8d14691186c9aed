// The three windows of the program, built in this process as the program
// builds them, at the DPI of the Wine prefix the test runs in: no text of a
// button, check box, label, edit or drop-down list is wider than the room its
// control gives it, measured with the control's own font (WM_GETFONT). The
// items of list and combo boxes are held to what they are at 96 DPI: the
// schemes make them 110 pixels wide, in which the longest sample names and
// bar style names are cut at 96 DPI too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/nuMainForm_3C9C7C0.h"
#include "core/Scheme.h"
#include "tests/support/WinTestSupport.h"
#include "win/nuMainForm.h"
#include "winlib/Dpi.h"
#include "winlib/WideText.h"
#include "winlib/WinObj.h"

namespace {

using winlib::ScaleDpi;

int TextWidth(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The control's font at 96 DPI: its LOGFONT with the height scaled back.
HFONT FontAt96(HFONT font, int dpi) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  lf.lfHeight = winlib::RescaleDpi(lf.lfHeight, dpi, 96);
  return CreateFontIndirectW(&lf);
}

struct Text {
  std::wstring window;  // the form's caption, for the message
  std::wstring text;
  HWND control;
  int room;       // pixels the control gives the text
  bool heldTo96;  // a list item: only what fits at 96 DPI must fit here
};

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  return name;
}

std::wstring ItemText(HWND w, UINT lenMsg, UINT textMsg, int i) {
  const LRESULT n = SendMessageW(w, lenMsg, WPARAM(i), 0);
  if (n <= 0) return {};
  std::wstring s(size_t(n) + 1, L'\0');
  SendMessageW(w, textMsg, WPARAM(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(size_t(n));
  return s;
}

// Every text a control of the form shows, with its room.
void CollectTexts(const std::wstring& window, HWND ctl, int dpi, std::vector<Text>& out) {
  const std::wstring cls = ClassOf(ctl);
  const LONG style = GetWindowLongW(ctl, GWL_STYLE);
  RECT r;
  GetClientRect(ctl, &r);
  const int cw = r.right;
  const int edge = 2 * GetSystemMetrics(SM_CXEDGE);
  if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                     type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    // A check box's square and the gap after it; a push button's raised edge.
    out.push_back({window, testwin::WindowText(ctl), ctl, box ? cw - ScaleDpi(17, dpi) : cw - edge, false});
  } else if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    out.push_back({window, testwin::WindowText(ctl), ctl, cw, false});
  } else if (lstrcmpiW(cls.c_str(), L"Edit") == 0 && !(style & ES_MULTILINE)) {
    out.push_back({window, testwin::WindowText(ctl), ctl, cw - ScaleDpi(2, dpi), false});
  } else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0 &&
             !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
    // The closed box shows any item in its field, left of the drop-down button.
    const int room = cw - GetSystemMetrics(SM_CXVSCROLL) - edge;
    const int n = int(SendMessageW(ctl, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      out.push_back({window, ItemText(ctl, CB_GETLBTEXTLEN, CB_GETLBTEXT, i), ctl, room, true});
  } else if (lstrcmpiW(cls.c_str(), L"ListBox") == 0) {
    const int n = int(SendMessageW(ctl, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      out.push_back({window, ItemText(ctl, LB_GETTEXTLEN, LB_GETTEXT, i), ctl, cw - ScaleDpi(2, dpi), true});
  }
}

class TextFits : public ::testing::Test {
 protected:
  void SetUp() override {
    DisableDispatch();
    scheme = std::make_unique<TClassMainForm_3C9C7C0>();
    MainScheme = scheme.get();
  }
  void TearDown() override {
    DisableDispatch();
    scheme.reset();
    MainScheme = nullptr;
    winlib::FreeAppWindow();
  }
  // The main form and the two child forms, each with its controls' texts.
  std::vector<Text> Texts(int& forms) {
    std::vector<Text> out;
    std::vector<winlib::TWinObj*> todo{scheme->Form->Window.get()};
    forms = 0;
    while (!todo.empty()) {
      winlib::TWinObj* form = todo.back();
      todo.pop_back();
      ++forms;
      const std::wstring caption = testwin::WindowText(form->Handle());
      for (int i = 0; i < form->ChildCount(); ++i) {
        winlib::TWinObj* c = form->Child(i);
        if (c->IsForm())
          todo.push_back(c);
        else if (c->Handle())
          CollectTexts(caption, c->Handle(), form->Dpi(), out);
      }
    }
    return out;
  }
  void ExpectTextsFit();
  std::unique_ptr<TClassMainForm_3C9C7C0> scheme;
};

void TextFits::ExpectTextsFit() {
  int forms = 0;
  const std::vector<Text> texts = Texts(forms);
  EXPECT_EQ(forms, 3);
  const int dpi = scheme->Form->Window->Dpi();
  size_t checked = 0, lists = 0;
  for (const Text& t : texts) {
    if (t.text.empty()) continue;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(t.control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const int width = TextWidth(font, t.text);
    if (t.heldTo96) {
      HFONT at96 = FontAt96(font, dpi);
      const bool fitsAt96 = TextWidth(at96, t.text) <= winlib::RescaleDpi(t.room, dpi, 96);
      DeleteObject(at96);
      if (!fitsAt96) continue;
      ++lists;
    }
    ++checked;
    EXPECT_LE(width, t.room) << "\"" << winlib::Utf8(t.text) << "\" in \"" << winlib::Utf8(t.window)
                             << "\" at " << dpi << " DPI";
  }
  // Every button, label, check box and edit of the three windows, the items
  // of their drop-down lists and the colour names of the main window's list.
  EXPECT_GT(checked, 200u);
  EXPECT_GT(lists, 150u);
}

TEST_F(TextFits, NoTextIsWiderThanItsControl) { ExpectTextsFit(); }

// Each window told by WM_DPICHANGED that it is now on a monitor of twice the
// DPI (Wine sends none: it has one DPI): the controls and fonts it scales
// still fit, measured at the new DPI.
TEST_F(TextFits, NoTextIsWiderAfterTheWindowsMoveToTwiceTheDpi) {
  std::vector<winlib::TWinObj*> forms{scheme->Form->Window.get()};
  for (int i = 0; i < forms[0]->ChildCount(); ++i)
    if (forms[0]->Child(i)->IsForm()) forms.push_back(forms[0]->Child(i));
  ASSERT_EQ(forms.size(), 3u);
  const int dpi = forms[0]->Dpi();
  // The colour boxes of "Grid seting" draw their items at a fixed height.
  std::vector<std::pair<HWND, LRESULT>> ownerDrawn;
  for (winlib::TWinObj* f : forms)
    for (int i = 0; i < f->ChildCount(); ++i)
      if (HWND c = f->Child(i)->Handle())
        if (ClassOf(c) == L"ComboBox" && (GetWindowLongW(c, GWL_STYLE) & CBS_OWNERDRAWFIXED))
          ownerDrawn.emplace_back(c, SendMessageW(c, CB_GETITEMHEIGHT, 0, 0));
  ASSERT_EQ(ownerDrawn.size(), 2u);
  for (winlib::TWinObj* f : forms) {
    RECT r;
    GetWindowRect(f->Handle(), &r);
    RECT twice{r.left, r.top, r.left + 2 * (r.right - r.left), r.top + 2 * (r.bottom - r.top)};
    SendMessageW(f->Handle(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), reinterpret_cast<LPARAM>(&twice));
    ASSERT_EQ(f->Dpi(), 2 * dpi);
  }
  for (const auto& [box, height] : ownerDrawn) {
    EXPECT_EQ(height, ScaleDpi(20, dpi));
    EXPECT_EQ(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0), 2 * height);
  }
  ExpectTextsFit();
}

}  // namespace
