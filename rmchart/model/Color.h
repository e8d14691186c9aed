// Colour conventions of the library: 0xAARRGGBB, where 0 means "the default of
// this element", 0xFFFFFFFE means transparent, and a value with a zero top byte
// is the opaque colour 0xFFRRGGBB (callers pass RGB values such as 0x0047DDF8).
// Portable: no Windows header.
#pragma once

#include <cstdint>

namespace rmc {

constexpr uint32_t kColorDefault = 0x00000000u;
constexpr uint32_t kColorTransparent = 0xFFFFFFFEu;

// The ARGB value to draw with: fallback for 0, alpha 0 for transparent.
constexpr uint32_t ResolveColor(uint32_t c, uint32_t fallback) {
  if (c == kColorDefault) return fallback;
  if (c == kColorTransparent) return 0x00FFFFFFu;
  if ((c >> 24) == 0) return 0xFF000000u | c;
  return c;
}

constexpr uint8_t Alpha(uint32_t c) { return uint8_t(c >> 24); }
constexpr uint8_t Red(uint32_t c) { return uint8_t(c >> 16); }
constexpr uint8_t Green(uint32_t c) { return uint8_t(c >> 8); }
constexpr uint8_t Blue(uint32_t c) { return uint8_t(c); }
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Mixes the colour with white (amount > 0) or black (amount < 0), amount in [-1, 1];
// alpha is kept.
uint32_t Shade(uint32_t c, float amount);
// The same colour with another alpha.
constexpr uint32_t WithAlpha(uint32_t c, uint32_t a) { return (c & 0x00FFFFFFu) | (a << 24); }

}  // namespace rmc
