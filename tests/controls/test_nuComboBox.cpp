// The combo box on a real "COMBOBOX": auto-selection, VarIndex, the user's
// selection (handled from a posted message), typing in the edit field, and an
// open list wide enough for its items.
#include <algorithm>

#include "controls/nuComboBox.h"
#include "tests/controls/support_lists.h"

using Items = std::vector<std::string>;

class ComboBoxTest : public ListFormTest {
 protected:
  std::unique_ptr<TNUComboBox> MakeCombo(uint8_t editable, const char* strings, uint8_t sort = 0) {
    return Make<TNUComboBox>(
        [&](TNUComboBox& c) {
          c.Editable = editable;
          c.Strings = strings;
          c.Text = "ComboBox";
          c.Sort = sort;
          c.OnClick = Clicks.Link();
          c.OnChange = Changes.Link();
          c.OnChangeText = Texts.Link();
        },
        120, 150);
  }
  ListProbe Clicks, Changes, Texts;
};

TEST_F(ComboBoxTest, DropDownListSelectsItemZeroAndReportsTheUsersChoice) {
  auto combo = MakeCombo(0, "FLAT\r\nFLATSHADOW\r\n3D\r\n3DLIGHT\r\nIMAGE\r\nIMAGETILED");
  Live();
  HWND w = combo->Window->Handle();
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & CBS_DROPDOWNLIST);
  EXPECT_EQ(combo->Window->ItemCount(), 6);
  TData index;
  combo->VarIndex(index, 0);
  EXPECT_EQ(DescribeList(index), "i:0");
  EXPECT_TRUE(Clicks.Seen.empty());

  // Arrow down: the native control changes the selection and reports
  // CBN_SELCHANGE; the component handles it once the control has finished.
  const UINT scan = MapVirtualKeyA(VK_DOWN, 0);
  SendMessageA(w, WM_KEYDOWN, VK_DOWN, LPARAM(1 | (scan << 16)));
  EXPECT_TRUE(Clicks.Seen.empty());  // posted, not yet handled
  RunUntilIdle();
  EXPECT_EQ(Clicks.Seen, (Items{"i:1,i:0"}));
  combo->VarIndex(index, 0);
  EXPECT_EQ(DescribeList(index), "i:1");
  EXPECT_TRUE(Texts.Seen.empty());
}

TEST_F(ComboBoxTest, EditableShowsTextSelectsNothingAndReportsTyping) {
  auto combo = MakeCombo(1, "SOLID\r\nDASH\r\nDOT");
  Live();
  HWND w = combo->Window->Handle();
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & CBS_DROPDOWN);
  EXPECT_EQ(combo->Window->Text(), "ComboBox");
  TData index;
  combo->VarIndex(index, 0);
  EXPECT_EQ(DescribeList(index), "i:-1");

  HWND edit = FindWindowExA(w, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  TypeText(edit, "ab");
  EXPECT_EQ(Texts.Seen, (Items{"s:a", "s:ab"}));

  SendKey(edit, VK_DOWN);  // from the edit field the arrow picks a list item
  ASSERT_EQ(Clicks.Seen.size(), 1u);
  EXPECT_EQ(Clicks.Seen[0], "i:" + std::to_string(combo->Window->CurIndex()) + ",i:0");
}

TEST_F(ComboBoxTest, ActAddOnAnEmptyListSelectsWithoutOnClick) {
  auto combo = MakeCombo(0, "");
  const TEventLink add = MakeLink<&TNUWinList::ActAdd>(0, combo.get());
  Live();
  TData index;
  combo->VarIndex(index, 0);
  EXPECT_EQ(DescribeList(index), "i:-1");
  FireStr(add, "first");
  RunUntilIdle();
  EXPECT_EQ(combo->Window->CurIndex(), 0);
  EXPECT_EQ(Changes.Seen, (Items{"e"}));
  EXPECT_TRUE(Clicks.Seen.empty());
}

TEST_F(ComboBoxTest, SortedAddSelectsTheSortedPosition) {
  auto combo = MakeCombo(0, "m\r\nz", 1);
  combo->SelectAdded = 1;
  Live();
  EXPECT_EQ(combo->AddItem("n"), 1);
  TData v = MakeStr("a");
  combo->ActAdd(v, 0);
  EXPECT_EQ(NativeItems(combo->Window->Handle()), (Items{"a", "m", "n", "z"}));
  EXPECT_EQ(combo->Window->CurIndex(), 0);
}

TEST_F(ComboBoxTest, ItemsReadBackAsText) {
  auto combo = MakeCombo(0, "SOLID\r\nDASH\r\nDOT\r\nDASHDOT\r\nNONE");
  Live();
  TData v;
  combo->VarText(v, 0);
  EXPECT_EQ(v.StrValue.str(), "SOLID\r\nDASH\r\nDOT\r\nDASHDOT\r\nNONE");
  TData ignored = MakeInt(5);
  combo->ActClear(ignored, 0);
  EXPECT_EQ(combo->Window->ItemCount(), 0);
  combo->VarIndex(v, 0);
  EXPECT_EQ(DescribeList(v), "i:-1");
}

// The widest text of a combo's open list in the list's own font.
int WidestItem(HWND combo, HWND list) {
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (int i = 0, n = int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < n; ++i) {
    wchar_t text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &size);
    widest = std::max(widest, int(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return widest;
}

// The main window's bar style list at its 110 pixels: closed it keeps that width;
// open, every item fits its list ("BAR_FLAT_GRADIENT1" and "...2" whole), also after
// a longer item is added.
TEST_F(ComboBoxTest, TheOpenListIsWideEnoughForItsLongestItem) {
  auto combo =
      MakeCombo(0,
                "BAR_FLAT\r\nBAR_FLAT_GRADIENT1\r\nBAR_FLAT_GRADIENT2\r\nBAR_HOVER\r\nCOLUMN_FLAT\r\n"
                "BAR_3D\r\nBAR_3D_GRADIENT\r\nCOLUMN_3D\r\nCOLUMN_3D_GRADIENT");
  Live();
  HWND w = combo->Window->Handle();
  SetWindowPos(w, nullptr, 0, 0, 110, 21, SWP_NOMOVE | SWP_NOZORDER);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(w, &info));
  for (const char* added : {"", "A MUCH LONGER BAR STYLE NAME THAN ANY"}) {
    if (*added) {
      TData d = MakeStr(added);
      combo->ActAdd(d, 0);
    }
    SendMessageW(w, CB_SHOWDROPDOWN, TRUE, 0);
    RunUntilIdle();
    RECT list{}, closed{};
    GetClientRect(info.hwndList, &list);
    GetWindowRect(w, &closed);
    const int widest = WidestItem(w, info.hwndList);
    EXPECT_GE(list.right - 4, widest) << added;  // the client area is left of a scroll bar
    EXPECT_EQ(closed.right - closed.left, 110) << added;
    SendMessageW(w, CB_SHOWDROPDOWN, FALSE, 0);
    RunUntilIdle();
  }
}
