// The list box on a real "LISTBOX": selection by the user's clicks, the
// wheel without scroll bar, multi-select toggling, sorting.
#include "controls/nuListBox.h"
#include "tests/controls/support_lists.h"

using Items = std::vector<std::string>;

namespace {
// Drives a native list box by clicks, keys, wheel messages and direct calls, and compares what the
// list reports with the native state. A test builds its list with Make, calls Live, and then acts
// on the window handle or the list's own methods. Events are gathered by a ListProbe as short
// texts, where i: marks a number and s: a string.
std::string Names(int n) {
  std::string s;
  // The last name ends in a line break too, and it must not add an empty item: Names(174) is
  // expected to give exactly 174.
  for (int i = 0; i < n; ++i) s += "Colour" + std::to_string(i) + "\r\n";
  return s;
}
void ClickItem(HWND w, int i) {
  // Item 150 lies outside the view at first, and a click needs a point inside the window. The
  // rectangle is asked for after scrolling, because an item near the end cannot always become the
  // top one.
  SendMessageA(w, LB_SETTOPINDEX, WPARAM(i), 0);
  RECT r;
  SendMessageA(w, LB_GETITEMRECT, WPARAM(i), LPARAM(&r));
  ClickAt(w, r.left + 5, (r.top + r.bottom) / 2);
}
LRESULT Top(HWND w) { return SendMessageA(w, LB_GETTOPINDEX, 0, 0); }
}  // namespace

class ListBoxTest : public ListFormTest {
 protected:
  ListProbe Clicks;
};

TEST_F(ListBoxTest, NoInitialSelectionAndClicksReportTheIndex) {
  auto list = Make<TNUListBox>([&](TNUListBox& l) {
    l.Strings = Names(174);
    l.VScrollBar = 1;
    l.OnClick = Clicks.Link();
  });
  Live();
  HWND w = list->Window->Handle();
  EXPECT_EQ(list->Window->ItemCount(), 174);
  EXPECT_EQ(list->Window->CurIndex(), -1);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(SendMessageA(w, LB_GETHORIZONTALEXTENT, 0, 0), 200);
  ClickItem(w, 3);
  ClickItem(w, 150);
  // Moving the selection with the keyboard, from 150 to 151, is reported just like a click.
  SendKey(w, VK_DOWN);
  EXPECT_EQ(Clicks.Seen, (Items{"i:3,i:0", "i:150,i:0", "i:151,i:0"}));
}

TEST_F(ListBoxTest, SelectionAsTextCarriesTheFileName) {
  auto list = Make<TNUListBox>([&](TNUListBox& l) {
    l.Strings = "Pizza_TelaTanques.rmc\r\nBarras_TelaAlarmes.rmc\r\nDonutAndXY_TelaAlarmes.rmc";
    l.SelectionAsText = 1;
    l.VScrollBar = 1;
    l.OnClick = Clicks.Link();
  });
  Live();
  ClickItem(list->Window->Handle(), 1);
  EXPECT_EQ(Clicks.Seen, (Items{"s:Barras_TelaAlarmes.rmc,i:0"}));
}

TEST_F(ListBoxTest, WheelWithoutScrollBarScrollsByTheWheelLines) {
  ListProbe wheel;
  auto list = Make<TNUListBox>([&](TNUListBox& l) {
    l.Strings = Names(100);
    l.OnMouseWheel = wheel.Link();
  });
  Live();
  HWND w = list->Window->Handle();
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  UINT lines = 0;
  // Lines per wheel notch are a user setting, so the expected positions are derived from it: with
  // 3 lines the top index goes 3, 6, 3, 0, 0.
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_GT(lines, 0u);
  Wheel(w, -120);  // toward the user
  EXPECT_EQ(Top(w), LRESULT(lines));
  Wheel(w, -120);
  EXPECT_EQ(Top(w), LRESULT(2 * lines));
  Wheel(w, 120);
  EXPECT_EQ(Top(w), LRESULT(lines));
  Wheel(w, 120);
  Wheel(w, 120);  // at the top: stays at 0
  EXPECT_EQ(Top(w), 0);
  // The last notch scrolls nothing but is still reported.
  EXPECT_EQ(wheel.Seen, (Items{"i:-120", "i:-120", "i:120", "i:120", "i:120"}));
}

TEST_F(ListBoxTest, MultiSelectToggles) {
  auto list = Make<TNUListBox>([&](TNUListBox& l) {
    l.Strings = Names(5);
    l.MultiSelect = 1;
    l.OnClick = Clicks.Link();
  });
  Live();
  HWND w = list->Window->Handle();
  auto selected = [&](int i) { return SendMessageA(w, LB_GETSEL, WPARAM(i), 0) > 0; };
  list->SelectItem(2);
  EXPECT_TRUE(selected(2));
  list->SelectItem(2);
  EXPECT_FALSE(selected(2));
  list->SelectItem(1);
  // Valid indexes are 0 to 4. The -1 matters most, since LB_SETSEL takes it to mean all items.
  for (int bad : {-1, 5, 1000}) list->SelectItem(bad);  // no item changes
  EXPECT_EQ(SendMessageA(w, LB_GETSELCOUNT, 0, 0), 1);
  EXPECT_TRUE(selected(1));
  ClickItem(w, 3);  // a click toggles too, and is reported
  ClickItem(w, 3);
  EXPECT_FALSE(selected(3));
  // Only the two clicks are counted; the SelectItem calls above changed the selection without
  // firing OnClick.
  EXPECT_EQ(Clicks.Seen.size(), 2u);
}

TEST_F(ListBoxTest, SortedListAddsAtTheSortedPosition) {
  auto list = Make<TNUListBox>([&](TNUListBox& l) {
    l.Strings = "b\r\nd";
    l.Sort = 1;
    l.SelectAdded = 1;
  });
  Live();
  TData v = MakeStr("c");
  TData seven = MakeInt(7);
  // The value chained behind the text becomes the new item's data, so seven has to live until
  // ActAdd returns.
  v.Next = &seven;
  list->ActAdd(v, 0);
  EXPECT_EQ(NativeItems(list->Window->Handle()), (Items{"b", "c", "d"}));
  // Both the selection and the data must follow the sorted position 1, not the end of the list.
  EXPECT_EQ(list->Window->CurIndex(), 1);
  EXPECT_EQ(list->Window->ItemData(1), 7);
}
