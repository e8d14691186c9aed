// The memo on a real multi-line "EDIT": lines as items, the text's line
// breaks, typing, line selection and replacement, a very large text.
#include "controls/nuMemo.h"
#include "tests/controls/support_lists.h"
#include "tests/controls/support_simple.h"
#include "tests/support/WinTestSupport.h"

using Items = std::vector<std::string>;

class MemoTest : public ListFormTest {
 protected:
  std::unique_ptr<TNUMemo> MakeMemo(const char* text = "", uint8_t scrollBars = 2) {
    return Make<TNUMemo>([&](TNUMemo& m) {
      m.Text = text;
      m.ScrollBars = scrollBars;
      m.Editable = 1;
      m.EdgeMode = 0;
      m.OnChange = Changes.Link();
    });
  }
  ListProbe Changes;
};

TEST_F(MemoTest, InitSetsStylesTextAndLimit) {
  auto memo = MakeMemo("start");
  HWND w = memo->Window->Handle();
  const DWORD style = DWORD(GetWindowLongA(w, GWL_STYLE));
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & ES_READONLY);
  EXPECT_FALSE(style & WS_BORDER);  // EdgeMode 0
  EXPECT_EQ(memo->Window->Text(), "start");
  EXPECT_EQ(SendMessageA(w, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFF);
  auto readOnly = Make<TNUMemo>();
  EXPECT_TRUE(GetWindowLongA(readOnly->Window->Handle(), GWL_STYLE) & ES_READONLY);
}

TEST_F(MemoTest, AddedItemsBecomeLines) {
  auto memo = MakeMemo();
  Live();
  const std::pair<const char*, const char*> steps[] = {
      {"A", "A"}, {"B", "A\r\nB"}, {"", "A\r\nB\r\n\r\n"}, {"C", "A\r\nB\r\n\r\nC"}};
  for (const auto& [item, text] : steps) {
    TData v = MakeStr(item);
    memo->ActAdd(v, 0);
    EXPECT_EQ(memo->Window->Text(), text) << "after adding '" << item << "'";
  }
  TData all;
  memo->VarText(all, 0);
  EXPECT_EQ(all.StrValue.str(), "A\r\nB\r\n\r\nC");
}

TEST_F(MemoTest, VarTextNormalisesBreaks) {
  auto memo = MakeMemo("", 3);
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"A\r\nB\r\n", "A\r\nB"},
      {"A\rB", "A\r\nB"},
      {"A\nB", "A\nB"},
      {"A\r\n\r\n", "A\r\n\r\n"},
      {"1950г;17\r\n1951г;80", "1950г;17\r\n1951г;80"},
      {"Ωμέγα 漢字 😀;1", "Ωμέγα 漢字 😀;1"},
  };
  for (const auto& [text, expected] : cases) {
    memo->Window->SetText(text);
    TData v;
    memo->VarText(v, 0);
    EXPECT_EQ(v.StrValue.str(), expected) << "text '" << text << "'";
  }
}

// Appending leaves the control as a new window text would: caret and view at
// the start, nothing to undo; the control shows again once the loop turns.
TEST_F(MemoTest, AddedRowsLeaveTheViewAtTheTopAndShowWhenTheLoopTurns) {
  auto memo = MakeMemo("typed");
  Live();
  HWND w = memo->Window->Handle();
  SendMessageA(w, EM_SETSEL, 5, 5);
  TypeText(w, "!");
  for (int year = 1950; year <= 2025; ++year) {
    TData v = MakeStr(std::to_string(year) + "г;50");
    memo->ActAdd(v, 0);
  }
  EXPECT_EQ(memo->Window->ItemCount(), 77);
  EXPECT_EQ(memo->Window->ItemText(76), "2025г;50");
  DWORD start = 1, end = 1;
  SendMessageA(w, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  EXPECT_EQ(SendMessageA(w, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(w, EM_CANUNDO, 0, 0), 0);
  testwin::PumpMessages();
  EXPECT_TRUE(IsWindowVisible(w));
  RECT r{};
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE)) << "painted after the loop turned";
}

TEST_F(MemoTest, OnChangeCarriesTheWholeTextAndEmptyAfterActions) {
  auto memo = MakeMemo("x");
  Live();
  HWND w = memo->Window->Handle();
  SendMessageA(w, EM_SETSEL, 1, 1);
  TypeText(w, "yz");
  EXPECT_EQ(Changes.Seen, (Items{"s:xy", "s:xyz"}));
  Changes.Seen.clear();
  TData v = MakeStr("next");
  const TEventLink add = MakeLink<&TNUWinList::ActAdd>(0, memo.get());
  FireEvent(add, v);
  // A multi-line edit reports no change for a new window text (WM_SETTEXT):
  // only the action's own Empty arrives, after the line is in place.
  EXPECT_EQ(Changes.Seen, (Items{"e"}));
  EXPECT_EQ(memo->Window->Text(), "xyz\r\nnext");
  Changes.Seen.clear();
  const TEventLink clear = MakeLink<&TNUWinList::ActClear>(0, memo.get());
  FireNull(clear);
  EXPECT_EQ(Changes.Seen, (Items{"e"}));
  EXPECT_EQ(memo->Window->Text(), "");
}

