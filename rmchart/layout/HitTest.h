// HitTest: what lies under a pixel of a laid-out chart (a bar, a pie or donut slice,
// a point of a line, area or xy series, or only its region), and the text a tooltip
// shows for it. Pure functions over the model and the geometry it was drawn with.
// Portable: no Windows header.
//
// Classes in this file: Hit.
#pragma once

#include <string>
#include <vector>

#include "layout/Layout.h"
#include "model/Model.h"

namespace rmc {

// The kinds are RMC_HIT_* of rmchart.h.
enum class HitKind : int { None = 0, Region = 1, Bar = 2, Slice = 3, Point = 4 };

struct Hit {
  HitKind kind = HitKind::None;
  int region = 0, series = 0, point = 0;  // 1-based; 0 = none
  double value = 0, x = 0;                // the value (and x value of an xy point)
};

// How near the mouse a point of a line, area or xy series must be, in pixels (or
// within its marker, when that is larger).
inline constexpr float kHitRadius = 5;

// The thing drawn on top at pixel (x, y): regions later in the chart lie over earlier
// ones, points over bars. Geometry is the layout's regions for the model; a series
// changed since (fewer values) finds no point past its values.
Hit HitTest(const Chart& c, const std::vector<RegionGeom>& geometry, float x, float y);

// "label: value" of a bar, slice or point (the category's label, the slice's name,
// else the series' name; an xy point gives x and y); empty for other hits.
std::string HitText(const Chart& c, const std::vector<RegionGeom>& geometry, const Hit& h);

}  // namespace rmc
