#include "core/Scheme.h"

#include <vector>

namespace {
struct StartEntry {
  TStartHandler Handler;
  void* Object;
};
std::vector<StartEntry>& Queue() {
  static std::vector<StartEntry> queue;
  return queue;
}
}  // namespace

bool Started = false;
TObj* MainScheme = nullptr;

void AddStartHandler(TStartHandler handler, void* object) { Queue().push_back({handler, object}); }

void RunStartHandlers() {
  auto& q = Queue();
  // Index loop, length re-read each time: a handler may queue another one.
  for (size_t i = 0; i < q.size(); ++i) {
    const StartEntry e = q[i];
    e.Handler(e.Object);
  }
  q.clear();
  Started = true;
}
