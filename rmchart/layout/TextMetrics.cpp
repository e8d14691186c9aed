// TextMetrics: how wide a text is drawn, measured without a font at hand: each
// character's advance in the chart's face (TextWidths.inc, made by
// scripts/make-text-widths.py from the fonts and from Tahoma as Wine draws it) and
// what the renderer adds to it, so that the layout's
// room for a text is not narrower than what the renderer draws. Portable: no Windows
// header.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "layout/LayoutKit.h"

namespace rmc::layout {

namespace {

#include "layout/TextWidths.inc"

constexpr uint32_t kFirst = 0x20, kLast = 0x52F;

// Characters drawn a full em wide: the East Asian scripts' ideographs, kana and
// syllables and the full-width forms, and the pictographs beyond U+FFFF.
bool Wide(uint32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F000;
}

// Wine's GDI+ lays text out in the advances of the hinted glyphs at the pixel size,
// and draws bold Tahoma by emboldening the regular face (the prefix has no
// tahomabd.ttf). Tahoma's table holds those advances as measured (the widest at 8 to
// 12 points); between those sizes a glyph may stand a quarter pixel wider. The other
// faces' tables hold design widths, and the hinted glyphs of Tahoma stood up to 1.7 px
// wider than its design (0.4 px on average), the emboldened ones up to 4.6 px
// (2.5 px on average): the allowances below, measured with GDI+'s MeasureString under
// Wine, hold for a text of a few characters.
constexpr float kBetweenSizes = 0.25f, kHinted = 1.5f, kEmboldened = 2.0f;

// The advance of one character in em, regular and bold: the face's own (measured:
// laid out as Wine draws it), or where it lacks the character the widest face's design
// (a fallback face draws it). Beyond the table: a full em (wide scripts, and an upper
// bound of the others' letters, which the faces draw narrower); a character no face
// has is drawn as a box about that wide. Combining marks and control characters: nothing.
void Advance(uint32_t c, TextFace face, float& regular, float& bold, bool& measured) {
  regular = bold = 0;
  measured = false;
  if (c < kFirst || (c >= 0x300 && c <= 0x36F)) return;
  if (c <= kLast) {
    const size_t i = c - kFirst;
    const bool own = face != TextFace::Any;
    const uint8_t r = own ? (face == TextFace::Tahoma ? kTahomaRegular : kArialRegular)[i] : 0;
    const uint8_t b = own ? (face == TextFace::Tahoma ? kTahomaBold : kArialBold)[i] : 0;
    measured = face == TextFace::Tahoma && r && b;
    regular = float(r ? r : kAnyRegular[i]) / 128.0f;
    bold = float(b ? b : kAnyBold[i]) / 128.0f;
    if (regular > 0 && bold > 0) return;
  }
  measured = false;
  regular = 1.0f;
  bold = Wide(c) ? 1.0f : 1.1f;
}

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

// The next code point of UTF-8 text at i (a byte that starts no sequence is read as
// itself), i moved past it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[k])); };
  uint32_t c = byte(i++);
  const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (more) c &= 0x3Fu >> more;
  for (int k = 0; k < more && i < s.size() && (byte(i) & 0xC0) == 0x80; ++k)
    c = (c << 6) | (byte(i++) & 0x3F);
  return c;
}

}  // namespace

TextFace FaceOf(const std::string& family) {
  if (family.empty() || SameName(family, "Tahoma")) return TextFace::Tahoma;
  for (const char* arial : {"Arial", "Liberation Sans", "Helvetica", "Arimo"})
    if (SameName(family, arial)) return TextFace::Arial;
  return TextFace::Any;
}

float TextExtent(const std::string& s, float px, int style, TextFace face) {
  const bool bold = style & 1;
  float widest = 0, line = 0;
  for (size_t i = 0; i < s.size();) {
    const uint32_t c = NextCodePoint(s, i);
    if (c == '\n' || c == '\r') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    float regular, boldface;
    bool measured;
    Advance(c, face, regular, boldface, measured);
    if (regular <= 0) continue;
    if (measured) {
      line += (bold ? boldface : regular) * px + kBetweenSizes;
      continue;
    }
    // Bold: the bold face's design or the emboldened regular face, whichever is wider.
    const float w = bold ? std::max(boldface * px, regular * px + kEmboldened) : regular * px;
    line += w + kHinted;
  }
  return std::max(widest, line);
}

}  // namespace rmc::layout
