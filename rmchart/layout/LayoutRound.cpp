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
    case ValueLabel::Value: {
      // The number format of an axis of this one value: 1e300 as "1e300", not 301 digits.
      const double v = s.values[i];
      const NumberFormat f{r.hasDataAxis ? r.dataAxis.numbers : NumberStyle::Auto, decimals,
                           !r.hasDataAxis || r.dataAxis.grouping};
      return WriteNumber(v, PlanValues(PlanTicks(f, {v}, false), {v}));
    }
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

namespace {

// Whether a point lies inside a slice (between its arcs and its edges).
bool InsideSlice(const SliceGeom& sl, PointF p) {
  const float dx = p.x - sl.centre.x, dy = p.y - sl.centre.y, d = std::sqrt(dx * dx + dy * dy);
  if (d > sl.radius || d < sl.innerRadius) return false;
  if (sl.sweep >= 359.99f) return true;
  float a = std::atan2(dx, -dy) * 180.0f / kPi - sl.start;  // degrees clockwise from the slice's start
  a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
  return a <= sl.sweep;
}

// Where a label stands inside its slice: on the middle of the ring (or at 62 % of a
// pie's radius). Empty when a box of the label's size there would pass the slice's edges.
RectF InsideBox(const SliceGeom& sl, float tw, float th) {
  const float at = sl.innerRadius > 0 ? (sl.radius + sl.innerRadius) / 2 : sl.radius * 0.62f;
  const PointF p = OnCircle(sl.centre, at, sl.start + sl.sweep / 2);
  const RectF box{p.x - tw / 2, p.y - th / 2, tw, th};
  for (PointF corner : {PointF{box.x, box.y}, PointF{box.Right(), box.y}, PointF{box.x, box.Bottom()},
                        PointF{box.Right(), box.Bottom()}})
    if (!InsideSlice(sl, corner)) return {};
  return box;
}

// A label outside the pie: the point on the rim it leads from and its line's height.
struct OutsideLabel {
  const SliceGeom* slice = nullptr;
  PointF rim, elbow;  // the leader runs from rim out to elbow, then level to the text
  float y = 0;        // the text's middle
  float width = 0;
};

// Labels outside the pie on one side, top to bottom, moved apart to a line each and
// kept inside the area: where the side has fewer lines than labels, those of the
// smallest slices are left out.
void Spread(std::vector<OutsideLabel>& side, float lineH, const RectF& area) {
  const size_t room = ToCount(area.h / lineH);
  while (side.size() > room) {
    auto thinnest = std::min_element(
        side.begin(), side.end(),
        [](const OutsideLabel& a, const OutsideLabel& b) { return a.slice->sweep < b.slice->sweep; });
    side.erase(thinnest);
  }
  std::sort(side.begin(), side.end(), [](const OutsideLabel& a, const OutsideLabel& b) { return a.y < b.y; });
  const float top = area.y + lineH / 2, bottom = area.Bottom() - lineH / 2;
  for (size_t i = 0; i < side.size(); ++i) side[i].y = std::max(side[i].y, i ? side[i - 1].y + lineH : top);
  for (size_t i = side.size(); i-- > 0;)
    side[i].y = std::min(side[i].y, i + 1 < side.size() ? side[i + 1].y - lineH : bottom);
}

// The white lines between the slices: the rim (and a donut's inner edge) and a line
// between neighbours from where the narrower of the two is a few separators wide out
// to the rim, so that the lines neither meet in a white star at the centre nor cover
// a thin slice (beside one under a few pixels wide at the rim there is none). The
// exploded slice, apart from the others, is outlined whole.
void AddSeparators(const std::vector<SliceGeom>& slices, const std::vector<bool>& drawnOut, Scene& s) {
  constexpr float kWidth = 1.5f;
  for (size_t k = 0; k < slices.size(); ++k) {
    const SliceGeom& a = slices[k];
    if (drawnOut[k]) {
      if (a.sweep * kPi / 180.0f * a.radius < 3 * kWidth) continue;
      ShapeItem it;
      it.kind = ShapeItem::Kind::Polygon;
      it.points = SliceOutline(a);
      it.fill = Fill::Solid(0);
      it.outline = kWhite;
      it.outlineWidth = kWidth;
      s.items.emplace_back(std::move(it));
      continue;
    }
    for (float radius : {a.radius, a.innerRadius}) {
      if (radius <= 0) continue;
      PolylineItem arc;
      const int steps = std::max(2, ToInt(std::ceil(std::min(a.sweep, 360.0f) / 2.0f)) + 1);
      for (int i = 0; i < steps; ++i)
        arc.points.push_back(OnCircle(a.centre, radius, a.start + a.sweep * i / (steps - 1)));
      arc.color = kWhite;
      arc.width = kWidth;
      s.items.emplace_back(std::move(arc));
    }
    const size_t next = (k + 1) % slices.size();
    if (slices.size() < 2 || drawnOut[next]) continue;
    const float narrower = std::min(a.sweep, slices[next].sweep) * kPi / 180.0f;
    const float from = std::max(a.innerRadius, 3 * kWidth / std::max(narrower, 1e-6f));
    if (from >= a.radius) continue;
    // A polyline, not a LineItem: it follows the slices' edges exactly at every DPI,
    // where a straight line would be moved to whole pixels.
    const float at = a.start + a.sweep;
    PolylineItem edge;
    edge.points = {OnCircle(a.centre, from, at), OnCircle(a.centre, a.radius, at)};
    edge.color = kWhite;
    edge.width = kWidth;
    s.items.emplace_back(std::move(edge));
  }
}

}  // namespace

