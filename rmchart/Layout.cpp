#include "rmchart/Layout.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>

#include "rmchart/Color.h"
#include "rmchart/LayoutMath.h"
#include "rmchart/LayoutSeries.h"

namespace rmc {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDefaultBarColors[] = {0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59, 0xFF8064A2,
                                          0xFF4BACC6, 0xFFF79646, 0xFF2C4D75, 0xFF772C2A};
constexpr uint32_t kDefaultText = 0xFF202020u;
constexpr uint32_t kDefaultLine = 0xFF909090u;

// Width of a text without a font at hand: GDI+ measures at drawing time; the layout
// only needs room for labels, and an average glyph of a sans-serif font is about 0.55 em wide.
float EstimateWidth(const std::string& s, float px) {
  size_t chars = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++chars;
  return float(chars) * px * 0.55f;
}

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      cur += s[i];
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

void AddRect(Scene& s, RectF r, Fill f, uint32_t outline = 0) {
  if (r.Empty()) return;
  ShapeItem it;
  it.rect = r;
  it.fill = f;
  it.outline = outline;
  s.items.emplace_back(std::move(it));
}

void AddEllipse(Scene& s, RectF r, Fill f, uint32_t outline = 0) {
  if (r.Empty()) return;
  ShapeItem it;
  it.kind = ShapeItem::Kind::Ellipse;
  it.rect = r;
  it.fill = f;
  it.outline = outline;
  s.items.emplace_back(std::move(it));
}

void AddQuad(Scene& s, PointF a, PointF b, PointF c, PointF d, Fill f) {
  ShapeItem it;
  it.kind = ShapeItem::Kind::Quad;
  it.quad[0] = a;
  it.quad[1] = b;
  it.quad[2] = c;
  it.quad[3] = d;
  it.fill = f;
  s.items.emplace_back(std::move(it));
}

void AddLine(Scene& s, PointF a, PointF b, uint32_t color, LineStyle style, float width = 1) {
  if (style == LineStyle::None || Alpha(color) == 0) return;
  s.items.emplace_back(LineItem{a, b, color, width, style});
}

void AddText(Scene& s, RectF box, std::string text, float px, int style, uint32_t color, Align h, Align v,
             bool rotated = false, bool ellipsis = false) {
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
  t.rotated = rotated;
  t.ellipsis = ellipsis;
  s.items.emplace_back(std::move(t));
}

// A text far longer than its box can show (a caption of megabytes) is cut, before it
// reaches the renderer, at as many characters as would fit at a tenth of an em each,
// and ends with "\u2026"; the renderer then cuts it to the box's width measured with
// the font. So drawing costs follow the box, not the text.
std::string CutToBox(const std::string& text, float width, float px) {
  const size_t most = size_t(std::max(width, 0.0f) / std::max(px * 0.1f, 0.1f)) + 2;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == most)
      return text.substr(0, i) + "\xE2\x80\xA6";
  return text;
}

// Round numbers for an axis taken from the data: a step of 1, 2 or 5 (2.5 too when
// the labels show decimals) times a power of ten, and ticks on whole steps. With a
// tick count given, the range is made of exactly ticks - 1 steps. The search tries a
// few powers of ten; where none gives round numbers (a range of denormals, one whose
// width overflows, or two ticks round a range holding 0 inside), the range itself is
// taken with its ticks spread evenly.
void NiceRange(double lo, double hi, int ticks, bool fractions, double& outLo, double& outHi, int& outTicks) {
  if (!(hi > lo)) hi = lo < 0 ? lo / 2 : lo + std::max(1.0, lo);
  if (!(hi > lo) || !std::isfinite(hi)) {
    hi = std::numeric_limits<double>::max();
    lo = std::min(lo, hi / 2);
  }
  const int intervals = ticks >= 2 ? ticks - 1 : 5;
  outLo = lo;
  outHi = hi;
  outTicks = ticks >= 2 ? ticks : 6;
  const double raw = (hi - lo) / intervals;
  if (!UsableStep(raw)) return;
  double base = std::pow(10.0, std::floor(std::log10(raw)));
  for (int power = 0; power < 4 && UsableStep(base); ++power, base *= 10) {
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      if (m == 2.5 && !fractions) continue;
      const double step = base * m;
      if (!UsableStep(step) || step < raw * (1 - 1e-9)) continue;
      const double first = std::floor(lo / step) * step;
      if (ticks >= 2) {
        const double last = first + step * intervals;
        if (std::isfinite(first) && std::isfinite(last) && last >= hi * (1 - 1e-12) - 1e-300) {
          outLo = first;
          outHi = last;
          return;
        }
      } else {
        const double last = std::ceil(hi / step) * step;
        const double top = last > first ? last : first + step;
        const double count = std::round((top - first) / step) + 1;
        if (std::isfinite(first) && std::isfinite(top) && count <= 11) {
          outLo = first;
          outHi = top;
          outTicks = int(std::lround(count));
          return;
        }
      }
    }
  }
}

