// LayoutAxes: the axes of a region and the grid behind its plot: the data axis
// (values) and the label axis (category slots) of bars, lines and areas, and the x
// axis of xy series. Portable: no Windows header.
#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/LayoutMath.h"
#include "layout/LayoutParts.h"
#include "model/Color.h"

namespace rmc::layout {

namespace {

// Round numbers for an axis taken from the data: a step of 1, 2 or 5 (2.5 too when
// the labels show decimals) times a power of ten, and ticks on whole steps. With a
// tick count given, the range is made of exactly ticks - 1 steps. The search tries a
// few powers of ten; where none gives round numbers (a range of denormals, one whose
// width overflows, or two ticks round a range holding 0 inside), the range itself is
// taken with its ticks spread evenly.
void NiceRangeOfNormals(double lo, double hi, int ticks, bool fractions, double& outLo, double& outHi,
                        int& outTicks) {
  if (!(hi > lo)) hi = lo < 0 ? lo / 2 : lo + std::max(1.0, lo);
  if (!(hi > lo) || !std::isfinite(hi)) {
    hi = std::numeric_limits<double>::max();
    lo = std::min(lo, hi / 2);
  }
  const int intervals = ticks >= 2 ? ticks - 1 : 5;
  outLo = lo;
  outHi = hi;
  outTicks = ticks >= 2 ? ticks : 6;
  const double raw = (hi - lo) / intervals;
  if (!UsableStep(raw)) return;
  double base = std::pow(10.0, std::floor(std::log10(raw)));
  for (int power = 0; power < 4 && UsableStep(base); ++power, base *= 10) {
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      if (m == 2.5 && !fractions) continue;
      const double step = base * m;
      if (!UsableStep(step) || step < raw * (1 - 1e-9)) continue;
      const double first = std::floor(lo / step) * step;
      if (ticks >= 2) {
        const double last = first + step * intervals;
        if (std::isfinite(first) && std::isfinite(last) && last >= hi * (1 - 1e-12) - 1e-300) {
          outLo = first;
          outHi = last;
          return;
        }
      } else {
        const double last = std::ceil(hi / step) * step;
        const double top = last > first ? last : first + step;
        const double count = std::round((top - first) / step) + 1;
        if (std::isfinite(first) && std::isfinite(top) && count <= 11) {
          outLo = first;
          outHi = top;
          outTicks = int(std::lround(count));
          return;
        }
      }
    }
  }
}

// Values this small have steps among the denormals, where a power of ten has too
// few bits to be round: such a range is planned scaled up by 10^300 and scaled back.
// A power of ten, not of two: the round numbers of the scaled range must stay round
// once scaled back (40 * 2^-1000 reads 3.73e-300). The scaling rounds by a step at
// most, so the planned range is widened to hold the values themselves.
constexpr double kTinyRange = 0x1p-900;
constexpr int kTinyScale = 300;

bool TinyRange(double lo, double hi) {
  return std::isfinite(lo) && std::isfinite(hi) && std::fabs(lo) < kTinyRange && std::fabs(hi) < kTinyRange;
}

void ScaleBackTiny(double lo, double hi, double& outLo, double& outHi) {
  const double scale = PowerOfTen(kTinyScale);
  outLo = std::min(outLo / scale, lo);
  outHi = std::max(outHi / scale, hi);
}

void NiceRange(double lo, double hi, int ticks, bool fractions, double& outLo, double& outHi, int& outTicks) {
  if (!TinyRange(lo, hi) || !(hi > lo))
    return NiceRangeOfNormals(lo, hi, ticks, fractions, outLo, outHi, outTicks);
  const double scale = PowerOfTen(kTinyScale);
  NiceRangeOfNormals(lo * scale, hi * scale, ticks, fractions, outLo, outHi, outTicks);
  ScaleBackTiny(lo, hi, outLo, outHi);
}

// Round numbers round an x range: about five steps of 1, 2 or 5 times a power of ten.
// A range too narrow (denormals) or too wide (its width overflows) for round steps
// is taken as it is.
void NiceSpanOfNormals(double lo, double hi, double& outLo, double& outHi) {
  if (!(hi > lo)) {
    const double d = std::max(0.5, std::fabs(lo) / 2);
    lo = std::max(lo - d, -std::numeric_limits<double>::max());
    hi = std::min(hi + d, std::numeric_limits<double>::max());
  }
  outLo = lo;
  outHi = hi;
  const double span = hi - lo;
  if (!UsableStep(span / 5)) return;
  double step = std::pow(10.0, std::floor(std::log10(span / 5)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (span / (step * m) <= 6) {
      step *= m;
      break;
    }
  if (!UsableStep(step)) return;
  const double a = std::floor(lo / step) * step, b = std::ceil(hi / step) * step;
  if (!std::isfinite(a) || !std::isfinite(b)) return;
  outLo = a;
  outHi = b > a ? b : a + step;
  if (!std::isfinite(outHi)) outHi = hi;
}

void NiceSpan(double lo, double hi, double& outLo, double& outHi) {
  if (!TinyRange(lo, hi) || !(hi > lo)) return NiceSpanOfNormals(lo, hi, outLo, outHi);
  const double scale = PowerOfTen(kTinyScale);
  NiceSpanOfNormals(lo * scale, hi * scale, outLo, outHi);
  ScaleBackTiny(lo, hi, outLo, outHi);
}

// The number format an axis states.
NumberFormat FormatOf(const DataAxis& d, bool hasAxis) {
  if (!hasAxis) return {};
  return {d.numbers, d.decimals, d.grouping};
}

// Labels for ticks whose values are set: all in the one form planned from them. The
// ends of a range the axis states (ownEnds) are written as they are, with up to three
// digits more than the round ticks between them.
NumberForm LabelTicks(std::vector<TickGeom>& ticks, const DataAxis& d, bool hasAxis, bool log,
                      bool ownEnds = false) {
  std::vector<double> values;
  values.reserve(ticks.size());
  for (const TickGeom& t : ticks) values.push_back(t.value);
  const NumberForm form = PlanTicks(FormatOf(d, hasAxis), values, log);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const bool end = ownEnds && (i == 0 || i + 1 == ticks.size());
    const std::string text = WriteNumber(ticks[i].value, end ? PlanValues(form, {ticks[i].value}) : form);
    ticks[i].label = hasAxis ? d.prefix + text + d.suffix : text;
  }
  return form;
}

// The power of ten p as a double, correctly rounded in every build (pow may differ by a
// step between builds and round 10^300 above the double 1e300): at least the smallest
// subnormal, at most the largest double.
double Decade(int p) {
  if (p < -323) return std::numeric_limits<double>::denorm_min();
  if (p > 308) return std::numeric_limits<double>::max();
  return PowerOfTen(p);
}

// floor(log10(v)) of v > 0 from its decimal digits, exact at powers of ten (MinGW's log10
// of a power of ten may land a hair below the integer).
int DecadeBelow(double v) {
  int p = DecimalExponent(v);
  if (Decade(p) > v && p > -324) --p;  // a power that rounds above v is not below it
  return p;
}

// A logarithmic axis: the axis's own range or the powers of ten round the visible values
// (all above 0), the lowest padded to the decade below where it is a power of ten itself
// (a bar from the axis's end would have no height). A tick at every power of ten inside
// the range (every k-th where there are more than the axis has ticks to spare), at 2 and 5
// times each too on an axis of at most two decades, and at the range's ends where fewer
// than two powers lie inside; minor ticks at the other 2..9 times each power.
void PlanLogAxis(const Region& r, double vlo, double vhi, Axes& a) {
  const DataAxis& d = r.dataAxis;
  a.log = true;
  const bool automatic = !(!(d.min == 0 && d.max == 0) && d.max > d.min && d.min > 0);
  if (!automatic) {
    a.lo = d.min;
    a.hi = d.max;
  } else {
    const double lo = vlo > 0 ? vlo : 1, hi = vhi > lo ? vhi : lo;
    int below = DecadeBelow(lo);
    if (Decade(below) >= lo && below > -323) --below;
    a.lo = Decade(below);
    const int above = DecadeBelow(hi);
    a.hi = Decade(Decade(above) >= hi ? above : above + 1);
    if (!(a.hi > a.lo)) a.hi = Decade(below + 1);
  }
  const int first = Decade(DecadeBelow(a.lo)) >= a.lo ? DecadeBelow(a.lo) : DecadeBelow(a.lo) + 1;
  int last = DecadeBelow(a.hi);
  const int most = d.ticks >= 2 ? d.ticks : 12;
  const int every = std::max(1, (last - first + most - 1) / most);
  // An automatic range ends on a written power of ten.
  if (automatic && (last - first) % every && last + every < 308) {
    last = first + (last - first + every - 1) / every * every;
    a.hi = Decade(last);
  }
  const double decades = std::log10(a.hi) - std::log10(a.lo);
  const bool halves = every == 1 && decades <= 2.0001;  // 1, 2, 5, 10, 20, 50, 100
  auto inside = [&](double v) { return v >= a.lo * (1 - 1e-12) && v <= a.hi * (1 + 1e-12); };
  for (int p = halves ? first - 1 : first; p <= last; p += every)
    for (int m : {1, 2, 5}) {
      if (m != 1 && !halves) continue;
      const double v = m * Decade(p);
      if (inside(v) && (m != 1 || p >= first)) a.ticks.push_back({0, v, ""});
    }
  if (!automatic || a.ticks.size() < 2) {
    // The ends of the axis's own range (or of less than a decade) are ticks; a tick
    // inside nearer to an end than a tenth of a decade is left to the end.
    const double near = std::pow(10.0, 0.1);
    std::vector<TickGeom> ends{{0, a.lo, ""}};
    for (const TickGeom& t : a.ticks)
      if (t.value > a.lo * near && t.value < a.hi / near) ends.push_back(t);
    ends.push_back({0, a.hi, ""});
    a.ticks = std::move(ends);
  }
  a.numbers = LabelTicks(a.ticks, d, r.hasDataAxis, true, !automatic);
  if (every > 1) return;  // minor ticks only where each decade has its own tick
  for (int p = first - 1; p <= last; ++p)
    for (int m = 2; m <= 9; ++m) {
      const double v = m * Decade(p);
      if (v <= a.lo || v >= a.hi || (halves && (m == 2 || m == 5))) continue;
      a.minorTicks.push_back({0, v, ""});
    }
}

// Round ticks inside a range whose ends are given: the ends, and between them the
// multiples of a step of 1, 2, 2.5 or 5 times a power of ten that makes about n - 1
// intervals; a multiple nearer an end than 0.4 steps is left to the end. Where no
// step is usable (a range of subnormals), n ticks spread evenly.
std::vector<double> TicksInside(double lo, double hi, int n) {
  std::vector<double> out;
  const int intervals = std::max(n - 1, 1);
  // Each end divided first: the width itself may overflow.
  const double raw = hi / intervals - lo / intervals;
  // The round step whose count of intervals is nearest to the one asked for.
  double step = 0;
  if (UsableStep(raw)) {
    const double base = std::pow(10.0, std::floor(std::log10(raw)));
    double best = 0;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
      const double count = raw / (base * m) * intervals;
      if (!UsableStep(base * m) || count > 2.0 * intervals) continue;
      if (step == 0 || std::fabs(count - intervals) <= best) {
        step = base * m;
        best = std::fabs(count - intervals);
      }
    }
  }
  const double k0 = step > 0 ? std::ceil(lo / step) : 0, k1 = step > 0 ? std::floor(hi / step) : -1;
  if (!(step > 0) || !(k1 - k0 < 4.0 * intervals) || !std::isfinite(k0) || !std::isfinite(k1)) {
    for (int i = 0; i < std::max(n, 2); ++i) out.push_back(Between(lo, hi, double(i) / (std::max(n, 2) - 1)));
    return out;
  }
  out.push_back(lo);
  for (double k = k0; k <= k1; ++k) {
    const double v = k * step;  // k is whole: 0 is exactly 0
    if (v / step - lo / step >= 0.4 && hi / step - v / step >= 0.4) out.push_back(v);
  }
  out.push_back(hi);
  return out;
}

// The forms of the value labels: the values of the labelled series told apart in the
// axis's form (looked at up to a budget: a chart with millions of labelled values
// writes only those that fit), and the shares of a 100 % stack with the axis's decimals.
void PlanValueLabels(const Region& r, Axes& a) {
  constexpr size_t kLooked = 4096;
  std::vector<double> values;
  for (const Series& s : r.series) {
    if (!s.valueLabels || s.type == SeriesType::Xy || IsRound(s)) continue;
    size_t f, e;
    VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), f, e);
    for (size_t i = f; i < e && values.size() < kLooked; ++i) values.push_back(s.values[i]);
  }
  a.values = PlanValues(a.numbers, std::move(values));
  a.shares.decimals = a.shares.least = r.hasDataAxis ? r.dataAxis.decimals : 0;
}

}  // namespace

