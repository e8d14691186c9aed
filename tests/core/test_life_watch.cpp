// The life watch: code that called out learns that its object died meanwhile,
// in any order of watches and destruction; and the event loop touches neither
// the link nor its owner after an action that freed the owner. Run under
// AddressSanitizer, a read of the freed object fails these tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/LifeWatch.h"
#include "core/Share.h"

namespace {

struct TThing {
  TLifeSpan Life;
  int Calls = 0;
};

TEST(LifeWatch, ReportsDeathToEveryWatchInAnyOrder) {
  auto a = std::make_unique<TThing>();
  TLifeWatch outer(a->Life);
  {
    TLifeWatch inner(a->Life);
    EXPECT_FALSE(inner.Died());
  }
  auto second = std::make_unique<TLifeWatch>(a->Life);
  auto third = std::make_unique<TLifeWatch>(a->Life);
  second.reset();  // not the newest: unlinked from the middle
  EXPECT_FALSE(outer.Died());
  a.reset();
  EXPECT_TRUE(outer.Died());
  EXPECT_TRUE(third->Died());
  third.reset();  // a watch that outlives its span touches nothing
}

TEST(LifeWatch, AWatchOfAnotherObjectIsUntouched) {
  auto a = std::make_unique<TThing>();
  auto b = std::make_unique<TThing>();
  TLifeWatch wa(a->Life), wb(b->Life);
  b.reset();
  EXPECT_FALSE(wa.Died());
  EXPECT_TRUE(wb.Died());
  {
    TLifeWatch again(a->Life);  // a new watch after a death elsewhere
  }
  a.reset();
  EXPECT_TRUE(wa.Died());
}

// A component whose event's target frees it (a button that closes and frees
// its form): the event loop must not read the link, a member of the freed
// component, after the action.
struct TSelfFreeing : TObj {
  TEventLink OnClick;
  TLifeSpan Life;
};
struct TCloser : TObj {
  std::unique_ptr<TSelfFreeing>* Owner = nullptr;
  int Closed = 0;
  void ActClose(TData& v, uint16_t) {
    ++Closed;
    Owner->reset();
    StrData(v, "after");  // the value is the firer's, still alive
  }
};

TEST(LifeWatch, AnEventWhoseTargetFreesTheFiringComponent) {
  EnableDispatch();
  TCloser closer;
  for (bool viaForward : {false, true}) {
    auto button = std::make_unique<TSelfFreeing>();
    closer.Owner = &button;
    MakeLink<&TCloser::ActClose>(0, button->OnClick, &closer);
    TLifeWatch alive(button->Life);
    TData v;
    if (viaForward) {
      // The target reached through a forward request of another action.
      TEventLink first;
      struct TRelay : TObj {
        const TEventLink* To = nullptr;
        void Act(TData& d, uint16_t) { ForwardNull(d, *To); }
      } relay;
      relay.To = &button->OnClick;
      MakeLink<&TRelay::Act>(0, first, &relay);
      FireEvent(first, v);
    } else {
      FireEvent(button->OnClick, v);
    }
    EXPECT_TRUE(alive.Died());
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(DataToStr(v), "after");
  }
  EXPECT_EQ(closer.Closed, 2);
  DisableDispatch();
}

}  // namespace