// The control's own look: fill, picture and frame of the chosen style.
void LayoutControl(const Chart& c, Scene& s) {
  const float w = float(c.width), h = float(c.height);
  uint32_t bg = ResolveColor(c.bgColor, kWhite);
  if (Alpha(bg) == 0) bg = kWhite;  // a control has nothing behind it to show through
  RectF all{0, 0, w, h};
  RectF inner = all;
  switch (c.style) {
    case CtrlStyle::Flat:
    case CtrlStyle::Picture:
    case CtrlStyle::Tiled:
      break;
    case CtrlStyle::FlatShadow:
      inner = {0, 0, w - 5, h - 5};
      break;
    case CtrlStyle::ThreeD:
      inner = {2, 2, w - 4, h - 4};
      break;
    case CtrlStyle::ThreeDLight:
      inner = {1, 1, w - 2, h - 2};
      break;
  }
  if (c.style == CtrlStyle::FlatShadow) {
    AddRect(s, {5, 5, w - 5, h - 5}, Fill::Solid(0x60000000u));
  }
  AddRect(s, inner, Fill::Solid(bg));
  if (!c.picture.empty()) {
    ImageItem img;
    img.box = inner;
    img.path = c.picture;
    img.tiled = c.style == CtrlStyle::Tiled;
    s.items.emplace_back(std::move(img));
  }
  // Frame edges as one-pixel strips: filled rectangles land on whole pixels, where
  // antialiased hairlines would smear over two.
  auto bevel = [&](RectF r, uint32_t light, uint32_t dark) {
    AddRect(s, {r.x, r.y, r.w, 1}, Fill::Solid(light));
    AddRect(s, {r.x, r.y, 1, r.h}, Fill::Solid(light));
    AddRect(s, {r.x, r.Bottom() - 1, r.w, 1}, Fill::Solid(dark));
    AddRect(s, {r.Right() - 1, r.y, 1, r.h}, Fill::Solid(dark));
  };
  switch (c.style) {
    case CtrlStyle::Flat:
      bevel(all, Shade(bg, -0.45f), Shade(bg, -0.45f));
      break;
    case CtrlStyle::FlatShadow:
      bevel(inner, Shade(bg, -0.45f), Shade(bg, -0.45f));
      break;
    case CtrlStyle::ThreeD:
      bevel(all, 0xFFE8E8E8u, 0xFF404040u);
      bevel({1, 1, w - 2, h - 2}, kWhite, 0xFF808080u);
      break;
    case CtrlStyle::ThreeDLight:
      bevel(all, kWhite, 0xFFA0A0A0u);
      break;
    case CtrlStyle::Picture:
    case CtrlStyle::Tiled:
      break;
  }
}

struct Axes {
  bool horizontal = false;  // bars run along x
  Side dataSide = Side::Left;
  Side labelSide = Side::Bottom;
  float daxPx = 0, laxPx = 0;
  uint32_t daxText = kDefaultText, daxLine = kDefaultLine, laxText = kDefaultText, laxLine = kDefaultLine;
  LineStyle daxStyle = LineStyle::Solid, laxStyle = LineStyle::Solid;
  double lo = 0, hi = 1;
  std::vector<TickGeom> ticks;
  std::vector<std::string> captionLines;
  size_t slots = 1;
  size_t labelFirst = 0, labelLast = 0;
};

