// Child schemes: the container, the boundary object and the start rule.
#include <gtest/gtest.h>

#include "core/Scheme.h"
#include "core/nuEditMulti.h"
#include "core/nuMultiBase.h"
#include "core/nuMultiElement.h"
#include "tests/core/Recorder.h"

namespace {

// Counters shared by all tests below; SetUp sets them back to 0, so each test counts from its own
// start.
int schemesBuilt = 0;
int schemesDestroyed = 0;
int startsRun = 0;

// A child scheme as the generated ones are built: boundary, components,
// links, a start handler queued by one of its components.
class TestChildScheme : public TClassMultiBase {
 public:
  // Only DataOut[0] gets a link. DataOut[1] exists but stays unlinked, which the test for unlinked
  // points relies on.
  TestChildScheme(TNUMultiElement* container, TObj* parentScheme, void* parentControl)
      : TClassMultiBase(container, parentScheme, parentControl) {
    ++schemesBuilt;
    boundary_ = new TNUEditMulti;
    boundary_->OnIn.resize(1);
    boundary_->DataOut.resize(2);
    boundary_->Container = container;
    boundary_->Scheme = this;
    Boundary = boundary_;
    inner_.Answer = MakeStr("inside");
    MakeLink<&Recorder::ActReplace>(0, boundary_->OnIn[0], &inner_);
    MakeLink<&Recorder::VarAnswer>(0, boundary_->DataOut[0], &inner_);
    // Queues the handler without running it. It ignores its argument, so TearDown can still run it
    // after the test's container, and the scheme with it, is gone.
    AddStartHandler([](void*) { ++startsRun; }, this);
  }
  ~TestChildScheme() override {
    delete boundary_;
    ++schemesDestroyed;
  }
  Recorder inner_;

 private:
  TNUEditMulti* boundary_;
};

// Hands back only the boundary. The scheme behind it is reached through the boundary's Scheme
// pointer and is destroyed along with the container.
TNUEditMulti* MakeChild(TNUMultiElement* c, void* parentControl, TObj* parentScheme) {
  return (new TestChildScheme(c, parentScheme, parentControl))->Boundary;
}

struct MultiTest : ::testing::Test {
  void SetUp() override {
    schemesBuilt = schemesDestroyed = startsRun = 0;
    // Started is global and stays true after any run of the handlers, so it is cleared to put each
    // test before the application start.
    Started = false;
    EnableDispatch();
  }
  void TearDown() override {
    DisableDispatch();
    RunStartHandlers();  // leave no queued handler behind for the next test
  }
};

// The inner block makes the container's destructor run before the last check, which shows that it
// takes the child scheme with it.
TEST_F(MultiTest, ModeZeroBuildsAtSetFactoryAndStartsWithTheApplication) {
  {
    TNUMultiElement c(nullptr);
    c.SetFactory(MakeChild);
    EXPECT_EQ(schemesBuilt, 1);
    EXPECT_NE(c.Child, nullptr);
    EXPECT_EQ(startsRun, 0);  // queued until the application starts
    RunStartHandlers();
    EXPECT_EQ(startsRun, 1);
  }
  EXPECT_EQ(schemesDestroyed, 1);
}

// With Mode 1, SetFactory only stores the factory and the first VarOut builds the child. The
// application has already started by then, so the child's handlers run at once; a second read
// neither builds nor starts anything again.
TEST_F(MultiTest, OtherModeBuildsOnFirstUseAfterStartAndRunsItsHandlersOnce) {
  RunStartHandlers();
  ASSERT_TRUE(Started);
  TNUMultiElement c(nullptr);
  c.Mode = 1;
  c.SetFactory(MakeChild);
  EXPECT_EQ(schemesBuilt, 0);
  TData v;
  c.VarOut(v, 0);
  EXPECT_EQ(v.StrValue, "inside");
  EXPECT_EQ(schemesBuilt, 1);
  EXPECT_EQ(startsRun, 1);
  EXPECT_TRUE(Started);
  c.VarOut(v, 0);
  EXPECT_EQ(schemesBuilt, 1);
  EXPECT_EQ(startsRun, 1);
}

TEST_F(MultiTest, ActInHandsTheCallersOwnValueIntoTheChild) {
  TNUMultiElement c(nullptr);
  c.SetFactory(MakeChild);
  TData v = MakeStr("mine");
  c.ActIn(v, 0);
  EXPECT_EQ(v.StrValue, "replaced");
}

TEST_F(MultiTest, UnlinkedOrMissingChildPointsAnswerUnlinked) {
  TNUMultiElement c(nullptr);
  c.SetFactory(MakeChild);
  // Index 1 exists without a link and index 7 is past the end. The value starts as Int 3, so the
  // change to Unlinked can be seen.
  for (uint16_t index : {1, 7}) {
    TData v = MakeInt(3);
    c.VarOut(v, index);
    EXPECT_EQ(v.Kind, Unlinked) << index;
  }
  TData v = MakeInt(3);
  c.ActIn(v, 9);  // no such point: dropped
  EXPECT_EQ(DataToInt(v), 3);
}

TEST_F(MultiTest, ActOutComesOutOfTheContainer) {
  TNUMultiElement c(nullptr);
  c.OnOut.resize(1);
  Recorder parent;
  MakeLink<&Recorder::ActRecord>(0, c.OnOut[0], &parent);
  c.SetFactory(MakeChild);
  TData v = MakeStr("out");
  // An output fired on the boundary leaves through the container's OnOut point of the same index.
  c.Child->ActOut(v, 0);
  c.Child->ActOut(v, 3);  // unlinked or missing points are dropped
  EXPECT_EQ(parent.Seen, std::vector<std::string>{"r:out"});
}

TEST_F(MultiTest, ContainerWithoutChildOnlyReleasesItself) {
  { TNUMultiElement c(nullptr); }
  EXPECT_EQ(schemesBuilt, 0);
  EXPECT_EQ(schemesDestroyed, 0);
}

}  // namespace
