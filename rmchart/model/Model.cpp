/*
 * Decides whether a chart model may be used, and holds small rules and conversions on colours,
 * revisions and point windows. Validate walks from the chart to its regions, their parts and their
 * series. Each Check function tests one level and returns RMC_OK or the code of the first fault,
 * which ends the walk. The member path grows as a string on the way down, and a shared Checker
 * writes the message. Later checks build on earlier ones, so the order of the tests matters.
 */
#include "model/Model.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "model/Color.h"
#include "rmchart.h"

namespace rmc {

// Each channel moves by its share of the distance to the end it is drawn to. Channel 64 with
// amount 0.5 gives 64 + 191 * 0.5 = 159.5, rounded to 160; with amount -0.5 it gives 32. An amount
// beyond the range acts like 1 or -1.
uint32_t Shade(uint32_t c, float amount) {
  amount = std::clamp(amount, -1.0f, 1.0f);
  auto mix = [&](uint32_t v) {
    float f = float(v);
    f = amount >= 0 ? f + (255.0f - f) * amount : f * (1.0f + amount);
    // Argb shifts the channels together without masking them, so a value above 255 would spill
    // into the channel beside it; the clamp prevents that.
    return uint32_t(std::lround(std::clamp(f, 0.0f, 255.0f)));
  };
  return Argb(Alpha(c), mix(Red(c)), mix(Green(c)), mix(Blue(c)));
}

// One counter serves the whole process, so two calls do not get the same number, whatever they
// number. The first call returns 1, so 0 is not handed out.
uint64_t Revision::Next() {
  // Atomic: charts may be made on several threads at once (a file read on each).
  static std::atomic<uint64_t> last{0};
  // The value returned is the one this increment made. Reading the counter in a second step could
  // pick up another thread's number.
  return ++last;
}

// These predicates take plain integers because a cast enum can hold any number. Their ranges match
// the filled entries of the tables in ChartNames.h, so a new code has to be added in both places.
bool ValidCtrlStyle(int v) { return v >= 0 && v <= 5; }
bool ValidSide(int v) { return v >= 1 && v <= 4; }
// Code 5 is a gap: its entry in kLineStyles is empty, and 6 is "none".
bool ValidLineStyle(int v) { return (v >= 0 && v <= 4) || v == 6; }
bool ValidBarStyle(int v) { return v >= 1 && v <= 9; }
bool ValidGradient(int v) { return v >= 0 && v <= 2; }
bool ValidBiColor(int v) { return v >= 0 && v <= 3; }
bool ValidAlign(int v) { return v >= 0 && v <= 2; }
bool ValidFontSize(int v) { return v >= 0 && v <= Limits::kMaxFontSize; }

bool ValidSeriesType(int v) { return v >= 0 && v <= 5; }
// A width or height of 0 passes. The product is taken in 64 bits, as two sizes that are each
// allowed could overflow an int when multiplied.
bool ValidCtrlSize(int width, int height) {
  return width >= 0 && height >= 0 && width <= Limits::kMaxSize && height <= Limits::kMaxSize &&
         (long long)width * height <= Limits::kMaxPixels;
}
bool ValidMarker(int v) { return v >= 0 && v <= 4; }
bool ValidValueLabel(int v) { return v >= 0 && v <= 3; }
bool ValidBarType(int v) { return v >= 1 && v <= 3; }
bool ValidAxisScale(int v) { return v == 0 || v == 1; }
bool ValidLabelFit(int v) { return v >= 0 && v <= 4; }
// The scale counts only while the region has a data axis, so a Log left in an axis that is
// switched off has no effect.
bool LogAxis(const Region& r) { return r.hasDataAxis && r.dataAxis.scale == AxisScale::Log; }

// The yes-or-no form of CheckLogValues, which tests the same rule and names the fault. Change both
// together.
bool LogValuesOk(const Region& r) {
  if (!LogAxis(r)) return true;
  const DataAxis& a = r.dataAxis;
  // Min and max both 0 is let through as "no range given". Otherwise min alone decides: 1 to 100
  // passes, 0 to 100 does not. Written as !(min > 0), the test refuses NaN too.
  if (!(a.min == 0 && a.max == 0) && !(a.min > 0)) return false;
  for (const Series& s : r.series)
    if (!IsRound(s))
      for (double v : s.values)
        if (!(v > 0)) return false;
  return true;
}

// Comparing each bar series with the first one is enough to find any difference. Series of other
// types are skipped, and a region with no bars or one bar series passes. CheckBarTypes applies the
// same rule with a message.
bool OneBarType(const Region& r) {
  const Series* first = nullptr;
  for (const Series& s : r.series) {
    if (s.type != SeriesType::Bar) continue;
    if (first && s.barType != first->barType) return false;
    if (!first) first = &s;
  }
  return true;
}

bool IsRound(const Series& s) { return s.type == SeriesType::Pie || s.type == SeriesType::Donut; }

// Placements 5 to 8 fall on the same sides as 1 to 4: 7 becomes 3, the top. Nothing is checked
// here, so only 1 to 8 give a valid Side.
Side SideOfPlacement(int placement) { return Side(placement > 4 ? placement - 4 : placement); }

// Turns a 1-based inclusive window into the 0-based half-open range [first, last). With n = 10,
// from 3 to 5 gives 2 and 5, and from 8 to 0 gives 7 and 10, since an end of 0 runs to the last
// item. It accepts windows that RangeOk refuses and cuts them to the items there are.
void VisibleWindow(int from, int to, size_t n, size_t& first, size_t& last) {
  if (from <= 0 && to <= 0) {
    first = 0;
    last = n;
    return;
  }
  size_t f = from <= 1 ? 0 : size_t(from - 1);
  size_t l = to <= 0 ? n : size_t(to);
  last = std::min(l, n);
  // Capping first by last keeps last - first from wrapping below zero. From 12 to 15 of 10 items
  // gives 10 and 10, an empty window.
  first = std::min(f, last);
}

namespace {

// The limit is in bytes, so a UTF-8 letter of two bytes counts twice.
bool TextOk(const std::string& s) { return s.size() <= Limits::kMaxText; }
bool CoordOk(int v) { return v >= -Limits::kMaxCoord && v <= Limits::kMaxCoord; }
// Stricter than VisibleWindow: an open end such as 3, 0 is refused, as is an end past n. A start
// of 0 with a positive end passes and means the first item. The end is known to be at least 1
// before it is cast to size_t.
bool RangeOk(int from, int to, size_t n) {
  if (from < 0 || to < 0) return false;
  if (from == 0 && to == 0) return true;
  return to >= std::max(from, 1) && size_t(to) <= n;
}

// 17 significant digits tell any two doubles apart, so a message cannot show two equal numbers for
// a min that is above its max. The price is that 0.1 reads 0.10000000000000001. The longest
// result, 24 characters, fits the buffer.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The first fault found, as the member path of a chart file and the reason.
class Checker {
 public:
  explicit Checker(std::string* why) : why_(why) {}
  // Hands the code back so that a check can report and return in one statement. The text is
  // written only when there is a fault and the caller asked for one.
  int Bad(int code, const std::string& where, const std::string& what) {
    if (why_ && code) *why_ = where + ": " + what;
    return code;
  }

