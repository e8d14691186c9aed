#include "render/Raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "model/Color.h"
#include "platform/Sse2.h"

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

// Eight mask bytes of a sprite row, at offset `at` from the mask's pixel of the
// sprite's top-left corner, of which the `keep` ones must all be set for that part
// of the row to lie under what is opaque already.
struct MaskWord {
  size_t at = 0;
  uint64_t keep = 0, want = 0;
};

// A sprite row that is not transparent: its words, words[firstWord .. firstWord + count),
// and its columns [from, to), from `at`, the offset of its first column in the mask.
struct SpriteRow {
  size_t at = 0;
  int from = 0, to = 0;
  size_t firstWord = 0, count = 0;
};

// The sprite's rows and their words in a mask of `stride` bytes a row.
void MaskWords(const std::vector<SpriteSpan>& spans, size_t stride, std::vector<SpriteRow>& rows,
               std::vector<MaskWord>& words) {
  for (size_t y = 0; y < spans.size(); ++y) {
    if (spans[y].from >= spans[y].to) continue;
    SpriteRow r;
    r.at = y * stride;
    r.from = spans[y].from;
    r.to = spans[y].to;
    r.firstWord = words.size();
    for (int x = spans[y].from; x < spans[y].to; x += 8) {
      uint8_t keep[8] = {}, want[8] = {};
      for (int i = 0; i < std::min(8, spans[y].to - x); ++i) keep[i] = 0xFF, want[i] = 1;
      MaskWord w;
      w.at = r.at + size_t(x);
      std::memcpy(&w.keep, keep, 8);
      std::memcpy(&w.want, want, 8);
      words.push_back(w);
    }
    r.count = words.size() - r.firstWord;
    rows.push_back(r);
  }
}

// Whether the mask's bytes under the words [w, end) from corner are all set.
bool Covered(const uint8_t* corner, const MaskWord* w, const MaskWord* end) {
  for (; w != end; ++w) {
    uint64_t v;
    std::memcpy(&v, corner + w->at, 8);
    if ((v & w->keep) != w->want) return false;
  }
  return true;
}

// Tiles of the clip a dense cloud is stamped in, one after another: a tile's layer
// and mask stay in the processor's cache while its markers are stamped, which in the
// cloud's own order land anywhere in a layer of megabytes.
constexpr int kTile = 64;

// The markers of each tile of the clip (the first at each pixel whose sprite reaches
// into it), in order, packed y << 16 | x in the clip: of centres [from, to), into
// lists of their own, one a tile.
class TileLister {
 public:
  // With a seen bitmap, a centre on a pixel taken before is passed; without, the
  // centres are known to lie on pixels of their own.
  TileLister(std::vector<uint32_t>* tiles, std::vector<uint32_t>* seen, int half, int lw, int lh)
      : tiles_(tiles), seen_(seen), half_(half), lw_(lw), lh_(lh), across_((lw + kTile - 1) / kTile) {}

  // A centre at pixel (px, py) of the clip, kept if the first there.
  void Add(int px, int py) {
    if (unsigned(px) >= unsigned(lw_) || unsigned(py) >= unsigned(lh_)) return;
    if (seen_) {
      const size_t pixel = size_t(py) * size_t(lw_) + size_t(px);
      uint32_t& word = (*seen_)[pixel / 32];
      const uint32_t bit = 1u << (pixel % 32);
      if (word & bit) return;
      word |= bit;
    }
    const uint32_t at = uint32_t(py) << 16 | uint32_t(px);
    // From the tile of the sprite's first pixel inside the clip to that of its last.
    const int tx0 = std::max(0, px - half_) / kTile, tx1 = std::min(lw_ - 1, px + half_) / kTile;
    const int ty0 = std::max(0, py - half_) / kTile, ty1 = std::min(lh_ - 1, py + half_) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx) tiles_[size_t(ty) * size_t(across_) + size_t(tx)].push_back(at);
  }

 private:
  std::vector<uint32_t>* tiles_;
  std::vector<uint32_t>* seen_;  // a bit a pixel: a byte a pixel would not stay in the cache
  int half_, lw_, lh_, across_;
};

#if RMC_SSE2
// The centres' pixels four coordinates (two centres) at a time, from i up to the last
// pair before end; returns where it stopped.
__attribute__((target("sse2"))) size_t AddPairs(TileLister& l, const PointF* c, size_t i, size_t end, int cx0,
                                                int cy0) {
  const __m128i origin = _mm_setr_epi32(cx0, cy0, cx0, cy0);
  for (; i + 2 <= end; i += 2) {
    alignas(16) int32_t p[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(p), _mm_sub_epi32(PixelsOf4(_mm_loadu_ps(&c[i].x)), origin));
    l.Add(p[0], p[1]);
    l.Add(p[2], p[3]);
  }
  return i;
}
#endif

