// LayoutLines: line, area and xy series on a region's plot: their paths (smoothed,
// decimated where they have more points than pixel columns), markers and value
// labels. Portable: no Windows header.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "layout/DenseCloud.h"
#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc::layout {

namespace {

// Catmull-Rom through the points, sampled: a smooth line passes through every value.
std::vector<PointF> Smooth(const std::vector<PointF>& p) {
  if (p.size() < 3 || p.size() > 5000) return p;
  std::vector<PointF> out;
  const int kSteps = 8;
  out.reserve(p.size() * kSteps);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const PointF p0 = p[i ? i - 1 : 0], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
    for (int k = 0; k < kSteps; ++k) {
      const float t = float(k) / kSteps, t2 = t * t, t3 = t2 * t;
      auto f = [&](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(p.back());
  return out;
}

// A line with far more points than pixel columns: per column the first, lowest,
// highest and last point, in order; the drawn line looks the same at a fraction of the cost.
std::vector<PointF> Decimate(const std::vector<PointF>& p, float columns) {
  if (p.size() < 4 || float(p.size()) < columns * 4) return p;
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i].x < p[i - 1].x) return p;  // only a line that runs left to right
  std::vector<PointF> out;
  size_t i = 0;
  while (i < p.size()) {
    const float col = std::floor(p[i].x);
    size_t lo = i, hi = i, j = i;
    for (; j < p.size() && std::floor(p[j].x) == col; ++j) {
      if (p[j].y < p[lo].y) lo = j;
      if (p[j].y > p[hi].y) hi = j;
    }
    out.push_back(p[i]);
    if (std::min(lo, hi) != i) out.push_back(p[std::min(lo, hi)]);
    if (std::max(lo, hi) != std::min(lo, hi)) out.push_back(p[std::max(lo, hi)]);
    if (j - 1 != std::max(lo, hi) && j - 1 != i) out.push_back(p[j - 1]);
    i = j;
  }
  return out;
}

// The values of first..last to draw when they are more than columns: per column (an
// equal share of the values) the first, lowest, highest and last, in their order.
std::vector<size_t> PickPerColumn(const std::vector<double>& v, size_t first, size_t last, size_t columns) {
  std::vector<size_t> out;
  const size_t count = last - first;
  out.reserve(columns * 4);
  for (size_t k = 0; k < columns; ++k) {
    // In 64 bits: count * columns passes 2^32 in a 32-bit build.
    const size_t from = first + size_t(uint64_t(count) * k / columns);
    const size_t to = first + size_t(uint64_t(count) * (k + 1) / columns);
    if (from >= to) continue;
    // The extremes kept in locals: one pass over the values, no reloads.
    size_t lo = from, hi = from;
    double lov = v[from], hiv = v[from];
    for (size_t i = from + 1; i < to; ++i) {
      const double x = v[i];
      if (x < lov) lov = x, lo = i;
      if (x > hiv) hiv = x, hi = i;
    }
    for (size_t i : {from, std::min(lo, hi), std::max(lo, hi), to - 1})
      if (out.empty() || out.back() < i) out.push_back(i);
  }
  return out;
}

// At most budget points of a path, evenly chosen, the ends kept: an xy line whose x
// values run back and forth cannot be decimated by columns.
std::vector<PointF> Thin(std::vector<PointF> p, size_t budget) {
  if (p.size() <= budget || budget < 2) return p;
  std::vector<PointF> out;
  out.reserve(budget);
  for (size_t k = 0; k < budget; ++k) out.push_back(p[size_t(uint64_t(p.size() - 1) * k / (budget - 1))]);
  return out;
}

// The fill of an area whose line is decimated: per pixel column the point farthest
// from the base (at zero), at the column's centre. Under the line drawn on top it
// fills the same pixels as the columns' every point would, at a fraction of the cost.
std::vector<PointF> Envelope(const std::vector<PointF>& p, float zero) {
  std::vector<PointF> out;
  size_t i = 0;
  while (i < p.size()) {
    const float col = std::floor(p[i].x);
    PointF far = p[i];
    for (; i < p.size() && std::floor(p[i].x) == col; ++i)
      if (std::abs(p[i].y - zero) > std::abs(far.y - zero)) far = p[i];
    out.push_back({col + 0.5f, far.y});
  }
  return out;
}

// The points of an xy series inside both axes, with the index of each one's value.
// With onePerPixel (a dense opaque scatter without a line: a marker stamped again at
// the same pixel changes nothing), only the first point at each whole pixel
// (DenseCloud), found in the same pass, so that a million points never stand in
// memory twice. On linear axes those are not listed with their indices: they go to
// the markers as they are, and a hit test looks at the values themselves. Returns
// whether they are listed.
bool ScatterPoints(const Series& sr, const RegionGeom& g, size_t first, size_t last, bool onePerPixel,
                   LayoutAid* aid, std::vector<PointF>& pts, std::vector<size_t>& index) {
  const double xSpan = g.xMax - g.xMin, ySpan = g.axisMax - g.axisMin;
  if (onePerPixel && !g.horizontal && !g.logAxis && std::isfinite(xSpan) && std::isfinite(ySpan) &&
      xSpan > 0 && ySpan > 0) {
    const DensePlot plot{g.xMin, g.xMax, g.axisMin, g.axisMax, g.plot, g.rect};
    FirstPerPixel(plot, sr.xValues.data(), sr.values.data(), first, last, aid, pts);
    return false;
  }
  if (onePerPixel) {
    FirstPerPixelListed(g, sr.xValues.data(), sr.values.data(), first, last, pts, index);
    return true;
  }
  pts.reserve(last - first);
  index.reserve(last - first);
  for (size_t i = first; i < last; ++i) {
    const double x = sr.xValues[i], y = sr.values[i];
    if (x < g.xMin || x > g.xMax || y < g.axisMin || y > g.axisMax) continue;  // outside the axes
    pts.push_back({XToPx(g, x), ValueToPx(g, y)});
    index.push_back(i);
  }
  return true;
}

// With distinct, no two points lie on one pixel (PixelOf).
void AddMarkers(Scene& s, const Series& sr, std::vector<PointF> pts, uint32_t c, const RectF& clip,
                bool distinct = false) {
  if (sr.marker == Marker::None || pts.empty()) return;
  MarkersItem m;
  m.centres = std::move(pts);
  m.distinct = distinct;
  m.shape = sr.marker;
  m.size = float(sr.markerSize > 0 ? sr.markerSize : 7);
  m.fill = c;
  m.outline = m.size >= 5 ? WithAlpha(Shade(c, -0.45f), Alpha(c)) : 0;
  m.clip = clip;
  s.items.emplace_back(std::move(m));
}

void AddPolyline(Scene& s, std::vector<PointF> pts, uint32_t c, const Series& sr, bool columns) {
  if (pts.size() < 2 || sr.lineStyle == LineStyle::None || Alpha(c) == 0) return;
  PolylineItem l;
  l.points = std::move(pts);
  l.color = c;
  l.width = float(sr.lineWidth > 0 ? sr.lineWidth : 2);
  l.style = sr.lineStyle;
  l.columns = columns;
  s.items.emplace_back(std::move(l));
}

// A value's position along the data axis as ValueToPx, but not held to the plot: a
// value outside the axis's range lies beyond the plot's edge (at most ten thousand
// plot lengths away, which leaves the angle of a line to it as it is inside the plot).
float FreeValueToPx(const RegionGeom& g, double v) {
  const double lo = g.axisMin, hi = g.axisMax;
  double f = 0;
  if (g.logAxis) {
    if (lo > 0 && hi > lo)
      f = v > 0 ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : -1e4;
  } else if (hi > lo) {
    const double span = hi - lo;
    f = std::isfinite(span) ? (v - lo) / span : (v / 2 - lo / 2) / (hi / 2 - lo / 2);
  }
  f = f == f ? std::clamp(f, -1e4, 1e4) : 0;
  return g.horizontal ? float(g.plot.x + f * g.plot.w) : float(g.plot.Bottom() - f * g.plot.h);
}

// Where the segment a..b crosses edge of its coordinate c across the data axis.
PointF Cut(PointF a, PointF b, float edge, bool horizontal) {
  const float ca = horizontal ? a.x : a.y, cb = horizontal ? b.x : b.y;
  const float t = (edge - ca) / (cb - ca);
  PointF p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  (horizontal ? p.x : p.y) = edge;
  return p;
}

// The parts of a path inside the band lo..hi of its coordinate across the data axis
// (y of a vertical region, x of a horizontal one): segments that leave the band end at
// its edge, and those outside it are left out.
std::vector<std::vector<PointF>> ClipPath(const std::vector<PointF>& path, float lo, float hi,
                                          bool horizontal) {
  auto c = [&](PointF p) { return horizontal ? p.x : p.y; };
  auto in = [&](PointF p) { return c(p) >= lo && c(p) <= hi; };
  auto edge = [&](PointF p) { return c(p) < lo ? lo : hi; };
  std::vector<std::vector<PointF>> runs;
  std::vector<PointF> run;
  for (size_t i = 0; i < path.size(); ++i) {
    const PointF b = path[i];
    if (i == 0) {
      if (in(b)) run.push_back(b);
      continue;
    }
    const PointF a = path[i - 1];
    if (in(a)) {
      run.push_back(in(b) ? b : Cut(a, b, edge(b), horizontal));
    } else if (in(b)) {
      run.push_back(Cut(a, b, edge(a), horizontal));
      run.push_back(b);
    } else if (edge(a) != edge(b)) {  // across the whole band
      run = {Cut(a, b, edge(a), horizontal), Cut(a, b, edge(b), horizontal)};
    }
    if (!in(b)) {
      if (run.size() >= 2) runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (run.size() >= 2) runs.push_back(std::move(run));
  return runs;
}

// A polygon held to the band lo..hi of its coordinate across the data axis
// (Sutherland-Hodgman against the band's two edges).
std::vector<PointF> ClipPolygon(std::vector<PointF> poly, float lo, float hi, bool horizontal) {
  for (const float edge : {lo, hi}) {
    auto in = [&](PointF p) {
      const float c = horizontal ? p.x : p.y;
      return edge == lo ? c >= lo : c <= hi;
    };
    std::vector<PointF> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
      if (in(a)) out.push_back(a);
      if (in(a) != in(b)) out.push_back(Cut(a, b, edge, horizontal));
    }
    poly = std::move(out);
  }
  return poly;
}

}  // namespace

void LayoutLineSeries(const Region& r, RegionGeom& g, size_t budget, Scene& s, LayoutAid* aid) {
  g.points.resize(r.series.size());
  g.pointIndex.resize(r.series.size());
  const size_t n = std::max<size_t>(1, g.slotCount);
  const float slotLen = g.horizontal ? g.plot.h / float(n) : g.plot.w / float(n);
  const float zero = ValueToPx(g, std::clamp(0.0, g.axisMin, g.axisMax));
  const float px = FontPx(r.hasDataAxis ? r.dataAxis.fontSize : 0);
  const uint32_t labelColor = ResolveColor(r.hasDataAxis ? r.dataAxis.text : 0, kDefaultText);
  const bool xyRange = g.xMax > g.xMin;
  for (size_t si = 0; si < r.series.size(); ++si) {
    const Series& sr = r.series[si];
    const bool xy = sr.type == SeriesType::Xy;
    if (sr.type != SeriesType::Line && sr.type != SeriesType::Area && !xy) continue;
    if (xy && !xyRange) continue;
    uint32_t c = ResolveColor(sr.color, PaletteColor(si));
    std::vector<PointF>& pts = g.points[si];
    bool listed = true;  // the points stay in the geometry, with their values' indices
    size_t first, last;
    VisibleWindow(sr.rangeFrom, sr.rangeTo, sr.values.size(), first, last);
    if (xy) {
      // A scatter without a line beyond the budget: only the markers that can be seen.
      const bool dense = last - first > budget && sr.lineStyle == LineStyle::None && Alpha(c) == 0xFF;
      listed = ScatterPoints(sr, g, first, last, dense, aid, pts, g.pointIndex[si]);
    } else {
      last = std::min(last, first + n);
      auto point = [&](size_t i) {
        const float along = float(i - first) * slotLen + slotLen / 2;
        const float v = FreeValueToPx(g, sr.values[i]);
        return g.horizontal ? PointF{v, g.plot.y + along} : PointF{g.plot.x + along, v};
      };
      const size_t columns =
          std::min(budget / 4, std::max<size_t>(1, ToCount(g.horizontal ? g.plot.h : g.plot.w)));
      if (last - first > 4 * std::max<size_t>(columns, 1)) {
        for (size_t i : PickPerColumn(sr.values, first, last, std::max<size_t>(columns, 1)))
          pts.push_back(point(i));
      } else {
        pts.reserve(last - first);
        for (size_t i = first; i < last; ++i) pts.push_back(point(i));
      }
    }
    if (pts.empty()) continue;
    const bool decimated = !xy && pts.size() < last - first;
    // Values outside the axis's range (its own) lie beyond the plot: the line is cut at
    // the plot's edge, and their markers and labels are left out.
    const float bandLo = (g.horizontal ? g.plot.x : g.plot.y) - 0.01f;
    const float bandHi = (g.horizontal ? g.plot.Right() : g.plot.Bottom()) + 0.01f;
    auto inside = [&](PointF p) {
      const float across = g.horizontal ? p.x : p.y;
      return across >= bandLo && across <= bandHi;
    };
    const bool clipped = !xy && !std::all_of(pts.begin(), pts.end(), inside);
    std::vector<PointF> path;
    // A decimated line is not smoothed: a curve through each column's extremes would
    // only add points (eight a segment) to the zigzag the column already is.
    if (sr.type == SeriesType::Area || sr.lineStyle != LineStyle::None)
      path = sr.smooth && !decimated ? Smooth(pts) : pts;
    if (sr.type == SeriesType::Area && path.size() >= 2) {
      ShapeItem area;
      area.kind = ShapeItem::Kind::Polygon;
      area.points = decimated && !g.horizontal ? Envelope(path, zero) : Decimate(path, g.plot.w);
      if (g.horizontal) {
        area.points.push_back({zero, path.back().y});
        area.points.push_back({zero, path.front().y});
      } else {
        area.points.push_back({path.back().x, zero});
        area.points.push_back({path.front().x, zero});
      }
      if (clipped) area.points = ClipPolygon(std::move(area.points), bandLo, bandHi, g.horizontal);
      const uint32_t a = sr.lucent ? 110 : 170;
      area.fill = g.horizontal
                      ? Fill::Solid(WithAlpha(c, a * Alpha(c) / 255))
                      : Fill::Linear({g.plot.x, g.plot.y}, {g.plot.x, g.plot.Bottom()},
                                     WithAlpha(c, a * Alpha(c) / 255), WithAlpha(c, a * Alpha(c) / 510));
      s.items.emplace_back(std::move(area));
    }
    auto addPath = [&](std::vector<PointF> part) {
      AddPolyline(s, Thin(g.horizontal || decimated ? std::move(part) : Decimate(part, g.plot.w), budget), c,
                  sr, decimated && !g.horizontal);
    };
    if (clipped)
      for (std::vector<PointF>& part : ClipPath(path, bandLo, bandHi, g.horizontal)) addPath(std::move(part));
    else if (!path.empty())
      addPath(std::move(path));
    // A decimated line has several values to a pixel column: their markers would
    // overlap into a band along the line, where no single one can be seen.
    // Whole markers on the plot's edges too.
    if (!listed) {
      AddMarkers(s, sr, std::move(pts), c, g.rect, true);
    } else if (!decimated) {
      std::vector<PointF> shown = pts;
      if (clipped)
        shown.erase(std::remove_if(shown.begin(), shown.end(), [&](PointF p) { return !inside(p); }),
                    shown.end());
      AddMarkers(s, sr, std::move(shown), c, g.rect);
    }
    // With fewer pixels per slot than a digit needs, no number would fit.
    if (sr.valueLabels && !xy && pts.size() == last - first && slotLen >= px * 0.55f) {
      float widest = 0, drawn = 0;  // by the layout's estimate, and as drawn
      const TextFace face = FaceOf(s.font);
      for (size_t i = first; i < last && i - first < n; ++i) {
        const std::string text = WriteNumber(sr.values[i], g.valueForm);
        widest = std::max(widest, TextWidth(text, px));
        drawn = std::max(drawn, TextExtent(text, px, 0, face));
      }
      if (drawn + 3 > slotLen && !g.horizontal) continue;  // the numbers would run into each other
      widest = std::max(widest, drawn);
      for (size_t i = first; i < last && i - first < n; ++i) {
        const PointF p = pts[i - first];
        if (!inside(p)) continue;
        const float lift = float(sr.markerSize > 0 ? sr.markerSize : 7) / 2 + 3;
        // Above its point, or below it where above would leave the plot (a point at
        // the top of the range: its label would cross the region's border).
        float top = p.y - lift - px - 2;
        if (top < g.rect.y) top = p.y + lift;
        AddText(s, {p.x - widest / 2 - 8, top, widest + 16, px + 2}, WriteNumber(sr.values[i], g.valueForm),
                px, 0, labelColor, Align::Centre);
      }
    }
  }
}

}  // namespace rmc::layout
