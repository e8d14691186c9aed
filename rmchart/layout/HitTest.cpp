#include "layout/HitTest.h"

#include <algorithm>
#include <cmath>

#include "layout/LayoutKit.h"
#include "layout/LayoutParts.h"

namespace rmc {

namespace {

constexpr float kPi = 3.14159265358979f;

bool IsLine(const Series& s) {
  return s.type == SeriesType::Line || s.type == SeriesType::Area || s.type == SeriesType::Xy;
}

float MarkerRadius(const Series& s) {
  if (s.marker == Marker::None) return 0;
  return float(s.markerSize > 0 ? s.markerSize : 7) / 2 + 1;
}

// The points of an xy series the layout does not list (a dense cloud, drawn as it
// is), from the values themselves, each inside both axes as the layout places them:
// first only the x values within the radius of x, one compare a value.
template <class Consider>
void NearestValue(const Series& s, const RegionGeom& g, float x, float radius, Consider&& consider) {
  size_t first, last;
  VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), first, last);
  last = std::min(last, s.xValues.size());
  if (!(g.plot.w > 0)) return;
  // A pixel more each way than the radius: the pixels' x values are rounded.
  const double perPx = (g.xMax - g.xMin) / g.plot.w;
  const double lo = g.xMin + (double(x - radius) - 1 - g.plot.x) * perPx;
  const double hi = g.xMin + (double(x + radius) + 1 - g.plot.x) * perPx;
  for (size_t i = first; i < last; ++i) {
    const double vx = s.xValues[i];
    if (vx < lo || vx > hi) continue;
    const double vy = s.values[i];
    if (vx < g.xMin || vx > g.xMax || vy < g.axisMin || vy > g.axisMax) continue;  // outside the axes
    consider(i, PointF{layout::XToPx(g, vx), layout::ValueToPx(g, vy)});
  }
}

// The nearest point of series si within its radius: by slot for a line or area (every
// value, also where the drawing is decimated), over the drawn points for xy.
bool NearestPoint(const Region& r, const RegionGeom& g, size_t si, float x, float y, size_t& best,
                  float& bestD2) {
  const Series& s = r.series[si];
  const float radius = std::max(kHitRadius, MarkerRadius(s));
  bool found = false;
  auto consider = [&](size_t i, PointF p) {
    const float d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (d2 <= radius * radius && d2 < bestD2 && i < s.values.size()) {
      bestD2 = d2;
      best = i;
      found = true;
    }
  };
  if (s.type == SeriesType::Xy) {
    if (si >= g.points.size() || si >= g.pointIndex.size()) return false;
    const std::vector<PointF>& pts = g.points[si];
    const std::vector<size_t>& index = g.pointIndex[si];
    if (pts.empty() && g.xMax > g.xMin) return NearestValue(s, g, x, radius, consider), found;
    for (size_t k = 0; k < pts.size() && k < index.size(); ++k) consider(index[k], pts[k]);
    return found;
  }
  size_t first, last;
  VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), first, last);
  const size_t n = std::max<size_t>(1, g.slotCount);
  last = std::min(last, first + n);
  const float slotLen = layout::SlotLen(g);
  if (!(slotLen > 0)) return false;
  // The slots whose centres lie within the radius along the label axis.
  const float along = g.horizontal ? y - g.plot.y : x - g.plot.x;
  const double lo = std::ceil((along - radius) / slotLen - 0.5),
               hi = std::floor((along + radius) / slotLen - 0.5);
  if (hi < 0 || lo >= double(last - first)) return false;
  const size_t from = first + size_t(std::max(lo, 0.0)), to = first + std::min(size_t(hi) + 1, last - first);
  for (size_t i = from; i < to; ++i) {
    const float at = float(i - first) * slotLen + slotLen / 2, v = layout::ValueToPx(g, s.values[i]);
    consider(i, g.horizontal ? PointF{v, g.plot.y + at} : PointF{g.plot.x + at, v});
  }
  return found;
}

// The 3-D styles draw a depth up and to the right of the bar's face.
float BarDepth(const Series& s, const RegionGeom& g, const RectF& f) {
  if (s.style != BarStyle::ThreeD && s.style != BarStyle::ThreeDGradient) return 0;
  const float thick = g.horizontal ? f.h : f.w, along = g.horizontal ? f.w : f.h;
  return thick < 2.5f ? 0 : std::min({10.0f, thick * 0.35f, along});
}

