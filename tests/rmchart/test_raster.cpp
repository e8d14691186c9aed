// The renderer's raster steps on plain pixel buffers: colour mixing, gradient
// stops, compositing, bilinear resampling, fast rectangle fills, marker coverage
// and marker stamping. Buffers are premultiplied 0xAARRGGBB, rows top-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "rmchart/model/Color.h"
#include "rmchart/render/Raster.h"
#include "tests/rmchart/Pixels.h"
#include "tests/support/ThreadWorkers.h"

namespace {

using pixels::SamePixels;
using rmc::Fill;
using rmc::Marker;
using rmc::PointF;
using rmc::RectF;

// The three colours are opaque, so their straight and premultiplied forms are the same number; one
// constant can serve as a fill, a background and an expected pixel.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu, kRed = 0xFFFF0000u;

// A width x height buffer of one colour.
struct Buffer {
  // The sides are widened to size_t before they are multiplied, so the product is not formed in
  // int.
  Buffer(int w, int h, uint32_t c) : width(w), height(h), px(size_t(w) * size_t(h), c) {}
  // Rows lie one after another without padding, so in a 4 x 3 buffer (1, 2) is element 2 * 4 + 1 =
  // 9. Nothing checks the range: x and y must lie inside the buffer.
  uint32_t& At(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
  int width, height;
  std::vector<uint32_t> px;
};

// A pixel and the colour expected there. The position goes straight to Buffer::At, so it must be
// inside the buffer under test.
struct Probe {
  int x, y;
  uint32_t color;
};

// Every probe has its colour, and every other pixel is still `background`.
void ExpectPixels(Buffer& b, const std::vector<Probe>& probes, uint32_t background) {
  // The expected picture is built whole and compared pixel by pixel, so a stray write far from the
  // probes fails too. An empty probe list therefore says that nothing was drawn; of two probes at
  // one place the later counts.
  Buffer want(b.width, b.height, background);
  for (const Probe& p : probes) want.At(p.x, p.y) = p.color;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) EXPECT_EQ(b.At(x, y), want.At(x, y)) << "at (" << x << ", " << y << ")";
}

TEST(Raster, WholeAcceptsOnlyValuesWithinAThousandthOfAPixel) {
  // 3.0005 and 2.9995 are half a thousandth off, one on each side of 3, so a test that only cut
  // off the fraction would fail on the second. The negative values check that the sign makes no
  // difference.
  const struct {
    float v;
    bool whole;
  } cases[] = {{3.0f, true},   {3.0005f, true}, {2.9995f, true}, {-2.0f, true},
               {3.01f, false}, {0.5f, false},   {-1.5f, false}};
  for (const auto& c : cases) EXPECT_EQ(rmc::Whole(c.v), c.whole) << c.v;
}

TEST(Raster, LerpMixesEveryChannelRoundedAndClamped) {
  // Channels mix on their own, with no weighting by alpha: in the last case alpha, red and green
  // each go half way between 0 and 255, 127.5, and round to 0x80, while blue is 0 on both sides.
  const struct {
    uint32_t a, b;
    float t;
    uint32_t want;
  } cases[] = {
      {0xFF000000u, kWhite, 0.0f, 0xFF000000u},
      {0xFF000000u, kWhite, 1.0f, kWhite},
      {0xFF000000u, kWhite, 0.5f, 0xFF808080u},  // 127.5 rounds up
      {0xFF000000u, kWhite, 2.0f, kWhite},       // past the end: clamped, not wrapped
      {0xFF000000u, kWhite, -1.0f, 0xFF000000u},
      {0x00FF0000u, 0xFF00FF00u, 0.5f, 0x80808000u},  // alpha mixes like the colours
  };
  for (const auto& c : cases)
    EXPECT_EQ(rmc::Lerp(c.a, c.b, c.t), c.want) << std::hex << c.a << " " << c.b << " t=" << c.t;
}

TEST(Raster, StopColorFollowsTheGradientsStops) {
  // StopColor is given t, not a point, so the end points of these gradients do not enter the
  // results. A quarter of the way to red is 0.25 * 255 = 63.75, hence 0x40. With three stops the
  // middle one sits at 0.5, so t = 0.75 is half way from green to blue, 0x80 of each.
  const Fill two = Fill::Linear({0, 0}, {0, 10}, 0xFF000000u, kRed);
  const Fill three = Fill::Linear3({0, 0}, {0, 10}, kRed, 0xFF00FF00u, kBlue);
  const struct {
    const char* name;
    Fill f;
    float t;
    uint32_t want;
  } cases[] = {
      {"two stops, a quarter", two, 0.25f, 0xFF400000u},
      {"two stops, before the start", two, -1.0f, 0xFF000000u},
      {"two stops, past the end", two, 2.0f, kRed},
      {"three stops, at the middle one", three, 0.5f, 0xFF00FF00u},
      {"three stops, between the last two", three, 0.75f, 0xFF008080u},
      {"three stops, before the middle", three, 0.25f, 0xFF808000u},
      {"solid", Fill::Solid(0xFF123456u), 0.7f, 0xFF123456u},
  };
  for (const auto& c : cases) EXPECT_EQ(rmc::StopColor(c.f, c.t), c.want) << c.name;
}

TEST(Raster, SourceOverOfStraightAndPremultipliedColours) {
  // The flag speaks of the source alone; the destination and the result are premultiplied either
  // way, which is why half red on nothing gives 0x80800000. In the last case 128 * 191 / 255 =
  // 95.87 counts as 95, so alpha is 0x40 + 95 = 0x9F; rounding to nearest would give 0xA0 and
  // fail.
  const struct {
    const char* name;
    bool premultiplied;
    uint32_t src, dst, want;
  } cases[] = {
      {"opaque replaces", false, 0xFF112233u, 0xFF445566u, 0xFF112233u},
      {"clear keeps", false, 0x00FFFFFFu, 0xFF102030u, 0xFF102030u},
      {"half red on blue", false, 0x80FF0000u, kBlue, 0xFF80007Fu},
      {"half red on nothing", false, 0x80FF0000u, 0x00000000u, 0x80800000u},
      {"premultiplied opaque replaces", true, 0xFF112233u, 0xFF445566u, 0xFF112233u},
      {"premultiplied clear keeps", true, 0x00000000u, 0xFF102030u, 0xFF102030u},
      {"premultiplied half red on blue", true, 0x80800000u, kBlue, 0xFF80007Fu},
      {"premultiplied on half-covered", true, 0x40202020u, 0x80808080u, 0x9F7F7F7Fu},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.premultiplied ? rmc::OverPremultiplied(c.src, c.dst) : rmc::Over(c.src, c.dst), c.want)
        << c.name;
}

TEST(Raster, ResampleBilinearSamplesPixelCentresClampedAtTheEdges) {
  // The same value fills the output before the call, so a pixel left unwritten shows up as well as
  // one mixed with the padding.
  constexpr uint32_t kPad = 0xDEADBEEFu;  // past a row's end: must never be read
  const struct {
    // The stride counts pixels, not bytes. A target pixel's centre is scaled back to the source:
    // doubling two pixels to four puts target 1 at 1.5 / 2 - 0.5 = 0.25, which gives 0.25 * 255 =
    // 0x40, and target 0 at -0.25, held at the first pixel. Halving puts target 0 at 0.5, the mean
    // of 0x00 and 0x80.
    const char* name;
    int sw, sh, stride;
    std::vector<uint32_t> src;
    int w, h;
    std::vector<uint32_t> want;
  } cases[] = {
      {"same size copies, skipping the padding",
       3,
       2,
       4,
       {1, 2, 3, kPad, 4, 5, 6, kPad},
       3,
       2,
       {1, 2, 3, 4, 5, 6}},
      {"doubled: quarter steps, the ends held",
       2,
       1,
       2,
       {0xFF000000u, kWhite},
       4,
       1,
       {0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, kWhite}},
      {"one pixel spread over all", 1, 1, 1, {0x80402010u}, 3, 2, std::vector<uint32_t>(6, 0x80402010u)},
      {"halved: pairs averaged",
       4,
       1,
       4,
       {0xFF000000u, 0xFF808080u, kWhite, kWhite},
       2,
       1,
       {0xFF404040u, kWhite}},
      {"vertical doubled",
       1,
       2,
       1,
       {0xFF000000u, kWhite},
       1,
       4,
       {0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, kWhite}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> out(size_t(c.w) * size_t(c.h), kPad);
    rmc::ResampleBilinear(c.src.data(), c.sw, c.sh, c.stride, out.data(), c.w, c.h);
    EXPECT_EQ(out, c.want) << c.name;
  }
}

TEST(Raster, CompositeOverPlacesPixelsClippedToTheBuffer) {
  // Opaque red, clear, half red (premultiplied), opaque green.
  const std::vector<uint32_t> src = {kRed, 0x00000000u, 0x80800000u, 0xFF00FF00u};
  // The source is 2 x 2, read row by row, and (bx, by) is where its top left pixel lands. At (-1,
  // -1) just the green pixel at its bottom right reaches the buffer, as (0, 0); at (3, 2) just the
  // red one does. The clear pixel is not listed in the first case because (2, 1) must stay blue.
  const struct {
    const char* name;
    int bx, by;
    std::vector<Probe> changed;
  } cases[] = {
      {"inside", 1, 1, {{1, 1, kRed}, {1, 2, 0xFF80007Fu}, {2, 2, 0xFF00FF00u}}},
      {"off the top left", -1, -1, {{0, 0, 0xFF00FF00u}}},
      {"off the bottom right", 3, 2, {{3, 2, kRed}}},
      {"wholly outside", 4, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(4, 3, kBlue);
    rmc::CompositeOver(src.data(), 2, 2, c.bx, c.by, b.px.data(), b.width, b.height);
    ExpectPixels(b, c.changed, kBlue);
  }
}

// RectF holds a corner and a size, not two corners. An outline of 0 stands for no outline, and the
// kind is left at the item's default.
rmc::ShapeItem RectShape(RectF r, Fill f, uint32_t outline = 0) {
  rmc::ShapeItem s;
  s.rect = r;
  s.fill = f;
  s.outline = outline;
  return s;
}

TEST(Raster, FastFillLeavesTheShapesItCannotFillUntouched) {
  rmc::ShapeItem ellipse = RectShape({0, 0, 80, 40}, Fill::Solid(kRed));
  ellipse.kind = rmc::ShapeItem::Kind::Ellipse;
  // A solid 80 x 40 rectangle without an outline is filled in the next test, so each case here has
  // a property of its own that makes FastFill decline: its kind, outline, position, size or
  // gradient direction.
  const struct {
    const char* name;
    rmc::ShapeItem s;
  } cases[] = {
      {"an ellipse", ellipse},
      {"an outlined rectangle", RectShape({0, 0, 80, 40}, Fill::Solid(kRed), 0xFF000000u)},
      {"a rectangle off whole pixels", RectShape({0.5f, 0, 79, 40}, Fill::Solid(kRed))},
      {"a small rectangle", RectShape({0, 0, 40, 40}, Fill::Solid(kRed))},
      {"a diagonal gradient", RectShape({0, 0, 80, 40}, Fill::Linear({0, 0}, {80, 40}, kRed, kBlue))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(80, 40, kWhite);
    // Returning false is half of the promise: the decision has to fall before the first pixel is
    // written, or a shape drawn afterwards by other means would lie over a partial fill. A
    // translucent one would then be composited twice.
    EXPECT_FALSE(rmc::FastFill(c.s, b.px.data(), b.width, b.height));
    ExpectPixels(b, {}, kWhite);
  }
}

TEST(Raster, FastFillFillsSolidAndStraightGradientsClipped) {
  // Gradients are taken at pixel centres: row 0 of 40 is at 0.5 / 40, and 0.0125 * 255 = 3.19
  // gives 0x03; column 0 of 80 gives 1.59, rounded to 0x02. The rectangle starting at -10 and 30
  // high ends at 20, so row 19 is its last red one and row 20 stays white.
  const struct {
    const char* name;
    rmc::ShapeItem s;
    std::vector<Probe> probes;
    bool rowsAlike;  // every pixel of a probe's row has its colour
  } cases[] = {
      {"solid, the whole buffer",
       RectShape({0, 0, 80, 40}, Fill::Solid(0xFF102030u)),
       {{0, 0, 0xFF102030u}, {79, 39, 0xFF102030u}},
       true},
      {"translucent over white",
       RectShape({0, 0, 80, 40}, Fill::Solid(0x80FF0000u)),
       {{40, 20, 0xFFFF7F7Fu}},
       true},
      {"hanging off the top left",
       RectShape({-10, -10, 100, 30}, Fill::Solid(kRed)),
       {{0, 0, kRed}, {0, 19, kRed}, {0, 20, kWhite}, {79, 39, kWhite}},
       true},
      {"wholly outside", RectShape({100, 0, 100, 40}, Fill::Solid(kRed)), {{79, 0, kWhite}}, true},
      {"vertical gradient: rows at their centres",
       RectShape({0, 0, 80, 40}, Fill::Linear({0, 0}, {0, 40}, 0xFF000000u, kRed)),
       {{0, 0, 0xFF030000u}, {0, 39, 0xFFFC0000u}},
       true},
      {"horizontal gradient: columns at their centres",
       RectShape({0, 0, 80, 40}, Fill::Linear({0, 0}, {80, 0}, 0xFF000000u, kRed)),
       {{0, 0, 0xFF020000u}, {79, 0, 0xFFFD0000u}, {0, 39, 0xFF020000u}, {79, 39, 0xFFFD0000u}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(80, 40, kWhite);
    // A rectangle wholly outside the buffer also counts as filled: true means that nothing is left
    // to draw, not that pixels changed.
    EXPECT_TRUE(rmc::FastFill(c.s, b.px.data(), b.width, b.height));
    for (const Probe& p : c.probes) {
      EXPECT_EQ(b.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
      // Across a horizontal gradient the colours of a row differ, so there the probes stand alone.
      // In the other cases the whole row is compared, which catches a fill that stops short at the
      // right.
      if (!c.rowsAlike) continue;
      for (int x = 0; x < b.width; ++x) EXPECT_EQ(b.At(x, p.y), p.color) << "row " << p.y << " at " << x;
    }
  }
}

TEST(Raster, CoverageCountsTheSubsamplesInsideTheShape) {
  // dx and dy run from the marker's centre to the pixel's. For r = 3 the circle's edge halves the
  // pixel at 3, but the square ends near 2.5: the pixel at 2 is wholly inside, the one at 3 wholly
  // outside and the one at 2.5 half covered.
  const struct {
    Marker shape;
    float dx, dy, r, want;
  } cases[] = {
      {Marker::Circle, 0, 0, 3, 1.0f},      {Marker::Circle, 10, 0, 3, 0.0f},
      {Marker::Circle, 3, 0, 3, 0.5f},      {Marker::None, 0, 0, 3, 0.0f},
      {Marker::Square, 2, 0, 3, 1.0f},      {Marker::Square, 3, 0, 3, 0.0f},
      {Marker::Square, 2.5f, 0, 3, 0.5f},   {Marker::Diamond, 2, 0, 2, 0.375f},
      {Marker::Triangle, 0, -4, 4, 0.125f},  // the apex points up
      {Marker::Triangle, 0, 3, 4, 0.75f},    // the base is cut at 0.8 r
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(rmc::Coverage(c.shape, c.dx, c.dy, c.r), c.want)
        << "shape " << int(c.shape) << " at (" << c.dx << ", " << c.dy << ") r " << c.r;
}

// Builds the item for both stamping tests. An outline of 0 means no ring, and the clip is a corner
// and a size in buffer pixels.
rmc::MarkersItem Markers(std::vector<PointF> centres, Marker shape, float size, uint32_t fill,
                         uint32_t outline, RectF clip) {
  rmc::MarkersItem m;
  m.centres = std::move(centres);
  m.shape = shape;
  m.size = size;
  m.fill = fill;
  m.outline = outline;
  m.clip = clip;
  return m;
}

TEST(Raster, StampMarkersDrawsEachCentreClippedAndComposited) {
  const RectF all{0, 0, 20, 20}, corner{0, 0, 5, 5};
  // The size is a width, not a radius: a circle of 5 at x = 10 fills 12 and leaves 15 alone.
  // Translucent black at alpha 128 leaves 127 of white's 255, and a second stamp leaves 127 * 127
  // / 255 = 63, or 0x3F; dropping the repeated centre would give 0x7F instead.
  const struct {
    const char* name;
    rmc::MarkersItem m;
    std::vector<Probe> probes;
  } cases[] = {
      {"an opaque circle",
       Markers({{10, 10}}, Marker::Circle, 5, kBlue, 0, all),
       {{10, 10, kBlue}, {12, 10, kBlue}, {15, 10, kWhite}, {0, 0, kWhite}}},
      {"a centre rounded to the nearest pixel",
       Markers({{10.4f, 9.6f}}, Marker::Square, 1, kBlue, 0, all),
       {{10, 10, kBlue}, {11, 10, kWhite}, {10, 9, kWhite}}},
      {"a centre outside the clip",
       Markers({{10, 10}}, Marker::Circle, 5, kBlue, 0, corner),
       {{10, 10, kWhite}, {4, 4, kWhite}}},
      {"cut at the clip",
       Markers({{4, 4}}, Marker::Circle, 5, kBlue, 0, corner),
       {{4, 4, kBlue}, {5, 4, kWhite}, {4, 5, kWhite}}},
      {"translucent twice darkens twice",
       Markers({{10, 10}, {10, 10}}, Marker::Circle, 5, 0x80000000u, 0, all),
       {{10, 10, 0xFF3F3F3Fu}}},
      {"opaque twice is opaque once",
       Markers({{10, 10}, {10, 10}}, Marker::Circle, 5, kBlue, 0, all),
       {{10, 10, kBlue}}},
      {"a ring: outline at the edge, fill inside",
       Markers({{10, 10}}, Marker::Circle, 9, kBlue, kRed, all),
       {{10, 10, kBlue}, {14, 10, kRed}, {6, 10, kRed}}},
      {"no shape", Markers({{10, 10}}, Marker::None, 5, kBlue, 0, all), {{10, 10, kWhite}}},
      {"no size", Markers({{10, 10}}, Marker::Circle, 0, kBlue, 0, all), {{10, 10, kWhite}}},
      {"a clip past the buffer",
       Markers({{19, 19}}, Marker::Circle, 9, kBlue, 0, {-50, -50, 200, 200}),
       {{19, 19, kBlue}, {16, 19, kBlue}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(20, 20, kWhite);
    rmc::StampMarkers(c.m, b.px.data(), b.width, b.height);
    // Just the probes are compared here, since a marker's edge pixels are partly covered and have
    // blended colours that the table does not list.
    for (const Probe& p : c.probes) EXPECT_EQ(b.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace

// A dense cloud of opaque markers is stamped last to first, skipping the hidden ones,
// tile by tile: the picture must be the one stamping first to last gives (within
// rounding), also where centres repeat, markers reach past the clip and across tiles,
// and sprites are wider than one eight-pixel word of the opaque mask. Four pixels at a
// time (SSE2) and pixel by pixel give the same pixels, and so do tiles stamped on
// several threads and memory kept from another cloud; the centres known to lie on
// pixels of their own are listed in parts, one a thread.
TEST(Raster, ADenseCloudOfMarkersLooksAsStampedInOrder) {
  const int w = 200, h = 150;
  rmc::StampScratch kept;  // from case to case: other sprites, clips and tiles
  const struct {
    const char* name;
    Marker shape;
    float size;
    uint32_t outline;
    RectF clip;
    int rounding;  // the most a channel may differ: integer compositing in the other order
  } cases[] = {
      {"circles with a ring", Marker::Circle, 7, 0xFF102060u, {10, 10, 180, 130}, 2},
      {"small circles", Marker::Circle, 5, 0xFF102060u, {10, 10, 180, 130}, 3},
      {"wide squares", Marker::Square, 21, 0, {10, 10, 180, 130}, 2},
      {"wide diamonds with a ring, clip at the buffer's edges",
       Marker::Diamond,
       17,
       0xFF102060u,
       {0, 0, 200, 150},
       3},
      {"triangles, clip past the buffer", Marker::Triangle, 11, 0xFF102060u, {-20, 5, 300, 200}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fill has full alpha, as the cases' rings do. Leaving out hidden markers depends on that:
    // under a translucent marker the lower ones would still show through.
    rmc::MarkersItem m = Markers({}, c.shape, c.size, 0xFF2040C0u, c.outline, c.clip);
    // The fixed seed gives the same cloud in every case and on every run, so a failure can be
    // repeated.
    uint32_t seed = 3;
    for (int i = 0; i < 60000; ++i) {
      // The unsigned product wraps, which is the generator's modulus. Bits 8 to 23 are used
      // because the lowest bits of such a generator repeat after few steps. The quotient stays
      // below 1, but x can come near enough to 200 to round to a pixel just past the buffer.
      seed = seed * 1103515245u + 12345u;
      const float x = float(seed >> 8 & 0xFFFF) / 65536.0f * 200;
      seed = seed * 1103515245u + 12345u;
      const float y = float(seed >> 8 & 0xFFFF) / 65536.0f * 150;
      m.centres.push_back({x, y});
    }
    // The copy is taken before anything is stamped, so both pictures start from the same opaque
    // grey.
    std::vector<uint32_t> dense(size_t(w) * h, 0xFFF0F0F0u), ordered = dense;
    rmc::StampMarkers(m, dense.data(), w, h);
    std::vector<uint32_t> again(dense.size(), 0xFFF0F0F0u), byPixel = again;
    // From the second case on, the scratch still holds what the case before left in it. A stale
    // sprite or tile would make this picture differ from the one stamped without a scratch.
    rmc::StampMarkers(m, again.data(), w, h, &kept);
    EXPECT_TRUE(SamePixels(again, dense, w));
    rmc::StampScratch plain;
    plain.pixelByPixel = true;
    rmc::StampMarkers(m, byPixel.data(), w, h, &plain);
    EXPECT_TRUE(SamePixels(byPixel, dense, w));
    // The scratch keeps a bare pointer to the workers, so they are declared first and are
    // destroyed after it.
    testworkers::ThreadWorkers threads;
    rmc::StampScratch shared;
    shared.workers = &threads;
    std::vector<uint32_t> atOnce(dense.size(), 0xFFF0F0F0u);
    rmc::StampMarkers(m, atOnce.data(), w, h, &shared);
    EXPECT_TRUE(SamePixels(atOnce, dense, w));
    // One centre a pixel, listed in parts: as the same centres listed in one.
    rmc::MarkersItem distinct = m;
    std::set<std::pair<int, int>> taken;
    distinct.centres.clear();
    // The first centre on a pixel is kept and later ones are dropped. The pixel comes from
    // rmc::PixelOf instead of a rounding written here, so that the test and the library agree on
    // which centres share one.
    for (const rmc::PointF& p : m.centres)
      if (taken.insert({rmc::PixelOf(p.x), rmc::PixelOf(p.y)}).second) distinct.centres.push_back(p);
    // The flag is the caller's promise that no two centres share a pixel, so it is set once the
    // repeats are gone. The picture must still equal the full cloud's, because opaque repeats on
    // one pixel count once.
    distinct.distinct = true;
    std::vector<uint32_t> inParts(dense.size(), 0xFFF0F0F0u);
    rmc::StampMarkers(distinct, inParts.data(), w, h, &shared);
    EXPECT_TRUE(SamePixels(inParts, dense, w));
    // The reference: the first centre at each pixel, stamped in order in sets small
    // enough for the first-to-last way.
    const int x0 = std::max(0, int(c.clip.x)), y0 = std::max(0, int(c.clip.y));
    // The clip is cut to the buffer, with right and bottom exclusive: the clip from -20, 300 wide,
    // becomes columns 0 to 199.
    const int x1 = std::min(w, int(c.clip.Right())), y1 = std::min(h, int(c.clip.Bottom()));
    std::vector<bool> seen(size_t(w) * h);
    std::vector<rmc::PointF> firsts;
    for (const rmc::PointF& p : m.centres) {
      const long x = std::lround(p.x), y = std::lround(p.y);
      // The range tests come before the lookup, because a centre outside the buffer would index
      // past `seen` or into another row.
      if (x < x0 || y < y0 || x >= x1 || y >= y1 || seen[size_t(y) * w + size_t(x)]) continue;
      seen[size_t(y) * w + size_t(x)] = true;
      firsts.push_back(p);
    }
    // 60000 centres on 30000 pixels are two a pixel on average, so about 86 in 100 pixels are hit:
    // some 20000 in the smallest clip of 180 x 130. Far fewer would make the comparison below
    // prove little.
    ASSERT_GT(firsts.size(), 15000u);
    for (size_t at = 0; at < firsts.size(); at += 5000) {
      rmc::MarkersItem part = m;
      part.centres.assign(firsts.begin() + ptrdiff_t(at),
                          firsts.begin() + ptrdiff_t(std::min(at + 5000, firsts.size())));
      // The parts go onto the same buffer one after another, so a later part lies over an earlier
      // one just as in a single pass.
      rmc::StampMarkers(part, ordered.data(), w, h);
    }
    int worst = 0;
    size_t changed = 0;
    for (size_t i = 0; i < dense.size(); ++i) {
      for (int sh : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(int(dense[i] >> sh & 0xFF) - int(ordered[i] >> sh & 0xFF)));
      // Counted on the reference picture; the bound on `worst` then carries the result over to the
      // dense one.
      changed += ordered[i] != 0xFFF0F0F0u;
    }
    EXPECT_LE(worst, c.rounding);
    EXPECT_GT(changed, size_t((x1 - x0) * (y1 - y0) / 2));  // the cloud covers the clip
    // Pixel (5, 5) is outside the clip just in the cases whose clip starts at 10; in the others it
    // is inside the clip or level with its first row, so it proves nothing there.
    if (x0 > 5 && y0 > 5) {
      EXPECT_EQ(dense[5 * w + 5], 0xFFF0F0F0u);  // outside the clip nothing changes
    }
  }
}

namespace {

rmc::PolylineItem Line(std::vector<PointF> points, float width, uint32_t color) {
  rmc::PolylineItem l;
  l.points = std::move(points);
  l.width = width;
  l.color = color;
  // Set for all lines built here, so the refusals in the last test come from the line's other
  // properties and not from a missing flag.
  l.columns = true;
  return l;
}

// A probe's colour for a pixel the pen covers only partly: neither white nor the line's colour.
constexpr uint32_t kPartly = 0x00000001u;

// A pixel of the line's colour at `cover` of full strength over white.
uint32_t Mix(uint32_t color, float cover) {
  // Half cover is 127.5, which lround takes up to alpha 128; blue over white then comes to
  // 0xFF7F7FFF. WithAlpha replaces the colour's own alpha, so `color` is passed opaque and a
  // line's translucency goes into `cover`.
  return rmc::Over(rmc::WithAlpha(color, uint32_t(std::lround(cover * 255))), kWhite);
}

}  // namespace

// A line cut to the pixel columns, stroked straight into the buffer: which rows of
// which columns its pen covers, and how much, at the ends, the joins and the edges.
TEST(Raster, StrokeColumnsCoversThePensRowsInEachColumn) {
  // A pen 2 wide at y = 10 spans 9 to 11, rows 9 and 10; at 10.5 it spans 9.5 to 11.5, so rows 9
  // and 11 get half. Without antialiasing a pixel's centre decides: at 10.25 the pen ends at
  // 11.25, short of row 11's centre at 11.5. The see-through line crosses column 10 three times
  // yet must be composited once.
  const struct {
    const char* name;
    rmc::PolylineItem line;
    bool antialias;
    std::vector<Probe> probes;
  } cases[] = {
      {"level on a pixel edge: two whole rows, flat ends",
       Line({{5, 10}, {30, 10}}, 2, kBlue),
       true,
       {{5, 9, kBlue},
        {5, 10, kBlue},
        {29, 9, kBlue},
        {29, 10, kBlue},
        {5, 8, kWhite},
        {5, 11, kWhite},
        {4, 10, kWhite},
        {30, 10, kWhite}}},
      {"level on a pixel centre: a whole row between two halves",
       Line({{5, 10.5f}, {30, 10.5f}}, 2, kBlue),
       true,
       {{12, 10, kBlue},
        {12, 9, Mix(kBlue, 0.5f)},
        {12, 11, Mix(kBlue, 0.5f)},
        {12, 8, kWhite},
        {12, 12, kWhite}}},
      {"a column's run of rows: whole in its column, half in each neighbour",
       Line({{10.5f, 5}, {10.5f, 20}, {11.5f, 12}}, 2, kBlue),
       true,
       {{10, 5, kBlue},
        {10, 19, kBlue},
        {10, 4, kWhite},
        {9, 12, Mix(kBlue, 0.5f)},
        {8, 12, kWhite},
        {10, 21, kWhite}}},
      {"a round join: the corner's outer pixel partly covered; a flat end",
       Line({{5, 10}, {15, 10}, {15, 25}}, 4, kBlue),
       true,
       {{13, 8, kBlue}, {16, 11, kBlue}, {16, 8, kPartly}, {15, 24, kBlue}, {15, 25, kWhite}}},
      {"without antialiasing, whole pixels only",
       Line({{5, 10.25f}, {30, 10.25f}}, 2, kBlue),
       false,
       {{12, 9, kBlue}, {12, 10, kBlue}, {12, 11, kWhite}, {12, 8, kWhite}}},
      {"see-through where segments overlap: the colour once",
       Line({{10.5f, 5}, {10.6f, 20}, {10.7f, 6}, {10.8f, 19}}, 2, 0x80FF0000u),
       true,
       {{10, 12, Mix(0xFFFF0000u, 128 / 255.0f)}}},
      {"past the buffer: cut to it",
       Line({{-50, -40}, {20, 15}, {90, 70}}, 3, kBlue),
       true,
       {{20, 15, kBlue}, {0, 0, kBlue}, {0, 20, kWhite}, {30, 5, kWhite}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(40, 30, kWhite);
    ASSERT_TRUE(rmc::StrokeColumns(c.line, c.antialias, b.px.data(), b.width, b.height));
    for (const Probe& p : c.probes) {
      // kPartly is a sign for the test and is not compared as a colour. The check names kBlue, so
      // a probe of this sort belongs on a blue line.
      if (p.color == kPartly) {
        EXPECT_NE(b.At(p.x, p.y), kWhite) << "at (" << p.x << ", " << p.y << ")";
        EXPECT_NE(b.At(p.x, p.y), kBlue) << "at (" << p.x << ", " << p.y << ")";
      } else {
        EXPECT_EQ(b.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
      }
    }
    if (!c.antialias) {
      // Any third colour would be a blend, which a stroke without antialiasing must not leave.
      for (uint32_t px : b.px) EXPECT_TRUE(px == kWhite || px == kBlue) << std::hex << px;
    }
  }
}

// A decimated series: in every pixel column from its first to its last point some
// pixel has the line's full colour (no gap between columns), and every pixel the
// line touches lies within the pen's reach of the column's extremes.
TEST(Raster, StrokeColumnsLeavesNoColumnOfALongSeriesOut) {
  std::vector<PointF> pts;
  uint32_t seed = 5;
  // The bounds start inverted, so the first point in a column sets both of them.
  std::vector<float> lo(200, 1e9f), hi(200, -1e9f);
  for (int x = 0; x < 200; ++x)
    for (int k = 0; k < 4; ++k) {
      seed = seed * 1103515245u + 12345u;
      const float y = 20 + float(seed >> 8 & 0xFFFF) / 65536.0f * 110;
      // Four points a column, at 0.1, 0.35, 0.6 and 0.85, keep x rising, which StrokeColumns
      // requires. With y from 20 to below 130 the pen stays clear of the buffer's top and bottom,
      // so no cut at an edge hides an error.
      pts.push_back({float(x) + 0.1f + 0.25f * float(k), y});
      lo[size_t(x)] = std::min(lo[size_t(x)], y);
      hi[size_t(x)] = std::max(hi[size_t(x)], y);
    }
  Buffer b(200, 150, kWhite);
  ASSERT_TRUE(rmc::StrokeColumns(Line(pts, 2, kRed), true, b.px.data(), b.width, b.height));
  for (int x = 0; x < 200; ++x) {
    int full = 0;
    for (int y = 0; y < 150; ++y) {
      full += b.At(x, y) == kRed;
      if (b.At(x, y) == kWhite) continue;
      // Lines to the neighbours reach into the column too: their extremes count.
      float top = lo[size_t(x)], bottom = hi[size_t(x)];
      for (int n : {x - 1, x + 1})
        if (n >= 0 && n < 200) top = std::min(top, lo[size_t(n)]), bottom = std::max(bottom, hi[size_t(n)]);
      // The pen is 2 wide and reaches 1 past its points. A touched pixel must overlap that band:
      // its lower edge y + 1 may not lie above top - 1, nor its upper edge y below bottom + 1.
      EXPECT_GE(float(y) + 1, top - 1) << x << "," << y;
      EXPECT_LE(float(y), bottom + 1) << x << "," << y;
    }
    EXPECT_GT(full, 0) << "column " << x;
  }
}

TEST(Raster, StrokeColumnsLeavesOtherLinesToTheRenderer) {
  rmc::PolylineItem dashed = Line({{1, 1}, {30, 20}}, 2, kBlue);
  dashed.style = rmc::LineStyle::Dash;
  // The points with NAN have rising x, so a check of the order alone would let them through. The
  // line running back goes from x = 30 to 20, and a single point has no segment to stroke.
  const struct {
    const char* name;
    rmc::PolylineItem line;
  } cases[] = {
      {"dashed", dashed},
      {"running back", Line({{1, 1}, {30, 20}, {20, 25}}, 2, kBlue)},
      {"not finite", Line({{1, 1}, {NAN, 20}, {30, 25}}, 2, kBlue)},
      {"one point", Line({{1, 1}}, 2, kBlue)},
      {"no width", Line({{1, 1}, {30, 20}}, 0, kBlue)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(40, 30, kWhite);
    EXPECT_FALSE(rmc::StrokeColumns(c.line, true, b.px.data(), b.width, b.height));
    // As with FastFill, a refusal must leave the buffer as it was, so that the line can be drawn
    // another way on a clean background.
    ExpectPixels(b, {}, kWhite);
  }
}
