// DenseCloud: a scatter of more points than the plot has pixels. Here: its thresholds,
// the memory its layout and its stamping work in, and what the owner of a chart's
// lifetime lends both: threads and memory kept from one draw to the next (the
// megabytes of a million points, which taken from the system afresh cost a page fault
// every 4 KB, microseconds each under Wine); and the layout's placement of its points
// (FirstPerPixel: DenseCloud.cpp holds its grid and its first-point-per-pixel passes,
// in order and on workers, each with its SSE2 twin; FirstPerPixelListed on the other
// axes). The stamping is a raster kernel
// (StampMarkers, render/Raster.cpp). Portable: no Windows header.
//
// Classes in this file: LayoutAid, StampScratch, DrawAid, DensePlot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/Scene.h"
#include "platform/Workers.h"

namespace rmc {

// Opaque markers at more centres than this are a dense cloud: stamped from the last to
// the first, the hidden ones skipped, in a StampScratch.
inline constexpr size_t kDenseMarkers = 20000;
// A dense scatter of more values than this is placed on workers at once (the pool's
// threads start one after another: below, one thread is as fast).
inline constexpr size_t kParallelValues = 100000;

// What a caller that lays out a chart again and again lends the layout: threads to
// place a dense scatter's points on at once, and the memory that takes.
struct LayoutAid {
  Workers* workers = nullptr;  // not owned
  std::vector<uint32_t> cells, kept;
  std::vector<uint8_t> seen;
  // Room for a dense scatter's points: the caller may give back the markers' centres
  // of the last layout's scene here.
  std::vector<PointF> points;
};

// The memory StampMarkers works in for a dense cloud, kept between draws.
struct StampScratch {
  std::vector<uint32_t> seen;
  std::vector<std::vector<uint32_t>> tiles;
  // A tile's layer and mask, one for each worker.
  struct Tile {
    std::vector<uint8_t> opaque;
    std::vector<uint32_t> layer;
  };
  std::vector<Tile> buffers;
  // Threads the tiles are stamped on at once; none: on the caller's alone. Not owned.
  Workers* workers = nullptr;
  // Pixel by pixel even where the processor has SSE2 (the two give the same pixels).
  bool pixelByPixel = false;
};

// One bundle of workers and lent memory for the layout and the render of one chart,
// owned with the chart (its window, or the chart without one) and handed to both.
struct DrawAid {
  explicit DrawAid(Workers* w = nullptr) { SetWorkers(w); }
  void SetWorkers(Workers* w) {
    layout.workers = w;
    stamp.workers = w;
  }
  // After the scene is drawn: the largest cloud's centres make room for the next
  // layout's. Without a cloud of many markers, the memory kept for one goes back.
  void KeepFrom(Scene& drawn);

  LayoutAid layout;
  StampScratch stamp;
};

struct RegionGeom;

namespace layout {

// What the placement of a dense scatter reads of a region's geometry: the ranges of
// its x and data axes, its plot and its rectangle, in pixels.
struct DensePlot {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  RectF plot, rect;
};

// The first point at each whole pixel of a dense scatter on linear axes (no line,
// opaque markers) of the values [first, last) of xs and ys, in their order; on aid's
// workers at once beyond kParallelValues values, with the same points in the same
// order.
void FirstPerPixel(const DensePlot& plot, const double* xs, const double* ys, size_t first, size_t last,
                   LayoutAid* aid, std::vector<PointF>& pts);
// The same on the axes FirstPerPixel's linear grid does not hold for (a logarithmic
// data axis, a horizontal region) of the values inside g's axes, each point placed as
// every point of the region is (XToPx, ValueToPx), in their order and with the index
// of each one's value; points past the region's pixels all stay.
void FirstPerPixelListed(const RegionGeom& g, const double* xs, const double* ys, size_t first, size_t last,
                         std::vector<PointF>& pts, std::vector<size_t>& index);

}  // namespace layout

}  // namespace rmc