void ListCentres(TileLister& l, const PointF* c, size_t from, size_t to, int cx0, int cy0) {
  size_t i = from;
#if RMC_SSE2
  if (HasSse2()) i = AddPairs(l, c, i, to, cx0, cy0);
#endif
  for (; i < to; ++i) l.Add(PixelOf(c[i].x) - cx0, PixelOf(c[i].y) - cy0);
}

// Runs job(k) for k in [0, count) on the workers, or here one after another.
void RunOn(Workers* workers, size_t count, const std::function<void(size_t)>& job) {
  if (workers && count > 1)
    workers->Run(count, job);
  else
    for (size_t k = 0; k < count; ++k) job(k);
}

// How many share a cloud's work: one without workers.
size_t WorkersFor(const StampScratch& scratch) { return scratch.workers ? scratch.workers->Count() : 1; }

struct Stamp;
// Stamps the markers [first, last) of the tile at (x0, y0) of the clip from the last to
// the first, until its `open` pixels not yet opaque are none; returns those left.
using StampMarkersOfTile = int (*)(const Stamp& st, StampScratch::Tile& buf, const uint32_t* first,
                                   const uint32_t* last, int x0, int y0, int open);

// Two mask words tested at once with SSE2: the second of an odd count keeps nothing.
struct WordPair {
  size_t at[2] = {0, 0};
  uint8_t keep[16] = {}, want[16] = {};
};

// What every tile of a cloud is stamped with.
struct Stamp {
  Stamp(const std::vector<uint32_t>& s, int h, StampMarkersOfTile f)
      : half(h),
        side(2 * h + 1),
        margin(2 * h),
        stride(size_t(kTile) + 4 * size_t(h)),
        spriteStride(size_t(side) + 4),
        sprite(size_t(side) * spriteStride),
        stampMarkers(f) {
    for (size_t y = 0; y < size_t(side); ++y)
      std::copy_n(s.begin() + ptrdiff_t(y * size_t(side)), side,
                  sprite.begin() + ptrdiff_t(y * spriteStride));
    MaskWords(SpriteSpans(s, side), stride, rows, words);
    for (size_t i = 0; i < words.size(); i += 2) {
      WordPair p;
      for (size_t k = 0; k < 2 && i + k < words.size(); ++k) {
        p.at[k] = words[i + k].at;
        std::memcpy(p.keep + 8 * k, &words[i + k].keep, 8);
        std::memcpy(p.want + 8 * k, &words[i + k].want, 8);
      }
      pairs.push_back(p);
    }
  }
  // Layer and mask of a tile have a margin round the tile as wide as the sprite (a
  // marker's centre may lie up to its half outside the tile), so that a sprite is
  // stamped whole, never cut: the mask's margin and the tile's part past the clip are
  // set as opaque, so nothing counts there, and the layer's is never shown.
  int half = 0, side = 0, margin = 0;
  size_t stride = 0;  // of the layer and the mask
  // The sprite with four transparent pixels after each row, so that a row may be
  // blended four pixels at a time past its last one: a transparent pixel under the
  // layer changes nothing.
  size_t spriteStride = 0;
  std::vector<uint32_t> sprite;
  std::vector<SpriteRow> rows;
  std::vector<MaskWord> words;
  std::vector<WordPair> pairs;
  StampMarkersOfTile stampMarkers;
};

// Where sprite row r of the marker at `corner` goes: its mask and layer pixels and its
// sprite's; none (no mask) where the row lies wholly over opaque pixels: it changes
// nothing there.
struct RowAt {
  uint8_t* mask = nullptr;
  uint32_t* row = nullptr;
  const uint32_t* src = nullptr;
};
RowAt RowToStamp(const Stamp& st, StampScratch::Tile& buf, size_t corner, const SpriteRow& r) {
  uint8_t* mask = buf.opaque.data() + corner + r.at;
  if (Covered(mask - r.at, st.words.data() + r.firstWord, st.words.data() + r.firstWord + r.count)) return {};
  return {mask, buf.layer.data() + corner + r.at, st.sprite.data() + (r.at / st.stride) * st.spriteStride};
}

