// Start handlers and the program entry's command line.
#include <gtest/gtest.h>

#include "core/CommandLine.h"
#include "core/Scheme.h"

namespace {

// Records the order of the handler calls; a test clears it before use.
std::vector<int> ran;

void Second(void*) { ran.push_back(2); }
void First(void*) {
  ran.push_back(1);
  AddStartHandler(Second, nullptr);  // queued during the run: runs in the same pass
}

// First queues Second while the queue is being worked through, so the run has to pick up entries
// added behind the current one.
TEST(StartHandlers, HandlerQueuedDuringTheRunRunsInTheSamePass) {
  ran.clear();
  Started = false;
  AddStartHandler(First, nullptr);
  EXPECT_FALSE(Started);
  RunStartHandlers();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Started);
  RunStartHandlers();  // the queue was emptied
  EXPECT_EQ(ran.size(), 2u);
}

// Needs no base class: the typed form of AddStartHandler takes the member at compile time and the
// object as a pointer.
struct Counter {
  int Calls = 0;
  void Start() { ++Calls; }
};

TEST(StartHandlers, TypedHandlerCallsTheMember) {
  Counter c;
  AddStartHandler<&Counter::Start>(&c);
  RunStartHandlers();
  EXPECT_EQ(c.Calls, 1);
}

// Quotes group words and are removed, an empty quoted argument is skipped, and control characters
// separate arguments as a space does, so "x\x01/ih" gives "x". The switch counts only as the whole
// first argument in lower case: "/IH", "/ihx" and "other /ih" are refused.
TEST(CommandLine, FirstArgument) {
  const struct {
    const char* cmdline;
    const char* first;
    bool info;
  } cases[] = {
      {"chartdemo.exe /ih", "/ih", true},
      {"chartdemo.exe /ih more args", "/ih", true},
      {"\"C:\\Program Files\\chartdemo.exe\" /ih", "/ih", true},
      {"chartdemo.exe \"/ih\"", "/ih", true},
      {"chartdemo.exe \t/ih\r\n", "/ih", true},
      {"chartdemo.exe \"\" /ih", "/ih", true},
      {"chartdemo.exe /IH", "/IH", false},
      {"chartdemo.exe other /ih", "other", false},
      {"chartdemo.exe", "", false},
      {"chartdemo.exe /ihx", "/ihx", false},
      {"chartdemo.exe \"a b\" c", "a b", false},
      {"chartdemo.exe x\x01/ih", "x", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLineArgument(c.cmdline, 1), c.first) << c.cmdline;
    EXPECT_EQ(IsInfoSwitch(c.cmdline), c.info) << c.cmdline;
  }
}

}  // namespace
