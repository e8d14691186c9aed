#include "rmchart/LayoutSeries.h"

#include <algorithm>
#include <cmath>

#include "rmchart/Color.h"
#include "rmchart/LayoutMath.h"

namespace rmc {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kText = 0xFF202020u;
constexpr uint32_t kLine = 0xFF909090u;
// Slices and series without a colour of their own: distinct hues that stay apart
// next to each other round a pie (the first eight are the bar defaults).
constexpr uint32_t kPalette[] = {0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646,
                                 0xFF2C4D75, 0xFF772C2A, 0xFF5F7530, 0xFF4D3B62, 0xFF276A7C, 0xFFB65708};

uint32_t PaletteColor(size_t i) { return kPalette[i % std::size(kPalette)]; }

// As in Layout.cpp: the layout has no font at hand; an average glyph is about 0.55 em.
float TextWidth(const std::string& s, float px) {
  size_t chars = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++chars;
  return float(chars) * px * 0.55f;
}

void Text(Scene& s, RectF box, std::string text, float px, int style, uint32_t color, Align h,
          Align v = Align::Centre) {
  if (text.empty() || Alpha(color) == 0) return;
  CutText(text, px, s);
  TextItem t;
  t.box = box;
  t.text = std::move(text);
  t.sizePx = px;
  t.fontStyle = style;
  t.color = color;
  t.hAlign = h;
  t.vAlign = v;
  s.items.emplace_back(std::move(t));
}

void Rect(Scene& s, RectF r, uint32_t fill, uint32_t outline = 0) {
  if (r.Empty()) return;
  ShapeItem it;
  it.rect = r;
  it.fill = Fill::Solid(fill);
  it.outline = outline;
  s.items.emplace_back(std::move(it));
}

void Line(Scene& s, PointF a, PointF b, uint32_t color, LineStyle style) {
  if (style == LineStyle::None || Alpha(color) == 0) return;
  s.items.emplace_back(LineItem{a, b, color, 1, style});
}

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

uint32_t SliceColor(const Series& s, size_t i) {
  uint32_t c = i < s.barColors.size() ? s.barColors[i] : 0;
  return ResolveColor(c, PaletteColor(i));
}

uint32_t SeriesColor(const Series& s, size_t seriesIndex) {
  uint32_t c = ResolveColor(s.color, PaletteColor(seriesIndex));
  if (s.type == "bar" && !s.barColors.empty()) c = ResolveColor(s.barColors[0], c);
  return c;
}

std::string SliceName(const Region& r, const Series& s, size_t i) {
  if (i < s.pointLabels.size() && !s.pointLabels[i].empty()) return s.pointLabels[i];
  if (r.hasLegend && i < r.legend.labels.size()) return r.legend.labels[i];
  return std::to_string(i + 1);
}

bool ShowsPercent(const Series& s) {
  return s.labels == ValueLabel::Percent || s.labels == ValueLabel::NamePercent;
}

std::string SliceLabel(const Region& r, const Series& s, size_t i, const Shares& shares, int percentDecimals) {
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
  for (int k = 0; k < steps; ++k) pts.push_back(OnCircle(sl.centre, sl.radius, sl.start + sl.sweep * k / (steps - 1)));
  if (sl.innerRadius > 0) {
    for (int k = steps - 1; k >= 0; --k)
      pts.push_back(OnCircle(sl.centre, sl.innerRadius, sl.start + sl.sweep * k / (steps - 1)));
  } else if (sl.sweep < 359.99f) {
    pts.push_back(sl.centre);
  }
  return pts;
}

// Round numbers round an x range: about five steps of 1, 2 or 5 times a power of ten.
// A range too narrow (denormals) or too wide (its width overflows) for round steps
// is taken as it is.
void NiceSpan(double lo, double hi, double& outLo, double& outHi) {
  if (!(hi > lo)) {
    const double d = std::max(0.5, std::fabs(lo) / 2);
    lo = std::max(lo - d, -std::numeric_limits<double>::max());
    hi = std::min(hi + d, std::numeric_limits<double>::max());
  }
  outLo = lo;
  outHi = hi;
  const double span = hi - lo;
  if (!UsableStep(span / 5)) return;
  double step = std::pow(10.0, std::floor(std::log10(span / 5)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (span / (step * m) <= 6) {
      step *= m;
      break;
    }
  if (!UsableStep(step)) return;
  const double a = std::floor(lo / step) * step, b = std::ceil(hi / step) * step;
  if (!std::isfinite(a) || !std::isfinite(b)) return;
  outLo = a;
  outHi = b > a ? b : a + step;
  if (!std::isfinite(outHi)) outHi = hi;
}

float XToPx(const RegionGeom& g, double x) {
  return float(g.plot.x + Fraction(x, g.xMin, g.xMax) * g.plot.w);
}

// Along the data axis (y for vertical regions, x for horizontal ones).
float ValuePx(const RegionGeom& g, double v) {
  const double f = Fraction(v, g.axisMin, g.axisMax);
  return g.horizontal ? float(g.plot.x + f * g.plot.w) : float(g.plot.Bottom() - f * g.plot.h);
}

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
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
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
    size_t lo = from, hi = from;
    for (size_t i = from; i < to; ++i) {
      if (v[i] < v[lo]) lo = i;
      if (v[i] > v[hi]) hi = i;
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

void AddMarkers(Scene& s, const Series& sr, const std::vector<PointF>& pts, uint32_t c, const RectF& clip) {
  if (sr.marker == Marker::None || pts.empty()) return;
  MarkersItem m;
  m.centres = pts;
  m.shape = sr.marker;
  m.size = float(sr.markerSize > 0 ? sr.markerSize : 7);
  m.fill = c;
  m.outline = m.size >= 5 ? WithAlpha(Shade(c, -0.45f), Alpha(c)) : 0;
  m.clip = clip;
  s.items.emplace_back(std::move(m));
}

void AddPolyline(Scene& s, std::vector<PointF> pts, uint32_t c, const Series& sr) {
  if (pts.size() < 2 || sr.lineStyle == LineStyle::None || Alpha(c) == 0) return;
  PolylineItem l;
  l.points = std::move(pts);
  l.color = c;
  l.width = float(sr.lineWidth > 0 ? sr.lineWidth : 2);
  l.style = sr.lineStyle;
  s.items.emplace_back(std::move(l));
}

}  // namespace

bool HasSeriesType(const Region& r, const char* type) {
  for (const Series& s : r.series)
    if (s.type == type) return true;
  return false;
}

bool IsRoundRegion(const Region& r) { return !r.series.empty() && IsRound(r.series.front()); }

RectF PlaceLegend(const Region& r, const RectF& area, RegionGeom& g) {
  if (!r.hasLegend || area.Empty()) return area;
  const Legend& lg = r.legend;
  const float px = FontPx(lg.fontSize);
  // Entries: the slices of a round region, else one per series.
  std::vector<std::pair<std::string, uint32_t>> entries;
  if (IsRoundRegion(r)) {
    const Series& s = r.series.front();
    for (size_t i = 0; i < s.values.size() && i < 200; ++i) entries.push_back({SliceName(r, s, i), SliceColor(s, i)});
  } else {
    for (size_t i = 0; i < r.series.size(); ++i) {
      const Series& s = r.series[i];
      std::string name = i < lg.labels.size() ? lg.labels[i] : s.name;
      if (name.empty()) name = "Series " + std::to_string(i + 1);
      entries.push_back({name, SeriesColor(s, i)});
    }
  }
  if (entries.empty()) return area;
  const float sw = std::round(px * 0.9f), gap = 6, rowH = std::round(px * 1.5f), pad = 6;
  float widest = 0;
  for (auto& e : entries) widest = std::max(widest, TextWidth(e.first, px));
  const float entryW = sw + 4 + widest + gap;
  RectF box;
  RectF rest = area;
  const bool vertical = lg.side == Side::Left || lg.side == Side::Right;
  size_t perRow = 1;
  if (vertical) {
    const float w = std::min(entryW + 2 * pad, area.w * 0.45f);
    const float h = std::min(rowH * float(entries.size()) + 2 * pad, area.h);
    const float x = lg.side == Side::Right ? area.Right() - w - 4 : area.x + 4;
    box = {std::round(x), std::round(area.y + (area.h - h) / 2), std::round(w), std::round(h)};
    rest.w -= w + 8;
    if (lg.side == Side::Left) rest.x += w + 8;
  } else {
    perRow = std::max<size_t>(1, ToCount((area.w - 2 * pad) / std::max(entryW, 1.0f)));
    perRow = std::min(perRow, entries.size());
    const size_t rows = (entries.size() + perRow - 1) / perRow;
    const float w = std::min(entryW * float(perRow) + 2 * pad, area.w);
    const float h = std::min(rowH * float(rows) + 2 * pad, area.h * 0.45f);
    const float y = lg.side == Side::Bottom ? area.Bottom() - h - 2 : area.y + 2;
    box = {std::round(area.x + (area.w - w) / 2), std::round(y), std::round(w), std::round(h)};
    rest.h -= h + 6;
    if (lg.side == Side::Top) rest.y += h + 6;
  }
  rest.w = std::max(rest.w, 0.0f);
  rest.h = std::max(rest.h, 0.0f);
  g.legend.rect = box;
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t row = vertical ? i : i / perRow, col = vertical ? 0 : i % perRow;
    const float ex = box.x + pad + float(col) * entryW, ey = box.y + pad + float(row) * rowH;
    if (ey + rowH > box.Bottom() - pad + 1) break;  // no room for more rows
    LegendGeom::Entry e;
    e.swatch = {ex, std::round(ey + (rowH - sw) / 2), sw, sw};
    // A left-aligned text starts at the box's left edge whatever its width; the box is
    // widened by an em because GDI+ pads a string by a sixth of an em at each end, and
    // Wine's GDI+ leaves out the characters that pass a box too narrow for them
    // ("Q1" in an estimated box showed as "Q").
    e.text = {ex + sw + 4, ey, (vertical ? box.Right() - pad : ex + entryW) - (ex + sw + 4) + px, rowH};
    e.label = entries[i].first;
    e.color = entries[i].second;
    g.legend.entries.push_back(std::move(e));
  }
  return rest;
}

void DrawLegend(const Region& r, const RegionGeom& g, Scene& s) {
  if (g.legend.rect.Empty()) return;
  const Legend& lg = r.legend;
  const float px = FontPx(lg.fontSize);
  RectF b = g.legend.rect;
  const uint32_t bg = ResolveColor(lg.bg, 0xF0FFFFFFu);
  if (Alpha(bg)) Rect(s, b, bg);
  if (lg.border) Rect(s, {b.x + 0.5f, b.y + 0.5f, b.w - 1, b.h - 1}, 0, 0xFFB0B0B0u);
  const uint32_t text = ResolveColor(lg.text, kText);
  for (const LegendGeom::Entry& e : g.legend.entries) {
    Rect(s, e.swatch, e.color, WithAlpha(Shade(e.color, -0.4f), 0xFF));
    Text(s, e.text, e.label, px, 0, text, Align::Left);
  }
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
  const float inner = sr.type == "donut" ? radius * float(sr.hole > 0 ? sr.hole : 50) / 100.0f : 0;
  if (!shares.Any()) {
    ShapeItem ring;
    ring.kind = ShapeItem::Kind::Ellipse;
    ring.rect = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    ring.fill = Fill::Solid(0);
    ring.outline = kLine;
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
      Line(s, a, b, 0xFF808080u, LineStyle::Solid);
      const bool right = std::sin(mid * kPi / 180.0f) >= 0;
      RectF box = right ? RectF{b.x + 2, b.y - px, tw + 8, 2 * px} : RectF{b.x - tw - 10, b.y - px, tw + 8, 2 * px};
      Text(s, box, sl.label, px, 0, kText, right ? Align::Left : Align::Right);
    } else {
      // Inside, on the middle of the ring (or at 62% of a pie's radius), when the slice is wide enough.
      const float at = sl.innerRadius > 0 ? (sl.radius + sl.innerRadius) / 2 : sl.radius * 0.62f;
      const float arc = sl.sweep * kPi / 180.0f * at;
      if (arc < std::min(tw, px * 2.2f) || sl.sweep < 8) continue;
      PointF p = OnCircle(sl.centre, at, mid);
      Text(s, {p.x - tw / 2 - 10, p.y - px, tw + 20, 2 * px}, sl.label, px, 1, kWhite, Align::Centre);
    }
  }
}

RectF MakeRoomForXAxis(const Region& r, const RectF& plot, const RectF& inner) {
  if (!r.hasXAxis) return plot;
  const DataAxis& x = r.xAxis;
  const float px = FontPx(x.fontSize);
  // The region's layout left room for label-axis text at the bottom; an x axis needs its
  // tick labels there, and its caption's lines below them.
  float need = px + 8;
  const float caption = x.caption.empty() ? 0 : px * 1.4f;
  need += caption;
  RectF p = plot;
  if (x.side == Side::Top) {
    const float have = p.y - inner.y;
    if (have < need) {
      p.y = std::round(inner.y + need);
      p.h = std::max(0.0f, plot.Bottom() - p.y);
    }
  } else {
    const float have = inner.Bottom() - p.Bottom();
    if (have < need) p.h = std::max(0.0f, std::round(inner.Bottom() - need) - p.y);
  }
  return p;
}

void LayoutXGrid(const Region& r, RegionGeom& g, Scene& s) {
  double lo = 0, hi = 0;
  bool any = false;
  for (const Series& sr : r.series) {
    if (sr.type != "xy") continue;
    for (double x : sr.xValues) {
      lo = any ? std::min(lo, x) : x;
      hi = any ? std::max(hi, x) : x;
      any = true;
    }
  }
  const DataAxis& x = r.xAxis;
  if (r.hasXAxis && !(x.min == 0 && x.max == 0) && x.max > x.min) {
    g.xMin = x.min;
    g.xMax = x.max;
  } else {
    NiceSpan(any ? lo : 0, any ? hi : 1, g.xMin, g.xMax);
  }
  const int n = std::max(2, r.hasXAxis && x.ticks > 0 ? x.ticks : 6);
  g.xTicks.clear();
  for (int i = 0; i < n; ++i) {
    const double v = Between(g.xMin, g.xMax, double(i) / (n - 1));
    TickGeom t;
    t.value = v;
    t.pos = XToPx(g, v);
    t.label = FormatTick(v, r.hasXAxis ? x.decimals : 0, r.hasXAxis ? x.prefix : "", r.hasXAxis ? x.suffix : "");
    g.xTicks.push_back(std::move(t));
  }
  const uint32_t line = ResolveColor(r.hasXAxis ? x.line : 0, kLine);
  const LineStyle style = r.hasXAxis ? x.lineStyle : LineStyle::Dot;
  const size_t every = LineEvery(g.xTicks.size(), g.plot.w);
  for (size_t i = 0; i < g.xTicks.size(); i += every)
    Line(s, {g.xTicks[i].pos, g.plot.y}, {g.xTicks[i].pos, g.plot.Bottom()}, line, style);
}

void LayoutXAxis(const Region& r, const RegionGeom& g, const RectF& inner, Scene& s) {
  const DataAxis& x = r.xAxis;
  const float px = FontPx(r.hasXAxis ? x.fontSize : 0);
  const uint32_t text = ResolveColor(r.hasXAxis ? x.text : 0, kText);
  const uint32_t line = ResolveColor(r.hasXAxis ? x.line : 0, kLine);
  const bool top = r.hasXAxis && x.side == Side::Top;
  const float y = top ? g.plot.y : g.plot.Bottom();
  if (!r.hasXAxis || x.lineStyle != LineStyle::None) Line(s, {g.plot.x, y}, {g.plot.Right(), y}, line, LineStyle::Solid);
  float widest = 0;
  for (const TickGeom& t : g.xTicks) widest = std::max(widest, TextWidth(t.label, px));
  const float spacing = g.xTicks.size() > 1 ? g.xTicks[1].pos - g.xTicks[0].pos : g.plot.w;
  const size_t every = std::max<size_t>(1, ToCount(std::ceil((widest + 6) / std::max(spacing, 0.01f))));
  for (size_t i = 0; i < g.xTicks.size(); i += every) {
    const TickGeom& t = g.xTicks[i];
    Line(s, {t.pos, y}, {t.pos, top ? y - 4 : y + 4}, line, LineStyle::Solid);
    const float ty = top ? y - px - 6 : y + 4;
    Text(s, {t.pos - widest / 2 - 10, ty, widest + 20, px + 2}, t.label, px, r.hasXAxis ? x.fontStyle : 0, text,
         Align::Centre);
  }
  if (r.hasXAxis && !x.caption.empty()) {
    const float h = px * 1.3f;
    RectF box = top ? RectF{g.plot.x, inner.y, g.plot.w, h} : RectF{g.plot.x, inner.Bottom() - h, g.plot.w, h};
    Text(s, box, x.caption, px, x.fontStyle, text, Align::Centre);
  }
}

void LayoutLineSeries(const Region& r, RegionGeom& g, size_t budget, Scene& s) {
  g.points.resize(r.series.size());
  const size_t n = std::max<size_t>(1, g.slotCount);
  const float slotLen = g.horizontal ? g.plot.h / float(n) : g.plot.w / float(n);
  const float zero = ValuePx(g, std::clamp(0.0, g.axisMin, g.axisMax));
  const float px = FontPx(r.hasDataAxis ? r.dataAxis.fontSize : 0);
  const uint32_t labelColor = ResolveColor(r.hasDataAxis ? r.dataAxis.text : 0, kText);
  const bool xyRange = g.xMax > g.xMin;
  for (size_t si = 0; si < r.series.size(); ++si) {
    const Series& sr = r.series[si];
    const bool xy = sr.type == "xy";
    if (sr.type != "line" && sr.type != "area" && !xy) continue;
    if (xy && !xyRange) continue;
    uint32_t c = ResolveColor(sr.color, PaletteColor(si));
    std::vector<PointF>& pts = g.points[si];
    size_t first, last;
    VisibleWindow(sr.rangeFrom, sr.rangeTo, sr.values.size(), first, last);
    if (xy) {
      pts.reserve(last - first);
      for (size_t i = first; i < last; ++i) {
        const double x = sr.xValues[i], y = sr.values[i];
        if (x < g.xMin || x > g.xMax || y < g.axisMin || y > g.axisMax) continue;  // outside the axes
        pts.push_back({XToPx(g, x), ValuePx(g, y)});
      }
    } else {
      last = std::min(last, first + n);
      auto point = [&](size_t i) {
        const float along = float(i - first) * slotLen + slotLen / 2;
        const float v = ValuePx(g, sr.values[i]);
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
    std::vector<PointF> path = sr.smooth ? Smooth(pts) : pts;
    if (sr.type == "area" && path.size() >= 2) {
      ShapeItem area;
      area.kind = ShapeItem::Kind::Polygon;
      area.points = Decimate(path, g.plot.w);
      if (g.horizontal) {
        area.points.push_back({zero, path.back().y});
        area.points.push_back({zero, path.front().y});
      } else {
        area.points.push_back({path.back().x, zero});
        area.points.push_back({path.front().x, zero});
      }
      const uint32_t a = sr.lucent ? 110 : 170;
      area.fill = g.horizontal ? Fill::Solid(WithAlpha(c, a * Alpha(c) / 255))
                               : Fill::Linear({g.plot.x, g.plot.y}, {g.plot.x, g.plot.Bottom()},
                                              WithAlpha(c, a * Alpha(c) / 255), WithAlpha(c, a * Alpha(c) / 510));
      s.items.emplace_back(std::move(area));
    }
    AddPolyline(s, Thin(g.horizontal ? path : Decimate(path, g.plot.w), budget), c, sr);
    AddMarkers(s, sr, pts, c, g.rect);  // whole markers on the plot's edges too
    // With fewer pixels per slot than a digit needs, no number would fit.
    if (sr.valueLabels && !xy && pts.size() == last - first && slotLen >= px * 0.55f) {
      const int decimals = r.hasDataAxis ? r.dataAxis.decimals : 0;
      float widest = 0;
      for (size_t i = first; i < last && i - first < n; ++i)
        widest = std::max(widest, TextWidth(FormatFixed(sr.values[i], decimals), px));
      if (widest + 4 > slotLen && !g.horizontal) continue;  // the numbers would run into each other
      for (size_t i = first; i < last && i - first < n; ++i) {
        const PointF p = pts[i - first];
        const float lift = float(sr.markerSize > 0 ? sr.markerSize : 7) / 2 + 3;
        Text(s, {p.x - widest / 2 - 8, p.y - lift - px - 2, widest + 16, px + 2}, FormatFixed(sr.values[i], decimals),
             px, 0, labelColor, Align::Centre);
      }
    }
  }
}

}  // namespace rmc