Axes PlanAxes(const Region& r) {
  Axes a;
  a.horizontal = !r.series.empty()
                     ? r.series.front().horizontal
                     : (r.hasDataAxis && (r.dataAxis.side == Side::Top || r.dataAxis.side == Side::Bottom));
  Side ds = r.hasDataAxis ? r.dataAxis.side : Side(0);
  Side ls = r.hasLabelAxis ? r.labelAxis.side : Side(0);
  if (a.horizontal) {
    a.dataSide = ds == Side::Top ? Side::Top : Side::Bottom;
    a.labelSide = ls == Side::Right ? Side::Right : Side::Left;
  } else {
    a.dataSide = ds == Side::Right ? Side::Right : Side::Left;
    a.labelSide = ls == Side::Top ? Side::Top : Side::Bottom;
  }
  const DataAxis& d = r.dataAxis;
  const LabelAxis& l = r.labelAxis;
  a.daxPx = FontPx(r.hasDataAxis ? d.fontSize : 0);
  a.laxPx = FontPx(r.hasLabelAxis ? l.fontSize : 0);
  if (r.hasDataAxis) {
    a.daxText = ResolveColor(d.text, kDefaultText);
    a.daxLine = ResolveColor(d.line, kDefaultLine);
    a.daxStyle = d.lineStyle;
    a.captionLines = SplitLines(d.caption);
  }
  if (r.hasLabelAxis) {
    a.laxText = ResolveColor(l.text, kDefaultText);
    a.laxLine = ResolveColor(l.line, kDefaultLine);
    a.laxStyle = l.lineStyle;
  }

  // Value range: the axis's own, or round numbers round the visible values and 0.
  size_t maxVisible = 0;
  double vlo = 0, vhi = 0;
  const bool ownRange = r.hasDataAxis && !(d.min == 0 && d.max == 0) && d.max > d.min;
  // Positive values only, for a logarithmic axis.
  double plo = std::numeric_limits<double>::infinity(), phi = 0;
  // The values themselves, without 0, and whether bars stand on 0.
  double dlo = std::numeric_limits<double>::infinity(), dhi = -dlo;
  bool bars = false;
  const BarType barType = RegionBarType(r);
  for (const Series& s : r.series) {
    size_t f, e;
    VisibleWindow(s.rangeFrom, s.rangeTo, s.values.size(), f, e);
    // xy points have x values of their own, not category slots.
    if (s.type != SeriesType::Xy) maxVisible = std::max(maxVisible, e - f);
    bars = bars || s.type == SeriesType::Bar;
    if (ownRange && !LogAxis(r)) continue;  // a pass over millions of values that nothing would use
    if (s.type == SeriesType::Bar && barType != BarType::Grouped) continue;  // their stacks count
    for (size_t i = f; i < e; ++i) {
      dlo = std::min(dlo, s.values[i]);
      dhi = std::max(dhi, s.values[i]);
      if (s.values[i] > 0) plo = std::min(plo, s.values[i]);
      phi = std::max(phi, s.values[i]);
    }
  }
  if (dlo <= dhi) {
    vlo = std::min(vlo, dlo);
    vhi = std::max(vhi, dhi);
  }
  // Lines, areas and xy points take a range round their values where 0 would leave
  // them less than a sixth of the plot (1000001..1000004 on 0..1200000 is a flat line).
  if (!bars && dlo < dhi) {
    if (dlo > 0 && dlo > dhi / 6 * 5)
      vlo = dlo;
    else if (dhi < 0 && dhi < dlo / 6 * 5)
      vhi = dhi;
  }
  if (barType != BarType::Grouped) {
    double slo, shi, lowestTop;
    StackRange(r, barType, slo, shi, lowestTop);
    vlo = std::min(vlo, slo);
    vhi = std::max(vhi, shi);
    phi = std::max(phi, shi);
    if (lowestTop > 0) plo = std::min(plo, lowestTop);
  }
  int n = r.hasDataAxis && d.ticks > 0 ? d.ticks : 6;
  if (LogAxis(r)) {
    PlanLogAxis(r, std::isfinite(plo) ? plo : 0, phi, a);
  } else if (barType == BarType::Stacked100 && !(r.hasDataAxis && !(d.min == 0 && d.max == 0))) {
    // Shares: 0 to 100 %, and to -100 % where negative values stack below 0.
    a.lo = vlo < 0 ? -100 : 0;
    a.hi = vhi > 0 || vlo == 0 ? 100 : 0;
    if (!(r.hasDataAxis && d.ticks > 0)) n = a.lo < 0 && a.hi > 0 ? 9 : 6;
  } else if (ownRange) {
    a.lo = d.min;
    a.hi = d.max;
  } else {
    NiceRange(vlo, vhi, r.hasDataAxis ? d.ticks : 0, r.hasDataAxis && d.decimals > 0, a.lo, a.hi, n);
  }
  n = std::max(n, 2);
  if (!a.log) {
    // A range of the axis's own gets round ticks inside its ends, and so does one from
    // the data whose ends cannot be round (its width overflows: values near the largest
    // double); other ranges from the data have them already at their n ticks.
    const bool inside = ownRange || !std::isfinite(a.hi - a.lo);
    if (inside) {
      for (double v : TicksInside(a.lo, a.hi, n)) a.ticks.push_back({0, v, ""});
    } else {
      for (int i = 0; i < n; ++i) a.ticks.push_back({0, Between(a.lo, a.hi, double(i) / (n - 1)), ""});
    }
    a.numbers = LabelTicks(a.ticks, d, r.hasDataAxis, false, inside);
  }
  PlanValueLabels(r, a);
  a.slots = r.hasLabelAxis && l.count > 0 ? size_t(l.count) : std::max<size_t>(maxVisible, 1);
  if (r.hasLabelAxis) VisibleWindow(l.rangeFrom, l.rangeTo, l.labels.size(), a.labelFirst, a.labelLast);
  return a;
}

