// The logic components: hub, do-data, for, random, format.
#include <gtest/gtest.h>

#include "core/nuDoData.h"
#include "core/nuFor.h"
#include "core/nuFormatStr.h"
#include "core/nuHub.h"
#include "core/nuRandom.h"
#include "tests/core/Recorder.h"

namespace {

using Seen = std::vector<std::string>;

// The first target overwrites the value it is handed, yet the second still records "in" and the
// caller's v is unchanged. That holds only while the hub gives each output a copy of its own
// instead of passing one value along.
TEST(Hub, EachOutputGetsItsOwnCopyInOrder) {
  LiveDispatch on;
  TNUHub hub;
  hub.SetCount(2);
  Recorder first, second;
  first.Name = "1";
  second.Name = "2";
  MakeLink<&Recorder::ActReplace>(0, hub.OnOut[0], &first);
  MakeLink<&Recorder::ActRecord>(0, hub.OnOut[1], &second);
  TData v = MakeStr("in");
  hub.ActIn(v, 0);
  EXPECT_EQ(first.Seen, Seen{"1:in"});
  EXPECT_EQ(second.Seen, Seen{"2:in"});
  EXPECT_EQ(v.StrValue, "in");
}

TEST(Hub, CountZeroAndUnlinkedOutputsDoNothing) {
  LiveDispatch on;
  TNUHub hub;
  TData v = MakeInt(1);
  hub.ActIn(v, 0);
  // Three outputs now exist but none is linked, so firing must pass over them and leave v as it
  // was.
  hub.SetCount(3);
  hub.ActIn(v, 0);
  EXPECT_EQ(hub.Count, 3);
  EXPECT_EQ(DataToInt(v), 1);
  // A count above 255 is cut to 255, not wrapped: 300 taken modulo 256 would give 44.
  hub.SetCount(300);
  EXPECT_EQ(hub.Count, 255);
}

// A target that calls the hub again once: the nested call finishes all its
// outputs before the outer one goes on.
struct Reenter : TObj {
  // Both pointers must be set before the first event, since Act uses them without a check.
  TNUHub* Hub = nullptr;
  Seen* Log = nullptr;
  int Depth = 0;
  void Act(TData& v, uint16_t) {
    Log->push_back("reenter:" + DataToStr(v).str());
    // The old value of Depth is tested, so only the first call goes back into the hub. Without
    // this guard the nested call would fire output 0 again and recurse without end.
    if (Depth++ == 0) {
      TData inner = MakeStr("inner");
      Hub->ActIn(inner, 0);
    }
  }
};
struct Logger : TObj {
  Seen* Log = nullptr;
  void Act(TData& v, uint16_t) { Log->push_back("log:" + DataToStr(v).str()); }
};

TEST(Hub, NestedCallRunsCompletelyFirst) {
  LiveDispatch on;
  Seen log;
  TNUHub hub;
  hub.SetCount(2);
  Reenter re;
  re.Hub = &hub;
  re.Log = &log;
  Logger lg;
  lg.Log = &log;
  MakeLink<&Reenter::Act>(0, hub.OnOut[0], &re);
  MakeLink<&Logger::Act>(0, hub.OnOut[1], &lg);
  TData v = MakeStr("outer");
  hub.ActIn(v, 0);
  // The outer call fires output 0, whose target calls the hub with "inner". That call serves both
  // outputs before it returns, so "log:inner" comes ahead of "log:outer". The outer text also
  // survives the nested run, because the inner call works on a separate value.
  EXPECT_EQ(log, (Seen{"reenter:outer", "reenter:inner", "log:inner", "log:outer"}));
}

struct DoDataCase {
  const char* name;
  bool link;         // DataValue linked to a source
  uint8_t answer;    // source answer kind (Str or Unlinked)
  bool storedValue;  // Value holds Int 7
  const char* expected;
  uint8_t expectedKind;
};

// The table fixes the order of choice: a linked source's answer wins over the stored Value, Value
// is used when the source answers Unlinked, and with neither the result is Empty. The arriving
// data is no fallback, which is why the first case expects "".
TEST(DoData, ValueChoice) {
  const DoDataCase cases[] = {
      {"nothing", false, 0, false, "", Empty},
      {"source text", true, Str, true, "edit text", Str},
      {"source unlinked, stored int", true, Unlinked, true, "7", Int},
      {"stored int", false, 0, true, "7", Int},
  };
  for (const auto& c : cases) {
    LiveDispatch on;
    TNUDoData d;
    Recorder src, sink;
    if (c.answer == Str) src.Answer = MakeStr("edit text");
    // The link exists here, but what it leads to reports Unlinked. The stored 7 must then be used
    // just as if DataValue had no link.
    if (c.answer == Unlinked) src.Answer.Kind = Unlinked;
    if (c.link) MakeLink<&Recorder::VarAnswer>(0, d.DataValue, &src);
    if (c.storedValue) d.Value = MakeInt(7);
    MakeLink<&Recorder::ActRecord>(0, d.OnData, &sink);
    TEventLink act = MakeLink<&TNUDoData::ActDo>(0, &d);
    TData v = MakeStr("arriving, never used");
    FireEvent(act, v);
    EXPECT_EQ(sink.Seen, Seen{std::string("r:") + c.expected}) << c.name;
    // The chosen value is also left in the caller's own v, so its kind changes from Str to the
    // kind of the result.
    EXPECT_EQ(v.Kind, c.expectedKind) << c.name;
  }
}

// Events holds one "value=position" text per step. Final holds the last closing event, so a later
// one would overwrite an earlier one.
struct ForRun {
  Seen Events;
  std::string Final;
};

struct ForSink : TObj {
  // Neither pointer has a default; set both before the loop fires, because Step uses them
  // unchecked.
  ForRun* Run;
  TNUFor* Loop;
  void Step(TData& v, uint16_t) {
    // Targets may read the position during a run.
    TData p;
    Loop->VarPosition(p, 0);
    Run->Events.push_back(DataToStr(v).str() + "=" + DataToStr(p).str());
  }
  void Stop(TData& v, uint16_t) { Run->Final = "stop:" + DataToStr(v).str(); }
  void Break(TData&, uint16_t) { Run->Final = "break"; }
};

// Takes arriving by value because firing needs a changeable TData, while the case table is const.
// OnBreak stays unlinked here, so Final can only come from OnStop.
ForRun RunFor(int32_t start, int32_t end, int32_t step, bool includeEnd, bool useInput, TData arriving) {
  LiveDispatch on;
  ForRun run;
  TNUFor f;
  f.Start = start;
  f.End = end;
  f.Step = step;
  f.IncludeEnd = includeEnd;
  f.UseInputData = useInput;
  ForSink sink;
  sink.Run = &run;
  sink.Loop = &f;
  MakeLink<&ForSink::Step>(0, f.OnEvent, &sink);
  MakeLink<&ForSink::Stop>(0, f.OnStop, &sink);
  TEventLink act = MakeLink<&TNUFor::ActFor>(0, &f);
  FireEvent(act, arriving);
  return run;
}

// OnStop reports the first position that was not run: 5..5 with the end included gives 6, without
// it 5, and counting 3 down to 1 gives 0. A step of 0 runs nothing and reports the start. Arriving
// data replaces Start only when UseInputData is set and the property is 0, so 7 is taken in one
// case but loses to 1950 in another.
TEST(For, Runs) {
  const struct {
    const char* name;
    int32_t start, end, step;
    bool includeEnd, useInput;
    TData arriving;
    Seen events;
    const char* final;
  } cases[] = {
      {"5..5 incl", 5, 5, 1, true, false, {}, {"5=5"}, "stop:6"},
      {"5..5 excl", 5, 5, 1, false, false, {}, {}, "stop:5"},
      {"3 down to 1", 3, 1, -1, true, false, {}, {"3=3", "2=2", "1=1"}, "stop:0"},
      {"step 0", 4, 9, 0, true, false, {}, {}, "stop:4"},
      {"start from input", 0, 8, 1, false, true, MakeInt(7), {"7=7"}, "stop:8"},
      {"input discarded", 0, 1, 1, false, false, MakeInt(7), {"0=0"}, "stop:1"},
      {"start property wins", 1950, 1951, 1, false, true, MakeInt(7), {"1950=1950"}, "stop:1951"},
  };
  for (const auto& c : cases) {
    ForRun r = RunFor(c.start, c.end, c.step, c.includeEnd, c.useInput, c.arriving);
    EXPECT_EQ(r.Events, c.events) << c.name;
    EXPECT_EQ(r.Final, c.final) << c.name;
  }
}

TEST(For, YearsOfTheDataWindow) {
  ForRun r = RunFor(1950, 2025, 1, true, false, {});
  // Both ends are included: 2025 - 1950 + 1 = 76 steps. The check is an ASSERT because front() and
  // back() need a list that is not empty.
  ASSERT_EQ(r.Events.size(), 76u);
  EXPECT_EQ(r.Events.front(), "1950=1950");
  EXPECT_EQ(r.Events.back(), "2025=2025");
  EXPECT_EQ(r.Final, "stop:2026");
}

// Start and End are both 0, so each takes one value from the list in turn: 10 becomes the start
// and 12 the end. RunFor copies only the head; its Next still points at the local end, which has
// to outlive the call.
TEST(For, ArrivingListFeedsStartThenEnd) {
  TData end = MakeInt(12);
  TData a = MakeInt(10);
  a.Next = &end;
  ForRun r = RunFor(0, 0, 1, true, true, a);
  EXPECT_EQ(r.Events, (Seen{"10=10", "11=11", "12=12"}));
}

// Asks for a stop from inside a step, as a stop action would.
struct Stopper : TObj {
  TNUFor* Loop;
  int Steps = 0;
  void Step(TData&, uint16_t) {
    // The flag is set during the step for position 2, and the loop looks at it before moving on.
    // OnStop therefore reports 2 and not 3.
    if (++Steps == 2) Loop->Stopped = true;
  }
};

TEST(For, StopRequestEndsTheLoopWithBreakOrStop) {
  for (bool breakEvent : {true, false}) {
    LiveDispatch on;
    TNUFor f;
    f.Start = 1;
    f.End = 10;
    f.Step = 1;
    f.BreakEvent = breakEvent;
    Stopper s;
    s.Loop = &f;
    ForRun run;
    ForSink sink;
    sink.Run = &run;
    sink.Loop = &f;
    MakeLink<&Stopper::Step>(0, f.OnEvent, &s);
    MakeLink<&ForSink::Stop>(0, f.OnStop, &sink);
    MakeLink<&ForSink::Break>(0, f.OnBreak, &sink);
    TEventLink act = MakeLink<&TNUFor::ActFor>(0, &f);
    FireNull(act);
    EXPECT_EQ(s.Steps, 2);
    EXPECT_EQ(run.Final, breakEvent ? "break" : "stop:2");
  }
}

// Draws advance one seed shared by the whole process, so this test must come before every other
// test that draws. It is an ASSERT on the seed because the eight listed numbers mean nothing from
// another starting point.
TEST(Random, ProcessWideSequenceFromTheFixedSeed) {
  // The first test to draw: the seed is still the process start value.
  ASSERT_EQ(RandSeed, 0x12345678u);
  LiveDispatch on;
  TNURandom r;
  r.Min = 15;
  r.Max = 100;
  TData before;
  r.VarRandom(before, 0);
  // Reading the value before any draw answers 0, although 0 lies outside 15..100. After the draws
  // it repeats the last one, 82.
  EXPECT_EQ(DataToInt(before), 0);
  Recorder sink;
  MakeLink<&Recorder::ActRecord>(0, r.OnRandom, &sink);
  TEventLink act = MakeLink<&TNURandom::ActRandom>(0, &r);
  for (int i = 0; i < 8; ++i) FireNull(act);
  EXPECT_EQ(sink.Seen, (Seen{"r:83", "r:55", "r:88", "r:96", "r:92", "r:91", "r:67", "r:82"}));
  TData last;
  r.VarRandom(last, 0);
  EXPECT_EQ(DataToInt(last), 82);
}

TEST(Random, StaysInRangeOverACycle) {
  TNURandom r;
  r.Min = 15;
  r.Max = 100;
  // The seed is put back afterwards, so 100000 draws here do not shift the sequence for later
  // tests.
  const uint32_t saved = RandSeed;
  // Both start outside the possible range, so the first draw replaces them.
  int lo = 1000, hi = -1000;
  for (int i = 0; i < 100000; ++i) {
    TData v;
    r.ActRandom(v, 0);
    lo = std::min(lo, v.IntValue);
    hi = std::max(hi, v.IntValue);
  }
  RandSeed = saved;
  EXPECT_GE(lo, 14);  // 14 only for the one draw per cycle with r = 0 and an odd Min
  EXPECT_EQ(hi, 100);
}

std::string Format(const char* mask, int count, std::vector<const char*> inputs, TData arriving = {}) {
  LiveDispatch on;
  TNUFormatStr f;
  // The count has to be set before linking, as it provides the DataStr slots; it must be at least
  // the number of inputs.
  f.SetCount(count);
  f.Mask = mask;
  // Sized once and never grown, because the links keep the addresses of its elements.
  std::vector<Recorder> sources(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (!inputs[i]) continue;  // leave unlinked
    sources[i].Answer = MakeStr(inputs[i]);
    MakeLink<&Recorder::VarAnswer>(0, f.DataStr[i], &sources[i]);
  }
  Recorder sink;
  MakeLink<&Recorder::ActRecord>(0, f.OnFormat, &sink);
  TEventLink act = MakeLink<&TNUFormatStr::ActFormat>(0, &f);
  FireEvent(act, arriving);
  return sink.Seen.empty() ? "<none>" : sink.Seen[0].substr(2);
}

// Placeholders above the count stay as text, and "%10" with one input is not read as "%1" followed
// by 0. Inserted text is still searched for later placeholders: with inputs "%2" and "z", the mask
// "%1;%2" first becomes "%2;%2" and then "z;z". The byte 1 inside an input does not reach the
// result.
TEST(FormatStr, Masks) {
  const struct {
    const char* mask;
    int count;
    std::vector<const char*> inputs;
    const char* expected;
  } cases[] = {
      {"%1-%2", 2, {"1950", "83"}, "1950-83"},
      {"%1%%", 1, {"5"}, "5%"},
      {"%%%1", 1, {"5"}, "%5"},
      {"%10 %1", 1, {"x"}, "%10 x"},
      {"%2%1", 2, {"5", "a"}, "a5"},
      {"%1 %3", 2, {"a", "b"}, "a %3"},
      {"100%", 2, {"a", "b"}, "100%"},
      {"a%%b", 0, {}, "a%b"},
      {"%1;%2", 2, {"%2", "z"}, "z;z"},
      {"%1", 1, {"a\1b"}, "ab"},
      {"%1г;%2", 2, {"1950", "83"}, "1950г;83"},
      {"%1", 12, {"x"}, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.mask, c.count, c.inputs), c.expected) << c.mask;
}

TEST(FormatStr, TwelvePlaceholdersDoNotConfuseOneWithTwelve) {
  std::vector<const char*> in = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "L"};
  EXPECT_EQ(Format("%12%1", 12, in), "La");
}

// Each unlinked input takes the next value of the arriving list, in placeholder order. When the
// list runs out the rest become empty text, hence "[7][]" for a single value.
TEST(FormatStr, UnlinkedInputsConsumeTheArrivingList) {
  TData second = MakeStr("b");
  TData a = MakeInt(7);
  a.Next = &second;
  EXPECT_EQ(Format("%1,%2", 2, {nullptr, nullptr}, a), "7,b");
  EXPECT_EQ(Format("[%1][%2]", 2, {nullptr, nullptr}, MakeInt(7)), "[7][]");
}

}  // namespace
