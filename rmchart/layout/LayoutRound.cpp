// LayoutRound: pies and donuts: each slice's angles, colour and label, exploded
// slices, and the labels inside the slices or outside round the pie.
// Portable: no Windows header.
#include <algorithm>
#include <cmath>

#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc::layout {

namespace {

constexpr float kPi = 3.14159265358979f;

// The share of each value in the whole. A sum that overflows (values near DBL_MAX)
// is taken over the values relative to the largest instead.
struct Shares {
  double scale = 1, sum = 0;
  explicit Shares(const Series& s) {
    double largest = 0;
    for (double v : s.values) {
      largest = std::max(largest, v);
      sum += std::max(v, 0.0);
    }
    if (std::isfinite(sum)) return;
    scale = largest;
    sum = 0;
    for (double v : s.values) sum += std::max(v, 0.0) / scale;
  }
  bool Any() const { return sum > 0; }
  // In percent: with a scale of 1 the same operations as 100 * v / sum.
  double Percent(double v) const { return Any() ? std::max(v, 0.0) / scale * 100.0 / sum : 0; }
  double Of(double v) const { return Any() ? std::max(v, 0.0) / scale / sum : 0; }
};

bool ShowsPercent(const Series& s) {
  return s.labels == ValueLabel::Percent || s.labels == ValueLabel::NamePercent;
}

std::string SliceLabel(const Region& r, const Series& s, size_t i, const Shares& shares,
                       int percentDecimals) {
  const double pct = shares.Percent(s.values[i]);
  const int decimals = r.hasDataAxis ? r.dataAxis.decimals : 0;
  switch (s.labels) {
    case ValueLabel::None:
      return {};
    case ValueLabel::Percent:
      return FormatFixed(pct, percentDecimals) + "%";
    case ValueLabel::Value:
      return FormatFixed(s.values[i], decimals);
    case ValueLabel::NamePercent:
      return SliceName(r, s, i) + " " + FormatFixed(pct, percentDecimals) + "%";
  }
  return {};
}

PointF OnCircle(PointF c, float radius, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
}

// The outline of a slice: the outer arc forwards, then the inner arc (or the centre) back.
std::vector<PointF> SliceOutline(const SliceGeom& sl) {
  std::vector<PointF> pts;
  const int steps = std::max(2, ToInt(std::ceil(std::min(sl.sweep, 360.0f) / 2.0f)) + 1);
  for (int k = 0; k < steps; ++k)
    pts.push_back(OnCircle(sl.centre, sl.radius, sl.start + sl.sweep * k / (steps - 1)));
  if (sl.innerRadius > 0) {
    for (int k = steps - 1; k >= 0; --k)
      pts.push_back(OnCircle(sl.centre, sl.innerRadius, sl.start + sl.sweep * k / (steps - 1)));
  } else if (sl.sweep < 359.99f) {
    pts.push_back(sl.centre);
  }
  return pts;
}

}  // namespace

bool IsRoundRegion(const Region& r) { return !r.series.empty() && IsRound(r.series.front()); }

uint32_t SliceColor(const Series& s, size_t i) {
  uint32_t c = i < s.barColors.size() ? s.barColors[i] : 0;
  return ResolveColor(c, PaletteColor(i));
}

std::string SliceName(const Region& r, const Series& s, size_t i) {
  if (i < s.pointLabels.size() && !s.pointLabels[i].empty()) return s.pointLabels[i];
  if (r.hasLegend && i < r.legend.labels.size()) return r.legend.labels[i];
  return std::to_string(i + 1);
}

int PercentDecimals(const Chart& c) {
  for (const Region& r : c.regions) {
    if (!IsRoundRegion(r) || !ShowsPercent(r.series.front())) continue;
    const Series& sr = r.series.front();
    const Shares shares(sr);
    for (size_t i = 0; i < sr.values.size(); ++i) {
      const double pct = shares.Percent(sr.values[i]);
      if (pct > 0 && pct < 10) return 1;
    }
  }
  return 0;
}

