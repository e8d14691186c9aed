// LayoutKit: what every part of the layout builds with: the scene's shapes, lines and
// texts, the width of a text without a font at hand, the default colours and the
// series palette, and the plot's geometry (values and category slots to pixels).
// Internal to the layout files. Portable: no Windows header.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/Layout.h"
#include "layout/LayoutMath.h"

namespace rmc::layout {

inline constexpr uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultText = 0xFF202020u;  // texts of axes, legends and labels
inline constexpr uint32_t kDefaultLine = 0xFF909090u;  // axis lines and gridlines

// The colour of the i-th slice or series without a colour of its own: distinct hues
// that stay apart next to each other round a pie, repeated after twelve.
uint32_t PaletteColor(size_t i);
// Bars of the i-th series without a colour of their own: the first eight hues of
// the palette, repeated after eight.
uint32_t BarPaletteColor(size_t i);

// Width of a text: GDI+ measures at drawing time; the layout only needs room for
// labels, and an average glyph of a sans-serif font is about 0.55 em wide.
inline float TextWidth(const std::string& s, float px) {
  size_t chars = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++chars;
  return float(chars) * px * 0.55f;
}
// The faces whose widths the layout knows: Tahoma (the default), Arial's widths, and
// any other, measured as the widest of those and DejaVu Sans (Wine's GDI+ draws a
// family fontconfig does not know in it; it is as wide as Verdana).
enum class TextFace { Tahoma, Arial, Any };
TextFace FaceOf(const std::string& family);
// The width of a text drawn at px in a font style (bit 1 bold) and face, at least what
// GDI+ draws of it (a character the face lacks is drawn in a fallback face: measured
// as the widest), without DrawString's side margins; the widest line of a text of
// several. Where the layout must not let a text pass its room (legend entries, a label
// column, a value label inside its bar), it measures with this rather than TextWidth's
// average.
float TextExtent(const std::string& s, float px, int style, TextFace face);
// The width of a box that shows the text whole: its extent and the side margins of a
// sixth of an em each that DrawString lays round it.
inline float TextBoxWidth(const std::string& s, float px, int style, TextFace face) {
  return TextExtent(s, px, style, face) + px / 3 + 1;
}
// A text's lines, split at "\r\n", "\r" or "\n"; a last empty line is dropped.
std::vector<std::string> SplitLines(const std::string& s);
std::string JoinLines(const std::vector<std::string>& lines);
// A text far longer than a box of width can show, cut with "\u2026" at its end.
std::string CutToBox(const std::string& text, float width, float px);

// The scene's items. An empty rectangle, a line in LineStyle::None and a transparent
// or empty text add nothing.
void AddRect(Scene& s, RectF r, Fill f, uint32_t outline = 0);
void AddEllipse(Scene& s, RectF r, Fill f, uint32_t outline = 0);
void AddQuad(Scene& s, PointF a, PointF b, PointF c, PointF d, Fill f);
void AddLine(Scene& s, PointF a, PointF b, uint32_t color, LineStyle style, float width = 1);
// The text cut to what the scene can show of it (CutText).
void AddText(Scene& s, RectF box, std::string text, float px, int style, uint32_t color, Align h,
             Align v = Align::Centre, bool rotated = false, bool ellipsis = false, float angle = 0);

// The plot's geometry; g.plot, the axis ranges and g.slotCount set. Inline, as each
// part of the layout calls them for every bar and point.
// A value's position along the data axis: y for a vertical region, x for a horizontal one.
inline float ValueToPx(const RegionGeom& g, double v) {
  const double f = g.logAxis ? LogFraction(v, g.axisMin, g.axisMax) : Fraction(v, g.axisMin, g.axisMax);
  return g.horizontal ? float(g.plot.x + f * g.plot.w) : float(g.plot.Bottom() - f * g.plot.h);
}
// An x value's position along the x axis of xy series.
inline float XToPx(const RegionGeom& g, double x) {
  return float(g.plot.x + Fraction(x, g.xMin, g.xMax) * g.plot.w);
}
// The length of one category slot along the label axis.
inline float SlotLen(const RegionGeom& g) {
  return (g.horizontal ? g.plot.h : g.plot.w) / float(std::max<size_t>(g.slotCount, 1));
}
inline RectF SlotRect(const RegionGeom& g, size_t i) {
  const float len = SlotLen(g), at = len * float(i);
  return g.horizontal ? RectF{g.plot.x, g.plot.y + at, g.plot.w, len}
                      : RectF{g.plot.x + at, g.plot.y, len, g.plot.h};
}

}  // namespace rmc::layout
