// NumberFormat: how an axis writes its numbers, on its ticks and on the value labels
// of the series drawn against it. An axis's form is planned once from its ticks, so
// that every number on the axis reads alike: positional ("12,500", "0.25") or with an
// exponent ("1.5e9", "2e-5"), with the digits after the point that keep neighbouring
// ticks apart and show each tick as it is. No locale: "." before the fraction, ","
// between groups of three digits. Portable: no Windows header.
//
// Classes in this file: NumberFormat, NumberForm.
#pragma once

#include <string>
#include <vector>

namespace rmc {

// What an axis asks for; the codes are the indices of the chart file's names
// (names::kNumberStyles) and of the API's RMC_NUMBERS_* values.
enum class NumberStyle : int {
  Auto = 0,      // decimals is the least; more where ticks or values need them; exponent at extremes
  Fixed = 1,     // exactly decimals, positional; more only where they would read wrong
  Exponent = 2,  // always mantissa "e" exponent, decimals in the mantissa at least
};

struct NumberFormat {
  NumberStyle style = NumberStyle::Auto;
  int decimals = 0;
  bool grouping = true;  // "," between thousands where the axis reaches 10,000
};

// The form planned for one axis.
struct NumberForm {
  bool exponent = false;  // mantissa "e" exponent, trailing zeros of the mantissa dropped
  bool group = false;     // "," between groups of three integer digits
  bool trim = false;      // positional: trailing zeros dropped down to least (a log axis)
  int decimals = 0;       // digits after the point (of the mantissa with exponent)
  int least = 0;          // digits after the point never dropped by trim
};

// Magnitudes written positionally by Auto: 0, and from kLowest to below kHighest.
inline constexpr double kPositionalLowest = 1e-4;
inline constexpr double kPositionalHighest = 1e9;

// The form of an axis with these ticks (in order along the axis; log: a logarithmic
// axis, whose ticks each show only the digits they have).
NumberForm PlanTicks(const NumberFormat& f, const std::vector<double>& ticks, bool log);
// The form of the value labels drawn against an axis of form axis: as many more
// digits (at most six) as tell the given values apart.
NumberForm PlanValues(const NumberForm& axis, std::vector<double> values);
// A number as text with fixed decimals (0 to 20), rounded half away from zero on
// its shortest decimal, no locale, no "-0".
std::string FormatFixed(double v, int decimals);
// A share in percent in form (positional): as WriteNumber, and a share short of 100 %
// never reads 100 (99.7 with 0 decimals reads "99.7").
std::string WriteShare(double percent, NumberForm form);
// The power of ten of v's first significant digit in its shortest decimal (v finite,
// not 0): floor(log10(|v|)) without the rounding of a logarithm, 1e300 -> 300.
int DecimalExponent(double v);
// 10^p correctly rounded, from the text "1e<p>": 0 below the subnormals, infinity past
// the largest double.
double PowerOfTen(int p);
// v in form. A value other than 0 never reads as 0: it gets the digits that show
// its first significant one, in exponent form below what 20 decimals can show.
std::string WriteNumber(double v, const NumberForm& form);

}  // namespace rmc
