// Timing for the Windows benchmarks (Google Benchmark is native only).
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace benchclock {

// Seconds from QueryPerformanceCounter.
inline double Now() {
  static const LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(freq.QuadPart);
}

// The times of `runs` calls of f in milliseconds, sorted (runs > 0).
template <class F>
std::vector<double> SortedRunsMs(F&& f, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double t0 = Now();
    f();
    ms.push_back((Now() - t0) * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

}  // namespace benchclock
