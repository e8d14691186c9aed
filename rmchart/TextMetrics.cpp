// TextMetrics: how wide a text is drawn, measured without a font at hand: the widest
// advance each character has in the faces a chart is drawn in (TextWidths.inc, made
// from the fonts by scripts/make-text-widths.py), so that the layout's room for a text
// is never narrower than what the renderer draws. Portable: no Windows header.
#include <algorithm>
#include <cstdint>

#include "rmchart/LayoutKit.h"

namespace rmc::layout {

namespace {

#include "rmchart/TextWidths.inc"

constexpr uint32_t kFirst = 0x20, kLast = 0x52F;

// Characters drawn a full em wide: the East Asian scripts' ideographs, kana and
// syllables and the full-width forms, and the pictographs beyond U+FFFF.
bool Wide(uint32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F000;
}

// The advance of one character in em. Beyond the table: a full em (wide scripts, and
// an upper bound of the others' letters, which the faces draw narrower), and a little
// more in bold; a character no face has is drawn as a box about that wide.
float Advance(uint32_t c, bool bold) {
  if (c < kFirst) return 0;  // control characters draw nothing
  if (c <= kLast) {
    const uint8_t w = (bold ? kBoldWidths : kRegularWidths)[c - kFirst];
    if (w) return float(w) / 128.0f;
  }
  if (c >= 0x300 && c <= 0x36F) return 0;  // combining marks stand over the letter before
  return Wide(c) || !bold ? 1.0f : 1.1f;
}

// The next code point of UTF-8 text at i (a byte that starts no sequence is read as
// itself), i moved past it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[k])); };
  uint32_t c = byte(i++);
  const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (more) c &= 0x3Fu >> more;
  for (int k = 0; k < more && i < s.size() && (byte(i) & 0xC0) == 0x80; ++k) c = (c << 6) | (byte(i++) & 0x3F);
  return c;
}

}  // namespace

float TextExtent(const std::string& s, float px, int style) {
  const bool bold = style & 1;
  // Grid-fitted glyphs (a chart drawn without antialiasing) stand on whole pixels:
  // each advance may grow by up to half a pixel.
  const float perChar = 0.5f;
  float widest = 0, line = 0;
  for (size_t i = 0; i < s.size();) {
    const uint32_t c = NextCodePoint(s, i);
    if (c == '\n' || c == '\r') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    const float a = Advance(c, bold);
    if (a > 0) line += a * px + perChar;
  }
  return std::max(widest, line);
}

}  // namespace rmc::layout
