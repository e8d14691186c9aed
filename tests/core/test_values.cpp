// Values: making, converting, lists and the string utilities.
#include <gtest/gtest.h>

#include "core/Share.h"

namespace {

// The helper's name hides the kind of the same name inside this namespace, so the kind has to be
// written as ::Real.
TData Real(double v) {
  TData d;
  d.Kind = ::Real;
  d.RealValue = v;
  return d;
}
// Sets the kind alone and leaves the other fields at their defaults.
TData Kind(uint8_t k) {
  TData d;
  d.Kind = k;
  return d;
}

// Reads one optional sign and then digits up to the first other character; a leading space already
// ends it, so " 3" gives 0. Overflow wraps modulo 2 to the 32: 4294967297 gives 1, and 99999999999
// less 23 times 4294967296 gives 1215752191.
TEST(DataToInt, StringsFollowThePrefixRule) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"+7", 7},
      {"-5", -5},
      {"007", 7},
      {"12abc", 12},
      {" 3", 0},
      {"", 0},
      {"1.9", 1},
      {"-", 0},
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},
      {"+-3", 0},
      {"99999999999", 1215752191},
  };
  for (const auto& c : cases) EXPECT_EQ(DataToInt(MakeStr(c.text)), c.expected) << c.text;
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Results beyond 32 bits keep
// their low part: 4294967296 + 5 gives 5.
TEST(DataToInt, RealsRoundHalfToEvenModulo2To32) {
  const struct {
    double v;
    int32_t expected;
  } cases[] = {
      {2.5, 2},
      {-2.5, -2},
      {3.5, 4},
      {-0.5, 0},
      {2.5000001, 3},
      {4294967296.0 + 5, 5},
      {2147483648.0, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(DataToInt(Real(c.v)), c.expected) << c.v;
}

// The neutral answers differ by target: empty text, 0, index -1, and true for a bool. Kind 5 is
// treated the same way as Empty and Unlinked.
TEST(Conversions, NeutralAnswersForEmptyAndUnlinked) {
  for (uint8_t k : {uint8_t(Empty), uint8_t(Unlinked), uint8_t(5)}) {
    EXPECT_EQ(DataToStr(Kind(k)), "") << int(k);
    EXPECT_EQ(DataToInt(Kind(k)), 0) << int(k);
    EXPECT_EQ(DataToIndex(Kind(k)), -1) << int(k);
    EXPECT_TRUE(DataToBool(Kind(k))) << int(k);
  }
}

// The text "0" and the real 0.0 both count as true; callers that want false must supply an Int 0.
TEST(DataToBool, FalseOnlyForIntZero) {
  EXPECT_FALSE(DataToBool(MakeInt(0)));
  EXPECT_TRUE(DataToBool(MakeInt(-1)));
  EXPECT_TRUE(DataToBool(MakeStr("0")));
  EXPECT_TRUE(DataToBool(MakeStr("")));
  EXPECT_TRUE(DataToBool(Real(0.0)));
}

// Index 0 is a real position, so text without a number must not fall back to it: "abc" gives -1
// where DataToInt would give 0. A zero is accepted from "0", "00" and "0x", but not from "-0".
TEST(DataToIndex, StringsGiveMinusOneUnlessANumber) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {{"0", 0}, {"00", 0}, {"abc", -1}, {"-0", -1}, {"5x", 5}, {"", -1}, {"-3", -3}, {"0x", 0}};
  for (const auto& c : cases) EXPECT_EQ(DataToIndex(MakeStr(c.text)), c.expected) << c.text;
  EXPECT_EQ(DataToIndex(MakeInt(7)), 7);
  EXPECT_EQ(DataToIndex(Real(2.5)), 2);
}

TEST(DataToStr, IntegersPrintShortest) {
  EXPECT_EQ(DataToStr(MakeInt(0)), "0");
  EXPECT_EQ(DataToStr(MakeInt(-42)), "-42");
  EXPECT_EQ(DataToStr(MakeInt(INT32_MIN)), "-2147483648");
}

// Fifteen significant digits are kept and the last is rounded, so 2/3 ends in 7 and
// 999999999999999.9, which has sixteen, becomes 1000000000000000. Large and tiny values are
// written out with zeros, and minus zero loses its sign.
TEST(DataToStr, RealsPrintFifteenDigitsWithoutExponent) {
  const struct {
    double v;
    const char* expected;
  } cases[] = {
      {1.5, "1.5"},
      {100, "100"},
      {0.00001, "0.00001"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789.123456789, "123456789.123457"},
      {-2.5, "-2.5"},
      {5e12, "5000000000000"},
      {0.1, "0.1"},
      {1e-20, "0.00000000000000000001"},
      {1e20, "100000000000000000000"},
      {-0.0, "0"},
      {999999999999999.9, "1000000000000000"},
      {0.5, "0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataToStr(Real(c.v)), c.expected) << c.v;
}

// Changing the kind does not wipe the old contents: the text survives IntData and the 5 survives
// NullData. Kind must therefore be checked before a field is read. Next is cleared both times,
// which cuts off any list behind the value.
TEST(MakingValues, KeepsOtherFieldsAndClearsLinks) {
  TData next = MakeInt(9);
  TData d = MakeStr("old");
  d.Next = &next;
  IntData(d, 5);
  EXPECT_EQ(d.Kind, Int);
  EXPECT_EQ(d.StrValue, "old");  // the string lives on until overwritten
  EXPECT_EQ(d.Next, nullptr);
  d.Next = &next;
  NullData(d);
  EXPECT_EQ(d.Kind, Empty);
  EXPECT_EQ(d.IntValue, 5);
  EXPECT_EQ(d.Next, nullptr);
}

// Two owners and one text address show that copying a value does not copy its characters.
TEST(AnsiString, CopiesShareTheText) {
  TData a = MakeStr(std::string(1000, 'x'));
  TData b = a;
  EXPECT_EQ(a.StrValue.use_count(), 2);
  EXPECT_EQ(b.StrValue.c_str(), a.StrValue.c_str());
}

TEST(Lists, ConsumingTheHeadWalksTheList) {
  TData third = MakeStr("c");
  TData second = MakeInt(2);
  second.Next = &third;
  TData head = MakeInt(1);
  head.Next = &second;
  EXPECT_EQ(DataToStr(head), "1");
  // Moves the next node's contents into head itself, so a caller keeps using the same variable.
  // After the last node head becomes Empty, which marks the end of the list.
  ConsumeHead(head);
  EXPECT_EQ(DataToStr(head), "2");
  ConsumeHead(head);
  EXPECT_EQ(DataToStr(head), "c");
  ConsumeHead(head);
  EXPECT_EQ(head.Kind, Empty);
}

// The Empty node is copied as the end mark, and the 3 behind it is left out. The copied nodes are
// separate from the source, so the copy has to be released with FreeDataList; that drops the nodes
// but keeps the head's own value.
TEST(Lists, CopyOwnsItsNodesAndStopsAtEmpty) {
  TData n3 = MakeInt(3);
  TData n2;  // Empty: ends the list for readers
  n2.Next = &n3;
  TData n1 = MakeStr("b");
  n1.Next = &n2;
  TData head = MakeInt(1);
  head.Next = &n1;

  TData copy;
  CopyDataList(copy, head);
  ASSERT_NE(copy.Next, nullptr);
  EXPECT_NE(copy.Next, &n1);
  EXPECT_EQ(copy.Next->StrValue, "b");
  ASSERT_NE(copy.Next->Next, nullptr);
  EXPECT_EQ(copy.Next->Next->Kind, Empty);
  EXPECT_EQ(copy.Next->Next->Next, nullptr);
  FreeDataList(copy);
  EXPECT_EQ(copy.Next, nullptr);
  EXPECT_EQ(DataToInt(copy), 1);
}

// Without a separator the token is the whole text and the source stays as it was, so a loop that
// waits for an empty rest would not end on "abc". With "a;" the rest does become empty.
TEST(CutToken, SplitsAtTheFirstCharacter) {
  const struct {
    const char* s;
    const char* token;
    const char* rest;
  } cases[] = {{"abc", "abc", "abc"},         {"a;", "a", ""}, {";b", "", "b"},
               {"1950;83;x", "1950", "83;x"}, {"", "", ""},    {"1950г;83", "1950г", "83"},
               {"Ωμέγα;😀;", "Ωμέγα", "😀;"}};
  for (const auto& c : cases) {
    // The token starts with junk to show that it is overwritten even when the source is empty.
    std::string s = c.s, token = "junk";
    CutToken(s, ';', token);
    EXPECT_EQ(token, c.token) << c.s;
    EXPECT_EQ(s, c.rest) << c.s;
  }
}

// Texts are UTF-8: a byte beyond ASCII is part of a character, never a cut point.
TEST(CutToken, NeverSplitsAMultiByteCharacter) {
  std::string s = "гв;x", token;  // D0 B3 D0 B2
  // D0 is the first byte of both letters. Cutting there would leave half a character, so the call
  // acts as if the separator were not found.
  CutToken(s, '\xD0', token);
  EXPECT_EQ(token, "гв;x");
  EXPECT_EQ(s, "гв;x");
}

// FirstChar answers a whole character, or a single byte when the sequence is broken. Utf8Prefix
// gives the number of bytes, at most max, that ends on a character boundary: "aЖ" with room for 2
// gives 1, since the second letter needs two bytes. Stray continuation bytes do not shrink the
// result to nothing; five of them with a limit of 4 give 4.
TEST(Utf8Text, FirstCharAndPrefixKeepCharactersWhole) {
  EXPECT_EQ(FirstChar(""), "");
  EXPECT_EQ(FirstChar(";x"), ";");
  EXPECT_EQ(FirstChar("Жx"), "Ж");
  EXPECT_EQ(FirstChar("漢x"), "漢");
  EXPECT_EQ(FirstChar("😀x"), "😀");
  EXPECT_EQ(FirstChar("\xD0x"), "\xD0");     // a lead byte without its continuation
  EXPECT_EQ(FirstChar("\xF0\x9F"), "\xF0");  // a sequence cut short
  const struct {
    const char* s;
    size_t max, want;
  } cases[] = {
      {"abc", 2, 2}, {"abc", 9, 3}, {"aЖ", 2, 1}, {"aЖ", 3, 3},        {"漢", 1, 0},
      {"漢", 2, 0},  {"😀", 3, 0},   {"😀a", 4, 4}, {"a\x80\x80", 2, 2}, {"\x80\x80\x80\x80\x80", 4, 4}};
  for (const auto& c : cases) EXPECT_EQ(Utf8Prefix(c.s, c.max), c.want) << c.s << " " << c.max;
}

// Positions count from 1 and 0 means not found. The start position itself is searched too, so from
// 3 the second "b" turns up at 4. An empty search text is never found.
TEST(PosFrom, OneBasedSearch) {
  EXPECT_EQ(PosFrom("b", "abcb", 1), 2u);
  EXPECT_EQ(PosFrom("b", "abcb", 3), 4u);
  EXPECT_EQ(PosFrom("b", "abcb", 5), 0u);
  EXPECT_EQ(PosFrom("", "abc", 1), 0u);
  EXPECT_EQ(PosFrom("x", "abc", 1), 0u);
}

// The search goes on behind the inserted text. Otherwise "a" replaced by "aa" would keep finding
// its own output and never end.
TEST(ReplaceAll, InsertedTextIsNotSearchedAgain) {
  std::string s = "100%%";
  ReplaceAll(s, "%%", "%");
  EXPECT_EQ(s, "100%");
  EXPECT_EQ(s.size(), 4u);
  s = "aaa";
  ReplaceAll(s, "a", "aa");
  EXPECT_EQ(s, "aaaaaa");
  s = "a-b-c";
  ReplaceAll(s, "-", "");
  EXPECT_EQ(s, "abc");
}

// At 0 the callback refuses, so the search resumes at 1, where "xx" matches again and is replaced,
// giving "xy". The positions passed to the callback count from 0, unlike those of PosFrom.
TEST(ReplaceAll, RefusedOccurrenceStaysAndSearchGoesOnOneLater) {
  std::vector<size_t> asked;
  auto refuseFirst = [](void* user, const std::string&, size_t pos) {
    auto* v = static_cast<std::vector<size_t>*>(user);
    v->push_back(pos);
    return v->size() > 1;
  };
  std::string s = "xxx";
  ReplaceAll(s, "xx", "y", refuseFirst, &asked);
  EXPECT_EQ(s, "xy");
  EXPECT_EQ(asked, (std::vector<size_t>{0, 1}));
}

// The 36 is half of 72 and rounds to the nearest pixel: size 8 at 96 dpi gives 804 / 72 = 11,
// negated to -11. AssignUniqueId fills in only an id that is 0, so 77 is kept and uses up no
// number.
TEST(Utilities, FontSizeToHeightAndUniqueIds) {
  EXPECT_EQ(FontSizeToHeight(8), -((8 * ScreenDpiY() + 36) / 72));
  EXPECT_EQ(FontSizeToHeight(0), 0);
  int32_t a = 0, b = 0, c = 77;
  AssignUniqueId(a);
  AssignUniqueId(b);
  AssignUniqueId(c);
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, 77);
  const TFontRec f = MakeFontRec("Tahoma", 8, 1, 0x00FF0000, 204);
  EXPECT_EQ(f.Name, "Tahoma");
  EXPECT_EQ(f.CharSet, 204);
}

}  // namespace
