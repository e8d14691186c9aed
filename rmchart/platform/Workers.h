// Workers: one job run on several threads at once, for the parts of a large chart's
// drawing that do not meet (the tiles of a dense cloud of markers). The interface is
// portable; the Windows library's runs on the system's thread pool (PoolWorkers).
#pragma once

#include <cstddef>
#include <functional>

namespace rmc {

class Workers {
 public:
  virtual ~Workers() = default;
  // How many threads run at once, the caller's among them.
  virtual size_t Count() const = 0;
  // Runs job(k) for every k in [0, count), on up to Count() threads at once, and
  // returns when all are done; an exception of a job is thrown here after that.
  virtual void Run(size_t count, const std::function<void(size_t)>& job) = 0;
};

}  // namespace rmc
