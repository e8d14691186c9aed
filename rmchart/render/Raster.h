// Raster: drawing steps that work straight on 32-bit premultiplied ARGB pixel
// buffers (rows top-down, `width` pixels a row, as the renderer's DIB): colour
// mixing, bilinear resampling, compositing, fast fills of axis-aligned rectangles
// and marker stamping. The GDI+ renderer (Render.cpp) uses them where GDI+ under
// Wine is slow; they are portable so the native build tests them under the
// sanitizers. Portable: no Windows header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/DenseCloud.h"
#include "layout/Scene.h"
#include "model/Model.h"

namespace rmc {

// True when v lies on a whole pixel (within a thousandth).
bool Whole(float v);

// Straight ARGB colours mixed channel by channel: a at t = 0, b at t = 1.
uint32_t Lerp(uint32_t a, uint32_t b, float t);
// The colour of a fill's gradient at t in [0, 1] along it (clamped).
uint32_t StopColor(const Fill& f, float t);

// Inline: they run for every pixel a fill or a stamp covers.
// Source-over of a straight ARGB colour onto a premultiplied pixel.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  auto pre = [&](int sh) { return ((src >> sh) & 0xFF) * a / 255; };
  auto keep = [&](int sh) { return ((dst >> sh) & 0xFF) * (255 - a) / 255; };
  return ((a + keep(24)) << 24) | ((pre(16) + keep(16)) << 16) | ((pre(8) + keep(8)) << 8) |
         (pre(0) + keep(0));
}

// Each channel of a premultiplied pixel times k / 255, rounded down: two channels a
// multiply, and x / 255 as (x + 1 + (x >> 8)) >> 8, which is exact for every product
// of two bytes and never carries into the next channel's 16 bits.
inline uint32_t ScaledPremultiplied(uint32_t p, uint32_t k) {
  uint32_t rb = (p & 0x00FF00FFu) * k, ag = (p >> 8 & 0x00FF00FFu) * k;
  rb = (rb + 0x00010001u + (rb >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
  ag = (ag + 0x00010001u + (ag >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
  return rb | ag << 8;
}

// Source-over of a premultiplied pixel onto a premultiplied pixel, without a branch:
// an opaque src gives src, a transparent (0) one dst.
inline uint32_t BlendPremultiplied(uint32_t src, uint32_t dst) {
  return src + ScaledPremultiplied(dst, 255 - (src >> 24));
}

// The same, with the two ends that need no arithmetic taken first.
inline uint32_t OverPremultiplied(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  return BlendPremultiplied(src, dst);
}

// Bilinear resampling of premultiplied pixels (sw x sh, stride pixels a row) to
// w x h, sampled at pixel centres and clamped at the edges (so no seam, as GDI+
// with a flipping wrap mode).
void ResampleBilinear(const uint32_t* src, int sw, int sh, ptrdiff_t stride, uint32_t* dst, int w, int h);

// Composites premultiplied pixels (w x h, packed rows) with their top-left corner at
// (bx, by) onto the buffer, clipped to it.
void CompositeOver(const uint32_t* src, int w, int h, int bx, int by, uint32_t* bits, int width, int height);

// Fills a large rectangle on whole pixels without an outline, solid or with a
// horizontal or vertical gradient, straight into the buffer. False for the shapes it
// does not handle (the caller draws those otherwise), without touching the buffer.
bool FastFill(const ShapeItem& s, uint32_t* bits, int width, int height);

// Coverage of a marker shape at a pixel offset (dx, dy) from its centre, 0..1, by
// 4 x 4 supersampling; r is half the marker's size.
float Coverage(Marker shape, float dx, float dy, float r);

// Stamps every marker of the item into the buffer, on whole pixels, clipped to its
// rectangle and the buffer. Without scratch, in memory of its own (layout/DenseCloud.h).
void StampMarkers(const MarkersItem& m, uint32_t* bits, int width, int height,
                  StampScratch* scratch = nullptr);

// Strokes a solid line whose points run left to right (x never decreasing) with a
// round-joined pen of its width and flat ends, straight into the buffer, clipped to
// it: per pixel column the rows the pen covers at four points across the column,
// exact along the column, so edges are antialiased (or, without antialias, the
// pixels at least half covered). False for a line it does not draw (dashed, running
// back, not finite), without touching the buffer.
bool StrokeColumns(const PolylineItem& l, bool antialias, uint32_t* bits, int width, int height);

}  // namespace rmc
