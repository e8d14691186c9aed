// The edit on the native EDIT control: the number rule, typing in number
// mode, the reset to "0", ActSetText, Enter, VarValue and big input.
#include "controls/nuEdit.h"
#include "tests/controls/support_simple.h"

using namespace simple;

namespace {

TEST(EditNumberRule, Table) {
  struct Case {
    const char* Text;
    bool Ok;
    int32_t Value;
  };
  // Results wrap modulo 2^32 and are not refused for size: 4294967296 gives 0, $100000001 gives 1
  // and 4294967295 gives -1. A sign is accepted only before decimal digits, so "-$1" is refused,
  // as are blanks on either side.
  const Case cases[] = {
      {"$1f", true, 31},        {"0x1f", true, 31},      {"-12", true, -12},
      {"+12", true, 12},        {"0", true, 0},          {"007", true, 7},
      {"4294967295", true, -1}, {"4294967296", true, 0}, {"-2147483648", true, INT32_MIN},
      {"$ffffffff", true, -1},  {"$100000001", true, 1}, {"0x", false, 0},
      {"$", false, 0},          {"-", false, 0},         {"+", false, 0},
      {"", false, 0},           {"12a", false, 0},       {" 12", false, 0},
      {"12 ", false, 0},        {"--1", false, 0},       {"-$1", false, 0},
      {"$1g", false, 0},        {"0x1g", false, 0},      {"1x1", false, 0},
      {"$1F", false, 0},  // the rule sees lower-case text only
  };
  for (const Case& c : cases) {
    // No row expects 12345, so finding it afterwards proves that a refused text did not write to
    // the output.
    int32_t v = 12345;
    EXPECT_EQ(ParseEditNumber(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Ok ? c.Value : 12345) << c.Text << " (a refused text leaves the value)";
  }
}

// Rec belongs to the fixture, not to one edit, so tests that make several edits in a loop must
// clear Rec.Seen between rounds.
class EditTest : public FormTest {
 protected:
  // OnChange is watched only after Init, so Rec holds what fires from the Idle call onwards. Init
  // itself runs with the event unlinked.
  std::unique_ptr<TNUEdit> Make(uint8_t mode, const char* text) {
    auto e = std::make_unique<TNUEdit>(Parent());
    e->Left = 10;
    e->Top = 10;
    e->Width = 200;
    e->Height = 20;
    e->Color = winlib::clWindow;
    e->Text = text;
    e->ValueMode = mode;
    e->Init();
    Rec.Watch(e->OnChange, 1);
    Idle();
    return e;
  }
  static HWND H(TNUEdit& e) { return e.Window->Handle(); }
  // The control limits a position past the end to the text length, so the caret lands after the
  // last character whatever the text is.
  static void CaretToEnd(TNUEdit& e) { SendMessageA(H(e), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF); }
  // Pulls through a link as another component would. The result's Kind is Empty when the edit has
  // no value to give, as before Init or while a number is unfinished.
  static TData Pull(TNUEdit& e) {
    TEventLink l;
    MakeLink<&TNUEdit::VarValue>(0, l, &e);
    TData d;
    PullData(l, d);
    return d;
  }
};

TEST_F(EditTest, ReadAndSetBeforeInitDoNothing) {
  // The edit is built without Init, so Window is still null, and both the read and the action have
  // to cope with that.
  TNUEdit e(Parent());
  EXPECT_EQ(Pull(e).Kind, Empty);
  TData v = MakeStr("early");
  e.ActSetText(v, 0);
  EXPECT_EQ(e.Window, nullptr);
}

TEST_F(EditTest, IsANativeEditWithTheGivenStyles) {
  auto e = std::make_unique<TNUEdit>(Parent());
  e->ReadOnly = 1;
  e->Alignment = 1;
  e->MaxLength = 5;
  e->Init();
  char cls[32] = {};
  GetClassNameA(H(*e), cls, sizeof cls);
  EXPECT_STREQ(cls, "Edit");
  const DWORD style = e->Window->Style();
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_RIGHT);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  // The limit is read back from the native control, which shows that MaxLength reached it and is
  // not just kept in the component.
  EXPECT_EQ(SendMessageA(H(*e), EM_GETLIMITTEXT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(H(*e), EM_GETPASSWORDCHAR, 0, 0), 0) << "Password 0 shows the characters";
  auto p = std::make_unique<TNUEdit>(Parent());
  p->Password = 1;
  p->Alignment = 2;
  p->Init();
  EXPECT_NE(SendMessageA(H(*p), EM_GETPASSWORDCHAR, 0, 0), 0);
  EXPECT_TRUE(p->Window->Style() & ES_CENTER);
  EXPECT_FALSE(p->Window->Style() & ES_READONLY);
}

TEST_F(EditTest, NumberModeRefusesLettersAndRestoresTextAndCaret) {
  auto e = Make(TNUEdit::vmNumber, "7");
  EXPECT_TRUE(Rec.Seen.empty()) << "the initial text fires nothing";
  CaretToEnd(*e);
  TypeChars(H(*e), "q");
  EXPECT_EQ(e->Window->Text(), "7");
  // A refused key restores the caret of the last accepted change, not the one just before the key.
  // CaretToEnd had put it at 1, but nothing has been accepted yet, so it goes to 0.
  EXPECT_EQ(Selection(H(*e)), std::make_pair(0, 0)) << "no change accepted yet: caret 0";
  EXPECT_TRUE(Rec.Seen.empty());

  CaretToEnd(*e);
  TypeChars(H(*e), "5");
  ASSERT_EQ(Rec.Seen.size(), 1u);
  EXPECT_EQ(Rec.Seen[0].Kind, Int);
  EXPECT_EQ(Rec.Seen[0].Int, 75);

  // Accepting "75" stored that text with caret 2, and the refused z brings back both without
  // firing.
  TypeChars(H(*e), "z");
  EXPECT_EQ(e->Window->Text(), "75");
  EXPECT_EQ(Selection(H(*e)), std::make_pair(2, 2));
  EXPECT_EQ(Rec.Seen.size(), 1u);
}

TEST_F(EditTest, TypedNumbersFireTheirValues) {
  struct Case {
    const char* Typed;
    std::vector<int32_t> Fired;
    const char* Shown;
  };
  // A lone "$", "+" or "-" stays in the field but fires nothing and is not stored as accepted
  // text. In "+x5" the x is therefore refused back to the empty text, the plus is lost, and 5
  // gives "5". In "$1F" the field keeps the capital F and still fires 31, although ParseEditNumber
  // refuses upper case, so the edit has to lower the text before parsing it.
  const Case cases[] = {
      {"$1F", {1, 31}, "$1F"},
      {"0x1f", {0, 1, 31}, "0x1f"},
      {"-12", {-1, -12}, "-12"},
      {"1 2", {1, 12}, "12"},
      {"+x5", {5}, "5"},
      {"99999999999", {}, nullptr},
      {"--", {}, ""},  // a refused key brings back the last accepted text: the initial one
  };
  for (const Case& c : cases) {
    auto e = Make(TNUEdit::vmNumber, "");
    SendMessageA(H(*e), EM_SETSEL, 0, -1);
    TypeChars(H(*e), std::string(1, c.Typed[0]));
    TypeChars(H(*e), c.Typed + 1);
    std::vector<int32_t> fired = Rec.Ints();
    if (c.Shown) {
      EXPECT_EQ(fired, c.Fired) << c.Typed;
      EXPECT_EQ(e->Window->Text(), c.Shown) << c.Typed;
    } else {
      // Out of 32-bit range: every step wraps, nothing is refused.
      ASSERT_EQ(fired.size(), 11u);
      // 99999999999 less 23 times 4294967296 leaves 1215752191. Each of the 11 digits fires once
      // on the way there.
      EXPECT_EQ(fired.back(), 1215752191);
    }
    Rec.Seen.clear();
  }
}

TEST_F(EditTest, LoneMinusStaysAsTheStartOfANumber) {
  auto e = Make(TNUEdit::vmNumber, "42");
  // Selecting everything makes the minus replace "42" instead of being inserted beside it.
  SendMessageA(H(*e), EM_SETSEL, 0, -1);
  TypeChars(H(*e), "-");
  EXPECT_EQ(e->Window->Text(), "-");
  EXPECT_TRUE(Rec.Seen.empty());
  // A lone minus is not a number yet, so the read gives no value, neither 0 nor the earlier 42.
  EXPECT_EQ(Pull(*e).Kind, Empty);
  EXPECT_EQ(e->Window->Text(), "-") << "reading does not undo the minus either";
  TypeChars(H(*e), "3");
  ASSERT_EQ(Rec.Ints(), std::vector<int32_t>{-3});
  const TData d = Pull(*e);
  EXPECT_EQ(d.Kind, Int);
  EXPECT_EQ(d.IntValue, -3);
}

TEST_F(EditTest, EmptiedNumberFieldShowsZero) {
  // The field goes to "0" in both rounds. NotifyZeroReset decides only whether OnChange reports
  // that 0.
  for (uint8_t notify : {0, 1}) {
    auto e = Make(TNUEdit::vmNumber, "7");
    e->NotifyZeroReset = notify;
    SendMessageA(H(*e), EM_SETSEL, 0, -1);
    PressKey(H(*e), VK_DELETE);
    EXPECT_EQ(e->Window->Text(), "0");
    // LastText has to follow the reset, or the refused k below would bring back "7" instead of
    // "0".
    EXPECT_EQ(e->LastText, "0");
    if (notify) {
      ASSERT_EQ(Rec.Seen.size(), 1u);
      EXPECT_EQ(Rec.Seen[0].Kind, Int);
      EXPECT_EQ(Rec.Seen[0].Int, 0);
    } else {
      EXPECT_TRUE(Rec.Seen.empty());
    }
    Rec.Seen.clear();
    // A letter now brings the "0" back.
    CaretToEnd(*e);
    TypeChars(H(*e), "k");
    EXPECT_EQ(e->Window->Text(), "0");
    EXPECT_TRUE(Rec.Seen.empty());
  }
}

TEST_F(EditTest, SetTextKeepsTheCaretAndReportsLikeTyping) {
  auto t = Make(TNUEdit::vmText, "Numbra chart");
  EXPECT_TRUE(Rec.Seen.empty());
  SendMessageA(H(*t), EM_SETSEL, 3, 3);
  TData v = MakeStr("another caption");
  t->ActSetText(v, 0);
  Idle();
  EXPECT_EQ(t->Window->Text(), "another caption");
  // Setting a whole new text would normally move the native caret, so the edit has to put it back
  // at 3.
  EXPECT_EQ(Selection(H(*t)), std::make_pair(3, 3));
  ASSERT_EQ(Rec.Seen.size(), 1u);
  EXPECT_EQ(Rec.Seen[0].Kind, Str);
  EXPECT_EQ(Rec.Seen[0].Str, "another caption");

  // DataText, when linked, gives the text instead of the arriving value.
  TRecorder src;
  src.Answer = MakeStr("from the link");
  MakeLink<&TRecorder::VarAnswer>(0, t->DataText, &src);
  TData ignored = MakeStr("arrived");
  t->ActSetText(ignored, 0);
  EXPECT_EQ(t->Window->Text(), "from the link");
}

TEST_F(EditTest, SetTextOfANonNumberKeepsTheLastNumber) {
  auto e = Make(TNUEdit::vmNumber, "7");
  TData eight = MakeInt(8);
  e->ActSetText(eight, 0);
  EXPECT_EQ(Rec.Ints(), std::vector<int32_t>{8});
  // The caret is moved to 1 to show that undoing the junk text keeps it there and does not send it
  // to 0.
  SendMessageA(H(*e), EM_SETSEL, 1, 1);
  TData junk = MakeStr("eight");
  e->ActSetText(junk, 0);
  Idle();
  EXPECT_EQ(e->Window->Text(), "8");
  EXPECT_EQ(Rec.Ints(), std::vector<int32_t>{8});
  EXPECT_EQ(Selection(H(*e)), std::make_pair(1, 1));
}

TEST_F(EditTest, EnterUnlinkedGoesToOnKeyDownAndIsSwallowed) {
  auto e = Make(TNUEdit::vmText, "abc");
  TRecorder keys;
  keys.Watch(e->OnKeyDown, 2);
  keys.Watch(e->OnChar, 3);
  e->Window->Focus();
  PressKey(H(*e), VK_RETURN);
  ASSERT_EQ(keys.Seen.size(), 1u);
  EXPECT_EQ(keys.Seen[0].Index, 2);
  EXPECT_EQ(keys.Seen[0].Int, VK_RETURN);
  EXPECT_EQ(e->Window->Text(), "abc");
  // The next key is an ordinary one again.
  PressKey(H(*e), 'X');
  // The X adds two records, OnKeyDown and then OnChar, where Enter added only OnKeyDown. That
  // makes the character the third record, at index 2.
  ASSERT_EQ(keys.Seen.size(), 3u);
  EXPECT_EQ(keys.Seen[2].Index, 3);
  EXPECT_EQ(keys.Seen[2].Str, "x");
}

TEST_F(EditTest, EnterLinkedFiresTheValueAndClears) {
  for (uint8_t clear : {0, 1}) {
    auto e = Make(TNUEdit::vmText, "Save me");
    e->ClearAfterEnter = clear;
    TRecorder enter;
    enter.Watch(e->OnEnter);
    enter.Watch(e->OnKeyDown, 2);
    enter.Watch(e->OnChar, 3);
    PressKey(H(*e), VK_RETURN);
    ASSERT_EQ(enter.Seen.size(), 1u) << "no OnKeyDown, no OnChar";
    EXPECT_EQ(enter.Seen[0].Str, "Save me");
    EXPECT_EQ(e->Window->Text(), clear ? "" : "Save me");
    EXPECT_TRUE(Rec.Seen.empty()) << "clearing fires no OnChange";
    TypeChars(H(*e), "n");
    // Without clearing, the caret is still at the start, so the n goes in front of the old text.
    // This is also the first OnChange of the round.
    EXPECT_EQ(Rec.Strs().back(), clear ? "n" : "nSave me");
    Rec.Seen.clear();
  }
}

TEST_F(EditTest, AltEnterIsASystemKeyAndFiresNoEnter) {
  auto e = Make(TNUEdit::vmText, "Keep me");
  e->ClearAfterEnter = 1;
  TRecorder enter;
  enter.Watch(e->OnEnter);
  enter.Watch(e->OnKeyDown, 2);
  // Bit 29 of the key message's LPARAM says that Alt is held, and the low 1 is the repeat count.
  // The key-up message also sets bits 30 and 31, for a key that was down and is now released.
  constexpr LPARAM alt = LPARAM(1 | (1 << 29));
  SendMessageA(H(*e), WM_SYSKEYDOWN, VK_RETURN, alt);
  SendMessageA(H(*e), WM_SYSCHAR, '\r', alt);
  SendMessageA(H(*e), WM_SYSKEYUP, VK_RETURN, LPARAM(0xC0000001u | (1u << 29)));
  Idle();
  EXPECT_TRUE(enter.Seen.empty());
  EXPECT_EQ(e->Window->Text(), "Keep me");
  PressKey(H(*e), VK_RETURN);  // the plain Enter still is one
  ASSERT_EQ(enter.Seen.size(), 1u);
  EXPECT_EQ(enter.Seen[0].Str, "Keep me");
}

TEST_F(EditTest, EnterWithAnUnfinishedNumberFiresNothing) {
  auto e = Make(TNUEdit::vmNumber, "5");
  TRecorder enter;
  enter.Watch(e->OnEnter);
  SendMessageA(H(*e), EM_SETSEL, 0, -1);
  // The "$" replaces the 5 and stays as an unfinished number, so Enter has no value to fire. The
  // field is left as it is, and the a then completes "$a", which is 10.
  TypeChars(H(*e), "$");
  PressKey(H(*e), VK_RETURN);
  EXPECT_TRUE(enter.Seen.empty());
  TypeChars(H(*e), "a");
  PressKey(H(*e), VK_RETURN);
  ASSERT_EQ(enter.Seen.size(), 1u);
  EXPECT_EQ(enter.Seen[0].Int, 10);
}

TEST_F(EditTest, VarValueByMode) {
  // Both edits get the same text, so only the mode decides between the string "0x10" and the
  // number 16.
  auto t = Make(TNUEdit::vmText, "0x10");
  auto n = Make(TNUEdit::vmNumber, "0x10");
  const TData dt = Pull(*t), dn = Pull(*n);
  EXPECT_EQ(dt.Kind, Str);
  EXPECT_EQ(dt.StrValue, "0x10");
  EXPECT_EQ(dn.Kind, Int);
  EXPECT_EQ(dn.IntValue, 16);
  // Unreadable text set behind the component's back is undone at once.
  n->Window->SetText("1x");
  // SetText goes straight to the window, past ActSetText, so it is the edit's handling of the
  // change that restores "0x10".
  Idle();
  EXPECT_EQ(n->Window->Text(), "0x10");
  EXPECT_EQ(Pull(*n).IntValue, 16);
}

// Ten megabytes through the number rule; the native control gets a long
// line of 20000 characters, as Wine's EDIT re-measures the whole line on
// every change and needs seconds for 100000 (quadratic in the length).
TEST(EditNumberRule, TenMegabytes) {
  std::string big(10u << 20, '7');
  int32_t v = 0;
  EXPECT_TRUE(ParseEditNumber(big, v));
  // Unsigned arithmetic wraps by definition where signed overflow would be undefined, so this loop
  // gives the expected value modulo 2^32.
  uint32_t expect = 0;
  for (size_t i = 0; i < big.size(); ++i) expect = expect * 10u + 7u;
  EXPECT_EQ(v, int32_t(expect));
  // With the bad character last, the parser must read the whole text before refusing it. The next
  // check puts a digit after it, so a good ending must not hide it.
  big[big.size() - 1] = 'q';
  EXPECT_FALSE(ParseEditNumber(big, v));
  EXPECT_FALSE(ParseEditNumber(big + "0", v));
}

TEST_F(EditTest, LongTextIsKeptAndJunkOfThatSizeUndone) {
  const std::string big(20000, '7');
  auto t = Make(TNUEdit::vmText, "");
  TData v = MakeStr(big);
  t->ActSetText(v, 0);
  Idle();
  EXPECT_EQ(Pull(*t).StrValue.str(), big);
  ASSERT_EQ(Rec.Seen.size(), 1u);
  EXPECT_EQ(Rec.Seen[0].Str, big);
  Rec.Seen.clear();

  auto n = Make(TNUEdit::vmNumber, "3");
  TData digits = MakeStr(big);  // an action takes the value it reads
  n->ActSetText(digits, 0);
  ASSERT_EQ(Rec.Seen.size(), 1u);
  // The wrapped value of the 20000 digits is kept, to show below that the junk did not change what
  // the edit reports.
  const int32_t num = Rec.Seen[0].Int;
  std::string junk = big;
  junk[junk.size() / 2] = '#';
  TData j = MakeStr(junk);
  n->ActSetText(j, 0);
  Idle();
  EXPECT_EQ(n->Window->Text(), big) << "the last accepted text came back";
  EXPECT_EQ(Pull(*n).IntValue, num);
  // A typed key on the long line is handled like any other.
  CaretToEnd(*n);
  TypeChars(n->Window->Handle(), "x");
  EXPECT_EQ(n->Window->Text(), big);
  // The count is still the one from the accepted digits, so neither the junk text nor the typed x
  // fired OnChange.
  EXPECT_EQ(Rec.Seen.size(), 1u);
}

}  // namespace
