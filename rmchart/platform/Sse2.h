// Sse2: SSE2 for the few loops that run over every value or pixel of a large chart.
// Every x86-64 processor has it, and the project's 32-bit build is made for SSE2 too
// (-msse2); a 32-bit build without it asks the processor once. A loop that uses it
// is a function of its own built for it (target("sse2")), beside the plain one.
// Portable: no Windows header.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define RMC_SSE2 1

namespace rmc {

inline bool HasSse2() {
#if defined(__x86_64__) || defined(__SSE2__)
  return true;
#else
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
  }();
  return has;
#endif
}

// PixelOf of four floats at once, for |v| < 2^20: float to double and the sum with
// 0.5 + 2^20 are exact, so the truncation of the sum less 2^20 is the floor. Past
// that (and for NaN) the result lies far outside any grid of a chart.
__attribute__((target("sse2"))) inline __m128i PixelsOf4(__m128 v) {
  const __m128d shift = _mm_set1_pd(0.5 + 1048576.0);
  const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(v), shift));
  const __m128i hi = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), shift));
  return _mm_sub_epi32(_mm_unpacklo_epi64(lo, hi), _mm_set1_epi32(1048576));
}

}  // namespace rmc
#endif
