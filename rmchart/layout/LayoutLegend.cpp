// LayoutLegend: a region's legend: its room at the side it sits at, one entry per
// series (or per slice of a pie or donut) with a swatch in the entry's colour.
// Portable: no Windows header.
#include <algorithm>
#include <cmath>

#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc::layout {

namespace {

// The colour of a series' swatch: its own, its first bar's, or the palette's.
uint32_t SeriesColor(const Series& s, size_t seriesIndex) {
  uint32_t c = ResolveColor(s.color, PaletteColor(seriesIndex));
  if (s.type == SeriesType::Bar && !s.barColors.empty()) c = ResolveColor(s.barColors[0], c);
  return c;
}

}  // namespace

RectF PlaceLegend(const Region& r, const RectF& area, TextFace face, RegionGeom& g) {
  if (!r.hasLegend || area.Empty()) return area;
  const Legend& lg = r.legend;
  const float px = FontPx(lg.fontSize);
  // Entries: the slices of a round region, else one per series.
  std::vector<std::pair<std::string, uint32_t>> entries;
  if (IsRoundRegion(r)) {
    const Series& s = r.series.front();
    for (size_t i = 0; i < s.values.size() && i < 200; ++i)
      entries.push_back({SliceName(r, s, i), SliceColor(s, i)});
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
  // Entries stand in columns as wide as the widest, measured as drawn: each entry's
  // text ends before the next entry's swatch. One wider than the legend may be is cut
  // with an ellipsis to it.
  float widest = 0;
  for (auto& e : entries) widest = std::max(widest, TextBoxWidth(e.first, px, 0, face));
  float entryW = sw + 4 + widest + gap;
  RectF box;
  RectF rest = area;
  const bool vertical = lg.side == Side::Left || lg.side == Side::Right;
  size_t perRow = 1, rows = entries.size();
  // Where the entries need more columns (rows) than the legend's room holds at the
  // widest entry's width, the entries are narrowed, down to a few letters each, and
  // their texts cut with an ellipsis; those that find no room even so are left out.
  const float narrowest = std::min(entryW, sw + 4 + px * 4 + gap);
  const auto across = [&](size_t needed, float room) {
    if (entryW * float(needed) > room)
      entryW = std::max(narrowest, room / float(std::max<size_t>(needed, 1)));
    // A hair over the quotient: an x87 build divides room by room / needed to just below needed.
    return std::max<size_t>(1, std::min(needed, ToCount(room / std::max(entryW, 1.0f) + 1e-3)));
  };
  if (vertical) {
    // A column as high as the area, and as many columns beside it as the entries
    // need and a legend of at most 45 % of the area's width holds.
    const float most = area.w * 0.45f;
    entryW = std::max(1.0f, std::min(entryW, most - 2 * pad));
    const size_t fit = std::max<size_t>(1, ToCount((area.h - 2 * pad) / rowH));
    perRow = across((entries.size() + fit - 1) / fit, most - 2 * pad);
    rows = std::min(fit, (entries.size() + perRow - 1) / perRow);
    const float w = std::min(entryW * float(perRow) + 2 * pad, most);
    const float h = std::min(rowH * float(rows) + 2 * pad, area.h);
    const float x = lg.side == Side::Right ? area.Right() - w - 4 : area.x + 4;
    box = {std::round(x), std::round(area.y + (area.h - h) / 2), std::round(w), std::round(h)};
    rest.w -= w + 8;
    if (lg.side == Side::Left) rest.x += w + 8;
  } else {
    // Rows across the area, as many as 45 % of its height holds.
    entryW = std::max(1.0f, std::min(entryW, area.w - 2 * pad));
    const size_t fit = std::max<size_t>(1, ToCount((area.h * 0.45f - 2 * pad) / rowH));
    perRow = std::max<size_t>(1, ToCount((area.w - 2 * pad) / entryW));
    if ((entries.size() + perRow - 1) / perRow > fit)
      perRow = across((entries.size() + fit - 1) / fit, area.w - 2 * pad);
    perRow = std::min(perRow, entries.size());
    rows = (entries.size() + perRow - 1) / perRow;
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
    // Down the columns of a legend at a side, along the rows of one above or below.
    const size_t row = vertical ? i % rows : i / perRow, col = vertical ? i / rows : i % perRow;
    const float ex = box.x + pad + float(col) * entryW, ey = box.y + pad + float(row) * rowH;
    // No room for more rows or columns: the rest are left out.
    if (ey + rowH > box.Bottom() - pad + 1 || ex + entryW > box.Right() - pad + 1) break;
    LegendGeom::Entry e;
    e.swatch = {ex, std::round(ey + (rowH - sw) / 2), sw, sw};
    // The text's box ends where the entry's gap begins; a left-aligned text starts at
    // the box's left edge whatever its width.
    e.text = {ex + sw + 4, ey, entryW - sw - 4 - gap, rowH};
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
  if (Alpha(bg)) AddRect(s, b, Fill::Solid(bg));
  if (lg.border) AddRect(s, {b.x + 0.5f, b.y + 0.5f, b.w - 1, b.h - 1}, Fill::Solid(0), 0xFFB0B0B0u);
  const uint32_t text = ResolveColor(lg.text, kDefaultText);
  for (const LegendGeom::Entry& e : g.legend.entries) {
    AddRect(s, e.swatch, Fill::Solid(e.color), WithAlpha(Shade(e.color, -0.4f), 0xFF));
    // A text wider than its box (an entry cut to the legend's width) ends with "\u2026".
    AddText(s, e.text, e.label, px, 0, text, Align::Left, Align::Centre, false, true);
  }
}

}  // namespace rmc::layout
