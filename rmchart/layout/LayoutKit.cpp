#include "layout/LayoutKit.h"

#include <algorithm>
#include <iterator>

#include "model/Color.h"

namespace rmc::layout {

namespace {

constexpr uint32_t kPalette[] = {0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646,
                                 0xFF2C4D75, 0xFF772C2A, 0xFF5F7530, 0xFF4D3B62, 0xFF276A7C, 0xFFB65708};
constexpr size_t kBarHues = 8;

// A text cut to what a chart of the scene's size can show of it at px: at most
// Budget::kTextBytes, and no more characters than the widest line of the chart
// holds of the narrowest glyphs (a tenth of an em). Cut between UTF-8 sequences.
// GDI+ lays out and measures the whole of every string it is given.
void CutText(std::string& text, float px, const Scene& s) {
  const double room = 10.0 * double(std::max(s.width, s.height)) / std::max(double(px), 1.0) + 8;
  const size_t chars = ToCount(room), bytes = Budget::kTextBytes;
  if (text.size() <= std::min(chars, bytes)) return;
  size_t at = 0, seen = 0;
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a sequence
    if (seen == chars || at + 4 > bytes) break;
    ++seen;
  }
  text.resize(at);
}

}  // namespace

uint32_t PaletteColor(size_t i) { return kPalette[i % std::size(kPalette)]; }

uint32_t BarPaletteColor(size_t i) { return kPalette[i % kBarHues]; }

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

// Cut, before it reaches the renderer, at as many characters as would fit at a tenth
// of an em each; the renderer then cuts it to the box's width measured with the
// font. So drawing a caption of megabytes costs what its box holds, not the text.
std::string CutToBox(const std::string& text, float width, float px) {
  const size_t most = size_t(std::max(width, 0.0f) / std::max(px * 0.1f, 0.1f)) + 2;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == most)
      return text.substr(0, i) + "\xE2\x80\xA6";
  return text;
}

void AddRect(Scene& s, RectF r, Fill f, uint32_t outline) {
  if (r.Empty()) return;
  ShapeItem it;
  it.rect = r;
  it.fill = f;
  it.outline = outline;
  s.items.emplace_back(std::move(it));
}

void AddEllipse(Scene& s, RectF r, Fill f, uint32_t outline) {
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

void AddLine(Scene& s, PointF a, PointF b, uint32_t color, LineStyle style, float width) {
  if (style == LineStyle::None || Alpha(color) == 0) return;
  s.items.emplace_back(LineItem{a, b, color, width, style});
}

void AddText(Scene& s, RectF box, std::string text, float px, int style, uint32_t color, Align h, Align v,
             bool rotated, bool ellipsis, float angle) {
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
  t.angle = angle;
  s.items.emplace_back(std::move(t));
}

}  // namespace rmc::layout
