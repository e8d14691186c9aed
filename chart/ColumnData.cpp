#include "chart/ColumnData.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Share.h"

std::vector<std::string> SplitRows(std::string_view text) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    rows.emplace_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) rows.emplace_back(text.substr(start));
  return rows;
}

TRowParts CutRow(const std::string& row, std::string_view delimiter) {
  TRowParts p;
  p.ValueText = row;
  if (delimiter.empty()) {
    p.Label = row;
    return p;
  }
  CutToken(p.ValueText, delimiter[0], p.Label);
  return p;
}

double ParseValueText(std::string_view s) {
  // The number is copied in the plain form from_chars reads ("-12.5e3"), so
  // the result is the correctly rounded value whatever the C locale says.
  std::string num;
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') num += '-';
    ++i;
  }
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, digits = true) num += s[i];
  if (i < s.size() && s[i] == '.') {
    num += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, digits = true) num += s[i];
  }
  if (!digits) return 0.0;
  int32_t exp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) exp = StrToIntPrefix(s.substr(i + 1));
  double mantissa = 0.0;
  std::from_chars(num.data(), num.data() + num.size(), mantissa);
  if (exp == 0) return mantissa;
  std::string full = num + "e" + std::to_string(exp);
  double v = 0.0;
  auto r = std::from_chars(full.data(), full.data() + full.size(), v);
  if (r.ec == std::errc()) return v;
  // Past the range of a double: an overflow is an infinity, an underflow 0
  // (set here rather than computed: x87 would keep a product in 80 bits).
  if (mantissa == 0.0) return mantissa;
  return exp > 0 ? std::copysign(HUGE_VAL, mantissa) : std::copysign(0.0, mantissa);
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
  std::memcpy(field, text.data(), text.size() < width ? text.size() : width - 1);
}
