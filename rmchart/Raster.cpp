#include "rmchart/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "rmchart/Color.h"

namespace rmc {

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

uint32_t Lerp(uint32_t a, uint32_t b, float t) {
  auto ch = [&](int sh) {
    float x = float((a >> sh) & 0xFF) + (float((b >> sh) & 0xFF) - float((a >> sh) & 0xFF)) * t;
    return uint32_t(std::lround(std::clamp(x, 0.0f, 255.0f))) << sh;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}

uint32_t StopColor(const Fill& f, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (int i = 1; i < f.stopCount; ++i)
    if (t <= f.stops[i].pos || i == f.stopCount - 1) {
      float span = f.stops[i].pos - f.stops[i - 1].pos;
      return Lerp(f.stops[i - 1].color, f.stops[i].color, span > 0 ? (t - f.stops[i - 1].pos) / span : 1.0f);
    }
  return f.First();
}

uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  auto pre = [&](int sh) { return ((src >> sh) & 0xFF) * a / 255; };
  auto keep = [&](int sh) { return ((dst >> sh) & 0xFF) * (255 - a) / 255; };
  return ((a + keep(24)) << 24) | ((pre(16) + keep(16)) << 16) | ((pre(8) + keep(8)) << 8) |
         (pre(0) + keep(0));
}

uint32_t OverPremultiplied(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  auto keep = [&](int sh) { return ((dst >> sh) & 0xFF) * (255 - a) / 255; };
  return ((a + keep(24)) << 24) | (((src >> 16 & 0xFF) + keep(16)) << 16) |
         (((src >> 8 & 0xFF) + keep(8)) << 8) | ((src & 0xFF) + keep(0));
}

// Used where a picture shrinks by at most half: GDI+'s own resampling under Wine
// costs about 0.25 us a pixel, this about 100 times less.
void ResampleBilinear(const uint32_t* src, int sw, int sh, ptrdiff_t stride, uint32_t* dst, int w, int h) {
  struct Tap {
    int a, b;    // the two source columns (rows)
    uint32_t f;  // weight of b, 0..256
  };
  auto taps = [](int from, int to) {
    std::vector<Tap> t(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
      const double c = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
      const int a = int(c);
      t[size_t(i)] = {a, std::min(a + 1, from - 1), uint32_t(std::lround((c - a) * 256))};
    }
    return t;
  };
  const std::vector<Tap> xs = taps(sw, w), ys = taps(sh, h);
  auto mix = [](uint32_t p, uint32_t q, uint32_t f) {
    uint32_t r = 0;
    for (int sh8 = 0; sh8 < 32; sh8 += 8) {
      const uint32_t x = (p >> sh8) & 0xFF, y = (q >> sh8) & 0xFF;
      r |= ((x * (256 - f) + y * f + 128) >> 8) << sh8;
    }
    return r;
  };
  for (int y = 0; y < h; ++y) {
    const Tap& ty = ys[size_t(y)];
    const uint32_t* r0 = src + ptrdiff_t(ty.a) * stride;
    const uint32_t* r1 = src + ptrdiff_t(ty.b) * stride;
    uint32_t* out = dst + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      const Tap& tx = xs[size_t(x)];
      out[x] = mix(mix(r0[tx.a], r0[tx.b], tx.f), mix(r1[tx.a], r1[tx.b], tx.f), ty.f);
    }
  }
}

void CompositeOver(const uint32_t* src, int w, int h, int bx, int by, uint32_t* bits, int width, int height) {
  const int x0 = std::max(0, bx), x1 = std::min(width, bx + w);
  for (int y = std::max(0, by); y < std::min(height, by + h); ++y) {
    const uint32_t* from = src + size_t(y - by) * size_t(w) - bx;
    uint32_t* row = bits + size_t(y) * size_t(width);
    for (int x = x0; x < x1; ++x) row[x] = OverPremultiplied(from[x], row[x]);
  }
}