Axes PlanAxes(const Region& r) {
  Axes a;
  a.horizontal = !r.series.empty()
                     ? r.series.front().horizontal
                     : (r.hasDataAxis && (r.dataAxis.side == Side::Top || r.dataAxis.side == Side::Bottom));
  Side ds = r.hasDataAxis ? r.dataAxis.side : Side(0);
  Side ls = r.hasLabelAxis ? r.labelAxis.side : Side(0);
  if (a.horizontal) {
    a.dataSide = ds == Side::Top ? Side::Top : Side::Bottom;
    a.labelSide = ls == Side::Right ? Side::Right : Side::Left;
  } else {
    a.dataSide = ds == Side::Right ? Side::Right : Side::Left;
    a.labelSide = ls == Side::Top ? Side::Top : Side::Bottom;
  }
  const DataAxis& d = r.dataAxis;
  const LabelAxis& l = r.labelAxis;
  a.daxPx = FontPx(r.hasDataAxis ? d.fontSize : 0);
  a.laxPx = FontPx(r.hasLabelAxis ? l.fontSize : 0);
  if (r.hasDataAxis) {
    a.daxText = ResolveColor(d.text, kDefaultText);
    a.daxLine = ResolveColor(d.line, kDefaultLine);
    a.daxStyle = d.lineStyle;
    a.captionLines = SplitLines(d.caption);
  }
  if (r.hasLabelAxis) {
    a.laxText = ResolveColor(l.text, kDefaultText);
    a.laxLine = ResolveColor(l.line, kDefaultLine);
    a.laxStyle = l.lineStyle;
  }

  // Value range: the axis's own, or round numbers round the visible values and 0.
  size_t maxVisible = 0;
  double vlo = 0, vhi = 0;
  for (const Series& s : r.series) {
    size_t f, e;
    VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), f, e);
    // xy points have x values of their own, not category slots.
    if (s.type != "xy") maxVisible = std::max(maxVisible, e - f);
    for (size_t i = f; i < e; ++i) {
      vlo = std::min(vlo, s.values[i]);
      vhi = std::max(vhi, s.values[i]);
    }
  }
  int n = r.hasDataAxis && d.ticks > 0 ? d.ticks : 6;
  if (r.hasDataAxis && !(d.min == 0 && d.max == 0) && d.max > d.min) {
    a.lo = d.min;
    a.hi = d.max;
  } else {
    NiceRange(vlo, vhi, r.hasDataAxis ? d.ticks : 0, r.hasDataAxis && d.decimals > 0, a.lo, a.hi, n);
  }
  n = std::max(n, 2);
  for (int i = 0; i < n; ++i) {
    const double v = Between(a.lo, a.hi, double(i) / (n - 1));
    a.ticks.push_back(
        {0, v, r.hasDataAxis ? FormatTick(v, d.decimals, d.prefix, d.suffix) : FormatTick(v, 0, "", "")});
  }
  a.slots = r.hasLabelAxis && l.count > 0 ? size_t(l.count) : std::max<size_t>(maxVisible, 1);
  if (r.hasLabelAxis) VisibleWindow(l.rangeFrom, l.rangeTo, l.labels.size(), a.labelFirst, a.labelLast);
  return a;
}

