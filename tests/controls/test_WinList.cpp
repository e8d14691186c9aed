// The list-control base: the item-list text format, loading, ActAdd,
// ActClear, VarText, OnChange and OnClick, on real list boxes and memos.
#include "controls/nuListBox.h"
#include "controls/nuMemo.h"
#include "tests/controls/support_lists.h"

using Items = std::vector<std::string>;

// One text and the items it must split into. Name is printed when a check fails.
struct FormatCase {
  const char* Name;
  std::string Text;
  Items Parsed;
};

// A CR ends an item and takes a directly following LF with it; any other LF is part of the item.
// Text after the last break is one more item, but nothing after it adds none. In "A\r\r\nB" the
// first CR ends A, the CR LF ends an empty item and B is left over, which gives three items.
const FormatCase kReadCases[] = {
    {"empty", "", {}},
    {"two items", "A\r\nB", {"A", "B"}},
    {"final break adds nothing", "A\r\nB\r\n", {"A", "B"}},
    {"lone LF is a character", "A\nB", {"A\nB"}},
    {"lone CR ends an item", "A\rB", {"A", "B"}},
    {"CR CR LF", "A\r\r\nB", {"A", "", "B"}},
    {"empty lines inside", "A\r\n\r\nB", {"A", "", "B"}},
    {"empty last item", "A\r\n\r\n", {"A", ""}},
    {"only a break", "\r\n", {""}},
    {"LF CR", "A\n\rB", {"A\n", "B"}},
};

TEST(ItemTextFormat, Reading) {
  for (const FormatCase& c : kReadCases) EXPECT_EQ(SplitItems(c.Text), c.Parsed) << c.Name;
}

// A final break is written only when the last item is empty, because reading would lose that item
// otherwise: {"A", ""} becomes "A\r\n\r\n" and reads back as the same two items. A single empty
// item becomes "\r\n", which keeps it distinct from no items.
TEST(ItemTextFormat, Writing) {
  const std::pair<Items, std::string> cases[] = {
      {{}, ""}, {{"A", "B"}, "A\r\nB"}, {{"A", ""}, "A\r\n\r\n"}, {{""}, "\r\n"}, {{"A\nB"}, "A\nB"},
  };
  for (const auto& [items, text] : cases) EXPECT_EQ(JoinItems(items), text);
}

class WinListTest : public ListFormTest {};

TEST_F(WinListTest, LoadingAndVarTextOnRealControls) {
  auto list = Make<TNUListBox>([](TNUListBox& l) { l.VScrollBar = 1; });
  auto memo = Make<TNUMemo>([](TNUMemo& m) {
    m.ScrollBars = 3;
    m.Editable = 1;
  });
  Live();
  // The same two controls serve all cases, so each SetStrings must also remove what the case
  // before it left.
  for (const FormatCase& c : kReadCases) {
    list->SetStrings(c.Text);
    EXPECT_EQ(NativeItems(list->Window->Handle()), c.Parsed) << c.Name;
    TData v;
    list->VarText(v, 0);
    // A list without items still answers with a string, an empty one, and not with an Empty value.
    EXPECT_EQ(v.Kind, Str);
    // The answer is compared with the joined items and not with the input, since the two can
    // differ: "A\r\nB\r\n" comes back as "A\r\nB".
    EXPECT_EQ(v.StrValue.str(), JoinItems(c.Parsed)) << c.Name;

    memo->SetStrings(c.Text);
    TData m;
    memo->VarText(m, 0);
    EXPECT_EQ(m.StrValue.str(), JoinItems(c.Parsed)) << "memo: " << c.Name;
  }
}

TEST_F(WinListTest, SetStringsKeepsTheControlVisibleAndClears) {
  auto list = Make<TNUListBox>([](TNUListBox& l) { l.Strings = "x\r\ny"; });
  auto memo = Make<TNUMemo>([](TNUMemo& m) { m.Text = "old"; });
  Live();
  list->SetStrings("");
  EXPECT_EQ(list->Window->ItemCount(), 0);
  memo->SetStrings("A\r\nB");
  // Redrawing was switched off and on again: both windows are still shown.
  EXPECT_TRUE(IsWindowVisible(list->Window->Handle()));
  EXPECT_TRUE(IsWindowVisible(memo->Window->Handle()));
  EXPECT_EQ(memo->Window->Text(), "A\r\nB");
}

TEST_F(WinListTest, ActAddTakesTextAndItemValue) {
  auto list = Make<TNUListBox>();
  ListProbe source;
  Live();
  // A two-value list: the text, then the item value.
  TData seven = MakeInt(7);
  TData v = MakeStr("first");
  // The chain holds the address of seven, so seven must stay alive until ActAdd returns.
  v.Next = &seven;
  list->ActAdd(v, 0);
  TData alone = MakeStr("second");
  list->ActAdd(alone, 0);
  // Linked inputs win over the arriving value.
  source.Answer = MakeStr("linked");
  MakeLink<&ListProbe::VarAnswer>(0, list->DataText, &source);
  TData ignored = MakeStr("ignored");
  list->ActAdd(ignored, 0);
  EXPECT_EQ(NativeItems(list->Window->Handle()), (Items{"first", "second", "linked"}));
  EXPECT_EQ(list->Window->ItemData(0), 7);
  EXPECT_EQ(list->Window->ItemData(1), 0);
  EXPECT_EQ(list->Window->ItemData(2), 0);
  source.Answer = MakeInt(-5);
  // The text link has to go first: the probe now answers -5, and a linked text would win over
  // "fourth".
  list->DataText = {};
  MakeLink<&ListProbe::VarAnswer>(0, list->DataItemValue, &source);
  TData four = MakeStr("fourth");
  list->ActAdd(four, 0);
  EXPECT_EQ(list->Window->ItemData(3), -5);
  EXPECT_EQ(list->Window->CurIndex(), -1);  // nothing selected without SelectAdded
}

