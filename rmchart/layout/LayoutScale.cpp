// ScaleLayout: a layout made at 96 DPI scaled to device pixels at another DPI.
// Edges that are sharp at 96 DPI stay sharp: axis-aligned edges of rectangles
// and pictures are rounded to whole pixels, and a straight line gets a whole
// width placed on whole pixels. Texts, round shapes, slanted lines and points
// are scaled as they are. Portable: no Windows header.
#include <algorithm>
#include <cmath>
#include <variant>

#include "layout/Layout.h"

namespace rmc {

namespace {

class Scaler {
 public:
  explicit Scaler(float scale) : s_(scale) {}

  float Len(float v) const { return v * s_; }
  PointF Point(PointF p) const { return {p.x * s_, p.y * s_}; }
  float Edge(float v) const { return std::round(v * s_); }

  // Both edges on whole pixels; a side that would shrink to nothing is scaled as it is.
  RectF Rect(RectF r) const {
    RectF out{r.x * s_, r.y * s_, r.w * s_, r.h * s_};
    const float x0 = Edge(r.x), x1 = Edge(r.Right()), y0 = Edge(r.y), y1 = Edge(r.Bottom());
    if (x1 > x0 || r.w <= 0) out.x = x0, out.w = x1 - x0;
    if (y1 > y0 || r.h <= 0) out.y = y0, out.h = y1 - y0;
    return out;
  }

  // A stroke of width w centred on c across its length, at least one pixel.
  float StrokeWidth(float w) const { return std::max(1.0f, std::round(w * s_)); }
  // The centre of a stroke of width w at c, such that it covers whole pixels.
  float StrokeCentre(float c, float w) const { return Edge(c - w / 2) + StrokeWidth(w) / 2; }

  // A rectangle with an outline: the outline's bands on whole pixels.
  RectF OutlinedRect(RectF r, float w) const {
    const float sw = StrokeWidth(w);
    const float x0 = StrokeCentre(r.x, w), y0 = StrokeCentre(r.y, w);
    const float x1 = Edge(r.Right() + w / 2) - sw / 2, y1 = Edge(r.Bottom() + w / 2) - sw / 2;
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  }

  void Fill(rmc::Fill& f) const {
    f.from = Point(f.from);
    f.to = Point(f.to);
  }

  void operator()(ShapeItem& it) const {
    Fill(it.fill);
    const bool outlined = (it.outline >> 24) != 0;
    switch (it.kind) {
      case ShapeItem::Kind::Rect:
        it.rect = outlined ? OutlinedRect(it.rect, it.outlineWidth) : Rect(it.rect);
        break;
      case ShapeItem::Kind::Ellipse:
        it.rect = {it.rect.x * s_, it.rect.y * s_, it.rect.w * s_, it.rect.h * s_};
        break;
      case ShapeItem::Kind::Quad:
        for (PointF& p : it.quad) p = Point(p);
        break;
      case ShapeItem::Kind::Polygon:
        for (PointF& p : it.points) p = Point(p);
        break;
    }
    it.outlineWidth = it.kind == ShapeItem::Kind::Rect ? StrokeWidth(it.outlineWidth) : Len(it.outlineWidth);
  }

  void operator()(LineItem& l) const {
    if (l.a.x == l.b.x || l.a.y == l.b.y) {
      const bool vertical = l.a.x == l.b.x && l.a.y != l.b.y;
      if (vertical) {
        l.a.x = l.b.x = StrokeCentre(l.a.x, l.width);
        l.a.y = Edge(l.a.y);
        l.b.y = Edge(l.b.y);
      } else {
        l.a.y = l.b.y = StrokeCentre(l.a.y, l.width);
        l.a.x = Edge(l.a.x);
        l.b.x = Edge(l.b.x);
      }
      l.width = StrokeWidth(l.width);
      return;
    }
    l.a = Point(l.a);
    l.b = Point(l.b);
    l.width = Len(l.width);
  }

  void operator()(TextItem& t) const {
    t.box = {t.box.x * s_, t.box.y * s_, t.box.w * s_, t.box.h * s_};
    t.sizePx = Len(t.sizePx);
  }

  void operator()(ImageItem& im) const { im.box = Rect(im.box); }

  void operator()(PolylineItem& l) const {
    for (PointF& p : l.points) p = Point(p);
    l.width = Len(l.width);
  }

  void operator()(MarkersItem& m) const {
    for (PointF& p : m.centres) p = Point(p);
    m.distinct = false;  // two centres may round to one pixel at the new size
    m.size = Len(m.size);
    m.clip = Rect(m.clip);
  }

  void Region(RegionGeom& g) const {
    for (RectF* r : {&g.rect, &g.caption, &g.footer, &g.plot, &g.legend.rect}) *r = Rect(*r);
    for (TickGeom& t : g.dataTicks) t.pos = Len(t.pos);
    for (TickGeom& t : g.xTicks) t.pos = Len(t.pos);
    for (SlotGeom& sl : g.slots) sl.rect = Rect(sl.rect);
    for (auto& series : g.bars)
      for (BarGeom& b : series) b.rect = Rect(b.rect);
    for (SliceGeom& sl : g.slices) {
      sl.centre = Point(sl.centre);
      sl.radius = Len(sl.radius);
      sl.innerRadius = Len(sl.innerRadius);
    }
    for (auto& series : g.points)
      for (PointF& p : series) p = Point(p);
    for (LegendGeom::Entry& e : g.legend.entries) {
      e.swatch = Rect(e.swatch);
      e.text = Rect(e.text);
    }
  }

 private:
  float s_;
};

}  // namespace

void ScaleLayout(ChartLayout& layout, float scale) {
  if (!(scale > 0) || scale == 1.0f) return;
  const Scaler s(scale);
  for (RegionGeom& g : layout.regions) s.Region(g);
  for (SceneItem& item : layout.scene.items) std::visit(s, item);
}

}  // namespace rmc
