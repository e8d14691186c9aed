// LayoutSeries: the layout of the series types beside bars (pie, donut, line, area,
// xy) and of a region's legend. Called by Layout.cpp's region layout; pure functions.
// Portable: no Windows header.
#pragma once

#include "rmchart/Layout.h"

namespace rmc {

// True when some series of the region has the type.
bool HasSeriesType(const Region& r, const char* type);
// The region is drawn as a pie or donut: its first series is one.
bool IsRoundRegion(const Region& r);

// Takes the legend's room from the side of area it sits at and fills g.legend's
// rectangles; returns what is left for the plot. Without a legend, area unchanged.
RectF PlaceLegend(const Region& r, const RectF& area, RegionGeom& g);
void DrawLegend(const Region& r, const RegionGeom& g, Scene& s);

// Decimals of every slice's share in a chart, so that "5.0%" does not stand beside
// "40%": one when some slice with its share written is above 0 and below 10 %, else none.
int PercentDecimals(const Chart& c);
// The first round series of the region, filling area round its centre; shares are
// written with percentDecimals decimals.
void LayoutRound(const Region& r, const RectF& area, int percentDecimals, RegionGeom& g, Scene& s);

// The x axis of xy series: its room below (or above) the plot, taken from plot.
RectF MakeRoomForXAxis(const Region& r, const RectF& plot, const RectF& inner);
// Range and ticks of the x axis into g (g.plot set); gridlines at the x ticks.
void LayoutXGrid(const Region& r, RegionGeom& g, Scene& s);
// The x axis line, tick labels and caption.
void LayoutXAxis(const Region& r, const RegionGeom& g, const RectF& inner, Scene& s);

// Line, area and xy series on the plot of g (axes, slots and plot set); a series
// with more visible values than budget is drawn decimated.
void LayoutLineSeries(const Region& r, RegionGeom& g, size_t budget, Scene& s);

}  // namespace rmc