TEST_F(MemoTest, SelectAndReplaceLines) {
  auto memo = MakeMemo("one\r\ntwo\r\nthree");
  Live();
  HWND w = memo->Window->Handle();
  auto selection = [&] {
    DWORD s = 0, e = 0;
    SendMessageA(w, EM_GETSEL, WPARAM(&s), LPARAM(&e));
    return std::make_pair(int(s), int(e));
  };
  memo->SelectItem(1);
  EXPECT_EQ(selection(), std::make_pair(5, 10));
  memo->SelectItem(2);
  EXPECT_EQ(selection(), std::make_pair(10, 15));
  memo->ReplaceItem(MakeInt(1), MakeStr("TWO"));
  EXPECT_EQ(memo->Window->Text(), "one\r\nTWO\r\nthree");
  memo->ReplaceItem(MakeStr("2"), MakeStr("END"));
  EXPECT_EQ(memo->Window->Text(), "one\r\nTWO\r\nEND");
  for (const TData& bad : {MakeInt(3), MakeInt(-1), MakeStr("abc"), TData{}})
    memo->ReplaceItem(bad, MakeStr("bad"));
  EXPECT_EQ(memo->Window->Text(), "one\r\nTWO\r\nEND");
  memo->SelectItem(99);  // out of range: nothing selected, nothing breaks
  memo->SelectItem(-5);
  EXPECT_EQ(memo->Window->Text(), "one\r\nTWO\r\nEND");

  auto single = MakeMemo("only");
  single->ReplaceItem(MakeInt(0), MakeStr("whole"));
  EXPECT_EQ(single->Window->Text(), "whole");
}

TEST_F(MemoTest, TwoHundredThousandLines) {
  auto memo = MakeMemo("", 3);
  Live();
  std::string text;
  for (int i = 0; i < 200000; ++i)
    text += std::to_string(1950 + i % 76) + "г;" + std::to_string(i % 100) + "\r\n";
  memo->SetStrings(text);
  EXPECT_EQ(memo->Window->ItemCount(), 200001);  // the native control counts the empty last line
  TData v;
  memo->VarText(v, 0);
  EXPECT_EQ(v.StrValue.size(), text.size() - 2);
  EXPECT_EQ(v.StrValue.str(), text.substr(0, text.size() - 2));
  TData more = MakeStr("last");
  memo->ActAdd(more, 0);
  EXPECT_EQ(memo->Window->ItemText(200000), "last");
}

// ActAdd holds the memo's painting until the loop turns; meanwhile the memo
// is still visible to the program, and a hide in between holds.
TEST_F(MemoTest, HeldRedrawKeepsTheVisibilityTheProgramGave) {
  auto other = MakeMemo("first");
  auto memo = MakeMemo("second");
  memo->Window->SetPosition(10, 170);
  Live();
  simple::TRecorder shows;
  shows.Watch(memo->OnShow, 1);
  shows.Watch(memo->OnHide, 2);
  HWND w = memo->Window->Handle();
  struct TStep {
    const char* what;
    bool hide;  // hide right after the ActAdd, before the loop turns
  };
  for (const TStep& s : {TStep{"add", false}, TStep{"add, then hide", true}}) {
    SCOPED_TRACE(s.what);
    memo->Window->Show();
    testwin::PumpMessages();
    shows.Seen.clear();
    TData v = MakeStr("row");
    memo->ActAdd(v, 0);
    // Held: still visible to the program, to BeginUpdate and to Tab navigation.
    EXPECT_TRUE(memo->Window->Visible());
    EXPECT_TRUE(memo->Window->Showing());
    other->Window->Focus();
    Form->Window->EnableTabNavigation();
    EXPECT_EQ(Form->Window->TabNavigate(true), memo->Window.get());
    if (s.hide) memo->Window->Hide();
    testwin::PumpMessages();
    EXPECT_EQ(IsWindowVisible(w) != 0, !s.hide);
    EXPECT_EQ(memo->Window->Visible(), !s.hide);
    if (s.hide) {
      ASSERT_EQ(shows.Seen.size(), 1u);
      EXPECT_EQ(shows.Seen[0].Index, 2) << "OnHide fired";
      EXPECT_FALSE(memo->Window->Focused()) << "a hidden memo gives up the focus";
    } else {
      EXPECT_TRUE(shows.Seen.empty());
    }
  }
}