// The plot rectangle: the region less the room the axes' texts need.
RectF PlacePlot(const Region& r, const Axes& a, RectF inner) {
  if (r.hasGrid && (r.grid.left || r.grid.top || r.grid.width || r.grid.height)) {
    RectF g = ResolveRegion(r.grid.left, r.grid.top, r.grid.width, r.grid.height, inner.w, inner.h);
    return {inner.x + g.x, inner.y + g.y, g.w, g.h};
  }
  float widestTick = 0;
  for (const TickGeom& t : a.ticks) widestTick = std::max(widestTick, EstimateWidth(t.label, a.daxPx));
  float widestLabel = 0;
  if (r.hasLabelAxis)
    for (size_t i = a.labelFirst; i < a.labelLast && i - a.labelFirst < a.slots; ++i)
      widestLabel = std::max(widestLabel, EstimateWidth(r.labelAxis.labels[i], a.laxPx));
  const float captionH = a.captionLines.empty() ? 0 : float(a.captionLines.size()) * a.daxPx * 1.25f + 4;
  const float laxCaption = r.hasLabelAxis && !r.labelAxis.caption.empty() ? a.laxPx * 1.4f : 0;
  float l = 6, t = 6, rt = 8, b = 6;
  auto add = [&](Side side, float v) {
    (side == Side::Left ? l : side == Side::Right ? rt : side == Side::Top ? t : b) += v;
  };
  if (a.horizontal) {
    add(a.dataSide, a.daxPx + 6 + captionH);
    add(a.labelSide, std::min(widestLabel + 8, inner.w * 0.4f) + laxCaption);
    // Room for half of the end tick labels, which are centred on the plot's edges.
    rt = std::max(rt, widestTick / 2 + 4);
    l = std::max(l, widestTick / 2 + 4);
    t = std::max(t, a.daxPx / 2);
  } else {
    add(a.dataSide, std::min(widestTick + 8, inner.w * 0.4f) + (captionH > 0 ? captionH : 0));
    add(a.labelSide, a.laxPx + 8 + laxCaption);
    t = std::max(t, a.daxPx / 2 + 2);
  }
  // On whole pixels: crisp grid edges, and the renderer can fill the grid directly.
  const float x0 = std::round(inner.x + l), y0 = std::round(inner.y + t);
  const float x1 = std::round(inner.Right() - rt), y1 = std::round(inner.Bottom() - b);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

float ValueToPx(const RegionGeom& g, double v) {
  const double f = Fraction(v, g.axisMin, g.axisMax);
  return g.horizontal ? float(g.plot.x + f * g.plot.w) : float(g.plot.Bottom() - f * g.plot.h);
}

float SlotLen(const RegionGeom& g) {
  return (g.horizontal ? g.plot.h : g.plot.w) / float(std::max<size_t>(g.slotCount, 1));
}

RectF SlotRect(const RegionGeom& g, size_t i) {
  const float len = SlotLen(g), at = len * float(i);
  return g.horizontal ? RectF{g.plot.x, g.plot.y + at, g.plot.w, len}
                      : RectF{g.plot.x + at, g.plot.y, len, g.plot.h};
}

const std::string& SlotLabel(const Region& r, const Axes& a, size_t i) {
  static const std::string kNone;
  return r.hasLabelAxis && a.labelFirst + i < a.labelLast ? r.labelAxis.labels[a.labelFirst + i] : kNone;
}

void LayoutGrid(const Region& r, const Axes& a, RegionGeom& g, Scene& s) {
  const RectF& p = g.plot;
  if (r.hasGrid) {
    uint32_t c = ResolveColor(r.grid.color, kWhite);
    switch (r.grid.gradient) {
      case Gradient::None:
        AddRect(s, p, Fill::Solid(c));
        break;
      case Gradient::Vertical:
        AddRect(s, p, Fill::Linear({p.x, p.y}, {p.x, p.Bottom()}, Shade(c, 0.6f), c));
        break;
      case Gradient::Horizontal:
        AddRect(s, p, Fill::Linear({p.x, p.y}, {p.Right(), p.y}, Shade(c, 0.6f), c));
        break;
    }
    // Bands a shade off the grid colour: darker on a light grid, lighter on a dark one.
    const uint32_t luma = (Red(c) * 3 + Green(c) * 6 + Blue(c)) / 10;
    const uint32_t band = luma > 140 ? 0x18000000u : 0x38FFFFFFu;
    BiColor bc = r.grid.bicolor;
    const size_t every = LineEvery(g.dataTicks.size(), a.horizontal ? p.w : p.h);
    if (bc == BiColor::DataAxis || bc == BiColor::Both) {
      for (size_t i = 0; i + every < g.dataTicks.size(); i += 2 * every) {
        float p0 = g.dataTicks[i].pos, p1 = g.dataTicks[i + every].pos;
        AddRect(s, a.horizontal ? RectF{p0, p.y, p1 - p0, p.h} : RectF{p.x, p1, p.w, p0 - p1},
                Fill::Solid(band));
      }
    }
    if (bc == BiColor::LabelAxis || bc == BiColor::Both) {
      // Bands under a pixel wide would only tint the grid.
      if (SlotLen(g) >= 1)
        for (size_t i = 0; i < g.slotCount; i += 2) AddRect(s, SlotRect(g, i), Fill::Solid(band));
    }
  }
  // Gridlines across the plot at the data ticks, in the data axis's line colour and style.
  const size_t every = LineEvery(g.dataTicks.size(), a.horizontal ? p.w : p.h);
  for (size_t i = 0; i < g.dataTicks.size(); i += every) {
    const TickGeom& t = g.dataTicks[i];
    if (a.horizontal)
      AddLine(s, {t.pos, p.y}, {t.pos, p.Bottom()}, a.daxLine, a.daxStyle);
    else
      AddLine(s, {p.x, t.pos}, {p.Right(), t.pos}, a.daxLine, a.daxStyle);
  }
}

void LayoutAxes(const Region& r, const Axes& a, RegionGeom& g, const RectF& inner, Scene& s) {
  const RectF& p = g.plot;
  // Data axis line and tick labels.
  if (a.horizontal) {
    float y = a.dataSide == Side::Top ? p.y : p.Bottom();
    AddLine(s, {p.x, y}, {p.Right(), y}, a.daxLine,
            a.daxStyle == LineStyle::None ? LineStyle::None : LineStyle::Solid);
    float spacing = g.dataTicks.size() > 1 ? std::abs(g.dataTicks[1].pos - g.dataTicks[0].pos) : p.w;
    float widest = 0;
    for (const TickGeom& t : g.dataTicks) widest = std::max(widest, EstimateWidth(t.label, a.daxPx));
    size_t every = std::max<size_t>(1, ToCount(std::ceil((widest + 4) / std::max(spacing, 0.01f))));
    for (size_t i = 0; i < g.dataTicks.size(); i += every) {
      const TickGeom& t = g.dataTicks[i];
      float ty = a.dataSide == Side::Top ? y - a.daxPx - 4 : y + 2;
      AddText(s, {t.pos - widest / 2 - 20, ty, widest + 40, a.daxPx + 2}, t.label, a.daxPx,
              r.dataAxis.fontStyle, a.daxText, Align::Centre, Align::Centre);
    }
    if (!a.captionLines.empty()) {
      float h = float(a.captionLines.size()) * a.daxPx * 1.25f + 2;
      float cy = a.dataSide == Side::Top ? y - a.daxPx - 6 - h : y + a.daxPx + 6;
      AddText(s, {p.x, cy, p.w, h}, JoinLines(a.captionLines), a.daxPx, r.dataAxis.fontStyle, a.daxText,
              Align::Centre, Align::Left);
    }
  } else {
    float x = a.dataSide == Side::Right ? p.Right() : p.x;
    AddLine(s, {x, p.y}, {x, p.Bottom()}, a.daxLine,
            a.daxStyle == LineStyle::None ? LineStyle::None : LineStyle::Solid);
    float spacing = g.dataTicks.size() > 1 ? std::abs(g.dataTicks[1].pos - g.dataTicks[0].pos) : p.h;
    size_t every = std::max<size_t>(1, ToCount(std::ceil((a.daxPx + 2) / std::max(spacing, 0.01f))));
    float room = a.dataSide == Side::Right ? inner.Right() - x : x - inner.x;
    for (size_t i = 0; i < g.dataTicks.size(); i += every) {
      const TickGeom& t = g.dataTicks[i];
      RectF box = a.dataSide == Side::Right ? RectF{x + 4, t.pos - a.daxPx, room - 4, a.daxPx * 2}
                                            : RectF{inner.x, t.pos - a.daxPx, room - 4, a.daxPx * 2};
      AddText(s, box, t.label, a.daxPx, r.dataAxis.fontStyle, a.daxText,
              a.dataSide == Side::Right ? Align::Left : Align::Right, Align::Centre);
    }
    if (!a.captionLines.empty()) {
      float h = float(a.captionLines.size()) * a.daxPx * 1.25f + 2;
      RectF box =
          a.dataSide == Side::Right ? RectF{inner.Right() - h, p.y, h, p.h} : RectF{inner.x, p.y, h, p.h};
      AddText(s, box, JoinLines(a.captionLines), a.daxPx, r.dataAxis.fontStyle, a.daxText, Align::Centre,
              Align::Centre, true);
    }
  }
  // Label axis line, tick marks between the slots, labels centred on their slots.
  const LabelAxis& l = r.labelAxis;
  const bool labelAxis = r.hasLabelAxis;
  const size_t n = g.slotCount;
  if (labelAxis && n > 0) {
    size_t tickEvery =
        l.tickCount > 0 && size_t(l.tickCount) < n ? (n + size_t(l.tickCount) - 1) / size_t(l.tickCount) : 1;
    tickEvery = std::max(tickEvery, (n + Budget::kAxisMarks - 1) / Budget::kAxisMarks);
    float slotLen = a.horizontal ? p.h / float(n) : p.w / float(n);
    if (slotLen * float(tickEvery) < 3)
      tickEvery = std::max<size_t>(1, ToCount(std::ceil(3 / std::max(slotLen, 0.001f))));
    if (a.horizontal) {
      float x = a.labelSide == Side::Right ? p.Right() : p.x;
      float d = a.labelSide == Side::Right ? 4.f : -4.f;
      AddLine(s, {x, p.y}, {x, p.Bottom()}, a.laxLine, a.laxStyle);
      for (size_t i = 0; i <= n; i += tickEvery) {
        float y = p.y + slotLen * float(i);
        AddLine(s, {x, y}, {x + d, y}, a.laxLine, a.laxStyle);
      }
    } else {
      float y = a.labelSide == Side::Top ? p.y : p.Bottom();
      float d = a.labelSide == Side::Top ? -4.f : 4.f;
      AddLine(s, {p.x, y}, {p.Right(), y}, a.laxLine, a.laxStyle);
      for (size_t i = 0; i <= n; i += tickEvery) {
        float x = p.x + slotLen * float(i);
        AddLine(s, {x, y}, {x, y + d}, a.laxLine, a.laxStyle);
      }
    }
    // Too many slots for their labels: write every k-th, the smallest k at which no two
    // written labels overlap (side by side, each centred on its slot).
    float widest = 0;
    for (size_t i = 0; i < n && a.labelFirst + i < a.labelLast; ++i)
      widest = std::max(widest, EstimateWidth(SlotLabel(r, a, i), a.laxPx));
    size_t every = std::max<size_t>(1, size_t(l.labelStep));
    if (a.horizontal) {
      every = std::max(every, ToCount(std::ceil(a.laxPx * 1.1f / std::max(slotLen, 0.001f))));
    } else {
      auto fits = [&](size_t k) {
        for (size_t i = 0; i + k < n; i += k)
          if ((EstimateWidth(SlotLabel(r, a, i), a.laxPx) + EstimateWidth(SlotLabel(r, a, i + k), a.laxPx)) /
                      2 +
                  4 >
              slotLen * float(k))
            return false;
        return true;
      };
      every = std::max(every, ToCount(std::ceil((widest + 4) / std::max(slotLen, 0.001f)) / 2));
      // One step at a time while few labels are left out, then in steps of an eighth:
      // each try reads all labels, and there may be millions.
      while (every < n && !fits(every)) every += every < 16 ? 1 : every / 8;
    }
    for (size_t i = 0; i < n; i += every) {
      const SlotGeom sl{SlotRect(g, i), SlotLabel(r, a, i)};
      if (sl.label.empty()) continue;
      if (a.horizontal) {
        RectF box = a.labelSide == Side::Right
                        ? RectF{p.Right() + 6, sl.rect.y, inner.Right() - p.Right() - 6, sl.rect.h}
                        : RectF{inner.x, sl.rect.y, p.x - inner.x - 6, sl.rect.h};
        box.y = sl.rect.y + sl.rect.h / 2 - a.laxPx;
        box.h = a.laxPx * 2;
        AddText(s, box, sl.label, a.laxPx, l.fontStyle, a.laxText,
                a.labelSide == Side::Right ? Align::Left : Align::Right, Align::Centre);
      } else {
        float cx = sl.rect.x + sl.rect.w / 2;
        float w = std::max(sl.rect.w * float(every), widest + 6);
        float ty = a.labelSide == Side::Top ? p.y - a.laxPx - 6 : p.Bottom() + 5;
        AddText(s, {cx - w / 2, ty, w, a.laxPx + 2}, sl.label, a.laxPx, l.fontStyle, a.laxText, Align::Centre,
                Align::Centre);
      }
    }
    if (!l.caption.empty()) {
      float h = a.laxPx * 1.3f;
      if (a.horizontal) {
        RectF box =
            a.labelSide == Side::Right ? RectF{inner.Right() - h, p.y, h, p.h} : RectF{inner.x, p.y, h, p.h};
        AddText(s, box, l.caption, a.laxPx, l.fontStyle, a.laxText, Align::Centre, Align::Centre, true);
      } else {
        RectF box =
            a.labelSide == Side::Top ? RectF{p.x, inner.y, p.w, h} : RectF{p.x, inner.Bottom() - h, p.w, h};
        AddText(s, box, l.caption, a.laxPx, l.fontStyle, a.laxText, Align::Centre, Align::Centre);
      }
    }
  }
}

uint32_t BarColor(const Series& s, size_t seriesIndex, size_t visiblePos) {
  uint32_t c = visiblePos < s.barColors.size() ? s.barColors[visiblePos] : 0;
  if (c == 0) c = s.color;
  c = ResolveColor(c, kDefaultBarColors[seriesIndex % std::size(kDefaultBarColors)]);
  if (s.lucent) c = WithAlpha(c, Alpha(c) * 150 / 255);
  return c;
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

void LayoutBars(const Region& r, const Axes& a, RegionGeom& g, size_t budget, Scene& s) {
  const size_t n = g.slotCount;
  size_t barSeries = 0;
  for (const Series& sr : r.series) barSeries += sr.type == "bar";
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
  for (size_t si = 0; si < r.series.size(); ++si) {
    const Series& sr = r.series[si];
    if (sr.type != "bar") continue;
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
      if (sr.valueLabels && barLen >= a.daxPx * 0.9f) {
        std::string text = FormatTick(sr.values[i], r.hasDataAxis ? r.dataAxis.decimals : 0, "", "");
        float tw = EstimateWidth(text, a.daxPx) + 6;
        // Beyond the bar's end, or just inside the end (before its decoration) when the
        // plot has no room there.
        if (a.horizontal) {
          if (towardsMax) {
            bool inside = f.Right() + tw + 4 > g.plot.Right();
            RectF box = inside ? RectF{f.Right() - inset - tw - 2, f.y, tw, f.h} : RectF{f.Right() + 4, f.y, tw, f.h};
            AddText(s, box, text, a.daxPx, 1, inside ? kWhite : a.daxText,
                    inside ? Align::Right : Align::Left, Align::Centre);
          } else {
            bool inside = f.x - tw - 4 < g.plot.x;
            RectF box = inside ? RectF{f.x + inset + 2, f.y, tw, f.h} : RectF{f.x - tw - 4, f.y, tw, f.h};
            AddText(s, box, text, a.daxPx, 1, inside ? kWhite : a.daxText,
                    inside ? Align::Left : Align::Right, Align::Centre);
          }
        } else if (towardsMax) {
          bool inside = f.y - a.daxPx - 4 < g.plot.y;
          RectF box = inside ? RectF{f.x - 10, f.y + inset + 2, f.w + 20, a.daxPx + 2}
                             : RectF{f.x - 10, f.y - a.daxPx - 4, f.w + 20, a.daxPx + 2};
          AddText(s, box, text, a.daxPx, 1, inside ? kWhite : a.daxText, Align::Centre, Align::Centre);
        } else {
          bool inside = f.Bottom() + a.daxPx + 4 > g.plot.Bottom();
          RectF box = inside ? RectF{f.x - 10, f.Bottom() - inset - a.daxPx - 4, f.w + 20, a.daxPx + 2}
                             : RectF{f.x - 10, f.Bottom() + 2, f.w + 20, a.daxPx + 2};
          AddText(s, box, text, a.daxPx, 1, inside ? kWhite : a.daxText, Align::Centre, Align::Centre);
        }
      }
    }
  }
}

void LayoutRegion(const Region& r, const Chart& c, size_t budget, int percentDecimals, RegionGeom& g, Scene& s) {
  g.rect = ResolveRegion(r.left, r.top, r.width, r.height, float(c.width), float(c.height));
  if (g.rect.Empty()) return;
  RectF inner = g.rect;
  if (r.border) {
    ShapeItem it;
    it.rect = {g.rect.x + 0.5f, g.rect.y + 0.5f, g.rect.w - 1, g.rect.h - 1};
    it.fill = Fill::Solid(0);
    it.outline = 0xFF808080u;
    s.items.emplace_back(std::move(it));
    inner = {inner.x + 2, inner.y + 2, inner.w - 4, inner.h - 4};
  }
  const bool plotted = r.hasGrid || r.hasDataAxis || r.hasLabelAxis || !r.series.empty();
  if (!r.footer.empty()) {
    float px = FontPx(0);
    g.footer = {inner.x, inner.Bottom() - px - 4, inner.w, px + 4};
    AddText(s, g.footer, r.footer, px, 2, 0xFF606060u, Align::Right, Align::Centre);
    inner.h = std::max(0.0f, inner.h - g.footer.h);
  }
  if (r.hasCaption) {
    const Caption& cap = r.caption;
    float px = FontPx(cap.fontSize ? cap.fontSize : 10);
    g.caption = plotted ? RectF{inner.x, inner.y, inner.w, std::min(inner.h, px + 8)} : inner;
    uint32_t bg = ResolveColor(cap.bg, 0x00FFFFFFu);
    if (Alpha(bg)) AddRect(s, g.caption, Fill::Solid(bg));
    // The strip shows what fits of its text, with an ellipsis at its end.
    const RectF box{g.caption.x + 4, g.caption.y, g.caption.w - 8, g.caption.h};
    AddText(s, box, CutToBox(cap.value, box.w, px), px, 1, ResolveColor(cap.text, kDefaultText), cap.align,
            Align::Centre, false, true);
    if (plotted) {
      inner.y += g.caption.h;
      inner.h -= g.caption.h;
    }
  }
  if (!plotted || inner.Empty()) return;
  inner = PlaceLegend(r, inner, g);
  if (IsRoundRegion(r)) {
    LayoutRound(r, inner, percentDecimals, g, s);
    DrawLegend(r, g, s);
    return;
  }
  const bool xy = HasSeriesType(r, "xy");

  Axes a = PlanAxes(r);
  g.horizontal = a.horizontal;
  g.axisMin = a.lo;
  g.axisMax = a.hi;
  g.plot = PlacePlot(r, a, inner);
  if (xy) g.plot = MakeRoomForXAxis(r, g.plot, inner);
  g.dataTicks = a.ticks;
  for (TickGeom& t : g.dataTicks) t.pos = ValueToPx(g, t.value);
  g.slotCount = a.slots;
  if (g.slotCount <= Budget::kSlotGeoms) {
    g.slots.resize(g.slotCount);
    for (size_t i = 0; i < g.slotCount; ++i)
      g.slots[i] = {SlotRect(g, i), CutBytes(SlotLabel(r, a, i), Budget::kTextBytes)};
  }
  LayoutGrid(r, a, g, s);
  if (xy) LayoutXGrid(r, g, s);
  LayoutBars(r, a, g, budget, s);
  LayoutLineSeries(r, g, budget, s);
  LayoutAxes(r, a, g, inner, s);
  if (xy) LayoutXAxis(r, g, inner, s);
  DrawLegend(r, g, s);
}

}  // namespace