namespace {

constexpr float kSin45 = 0.70710678f;
constexpr size_t kMostLines = 3;  // a wrapped label has at most this many lines

// A label's words on lines no wider than width (a word wider than that stands alone).
std::vector<std::string> WrapWords(const std::string& text, float width, float px) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(joined, px) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

float WidestWord(const std::string& text, float px) {
  float widest = 0;
  for (const std::string& w : WrapWords(text, 0, px)) widest = std::max(widest, TextWidth(w, px));
  return widest;
}

// Labels shown in the slots: the first n past the label range's start (each looked at
// once; a chart may have millions of slots, whose labels are written every k-th anyway).
template <typename F>
void ForSlotLabels(const Region& r, const Axes& a, size_t n, F f) {
  for (size_t i = 0; i < n && a.labelFirst + i < a.labelLast && i < Budget::kSlotGeoms; ++i)
    f(SlotLabel(r, a, i));
}

// The smallest step at which labels turned by an angle, a line high each, do not touch:
// neighbours stand slotLen * k apart along the axis, sin(angle) of that across the text.
size_t TurnedStep(float slotLen, float px, float sine, size_t step) {
  return std::max(step, ToCount(std::ceil(px * 1.2f / std::max(slotLen * sine, 0.001f))));
}

LabelPlan PlanLevelOrFitted(const Region& r, const Axes& a, float slotLen, float most) {
  const LabelAxis& l = r.labelAxis;
  const size_t n = a.slots, step = std::max<size_t>(1, size_t(l.labelStep));
  float widest = 0, widestWord = 0;
  size_t lines = 1;
  ForSlotLabels(r, a, n, [&](const std::string& t) {
    widest = std::max(widest, TextWidth(t, a.laxPx));
    widestWord = std::max(widestWord, WidestWord(t, a.laxPx));
  });
  LabelPlan p;
  p.mode = l.fit;
  if (l.fit == LabelFit::Auto) {
    // Level when every label fits its slot, else wrapped in at most three lines, else turned.
    size_t wrapped = 1;
    ForSlotLabels(r, a, n, [&](const std::string& t) {
      wrapped = std::max(wrapped, WrapWords(t, slotLen - 4, a.laxPx).size());
    });
    p.mode = widest + 4 <= slotLen                                ? LabelFit::Step
             : widestWord + 4 <= slotLen && wrapped <= kMostLines ? LabelFit::Wrap
             : TurnedStep(slotLen, a.laxPx, kSin45, 1) == 1       ? LabelFit::Turn45
                                                                  : LabelFit::Turn90;
  }
  switch (p.mode) {
    case LabelFit::Step:
    case LabelFit::Auto:
      p.mode = LabelFit::Step;
      p.room = a.laxPx + 8;
      return p;
    case LabelFit::Wrap: {
      p.every = std::max(step, ToCount(std::ceil((widestWord + 4) / std::max(slotLen, 0.001f))));
      ForSlotLabels(r, a, n, [&](const std::string& t) {
        lines = std::max(lines, WrapWords(t, slotLen * float(p.every) - 4, a.laxPx).size());
      });
      p.room = std::min(float(std::min(lines, kMostLines)) * a.laxPx * 1.25f + 8, most);
      return p;
    }
    case LabelFit::Turn45:
      p.every = TurnedStep(slotLen, a.laxPx, kSin45, step);
      p.room = std::min((widest + a.laxPx) * kSin45 + 10, most);
      return p;
    case LabelFit::Turn90:
      p.every = TurnedStep(slotLen, a.laxPx, 1, step);
      p.room = std::min(widest + 10, most);
      return p;
  }
  return p;
}

// Labels beside a plot of horizontal bars: wrapped into a column of at most `column`
// pixels when some is wider than that (fit Wrap or Auto), else level as always. Every
// n-th is written where the slots are lower than the wrapped labels.
LabelPlan PlanBesideLabels(const Region& r, const Axes& a, float slotLen, float column) {
  LabelPlan p;
  const LabelFit fit = r.labelAxis.fit;
  float widest = 0;
  ForSlotLabels(r, a, a.slots,
                [&](const std::string& t) { widest = std::max(widest, TextWidth(t, a.laxPx)); });
  if ((fit != LabelFit::Wrap && fit != LabelFit::Auto) || widest <= column) return p;
  size_t lines = 1;
  ForSlotLabels(r, a, a.slots, [&](const std::string& t) {
    lines = std::max(lines, std::min(WrapWords(t, column, a.laxPx).size(), kMostLines));
  });
  p.mode = LabelFit::Wrap;
  p.room = column;
  p.every = std::max<size_t>(std::max(1, r.labelAxis.labelStep),
                             ToCount(std::ceil(float(lines) * a.laxPx * 1.25f / std::max(slotLen, 0.001f))));
  return p;
}

// A label's lines within width, at most kMostLines, the last cut with an ellipsis.
std::string WrappedLabel(const std::string& label, float width, float px) {
  std::vector<std::string> lines = WrapWords(label, width, px);
  if (lines.size() > kMostLines) {
    lines.resize(kMostLines);
    lines.back() += "\xE2\x80\xA6";
  }
  return JoinLines(lines);
}

// A text cut with an ellipsis to width at px (by the layout's width estimate).
std::string CutToWidth(const std::string& text, float width, float px) {
  if (TextWidth(text, px) <= width) return text;
  // The starts of whole characters; from the estimate of how many fit, fewer until the
  // cut text and its ellipsis are no wider than width.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  size_t keep = std::min(ToCount(width / (px * 0.55f)), starts.size());
  std::string cut = text.substr(0, keep < starts.size() ? starts[keep] : text.size()) + "\xE2\x80\xA6";
  while (keep > 0 && TextWidth(cut, px) > width) cut = text.substr(0, starts[--keep]) + "\xE2\x80\xA6";
  return cut;
}

// The most of a region's width one level label takes: a third, so that a long label
// leaves the plot two thirds of the region.
float LabelShare(const RectF& inner) { return std::max(0.0f, inner.w / 3); }

// A level label's width as drawn, at most its share of the region (a wider one is cut
// to that with an ellipsis).
float LabelExtent(const Region& r, const Axes& a, const std::string& label, const RectF& inner) {
  return std::min(TextBoxWidth(label, a.laxPx, r.labelAxis.fontStyle, a.face), LabelShare(inner));
}

// Labels above or below a plot of vertical bars, wrapped or turned as planned; beside a
// plot of horizontal bars, wrapped into their column.
void DrawFittedLabels(const Region& r, const Axes& a, const RegionGeom& g, Scene& s) {
  const RectF& p = g.plot;
  const LabelAxis& l = r.labelAxis;
  const LabelPlan& plan = a.labels;
  const bool top = a.labelSide == Side::Top;
  const float slotLen = SlotLen(g);
  for (size_t i = 0; i < g.slotCount; i += plan.every) {
    const std::string& label = SlotLabel(r, a, i);
    if (label.empty()) continue;
    const RectF slot = SlotRect(g, i);
    const float cx = slot.x + slot.w / 2;
    if (g.horizontal) {
      // Beside the plot, right-aligned at its left edge or left-aligned at its right one.
      const bool right = a.labelSide == Side::Right;
      const std::string text = WrappedLabel(label, plan.room, a.laxPx);
      const float h = float(std::count(text.begin(), text.end(), '\n') + 1) * a.laxPx * 1.25f + 2;
      const float cy = slot.y + slot.h / 2;
      const RectF box = right ? RectF{p.Right() + 6, cy - h / 2, plan.room, h}
                              : RectF{p.x - 6 - plan.room, cy - h / 2, plan.room, h};
      AddText(s, box, text, a.laxPx, l.fontStyle, a.laxText, right ? Align::Left : Align::Right,
              Align::Centre);
      continue;
    }
    if (plan.mode == LabelFit::Wrap) {
      const std::string text = WrappedLabel(label, slotLen * float(plan.every) - 4, a.laxPx);
      const float h = float(std::count(text.begin(), text.end(), '\n') + 1) * a.laxPx * 1.25f + 2;
      const float w = slotLen * float(plan.every);
      const RectF box = top ? RectF{cx - w / 2, p.y - 5 - h, w, h} : RectF{cx - w / 2, p.Bottom() + 5, w, h};
      AddText(s, box, text, a.laxPx, l.fontStyle, a.laxText, Align::Centre, top ? Align::Right : Align::Left);
      continue;
    }
    // Turned round the end next to the axis: below the plot the text ends there and runs
    // down to the left, above it the text starts there and runs up to the right.
    const float angle = plan.mode == LabelFit::Turn45 ? 45 : 90;
    const float sine = plan.mode == LabelFit::Turn45 ? kSin45 : 1;
    float len = std::max(0.0f, (plan.room - 10) / sine - (sine < 1 ? a.laxPx : 0));
    // Turned by 45 degrees a text reaches sideways too: below the plot to the left of
    // its slot, above it to the right; it is cut where it would leave the region.
    if (sine < 1) {
      const float side = top ? g.rect.Right() - cx : cx - g.rect.x;
      len = std::clamp((side - 2) / sine - a.laxPx, 0.0f, len);
    }
    const std::string text = CutToWidth(label, len, a.laxPx);
    const float w = TextWidth(text, a.laxPx) + a.laxPx, h = a.laxPx * 1.3f;
    // The anchor is the middle of the text's end: turned by 45 degrees, half the text's
    // height reaches back towards the axis by half of that times sin 45.
    const float gap = 4 + (sine < 1 ? h * 0.5f * kSin45 : 0);
    const float y = top ? p.y - gap : p.Bottom() + gap;
    const RectF box = top ? RectF{cx, y - h / 2, w, h} : RectF{cx - w, y - h / 2, w, h};
    AddText(s, box, text, a.laxPx, l.fontStyle, a.laxText, top ? Align::Left : Align::Right, Align::Centre,
            false, false, angle);
  }
}

}  // namespace

