// ChartNames: the names that chart files give the model's enum values, shared by
// the reader (ChartReader.cpp) and the writer (ChartFile.cpp). Each table is
// indexed by the enum's code; an empty name marks a code that has no value.
// Portable: no Windows header.
#pragma once

#include <cstddef>

namespace rmc::names {

inline constexpr const char* kCtrlStyles[] = {"flat",     "flat-shadow", "3d",
                                              "3d-light", "picture",     "tiled-picture"};
inline constexpr const char* kSides[] = {"", "left", "right", "top", "bottom"};
inline constexpr const char* kLineStyles[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot", "", "none"};
inline constexpr const char* kBarStyles[] = {
    "",   "flat",        "flat-gradient-1", "flat-gradient-2",   "hover", "column-flat",
    "3d", "3d-gradient", "column-3d",       "column-3d-gradient"};
inline constexpr const char* kGradients[] = {"none", "vertical", "horizontal"};
inline constexpr const char* kBiColors[] = {"none", "data-axis", "label-axis", "both"};
inline constexpr const char* kAligns[] = {"left", "centre", "right"};
inline constexpr const char* kMarkers[] = {"none", "circle", "square", "diamond", "triangle"};
inline constexpr const char* kSeriesTypes[] = {"bar", "pie", "donut", "line", "area", "xy"};
inline constexpr const char* kValueLabels[] = {"none", "percent", "value", "name-percent"};
inline constexpr const char* kAxisScales[] = {"linear", "log"};
inline constexpr const char* kLabelFits[] = {"step", "wrap", "turn-45", "turn-90", "auto"};
inline constexpr const char* kNumberStyles[] = {"auto", "fixed", "exponent"};

template <size_t N>
const char* NameOf(const char* const (&table)[N], int v) {
  return v >= 0 && size_t(v) < N ? table[v] : "";
}

}  // namespace rmc::names
