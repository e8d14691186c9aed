// Random chart models inside the library's limits, for round-trip tests.
#pragma once

#include <cmath>
#include <random>
#include <string>

#include "rmchart/model/Model.h"

namespace testmodel {

// Draws a whole rmc::Chart from one generator: small helpers each turn a draw into a number, text
// or colour, and RandomChart fills regions, axes, legend and series with them. The same generator
// state gives the same chart as long as the draws keep their order, so a draw added in the middle
// changes what follows it. Fields that depend on each other are drawn first and then brought into
// agreement, the logarithmic axis last because it rewrites limits and values already set.
inline int Int(std::mt19937& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
inline bool Coin(std::mt19937& r) { return Int(r, 0, 1) != 0; }

// Joins 0 to 4 whole pieces, so a multi-byte UTF-8 character is never split. The pieces are ones a
// text format has to escape or keep exactly: quotes, backslash, tab, CR LF, a lone space.
inline std::string Text(std::mt19937& r) {
  static const char* const kPieces[] = {"",      "a",  "Label", " ", "*", "\r\n", "\xD0\x9F\xD1\x80",
                                        "\"q\"", "\\", "%d",    "\t"};
  std::string s;
  for (int n = Int(r, 0, 4); n > 0; --n) s += kPieces[Int(r, 0, 10)];
  return s;
}

// Mixes two fixed values, colours whose top byte is 0, and the full 32-bit range, which needs its
// own distribution because Int stops at the range of int.
inline rmc::Color Colour(std::mt19937& r) {
  switch (Int(r, 0, 3)) {
    case 0:
      return 0;
    case 1:
      return 0xFFFFFFFE;
    case 2:
      return uint32_t(Int(r, 0, 0xFFFFFF));
    default:
      return uint32_t(std::uniform_int_distribution<uint32_t>()(r));
  }
}

// The ldexp case spreads magnitudes from 2^-1001 to just under 2^1000, still normal finite
// doubles; the multiples of 0.1 are mostly not exact in binary, so they test how numbers are
// printed and read.
inline double Real(std::mt19937& r) {
  switch (Int(r, 0, 3)) {
    case 0:
      return Int(r, -100, 100);
    case 1:
      return std::uniform_real_distribution<double>(-1e6, 1e6)(r);
    case 2:
      return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(r), Int(r, -1000, 1000));
    default:
      return 0.1 * Int(r, 0, 1000);
  }
}

inline rmc::Chart RandomChart(std::mt19937& r) {
  rmc::Chart c;
  c.width = Int(r, 0, 2000);
  c.height = Int(r, 0, 2000);
  c.bgColor = Colour(r);
  c.style = rmc::CtrlStyle(Int(r, 0, 5));
  c.picture = Text(r);
  c.font = Text(r);
  c.antialias = Coin(r);
  for (int i = Int(r, 0, 4); i > 0; --i) {
    rmc::Region g;
    g.left = Int(r, -500, 500);
    g.top = Int(r, -500, 500);
    g.width = Int(r, -500, 500);
    g.height = Int(r, -500, 500);
    g.footer = Text(r);
    g.border = Coin(r);
    // One draw sets the flag and decides the branch; without a caption its fields keep their
    // defaults. The other optional parts work the same way.
    if ((g.hasCaption = Coin(r)))
      g.caption = {Colour(r), Colour(r), Int(r, 0, 40), rmc::Align(Int(r, 0, 2)), Text(r)};
    if ((g.hasGrid = Coin(r)))
      g.grid = {
          Colour(r),       rmc::Gradient(Int(r, 0, 2)), Int(r, -50, 50), Int(r, -50, 50), Int(r, -50, 50),
          Int(r, -50, 50), rmc::BiColor(Int(r, 0, 3))};
    if ((g.hasDataAxis = Coin(r))) {
      rmc::DataAxis& a = g.dataAxis;
      a.side = rmc::Side(Int(r, 1, 4));
      a.min = Real(r);
      a.max = Real(r);
      // The API refuses a minimum above the maximum, so the two draws are put in order.
      if (a.min > a.max) std::swap(a.min, a.max);
      a.ticks = Int(r, 0, 30);
      a.fontSize = Int(r, 0, 30);
      a.text = Colour(r);
      a.line = Colour(r);
      // Skips 5: index 4 gives 4 and index 5 gives 6.
      const int styles[] = {0, 1, 2, 3, 4, 6};
      a.lineStyle = rmc::LineStyle(styles[Int(r, 0, 5)]);
      a.decimals = Int(r, 0, 4);
      a.prefix = Text(r);
      a.caption = Text(r);
      a.suffix = Text(r);
      a.fontStyle = Int(r, 0, 15);
    }
    if ((g.hasLabelAxis = Coin(r))) {
      rmc::LabelAxis& a = g.labelAxis;
      a.side = rmc::Side(Int(r, 1, 4));
      for (int k = Int(r, 0, 30); k > 0; --k) a.labels.push_back(Text(r));
      a.labelStep = Int(r, 1, 3);
      a.count = Int(r, 0, 20);
      a.tickCount = Int(r, 0, 20);
      a.fontSize = Int(r, 0, 30);
      a.text = Colour(r);
      a.line = Colour(r);
      a.fontStyle = Int(r, 0, 15);
      a.lineStyle = rmc::LineStyle(Int(r, 0, 3));
      a.caption = Text(r);
      // With 5 labels, a start of 0 allows ends 1 to 5 and a start of 5 only 5. The end is at
      // least 1, and an empty list is left out because it would ask Int for 1 to 0.
      if (!a.labels.empty() && Coin(r)) {
        a.rangeFrom = Int(r, 0, int(a.labels.size()));
        a.rangeTo = Int(r, std::max(a.rangeFrom, 1), int(a.labels.size()));
      }
    }
    if ((g.hasXAxis = Coin(r))) {
      g.xAxis.side = Coin(r) ? rmc::Side::Top : rmc::Side::Bottom;
      g.xAxis.min = Real(r);
      g.xAxis.max = Real(r);
      if (g.xAxis.min > g.xAxis.max) std::swap(g.xAxis.min, g.xAxis.max);
      g.xAxis.ticks = Int(r, 0, 30);
      g.xAxis.decimals = Int(r, 0, 4);
      g.xAxis.caption = Text(r);
    }
    if ((g.hasLegend = Coin(r))) {
      g.legend.side = rmc::Side(Int(r, 1, 4));
      for (int k = Int(r, 0, 6); k > 0; --k) g.legend.labels.push_back(Text(r));
      g.legend.fontSize = Int(r, 0, 30);
      g.legend.text = Colour(r);
      g.legend.bg = Colour(r);
      g.legend.border = Coin(r);
    }
    for (int k = Int(r, 0, 3); k > 0; --k) {
      rmc::Series s;
      for (int n = Int(r, 0, 40); n > 0; --n) s.values.push_back(Real(r));
      for (int n = Int(r, 0, 10); n > 0; --n) s.barColors.push_back(Colour(r));
      s.style = rmc::BarStyle(Int(r, 1, 9));
      s.lucent = Coin(r);
      s.color = Colour(r);
      s.horizontal = Coin(r);
      s.valueLabels = Coin(r);
      s.outline = Coin(r);
      s.dataAxis = Int(r, 0, 1);
      if (!s.values.empty() && Coin(r)) {
        s.rangeFrom = Int(r, 0, int(s.values.size()));
        s.rangeTo = Int(r, std::max(s.rangeFrom, 1), int(s.values.size()));
      }
      // The other series types and their fields.
      s.type = rmc::SeriesType(Int(r, 0, 5));
      // Needs the type set just before, as IsRound judges the series itself.
      if (rmc::IsRound(s))
        for (double& v : s.values) v = std::fabs(v);
      // One x for each value, so the two lists have equal length.
      if (s.type == rmc::SeriesType::Xy)
        for (size_t n = s.values.size(); n > 0; --n) s.xValues.push_back(Real(r));
      s.name = Coin(r) ? Text(r) : "";
      for (int n = Int(r, 0, 5); n > 0; --n) s.pointLabels.push_back(Text(r));
      s.startAngle = Int(r, -360, 360);
      s.explode = Int(r, 0, 6);
      s.hole = Int(r, 0, 90);
      s.labels = rmc::ValueLabel(Int(r, 0, 3));
      s.lineWidth = Int(r, 0, 20);
      const int lineStyles[] = {0, 1, 2, 3, 4, 6};
      s.lineStyle = rmc::LineStyle(lineStyles[Int(r, 0, 5)]);
      s.marker = rmc::Marker(Int(r, 0, 4));
      s.markerSize = Int(r, 0, 50);
      s.smooth = Coin(r);
      g.series.push_back(s);
    }
    // The members of version 3: one bar type for the region's bars, a logarithmic data
    // axis (over values above 0 only) and a way of fitting labels.
    const rmc::BarType barType = rmc::BarType(Int(r, 1, 3));
    // One draw for the region, since a file that mixes bar types in a region is refused.
    for (rmc::Series& s : g.series) s.barType = barType;
    if (g.hasLabelAxis) g.labelAxis.fit = rmc::LabelFit(Int(r, 0, 4));
    if (g.hasDataAxis && Coin(r)) {
      rmc::DataAxis& a = g.dataAxis;
      a.scale = rmc::AxisScale::Log;
      // Limits of 0 and 0 stay; others become positive and ordered: exponent 3 and factor 5 give 8
      // to 40.
      if (!(a.min == 0 && a.max == 0)) {
        a.min = std::ldexp(1.0, Int(r, -20, 20));
        a.max = a.min * Int(r, 2, 100000);
      }
      // Turns 0 into 0.5 and -3 into 3.5, because the reader refuses 0 on a logarithmic axis.
      for (rmc::Series& s : g.series)
        for (double& v : s.values) v = std::fabs(v) + 0.5;
    }
    c.regions.push_back(g);
  }
  return c;
}

}  // namespace testmodel