// Large axis-aligned fills on whole pixels (the control's background, the grid and
// its bands): Wine's GDI+ fills a gradient pixel by pixel through a slow generic
// path, about 25 ms for one grid.
bool FastFill(const ShapeItem& s, uint32_t* bits, int width, int height) {
  if (s.kind != ShapeItem::Kind::Rect || Alpha(s.outline) != 0) return false;
  const RectF& r = s.rect;
  if (!Whole(r.x) || !Whole(r.y) || !Whole(r.w) || !Whole(r.h) || r.w * r.h < 2000) return false;
  const Fill& f = s.fill;
  const bool solid = f.stopCount <= 1 || (f.from.x == f.to.x && f.from.y == f.to.y);
  const bool vertical = !solid && f.from.x == f.to.x;
  const bool horizontal = !solid && f.from.y == f.to.y;
  if (!solid && !vertical && !horizontal) return false;
  const int x0 = std::max(0, int(std::lround(r.x))), y0 = std::max(0, int(std::lround(r.y)));
  const int x1 = std::min(width, int(std::lround(r.Right()))),
            y1 = std::min(height, int(std::lround(r.Bottom())));
  if (x0 >= x1 || y0 >= y1) return true;
  // The colour of a pixel column (horizontal gradient) or row (vertical) at its centre.
  auto along = [&](int p) {
    float a = vertical ? f.from.y : f.from.x, b = vertical ? f.to.y : f.to.x;
    return StopColor(f, (float(p) + 0.5f - a) / (b - a));
  };
  std::vector<uint32_t> columns;
  if (horizontal) {
    columns.resize(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) columns[size_t(x - x0)] = along(x);
  }
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = bits + size_t(y) * size_t(width);
    const uint32_t rowColor = solid ? f.First() : vertical ? along(y) : 0;
    for (int x = x0; x < x1; ++x) row[x] = Over(horizontal ? columns[size_t(x - x0)] : rowColor, row[x]);
  }
  return true;
}

float Coverage(Marker shape, float dx, float dy, float r) {
  int in = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const float x = dx + (float(sx) + 0.5f) / 4 - 0.5f, y = dy + (float(sy) + 0.5f) / 4 - 0.5f;
      bool inside = false;
      switch (shape) {
        case Marker::None:
          break;
        case Marker::Circle:
          inside = x * x + y * y <= r * r;
          break;
        case Marker::Square:
          inside = std::fabs(x) <= r * 0.85f && std::fabs(y) <= r * 0.85f;
          break;
        case Marker::Diamond:
          inside = std::fabs(x) + std::fabs(y) <= r * 1.1f;
          break;
        case Marker::Triangle:
          inside = y <= r * 0.8f && y >= -r && std::fabs(x) <= (y + r) * 0.62f;
          break;
      }
      in += inside;
    }
  return float(in) / 16.0f;
}

namespace {

// One marker, premultiplied, centred in a square of 2 * half + 1 pixels a side.
std::vector<uint32_t> MarkerSprite(const MarkersItem& m, int half) {
  const float r = m.size / 2;
  const int side = 2 * half + 1;
  std::vector<uint32_t> sprite(size_t(side) * size_t(side));
  const bool ring = Alpha(m.outline) != 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = float(x - half), dy = float(y - half);
      const float outer = Coverage(m.shape, dx, dy, r),
                  inner = ring ? Coverage(m.shape, dx, dy, r - 1.2f) : outer;
      // Straight colours mixed by coverage, then premultiplied.
      const uint32_t c = ring ? Lerp(m.outline, m.fill, outer > 0 ? inner / outer : 0) : m.fill;
      const float a = float(Alpha(c)) * outer / 255.0f;
      auto pre = [&](int sh) { return uint32_t(std::lround(float((c >> sh) & 0xFF) * a)); };
      sprite[size_t(y) * size_t(side) + size_t(x)] =
          uint32_t(std::lround(a * 255)) << 24 | pre(16) << 16 | pre(8) << 8 | pre(0);
    }
  return sprite;
}

}  // namespace

// Markers at more centres than this are stamped last to first (StampHidden).
constexpr size_t kDenseMarkers = 20000;

// std::lround of a pixel coordinate; the common case without the library call,
// which MinGW's runtime makes for every point of a million.
int RoundPx(float v) { return v >= 0 ? int(v + 0.5f) : int(std::lround(v)); }

// The first centre at each pixel of the clip, in order, as its offset in the clip
// packed y << 16 | x.
std::vector<uint32_t> FirstAtEachPixel(const MarkersItem& m, int cx0, int cy0, int cx1, int cy1) {
  const int lw = cx1 - cx0;
  std::vector<uint8_t> seen(size_t(lw) * size_t(cy1 - cy0));
  std::vector<uint32_t> firsts;
  firsts.reserve(std::min(m.centres.size(), seen.size()));
  for (const PointF& p : m.centres) {
    const int px = RoundPx(p.x), py = RoundPx(p.y);
    if (px < cx0 || py < cy0 || px >= cx1 || py >= cy1) continue;
    uint8_t& taken = seen[size_t(py - cy0) * size_t(lw) + size_t(px - cx0)];
    if (taken) continue;
    taken = 1;
    firsts.push_back(uint32_t(py - cy0) << 16 | uint32_t(px - cx0));
  }
  return firsts;
}

