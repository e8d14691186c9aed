// Caret and selection positions under a double-byte ANSI code page (932): the
// controls are Unicode windows, so every position is in UTF-16 units while
// the program's texts are UTF-8 bytes; lines, selections and replacements
// must not mix the two, whatever the system's code page. Runs with
// LC_ALL=ja_JP.UTF-8, which gives the Wine process the ANSI code page 932.
#include "controls/nuComboBox.h"
#include "controls/nuMemo.h"
#include "tests/controls/support_lists.h"

namespace {

// Three bytes a character in UTF-8, one UTF-16 unit, two bytes in code page 932.
const std::string kJapanese = "日本語;5";
const std::string kShow = "表示";

class DbcsPositions : public ListFormTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "the test needs LC_ALL=ja_JP.UTF-8";
    ListFormTest::SetUp();
  }
  std::unique_ptr<TNUMemo> MakeMemo(const std::string& text) {
    return Make<TNUMemo>([&](TNUMemo& m) {
      m.Text = AnsiString(text);
      m.ScrollBars = 2;
      m.Editable = 1;
    });
  }
  static std::pair<DWORD, DWORD> Selection(HWND w) {
    DWORD s = 0, e = 0;
    SendMessageA(w, EM_GETSEL, WPARAM(&s), LPARAM(&e));
    return {s, e};
  }
};

TEST_F(DbcsPositions, MemoLinesSelectionsAndAppends) {
  auto memo = MakeMemo(kJapanese + "\r\n" + kShow + "\r\nabc");
  Live();
  winlib::TWinObj& w = *memo->Window;
  HWND h = w.Handle();
  EXPECT_EQ(w.TextEnd(), 5 + 2 + 2 + 2 + 3);  // characters and breaks, not the 24 bytes
  // Lines read whole, whatever their byte count.
  EXPECT_EQ(w.ItemText(0), kJapanese);
  EXPECT_EQ(w.ItemText(1), kShow);
  EXPECT_EQ(w.ItemText(2), "abc");
  // A line's selection runs from its start to the next line's start.
  const std::pair<int, std::pair<DWORD, DWORD>> selections[] = {{0, {0, 7}}, {1, {7, 11}}, {2, {11, 14}}};
  for (const auto& [line, sel] : selections) {
    memo->SelectItem(line);
    EXPECT_EQ(Selection(h), sel) << "line " << line;
  }
  // Replacing a line keeps the others whole.
  memo->ReplaceItem(MakeInt(1), MakeStr("x"));
  EXPECT_EQ(w.Text(), kJapanese + "\r\nx\r\nabc");
  memo->ReplaceItem(MakeInt(2), MakeStr(AnsiString(kShow)));
  EXPECT_EQ(w.Text(), kJapanese + "\r\nx\r\n" + kShow);
  // An append goes after the last character, after a line of double-byte text.
  TData v = MakeStr(AnsiString(kJapanese));
  memo->ActAdd(v, 0);
  EXPECT_EQ(w.Text(), kJapanese + "\r\nx\r\n" + kShow + "\r\n" + kJapanese);
  EXPECT_EQ(w.ItemText(3), kJapanese);
  TData all;
  memo->VarText(all, 0);
  EXPECT_EQ(all.StrValue.str(), w.Text());
}

TEST_F(DbcsPositions, ListItemsReadWhole) {
  auto combo = Make<TNUComboBox>([&](TNUComboBox& c) { c.Strings = AnsiString(kJapanese + "\r\n" + kShow); });
  EXPECT_EQ(combo->Window->ItemText(0), kJapanese);
  EXPECT_EQ(combo->Window->ItemText(1), kShow);
  TData all;
  combo->VarText(all, 0);
  EXPECT_EQ(all.StrValue.str(), kJapanese + "\r\n" + kShow);
}

}  // namespace
