// LayoutBars: bar series in their styles (flat, gradients, columns, 3D), side by side
// or stacked in each category slot, with their value labels; beyond the budget, in groups.
// Portable: no Windows header.
#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc::layout {

namespace {

uint32_t BarColor(const Series& s, size_t seriesIndex, size_t visiblePos) {
  uint32_t c = visiblePos < s.barColors.size() ? s.barColors[visiblePos] : 0;
  if (c == 0) c = s.color;
  c = ResolveColor(c, BarPaletteColor(seriesIndex));
  if (s.lucent) c = WithAlpha(c, Alpha(c) * 150 / 255);
  return c;
}

// How light a colour looks, 0..255, over what lies behind it (behind: opaque).
uint32_t Luma(uint32_t c, uint32_t behind = kWhite) {
  const uint32_t a = Alpha(c);
  auto mix = [&](uint32_t f, uint32_t b) { return (f * a + b * (255 - a)) / 255; };
  return (mix(Red(c), Red(behind)) * 3 + mix(Green(c), Green(behind)) * 6 + mix(Blue(c), Blue(behind))) / 10;
}

// Dark text on a light ground, white on a dark one.
uint32_t TextOn(uint32_t ground, uint32_t behind = kWhite) {
  return Luma(ground, behind) > 150 ? kDefaultText : kWhite;
}

// The axis's text colour where it stands out from the plot's ground, else dark or
// white text by the ground's lightness. Unknown ground (no grid): the axis's colour.
uint32_t TextBeside(uint32_t text, const Region& r) {
  if (!r.hasGrid) return text;
  const uint32_t ground = ResolveColor(r.grid.color, kWhite);
  const int apart = int(Luma(text, ground)) - int(Luma(ground));
  return apart > 60 || apart < -60 ? text : TextOn(ground);
}

// A value label kept until every bar is drawn, so that no neighbouring bar covers it.
struct PendingLabel {
  RectF box;
  std::string text;
  uint32_t color = 0;
  Align h = Align::Centre;
  bool turned = false;  // reads from bottom to top, along a vertical bar
  bool plate = false;   // drawn on a plate of the plot's ground: it stands over the bar's end
};

void AddLabels(Scene& s, const Axes& a, const Region& r, std::vector<PendingLabel>& labels) {
  for (PendingLabel& l : labels) {
    if (l.plate)
      AddRect(s, l.box,
              Fill::Solid(WithAlpha(r.hasGrid ? ResolveColor(r.grid.color, kWhite) : kWhite, 0xD8)));
    AddText(s, l.box, std::move(l.text), a.daxPx, 1, l.color, l.h, Align::Centre, l.turned);
  }
  labels.clear();
}

// Where the value label of a bar of face f goes, with every digit: beyond the bar's end
// where the plot has room for it there, else inside the bar before its decoration
// (inset); level where it is no wider than the bars stand apart (pitch), else turned
// to read along a vertical bar. Failing all of those, at the plot's far edge on a plate.
void PlaceValueLabel(const Region& r, const Axes& a, const RegionGeom& g, const RectF& f, bool towardsMax,
                     float inset, float pitch, uint32_t barColor, std::string text,
                     std::vector<PendingLabel>& out) {
  const RectF& p = g.plot;
  const float px = a.daxPx, tw = TextExtent(text, px, 1, a.face) + 3, th = px + 2;
  const uint32_t beside = TextBeside(a.daxText, r);
  const uint32_t behind = r.hasGrid ? ResolveColor(r.grid.color, kWhite) : kWhite;
  const uint32_t within = TextOn(barColor, behind);
  PendingLabel l;
  l.text = std::move(text);
  if (a.horizontal) {
    const float room = towardsMax ? p.Right() - f.Right() - 4 : f.x - p.x - 4;
    if (tw <= room) {
      l.box = towardsMax ? RectF{f.Right() + 4, f.y, tw, f.h} : RectF{f.x - tw - 4, f.y, tw, f.h};
      l.h = towardsMax ? Align::Left : Align::Right;
      l.color = beside;
    } else if (tw + inset + 2 <= f.w) {
      l.box =
          towardsMax ? RectF{f.Right() - inset - tw - 2, f.y, tw, f.h} : RectF{f.x + inset + 2, f.y, tw, f.h};
      l.h = towardsMax ? Align::Right : Align::Left;
      l.color = within;
    } else if (tw <= p.w) {
      l.box = towardsMax ? RectF{p.Right() - tw, f.y + (f.h - th) / 2, tw, th}
                         : RectF{p.x, f.y + (f.h - th) / 2, tw, th};
      l.h = Align::Centre;
      l.plate = true;
      l.color = TextOn(behind);
    } else {
      return;
    }
    out.push_back(std::move(l));
    return;
  }
  const float cx = f.x + f.w / 2;
  const float room = towardsMax ? f.y - p.y : p.Bottom() - f.Bottom();
  const float inside = f.h - inset;
  if (tw <= std::max(pitch, f.w) && th + 2 <= room) {
    // Level beyond the end: centred on the bar in a box of its own width or wider.
    const float w = std::max(f.w + 20, tw);
    l.box = towardsMax ? RectF{cx - w / 2, f.y - th - 2, w, th} : RectF{cx - w / 2, f.Bottom() + 2, w, th};
    l.color = beside;
  } else if (tw <= f.w && th + 4 <= inside) {
    const float w = std::max(f.w + 20, tw);
    l.box = towardsMax ? RectF{cx - w / 2, f.y + inset + 2, w, th}
                       : RectF{cx - w / 2, f.Bottom() - inset - th - 2, w, th};
    l.color = within;
  } else if (th <= std::max(pitch, f.w) && tw + 2 <= room) {
    l.box =
        towardsMax ? RectF{cx - th / 2, f.y - tw - 2, th, tw} : RectF{cx - th / 2, f.Bottom() + 2, th, tw};
    l.h = towardsMax ? Align::Left : Align::Right;  // starting next to the bar's end
    l.turned = true;
    l.color = beside;
  } else if (th <= f.w && tw + inset + 4 <= inside) {
    l.box = towardsMax ? RectF{cx - th / 2, f.y + inset + 2, th, tw}
                       : RectF{cx - th / 2, f.Bottom() - inset - tw - 2, th, tw};
    l.h = towardsMax ? Align::Right : Align::Left;  // ending next to the bar's end
    l.turned = true;
    l.color = within;
  } else if (th <= std::max(pitch, f.w) && tw <= p.h) {
    l.box = towardsMax ? RectF{cx - th / 2, p.y, th, tw} : RectF{cx - th / 2, p.Bottom() - tw, th, tw};
    l.turned = true;
    l.plate = true;
    l.color = TextOn(behind);
  } else {
    return;
  }
  out.push_back(std::move(l));
}

// One bar in its style. The face rect runs from the base to the value; "along"
// is the direction of the bar's length, "across" its thickness. Every style stays
// inside the face rect along the bar, so a bar at the axis maximum ends at the
// grid's edge and none reaches into the labels beside the axis: the round ends of
// a column lie inside its length, and a 3D bar's front face leaves room for the
// depth that recedes up and to the right.
// Returns how far the style's decoration reaches in from the tip (a column's round
// end, a 3D bar's depth), where a value label inside the bar must not go.
float DrawBar(Scene& s, const RectF& f, bool horizontal, bool towardsMax, BarStyle style, uint32_t c,
              bool outlined) {
  const float thick = horizontal ? f.h : f.w, along = horizontal ? f.w : f.h;
  // Base and tip points of the bar's length, and the two ends of its thickness.
  PointF base =
      horizontal ? PointF{towardsMax ? f.x : f.Right(), f.y} : PointF{f.x, towardsMax ? f.Bottom() : f.y};
  PointF tip =
      horizontal ? PointF{towardsMax ? f.Right() : f.x, f.y} : PointF{f.x, towardsMax ? f.y : f.Bottom()};
  PointF across0{f.x, f.y};
  PointF across1 = horizontal ? PointF{f.x, f.Bottom()} : PointF{f.Right(), f.y};
  const uint32_t outline = WithAlpha(Shade(c, -0.45f), Alpha(c));
  if (thick < 2.5f && style != BarStyle::Flat) style = BarStyle::Flat;  // too thin to show decoration
  switch (style) {
    case BarStyle::Flat:
      // The other styles have edges of their own; a flat bar gets one only when asked.
      AddRect(s, f, Fill::Solid(c), outlined && thick >= 2.5f ? outline : 0);
      return 0;
    case BarStyle::FlatGradient1:
      AddRect(s, f, Fill::Linear(across0, across1, Shade(c, 0.55f), Shade(c, -0.2f)), outline);
      return 0;
    case BarStyle::FlatGradient2:
      AddRect(s, f, Fill::Linear(base, tip, Shade(c, -0.45f), Shade(c, 0.45f)), outline);
      return 0;
    case BarStyle::Hover: {
      AddRect(s, f, Fill::Solid(c), outline);
      RectF gloss = horizontal ? RectF{f.x + 1, f.y + 1, f.w - 2, f.h / 2 - 1}
                               : RectF{f.x + 1, f.y + 1, f.w / 2 - 1, f.h - 2};
      AddRect(s, gloss,
              Fill::Linear(across0, horizontal ? PointF{f.x, f.y + f.h / 2} : PointF{f.x + f.w / 2, f.y},
                           0xB0FFFFFFu, 0x20FFFFFFu));
      return 0;
    }
    case BarStyle::ColumnFlat:
    case BarStyle::Column3D:
    case BarStyle::Column3DGradient: {
      // Ellipse depth of the round ends, each end inside the bar's length.
      const float e = std::min(std::max(2.0f, thick * 0.3f), along);
      Fill body = style == BarStyle::ColumnFlat
                      ? Fill::Solid(c)
                      : Fill::Linear3(across0, across1, Shade(c, -0.35f), Shade(c, 0.5f), Shade(c, -0.45f));
      // The centres of the two ends, half an end in from base and tip.
      const float inward = towardsMax ? e / 2 : -e / 2;  // towards the axis maximum
      const PointF b0 = horizontal ? PointF{base.x + inward, f.y} : PointF{f.x, base.y - inward};
      const PointF t0 = horizontal ? PointF{tip.x - inward, f.y} : PointF{f.x, tip.y + inward};
      RectF baseEnd = horizontal ? RectF{b0.x - e / 2, f.y, e, f.h} : RectF{f.x, b0.y - e / 2, f.w, e};
      RectF tipEnd = horizontal ? RectF{t0.x - e / 2, f.y, e, f.h} : RectF{f.x, t0.y - e / 2, f.w, e};
      const RectF between = horizontal ? RectF{std::min(b0.x, t0.x), f.y, std::abs(t0.x - b0.x), f.h}
                                       : RectF{f.x, std::min(b0.y, t0.y), f.w, std::abs(t0.y - b0.y)};
      AddEllipse(s, baseEnd, style == BarStyle::ColumnFlat ? Fill::Solid(Shade(c, -0.25f)) : body);
      AddRect(s, between, body);
      if (style == BarStyle::Column3DGradient)
        AddRect(s, between, Fill::Linear(base, tip, 0x70000000u, 0x00000000u));
      AddEllipse(s, tipEnd, Fill::Solid(Shade(c, style == BarStyle::ColumnFlat ? 0.35f : 0.25f)), outline);
      return e;
    }
    case BarStyle::ThreeD:
    case BarStyle::ThreeDGradient: {
      const float d = std::min({10.0f, thick * 0.35f, along});
      Fill front = style == BarStyle::ThreeD
                       ? Fill::Solid(c)
                       : Fill::Linear3(across0, across1, Shade(c, 0.45f), c, Shade(c, -0.35f));
      // The front face gives up the depth's room at its right (horizontal) or top
      // (vertical) end, so the box with its depth fills the face rect along the bar.
      const RectF r = horizontal ? RectF{f.x, f.y, f.w - d, f.h} : RectF{f.x, f.y + d, f.w, f.h - d};
      AddRect(s, r, front);
      // Top face along the upper edge and side face along the right edge, both receding up-right.
      AddQuad(s, {r.x, r.y}, {r.x + d, r.y - d}, {r.Right() + d, r.y - d}, {r.Right(), r.y},
              Fill::Solid(Shade(c, 0.35f)));
      AddQuad(s, {r.Right(), r.y}, {r.Right() + d, r.y - d}, {r.Right() + d, r.Bottom() - d},
              {r.Right(), r.Bottom()}, Fill::Solid(Shade(c, -0.35f)));
      return towardsMax ? d : 0;  // the depth stands at the right or top end
    }
  }
  return 0;
}

// The bars of a series with more visible values than its budget or the plot's pixels
// along the axis: one bar per group of neighbouring slots, from the lowest to the
// highest of their values (and 0), in the colour of the group's first bar.
void LayoutBarGroups(const Series& sr, size_t si, size_t bi, size_t first, size_t last, size_t groups,
                     const Axes& a, RegionGeom& g, float barLen, Scene& s) {
  const size_t count = last - first;
  const float slotLen = SlotLen(g), groupLen = slotLen * 0.7f;
  auto& out = g.bars[si];
  out.reserve(groups);
  for (size_t k = 0; k < groups; ++k) {
    // In 64 bits: count * groups passes 2^32 in a 32-bit build.
    const size_t from = first + size_t(uint64_t(count) * k / groups);
    const size_t to = first + size_t(uint64_t(count) * (k + 1) / groups);
    if (from >= to) continue;
    double lo = 0, hi = 0;
    for (size_t i = from; i < to; ++i) {
      lo = std::min(lo, sr.values[i]);
      hi = std::max(hi, sr.values[i]);
    }
    const float slot0 = float(from - first) * slotLen + (slotLen - groupLen) / 2 + float(bi) * barLen;
    const float len = float(to - from - 1) * slotLen + barLen;
    const float p0 = ValueToPx(g, lo), p1 = ValueToPx(g, hi);
    RectF f = a.horizontal ? RectF{std::min(p0, p1), g.plot.y + slot0, std::abs(p1 - p0), len}
                           : RectF{g.plot.x + slot0, std::min(p0, p1), len, std::abs(p1 - p0)};
    const uint32_t c = BarColor(sr, si, from - first);
    out.push_back({f, from, c});
    if (!f.Empty()) DrawBar(s, f, a.horizontal, true, BarStyle::Flat, c, false);
  }
}

// One segment of a stack: from its end nearer 0 (base) to its far end (top), in axis units.
struct Segment {
  double base = 0, top = 0;
  bool present = false;  // the series has a value in this slot
};

// The bar series of a region that stacks them, with the visible window of each.
struct Stacks {
  std::vector<size_t> series;         // indices into the region's series
  std::vector<size_t> first, length;  // visible window of each, length at most the slots
  size_t positions = 0;               // the longest window
  BarType type = BarType::Stacked;
};

Stacks FindStacks(const Region& r, BarType type, size_t slots) {
  Stacks st;
  st.type = type;
  for (size_t si = 0; si < r.series.size(); ++si) {
    const Series& sr = r.series[si];
    if (sr.type != SeriesType::Bar) continue;
    size_t f, e;
    VisibleWindow(sr.rangeFrom, sr.rangeTo, sr.values.size(), f, e);
    st.series.push_back(si);
    st.first.push_back(f);
    st.length.push_back(std::min(e - f, slots));
    st.positions = std::max(st.positions, st.length.back());
  }
  return st;
}

// The segments of every stacked series at one slot position: positive values stack up
// from 0 and negative ones down from 0, each in series order; Stacked100 takes each
// value as its share of the slot's total of absolute values, in percent.
void StackAt(const Region& r, const Stacks& st, size_t pos, std::vector<Segment>& out) {
  out.assign(st.series.size(), Segment{});
  double total = 0;
  if (st.type == BarType::Stacked100)
    for (size_t k = 0; k < st.series.size(); ++k)
      if (pos < st.length[k]) total += std::fabs(r.series[st.series[k]].values[st.first[k] + pos]);
  double up = 0, down = 0;
  for (size_t k = 0; k < st.series.size(); ++k) {
    if (pos >= st.length[k]) continue;
    double v = r.series[st.series[k]].values[st.first[k] + pos];
    if (st.type == BarType::Stacked100) v = total > 0 ? v / total * 100 : 0;
    // Stacks of values near the largest double end at it rather than at infinity.
    double& end = v >= 0 ? up : down;
    const double next =
        std::clamp(end + v, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    out[k] = {end, next, true};
    end = next;
  }
}

// The value a stacked segment writes: the value, or for Stacked100 its share.
std::string SegmentText(const Axes& a, const Stacks& st, const Segment& sg, double value) {
  if (st.type == BarType::Stacked100) return WriteShare(sg.top - sg.base, a.shares) + "%";
  return WriteNumber(value, a.values);
}

// A value label centred on its segment, where the segment is long and thick enough for it:
// by the layout's measure (an upper bound) its digits may reach two pixels past the
// segment's edges, over the outline.
void SegmentLabel(Scene& s, const Axes& a, const RectF& f, const std::string& text, uint32_t c) {
  const float tw = TextExtent(text, a.daxPx, 1, a.face) - 4;
  const float along = a.horizontal ? f.w : f.h, across = a.horizontal ? f.h : f.w;
  if (along < (a.horizontal ? tw : a.daxPx + 2) || across < (a.horizontal ? a.daxPx + 2 : tw)) return;
  AddText(s, f, text, a.daxPx, 1, TextOn(c), Align::Centre, Align::Centre);
}

// Stacked bars: one stack per slot, each series a segment of it in its style; beyond the
// budget one stack per group of slots, each segment from the lowest to the highest end
// its series' segments reach in the group, flat and without labels.
void LayoutStacks(const Region& r, const Axes& a, RegionGeom& g, size_t budget, BarType type, Scene& s) {
  const Stacks st = FindStacks(r, type, g.slotCount);
  const float slotLen = SlotLen(g);
  bool anyDepth = false;
  for (size_t si : st.series)
    anyDepth |= r.series[si].style == BarStyle::ThreeD || r.series[si].style == BarStyle::ThreeDGradient;
  const float groupLen = anyDepth ? slotLen * 0.6f : slotLen * 0.7f;
  const size_t groups = std::min(budget, std::max<size_t>(1, ToCount(a.horizontal ? g.plot.h : g.plot.w)));
  const bool decimated = st.positions > groups;
  const size_t units = decimated ? groups : st.positions;
  std::vector<std::vector<Segment>> segs(st.series.size(), std::vector<Segment>(units));
  std::vector<Segment> at;
  for (size_t u = 0; u < units; ++u) {
    const size_t from = decimated ? size_t(uint64_t(st.positions) * u / groups) : u;
    const size_t to = decimated ? size_t(uint64_t(st.positions) * (u + 1) / groups) : u + 1;
    for (size_t p = from; p < to; ++p) {
      StackAt(r, st, p, at);
      for (size_t k = 0; k < at.size(); ++k) {
        if (!at[k].present) continue;
        Segment& sg = segs[k][u];
        const double lo = std::min(at[k].base, at[k].top), hi = std::max(at[k].base, at[k].top);
        sg = sg.present ? Segment{std::min(sg.base, lo), std::max(sg.top, hi), true}
                        : (decimated ? Segment{lo, hi, true} : at[k]);
      }
    }
  }
  for (size_t k = 0; k < st.series.size(); ++k) {
    const size_t si = st.series[k];
    const Series& sr = r.series[si];
    auto& out = g.bars[si];
    out.reserve(units);
    for (size_t u = 0; u < units; ++u) {
      const Segment& sg = segs[k][u];
      if (!sg.present) continue;
      const size_t from = decimated ? size_t(uint64_t(st.positions) * u / groups) : u;
      const size_t to = decimated ? size_t(uint64_t(st.positions) * (u + 1) / groups) : u + 1;
      if (from >= to) continue;
      const float at0 = float(from) * slotLen + (slotLen - groupLen) / 2;
      const float len = float(to - from - 1) * slotLen + groupLen;
      const float p0 = ValueToPx(g, sg.base), p1 = ValueToPx(g, sg.top);
      const RectF f = a.horizontal ? RectF{std::min(p0, p1), g.plot.y + at0, std::abs(p1 - p0), len}
                                   : RectF{g.plot.x + at0, std::min(p0, p1), len, std::abs(p1 - p0)};
      const uint32_t c = BarColor(sr, si, from);
      out.push_back({f, st.first[k] + from, c});
      if (f.Empty()) continue;
      const bool towardsMax = sg.top >= sg.base;
      DrawBar(s, f, a.horizontal, towardsMax, decimated ? BarStyle::Flat : sr.style, c,
              sr.outline && !decimated);
      if (sr.valueLabels && !decimated)
        SegmentLabel(s, a, f, SegmentText(a, st, sg, sr.values[st.first[k] + from]), c);
    }
  }
}

}  // namespace

BarType RegionBarType(const Region& r) {
  for (const Series& s : r.series)
    if (s.type == SeriesType::Bar) return s.barType;
  return BarType::Grouped;
}

void StackRange(const Region& r, BarType type, double& lo, double& hi, double& lowestTop) {
  lo = hi = lowestTop = 0;
  const Stacks st = FindStacks(r, type, size_t(Limits::kMaxSlots));
  std::vector<Segment> at;
  for (size_t p = 0; p < st.positions; ++p) {
    StackAt(r, st, p, at);
    for (const Segment& sg : at) {
      if (!sg.present) continue;
      lo = std::min(lo, sg.top);
      hi = std::max(hi, sg.top);
      if (sg.top > 0 && (lowestTop == 0 || sg.top < lowestTop)) lowestTop = sg.top;
    }
  }
}

void LayoutBars(const Region& r, const Axes& a, RegionGeom& g, size_t budget, Scene& s) {
  const BarType type = RegionBarType(r);
  if (type != BarType::Grouped) {
    g.bars.resize(r.series.size());
    LayoutStacks(r, a, g, budget, type, s);
    return;
  }
  const size_t n = g.slotCount;
  size_t barSeries = 0;
  for (const Series& sr : r.series) barSeries += sr.type == SeriesType::Bar;
  const size_t k = std::max<size_t>(1, barSeries);
  const float slotLen = a.horizontal ? g.plot.h / float(n) : g.plot.w / float(n);
  const float groupLen = slotLen * 0.7f;
  float barLen = groupLen / float(k);
  bool anyDepth = false;
  for (const Series& sr : r.series)
    anyDepth |= sr.style == BarStyle::ThreeD || sr.style == BarStyle::ThreeDGradient;
  // 3D bars recede up-right by their depth; keep that depth inside the slot.
  if (anyDepth) barLen = std::min(barLen, slotLen * 0.75f / float(k));
  const float zero = ValueToPx(g, std::clamp(0.0, g.axisMin, g.axisMax));
  g.bars.resize(r.series.size());
  size_t barIndex = 0;  // bars of several series stand side by side; other types lie over them
  std::vector<PendingLabel> labels;
  for (size_t si = 0; si < r.series.size(); ++si) {
    const Series& sr = r.series[si];
    if (sr.type != SeriesType::Bar) continue;
    const size_t bi = barIndex++;
    size_t first, last;
    VisibleWindow(sr.rangeFrom, sr.rangeTo, sr.values.size(), first, last);
    last = std::min(last, first + n);
    const size_t groups = std::min(budget, std::max<size_t>(1, ToCount(a.horizontal ? g.plot.h : g.plot.w)));
    if (last - first > groups) {
      LayoutBarGroups(sr, si, bi, first, last, groups, a, g, barLen, s);
      continue;
    }
    auto& out = g.bars[si];
    out.reserve(last - first);
    for (size_t i = first; i < last && i - first < n; ++i) {
      const size_t pos = i - first;
      const float slot0 = float(pos) * slotLen + (slotLen - groupLen) / 2 + float(bi) * barLen;
      const float v = ValueToPx(g, sr.values[i]);
      RectF f = a.horizontal ? RectF{std::min(zero, v), g.plot.y + slot0, std::abs(v - zero), barLen}
                             : RectF{g.plot.x + slot0, std::min(zero, v), barLen, std::abs(v - zero)};
      const uint32_t c = BarColor(sr, si, pos);
      out.push_back({f, i, c});
      const bool towardsMax = sr.values[i] >= std::clamp(0.0, g.axisMin, g.axisMax);
      const float inset = f.Empty() ? 0 : DrawBar(s, f, a.horizontal, towardsMax, sr.style, c, sr.outline);
      if (sr.valueLabels && barLen >= a.daxPx * 0.9f)
        PlaceValueLabel(r, a, g, f, towardsMax, inset, k > 1 ? barLen : slotLen, c,
                        WriteNumber(sr.values[i], a.values), labels);
    }
  }
  AddLabels(s, a, r, labels);
}

}  // namespace rmc::layout