// With AddAtTop the new item takes index 0 and pushes the others down, so SelectAdded must select
// 0 and not the last index, 2. In a memo the new text goes in front, with the line break between
// it and the old text.
TEST_F(WinListTest, AddAtTopAndSelectAdded) {
  auto list = Make<TNUListBox>([](TNUListBox& l) {
    l.Strings = "b\r\nc";
    l.AddAtTop = 1;
    l.SelectAdded = 1;
  });
  auto memo = Make<TNUMemo>([](TNUMemo& m) {
    m.Text = "old";
    m.AddAtTop = 1;
  });
  Live();
  TData v = MakeStr("a");
  list->ActAdd(v, 0);
  EXPECT_EQ(NativeItems(list->Window->Handle()), (Items{"a", "b", "c"}));
  EXPECT_EQ(list->Window->CurIndex(), 0);
  TData m = MakeStr("new");
  memo->ActAdd(m, 0);
  EXPECT_EQ(memo->Window->Text(), "new\r\nold");
}

TEST_F(WinListTest, OnChangeRunsAfterTheActionWithTheItemInPlace) {
  auto list = Make<TNUListBox>();
  ListProbe probe;
  int countSeen = -1;
  // The count is taken inside the event, so 1 after the add and 0 after the clear show that the
  // list had already changed when OnChange ran.
  probe.WhenCalled = [&] { countSeen = list->Window->ItemCount(); };
  list->OnChange = probe.Link();
  // The action reaches the list through a link, as a scheme delivers it.
  const TEventLink add = MakeLink<&TNUWinList::ActAdd>(0, list.get());
  const TEventLink clear = MakeLink<&TNUWinList::ActClear>(0, list.get());
  Live();
  FireStr(add, "item");
  EXPECT_EQ(probe.Seen, (Items{"e"}));
  EXPECT_EQ(countSeen, 1);
  // The value 3 that arrives with the clear has no effect: the whole list is emptied, and the
  // event still carries an empty value.
  FireInt(clear, 3);
  EXPECT_EQ(probe.Seen, (Items{"e", "e"}));
  EXPECT_EQ(countSeen, 0);
}

TEST_F(WinListTest, OnClickCarriesIndexOrTextAndTheItemValue) {
  auto list = Make<TNUListBox>([](TNUListBox& l) {
    l.Strings = "zero\r\none\r\ntwo";
    l.SelectionAsText = 1;
  });
  ListProbe probe;
  list->OnClick = probe.Link();
  Live();
  list->Window->SetItemData(1, -1);
  list->Window->SetItemData(2, 42);
  HWND w = list->Window->Handle();
  RECT r;
  SendMessageA(w, LB_GETITEMRECT, 1, LPARAM(&r));
  ClickAt(w, r.left + 5, (r.top + r.bottom) / 2);
  SendMessageA(w, LB_GETITEMRECT, 2, LPARAM(&r));
  ClickAt(w, r.left + 5, (r.top + r.bottom) / 2);
  // Item value -1: the text alone; otherwise the value chained behind it.
  EXPECT_EQ(probe.Seen, (Items{"s:one", "s:two,i:42"}));
  // The program's own selection changes fire nothing.
  list->SelectItem(0);
  list->SetStrings("x\r\ny");
  // The loop runs before the count is checked, so a notification that was only posted would be
  // noticed too.
  RunUntilIdle();
  EXPECT_EQ(probe.Seen.size(), 2u);
}

TEST_F(WinListTest, BadIndexesChangeNothing) {
  auto list = Make<TNUListBox>([](TNUListBox& l) { l.Strings = "a\r\nb"; });
  Live();
  list->Window->SetItemData(1, 9);
  list->SelectItem(1);
  // A native list box has no message that changes an item's text. Replacing means deleting and
  // inserting, which loses the item value and the selection unless they are carried over.
  list->ReplaceItem(MakeInt(1), MakeStr("B"));
  EXPECT_EQ(NativeItems(list->Window->Handle()), (Items{"a", "B"}));
  EXPECT_EQ(list->Window->ItemData(1), 9);  // the item value and selection survive
  EXPECT_EQ(list->Window->CurIndex(), 1);
  // With two items the valid indexes are 0 and 1, so 2 is the first one past the end. A string and
  // an empty value do not count as index 0 either.
  for (const TData& bad : {MakeInt(2), MakeInt(-1), MakeStr("x"), MakeInt(INT32_MAX), TData{}})
    list->ReplaceItem(bad, MakeStr("no"));
  EXPECT_EQ(NativeItems(list->Window->Handle()), (Items{"a", "B"}));
  // Unlike ReplaceItem, SelectItem does act on a bad index: it removes the selection. Item 1 is
  // selected again before each try, so the -1 can only come from the bad index.
  for (int bad : {2, -7, INT32_MIN}) {
    list->SelectItem(1);
    list->SelectItem(bad);
    EXPECT_EQ(list->Window->CurIndex(), -1) << bad;
  }
}