 private:
  // Not owned, and may be null; it must outlive the checker.
  std::string* why_;
};

// Paths count from 0, so the third series of the first region is chart.regions[0].series[2].
std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// A 1-based inclusive window of n items (0, 0: all), named at where.rangeFrom and where.rangeTo.
int CheckRange(Checker& c, const std::string& where, int from, int to, size_t n, const char* items) {
  // RangeOk alone decides; the tests below only choose which member to name and why.
  if (RangeOk(from, to, n)) return RMC_OK;
  if (from < 0) return c.Bad(RMC_E_RANGE, where + ".rangeFrom", "must not be negative");
  if (to < 0) return c.Bad(RMC_E_RANGE, where + ".rangeTo", "must not be negative");
  if (to == 0)
    return c.Bad(
        RMC_E_RANGE, where + ".rangeTo",
        "0 with rangeFrom " + std::to_string(from) + " (both 0 show every one of the " + items + ")");
  if (to < from)
    return c.Bad(RMC_E_RANGE, where + ".rangeTo",
                 std::to_string(to) + " is before rangeFrom " + std::to_string(from));
  // The tests above leave one cause: the end lies beyond n. From 2 to 9 of 5 values reads "9 is
  // past the end of the 5 values".
  return c.Bad(RMC_E_RANGE, where + ".rangeTo",
               std::to_string(to) + " is past the end of the " + std::to_string(n) + " " + items);
}

int CheckDataAxis(Checker& c, const DataAxis& a, const std::string& at) {
  if (!ValidSide(int(a.side))) return c.Bad(RMC_E_ARG, at + ".side", "out of range");
  if (!ValidLineStyle(int(a.lineStyle))) return c.Bad(RMC_E_ARG, at + ".lineStyle", "out of range");
  if (!ValidFontSize(a.fontSize)) return c.Bad(RMC_E_ARG, at + ".fontSize", "out of range");
  // Both ends must be known to be finite before they are compared: NaN > max is false, so the
  // order test alone would let NaN pass. Equal ends are accepted.
  if (!std::isfinite(a.min)) return c.Bad(RMC_E_ARG, at + ".min", "must be a finite number");
  if (!std::isfinite(a.max)) return c.Bad(RMC_E_ARG, at + ".max", "must be a finite number");
  if (a.min > a.max) return c.Bad(RMC_E_ARG, at + ".min", Number(a.min) + " is above max " + Number(a.max));
  if (a.ticks < 0 || a.ticks > Limits::kMaxTicks) return c.Bad(RMC_E_ARG, at + ".ticks", "out of range");
  if (a.decimals < 0 || a.decimals > Limits::kMaxDecimals)
    return c.Bad(RMC_E_ARG, at + ".decimals", "out of range");
  // Bit flags, four of them, so every combination from 0 to 15 passes.
  if (a.fontStyle < 0 || a.fontStyle > 15) return c.Bad(RMC_E_ARG, at + ".fontStyle", "out of range");
  if (!ValidAxisScale(int(a.scale))) return c.Bad(RMC_E_ARG, at + ".scale", "out of range");
  // Relies on Exponent staying the highest code of NumberStyle; a style added after it would be
  // refused.
  if (int(a.numbers) < 0 || int(a.numbers) > int(NumberStyle::Exponent))
    return c.Bad(RMC_E_ARG, at + ".numberFormat", "out of range");
  if (!TextOk(a.prefix)) return c.Bad(RMC_E_TEXT, at + ".prefix", "text too long");
  if (!TextOk(a.caption)) return c.Bad(RMC_E_TEXT, at + ".caption", "text too long");
  if (!TextOk(a.suffix)) return c.Bad(RMC_E_TEXT, at + ".suffix", "text too long");
  return RMC_OK;
}

int CheckLabelAxis(Checker& c, const LabelAxis& a, const std::string& at) {
  if (!ValidSide(int(a.side))) return c.Bad(RMC_E_ARG, at + ".side", "out of range");
  if (!ValidLineStyle(int(a.lineStyle))) return c.Bad(RMC_E_ARG, at + ".lineStyle", "out of range");
  if (!ValidFontSize(a.fontSize)) return c.Bad(RMC_E_ARG, at + ".fontSize", "out of range");
  // A step starts at 1, while count and tickCount below may be 0.
  if (a.labelStep < 1 || a.labelStep > Limits::kMaxSlots)
    return c.Bad(RMC_E_ARG, at + ".labelStep", "out of range");
  if (a.count < 0 || a.count > Limits::kMaxSlots) return c.Bad(RMC_E_ARG, at + ".count", "out of range");
  if (a.tickCount < 0 || a.tickCount > Limits::kMaxSlots)
    return c.Bad(RMC_E_ARG, at + ".tickCount", "out of range");
  if (a.fontStyle < 0 || a.fontStyle > 15) return c.Bad(RMC_E_ARG, at + ".fontStyle", "out of range");
  if (!ValidLabelFit(int(a.fit))) return c.Bad(RMC_E_ARG, at + ".labelFit", "out of range");
  if (a.labels.size() > size_t(Limits::kMaxLabels))
    return c.Bad(RMC_E_LIMIT, at + ".labels", "too many labels");
  if (!TextOk(a.caption)) return c.Bad(RMC_E_TEXT, at + ".caption", "text too long");
  // The window is measured against the labels present, not against count.
  return CheckRange(c, at, a.rangeFrom, a.rangeTo, a.labels.size(), "labels");
}

int CheckSeriesExtras(Checker& c, const Series& s, const std::string& at) {
  if (!TextOk(s.name)) return c.Bad(RMC_E_TEXT, at + ".name", "text too long");
  if (s.pointLabels.size() > size_t(Limits::kMaxPoints))
    return c.Bad(RMC_E_LIMIT, at + ".pointLabels", "too many texts");
  for (size_t i = 0; i < s.pointLabels.size(); ++i)
    if (!TextOk(s.pointLabels[i])) return c.Bad(RMC_E_TEXT, Index(at + ".pointLabels", i), "text too long");
  if (s.startAngle < -SeriesLimits::kMaxAngle || s.startAngle > SeriesLimits::kMaxAngle)
    return c.Bad(RMC_E_ARG, at + ".startAngle", "out of range");
  if (s.explode < 0 || s.explode > Limits::kMaxPoints)
    return c.Bad(RMC_E_ARG, at + ".explode", "out of range");
  if (s.hole < 0 || s.hole > SeriesLimits::kMaxHole) return c.Bad(RMC_E_ARG, at + ".hole", "out of range");
  if (!ValidValueLabel(int(s.labels))) return c.Bad(RMC_E_ARG, at + ".labels", "out of range");
  if (s.lineWidth < 0 || s.lineWidth > SeriesLimits::kMaxLineWidth)
    return c.Bad(RMC_E_ARG, at + ".lineWidth", "out of range");
  if (!ValidLineStyle(int(s.lineStyle))) return c.Bad(RMC_E_ARG, at + ".lineStyle", "out of range");
  if (!ValidMarker(int(s.marker))) return c.Bad(RMC_E_ARG, at + ".marker", "out of range");
  if (s.markerSize < 0 || s.markerSize > SeriesLimits::kMaxMarkerSize)
    return c.Bad(RMC_E_ARG, at + ".markerSize", "out of range");
  // An xy series has an x for every y; the other types have no x values.
  if (s.type == SeriesType::Xy && s.xValues.size() != s.values.size())
    return c.Bad(RMC_E_ARG, at + ".xValues",
                 std::to_string(s.xValues.size()) + " x values for " + std::to_string(s.values.size()) +
                     " values (an xy series has an x for every value)");
  // Together with the test above, this bounds the x values without a limit of their own: there are
  // as many as values, which CheckSeries caps, or none.
  if (s.type != SeriesType::Xy && !s.xValues.empty())
    return c.Bad(RMC_E_ARG, at + ".xValues", "only an xy series has x values");
  for (size_t i = 0; i < s.xValues.size(); ++i)
    if (!std::isfinite(s.xValues[i]))
      return c.Bad(RMC_E_ARG, Index(at + ".xValues", i), "must be a finite number");
  // NaN is not below 0 and passes here; CheckSeries refuses it afterwards, along with infinities.
  // A slice of 0 is allowed.
  if (IsRound(s))
    for (size_t i = 0; i < s.values.size(); ++i)
      if (s.values[i] < 0)  // a slice cannot be less than nothing
        return c.Bad(RMC_E_ARG, Index(at + ".values", i),
                     Number(s.values[i]) + " is below 0 (a slice cannot be less than nothing)");
  return RMC_OK;
}

int CheckSeries(Checker& c, const Series& s, const std::string& at) {
  // The type comes first because the extras branch on it, for x values and for slices.
  if (!ValidSeriesType(int(s.type))) return c.Bad(RMC_E_ARG, at + ".type", "out of range");
  // This form, used throughout, takes any nonzero result as a fault, so it depends on RMC_OK being
  // 0.
  if (int e = CheckSeriesExtras(c, s, at)) return e;
  if (s.values.size() > size_t(Limits::kMaxPoints))
    return c.Bad(RMC_E_LIMIT, at + ".values", "too many values");
  if (s.barColors.size() > size_t(Limits::kMaxPoints))
    return c.Bad(RMC_E_LIMIT, at + ".barColors", "too many colours");
  for (size_t i = 0; i < s.values.size(); ++i)
    if (!std::isfinite(s.values[i]))
      return c.Bad(RMC_E_ARG, Index(at + ".values", i), "must be a finite number");
  if (!ValidBarType(int(s.barType))) return c.Bad(RMC_E_ARG, at + ".barType", "out of range");
  if (!ValidBarStyle(int(s.style))) return c.Bad(RMC_E_ARG, at + ".style", "out of range");
  if (s.dataAxis < 0 || s.dataAxis > 1) return c.Bad(RMC_E_ARG, at + ".dataAxis", "out of range");
  return CheckRange(c, at, s.rangeFrom, s.rangeTo, s.values.size(), "values");
}

// What a logarithmic data axis refuses: a range that reaches 0 or below, a value of 0 or below.
int CheckLogValues(Checker& c, const Region& r, const std::string& at) {
  // Runs after each series has passed on its own. It tests every value, including those outside
  // the series' rangeFrom to rangeTo window.
  if (!LogAxis(r)) return RMC_OK;
  const DataAxis& a = r.dataAxis;
  if (!(a.min == 0 && a.max == 0) && !(a.min > 0))
    return c.Bad(RMC_E_ARG, at + ".dataAxis.min",
                 Number(a.min) + " on a log axis (its range must lie above 0, or min and max both be 0)");
  for (size_t k = 0; k < r.series.size(); ++k) {
    const Series& s = r.series[k];
    // Pies and donuts are not drawn on the axis, so a slice of 0 is fine beside a log axis, where
    // a bar of 0 is refused.
    if (IsRound(s)) continue;
    for (size_t i = 0; i < s.values.size(); ++i)
      if (!(s.values[i] > 0))
        return c.Bad(RMC_E_ARG, Index(Index(at + ".series", k) + ".values", i),
                     Number(s.values[i]) + " on a log axis (every value on it must be above 0)");
  }
  return RMC_OK;
}

int CheckBarTypes(Checker& c, const Region& r, const std::string& at) {
  const Series* first = nullptr;
  for (size_t k = 0; k < r.series.size(); ++k) {
    const Series& s = r.series[k];
    if (s.type != SeriesType::Bar) continue;
    // The later series gets the blame: bar types 1, 1, 2 in a row name series[2] and quote type 1
    // from the first.
    if (first && s.barType != first->barType)
      return c.Bad(RMC_E_ARG, Index(at + ".series", k) + ".barType",
                   std::to_string(int(s.barType)) + " beside bar type " +
                       std::to_string(int(first->barType)) +
                       " (the bar series of a region share one bar type)");
    if (!first) first = &s;
  }
  return RMC_OK;
}

// A part whose has flag is off is skipped, so leftover values in it do not refuse the chart.
int CheckRegionParts(Checker& c, const Region& r, const std::string& at) {
  if (r.hasCaption) {
    const Caption& cap = r.caption;
    if (!ValidFontSize(cap.fontSize)) return c.Bad(RMC_E_ARG, at + ".caption.fontSize", "out of range");
    if (!ValidAlign(int(cap.align))) return c.Bad(RMC_E_ARG, at + ".caption.align", "out of range");
    // Captions have a limit of their own, apart from the one in TextOk.
    if (cap.value.size() > Limits::kMaxCaptionText)
      return c.Bad(RMC_E_TEXT, at + ".caption.text", "text too long");
  }
  if (r.hasGrid) {
    const Grid& g = r.grid;
    if (!ValidGradient(int(g.gradient))) return c.Bad(RMC_E_ARG, at + ".grid.gradient", "out of range");
    if (!ValidBiColor(int(g.bicolor))) return c.Bad(RMC_E_ARG, at + ".grid.bicolor", "out of range");
    // Pairing names with values lets one loop test all four and still name the member at fault.
    const struct {
      const char* name;
      int v;
    } coords[] = {{"left", g.left}, {"top", g.top}, {"width", g.width}, {"height", g.height}};
    for (const auto& k : coords)
      if (!CoordOk(k.v)) return c.Bad(RMC_E_ARG, at + ".grid." + k.name, "out of range");
  }
  if (r.hasDataAxis)
    if (int e = CheckDataAxis(c, r.dataAxis, at + ".dataAxis")) return e;
  if (r.hasLabelAxis)
    if (int e = CheckLabelAxis(c, r.labelAxis, at + ".labelAxis")) return e;
  if (r.hasXAxis) {
    if (int e = CheckDataAxis(c, r.xAxis, at + ".xAxis")) return e;
    // The shared axis check accepts Log, so the x axis needs this extra test.
    if (r.xAxis.scale != AxisScale::Linear)
      return c.Bad(RMC_E_ARG, at + ".xAxis.scale", "an x axis is linear only");
  }
  if (r.hasLegend) {
    const Legend& l = r.legend;
    if (!ValidSide(int(l.side))) return c.Bad(RMC_E_ARG, at + ".legend.side", "out of range");
    if (!ValidFontSize(l.fontSize)) return c.Bad(RMC_E_ARG, at + ".legend.fontSize", "out of range");
    if (l.labels.size() > size_t(Limits::kMaxLabels))
      return c.Bad(RMC_E_LIMIT, at + ".legend.labels", "too many texts");
    for (size_t i = 0; i < l.labels.size(); ++i)
      if (!TextOk(l.labels[i])) return c.Bad(RMC_E_TEXT, Index(at + ".legend.labels", i), "text too long");
  }
  return RMC_OK;
}

int CheckRegion(Checker& c, const Region& r, const std::string& at) {
  const struct {
    const char* name;
    int v;
  } coords[] = {{"left", r.left}, {"top", r.top}, {"width", r.width}, {"height", r.height}};
  for (const auto& k : coords)
    if (!CoordOk(k.v)) return c.Bad(RMC_E_ARG, at + "." + k.name, "out of range");
  if (!TextOk(r.footer)) return c.Bad(RMC_E_TEXT, at + ".footer", "text too long");
  // Parts come before series: CheckLogValues below compares the axis range, which by then is known
  // to be finite and in order.
  if (int e = CheckRegionParts(c, r, at)) return e;
  if (r.series.size() > size_t(Limits::kMaxSeries))
    return c.Bad(RMC_E_LIMIT, at + ".series", "too many series");
  for (size_t k = 0; k < r.series.size(); ++k)
    if (int e = CheckSeries(c, r.series[k], Index(at + ".series", k))) return e;
  // These last two rules look across the whole region, so they wait until every series is valid
  // alone.
  if (int e = CheckBarTypes(c, r, at)) return e;
  return CheckLogValues(c, r, at);
}

}  // namespace

// Counts the labels of axis and legend even if those parts are switched off, since the lists are
// held all the same. An xy series of 1000 points counts 2000: its values and its x values.
size_t ChartItems(const Chart& c) {
  size_t n = 0;
  for (const Region& r : c.regions) {
    n += r.labelAxis.labels.size() + r.legend.labels.size();
    for (const Series& s : r.series)
      n += s.values.size() + s.xValues.size() + s.barColors.size() + s.pointLabels.size();
  }
  return n;
}

// Returns the first fault only; on success the text behind why is left as it was.
int Validate(const Chart& c, std::string* why) {
  Checker check(why);
  if (c.width < 0 || c.width > Limits::kMaxSize) return check.Bad(RMC_E_ARG, "chart.width", "out of range");
  if (c.height < 0 || c.height > Limits::kMaxSize)
    return check.Bad(RMC_E_ARG, "chart.height", "out of range");
  // Each side is within its limit by now, so this can only fail on the pixel product. The path
  // names the height, though the pair is the cause.
  if (!ValidCtrlSize(c.width, c.height))
    return check.Bad(RMC_E_ARG, "chart.height",
                     std::to_string(c.width) + " x " + std::to_string(c.height) +
                         " is more pixels than a chart holds (" + std::to_string(Limits::kMaxPixels) + ")");
  if (!ValidCtrlStyle(int(c.style))) return check.Bad(RMC_E_ARG, "chart.style", "out of range");
  if (!TextOk(c.picture)) return check.Bad(RMC_E_TEXT, "chart.picture", "text too long");
  if (!TextOk(c.font)) return check.Bad(RMC_E_TEXT, "chart.font", "text too long");
  if (c.regions.size() > size_t(Limits::kMaxRegions))
    return check.Bad(RMC_E_LIMIT, "chart.regions", "too many regions");
  for (size_t i = 0; i < c.regions.size(); ++i)
    if (int e = CheckRegion(check, c.regions[i], Index("chart.regions", i))) return e;
  // Every list can keep its own limit while the sum over all regions is still too large, so the
  // total is tested as well.
  if (ChartItems(c) > Limits::kMaxChartItems)
    return check.Bad(RMC_E_LIMIT, "chart", "more data than a chart holds");
  return RMC_OK;
}

}  // namespace rmc
