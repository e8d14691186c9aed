// Workers on threads of their own, three at once, for tests of the parts of the chart
// library that share their work (the portable build has no thread pool of its own).
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "rmchart/platform/Workers.h"

namespace testworkers {

class ThreadWorkers final : public rmc::Workers {
 public:
  size_t Count() const override { return 3; }
  void Run(size_t count, const std::function<void(size_t)>& job) override {
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < Count(); ++t)
      threads.emplace_back([&] {
        for (size_t k; (k = next++) < count;) job(k);
      });
    for (std::thread& t : threads) t.join();
  }
};

}  // namespace testworkers
