// The renderer's raster steps on plain pixel buffers: colour mixing, gradient
// stops, compositing, bilinear resampling, fast rectangle fills, marker coverage
// and marker stamping. Buffers are premultiplied 0xAARRGGBB, rows top-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "rmchart/Raster.h"

namespace {

using rmc::Fill;
using rmc::Marker;
using rmc::PointF;
using rmc::RectF;

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu, kRed = 0xFFFF0000u;

// A width x height buffer of one colour.
struct Buffer {
  Buffer(int w, int h, uint32_t c) : width(w), height(h), px(size_t(w) * size_t(h), c) {}
  uint32_t& At(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
  int width, height;
  std::vector<uint32_t> px;
};

struct Probe {
  int x, y;
  uint32_t color;
};

// Every probe has its colour, and every other pixel is still `background`.
void ExpectPixels(Buffer& b, const std::vector<Probe>& probes, uint32_t background) {
  Buffer want(b.width, b.height, background);
  for (const Probe& p : probes) want.At(p.x, p.y) = p.color;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) EXPECT_EQ(b.At(x, y), want.At(x, y)) << "at (" << x << ", " << y << ")";
}

TEST(Raster, WholeAcceptsOnlyValuesWithinAThousandthOfAPixel) {
  const struct {
    float v;
    bool whole;
  } cases[] = {{3.0f, true},   {3.0005f, true}, {2.9995f, true}, {-2.0f, true},
               {3.01f, false}, {0.5f, false},   {-1.5f, false}};
  for (const auto& c : cases) EXPECT_EQ(rmc::Whole(c.v), c.whole) << c.v;
}

TEST(Raster, LerpMixesEveryChannelRoundedAndClamped) {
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
  constexpr uint32_t kPad = 0xDEADBEEFu;  // past a row's end: must never be read
  const struct {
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
    EXPECT_FALSE(rmc::FastFill(c.s, b.px.data(), b.width, b.height));
    ExpectPixels(b, {}, kWhite);
  }
}

TEST(Raster, FastFillFillsSolidAndStraightGradientsClipped) {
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
    EXPECT_TRUE(rmc::FastFill(c.s, b.px.data(), b.width, b.height));
    for (const Probe& p : c.probes) {
      EXPECT_EQ(b.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
      if (!c.rowsAlike) continue;
      for (int x = 0; x < b.width; ++x) EXPECT_EQ(b.At(x, p.y), p.color) << "row " << p.y << " at " << x;
    }
  }
}

TEST(Raster, CoverageCountsTheSubsamplesInsideTheShape) {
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
    for (const Probe& p : c.probes) EXPECT_EQ(b.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace

// A dense cloud of opaque markers is stamped last to first, skipping the hidden ones:
// the picture must be the one stamping first to last gives (within rounding), also
// where centres repeat and markers reach past the clip.
TEST(Raster, ADenseCloudOfMarkersLooksAsStampedInOrder) {
  const int w = 200, h = 150;
  rmc::MarkersItem m;
  m.shape = rmc::Marker::Circle;
  m.size = 7;
  m.fill = 0xFF2040C0u;
  m.outline = 0xFF102060u;
  m.clip = {10, 10, 180, 130};
  uint32_t seed = 3;
  for (int i = 0; i < 60000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float x = float(seed >> 8 & 0xFFFF) / 65536.0f * 200;
    seed = seed * 1103515245u + 12345u;
    const float y = float(seed >> 8 & 0xFFFF) / 65536.0f * 150;
    m.centres.push_back({x, y});
  }
  std::vector<uint32_t> dense(size_t(w) * h, 0xFFF0F0F0u), ordered = dense;
  rmc::StampMarkers(m, dense.data(), w, h);
  // The reference: the first centre at each pixel, stamped in order in sets small
  // enough for the first-to-last way.
  std::vector<bool> seen(size_t(w) * h);
  std::vector<rmc::PointF> firsts;
  for (const rmc::PointF& p : m.centres) {
    const long x = std::lround(p.x), y = std::lround(p.y);
    if (x < 10 || y < 10 || x >= 190 || y >= 140 || seen[size_t(y) * w + size_t(x)]) continue;
    seen[size_t(y) * w + size_t(x)] = true;
    firsts.push_back(p);
  }
  ASSERT_GT(firsts.size(), 15000u);
  for (size_t at = 0; at < firsts.size(); at += 5000) {
    rmc::MarkersItem part = m;
    part.centres.assign(firsts.begin() + ptrdiff_t(at),
                        firsts.begin() + ptrdiff_t(std::min(at + 5000, firsts.size())));
    rmc::StampMarkers(part, ordered.data(), w, h);
  }
  int worst = 0;
  size_t changed = 0;
  for (size_t i = 0; i < dense.size(); ++i) {
    for (int s : {0, 8, 16, 24})
      worst = std::max(worst, std::abs(int(dense[i] >> s & 0xFF) - int(ordered[i] >> s & 0xFF)));
    changed += ordered[i] != 0xFFF0F0F0u;
  }
  EXPECT_LE(worst, 2);
  EXPECT_GT(changed, size_t(180 * 130 / 2));  // the cloud covers the clip
  EXPECT_EQ(dense[5 * w + 5], 0xFFF0F0F0u);   // outside the clip nothing changes
}
