// One form holding one of each list control, linked as the application's
// windows link them, driven by the user's input.
#include "controls/nuColorBox.h"
#include "controls/nuComboBox.h"
#include "controls/nuListBox.h"
#include "controls/nuMemo.h"
#include "tests/controls/support_lists.h"

using Items = std::vector<std::string>;

class ListFormWhole : public ListFormTest {};

// Setup and links come first, then Live, then one block of input for each control. The Pull
// helpers read the current state through a link, while the probes hold what the events delivered.
TEST_F(ListFormWhole, EachControlBehavesOnOneForm) {
  ListProbe styles, colours, memoText;
  auto combo = Make<TNUComboBox>(
      [&](TNUComboBox& c) {
        c.Strings = "FLAT\r\nFLATSHADOW\r\n3D";
        c.Text = "ComboBox";
        c.OnClick = styles.Link();
      },
      110, 120);
  auto files = Make<TNUListBox>([&](TNUListBox& l) {
    l.Top = 40;
    l.Strings = "Pizza_TelaTanques.rmc\r\nBarras_TelaAlarmes.rmc\r\nMyChart.rmc";
    l.SelectionAsText = 1;
    l.VScrollBar = 1;
  });
  auto memo = Make<TNUMemo>([&](TNUMemo& m) {
    m.Left = 220;
    m.ScrollBars = 2;
    m.Editable = 1;
    m.OnChange = memoText.Link();
  });
  auto box = Make<TnuColorBox>(
      [&](TnuColorBox& b) {
        b.Top = 200;
        b.Color = winlib::clWindow;
        b.StartColor = 0x808000;
        b.SwatchSize = 16;
        b.ItemHeight = 20;
        b.OnClick = colours.Link();
      },
      85, 200);
  // A chosen file name becomes a memo line; reads go through data links.
  MakeLink<&TNUWinList::ActAdd>(0, files->OnClick, memo.get());
  const TEventLink readMemo = MakeLink<&TNUWinList::VarText>(0, memo.get());
  const TEventLink readColour = MakeLink<&TnuColorBox::VarColor>(0, box.get());
  const TEventLink readStyle = MakeLink<&TNUComboBox::VarIndex>(2, combo.get());
  const TEventLink clearMemo = MakeLink<&TNUWinList::ActClear>(1, memo.get());
  Live();

  // The combo starts at index 0 although its Text is not one of the three items.
  EXPECT_EQ(PullInt(readStyle), 0);
  EXPECT_EQ(PullInt(readColour), 0x808000);
  EXPECT_EQ(PullStr(readMemo).str(), "");

  HWND list = files->Window->Handle();
  RECT r;
  // The item's own rectangle gives the click point, so the test does not depend on the font or row
  // height. Indexes count from 0: rows 1 and 2 are the second and third names.
  SendMessageA(list, LB_GETITEMRECT, 1, LPARAM(&r));
  ClickAt(list, r.left + 4, (r.top + r.bottom) / 2);
  SendMessageA(list, LB_GETITEMRECT, 2, LPARAM(&r));
  ClickAt(list, r.left + 4, (r.top + r.bottom) / 2);
  // The first name added to the empty memo has no line break in front of it.
  EXPECT_EQ(PullStr(readMemo).str(), "Barras_TelaAlarmes.rmc\r\nMyChart.rmc");

  HWND m = memo->Window->Handle();
  // With the caret at the start, the typed text lands before the first line.
  SendMessageA(m, EM_SETSEL, 0, 0);
  memoText.Seen.clear();
  TypeText(m, "1;");
  // Typing may report more than one change, so only the last report is compared, which must hold
  // both characters.
  EXPECT_EQ(memoText.Seen.back(), "s:1;Barras_TelaAlarmes.rmc\r\nMyChart.rmc");

  SendKey(combo->Window->Handle(), VK_DOWN);
  SendKey(combo->Window->Handle(), VK_DOWN);
  // Two presses from index 0 report 1 and then 2, each followed by the item value 0.
  EXPECT_EQ(styles.Seen, (Items{"i:1,i:0", "i:2,i:0"}));
  EXPECT_EQ(PullInt(readStyle), 2);

  SendKey(box->Window->Handle(), VK_UP);  // Teal -> Purple
  // One key press gives two arrivals: the index with the colour chained behind it (8388736 is
  // 0x800080), then the index alone.
  EXPECT_EQ(colours.Seen, (Items{"i:5,i:8388736", "i:5"}));
  EXPECT_EQ(PullInt(readColour), 0x800080);

  memoText.Seen.clear();
  FireNull(clearMemo);
  EXPECT_EQ(PullStr(readMemo).str(), "");
  // Clearing reports an empty value once, where typing reported the whole text.
  EXPECT_EQ(memoText.Seen, (Items{"e"}));
}