// The plot rectangle: the region less the room the axes' texts need.
RectF PlacePlot(const Region& r, Axes& a, RectF inner) {
  if (r.hasGrid && (r.grid.left || r.grid.top || r.grid.width || r.grid.height)) {
    RectF g = ResolveRegion(r.grid.left, r.grid.top, r.grid.width, r.grid.height, inner.w, inner.h);
    return {inner.x + g.x, inner.y + g.y, g.w, g.h};
  }
  float widestTick = 0;
  for (const TickGeom& t : a.ticks) widestTick = std::max(widestTick, TextWidth(t.label, a.daxPx));
  // Labels beside a plot of horizontal bars, measured as drawn: a label wider than a
  // third of the region is cut to that with an ellipsis.
  float widestLabel = 0;
  if (r.hasLabelAxis)
    for (size_t i = a.labelFirst; i < a.labelLast && i - a.labelFirst < a.slots; ++i)
      widestLabel = std::max(widestLabel, LabelExtent(r, a, r.labelAxis.labels[i], inner));
  const float captionH = a.captionLines.empty() ? 0 : float(a.captionLines.size()) * a.daxPx * 1.25f + 4;
  const float laxCaption = r.hasLabelAxis && !r.labelAxis.caption.empty() ? a.laxPx * 1.4f : 0;
  float l = 6, t = 6, rt = 8, b = 6;
  auto add = [&](Side side, float v) {
    (side == Side::Left ? l : side == Side::Right ? rt : side == Side::Top ? t : b) += v;
  };
  if (a.horizontal) {
    add(a.dataSide, a.daxPx + 6 + captionH);
    if (r.hasLabelAxis && r.labelAxis.fit != LabelFit::Step) {
      const float slotLen =
          std::max(0.0f, inner.h - std::max(t, a.daxPx / 2) - b) / float(std::max<size_t>(a.slots, 1));
      a.labels = PlanBesideLabels(r, a, slotLen, inner.w * 0.3f);
    }
    add(a.labelSide, (a.labels.mode == LabelFit::Step ? widestLabel + 6 : a.labels.room + 8) + laxCaption);
    // Room for half of the end tick labels, which are centred on the plot's edges.
    rt = std::max(rt, widestTick / 2 + 4);
    l = std::max(l, widestTick / 2 + 4);
    t = std::max(t, a.daxPx / 2);
  } else {
    add(a.dataSide, std::min(widestTick + 8, inner.w * 0.4f) + (captionH > 0 ? captionH : 0));
    if (r.hasLabelAxis && r.labelAxis.fit != LabelFit::Step) {
      const float slotLen = std::max(0.0f, inner.w - l - rt) / float(std::max<size_t>(a.slots, 1));
      a.labels = PlanLevelOrFitted(r, a, slotLen, inner.h * 0.45f);
    }
    add(a.labelSide, (a.labels.mode == LabelFit::Step ? a.laxPx + 8 : a.labels.room) + laxCaption);
    t = std::max(t, a.daxPx / 2 + 2);
  }
  // On whole pixels: crisp grid edges, and the renderer can fill the grid directly.
  const float x0 = std::round(inner.x + l), y0 = std::round(inner.y + t);
  const float x1 = std::round(inner.Right() - rt), y1 = std::round(inner.Bottom() - b);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

const std::string& SlotLabel(const Region& r, const Axes& a, size_t i) {
  static const std::string kNone;
  return r.hasLabelAxis && a.labelFirst + i < a.labelLast ? r.labelAxis.labels[a.labelFirst + i] : kNone;
}

void LayoutGrid(const Region& r, const Axes& a, RegionGeom& g, Scene& s) {
  const RectF& p = g.plot;
  if (r.hasGrid) {
    uint32_t c = ResolveColor(r.grid.color, kWhite);
    switch (r.grid.gradient) {
      case Gradient::None:
        AddRect(s, p, Fill::Solid(c));
        break;
      case Gradient::Vertical:
        AddRect(s, p, Fill::Linear({p.x, p.y}, {p.x, p.Bottom()}, Shade(c, 0.6f), c));
        break;
      case Gradient::Horizontal:
        AddRect(s, p, Fill::Linear({p.x, p.y}, {p.Right(), p.y}, Shade(c, 0.6f), c));
        break;
    }
    // Bands a shade off the grid colour: darker on a light grid, lighter on a dark one.
    const uint32_t luma = (Red(c) * 3 + Green(c) * 6 + Blue(c)) / 10;
    const uint32_t band = luma > 140 ? 0x18000000u : 0x38FFFFFFu;
    BiColor bc = r.grid.bicolor;
    const size_t every = LineEvery(g.dataTicks.size(), a.horizontal ? p.w : p.h);
    if (bc == BiColor::DataAxis || bc == BiColor::Both) {
      for (size_t i = 0; i + every < g.dataTicks.size(); i += 2 * every) {
        float p0 = g.dataTicks[i].pos, p1 = g.dataTicks[i + every].pos;
        AddRect(s, a.horizontal ? RectF{p0, p.y, p1 - p0, p.h} : RectF{p.x, p1, p.w, p0 - p1},
                Fill::Solid(band));
      }
    }
    if (bc == BiColor::LabelAxis || bc == BiColor::Both) {
      // Bands under a pixel wide would only tint the grid.
      if (SlotLen(g) >= 1)
        for (size_t i = 0; i < g.slotCount; i += 2) AddRect(s, SlotRect(g, i), Fill::Solid(band));
    }
  }
  // A logarithmic axis's minor gridlines, fainter, where its decades are far enough apart
  // (8 lines a decade, at least 3 pixels apart where they are closest).
  const float length = a.horizontal ? p.w : p.h;
  const double decades = g.logAxis ? std::log10(g.axisMax / g.axisMin) : 0;
  if (!g.minorTicks.empty() && decades > 0 && length / decades >= 40) {
    const uint32_t faint = WithAlpha(a.daxLine, Alpha(a.daxLine) / 2);
    for (const TickGeom& t : g.minorTicks)
      if (a.horizontal)
        AddLine(s, {t.pos, p.y}, {t.pos, p.Bottom()}, faint, a.daxStyle);
      else
        AddLine(s, {p.x, t.pos}, {p.Right(), t.pos}, faint, a.daxStyle);
  }
  // Gridlines across the plot at the data ticks, in the data axis's line colour and style.
  const size_t every = LineEvery(g.dataTicks.size(), a.horizontal ? p.w : p.h);
  for (size_t i = 0; i < g.dataTicks.size(); i += every) {
    const TickGeom& t = g.dataTicks[i];
    if (a.horizontal)
      AddLine(s, {t.pos, p.y}, {t.pos, p.Bottom()}, a.daxLine, a.daxStyle);
    else
      AddLine(s, {p.x, t.pos}, {p.Right(), t.pos}, a.daxLine, a.daxStyle);
  }
}

void LayoutAxes(const Region& r, const Axes& a, RegionGeom& g, const RectF& inner, Scene& s) {
  const RectF& p = g.plot;
  // Data axis line and tick labels.
  if (a.horizontal) {
    float y = a.dataSide == Side::Top ? p.y : p.Bottom();
    AddLine(s, {p.x, y}, {p.Right(), y}, a.daxLine,
            a.daxStyle == LineStyle::None ? LineStyle::None : LineStyle::Solid);
    float spacing = g.dataTicks.size() > 1 ? std::abs(g.dataTicks[1].pos - g.dataTicks[0].pos) : p.w;
    float widest = 0;
    for (const TickGeom& t : g.dataTicks) widest = std::max(widest, TextWidth(t.label, a.daxPx));
    size_t every = std::max<size_t>(1, ToCount(std::ceil((widest + 4) / std::max(spacing, 0.01f))));
    for (size_t i = 0; i < g.dataTicks.size(); i += every) {
      const TickGeom& t = g.dataTicks[i];
      float ty = a.dataSide == Side::Top ? y - a.daxPx - 4 : y + 2;
      AddText(s, {t.pos - widest / 2 - 20, ty, widest + 40, a.daxPx + 2}, t.label, a.daxPx,
              r.dataAxis.fontStyle, a.daxText, Align::Centre, Align::Centre);
    }
    if (!a.captionLines.empty()) {
      float h = float(a.captionLines.size()) * a.daxPx * 1.25f + 2;
      float cy = a.dataSide == Side::Top ? y - a.daxPx - 6 - h : y + a.daxPx + 6;
      AddText(s, {p.x, cy, p.w, h}, JoinLines(a.captionLines), a.daxPx, r.dataAxis.fontStyle, a.daxText,
              Align::Centre, Align::Left);
    }
  } else {
    float x = a.dataSide == Side::Right ? p.Right() : p.x;
    AddLine(s, {x, p.y}, {x, p.Bottom()}, a.daxLine,
            a.daxStyle == LineStyle::None ? LineStyle::None : LineStyle::Solid);
    float spacing = g.dataTicks.size() > 1 ? std::abs(g.dataTicks[1].pos - g.dataTicks[0].pos) : p.h;
    size_t every = std::max<size_t>(1, ToCount(std::ceil((a.daxPx + 2) / std::max(spacing, 0.01f))));
    float room = a.dataSide == Side::Right ? inner.Right() - x : x - inner.x;
    for (size_t i = 0; i < g.dataTicks.size(); i += every) {
      const TickGeom& t = g.dataTicks[i];
      RectF box = a.dataSide == Side::Right ? RectF{x + 4, t.pos - a.daxPx, room - 4, a.daxPx * 2}
                                            : RectF{inner.x, t.pos - a.daxPx, room - 4, a.daxPx * 2};
      AddText(s, box, t.label, a.daxPx, r.dataAxis.fontStyle, a.daxText,
              a.dataSide == Side::Right ? Align::Left : Align::Right, Align::Centre);
    }
    if (!a.captionLines.empty()) {
      float h = float(a.captionLines.size()) * a.daxPx * 1.25f + 2;
      RectF box =
          a.dataSide == Side::Right ? RectF{inner.Right() - h, p.y, h, p.h} : RectF{inner.x, p.y, h, p.h};
      AddText(s, box, JoinLines(a.captionLines), a.daxPx, r.dataAxis.fontStyle, a.daxText, Align::Centre,
              Align::Centre, true);
    }
  }
  // Label axis line, tick marks between the slots, labels centred on their slots.
  const LabelAxis& l = r.labelAxis;
  const bool labelAxis = r.hasLabelAxis;
  const size_t n = g.slotCount;
  if (labelAxis && n > 0) {
    size_t tickEvery =
        l.tickCount > 0 && size_t(l.tickCount) < n ? (n + size_t(l.tickCount) - 1) / size_t(l.tickCount) : 1;
    tickEvery = std::max(tickEvery, (n + Budget::kAxisMarks - 1) / Budget::kAxisMarks);
    float slotLen = a.horizontal ? p.h / float(n) : p.w / float(n);
    if (slotLen * float(tickEvery) < 3)
      tickEvery = std::max<size_t>(1, ToCount(std::ceil(3 / std::max(slotLen, 0.001f))));
    if (a.horizontal) {
      float x = a.labelSide == Side::Right ? p.Right() : p.x;
      float d = a.labelSide == Side::Right ? 4.f : -4.f;
      AddLine(s, {x, p.y}, {x, p.Bottom()}, a.laxLine, a.laxStyle);
      for (size_t i = 0; i <= n; i += tickEvery) {
        float y = p.y + slotLen * float(i);
        AddLine(s, {x, y}, {x + d, y}, a.laxLine, a.laxStyle);
      }
    } else {
      float y = a.labelSide == Side::Top ? p.y : p.Bottom();
      float d = a.labelSide == Side::Top ? -4.f : 4.f;
      AddLine(s, {p.x, y}, {p.Right(), y}, a.laxLine, a.laxStyle);
      for (size_t i = 0; i <= n; i += tickEvery) {
        float x = p.x + slotLen * float(i);
        AddLine(s, {x, y}, {x, y + d}, a.laxLine, a.laxStyle);
      }
    }
    if (a.labels.mode != LabelFit::Step) {
      DrawFittedLabels(r, a, g, s);
    } else {
      // Too many slots for their labels: write every k-th, the smallest k at which no two
      // written labels overlap (side by side, each centred on its slot).
      // Widths as drawn, each at most its share of the region (LabelExtent).
      const auto extent = [&](size_t i) { return LabelExtent(r, a, SlotLabel(r, a, i), inner); };
      float widest = 0;
      for (size_t i = 0; i < n && a.labelFirst + i < a.labelLast; ++i) widest = std::max(widest, extent(i));
      size_t every = std::max<size_t>(1, size_t(l.labelStep));
      if (a.horizontal) {
        every = std::max(every, ToCount(std::ceil(a.laxPx * 1.1f / std::max(slotLen, 0.001f))));
      } else {
        auto fits = [&](size_t k) {
          for (size_t i = 0; i + k < n; i += k)
            if ((extent(i) + extent(i + k)) / 2 > slotLen * float(k)) return false;
          return true;
        };
        every = std::max(every, ToCount(std::ceil(widest / std::max(slotLen, 0.001f)) / 2));
        // One step at a time while few labels are left out, then in steps of an eighth:
        // each try reads all labels, and there may be millions.
        while (every < n && !fits(every)) every += every < 16 ? 1 : every / 8;
      }
      for (size_t i = 0; i < n; i += every) {
        const SlotGeom sl{SlotRect(g, i), SlotLabel(r, a, i)};
        if (sl.label.empty()) continue;
        if (a.horizontal) {
          // Clear of the axis's caption, which stands at the region's edge.
          const float cap = l.caption.empty() ? 0 : a.laxPx * 1.3f;
          RectF box = a.labelSide == Side::Right
                          ? RectF{p.Right() + 6, sl.rect.y, inner.Right() - cap - p.Right() - 6, sl.rect.h}
                          : RectF{inner.x + cap, sl.rect.y, p.x - inner.x - cap - 6, sl.rect.h};
          box.y = sl.rect.y + sl.rect.h / 2 - a.laxPx;
          box.h = a.laxPx * 2;
          // Inside the region: a label wider than its column ends with "\u2026" there.
          AddText(s, box, CutToBox(sl.label, box.w, a.laxPx), a.laxPx, l.fontStyle, a.laxText,
                  a.labelSide == Side::Right ? Align::Left : Align::Right, Align::Centre, false, true);
        } else {
          // Centred on its slot, inside the region, at most its share: a label wider
          // than that ends with "\u2026".
          const float cx = sl.rect.x + sl.rect.w / 2;
          const float most = 2 * std::max(0.0f, std::min(cx - inner.x, inner.Right() - cx));
          const float w = std::min(std::max(sl.rect.w * float(every), widest + 6), most);
          const bool cut = TextBoxWidth(sl.label, a.laxPx, l.fontStyle, a.face) > w;
          float ty = a.labelSide == Side::Top ? p.y - a.laxPx - 6 : p.Bottom() + 5;
          AddText(s, {cx - w / 2, ty, w, a.laxPx + 2}, cut ? CutToBox(sl.label, w, a.laxPx) : sl.label,
                  a.laxPx, l.fontStyle, a.laxText, Align::Centre, Align::Centre, false, cut);
        }
      }
    }
    if (!l.caption.empty()) {
      float h = a.laxPx * 1.3f;
      if (a.horizontal) {
        RectF box =
            a.labelSide == Side::Right ? RectF{inner.Right() - h, p.y, h, p.h} : RectF{inner.x, p.y, h, p.h};
        AddText(s, box, l.caption, a.laxPx, l.fontStyle, a.laxText, Align::Centre, Align::Centre, true);
      } else {
        RectF box =
            a.labelSide == Side::Top ? RectF{p.x, inner.y, p.w, h} : RectF{p.x, inner.Bottom() - h, p.w, h};
        AddText(s, box, l.caption, a.laxPx, l.fontStyle, a.laxText, Align::Centre, Align::Centre);
      }
    }
  }
}

RectF MakeRoomForXAxis(const Region& r, const RegionGeom& g, const RectF& plot, const RectF& inner) {
  if (!r.hasXAxis) return plot;
  const DataAxis& x = r.xAxis;
  // Half of the last tick label stands past the plot's right edge: room for it where
  // it would run out of the region ("1.000000004e9").
  RectF p = plot;
  if (!g.xTicks.empty()) {
    const float past = p.Right() + TextWidth(g.xTicks.back().label, FontPx(x.fontSize)) / 2 - g.rect.Right();
    if (past > 0) p.w = std::max(0.0f, std::floor(p.w - past));
  }
  const float px = FontPx(x.fontSize);
  // The region's layout left room for label-axis text at the bottom; an x axis needs its
  // tick labels there, and its caption's lines below them.
  float need = px + 8;
  const float caption = x.caption.empty() ? 0 : px * 1.4f;
  need += caption;
  if (x.side == Side::Top) {
    const float have = p.y - inner.y;
    if (have < need) {
      p.y = std::round(inner.y + need);
      p.h = std::max(0.0f, plot.Bottom() - p.y);
    }
  } else {
    const float have = inner.Bottom() - p.Bottom();
    if (have < need) p.h = std::max(0.0f, std::round(inner.Bottom() - need) - p.y);
  }
  return p;
}

void PlanXTicks(const Region& r, RegionGeom& g) {
  double lo = 0, hi = 0;
  bool any = false;
  const DataAxis& x = r.xAxis;
  const bool ownRange = r.hasXAxis && !(x.min == 0 && x.max == 0) && x.max > x.min;
  for (const Series& sr : r.series) {
    if (sr.type != SeriesType::Xy || ownRange) continue;  // an axis with its range needs no pass
    for (double v : sr.xValues) {
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
  }
  if (ownRange) {
    g.xMin = x.min;
    g.xMax = x.max;
  } else {
    NiceSpan(any ? lo : 0, any ? hi : 1, g.xMin, g.xMax);
  }
  const int n = std::max(2, r.hasXAxis && x.ticks > 0 ? x.ticks : 6);
  g.xTicks.clear();
  for (double v : TicksInside(g.xMin, g.xMax, n)) g.xTicks.push_back({0, v, ""});
  g.xForm = LabelTicks(g.xTicks, x, r.hasXAxis, false, ownRange);
}

void LayoutXGrid(const Region& r, RegionGeom& g, Scene& s) {
  const DataAxis& x = r.xAxis;
  for (TickGeom& t : g.xTicks) t.pos = XToPx(g, t.value);
  const uint32_t line = ResolveColor(r.hasXAxis ? x.line : 0, kDefaultLine);
  const LineStyle style = r.hasXAxis ? x.lineStyle : LineStyle::Dot;
  const size_t every = LineEvery(g.xTicks.size(), g.plot.w);
  for (size_t i = 0; i < g.xTicks.size(); i += every)
    AddLine(s, {g.xTicks[i].pos, g.plot.y}, {g.xTicks[i].pos, g.plot.Bottom()}, line, style);
}

void LayoutXAxis(const Region& r, const RegionGeom& g, const RectF& inner, Scene& s) {
  const DataAxis& x = r.xAxis;
  const float px = FontPx(r.hasXAxis ? x.fontSize : 0);
  const uint32_t text = ResolveColor(r.hasXAxis ? x.text : 0, kDefaultText);
  const uint32_t line = ResolveColor(r.hasXAxis ? x.line : 0, kDefaultLine);
  const bool top = r.hasXAxis && x.side == Side::Top;
  const float y = top ? g.plot.y : g.plot.Bottom();
  if (!r.hasXAxis || x.lineStyle != LineStyle::None)
    AddLine(s, {g.plot.x, y}, {g.plot.Right(), y}, line, LineStyle::Solid);
  float widest = 0;
  for (const TickGeom& t : g.xTicks) widest = std::max(widest, TextWidth(t.label, px));
  const float spacing = g.xTicks.size() > 1 ? g.xTicks[1].pos - g.xTicks[0].pos : g.plot.w;
  const size_t every = std::max<size_t>(1, ToCount(std::ceil((widest + 6) / std::max(spacing, 0.01f))));
  for (size_t i = 0; i < g.xTicks.size(); i += every) {
    const TickGeom& t = g.xTicks[i];
    AddLine(s, {t.pos, y}, {t.pos, top ? y - 4 : y + 4}, line, LineStyle::Solid);
    const float ty = top ? y - px - 6 : y + 4;
    AddText(s, {t.pos - widest / 2 - 10, ty, widest + 20, px + 2}, t.label, px, r.hasXAxis ? x.fontStyle : 0,
            text, Align::Centre);
  }
  if (r.hasXAxis && !x.caption.empty()) {
    const float h = px * 1.3f;
    RectF box =
        top ? RectF{g.plot.x, inner.y, g.plot.w, h} : RectF{g.plot.x, inner.Bottom() - h, g.plot.w, h};
    AddText(s, box, x.caption, px, x.fontStyle, text, Align::Centre);
  }
}

}  // namespace rmc::layout
