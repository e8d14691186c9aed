// LayoutMath: the arithmetic of the layout that must hold for every finite input:
// axis ranges from denormals to ±DBL_MAX (where hi - lo overflows), and
// conversions of floating-point results to integers, which are undefined for NaN
// and for values beyond the integer's range. Internal to the layout files.
// Portable: no Windows header.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace rmc {

// v as a count: NaN and negatives give 0, anything above max gives max.
inline size_t ToCount(double v, size_t max = size_t(1) << 30) {
  if (!(v > 0)) return 0;
  return v >= double(max) ? max : size_t(v);
}

// v as an int: NaN gives 0, values beyond ±2^30 are clamped.
inline int ToInt(double v) {
  constexpr double kMax = double(1 << 30);
  if (!(v == v)) return 0;
  return int(std::clamp(v, -kMax, kMax));
}

// Where v lies from lo (0) to hi (1), clamped to 0..1; 0 when the range is empty.
// Halves are taken where hi - lo itself would overflow.
inline double Fraction(double v, double lo, double hi) {
  if (!(hi > lo)) return 0;
  v = std::clamp(v, lo, hi);
  const double span = hi - lo;
  const double f = std::isfinite(span) ? (v - lo) / span : (v / 2 - lo / 2) / (hi / 2 - lo / 2);
  return f > 0 ? std::min(f, 1.0) : 0.0;
}

// Where v lies from lo to hi on a logarithmic scale (0 < lo < hi), clamped to 0..1;
// values of 0 or less lie at lo, as a bar from 0 rises from the axis minimum.
inline double LogFraction(double v, double lo, double hi) {
  if (!(lo > 0) || !(hi > lo)) return 0;
  return Fraction(std::log10(v > lo ? v : lo), std::log10(lo), std::log10(hi));
}

// The value at t (0..1) from lo to hi, between them and finite for finite ends.
inline double Between(double lo, double hi, double t) {
  const double v = lo * (1 - t) + hi * t;
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

// Every how many ticks a gridline (or band edge) is drawn, so that lines stand at
// least 3 pixels apart: a thousand ticks on a short axis would only grey the plot.
inline size_t LineEvery(size_t ticks, float length) {
  if (ticks < 2) return 1;
  const double spacing = double(length) / double(ticks - 1);
  return std::max<size_t>(1, ToCount(std::ceil(3 / std::max(spacing, 1e-3))));
}

// A step that an axis can divide a range by: finite and large enough that adding
// it changes the numbers of the range.
inline bool UsableStep(double step) { return std::isnormal(step) && step > 0; }

// At most max bytes of text, cut before a UTF-8 sequence.
inline std::string CutBytes(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  size_t at = max;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return text.substr(0, at);
}

}  // namespace rmc
