// The charting library as the chart components use it: rmchart.dll's
// functions, imported by name (the import library resolves the stdcall
// names RMC_DRAW@4 ... to the DLL's undecorated exports). The components call
// them directly, so a test exe can link a recording stand-in instead.
#pragma once

#include <cstddef>

#include "rmchart/rmchart.h"

// The components fill these records field by field; the library reads them
// at these offsets.
static_assert(sizeof(RMC_REGIONRECORD) == 220);
static_assert(offsetof(RMC_REGIONRECORD, left) == 0);
static_assert(offsetof(RMC_REGIONRECORD, top) == 4);
static_assert(offsetof(RMC_REGIONRECORD, width) == 8);
static_assert(offsetof(RMC_REGIONRECORD, height) == 12);
static_assert(offsetof(RMC_REGIONRECORD, footer) == 16 && sizeof(RMC_REGIONRECORD::footer) == 201);
static_assert(offsetof(RMC_REGIONRECORD, border) == 217);
static_assert(sizeof(RMC_CAPTIONRECORD) == 220);
static_assert(offsetof(RMC_CAPTIONRECORD, bgColor) == 0);
static_assert(offsetof(RMC_CAPTIONRECORD, textColor) == 4);
static_assert(offsetof(RMC_CAPTIONRECORD, fontSize) == 8);
static_assert(offsetof(RMC_CAPTIONRECORD, alignment) == 12);
static_assert(offsetof(RMC_CAPTIONRECORD, text) == 16 && sizeof(RMC_CAPTIONRECORD::text) == 204);
