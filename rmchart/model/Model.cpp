#include "model/Model.h"

#include <algorithm>
#include <cmath>

#include "model/Color.h"
#include "rmchart.h"

namespace rmc {

uint32_t Shade(uint32_t c, float amount) {
  amount = std::clamp(amount, -1.0f, 1.0f);
  auto mix = [&](uint32_t v) {
    float f = float(v);
    f = amount >= 0 ? f + (255.0f - f) * amount : f * (1.0f + amount);
    return uint32_t(std::lround(std::clamp(f, 0.0f, 255.0f)));
  };
  return Argb(Alpha(c), mix(Red(c)), mix(Green(c)), mix(Blue(c)));
}

bool ValidCtrlStyle(int v) { return v >= 0 && v <= 5; }
bool ValidSide(int v) { return v >= 1 && v <= 4; }
bool ValidLineStyle(int v) { return (v >= 0 && v <= 4) || v == 6; }
bool ValidBarStyle(int v) { return v >= 1 && v <= 9; }
bool ValidGradient(int v) { return v >= 0 && v <= 2; }
bool ValidBiColor(int v) { return v >= 0 && v <= 3; }
bool ValidAlign(int v) { return v >= 0 && v <= 2; }
bool ValidFontSize(int v) { return v >= 0 && v <= Limits::kMaxFontSize; }

bool ValidSeriesType(int v) { return v >= 0 && v <= 5; }
bool ValidCtrlSize(int width, int height) {
  return width >= 0 && height >= 0 && width <= Limits::kMaxSize && height <= Limits::kMaxSize &&
         (long long)width * height <= Limits::kMaxPixels;
}
bool ValidMarker(int v) { return v >= 0 && v <= 4; }
bool ValidValueLabel(int v) { return v >= 0 && v <= 3; }
bool ValidBarType(int v) { return v >= 1 && v <= 3; }
bool ValidAxisScale(int v) { return v == 0 || v == 1; }
bool ValidLabelFit(int v) { return v >= 0 && v <= 4; }
bool LogAxis(const Region& r) { return r.hasDataAxis && r.dataAxis.scale == AxisScale::Log; }

bool LogValuesOk(const Region& r) {
  if (!LogAxis(r)) return true;
  const DataAxis& a = r.dataAxis;
  if (!(a.min == 0 && a.max == 0) && !(a.min > 0)) return false;
  for (const Series& s : r.series)
    if (!IsRound(s))
      for (double v : s.values)
        if (!(v > 0)) return false;
  return true;
}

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

Side SideOfPlacement(int placement) { return Side(placement > 4 ? placement - 4 : placement); }

void VisibleWindow(int from, int to, size_t n, size_t& first, size_t& last) {
  if (from <= 0 && to <= 0) {
    first = 0;
    last = n;
    return;
  }
  size_t f = from <= 1 ? 0 : size_t(from - 1);
  size_t l = to <= 0 ? n : size_t(to);
  last = std::min(l, n);
  first = std::min(f, last);
}

namespace {

bool TextOk(const std::string& s) { return s.size() <= Limits::kMaxText; }
bool CoordOk(int v) { return v >= -Limits::kMaxCoord && v <= Limits::kMaxCoord; }
bool RangeOk(int from, int to, size_t n) {
  if (from < 0 || to < 0) return false;
  if (from == 0 && to == 0) return true;
  return to >= std::max(from, 1) && size_t(to) <= n;
}

int CheckDataAxis(const DataAxis& a) {
  if (!ValidSide(int(a.side)) || !ValidLineStyle(int(a.lineStyle)) || !ValidFontSize(a.fontSize))
    return RMC_E_ARG;
  if (!std::isfinite(a.min) || !std::isfinite(a.max) || a.min > a.max) return RMC_E_ARG;
  if (a.ticks < 0 || a.ticks > Limits::kMaxTicks) return RMC_E_ARG;
  if (a.decimals < 0 || a.decimals > Limits::kMaxDecimals || a.fontStyle < 0 || a.fontStyle > 15)
    return RMC_E_ARG;
  if (!ValidAxisScale(int(a.scale))) return RMC_E_ARG;
  if (!TextOk(a.prefix) || !TextOk(a.caption) || !TextOk(a.suffix)) return RMC_E_TEXT;
  return RMC_OK;
}

int CheckLabelAxis(const LabelAxis& a) {
  if (!ValidSide(int(a.side)) || !ValidLineStyle(int(a.lineStyle)) || !ValidFontSize(a.fontSize))
    return RMC_E_ARG;
  if (a.labelStep < 1 || a.labelStep > Limits::kMaxSlots) return RMC_E_ARG;
  if (a.count < 0 || a.count > Limits::kMaxSlots || a.tickCount < 0 || a.tickCount > Limits::kMaxSlots)
    return RMC_E_ARG;
  if (a.fontStyle < 0 || a.fontStyle > 15 || !ValidLabelFit(int(a.fit))) return RMC_E_ARG;
  if (a.labels.size() > size_t(Limits::kMaxLabels)) return RMC_E_LIMIT;
  if (!TextOk(a.caption)) return RMC_E_TEXT;
  if (!RangeOk(a.rangeFrom, a.rangeTo, a.labels.size())) return RMC_E_RANGE;
  return RMC_OK;
}

int CheckSeriesExtras(const Series& s) {
  if (!TextOk(s.name)) return RMC_E_TEXT;
  if (s.pointLabels.size() > size_t(Limits::kMaxPoints)) return RMC_E_LIMIT;
  for (const std::string& l : s.pointLabels)
    if (!TextOk(l)) return RMC_E_TEXT;
  if (s.startAngle < -SeriesLimits::kMaxAngle || s.startAngle > SeriesLimits::kMaxAngle) return RMC_E_ARG;
  if (s.explode < 0 || s.explode > Limits::kMaxPoints) return RMC_E_ARG;
  if (s.hole < 0 || s.hole > SeriesLimits::kMaxHole || !ValidValueLabel(int(s.labels))) return RMC_E_ARG;
  if (s.lineWidth < 0 || s.lineWidth > SeriesLimits::kMaxLineWidth || !ValidLineStyle(int(s.lineStyle)))
    return RMC_E_ARG;
  if (!ValidMarker(int(s.marker)) || s.markerSize < 0 || s.markerSize > SeriesLimits::kMaxMarkerSize)
    return RMC_E_ARG;
  // An xy series has an x for every y; the other types have no x values.
  if (s.xValues.size() != (s.type == SeriesType::Xy ? s.values.size() : 0)) return RMC_E_ARG;
  for (double v : s.xValues)
    if (!std::isfinite(v)) return RMC_E_ARG;
  if (IsRound(s))
    for (double v : s.values)
      if (v < 0) return RMC_E_ARG;  // a slice cannot be less than nothing
  return RMC_OK;
}

int CheckSeries(const Series& s) {
  if (!ValidSeriesType(int(s.type))) return RMC_E_ARG;
  if (int e = CheckSeriesExtras(s)) return e;
  if (s.values.size() > size_t(Limits::kMaxPoints) || s.barColors.size() > size_t(Limits::kMaxPoints))
    return RMC_E_LIMIT;
  for (double v : s.values)
    if (!std::isfinite(v)) return RMC_E_ARG;
  if (!ValidBarType(int(s.barType)) || !ValidBarStyle(int(s.style)) || s.dataAxis < 0 || s.dataAxis > 1)
    return RMC_E_ARG;
  if (!RangeOk(s.rangeFrom, s.rangeTo, s.values.size())) return RMC_E_RANGE;
  return RMC_OK;
}

int CheckRegion(const Region& r) {
  if (!CoordOk(r.left) || !CoordOk(r.top) || !CoordOk(r.width) || !CoordOk(r.height)) return RMC_E_ARG;
  if (!TextOk(r.footer)) return RMC_E_TEXT;
  if (r.hasCaption) {
    const Caption& c = r.caption;
    if (!ValidFontSize(c.fontSize) || !ValidAlign(int(c.align))) return RMC_E_ARG;
    if (c.value.size() > Limits::kMaxCaptionText) return RMC_E_TEXT;
  }
  if (r.hasGrid) {
    const Grid& g = r.grid;
    if (!ValidGradient(int(g.gradient)) || !ValidBiColor(int(g.bicolor))) return RMC_E_ARG;
    if (!CoordOk(g.left) || !CoordOk(g.top) || !CoordOk(g.width) || !CoordOk(g.height)) return RMC_E_ARG;
  }
  if (r.hasDataAxis)
    if (int e = CheckDataAxis(r.dataAxis)) return e;
  if (r.hasLabelAxis)
    if (int e = CheckLabelAxis(r.labelAxis)) return e;
  if (r.hasXAxis) {
    if (int e = CheckDataAxis(r.xAxis)) return e;
    if (r.xAxis.scale != AxisScale::Linear) return RMC_E_ARG;  // x axes are linear only
  }
  if (r.hasLegend) {
    const Legend& l = r.legend;
    if (!ValidSide(int(l.side)) || !ValidFontSize(l.fontSize)) return RMC_E_ARG;
    if (l.labels.size() > size_t(Limits::kMaxLabels)) return RMC_E_LIMIT;
    for (const std::string& t : l.labels)
      if (!TextOk(t)) return RMC_E_TEXT;
  }
  if (r.series.size() > size_t(Limits::kMaxSeries)) return RMC_E_LIMIT;
  for (const Series& s : r.series)
    if (int e = CheckSeries(s)) return e;
  if (!OneBarType(r) || !LogValuesOk(r)) return RMC_E_ARG;
  return RMC_OK;
}

}  // namespace

size_t ChartItems(const Chart& c) {
  size_t n = 0;
  for (const Region& r : c.regions) {
    n += r.labelAxis.labels.size() + r.legend.labels.size();
    for (const Series& s : r.series)
      n += s.values.size() + s.xValues.size() + s.barColors.size() + s.pointLabels.size();
  }
  return n;
}

int Validate(const Chart& c) {
  if (!ValidCtrlSize(c.width, c.height)) return RMC_E_ARG;
  if (!ValidCtrlStyle(int(c.style))) return RMC_E_ARG;
  if (!TextOk(c.picture) || !TextOk(c.font)) return RMC_E_TEXT;
  if (c.regions.size() > size_t(Limits::kMaxRegions)) return RMC_E_LIMIT;
  for (const Region& r : c.regions)
    if (int e = CheckRegion(r)) return e;
  if (ChartItems(c) > Limits::kMaxChartItems) return RMC_E_LIMIT;
  return RMC_OK;
}

}  // namespace rmc