// One marker pixel by pixel, without a branch, which the mask's bytes would
// mispredict: under an opaque layer pixel the blend leaves the pixel as it is.
// Returns how many pixels it made opaque.
int StampOnePixels(const Stamp& st, StampScratch::Tile& buf, size_t corner) {
  int made = 0;
  for (const SpriteRow& r : st.rows) {
    const RowAt at = RowToStamp(st, buf, corner, r);
    if (!at.mask) continue;
    for (int x = r.from; x < r.to; ++x) {
      const uint32_t under = BlendPremultiplied(at.row[x], at.src[x]);
      at.row[x] = under;
      const uint8_t was = at.mask[x], now = was | (under >> 24 == 0xFF);
      made += now - was;
      at.mask[x] = now;
    }
  }
  return made;
}

// The layer's and the mask's pixel of the sprite's top-left corner for a marker of the
// tile at (x0, y0).
size_t CornerOf(const Stamp& st, uint32_t at, int x0, int y0) {
  return size_t(int(at >> 16) - y0 + st.half) * st.stride + size_t(int(at & 0xFFFF) - x0 + st.half);
}

int StampMarkersPixels(const Stamp& st, StampScratch::Tile& buf, const uint32_t* first, const uint32_t* last,
                       int x0, int y0, int open) {
  const MaskWord* words = st.words.data();
  const MaskWord* wordsEnd = words + st.words.size();
  for (const uint32_t* e = last; e-- != first && open;) {
    const size_t corner = CornerOf(st, *e, x0, y0);
    if (!Covered(buf.opaque.data() + corner, words, wordsEnd)) open -= StampOnePixels(st, buf, corner);
  }
  return open;
}

#if RMC_SSE2
// The same four pixels at a time: the channels as 16-bit numbers, each times 255 less
// the alpha of the layer pixel over it, divided by 255 as in ScaledPremultiplied.
__attribute__((target("sse2"))) inline __m128i Scaled16(__m128i c, __m128i k) {
  const __m128i p = _mm_mullo_epi16(c, k);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
}

__attribute__((target("sse2"))) int StampOneSse2(const Stamp& st, StampScratch::Tile& buf, size_t corner) {
  static constexpr int kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(1);
  const __m128i full = _mm_set1_epi32(255);
  int made = 0;
  for (const SpriteRow& r : st.rows) {
    const RowAt at = RowToStamp(st, buf, corner, r);
    if (!at.mask) continue;
    for (int x = r.from; x < r.to; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at.row + x));
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at.src + x));
      const __m128i k = _mm_sub_epi32(full, _mm_srli_epi32(d, 24));
      const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));
      const __m128i lo = Scaled16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(kk, kk));
      const __m128i hi = Scaled16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi32(kk, kk));
      const __m128i under = _mm_add_epi8(d, _mm_packus_epi16(lo, hi));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at.row + x), under);
      const __m128i opaque = _mm_cmpeq_epi32(_mm_srli_epi32(under, 24), full);
      const __m128i now4 = _mm_and_si128(_mm_packs_epi16(_mm_packs_epi32(opaque, opaque), zero), ones);
      int32_t was;
      std::memcpy(&was, at.mask + x, 4);
      const __m128i old = _mm_cvtsi32_si128(was), now = _mm_or_si128(old, now4);
      made += kBits[~_mm_movemask_epi8(_mm_cmpeq_epi8(now, old)) & 0xF];
      const int32_t out = _mm_cvtsi128_si32(now);
      std::memcpy(at.mask + x, &out, 4);
    }
  }
  return made;
}

// Whether every pixel under a sprite at `corner` is opaque, two mask words at once.
__attribute__((target("sse2"))) bool CoveredSse2(const Stamp& st, const uint8_t* corner) {
  __m128i all = _mm_set1_epi8(-1);
  for (const WordPair& p : st.pairs) {
    const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(corner + p.at[0])),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(corner + p.at[1])));
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.keep));
    const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.want));
    all = _mm_and_si128(all, _mm_cmpeq_epi8(_mm_and_si128(v, keep), want));
  }
  return _mm_movemask_epi8(all) == 0xFFFF;
}

__attribute__((target("sse2"))) int StampMarkersSse2(const Stamp& st, StampScratch::Tile& buf,
                                                     const uint32_t* first, const uint32_t* last, int x0,
                                                     int y0, int open) {
  for (const uint32_t* e = last; e-- != first && open;) {
    const size_t corner = CornerOf(st, *e, x0, y0);
    if (!CoveredSse2(st, buf.opaque.data() + corner)) open -= StampOneSse2(st, buf, corner);
  }
  return open;
}
#endif

