#include "model/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rmc {

namespace {

// Adds one to a string of decimal digits, carrying to the left: "199" -> "200", "99" -> "100".
void IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The shortest decimal that reads back as |v| (finite, not 0) as its significant
// digits and the power of ten of the first: 0.00125 -> "125", -3.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Shortest(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  Decimal d;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  // The exponent's text ends at res.ptr: the buffer holds no terminating 0.
  if (p < res.ptr) {
    const char* from = p + 1 < res.ptr && p[1] == '+' ? p + 2 : p + 1;
    std::from_chars(from, res.ptr, d.exponent);
  }
  return d;
}

// |v| with n significant digits, rounded half away from zero on its shortest decimal.
Decimal Significant(double v, size_t n) {
  Decimal d = Shortest(v);
  n = std::max<size_t>(n, 1);
  if (d.digits.size() > n) {
    const bool up = d.digits[n] >= '5';
    d.digits.resize(n);
    if (up) IncrementDigits(d.digits);
    if (d.digits.size() > n) {  // 9.99 -> 10.0: one more digit before the point
      d.digits.resize(n);
      ++d.exponent;
    }
  }
  return d;
}

std::string Write(double v, const NumberForm& form, bool mend);

bool ReadsZero(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// "1.5e9", "-2e-5": the mantissa with at most decimals digits after its point, its
// trailing zeros dropped.
std::string ExponentText(double v, int decimals) {
  if (v == 0) return "0";
  const Decimal d = Significant(v, size_t(std::clamp(decimals, 0, 16)) + 1);
  std::string m = d.digits.substr(0, 1), rest = d.digits.substr(1);
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  if (!rest.empty()) m += "." + rest;
  return (v < 0 ? "-" : "") + m + "e" + std::to_string(d.exponent);
}

// Trailing zeros of the fraction dropped, down to least digits after the point.
void Trim(std::string& text, int least) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return;
  size_t end = text.size();
  while (end > dot + 1 + size_t(std::max(least, 0)) && text[end - 1] == '0') --end;
  if (end == dot + 1) --end;
  text.resize(end);
}

// "," between groups of three digits of the whole part: "-1234567.5" -> "-1,234,567.5".
void Group(std::string& text) {
  const size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  for (size_t at = end; at > from + 3; at -= 3) text.insert(at - 3, ",");
}

// The fewest decimals (at most 20) that write x > 0 within a thousandth of itself.
int DecimalsFor(double x) {
  if (!(x > 0) || !std::isfinite(x)) return 0;
  for (int k = 0; k < 20; ++k)
    if (std::fabs(std::strtod(FormatFixed(x, k).c_str(), nullptr) - x) <= x * 1e-3) return k;
  return 20;
}

// The mantissa of |v| (1 <= m < 10) of its shortest decimal.
double Mantissa(double v) {
  const Decimal d = Shortest(v);
  return std::strtod((d.digits.substr(0, 1) + "." + d.digits.substr(1) + "0").c_str(), nullptr);
}

// No two neighbours read alike. Ticks (mend false) are looked at before a tick other
// than 0 that would read 0 is mended on its own: the axis as a whole takes the digits.
bool Distinct(const std::vector<double>& sorted, const NumberForm& form, bool mend = true) {
  std::string last;
  for (size_t i = 0; i < sorted.size(); ++i) {
    std::string text = Write(sorted[i], form, mend);
    if (i > 0 && sorted[i] != sorted[i - 1] && text == last) return false;
    last = std::move(text);
  }
  return true;
}

// Each value's text reads back as the value (to a billionth of it).
bool AsTheyAre(const std::vector<double>& values, const NumberForm& form) {
  for (double v : values) {
    std::string text = WriteNumber(v, form);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    if (std::fabs(std::strtod(text.c_str(), nullptr) - v) > std::fabs(v) * 1e-9) return false;
  }
  return true;
}

// The smallest gap between neighbouring ticks: between the inner ones where there are
// four or more (a user range's ends stand at any distance from the round ticks inside).
double SmallestGap(const std::vector<double>& t) {
  double gap = 0;
  const size_t from = t.size() >= 4 ? 1 : 0, to = t.size() >= 4 ? t.size() - 1 : t.size();
  for (size_t i = from + 1; i < to; ++i) {
    const double d = std::fabs(t[i] - t[i - 1]);
    if (d > 0 && std::isfinite(d) && (gap == 0 || d < gap)) gap = d;
  }
  return gap;
}

}  // namespace