void LayoutRound(const Region& r, const RectF& area, int percentDecimals, RegionGeom& g, Scene& s) {
  const Series& sr = r.series.front();
  g.plot = area;
  const float px = FontPx(r.hasDataAxis ? r.dataAxis.fontSize : 0);
  const Shares shares(sr);
  // Beyond the budget, neighbouring values share a slice (in the colour of the first),
  // and such slices have no labels.
  const size_t count = sr.values.size(), slices = std::min(count, Budget::kSlices);
  const bool grouped = slices < count;
  // Labels outside the pie need room round it: a name with its share is written
  // outside, a bare number inside its slice.
  const bool outside = sr.labels == ValueLabel::NamePercent && !grouped;
  float widest = 0;
  if (outside)
    for (size_t i = 0; i < count; ++i)
      widest = std::max(widest, TextWidth(SliceLabel(r, sr, i, shares, percentDecimals), px));
  const float roomX = outside ? widest + 14 : 6, roomY = outside ? px + 10 : 6;
  float radius = std::min((area.w - 2 * roomX) / 2, (area.h - 2 * roomY) / 2);
  const bool exploded = sr.explode > 0 && size_t(sr.explode) <= sr.values.size();
  if (exploded) radius /= 1.1f;
  if (radius < 4) return;
  const PointF c{area.x + area.w / 2, area.y + area.h / 2};
  const float inner = sr.type == SeriesType::Donut ? radius * float(sr.hole > 0 ? sr.hole : 50) / 100.0f : 0;
  if (!shares.Any()) {
    ShapeItem ring;
    ring.kind = ShapeItem::Kind::Ellipse;
    ring.rect = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    ring.fill = Fill::Solid(0);
    ring.outline = kDefaultLine;
    s.items.emplace_back(std::move(ring));
    return;
  }
  float angle = float(sr.startAngle);
  for (size_t k = 0; k < slices; ++k) {
    // In 64 bits: count * slices passes 2^32 in a 32-bit build.
    const size_t i = size_t(uint64_t(count) * k / slices), end = size_t(uint64_t(count) * (k + 1) / slices);
    double share = 0;
    for (size_t j = i; j < end; ++j) share += shares.Of(sr.values[j]);
    const float sweep = float(360.0 * std::min(share, 1.0));
    const bool out = exploded && size_t(sr.explode) > i && size_t(sr.explode) <= end;
    SliceGeom sl;
    sl.index = i;
    sl.start = angle;
    sl.sweep = sweep;
    sl.radius = radius;
    sl.innerRadius = inner;
    sl.centre = out && sweep < 359.9f ? OnCircle(c, radius * 0.1f, angle + sweep / 2) : c;
    sl.color = SliceColor(sr, i);
    if (!grouped) sl.label = SliceLabel(r, sr, i, shares, percentDecimals);
    angle += sweep;
    if (sweep <= 0) continue;
    ShapeItem it;
    it.kind = ShapeItem::Kind::Polygon;
    it.points = SliceOutline(sl);
    // A radial shade from the colour to a lighter tint gives the pie some depth.
    const PointF top = OnCircle(sl.centre, radius, 315), bottom = OnCircle(sl.centre, radius, 135);
    it.fill = Fill::Linear(top, bottom, Shade(sl.color, 0.25f), Shade(sl.color, -0.1f));
    it.outline = kWhite;
    it.outlineWidth = 1.5f;
    s.items.emplace_back(std::move(it));
    g.slices.push_back(std::move(sl));
  }
  // Labels last, so no slice covers them.
  for (const SliceGeom& sl : g.slices) {
    if (sl.label.empty()) continue;
    const float mid = sl.start + sl.sweep / 2;
    const float tw = TextWidth(sl.label, px) + 4;
    if (outside) {
      PointF a = OnCircle(sl.centre, sl.radius, mid), b = OnCircle(sl.centre, sl.radius + 8, mid);
      AddLine(s, a, b, 0xFF808080u, LineStyle::Solid);
      const bool right = std::sin(mid * kPi / 180.0f) >= 0;
      RectF box =
          right ? RectF{b.x + 2, b.y - px, tw + 8, 2 * px} : RectF{b.x - tw - 10, b.y - px, tw + 8, 2 * px};
      AddText(s, box, sl.label, px, 0, kDefaultText, right ? Align::Left : Align::Right);
    } else {
      // Inside, on the middle of the ring (or at 62% of a pie's radius), when the slice is wide enough.
      const float at = sl.innerRadius > 0 ? (sl.radius + sl.innerRadius) / 2 : sl.radius * 0.62f;
      const float arc = sl.sweep * kPi / 180.0f * at;
      if (arc < std::min(tw, px * 2.2f) || sl.sweep < 8) continue;
      PointF p = OnCircle(sl.centre, at, mid);
      AddText(s, {p.x - tw / 2 - 10, p.y - px, tw + 20, 2 * px}, sl.label, px, 1, kWhite, Align::Centre);
    }
  }
}

}  // namespace rmc::layout