// The pixels of a sprite row that are not transparent: [from, to) of its columns.
struct SpriteSpan {
  int from = 0, to = 0;
};

std::vector<SpriteSpan> SpriteSpans(const std::vector<uint32_t>& sprite, int side) {
  std::vector<SpriteSpan> spans(static_cast<size_t>(side));
  for (int y = 0; y < side; ++y) {
    const uint32_t* row = sprite.data() + size_t(y) * size_t(side);
    int a = 0, b = side;
    while (a < b && !(row[a] >> 24)) ++a;
    while (b > a && !(row[b - 1] >> 24)) --b;
    spans[size_t(y)] = {a, b};
  }
  return spans;
}

// Eight mask bytes of a sprite row, at offset `at` from the row of its top-left corner,
// of which the `keep` ones must all be set for the marker to be hidden.
struct MaskWord {
  size_t at = 0;
  uint64_t keep = 0, want = 0;
};

// The words that test a sprite's pixels in a mask of `stride` bytes a row.
std::vector<MaskWord> MaskWords(const std::vector<SpriteSpan>& spans, size_t stride) {
  std::vector<MaskWord> words;
  for (size_t y = 0; y < spans.size(); ++y)
    for (int x = spans[y].from; x < spans[y].to; x += 8) {
      uint8_t keep[8] = {}, want[8] = {};
      for (int i = 0; i < std::min(8, spans[y].to - x); ++i) keep[i] = 0xFF, want[i] = 1;
      MaskWord w;
      w.at = y * stride + size_t(x);
      std::memcpy(&w.keep, keep, 8);
      std::memcpy(&w.want, want, 8);
      words.push_back(w);
    }
  return words;
}

// Tiles of the clip a dense cloud is stamped in, one after another: a tile's layer
// and mask stay in the processor's cache while its markers are stamped, which in the
// cloud's own order land anywhere in a layer of megabytes.
constexpr int kTile = 64;

// The markers of each tile (the first at each pixel whose sprite reaches into it), in
// order: tile t's are entries[starts[t] .. starts[t + 1]).
struct TileLists {
  int across = 0;
  std::vector<uint32_t> starts, entries;
};

TileLists ListByTile(const std::vector<uint32_t>& firsts, int half, int lw, int lh) {
  TileLists t;
  t.across = (lw + kTile - 1) / kTile;
  const int down = (lh + kTile - 1) / kTile;
  t.starts.assign(size_t(t.across) * size_t(down) + 1, 0);
  // Each marker's tiles: from its sprite's first to its last pixel inside the clip.
  auto each = [&](uint32_t at, auto&& f) {
    const int px = int(at & 0xFFFF), py = int(at >> 16);
    const int tx0 = std::max(0, px - half) / kTile, tx1 = std::min(lw - 1, px + half) / kTile;
    const int ty0 = std::max(0, py - half) / kTile, ty1 = std::min(lh - 1, py + half) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx) f(size_t(ty) * size_t(t.across) + size_t(tx));
  };
  for (uint32_t at : firsts) each(at, [&](size_t tile) { ++t.starts[tile + 1]; });
  for (size_t i = 1; i < t.starts.size(); ++i) t.starts[i] += t.starts[i - 1];
  t.entries.resize(t.starts.back());
  std::vector<uint32_t> next(t.starts.begin(), t.starts.end() - 1);
  for (uint32_t at : firsts) each(at, [&](size_t tile) { t.entries[next[tile]++] = at; });
  return t;
}

// What the markers of one tile are stamped with, and the tile's layer and mask,
// made once for all tiles.
struct Stamp {
  const std::vector<uint32_t>& sprite;
  std::vector<SpriteSpan> spans;
  int half = 0, side = 0;
  std::vector<uint8_t> opaque;
  std::vector<uint32_t> layer;
};

