// PoolWorkers: Workers on the system's thread pool (TrySubmitThreadpoolCallback),
// whose threads are kept between calls: a thread of our own would cost its creation
// every time, about 0.75 ms under Wine.
#pragma once

#include "platform/Workers.h"

namespace rmc {

class PoolWorkers final : public Workers {
 public:
  // As many as the processors, up to eight: past that a chart's tiles gain little.
  PoolWorkers();
  size_t Count() const override { return count_; }
  void Run(size_t count, const std::function<void(size_t)>& job) override;

 private:
  size_t count_ = 1;
};

}  // namespace rmc