// Rounds the shortest decimal text that reads back as v (the number as the user
// wrote it), half away from zero: 22.5 -> 23, -22.5 -> -23, 2.675 -> 2.68 with two
// decimals. Formatting with a precision rounds the binary value half to even instead
// (22.5 -> 22) and sees 2.675 as 2.67499999...
std::string FormatFixed(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 20);
  char buf[400];  // the longest shortest form of a double in fixed notation has 327 characters
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (res.ec != std::errc()) return "?";
  std::string s(buf, res.ptr);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])))
    return negative ? "-" + s : s;  // inf, nan
  const size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
  const size_t keep = size_t(decimals);
  bool up = fraction.size() > keep && fraction[keep] >= '5';
  fraction.resize(keep, '0');
  std::string digits = whole + fraction;
  if (up) IncrementDigits(digits);
  whole = digits.substr(0, digits.size() - keep);
  fraction = digits.substr(digits.size() - keep);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;  // no "-0"
  return (negative && !zero ? "-" : "") + whole + (keep ? "." + fraction : "");
}

std::string WriteShare(double percent, NumberForm form) {
  std::string text = WriteNumber(percent, form);
  while (std::fabs(percent) < 100 && std::fabs(std::strtod(text.c_str(), nullptr)) >= 100 &&
         form.decimals < 20) {
    ++form.decimals;
    text = WriteNumber(percent, form);
  }
  return text;
}

int DecimalExponent(double v) { return Shortest(v).exponent; }

double PowerOfTen(int p) { return std::strtod(("1e" + std::to_string(p)).c_str(), nullptr); }

std::string WriteNumber(double v, const NumberForm& form) { return Write(v, form, true); }

namespace {

std::string Write(double v, const NumberForm& form, bool mend) {
  if (!std::isfinite(v)) return FormatFixed(v, 0);
  if (form.exponent) return ExponentText(v, form.decimals);
  // 0 takes only the decimals stated, not those the step between ticks needs: "0"
  // beside "0.2", and "0" on the value label of a zero.
  if (v == 0) return FormatFixed(0, form.least);
  std::string text = FormatFixed(v, form.decimals);
  if (mend && v != 0 && ReadsZero(text)) {
    // The digits to the first significant one (0.004 -> 3), where 20 decimals reach it.
    const int need = -Significant(v, 1).exponent;
    if (need > 20) return ExponentText(v, 1);
    text = FormatFixed(v, need);
  }
  if (form.trim) Trim(text, form.least);
  if (form.group) Group(text);
  return text;
}

}  // namespace

NumberForm PlanTicks(const NumberFormat& f, const std::vector<double>& ticks, bool log) {
  NumberForm out;
  const int stated = std::clamp(f.decimals, 0, 20);
  out.decimals = out.least = stated;
  double most = 0, least = 0;
  for (double t : ticks) {
    if (!std::isfinite(t)) continue;
    most = std::max(most, std::fabs(t));
    if (t != 0 && (least == 0 || std::fabs(t) < least)) least = std::fabs(t);
  }
  const bool automatic = f.style == NumberStyle::Auto;
  out.exponent = f.style == NumberStyle::Exponent ||
                 (automatic && (most >= kPositionalHighest || (least > 0 && least < kPositionalLowest))) ||
                 // fixed decimals cannot write what 20 decimals do not reach or 21 digits do not hold
                 most >= 1e21 || (least > 0 && least < 1e-20);
  const double gap = SmallestGap(ticks);
  int cap = 20;
  if (out.exponent) {
    // Mantissa digits that show the gap on the tick of most magnitude, whose mantissa
    // counts the gap in the smallest units (0, 5e-6, 1e-5, 1.5e-5 needs "1.5e-5"); on
    // the tick of least magnitude on a log axis, whose ticks differ by factors.
    out.decimals = f.style == NumberStyle::Exponent ? std::min(stated, 16) : 0;
    const double at = log ? least : most;
    if (gap > 0 && at > 0) out.decimals = std::max(out.decimals, DecimalsFor(gap / at * Mantissa(at)));
    out.decimals = std::min(out.decimals, 16);
    cap = 16;
  } else {
    if (automatic && gap > 0) out.decimals = std::max(out.decimals, DecimalsFor(gap));
    out.trim = log;
    out.group = f.grouping && most >= 1e4;
  }
  std::vector<double> sorted(ticks);
  std::sort(sorted.begin(), sorted.end());
  while (out.decimals < cap && !Distinct(sorted, out, false)) ++out.decimals;
  return out;
}

NumberForm PlanValues(const NumberForm& axis, std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
               values.end());
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  NumberForm out = axis;
  // Up to three digits more than the axis writes, to show each value as it is.
  const int shown = std::min(axis.decimals + 3, axis.exponent ? 16 : 20);
  while (out.decimals < shown && !AsTheyAre(values, out)) ++out.decimals;
  // Up to six, where neighbours would still read alike.
  const int cap = std::min(axis.decimals + 6, axis.exponent ? 16 : 20);
  while (out.decimals < cap && !Distinct(values, out)) ++out.decimals;
  return out;
}

}  // namespace rmc
