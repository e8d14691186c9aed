#include "chart/ColumnData.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "core/Share.h"
#include "fast_float/fast_float.h"

// fast_float's fast path multiplies in the processor's floating point; in x87
// registers (FLT_EVAL_METHOD 2) that product is rounded twice and some numbers read
// one step off. The 32-bit build keeps doubles in SSE2 registers (-mfpmath=sse).
static_assert(FLT_EVAL_METHOD == 0, "fast_float reads numbers exactly only with SSE2 doubles (-mfpmath=sse)");

std::vector<std::string_view> SplitRowViews(std::string_view text) {
  std::vector<std::string_view> rows;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    rows.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) rows.push_back(text.substr(start));
  return rows;
}

std::vector<std::string> SplitRows(std::string_view text) {
  const std::vector<std::string_view> views = SplitRowViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

TRowView CutRowView(std::string_view row, std::string_view delimiter) {
  // The delimiter's first character is a whole UTF-8 sequence: found as a
  // substring, it never matches inside another character.
  const std::string_view ch = FirstChar(delimiter);
  const size_t p = ch.empty() ? std::string_view::npos : row.find(ch);
  if (p == std::string_view::npos) return {row, row};
  return {row.substr(0, p), row.substr(p + ch.size())};
}

TRowParts CutRow(const std::string& row, std::string_view delimiter) {
  const TRowView v = CutRowView(row, delimiter);
  return {std::string(v.Label), std::string(v.ValueText)};
}

double ParseValueText(std::string_view s) {
  // The number is read in the plain form fast_float reads ("-12.5e3"): correctly
  // rounded whatever the C locale says, an infinity past the range of a double and
  // 0 below it.
  size_t i = 0;
  const bool plus = !s.empty() && s[0] == '+';
  if (!s.empty() && (s[0] == '-' || plus)) ++i;
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits = true;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits = true;
  if (!digits) return 0.0;
  const std::string_view plain = s.substr(plus ? 1 : 0, plus ? i - 1 : i);
  int32_t exp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) exp = StrToIntPrefix(s.substr(i + 1));
  double v = 0.0;
  if (exp == 0) {
    // Most values have no exponent: read them straight from the text.
    fast_float::from_chars(plain.data(), plain.data() + plain.size(), v, fast_float::chars_format::fixed);
    return v;
  }
  const std::string num = std::string(plain) + "e" + std::to_string(exp);
  fast_float::from_chars(num.data(), num.data() + num.size(), v);
  return v;
}

double ChartValue(double v) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return 0.0;
  return v;
}

std::string ChartLabel(std::string label) {
  if (label.find('*') == std::string::npos) return label;
  std::string out;
  out.reserve(label.size() + 8);
  for (char c : label) {
    if (c == '*')
      out += "\u00B7";
    else
      out += c;
  }
  return out;
}

int32_t BarStyleCode(int32_t index) {
  const int32_t i = int32_t(uint32_t(index) & 0xFFu);
  return i <= 8 ? i + 1 : 1;
}

int32_t LineStyleCode(int32_t index) {
  static const int32_t kCodes[] = {0, 1, 2, 3, 6};
  const uint32_t i = uint32_t(index) & 0x7Fu;
  return i < 5 ? kCodes[i] : 0;
}

uint32_t BgrToArgb(uint32_t bgr) {
  const uint32_t r = bgr & 0xFFu, g = (bgr >> 8) & 0xFFu, b = (bgr >> 16) & 0xFFu;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

TArrayRange ClampToArray(int32_t first, int32_t count, size_t size) {
  const int64_t n = int64_t(size);
  int64_t f = first < 0 ? 0 : (first > n ? n : first);
  int64_t c = count < 0 ? 0 : count;
  if (c > n - f) c = n - f;
  return {int32_t(f), int32_t(c)};
}

void CopyTextField(char* field, size_t width, std::string_view text) {
  if (width == 0) return;
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), Utf8Prefix(text, width - 1));
}