// One tile of the cloud: its markers from the last to the first into the tile's
// layer, under what is there, then the layer over the buffer. Its markers are in
// `parts` lists, lists[t], lists[t + step], ..., one after another in order.
void StampTile(const Stamp& st, StampScratch::Tile& buf, const std::vector<uint32_t>* lists, size_t parts,
               size_t step, int tx, int ty, int lw, int lh, int cx0, int cy0, uint32_t* bits, int width) {
  const int x0 = tx * kTile, y0 = ty * kTile;
  const int tw = std::min(kTile, lw - x0), th = std::min(kTile, lh - y0);
  const size_t mw = st.stride, margin = size_t(st.margin);
  // Eight bytes more: a row's last word may read past the mask's last pixel, and
  // the last row blended four pixels at a time past the layer's.
  buf.opaque.assign(mw * mw + 8, 1);
  for (int y = 0; y < th; ++y)
    std::memset(buf.opaque.data() + (size_t(y) + margin) * mw + margin, 0, size_t(tw));
  buf.layer.assign(mw * mw + 4, 0);
  // The tile's pixels not yet opaque: at none, every marker left lies under the ones
  // stamped and the tile is done.
  int open = tw * th;
  for (size_t p = parts; p-- > 0 && open;) {
    const std::vector<uint32_t>& list = lists[p * step];
    open = st.stampMarkers(st, buf, list.data(), list.data() + list.size(), x0, y0, open);
  }
  for (int y = 0; y < th; ++y) {
    uint32_t* out = bits + size_t(cy0 + y0 + y) * size_t(width) + size_t(cx0 + x0);
    const uint32_t* from = buf.layer.data() + (size_t(y) + margin) * mw + margin;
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
// not meet, and one that reaches into several is stamped in each, cut to it. With
// workers, tiles are stamped at once, and distinct centres listed a part each.
void StampHidden(const MarkersItem& m, const std::vector<uint32_t>& sprite, int half, int cx0, int cy0,
                 int cx1, int cy1, uint32_t* bits, int width, StampScratch& scratch) {
  const int lw = cx1 - cx0, lh = cy1 - cy0;
  const int across = (lw + kTile - 1) / kTile;
  const size_t tiles = size_t(across) * size_t((lh + kTile - 1) / kTile);
  const size_t workers = WorkersFor(scratch);
  const size_t parts = m.distinct ? workers : 1;
  scratch.tiles.resize(parts * tiles);
  for (std::vector<uint32_t>& t : scratch.tiles) t.clear();
  scratch.seen.assign(m.distinct ? 0 : (size_t(lw) * size_t(lh) + 31) / 32, 0);
  RunOn(scratch.workers, parts, [&](size_t k) {
    TileLister l(scratch.tiles.data() + k * tiles, m.distinct ? nullptr : &scratch.seen, half, lw, lh);
    const size_t n = m.centres.size();
    ListCentres(l, m.centres.data(), n * k / parts, n * (k + 1) / parts, cx0, cy0);
  });
  StampMarkersOfTile f = StampMarkersPixels;
#if RMC_SSE2
  if (HasSse2() && !scratch.pixelByPixel) f = StampMarkersSse2;
#endif
  const Stamp st(sprite, half, f);
  // Room made here: nothing a worker does takes memory.
  scratch.buffers.resize(workers);
  for (StampScratch::Tile& b : scratch.buffers) {
    b.opaque.reserve(st.stride * st.stride + 8);
    b.layer.reserve(st.stride * st.stride + 4);
  }
  auto busy = [&](size_t t) {
    for (size_t p = 0; p < parts; ++p)
      if (!scratch.tiles[p * tiles + t].empty()) return true;
    return false;
  };
  std::atomic<size_t> next{0};
  RunOn(scratch.workers, workers, [&](size_t k) {
    for (size_t t; (t = next++) < tiles;)
      if (busy(t))
        StampTile(st, scratch.buffers[k], scratch.tiles.data() + t, parts, tiles, int(t % size_t(across)),
                  int(t / size_t(across)), lw, lh, cx0, cy0, bits, width);
  });
}

// One sprite made once, then copied with source-over at each centre, on whole
// pixels. A scatter of a million points through GDI+'s FillEllipse takes seconds
// under Wine; this takes tens of milliseconds, and a centre already stamped is skipped.
void StampMarkers(const MarkersItem& m, uint32_t* bits, int width, int height, StampScratch* scratch) {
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
    StampScratch own;
    StampHidden(m, sprite, half, cx0, cy0, cx1, cy1, bits, width, scratch ? *scratch : own);
    return;
  }
  std::vector<bool> done(opaque ? size_t(cx1 - cx0) * size_t(cy1 - cy0) : 0);
  for (const PointF& p : m.centres) {
    const int px = PixelOf(p.x), py = PixelOf(p.y);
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