// One tile of the cloud: its markers from the last to the first into the tile's
// layer, under what is there, then the layer over the buffer. The mask has a margin
// round the tile as wide as the sprite (a marker's centre may lie up to its half
// outside the tile), and that margin and the tile's part past the clip are set as
// opaque: nothing is drawn there in this tile.
void StampTile(Stamp& st, const uint32_t* first, const uint32_t* last, int tx, int ty, int lw, int lh,
               int cx0, int cy0, uint32_t* bits, int width) {
  const int x0 = tx * kTile, y0 = ty * kTile;
  const int tw = std::min(kTile, lw - x0), th = std::min(kTile, lh - y0);
  const int margin = 2 * st.half;
  const size_t mw = size_t(kTile) + 2 * size_t(margin);
  std::vector<uint8_t>& opaque = st.opaque;
  std::vector<uint32_t>& layer = st.layer;
  // Eight bytes more: a row's last word may read past the mask's last pixel.
  opaque.assign(mw * mw + 8, 1);
  for (int y = 0; y < th; ++y)
    std::memset(opaque.data() + size_t(y + margin) * mw + size_t(margin), 0, size_t(tw));
  layer.assign(size_t(kTile) * size_t(kTile), 0);
  const std::vector<MaskWord> words = MaskWords(st.spans, mw);
  for (const uint32_t* e = last; e-- != first;) {
    // The marker's centre in the tile; the mask's pixel of its sprite's top-left corner.
    const int px = int(*e & 0xFFFF) - x0, py = int(*e >> 16) - y0;
    const uint8_t* corner = opaque.data() + size_t(py + st.half) * mw + size_t(px + st.half);
    bool hidden = true;
    for (const MaskWord& w : words) {
      uint64_t v;
      std::memcpy(&v, corner + w.at, 8);
      if ((v & w.keep) != w.want) {
        hidden = false;
        break;
      }
    }
    if (hidden) continue;
    for (int y = std::max(0, st.half - py); y < std::min(st.side, th + st.half - py); ++y) {
      // The sprite's columns inside the tile, and the layer's row from the sprite's left edge.
      const int from = std::max(st.spans[size_t(y)].from, st.half - px);
      const int to = std::min(st.spans[size_t(y)].to, tw + st.half - px);
      uint32_t* row = layer.data() + size_t(py + y - st.half) * size_t(kTile) + ptrdiff_t(px - st.half);
      uint8_t* mask = opaque.data() + size_t(py + y + st.half) * mw + size_t(px + st.half);
      const uint32_t* src = st.sprite.data() + size_t(y) * size_t(st.side);
      for (int x = from; x < to; ++x) {
        if (mask[x]) continue;
        // Under nothing yet (the most pixels of a marker that shows), the sprite's pixel itself.
        const uint32_t under = row[x] ? OverPremultiplied(row[x], src[x]) : src[x];
        row[x] = under;
        mask[x] = under >> 24 == 0xFF;
      }
    }
  }
  for (int y = 0; y < th; ++y) {
    uint32_t* out = bits + size_t(cy0 + y0 + y) * size_t(width) + size_t(cx0 + x0);
    const uint32_t* from = layer.data() + size_t(y) * size_t(kTile);
    for (int x = 0; x < tw; ++x)
      if (from[x]) out[x] = OverPremultiplied(from[x], out[x]);
  }
}

// A dense cloud of opaque markers, stamped from the last to the first into a layer
// under the ones already there (destination-over), then the layer over the buffer:
// the same picture as stamping first to last, as source-over is associative, but
// a marker whose every pixel is already opaque in the layer lies wholly under later
// ones and is skipped without touching a pixel. Of a million points in a plot most
// are hidden so. A centre stamped before is skipped, as in the first-to-last order.
// Which layer pixels are opaque is kept in a byte a pixel, so that the test of a
// marker is a few eight-byte compares. Tile by tile: markers in different tiles do
// not meet, and one that reaches into several is stamped in each, cut to it.
void StampHidden(const MarkersItem& m, const std::vector<uint32_t>& sprite, int half, int cx0, int cy0,
                 int cx1, int cy1, uint32_t* bits, int width) {
  const int lw = cx1 - cx0, lh = cy1 - cy0;
  Stamp st{sprite, SpriteSpans(sprite, 2 * half + 1), half, 2 * half + 1, {}, {}};
  const TileLists tiles = ListByTile(FirstAtEachPixel(m, cx0, cy0, cx1, cy1), half, lw, lh);
  for (size_t t = 0; t + 1 < tiles.starts.size(); ++t)
    if (tiles.starts[t] < tiles.starts[t + 1])
      StampTile(st, tiles.entries.data() + tiles.starts[t], tiles.entries.data() + tiles.starts[t + 1],
                int(t % size_t(tiles.across)), int(t / size_t(tiles.across)), lw, lh, cx0, cy0, bits, width);
}

