// What the pixel tests read of a colour (0xAARRGGBB): its channels as ints, and
// how far two colours lie apart.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace pixels {

inline int R(uint32_t c) { return int(c >> 16 & 0xFF); }
inline int G(uint32_t c) { return int(c >> 8 & 0xFF); }
inline int B(uint32_t c) { return int(c & 0xFF); }

// The sum of the red, green and blue differences; alpha is left out.
inline int Dist(uint32_t a, uint32_t b) {
  return std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b));
}

}  // namespace pixels
