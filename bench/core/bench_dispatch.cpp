// Cost of event dispatch through links against the direct calls it replaces.
#include <benchmark/benchmark.h>

#include "core/Share.h"

namespace {

// A component with an action that does a little work and, in a chain,
// forwards to the next link.
struct Counter : TObj {
  TEventLink Next;
  int64_t Sum = 0;
  void Act(TData& v, uint16_t) { Sum += v.IntValue; }
  void ActForward(TData& v, uint16_t) {
    Sum += v.IntValue;
    ForwardInt(v, Next, v.IntValue + 1);
  }
};

// The same work behind a virtual call, as a hand-wired design would do it.
struct Target {
  virtual ~Target() = default;
  virtual void Act(TData& v) = 0;
};
struct DirectCounter final : Target {
  int64_t Sum = 0;
  Target* Next = nullptr;
  void Act(TData& v) override {
    Sum += v.IntValue;
    if (Next) {
      v.IntValue += 1;
      Next->Act(v);
    }
  }
};

void BM_FireEventThroughLink(benchmark::State& state) {
  EnableDispatch();
  Counter c;
  TEventLink link = MakeLink<&Counter::Act>(0, &c);
  TData v = MakeInt(1);
  for (auto _ : state) {
    FireEvent(link, v);
    benchmark::DoNotOptimize(v);
  }
  benchmark::DoNotOptimize(c.Sum);
  DisableDispatch();
}
BENCHMARK(BM_FireEventThroughLink);

void BM_DirectVirtualCall(benchmark::State& state) {
  DirectCounter c;
  Target* t = &c;
  benchmark::DoNotOptimize(t);
  TData v = MakeInt(1);
  for (auto _ : state) {
    t->Act(v);
    benchmark::DoNotOptimize(v);
  }
  benchmark::DoNotOptimize(c.Sum);
}
BENCHMARK(BM_DirectVirtualCall);

void BM_ForwardChainOfFour(benchmark::State& state) {
  EnableDispatch();
  Counter c[4];
  for (int i = 0; i < 3; ++i) MakeLink<&Counter::ActForward>(0, c[i].Next, &c[i + 1]);
  TEventLink first = MakeLink<&Counter::ActForward>(0, &c[0]);
  for (auto _ : state) {
    TData v = MakeInt(1);
    FireEvent(first, v);
    benchmark::DoNotOptimize(v);
  }
  benchmark::DoNotOptimize(c[3].Sum);
  DisableDispatch();
}
BENCHMARK(BM_ForwardChainOfFour);

void BM_NestedDirectCallsOfFour(benchmark::State& state) {
  DirectCounter c[4];
  for (int i = 0; i < 3; ++i) c[i].Next = &c[i + 1];
  Target* first = &c[0];
  benchmark::DoNotOptimize(first);
  for (auto _ : state) {
    TData v = MakeInt(1);
    first->Act(v);
    benchmark::DoNotOptimize(v);
  }
  benchmark::DoNotOptimize(c[3].Sum);
}
BENCHMARK(BM_NestedDirectCallsOfFour);

}  // namespace

BENCHMARK_MAIN();