// One sprite made once, then copied with source-over at each centre, on whole
// pixels. A scatter of a million points through GDI+'s FillEllipse takes seconds
// under Wine; this takes tens of milliseconds, and a centre already stamped is skipped.
void StampMarkers(const MarkersItem& m, uint32_t* bits, int width, int height) {
  if (m.centres.empty() || m.shape == Marker::None || m.size <= 0) return;
  const int half = int(std::ceil(m.size / 2)) + 1, side = 2 * half + 1;
  const std::vector<uint32_t> sprite = MarkerSprite(m, half);
  const int cx0 = std::max(0, int(std::floor(m.clip.x))), cy0 = std::max(0, int(std::floor(m.clip.y)));
  const int cx1 = std::min(width, int(std::ceil(m.clip.Right()))),
            cy1 = std::min(height, int(std::ceil(m.clip.Bottom())));
  if (cx0 >= cx1 || cy0 >= cy1) return;
  // An opaque marker drawn again at the same pixel changes nothing.
  const bool opaque = Alpha(m.fill) == 255 && (Alpha(m.outline) == 0 || Alpha(m.outline) == 255);
  // Packed in 16 bits a coordinate (any buffer a chart is drawn into).
  if (opaque && m.centres.size() > kDenseMarkers && cx1 - cx0 <= 0xFFFF && cy1 - cy0 <= 0xFFFF) {
    StampHidden(m, sprite, half, cx0, cy0, cx1, cy1, bits, width);
    return;
  }
  std::vector<bool> done(opaque ? size_t(cx1 - cx0) * size_t(cy1 - cy0) : 0);
  for (const PointF& p : m.centres) {
    const int px = int(std::lround(p.x)), py = int(std::lround(p.y));
    if (px < cx0 || py < cy0 || px >= cx1 || py >= cy1) continue;
    if (opaque) {
      auto bit = done.begin() + (ptrdiff_t(py - cy0) * (cx1 - cx0) + (px - cx0));
      if (*bit) continue;
      *bit = true;
    }
    const int x0 = std::max(cx0, px - half), x1 = std::min(cx1, px + half + 1);
    const int y0 = std::max(cy0, py - half), y1 = std::min(cy1, py + half + 1);
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = bits + size_t(y) * size_t(width);
      const uint32_t* src = sprite.data() + size_t(y - py + half) * size_t(side) + size_t(x0 - px + half);
      for (int x = x0; x < x1; ++x, ++src) row[x] = OverPremultiplied(*src, row[x]);
    }
  }
}

namespace {

// Samples across each pixel column where the pen's cover is measured.
constexpr int kColumnSamples = 4;

// The rows [lo, hi] the pen covers on one vertical line through a column; empty while lo > hi.
struct Cover {
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  void Add(double a, double b) {
    if (a > b) return;
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
};

// Where a disc of radius r round (cx, cy) meets the vertical line at x.
void AddDisc(Cover& c, double x, double cx, double cy, double r) {
  const double d = x - cx;
  if (std::fabs(d) > r) return;
  const double h = std::sqrt(r * r - d * d);
  c.Add(cy - h, cy + h);
}

// Where the band of half-width r along the segment a -> b (a.x <= b.x, its end
// discs apart) meets the vertical line at x: the points whose distance from the
// segment's line is at most r and whose projection falls on the segment.
void AddBand(Cover& c, double x, PointF a, PointF b, double r) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) return;
  const double u = x - a.x;
  if (dx == 0) {  // upright: the band is the segment's rows, r to either side
    if (std::fabs(u) <= r) c.Add(std::min(a.y, b.y), std::max(a.y, b.y));
    return;
  }
  // |dx * (y - a.y) - dy * u| <= r * len along the line (dx > 0)...
  const double mid = a.y + dy * u / dx, half = r * std::sqrt(len2) / dx;
  double lo = mid - half, hi = mid + half;
  // ... and 0 <= u * dx + (y - a.y) * dy <= len2 for the projection.
  if (dy == 0) {
    if (u * dx < 0 || u * dx > len2) return;
  } else {
    const double t0 = a.y - u * dx / dy, t1 = a.y + (len2 - u * dx) / dy;
    lo = std::max(lo, std::min(t0, t1));
    hi = std::min(hi, std::max(t0, t1));
  }
  c.Add(lo, hi);
}

