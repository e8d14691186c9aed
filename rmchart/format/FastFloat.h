// FastFloat: fast_float's from_chars, the correctly rounded reader of decimal numbers
// (Debian's libfast-float-dev, header-only), for the builds that compute in doubles.
// Its fast path multiplies in the processor's floating point: in x87 registers, at
// 64-bit precision, that product is rounded twice and some numbers come back one step
// off, so a build that evaluates doubles in x87 (FLT_EVAL_METHOD 2) is refused here
// rather than reading numbers wrong (the 32-bit build uses SSE2: -mfpmath=sse).
// Portable: no Windows header.
#pragma once

#include <cfloat>
#include <cmath>

#include "fast_float/fast_float.h"

static_assert(FLT_EVAL_METHOD == 0, "fast_float reads numbers exactly only with SSE2 doubles (-mfpmath=sse)");
