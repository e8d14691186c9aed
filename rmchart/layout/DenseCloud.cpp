#include "layout/DenseCloud.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "layout/LayoutKit.h"
#include "layout/LayoutMath.h"
#include "platform/Sse2.h"

namespace rmc {

void DrawAid::KeepFrom(Scene& drawn) {
  bool cloud = false;
  for (SceneItem& item : drawn.items)
    if (auto* m = std::get_if<MarkersItem>(&item); m && m->centres.size() > kDenseMarkers) {
      cloud = true;
      if (m->centres.capacity() > layout.points.capacity()) layout.points = std::move(m->centres);
    }
  if (cloud) return;
  Workers* w = layout.workers;
  layout = LayoutAid();
  stamp = StampScratch();
  SetWorkers(w);
}

namespace layout {

namespace {

// What the placement of a dense scatter reads, in locals of its own (a push_back could
// otherwise alias the geometry for the compiler): the plot's scales once instead of a
// division a coordinate (XToPx, ValueToPx), and the grid of pixels round the region.
struct DenseGrid {
  DenseGrid(const DensePlot& g)
      : xMin(g.xMin),
        xMax(g.xMax),
        yMin(g.yMin),
        yMax(g.yMax),
        kx(g.plot.w / (xMax - xMin)),
        ky(g.plot.h / (yMax - yMin)),
        left(g.plot.x),
        bottom(g.plot.Bottom()),
        x0(ToInt(std::floor(g.rect.x))),
        y0(ToInt(std::floor(g.rect.y))),
        w(ToCount(std::ceil(g.rect.w)) + 2),
        h(ToCount(std::ceil(g.rect.h)) + 2) {}

  // The grid's index of pixel (px, py), or kPast for a pixel past the grid (which a
  // plot's own points never are: such points all stay).
  static constexpr size_t kPast = ~size_t(0);
  size_t Cell(long px, long py) const {
    px -= x0;
    py -= y0;
    return px >= 0 && py >= 0 && size_t(px) < w && size_t(py) < h ? size_t(py) * w + size_t(px) : kPast;
  }

  const double xMin, xMax, yMin, yMax, kx, ky, left, bottom;
  const long x0, y0;
  const size_t w, h;
};

#if RMC_SSE2
// EachDense two values at a time, up to the last pair before end; i moves on to it.
template <class F>
__attribute__((target("sse2"))) void EachDensePairs(const DenseGrid& d, const double* xs, const double* ys,
                                                    size_t& i, size_t end, F& f) {
  const __m128d xMin = _mm_set1_pd(d.xMin), xMax = _mm_set1_pd(d.xMax), yMin = _mm_set1_pd(d.yMin),
                yMax = _mm_set1_pd(d.yMax), kx = _mm_set1_pd(d.kx), ky = _mm_set1_pd(d.ky),
                left = _mm_set1_pd(d.left), bottom = _mm_set1_pd(d.bottom);
  for (; i + 2 <= end; i += 2) {
    const __m128d x = _mm_loadu_pd(xs + i), y = _mm_loadu_pd(ys + i);
    // As the scalar compares: a NaN is not outside.
    const int outside = _mm_movemask_pd(_mm_or_pd(_mm_or_pd(_mm_cmplt_pd(x, xMin), _mm_cmpgt_pd(x, xMax)),
                                                  _mm_or_pd(_mm_cmplt_pd(y, yMin), _mm_cmpgt_pd(y, yMax))));
    const __m128 fx = _mm_cvtpd_ps(_mm_add_pd(left, _mm_mul_pd(_mm_sub_pd(x, xMin), kx)));
    const __m128 fy = _mm_cvtpd_ps(_mm_sub_pd(bottom, _mm_mul_pd(_mm_sub_pd(y, yMin), ky)));
    const __m128 xy = _mm_unpacklo_ps(fx, fy);  // x and y of the first point, then of the second
    alignas(16) PointF p[2];
    alignas(16) int32_t px[4];
    _mm_store_ps(&p[0].x, xy);
    _mm_store_si128(reinterpret_cast<__m128i*>(px), PixelsOf4(xy));
    for (int k = 0; k < 2; ++k)
      if (!(outside >> k & 1)) f(i + size_t(k), p[k], d.Cell(px[2 * k], px[2 * k + 1]));
  }
}
#endif

// The point of a value inside both axes.
inline PointF DensePoint(const DenseGrid& d, double x, double y) {
  return {float(d.left + (x - d.xMin) * d.kx), float(d.bottom - (y - d.yMin) * d.ky)};
}

#if RMC_SSE2
// The same with SSE2's arithmetic, as EachDensePairs does it two at a time: the same
// sums and products in doubles, the same rounding to floats.
__attribute__((target("sse2"))) inline PointF DensePointSse2(const DenseGrid& d, double x, double y) {
  const __m128d px = _mm_add_sd(_mm_set_sd(d.left),
                                _mm_mul_sd(_mm_sub_sd(_mm_set_sd(x), _mm_set_sd(d.xMin)), _mm_set_sd(d.kx)));
  const __m128d py = _mm_sub_sd(_mm_set_sd(d.bottom),
                                _mm_mul_sd(_mm_sub_sd(_mm_set_sd(y), _mm_set_sd(d.yMin)), _mm_set_sd(d.ky)));
  return {_mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), px)),
          _mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), py))};
}

