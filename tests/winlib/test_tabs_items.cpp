// Tab navigation with real key input, tab order insertion, and the native
// list item operations of COMBOBOX, LISTBOX and EDIT windows.
#include "tests/winlib/Fixture.h"

using winlib::TWinObj;

namespace {

using Tabs = WinLibTest;
using Items = WinLibTest;

TEST_F(Tabs, SettingATabOrderMovesTheSiblingsAtOrAfterItUp) {
  TabForm f;
  TWinObj* a = f.Add(0);  // positions in creation order: 1, 2, 3
  TWinObj* b = f.Add(0);
  TWinObj* c = f.Add(0);
  EXPECT_EQ(a->TabOrder(), 1);
  EXPECT_EQ(c->TabOrder(), 3);
  c->SetTabOrder(1);  // first; the siblings at 1 or after move up
  EXPECT_EQ(c->TabOrder(), 1);
  EXPECT_EQ(a->TabOrder(), 2);
  EXPECT_EQ(b->TabOrder(), 3);
  f.Form->EnableTabNavigation();
  f.Form->Show();
  a->Focus();
  EXPECT_EQ(f.Form->TabNavigate(true), b);
  EXPECT_EQ(f.Form->TabNavigate(true), c);  // wraps to the lowest
  EXPECT_EQ(f.Form->TabNavigate(true), a);
}

TEST_F(Tabs, TabInsideAnEditableComboMovesOn) {
  TabForm f;
  TWinObj* a = f.Add(0);
  f.C.push_back(TWinObj::NewControl(f.Form.get(), "COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN));
  TWinObj* combo = f.C.back().get();
  TWinObj* b = f.Add(0);
  f.Form->EnableTabNavigation();
  f.Form->Show();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
  ASSERT_NE(info.hwndItem, nullptr);
  SetFocus(info.hwndItem);  // the user clicked into the combo's text
  ASSERT_TRUE(combo->Focused());
  SendMessageA(info.hwndItem, WM_KEYDOWN, VK_TAB, 1);
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
}

// Item operations that behave alike on a combo box and a list box.
class ListItems : public WinLibTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListItems, AddInsertReplaceKeepValuesAndSelection) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto list = TWinObj::NewControl(form.get(), GetParam(), "", WS_VISIBLE);
  EXPECT_EQ(list->AddItem("one"), 0);
  EXPECT_EQ(list->AddItem("three"), 1);
  EXPECT_EQ(list->InsertItem(1, "two"), 1);
  ASSERT_EQ(list->ItemCount(), 3);
  list->SetItemData(1, -1);
  list->SetItemData(2, 77);
  list->SetCurIndex(2);
  list->ReplaceItem(2, "THREE");
  EXPECT_EQ(list->ItemText(2), "THREE");
  EXPECT_EQ(list->ItemData(2), 77);
  EXPECT_EQ(list->ItemData(1), -1);
  EXPECT_EQ(list->CurIndex(), 2);
  EXPECT_EQ(list->ItemText(5), "");
  // Item texts are UTF-8: the control holds them as UTF-16, characters
  // outside every ANSI code page included, and gives them back unchanged.
  list->SetItemData(list->AddItem("Глав Ωμέγα 漢字 😀"), 5);
  EXPECT_EQ(list->ItemText(3), "Глав Ωμέγα 漢字 😀");
  const bool combo = list->ClassName() == "COMBOBOX";
  wchar_t native[64] = {};
  SendMessageW(list->Handle(), combo ? CB_GETLBTEXT : LB_GETTEXT, 3, reinterpret_cast<LPARAM>(native));
  EXPECT_STREQ(native, L"Глав Ωμέγα 漢字 😀");
  list->DeleteItem(0);
  EXPECT_EQ(list->ItemText(0), "two");
  list->ClearItems();
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_EQ(list->CurIndex(), -1);
}
INSTANTIATE_TEST_SUITE_P(Native, ListItems, ::testing::Values("COMBOBOX", "LISTBOX"));

TEST_F(Items, EditLinesAreItems) {
  auto form = TWinObj::NewForm(nullptr, "F");
  auto memo = TWinObj::NewControl(form.get(), "EDIT", "",
                                  WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
  memo->SetText("alpha\r\nbeta\r\ngamma");
  EXPECT_EQ(memo->ItemCount(), 3);
  EXPECT_EQ(memo->ItemText(1), "beta");
  EXPECT_EQ(memo->InsertItem(0, "x"), -1);
  EXPECT_EQ(memo->ItemData(0), 0);
  memo->ReplaceItem(1, "BETA\r\n");
  EXPECT_EQ(memo->Text(), "alpha\r\nBETA\r\ngamma");
  memo->ReplaceItem(2, "end");  // the last line runs to the end of the text
  EXPECT_EQ(memo->Text(), "alpha\r\nBETA\r\nend");
  memo->AddItem("\r\nmore");
  EXPECT_EQ(memo->ItemText(3), "more");
  memo->ClearItems();
  EXPECT_EQ(memo->Text(), "");
}

}  // namespace
