// Links, events, forward requests, data requests and reads with fallbacks.
#include <gtest/gtest.h>

#include "tests/core/Recorder.h"

namespace {

using Seen = std::vector<std::string>;

// Pins the rules by which a value travels over links: firing an event, forwarding it from inside
// an action, pulling a value from a source, and reading an input with fallbacks. One TData is
// passed by reference along the way, so a target's changes come back to the sender unless a copy
// was fired. Dispatch is a global switch, which tests turn on for their own scope with
// LiveDispatch; tests without it check what happens while it is off.
TEST(Dispatch, OffUntilEnabledAndAfterDisabled) {
  Recorder r;
  TEventLink link = MakeLink<&Recorder::ActReplace>(0, &r);
  TData v = MakeInt(1);
  FireEvent(link, v);
  EXPECT_TRUE(r.Seen.empty());
  EXPECT_EQ(v.Kind, Int);  // the sender's value is not changed
  {
    LiveDispatch on;
    FireEvent(link, v);
    EXPECT_EQ(v.StrValue, "replaced");
  }
  TData w = MakeInt(2);
  FireEvent(link, w);
  // The one entry comes from the fire inside the block. LiveDispatch's destructor has turned
  // dispatch off again, so the last fire reached nobody.
  EXPECT_EQ(r.Seen.size(), 1u);
  EXPECT_EQ(DataToInt(w), 2);
}

TEST(Dispatch, UnlinkedSlotIsASilentNoOp) {
  LiveDispatch on;
  TEventLink none;
  TData v = MakeStr("x");
  FireEvent(none, v);
  EXPECT_EQ(v.StrValue, "x");
  TData p = MakeInt(3);
  // An unlinked pull leaves no sign of itself: the 3 simply stays. PullDataMarked is the variant
  // that tells the caller.
  PullData(none, p);
  EXPECT_EQ(DataToInt(p), 3);
}

TEST(Dispatch, IndexReachesTheTarget) {
  LiveDispatch on;
  Recorder r;
  TEventLink link;
  MakeLink<&Recorder::ActRecord>(5, link, &r);
  FireInt(link, 1);
  EXPECT_EQ(r.Seen, Seen{"r:1@5"});
}

TEST(Fire, CopyLeavesTheSenderUntouched) {
  LiveDispatch on;
  Recorder r;
  TEventLink link = MakeLink<&Recorder::ActReplace>(0, &r);
  TData v = MakeStr("mine");
  FireCopy(link, v);
  EXPECT_EQ(v.StrValue, "mine");
  FireEvent(link, v);
  EXPECT_EQ(v.StrValue, "replaced");
}

TEST(Forward, ToAnUnlinkedSlotLeavesTheValueWithoutTheFlag) {
  LiveDispatch on;
  Recorder a;
  TEventLink link = MakeLink<&Recorder::ActForwardInt>(0, &a);
  TData v = MakeInt(41);
  FireEvent(link, v);
  // The action adds 1 and asks to forward to a slot with no target. The loop must still take the
  // flag off, or the sender would get back a Kind that is not plain Int.
  EXPECT_EQ(v.Kind, Int);
  EXPECT_EQ(v.IntValue, 42);
}

TEST(Forward, NestedFireRunsBeforeTheForwardedTarget) {
  LiveDispatch on;
  Seen order;
  Recorder a, nested, b;
  a.Name = "a";
  nested.Name = "nested";
  b.Name = "b";
  MakeLink<&Recorder::ActRecord>(0, a.Out, &nested);
  MakeLink<&Recorder::ActRecord>(0, a.Next, &b);
  // The action fires Out at once with a value of its own, but its forward is only a request left
  // in v, followed after the action returns. So v ends as forwarded, not nested.
  TEventLink link = MakeLink<&Recorder::ActFireThenForward>(0, &a);
  TData v = MakeInt(1);
  FireEvent(link, v);
  EXPECT_EQ(nested.Seen, Seen{"nested:nested"});
  EXPECT_EQ(b.Seen, Seen{"b:forwarded"});
  EXPECT_EQ(v.StrValue, "forwarded");
}

// Every forward is taken by the loop after the action returned, so the stack
// does not grow with the chain.
struct ChainLink : TObj {
  TEventLink Next;
  static inline const char* Deepest = nullptr;
  static inline const char* Shallowest = nullptr;
  void Act(TData& v, uint16_t) {
    // The address of a local variable stands for the current stack depth; the two static pointers
    // keep the extremes over all links.
    char here;
    if (!Deepest || &here < Deepest) Deepest = &here;
    if (!Shallowest || &here > Shallowest) Shallowest = &here;
    ForwardInt(v, Next, v.IntValue + 1);
  }
};

TEST(Forward, AMillionLinkChainRunsAtConstantStackDepth) {
  LiveDispatch on;
  constexpr int kLinks = 1'000'000;
  // Sized once and never grown, because the links hold pointers to the elements.
  std::vector<ChainLink> chain(kLinks);
  // The last element's Next stays unlinked and ends the chain. Its action still adds 1, so the
  // result equals kLinks.
  for (int i = 0; i + 1 < kLinks; ++i) MakeLink<&ChainLink::Act>(0, chain[i].Next, &chain[i + 1]);
  TEventLink first = MakeLink<&ChainLink::Act>(0, &chain[0]);
  TData v = MakeInt(0);
  FireEvent(first, v);
  EXPECT_EQ(v.IntValue, kLinks);
  // Equal extremes mean that every action ran at the same depth. Nested calls would have needed a
  // million frames.
  EXPECT_EQ(ChainLink::Shallowest, ChainLink::Deepest);
}

TEST(Forward, SetsTheStatedFields) {
  TEventLink target;
  TData next = MakeInt(9);
  TData v = MakeStr("s");
  v.Next = &next;
  v.IntValue = 4;
  // Called outside any event, so no loop follows the request and its fields can be inspected as
  // written.
  ForwardNull(v, target);
  EXPECT_EQ(v.Kind, Empty | ForwardFlag);
  EXPECT_EQ(v.Forward, &target);
  EXPECT_EQ(v.Next, &next);  // ForwardNull keeps the other fields
  ForwardInt(v, target, 3);
  EXPECT_EQ(v.Kind, Int | ForwardFlag);
  // Unlike ForwardNull, ForwardInt replaces the whole value and drops the chained one.
  EXPECT_EQ(v.Next, nullptr);
  ForwardData(v, target, next);
  EXPECT_EQ(v.Kind, Int | ForwardFlag);
  EXPECT_EQ(v.IntValue, 9);
  ForwardStr(v, target, "t");
  EXPECT_EQ(v.Kind, Str | ForwardFlag);
  EXPECT_EQ(v.StrValue, "t");
}

TEST(Pull, MarkedOnUnlinkedKeepsTheOtherFields) {
  TEventLink none;
  TData v = MakeInt(12);
  PullDataMarked(v, none);
  EXPECT_EQ(v.Kind, Unlinked);
  EXPECT_EQ(v.IntValue, 12);
}

TEST(Pull, StrAndIntThroughASource) {
  LiveDispatch on;
  Recorder src;
  src.Answer = MakeStr("42abc");
  TEventLink link = MakeLink<&Recorder::VarAnswer>(0, &src);
  EXPECT_EQ(PullStr(link), "42abc");
  // Text converts by its leading digits, so 42abc reads as 42.
  EXPECT_EQ(PullInt(link), 42);
  EXPECT_EQ(PullStr(TEventLink{}), "");
  EXPECT_EQ(PullInt(TEventLink{}), 0);
}

TEST(ReadStr, FallbackOrder) {
  LiveDispatch on;
  TEventLink none;
  TData a = MakeInt(5);
  // With no link and no usable default, the incoming value is taken and a is left Empty. When a
  // default or a link supplies the result, as below, a stays unread for the next input.
  EXPECT_EQ(ReadStr(a, none, ""), "5");
  EXPECT_EQ(a.Kind, Empty);

  a = MakeInt(5);
  EXPECT_EQ(ReadStr(a, none, "x"), "x");
  EXPECT_EQ(a.Kind, Int);

  Recorder src;
  src.Answer = MakeStr("linked");
  TEventLink link = MakeLink<&Recorder::VarAnswer>(0, &src);
  EXPECT_EQ(ReadStr(a, link, "x"), "linked");
  EXPECT_EQ(a.Kind, Int);

  TData empty;
  EXPECT_EQ(ReadStr(empty, none, ""), "");
}

TEST(ReadStr, TwoUnlinkedInputsTakeAListInOrder) {
  LiveDispatch on;
  TData second = MakeStr("a");
  TData a = MakeInt(7);
  a.Next = &second;
  TEventLink none;
  // The first read takes the 7 and moves the chained value up into a, where the second read finds
  // it.
  EXPECT_EQ(ReadStr(a, none, ""), "7");
  EXPECT_EQ(ReadStr(a, none, ""), "a");
  EXPECT_EQ(a.Kind, Empty);
}

TEST(ReadStr, LinkedInputWhileDispatchIsOffGivesEmptyNotTheDefault) {
  Recorder src;
  src.Answer = MakeStr("linked");
  TEventLink link = MakeLink<&Recorder::VarAnswer>(0, &src);
  TData a = MakeInt(5);
  // Defaults are for unlinked inputs. This one is linked, so it yields an empty result even though
  // its source cannot be asked.
  EXPECT_EQ(ReadStr(a, link, "x"), "");
  EXPECT_EQ(ReadInt(a, link, 3), 0);
}

TEST(ReadInt, SourceAnsweringUnlinkedFallsBackAsIfUnlinked) {
  LiveDispatch on;
  Recorder src;
  src.Answer.Kind = Unlinked;
  TEventLink link = MakeLink<&Recorder::VarAnswer>(0, &src);
  TData a = MakeInt(9);
  // An answer of Kind Unlinked counts as no link, so the default 4 wins. A default of 0 counts as
  // none, so the next line takes the incoming 9.
  EXPECT_EQ(ReadInt(a, link, 4), 4);
  EXPECT_EQ(ReadInt(a, link, 0), 9);
  EXPECT_EQ(a.Kind, Empty);
}

TEST(ReadData, Precedence) {
  LiveDispatch on;
  TEventLink none;
  Recorder src;
  TData next = MakeInt(2);
  src.Answer = MakeStr("answer");
  src.Answer.Next = &next;  // a request delivers one value only
  TEventLink link = MakeLink<&Recorder::VarAnswer>(0, &src);

  TData a = MakeInt(1);
  a.Next = &next;
  TData def = MakeStr("def");
  // The link wins over the default, and the default over the incoming value; the reads below
  // remove one source at a time.
  TData r = ReadData(a, link, &def);
  EXPECT_EQ(r.StrValue, "answer");
  EXPECT_EQ(r.Next, nullptr);

  r = ReadData(a, none, &def);
  EXPECT_EQ(r.StrValue, "def");

  // Takes the head of the list, 1, cut off from its chain, and leaves a holding the following 2.
  r = ReadData(a, none, nullptr);
  EXPECT_EQ(r.IntValue, 1);
  EXPECT_EQ(r.Next, nullptr);
  EXPECT_EQ(a.IntValue, 2);  // consumed

  TData empty;
  empty.Next = &next;
  // An Empty head is returned as it is; the read does not skip ahead to the 2 chained behind it.
  r = ReadData(empty, none, nullptr);
  EXPECT_EQ(r.Kind, Empty);
  EXPECT_EQ(empty.Next, nullptr);
}

}  // namespace