// Points of the values at first + at[j] for j in [from, to), into out[j].
__attribute__((target("sse2"))) void DensePointsSse2(const DenseGrid& d, const double* xs, const double* ys,
                                                     size_t first, const uint32_t* at, size_t from, size_t to,
                                                     PointF* out) {
  for (size_t j = from; j < to; ++j) out[j] = DensePointSse2(d, xs[first + at[j]], ys[first + at[j]]);
}
#endif

// f(i, point, cell) for each value of [i, end) inside both axes, in order. Where the
// processor has SSE2, every point is made with its arithmetic, the last of an odd
// count too, so that DensePointSse2 makes the same point again.
template <class F>
void EachDense(const DenseGrid& d, const double* xs, const double* ys, size_t i, size_t end, F&& f) {
#if RMC_SSE2
  const bool sse2 = HasSse2();
  if (sse2) EachDensePairs(d, xs, ys, i, end, f);
#endif
  for (; i < end; ++i) {
    const double x = xs[i], y = ys[i];
    if (x < d.xMin || x > d.xMax || y < d.yMin || y > d.yMax) continue;  // outside the axes
#if RMC_SSE2
    const PointF p = sse2 ? DensePointSse2(d, x, y) : DensePoint(d, x, y);
#else
    const PointF p = DensePoint(d, x, y);
#endif
    f(i, p, d.Cell(PixelOf(p.x), PixelOf(p.y)));
  }
}

// In one pass in order, a byte a pixel for the pixels taken. Without a branch on that
// byte, which a random cloud mispredicts half the time: each point is written at the
// next free place, which moves on only for the first point at a pixel.
void FirstPerPixelInOrder(const DenseGrid& d, const double* xs, const double* ys, size_t first, size_t last,
                          std::vector<PointF>& pts) {
  std::vector<uint8_t> seen(d.w * d.h + 1);  // the last byte for the points past the grid, never taken
  constexpr size_t kBlock = 4096;            // room made for this many points at a time
  // At most a point a pixel of the grid (and those past it): room for them once, so
  // that the list of a million points is not copied as it grows, and pages never
  // touched are never taken.
  pts.reserve(std::min(last - first, d.w * d.h + kBlock));
  size_t n = 0;
  for (size_t i = first; i < last;) {
    const size_t end = std::min(last, i + kBlock);
    pts.resize(n + (end - i));
    PointF* out = pts.data();
    EachDense(d, xs, ys, i, end, [&](size_t, PointF p, size_t cell) {
      const bool past = cell == DenseGrid::kPast;
      uint8_t& taken = seen[past ? d.w * d.h : cell];
      out[n] = p;
      n += !taken;
      taken = !past;
    });
    i = end;
  }
  pts.resize(n);
}

