// libFuzzer target of the column's data rows: splitting a text into rows,
// cutting a row at the delimiter and reading its value text. The first
// character of an input (a whole UTF-8 sequence, or one stray byte) is the
// delimiter, the rest the text.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "chart/ColumnData.h"
#include "core/Share.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The text without its line breaks (a CR and an LF right after it).
std::string WithoutBreaks(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\r') {
      out += t[i];
      continue;
    }
    if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
  }
  return out;
}

size_t ExpectedRows(std::string_view t) {
  size_t n = 0;
  size_t lastBreakEnd = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\r') continue;
    ++n;
    if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    lastBreakEnd = i + 1;
  }
  return n + (lastBreakEnd < t.size() ? 1 : 0);
}

// Valid UTF-8, checked here on its own terms (shortest forms, no surrogates,
// nothing past U+10FFFF).
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    const size_t n = c < 0x80                 ? 1
                     : c >= 0xC2 && c <= 0xDF ? 2
                     : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4
                                              : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
      if ((uint8_t(s[i + k]) & 0xC0) != 0x80) return false;
      cp = cp << 6 | (uint8_t(s[i + k]) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// A value text in the plain form strtod also reads: sign, digits with at most
// one '.', and an exponent of 1 to 9 digits (so it cannot wrap around).
bool IsPlainNumber(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits = true;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits = true;
  if (!digits) return false;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t expStart = i;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
  }
  return i == s.size() && i > expStart && i - expStart <= 9;
}

void CheckValue(std::string_view v) {
  const double x = ParseValueText(v);
  // No text reads as NaN ("nan" is no number here and gives 0), and what goes
  // to the chart library is always finite.
  Check(!std::isnan(x));
  Check(std::isfinite(ChartValue(x)));
  // Whatever follows the number does not change it.
  Check(SameDouble(ParseValueText(std::string(v) + "x"), x));
  Check(SameDouble(ParseValueText(std::string(v) + ";1"), x));
  if (v.empty() || (v[0] != '-' && v[0] != '+')) Check(ParseValueText("-" + std::string(v)) == -x);
  if (IsPlainNumber(v)) {
    const std::string s(v);
    const double ref = std::strtod(s.c_str(), nullptr);
    // strtod gives denormals where the rule gives 0 or the nearest value;
    // everything in the normal range and the overflows must agree exactly.
    if (ref == 0.0 || std::isinf(ref) || std::fabs(ref) >= 2.2250738585072014e-308) Check(x == ref);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string delimiter(FirstChar(input));
  const std::string_view text = input.substr(delimiter.size());
  const bool utf8 = IsUtf8(input);

  const std::vector<std::string> rows = SplitRows(text);
  Check(rows.size() == ExpectedRows(text));
  std::string joined;
  for (const std::string& r : rows) {
    Check(r.find('\r') == std::string::npos);
    joined += r;
  }
  Check(joined == WithoutBreaks(text));

  for (const std::string& r : rows) {
    const TRowParts p = CutRow(r, delimiter);
    const size_t at = r.find(delimiter);
    if (at == std::string::npos) {
      Check(p.Label == r && p.ValueText == r);
    } else {
      Check(p.Label.size() == at && p.Label + delimiter + p.ValueText == r);
    }
    // Valid text stays valid: no cut falls inside a character.
    if (utf8) Check(IsUtf8(p.Label) && IsUtf8(p.ValueText));
    const TRowParts none = CutRow(r, std::string_view());
    Check(none.Label == r && none.ValueText == r);
    CheckValue(p.ValueText);
    // Each '*' becomes the two bytes of a middle dot; nothing else changes.
    const std::string label = ChartLabel(p.Label);
    const size_t stars = size_t(std::count(p.Label.begin(), p.Label.end(), '*'));
    Check(label.size() == p.Label.size() + stars && label.find('*') == std::string::npos);
    if (utf8) Check(IsUtf8(label));
    // A record's text field: never overflown, never cut inside a character.
    char field[16];
    const size_t width = 1 + r.size() % sizeof field;
    CopyTextField(field, width, label);
    const std::string_view kept(field, std::strlen(field));
    Check(kept.size() < width && label.compare(0, kept.size(), kept) == 0);
    if (utf8 && label.find('\0') == std::string::npos) Check(IsUtf8(kept));
  }
  CheckValue(text);
  return 0;
}