float FontPx(int points) { return float(points > 0 ? points : 8) * 96.0f / 72.0f; }

RectF ResolveRegion(int left, int top, int width, int height, float areaW, float areaH) {
  float x = float(left), y = float(top);
  float w = width > 0 ? float(width) : areaW + float(width) - x;
  float h = height > 0 ? float(height) : areaH + float(height) - y;
  return {x, y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

namespace {

// Adds one to a string of decimal digits, carrying to the left: "199" -> "200", "99" -> "100".
void IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

// Rounds the shortest decimal text that reads back as v (the number as the user
// wrote it), half away from zero: 22.5 -> 23, -22.5 -> -23, 2.675 -> 2.68 with two
// decimals. Formatting with a precision rounds the binary value half to even instead
// (22.5 -> 22) and sees 2.675 as 2.67499999...
std::string FormatFixed(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 20);
  char buf[400];  // the longest shortest form of a double in fixed notation has 327 characters
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (res.ec != std::errc()) return "?";
  std::string s(buf, res.ptr);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return negative ? "-" + s : s;  // inf, nan
  const size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
  const size_t keep = size_t(decimals);
  bool up = fraction.size() > keep && fraction[keep] >= '5';
  fraction.resize(keep, '0');
  std::string digits = whole + fraction;
  if (up) IncrementDigits(digits);
  whole = digits.substr(0, digits.size() - keep);
  fraction = digits.substr(digits.size() - keep);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;  // no "-0"
  return (negative && !zero ? "-" : "") + whole + (keep ? "." + fraction : "");
}

std::string FormatTick(double v, int decimals, const std::string& prefix, const std::string& suffix) {
  return prefix + FormatFixed(v, decimals) + suffix;
}

std::vector<std::string> SplitLabels(const std::string& joined) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < joined.size()) {
    size_t star = joined.find('*', start);
    if (star == std::string::npos) star = joined.size();
    out.emplace_back(joined, start, star - start);
    start = star + 1;
  }
  return out;
}

ChartLayout LayoutChart(const Chart& c) {
  ChartLayout out;
  out.scene.width = c.width;
  out.scene.height = c.height;
  out.scene.font = c.font.empty() ? "Tahoma" : c.font;
  out.scene.antialias = c.antialias;
  if (c.width <= 0 || c.height <= 0) return out;
  LayoutControl(c, out.scene);
  out.regions.resize(c.regions.size());
  size_t series = 0;
  for (const Region& r : c.regions) series += r.series.size();
  const size_t budget = std::max(Budget::kMinPerSeries, Budget::kChartItems / std::max<size_t>(series, 1));
  const int percentDecimals = PercentDecimals(c);
  for (size_t i = 0; i < c.regions.size(); ++i)
    LayoutRegion(c.regions[i], c, budget, percentDecimals, out.regions[i], out.scene);
  return out;
}

}  // namespace rmc