void LayoutRound(const Region& r, const RectF& area, int percentDecimals, RegionGeom& g, Scene& s) {
  const Series& sr = r.series.front();
  g.plot = area;
  const float px = FontPx(r.hasDataAxis ? r.dataAxis.fontSize : 0);
  const Shares shares(sr);
  // Beyond the budget, neighbouring values share a slice (in the colour of the first),
  // and such slices have no labels.
  const size_t count = sr.values.size(), slices = std::min(count, Budget::kSlices);
  const bool grouped = slices < count;
  // A name with its share is written outside; a bare number inside its slice, or
  // outside beside it where the slice is too thin for it.
  const bool outside = sr.labels == ValueLabel::NamePercent && !grouped;
  const bool exploded = sr.explode > 0 && size_t(sr.explode) <= sr.values.size();
  const PointF c{area.x + area.w / 2, area.y + area.h / 2};
  const float th = px * 1.25f;
  const TextFace face = FaceOf(s.font);
  // The slices' angles, colours and labels; their radii and centres are set for each
  // radius tried (PlaceAt).
  std::vector<SliceGeom> geoms;
  std::vector<bool> drawnOut;  // the exploded slice
  float angle = float(sr.startAngle);
  for (size_t k = 0; k < slices; ++k) {
    // In 64 bits: count * slices passes 2^32 in a 32-bit build.
    const size_t i = size_t(uint64_t(count) * k / slices), end = size_t(uint64_t(count) * (k + 1) / slices);
    double share = 0;
    for (size_t j = i; j < end; ++j) share += shares.Of(sr.values[j]);
    const float sweep = float(360.0 * std::min(share, 1.0));
    SliceGeom sl;
    sl.index = i;
    sl.start = angle;
    sl.sweep = sweep;
    sl.color = SliceColor(sr, i);
    if (!grouped) sl.label = SliceLabel(r, sr, i, shares, percentDecimals);
    angle += sweep;
    if (sweep <= 0) continue;
    drawnOut.push_back(exploded && size_t(sr.explode) > i && size_t(sr.explode) <= end && sweep < 359.9f);
    geoms.push_back(std::move(sl));
  }
  const auto placeAt = [&](float radius) {
    const float inner =
        sr.type == SeriesType::Donut ? radius * float(sr.hole > 0 ? sr.hole : 50) / 100.0f : 0;
    for (size_t k = 0; k < geoms.size(); ++k) {
      SliceGeom& sl = geoms[k];
      sl.radius = radius;
      sl.innerRadius = inner;
      sl.centre = drawnOut[k] ? OnCircle(c, radius * 0.1f, sl.start + sl.sweep / 2) : c;
    }
  };
  const auto labelWidth = [&](const SliceGeom& sl) {
    return TextExtent(sl.label, px, outside ? 0 : 1, face) + 3;
  };
  const auto goesOutside = [&](const SliceGeom& sl) {
    return !sl.label.empty() && (outside || InsideBox(sl, labelWidth(sl), th).Empty());
  };
  // The pie as large as the area holds with room for the labels written outside it,
  // each beside the point of the rim it leads from: found at the radius without that
  // room, then again at the smaller radius, where more labels may not fit inside.
  const float largest = std::min(area.w - 12, area.h - 12) / 2 / (exploded ? 1.1f : 1.0f);
  const auto roomFor = [&](size_t k) {
    const SliceGeom& sl = geoms[k];
    const float mid = (sl.start + sl.sweep / 2) * kPi / 180.0f;
    const float across = std::fabs(std::sin(mid)), up = std::fabs(std::cos(mid));
    const float reach = drawnOut[k] ? 1.1f : 1.0f;  // the exploded slice's rim stands out by a tenth
    float most = largest;
    if (across > 1e-3f) most = std::min(most, ((area.w / 2 - labelWidth(sl) - 12) / across - 8) / reach);
    if (up > 1e-3f) most = std::min(most, ((area.h / 2 - px) / up - 8) / reach);
    return most;
  };
  float radius = largest;
  for (int pass = 0; pass < 3; ++pass) {
    if (radius < 4) return;
    placeAt(radius);
    float most = largest;
    for (size_t k = 0; k < geoms.size(); ++k)
      if (goesOutside(geoms[k])) most = std::min(most, roomFor(k));
    if (most >= radius) break;
    radius = most;
  }
  if (radius < 4) return;
  placeAt(radius);
  if (!shares.Any()) {
    ShapeItem ring;
    ring.kind = ShapeItem::Kind::Ellipse;
    ring.rect = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    ring.fill = Fill::Solid(0);
    ring.outline = kDefaultLine;
    s.items.emplace_back(std::move(ring));
    return;
  }
  for (const SliceGeom& sl : geoms) {
    ShapeItem it;
    it.kind = ShapeItem::Kind::Polygon;
    it.points = SliceOutline(sl);
    // A radial shade from the colour to a lighter tint gives the pie some depth.
    const PointF top = OnCircle(sl.centre, radius, 315), bottom = OnCircle(sl.centre, radius, 135);
    it.fill = Fill::Linear(top, bottom, Shade(sl.color, 0.25f), Shade(sl.color, -0.1f));
    s.items.emplace_back(std::move(it));
  }
  AddSeparators(geoms, drawnOut, s);
  g.slices = std::move(geoms);
  // Labels last, so no slice covers them: inside where they fit, else outside with a
  // leader from the slice's rim, moved apart so that neighbours do not overlap.
  std::vector<OutsideLabel> left, right;
  for (const SliceGeom& sl : g.slices) {
    if (sl.label.empty()) continue;
    const float tw = labelWidth(sl), mid = sl.start + sl.sweep / 2;
    if (!outside) {
      const RectF box = InsideBox(sl, tw, th);
      if (!box.Empty()) {
        AddText(s, {box.x - 10, box.y - (2 * px - th) / 2, box.w + 20, 2 * px}, sl.label, px, 1, kWhite,
                Align::Centre);
        continue;
      }
    }
    OutsideLabel o;
    o.slice = &sl;
    o.rim = OnCircle(sl.centre, sl.radius, mid);
    o.elbow = OnCircle(sl.centre, sl.radius + 8, mid);
    o.y = o.elbow.y;
    o.width = tw;
    (std::sin(mid * kPi / 180.0f) >= 0 ? right : left).push_back(o);
  }
  for (auto* side : {&left, &right}) {
    Spread(*side, th, area);
    const bool isRight = side == &right;
    for (const OutsideLabel& o : *side) {
      // Out along the slice's middle, and on to the label where it was moved: beside
      // the pie at the label's height, as far out as its leader's elbow at least.
      const float dy = o.y - c.y, reach = radius * (exploded ? 1.1f : 1.0f) + 8;
      const float clear = dy * dy < reach * reach ? std::sqrt(reach * reach - dy * dy) : 0;
      const float x = isRight ? std::max(o.elbow.x, c.x + clear) : std::min(o.elbow.x, c.x - clear);
      AddLine(s, o.rim, {x, o.y}, 0xFF808080u, LineStyle::Solid);
      // Inside the area: a label wider than the room left there ends with "\u2026".
      // The box holds the label in the widest face too, where the area has room: an
      // SVG viewer draws with its own fonts, and a value must not lose digits there.
      const float w = std::max(o.width, TextExtent(o.slice->label, px, outside ? 0 : 1, TextFace::Any) + 3);
      RectF box =
          isRight ? RectF{x + 2, o.y - px, w + 8, 2 * px} : RectF{x - w - 10, o.y - px, w + 8, 2 * px};
      if (box.Right() > area.Right()) box.w = std::max(0.0f, area.Right() - box.x);
      if (box.x < area.x) {
        box.w = std::max(0.0f, box.Right() - area.x);
        box.x = area.x;
      }
      AddText(s, box, o.slice->label, px, outside ? 0 : 1, kDefaultText, isRight ? Align::Left : Align::Right,
              Align::Centre, false, true);
    }
  }
}

}  // namespace rmc::layout
