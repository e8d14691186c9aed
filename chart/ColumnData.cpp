#include "chart/ColumnData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/Share.h"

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
  // The number is read in the plain form from_chars reads ("-12.5e3"), so
  // the result is the correctly rounded value whatever the C locale says.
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
  if (exp == 0) {
    // Most values have no exponent: read them straight from the text.
    double v = 0.0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::fixed).ec ==
        std::errc())
      return v;
  }
  std::string num(plain);
  if (exp != 0) num += "e" + std::to_string(exp);
  double v = 0.0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  if (r.ec == std::errc()) return v;
  // Past the range of a double (from_chars then leaves v alone): an overflow
  // is an infinity, an underflow 0, set here rather than computed (x87 would
  // keep a product in 80 bits). Which one it is follows from the decimal
  // exponent of the first non-zero digit.
  const bool negative = num[0] == '-';
  const size_t mantissaEnd = num.find('e');
  const size_t lead = num.find_first_of("123456789");
  if (lead >= mantissaEnd) return negative ? -0.0 : 0.0;
  const size_t point = num.find('.');
  const size_t intEnd = std::min({point, mantissaEnd, num.size()});
  // Position of the first non-zero digit relative to the point.
  int64_t magnitude = lead < intEnd ? int64_t(intEnd - lead) : -int64_t(lead - point);
  magnitude += exp;
  return magnitude > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
}

double ChartValue(double v) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return std::copysign(std::numeric_limits<double>::max(), v);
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
