// What the pixel tests read of a colour (0xAARRGGBB): its channels as ints, and
// how far two colours lie apart; and buffers compared so that a failure says where:
// the first pixel that differs (its x, y and both colours) and how many do.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pixels {

inline int R(uint32_t c) { return int(c >> 16 & 0xFF); }
inline int G(uint32_t c) { return int(c >> 8 & 0xFF); }
inline int B(uint32_t c) { return int(c & 0xFF); }

// The sum of the red, green and blue differences; alpha is left out.
inline int Dist(uint32_t a, uint32_t b) {
  return std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b));
}

// got and expected: rows of width pixels, top-down.
inline ::testing::AssertionResult SamePixels(const std::vector<uint32_t>& got,
                                             const std::vector<uint32_t>& expected, int width) {
  if (got.size() != expected.size())
    return ::testing::AssertionFailure() << got.size() << " pixels, expected " << expected.size();
  size_t first = got.size(), count = 0;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != expected[i]) {
      if (first == got.size()) first = i;
      ++count;
    }
  if (count == 0) return ::testing::AssertionSuccess();
  char colours[64];
  std::snprintf(colours, sizeof colours, "0x%08X, expected 0x%08X", unsigned(got[first]),
                unsigned(expected[first]));
  const size_t w = width > 0 ? size_t(width) : 1;
  return ::testing::AssertionFailure()
         << count << " pixels differ; the first at (" << first % w << ", " << first / w << "): " << colours;
}

}  // namespace pixels