// The pen's cover at every sample of the columns x0.. (samples.size() / kColumnSamples
// of them): the hull of each segment's band and its end's disc, which is exact for a
// line that runs left to right (at any x its cover is one run of rows).
void CoverSamples(const std::vector<PointF>& p, double r, int x0, std::vector<Cover>& samples) {
  const double n = double(samples.size());
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const PointF a = p[i], b = p[i + 1];
    // Round joins: a disc at every point but the two ends, whose caps are flat.
    const bool join = i + 2 < p.size();
    const double from = std::max(0.0, std::ceil((a.x - r - x0) * kColumnSamples - 0.5));
    const double to = std::min(n - 1, std::floor((b.x + r - x0) * kColumnSamples - 0.5));
    for (double k = from; k <= to; ++k) {
      const double x = x0 + (k + 0.5) / kColumnSamples;
      Cover& c = samples[size_t(k)];
      AddBand(c, x, a, b, r);
      if (join) AddDisc(c, x, b.x, b.y, r);
    }
  }
}

// One column's pixels: the coverage of each row by the column's samples, then the
// colour over the buffer by that coverage.
void FillColumn(const Cover* c, int x, uint32_t color, bool antialias, uint32_t* bits, int width, int height,
                std::vector<float>& rows) {
  double top = HUGE_VAL, bottom = -HUGE_VAL;
  for (int k = 0; k < kColumnSamples; ++k)
    if (c[k].lo <= c[k].hi) top = std::min(top, c[k].lo), bottom = std::max(bottom, c[k].hi);
  if (!(top <= bottom)) return;
  const int y0 = int(std::max(0.0, std::floor(top))), y1 = int(std::min(double(height), std::ceil(bottom)));
  if (y0 >= y1) return;
  rows.assign(size_t(y1 - y0), 0.0f);
  for (int k = 0; k < kColumnSamples; ++k) {
    if (c[k].lo > c[k].hi) continue;
    const double a = std::max(c[k].lo, double(y0)), b = std::min(c[k].hi, double(y1));
    if (a >= b) continue;
    const int ia = int(a), ib = int(b);
    if (ia == ib) {
      rows[size_t(ia - y0)] += float(b - a);
      continue;
    }
    rows[size_t(ia - y0)] += float(ia + 1 - a);
    for (int y = ia + 1; y < ib; ++y) rows[size_t(y - y0)] += 1;
    if (ib < y1) rows[size_t(ib - y0)] += float(b - ib);
  }
  const float alpha = float(Alpha(color));
  for (int y = y0; y < y1; ++y) {
    float cover = rows[size_t(y - y0)] / kColumnSamples;
    if (!antialias) cover = cover >= 0.5f ? 1.0f : 0.0f;
    const uint32_t a = uint32_t(std::lround(std::min(cover, 1.0f) * alpha));
    uint32_t& px = bits[size_t(y) * size_t(width) + size_t(x)];
    if (a) px = Over(WithAlpha(color, a), px);
  }
}

}  // namespace

// A dense series' line as what it is on screen: a run of rows in each pixel column,
// joined to the next. Wine's GDI+ takes ~15 ms for the ~4,000-point zigzag of a
// million values with a 2 px pen, this well under one.
bool StrokeColumns(const PolylineItem& l, bool antialias, uint32_t* bits, int width, int height) {
  if (l.points.size() < 2 || l.style != LineStyle::Solid || !(l.width > 0) || !(l.width <= 1000))
    return false;
  for (size_t i = 0; i < l.points.size(); ++i) {
    const PointF p = l.points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f)
      return false;
    if (i && p.x < l.points[i - 1].x) return false;
  }
  if (Alpha(l.color) == 0) return true;
  const double r = l.width / 2.0;
  const int x0 = int(std::max(0.0, std::floor(l.points.front().x - r)));
  const int x1 = int(std::min(double(width), std::ceil(l.points.back().x + r)));
  if (x0 >= x1) return true;
  std::vector<Cover> samples(size_t(x1 - x0) * kColumnSamples);
  CoverSamples(l.points, r, x0, samples);
  std::vector<float> rows;
  for (int x = x0; x < x1; ++x)
    FillColumn(&samples[size_t(x - x0) * kColumnSamples], x, l.color, antialias, bits, width, height, rows);
  return true;
}

}  // namespace rmc