// On workers, in three passes: the pixel of every value, a part of the values each at
// once (the arithmetic, the most of the time); then in order, a byte a pixel, which
// values are the first at theirs; then their points, at once again. The same points
// in the same order as FirstPerPixelInOrder.
void FirstPerPixelAtOnce(const DenseGrid& d, const double* xs, const double* ys, size_t first, size_t last,
                         LayoutAid& aid, std::vector<PointF>& pts) {
  Workers& workers = *aid.workers;
  // Small parts: the pool's threads start one after another.
  const size_t n = last - first, parts = 4 * workers.Count();
  constexpr uint32_t kOutside = UINT32_MAX, kPastGrid = UINT32_MAX - 1;
  std::vector<uint32_t>& cells = aid.cells;
  cells.resize(n);
  workers.Run(parts, [&](size_t k) {
    std::fill(cells.begin() + ptrdiff_t(n * k / parts), cells.begin() + ptrdiff_t(n * (k + 1) / parts),
              kOutside);
    EachDense(d, xs, ys, first + n * k / parts, first + n * (k + 1) / parts,
              [&](size_t i, PointF, size_t cell) {
                cells[i - first] = cell == DenseGrid::kPast ? kPastGrid : uint32_t(cell);
              });
  });
  std::vector<uint8_t>& seen = aid.seen;
  seen.assign(d.w * d.h + 1, 0);  // the last byte for the points past the grid, never taken
  std::vector<uint32_t>& kept = aid.kept;
  kept.resize(n);
  size_t m = 0;
  for (size_t j = 0; j < n; ++j) {
    const uint32_t c = cells[j];
    if (c == kOutside) continue;
    const bool past = c == kPastGrid;
    uint8_t& taken = seen[past ? d.w * d.h : c];
    kept[m] = uint32_t(j);
    m += !taken;
    taken = !past;
  }
  pts.swap(aid.points);
  pts.resize(m);
  workers.Run(parts, [&](size_t k) {
    const size_t from = m * k / parts, to = m * (k + 1) / parts;
#if RMC_SSE2
    if (HasSse2()) return DensePointsSse2(d, xs, ys, first, kept.data(), from, to, pts.data());
#endif
    for (size_t j = from; j < to; ++j) pts[j] = DensePoint(d, xs[first + kept[j]], ys[first + kept[j]]);
  });
}

}  // namespace

void FirstPerPixel(const DensePlot& plot, const double* xs, const double* ys, size_t first, size_t last,
                   LayoutAid* aid, std::vector<PointF>& pts) {
  const DenseGrid d(plot);
  // Indices and pixels in 32 bits; a few parts' worth of values at least.
  if (aid && aid->workers && aid->workers->Count() > 1 && last - first > kParallelValues &&
      last - first < UINT32_MAX && d.w * d.h < UINT32_MAX - 1)
    FirstPerPixelAtOnce(d, xs, ys, first, last, *aid, pts);
  else
    FirstPerPixelInOrder(d, xs, ys, first, last, pts);
}

void FirstPerPixelListed(const RegionGeom& g, const double* xs, const double* ys, size_t first, size_t last,
                         std::vector<PointF>& pts, std::vector<size_t>& index) {
  const int x0 = ToInt(std::floor(g.rect.x)), y0 = ToInt(std::floor(g.rect.y));
  const size_t w = ToCount(std::ceil(g.rect.w)) + 2, h = ToCount(std::ceil(g.rect.h)) + 2;
  std::vector<bool> seen(w * h);
  for (size_t i = first; i < last; ++i) {
    const double x = xs[i], y = ys[i];
    if (x < g.xMin || x > g.xMax || y < g.axisMin || y > g.axisMax) continue;  // outside the axes
    const PointF p{XToPx(g, x), ValueToPx(g, y)};
    const long px = PixelOf(p.x) - x0, py = PixelOf(p.y) - y0;
    if (px >= 0 && py >= 0 && size_t(px) < w && size_t(py) < h) {
      auto bit = seen.begin() + ptrdiff_t(size_t(py) * w + size_t(px));
      if (*bit) continue;
      *bit = true;
    }
    pts.push_back(p);
    index.push_back(i);
  }
}

}  // namespace layout

}  // namespace rmc
