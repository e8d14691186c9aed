// Layout: the chart and its regions: the control's own look, then each region's
// caption, footer and legend and the parts of its plot (LayoutParts.h) in drawing
// order; and the public helpers of Layout.h. Portable: no Windows header.
#include "layout/Layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "format/PicturePath.h"
#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc {

namespace {

using namespace layout;

// True when some series of the region has the type.
bool HasSeriesType(const Region& r, SeriesType type) {
  for (const Series& s : r.series)
    if (s.type == type) return true;
  return false;
}

// The control's own look: fill, picture and frame of the chosen style.
void LayoutControl(const Chart& c, float w, float h, Scene& s) {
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
  // A chart file's picture whose name reaches outside its folder has no file.
  if (std::string file = PictureFileOf(c); !file.empty()) {
    ImageItem img;
    img.box = inner;
    img.path = std::move(file);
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

void LayoutRegion(const Region& r, float areaW, float areaH, size_t budget, int percentDecimals,
                  RegionGeom& g, Scene& s, LayoutAid* aid) {
  g.rect = ResolveRegion(r.left, r.top, r.width, r.height, areaW, areaH);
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
  inner = PlaceLegend(r, inner, FaceOf(s.font), g);
  if (IsRoundRegion(r)) {
    LayoutRound(r, inner, percentDecimals, g, s);
    DrawLegend(r, g, s);
    return;
  }
  const bool xy = HasSeriesType(r, SeriesType::Xy);

  Axes a = PlanAxes(r);
  a.face = FaceOf(s.font);
  g.horizontal = a.horizontal;
  g.axisMin = a.lo;
  g.axisMax = a.hi;
  g.logAxis = a.log;
  g.valueForm = a.values;
  g.plot = PlacePlot(r, a, inner);
  if (xy) {
    PlanXTicks(r, g);
    g.plot = MakeRoomForXAxis(r, g, g.plot, inner);
  }
  g.dataTicks = a.ticks;
  for (TickGeom& t : g.dataTicks) t.pos = ValueToPx(g, t.value);
  g.minorTicks = a.minorTicks;
  for (TickGeom& t : g.minorTicks) t.pos = ValueToPx(g, t.value);
  g.slotCount = a.slots;
  if (g.slotCount <= Budget::kSlotGeoms) {
    g.slots.resize(g.slotCount);
    for (size_t i = 0; i < g.slotCount; ++i)
      g.slots[i] = {SlotRect(g, i), CutBytes(SlotLabel(r, a, i), Budget::kTextBytes)};
  }
  LayoutGrid(r, a, g, s);
  if (xy) LayoutXGrid(r, g, s);
  LayoutBars(r, a, g, budget, s);
  LayoutLineSeries(r, g, budget, s, aid);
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

namespace {

// The chart laid out in an area of w x h 96-DPI pixels; the scene keeps the
// control's size.
ChartLayout LayoutArea(const Chart& c, float w, float h, LayoutAid* aid) {
  ChartLayout out;
  out.scene.width = c.width;
  out.scene.height = c.height;
  out.scene.font = c.font.empty() ? "Tahoma" : c.font;
  out.scene.antialias = c.antialias;
  if (c.width <= 0 || c.height <= 0) return out;
  LayoutControl(c, w, h, out.scene);
  out.regions.resize(c.regions.size());
  size_t series = 0;
  for (const Region& r : c.regions) series += r.series.size();
  const size_t budget = std::max(Budget::kMinPerSeries, Budget::kChartItems / std::max<size_t>(series, 1));
  const int percentDecimals = PercentDecimals(c);
  for (size_t i = 0; i < c.regions.size(); ++i)
    LayoutRegion(c.regions[i], w, h, budget, percentDecimals, out.regions[i], out.scene, aid);
  return out;
}

}  // namespace

ChartLayout LayoutChart(const Chart& c) { return LayoutArea(c, float(c.width), float(c.height), nullptr); }

// Laid out at 96 DPI in the control's size in 96-DPI pixels, then scaled to
// device pixels: every size of the chart (fonts, lines, markers, paddings, the
// regions' own rectangles) grows with the DPI, and edges land on whole pixels.
ChartLayout LayoutChart(const Chart& c, int dpi, LayoutAid* aid) {
  if (dpi <= 0 || dpi == 96) return LayoutArea(c, float(c.width), float(c.height), aid);
  const float scale = float(dpi) / 96.0f;
  ChartLayout out = LayoutArea(c, float(c.width) / scale, float(c.height) / scale, aid);
  ScaleLayout(out, scale);
  return out;
}

}  // namespace rmc
