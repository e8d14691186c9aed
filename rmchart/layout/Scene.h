// Scene: what a chart looks like at one size, in pixels: filled shapes (solid or
// linear gradient), lines with dash styles, text runs and pictures, in drawing order.
// Made by the layout, drawn by the renderer. Colours here are resolved ARGB.
// Portable: no Windows header.
//
// Classes in this file: PointF, RectF, Fill, ShapeItem, LineItem, PolylineItem, MarkersItem,
// TextItem, ImageItem, Scene.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "model/Model.h"

namespace rmc {

struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};

// The pixel a coordinate lies on, floor(v + 0.5) (exact: float to double and the sum
// are), wherever one pixel is chosen for a point: the layout keeping one point a pixel
// and the renderer stamping a marker agree. Past a billion pixels (or NaN), INT_MIN.
inline int PixelOf(float v) {
  const double t = double(v) + 0.5;
  if (!(t >= -1e9 && t <= 1e9)) return INT_MIN;
#if defined(__i386__)
  // i686 code converts with the x87 unit, which changes its control word twice for
  // every std::floor or int(): the sum with 1.5 * 2^52, stored, has the integer
  // nearest t in its last bits instead, and that is one too many where above t.
  volatile double sum = t + 6755399441055744.0;
  const double stored = sum;
  int32_t r;
  std::memcpy(&r, &stored, sizeof r);
  return r - (double(r) > t);
#else
  return int(std::floor(t));
#endif
}

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  bool Empty() const { return !(w > 0 && h > 0); }
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const RectF&) const = default;
};

// A solid colour (one stop) or a linear gradient of up to three stops along from -> to.
struct Fill {
  struct Stop {
    float pos = 0;
    uint32_t color = 0;
  };
  int stopCount = 1;
  Stop stops[3];
  PointF from, to;

  static Fill Solid(uint32_t c) {
    Fill f;
    f.stops[0] = {0, c};
    return f;
  }
  static Fill Linear(PointF a, PointF b, uint32_t c0, uint32_t c1) {
    Fill f;
    f.stopCount = 2;
    f.stops[0] = {0, c0};
    f.stops[1] = {1, c1};
    f.from = a;
    f.to = b;
    return f;
  }
  static Fill Linear3(PointF a, PointF b, uint32_t c0, uint32_t c1, uint32_t c2) {
    Fill f = Linear(a, b, c0, c2);
    f.stopCount = 3;
    f.stops[1] = {0.5f, c1};
    f.stops[2] = {1, c2};
    return f;
  }
  uint32_t First() const { return stops[0].color; }
};

struct ShapeItem {
  enum class Kind { Rect, Ellipse, Quad, Polygon } kind = Kind::Rect;
  RectF rect;                  // Rect and Ellipse
  PointF quad[4];              // Quad, in order round the outline
  std::vector<PointF> points;  // Polygon (pie slices, areas), in order round the outline
  Fill fill;
  uint32_t outline = 0;  // alpha 0: no outline
  float outlineWidth = 1;
};

struct LineItem {
  PointF a, b;
  uint32_t color = 0;
  float width = 1;
  LineStyle style = LineStyle::Solid;
};

// Connected line segments through points (a line series; smooth lines come sampled).
struct PolylineItem {
  std::vector<PointF> points;
  uint32_t color = 0;
  float width = 1;
  LineStyle style = LineStyle::Solid;
  // A series cut to the pixel columns: left to right, several points a column. The
  // renderer may draw it as the pixel columns its pen covers (StrokeColumns).
  bool columns = false;
};

// Many markers of one look, centred on points and clipped to a rectangle: one item
// for a whole series, so a million-point scatter is one entry, not a million.
struct MarkersItem {
  std::vector<PointF> centres;
  bool distinct = false;  // no two centres lie on one pixel (PixelOf)
  Marker shape = Marker::Circle;
  float size = 7;  // pixels across
  uint32_t fill = 0, outline = 0;
  RectF clip;
};

struct TextItem {
  RectF box;
  std::string text;  // UTF-8; "\n" separates lines
  float sizePx = 12;
  int fontStyle = 0;  // 1 bold, 2 italic, 4 underline
  uint32_t color = 0;
  Align hAlign = Align::Centre;
  Align vAlign = Align::Centre;  // Left = top, Right = bottom
  bool rotated = false;          // read bottom to top (a caption beside a vertical axis)
  // Wider than its box: cut to the box's width, ending with "\u2026" at the box's end
  // (texts without it are shown whole, past their box).
  bool ellipsis = false;
  // Turned anticlockwise by this many degrees round the box's anchor: the middle of its
  // left edge (hAlign Left), of its right edge (Right) or its centre (a turned axis label).
  float angle = 0;
};

struct ImageItem {
  RectF box;
  std::string path;
  bool tiled = false;
};

using SceneItem = std::variant<ShapeItem, LineItem, TextItem, ImageItem, PolylineItem, MarkersItem>;

struct Scene {
  int width = 0, height = 0;
  std::string font;
  bool antialias = true;
  uint32_t clear = 0xFFFFFFFFu;
  std::vector<SceneItem> items;
};

}  // namespace rmc