bool InSlice(const SliceGeom& sl, float x, float y) {
  const float dx = x - sl.centre.x, dy = y - sl.centre.y, d = std::sqrt(dx * dx + dy * dy);
  if (d > sl.radius || d < sl.innerRadius) return false;
  // Degrees clockwise from 12 o'clock, as the layout measures slices.
  float a = std::atan2(dx, -dy) * 180.0f / kPi - sl.start;
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a < sl.sweep || sl.sweep >= 360.0f;
}

Hit InRegion(const Region& r, const RegionGeom& g, int region, float x, float y) {
  Hit h;
  h.kind = HitKind::Region;
  h.region = region;
  for (const SliceGeom& sl : g.slices)
    if (!r.series.empty() && InSlice(sl, x, y) && sl.index < r.series.front().values.size()) {
      h.kind = HitKind::Slice;
      h.series = 1;
      h.point = int(sl.index) + 1;
      h.value = r.series.front().values[sl.index];
      return h;
    }
  size_t best = 0, bestSeries = 0;
  float bestD2 = 1e30f;
  bool point = false;
  for (size_t si = 0; si < r.series.size(); ++si)
    if (IsLine(r.series[si]) && NearestPoint(r, g, si, x, y, best, bestD2)) {
      bestSeries = si;
      point = true;
    }
  if (point) {
    const Series& s = r.series[bestSeries];
    h.kind = HitKind::Point;
    h.series = int(bestSeries) + 1;
    h.point = int(best) + 1;
    h.value = s.values[best];
    h.x = best < s.xValues.size() ? s.xValues[best] : 0;
    return h;
  }
  for (size_t si = std::min(g.bars.size(), r.series.size()); si-- > 0;)
    for (const BarGeom& b : g.bars[si]) {
      const float d = BarDepth(r.series[si], g, b.rect);
      const RectF back{b.rect.x + d, b.rect.y - d, b.rect.w, b.rect.h};
      if ((b.rect.Contains(x, y) || (d > 0 && back.Contains(x, y))) && b.index < r.series[si].values.size()) {
        h.kind = HitKind::Bar;
        h.series = int(si) + 1;
        h.point = int(b.index) + 1;
        h.value = r.series[si].values[b.index];
        return h;
      }
    }
  return h;
}

std::string SeriesName(const Series& s, int series) {
  return s.name.empty() ? "Series " + std::to_string(series) : s.name;
}

// The label of the category slot of value i of the series, empty without one.
std::string CategoryLabel(const Series& s, const RegionGeom& g, size_t i) {
  size_t first, last;
  VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), first, last);
  if (i < first || i - first >= g.slots.size()) return {};
  return g.slots[i - first].label;
}

}  // namespace

Hit HitTest(const Chart& c, const std::vector<RegionGeom>& geometry, float x, float y) {
  for (size_t k = std::min(geometry.size(), c.regions.size()); k-- > 0;)
    if (geometry[k].rect.Contains(x, y)) return InRegion(c.regions[k], geometry[k], int(k) + 1, x, y);
  return {};
}

std::string HitText(const Chart& c, const std::vector<RegionGeom>& geometry, const Hit& h) {
  if (h.kind == HitKind::None || h.kind == HitKind::Region) return {};
  if (h.region < 1 || size_t(h.region) > std::min(c.regions.size(), geometry.size())) return {};
  const Region& r = c.regions[size_t(h.region) - 1];
  const RegionGeom& g = geometry[size_t(h.region) - 1];
  if (h.series < 1 || size_t(h.series) > r.series.size()) return {};
  const Series& s = r.series[size_t(h.series) - 1];
  const size_t i = size_t(h.point - 1);
  // In the form of the axis's value labels, with the digits that show the value as it is.
  NumberForm form = g.valueForm;
  if (h.kind == HitKind::Slice) form.decimals = form.least = r.hasDataAxis ? r.dataAxis.decimals : 0;
  const std::string value = WriteNumber(h.value, PlanValues(form, {h.value}));
  if (h.kind == HitKind::Slice) return layout::SliceName(r, s, i) + ": " + value;
  if (s.type == SeriesType::Xy) {
    const std::string xs = WriteNumber(h.x, PlanValues(g.xForm, {h.x}));
    return SeriesName(s, h.series) + ": " + xs + "; " + value;
  }
  std::string label = CategoryLabel(s, g, i);
  if (label.empty()) label = SeriesName(s, h.series);
  return label + ": " + value;
}

}  // namespace rmc
