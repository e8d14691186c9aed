// Marks and labels that fit, in the layout: value labels that keep every digit inside
// the plot and stand out from what lies behind them, legend entries that never
// overlap, category labels cut inside their share of the region, pie labels outside
// the slices too thin for them. On the charts of tests/rmchart/data/extreme/marks-*.rmc,
// at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/layout/LayoutKit.h"
#include "rmchart/model/Color.h"
#include "rmchart/rmchart.h"

namespace {

// A value label keeps every digit it writes: the number format may group
// thousands or shorten to fewer digits with an exponent, but the text drawn reads
// back as the value, within half a unit of its last digit.
bool ReadsAs(const std::string& text, double value) {
  std::string plain;
  for (char ch : text)
    if (ch != ',') plain += ch;
  char* end = nullptr;
  const double read = std::strtod(plain.c_str(), &end);
  if (plain.empty() || end != plain.c_str() + plain.size()) return false;
  const size_t e = plain.find_first_of("eE");
  const std::string mantissa = plain.substr(0, e);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(plain.c_str() + e + 1);
  return std::abs(read - value) <= 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-12);
}

double ReadError(const std::string& text, double value) {
  std::string plain;
  for (char ch : text)
    if (ch != ',') plain += ch;
  return std::abs(std::strtod(plain.c_str(), nullptr) - value);
}

using rmc::RectF;
using rmc::layout::TextBoxWidth;
using rmc::layout::TextExtent;
using rmc::layout::TextFace;

constexpr float kSlack = 0.5f;  // pixels a rectangle may pass another by rounding

rmc::Chart Load(const std::string& name) {
  rmc::Chart c;
  std::string error;
  EXPECT_EQ(rmc::LoadChartFile(std::string(RMC_TEST_DATA) + "/extreme/" + name, c, &error), RMC_OK) << error;
  return c;
}

// The chart at a DPI: its size in device pixels as rmcrender makes it.
rmc::ChartLayout LayoutAt(rmc::Chart c, int dpi) {
  c.width = c.width * dpi / 96;
  c.height = c.height * dpi / 96;
  return rmc::LayoutChart(c, dpi);
}

std::vector<rmc::TextItem> Texts(const rmc::ChartLayout& l) {
  std::vector<rmc::TextItem> out;
  for (const rmc::SceneItem& item : l.scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item)) out.push_back(*t);
  return out;
}

bool Inside(const RectF& in, const RectF& out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.Right() <= out.Right() + kSlack &&
         in.Bottom() <= out.Bottom() + kSlack;
}

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.Right() - kSlack && b.x < a.Right() - kSlack && a.y < b.Bottom() - kSlack &&
         b.y < a.Bottom() - kSlack;
}

// Where a level or turned text's glyphs stand in its box, by the layout's measure.
RectF Ink(const rmc::TextItem& t) {
  float len = TextExtent(t.text, t.sizePx, t.fontStyle, TextFace::Tahoma);
  const float high = t.sizePx, boxLen = t.rotated ? t.box.h : t.box.w;
  // Along the text: from the near end of the box (bottom for a turned text), after the
  // margin; a text cut with an ellipsis fills its box from the near end.
  const float margin = t.sizePx / 6;
  const bool cut = t.ellipsis && len > boxLen - 2 * margin;
  if (cut) len = boxLen - 2 * margin;
  const float from = t.hAlign == rmc::Align::Left || cut ? margin
                     : t.hAlign == rmc::Align::Right     ? boxLen - margin - len
                                                         : (boxLen - len) / 2;
  if (t.rotated) return {t.box.x + (t.box.w - high) / 2, t.box.Bottom() - from - len, high, len};
  return {t.box.x + from, t.box.y + (t.box.h - high) / 2, len, high};
}

uint32_t Luma(uint32_t c) { return (rmc::Red(c) * 3 + rmc::Green(c) * 6 + rmc::Blue(c)) / 10; }

int Contrast(uint32_t a, uint32_t b) { return std::abs(int(Luma(a)) - int(Luma(b))); }

class Marks : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Dpis, Marks, ::testing::Values(96, 144), [](const ::testing::TestParamInfo<int>& i) {
  return "dpi" + std::to_string(i.param);
});

// Each bar's value written whole (every digit of 1e9 and 1e12), its glyphs inside the
// plot and clear of every other label, in a colour that stands out from the bar or
// the grid behind it.
TEST_P(Marks, ValueLabelsKeepEveryDigitInsideThePlot) {
  for (const char* name : {"marks-value-labels-huge.rmc", "marks-value-labels-horizontal.rmc",
                           "marks-value-labels-dark-grid.rmc"}) {
    SCOPED_TRACE(name);
    const rmc::Chart c = Load(name);
    const rmc::ChartLayout l = LayoutAt(c, GetParam());
    const rmc::Region& r = c.regions[0];
    const rmc::RegionGeom& g = l.regions[0];
    const uint32_t grid = rmc::ResolveColor(r.grid.color, 0xFFFFFFFFu);
    std::vector<RectF> inks;
    for (size_t si = 0; si < r.series.size(); ++si)
      for (const rmc::BarGeom& b : g.bars[si]) {
        const double value = r.series[si].values[b.index];
        const std::string text = std::to_string(value);
        std::vector<rmc::TextItem> found;
        for (const rmc::TextItem& t : Texts(l))
          if (t.fontStyle == 1 && ReadsAs(t.text, value)) found.push_back(t);
        ASSERT_FALSE(found.empty()) << "no label reads " << text;
        // The label that reads nearest this value (a shortened "1e9" reads 1.23e9 too);
        // of labels that read alike, the one nearest this bar.
        const auto distance = [&](const rmc::TextItem& t) {
          const RectF i = Ink(t);
          return std::abs(i.x + i.w / 2 - (b.rect.x + b.rect.w / 2)) +
                 std::abs(i.y + i.h / 2 - (b.rect.y + b.rect.h / 2));
        };
        const auto nearer = [&](const rmc::TextItem& a, const rmc::TextItem& z) {
          const double ea = ReadError(a.text, value), ez = ReadError(z.text, value);
          return ea != ez ? ea < ez : distance(a) < distance(z);
        };
        const rmc::TextItem& t = *std::min_element(found.begin(), found.end(), nearer);
        const RectF ink = Ink(t);
        EXPECT_TRUE(Inside(ink, g.plot))
            << text << " at " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h;
        const bool onBar = b.rect.Contains(ink.x + ink.w / 2, ink.y + ink.h / 2);
        EXPECT_GT(Contrast(t.color, onBar ? b.color : grid), 100)
            << text << std::hex << " colour " << t.color;
        inks.push_back(ink);
      }
    for (size_t i = 0; i < inks.size(); ++i)
      for (size_t k = i + 1; k < inks.size(); ++k)
        EXPECT_FALSE(Overlap(inks[i], inks[k])) << i << " and " << k;
  }
}

// Entries side by side never overlap: each entry's swatch and text box lie inside the
// legend apart from every other; a text box holds its text as drawn unless the legend
// had to narrow its entries (then the text is cut with an ellipsis); every entry of
// a long list finds a place in more columns.
TEST_P(Marks, LegendEntriesStandApartAndHoldTheirTexts) {
  struct Case {
    const char* file;
    size_t entries;
    bool whole;  // every text fits its box uncut
  };
  for (const Case& k :
       {Case{"marks-legend-wide-names.rmc", 5, true}, Case{"marks-legend-long-name.rmc", 2, false},
        Case{"marks-legend-many.rmc", 32, false}}) {
    SCOPED_TRACE(k.file);
    const rmc::ChartLayout l = LayoutAt(Load(k.file), GetParam());
    const rmc::LegendGeom& lg = l.regions[0].legend;
    ASSERT_EQ(lg.entries.size(), k.entries);
    std::vector<RectF> rects;
    for (const auto& e : lg.entries) {
      const RectF whole{e.swatch.x, std::min(e.swatch.y, e.text.y), e.text.Right() - e.swatch.x,
                        std::max(e.swatch.Bottom(), e.text.Bottom()) - std::min(e.swatch.y, e.text.y)};
      EXPECT_TRUE(Inside(whole, lg.rect)) << e.label;
      rects.push_back(whole);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << lg.entries[i].label << " and " << lg.entries[j].label;
    for (const rmc::TextItem& t : Texts(l))
      for (const auto& e : lg.entries)
        if (t.text == e.label && t.box == e.text) {
          EXPECT_TRUE(t.ellipsis) << "a text wider than its box is cut";
          if (k.whole) {
            EXPECT_GE(t.box.w + kSlack, TextBoxWidth(t.text, t.sizePx, 0, TextFace::Tahoma)) << t.text;
          }
        }
  }
}

// A long category label beside horizontal bars takes at most a third of the region
// and is cut with an ellipsis inside it; level labels under vertical bars stay inside
// the region, the longest cut to its share.
TEST_P(Marks, LongCategoryLabelsAreCutInsideTheirShareOfTheRegion) {
  {
    const rmc::ChartLayout l = LayoutAt(Load("marks-labels-long-horizontal.rmc"), GetParam());
    const rmc::RegionGeom& g = l.regions[0];
    EXPECT_LE(g.plot.x - g.rect.x, g.rect.w / 3 + 20);
    EXPECT_GT(g.plot.w, g.rect.w / 2);
    size_t labels = 0;
    for (const rmc::TextItem& t : Texts(l)) {
      if (t.box.Right() > g.plot.x) continue;  // the labels are left of the plot
      ++labels;
      EXPECT_GE(t.box.x, g.rect.x - kSlack) << t.text;
      if (TextBoxWidth(t.text, t.sizePx, t.fontStyle, TextFace::Tahoma) > t.box.w) {
        EXPECT_TRUE(t.ellipsis) << t.text;
      }
    }
    EXPECT_EQ(labels, 3u);
  }
  const rmc::ChartLayout l = LayoutAt(Load("marks-labels-long-step.rmc"), GetParam());
  const rmc::RegionGeom& g = l.regions[0];
  size_t labels = 0;
  std::vector<RectF> inks;
  for (const rmc::TextItem& t : Texts(l)) {
    if (t.box.y < g.plot.Bottom()) continue;  // the labels are below the plot
    ++labels;
    EXPECT_TRUE(Inside(t.box, g.rect)) << t.text;
    inks.push_back(Ink(t));
    if (TextBoxWidth(t.text, t.sizePx, t.fontStyle, TextFace::Tahoma) > t.box.w) {
      EXPECT_TRUE(t.ellipsis) << t.text;
    }
  }
  EXPECT_GE(labels, 2u);
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t k = i + 1; k < inks.size(); ++k) EXPECT_FALSE(Overlap(inks[i], inks[k])) << i << " " << k;
}

float Degrees(rmc::PointF c, float x, float y) {
  const float a = std::atan2(x - c.x, c.y - y) * 180.0f / 3.14159265f;
  return a < 0 ? a + 360 : a;
}

bool InSlice(const rmc::SliceGeom& s, float x, float y) {
  const float d = std::hypot(x - s.centre.x, y - s.centre.y);
  const float a = std::fmod(Degrees(s.centre, x, y) - s.start + 720.0f, 360.0f);
  return d <= s.radius && d >= s.innerRadius && a <= s.sweep;
}

// A label inside its slice has its glyphs inside the slice; one that does not fit
// stands outside the pie, inside the area, clear of its neighbours.
TEST_P(Marks, PieLabelsStandInsideTheirSliceOrOutsideThePie) {
  for (const char* name :
       {"marks-pie-thin-exploded.rmc", "marks-pie-thin-names.rmc", "marks-donut-50-slices.rmc"}) {
    SCOPED_TRACE(name);
    const rmc::ChartLayout l = LayoutAt(Load(name), GetParam());
    const rmc::RegionGeom& g = l.regions[0];
    ASSERT_FALSE(g.slices.empty());
    std::vector<RectF> outside;
    size_t inside = 0;
    for (const rmc::TextItem& t : Texts(l)) {
      const RectF ink = Ink(t);
      const float cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
      // The slice of that label under the text's middle, if any: several may write the same.
      bool labelled = false;
      auto slice = g.slices.end();
      for (auto sl = g.slices.begin(); sl != g.slices.end(); ++sl)
        if (!sl->label.empty() && sl->label == t.text) {
          labelled = true;
          if (InSlice(*sl, cx, cy)) slice = sl;
        }
      if (!labelled) continue;
      if (slice != g.slices.end()) {
        ++inside;
        for (auto [x, y] : {std::pair{ink.x, ink.y}, std::pair{ink.Right(), ink.y},
                            std::pair{ink.x, ink.Bottom()}, std::pair{ink.Right(), ink.Bottom()}})
          EXPECT_TRUE(InSlice(*slice, x, y)) << t.text << " passes its slice's edge";
      } else {
        EXPECT_TRUE(Inside(ink, g.plot)) << t.text;
        EXPECT_GE(std::hypot(cx - g.slices[0].centre.x, cy - g.slices[0].centre.y), g.slices[0].radius)
            << t.text;
        outside.push_back(ink);
      }
    }
    for (size_t i = 0; i < outside.size(); ++i)
      for (size_t k = i + 1; k < outside.size(); ++k)
        EXPECT_FALSE(Overlap(outside[i], outside[k])) << i << " " << k;
    if (std::string(name) == "marks-pie-thin-exploded.rmc") {
      EXPECT_EQ(inside, 2u);  // the two wide slices
      EXPECT_EQ(outside.size(), 3u);
    }
  }
}

// Separators between slices leave a slice its colour: none starts nearer the centre
// than where the narrower of its two slices is a few pixels wide, so they do not meet
// in a white star, and none stands beside a slice under a few pixels wide at the rim.
TEST_P(Marks, SeparatorsLeaveThinSlicesTheirColour) {
  for (const char* name :
       {"marks-pie-50-slices.rmc", "marks-donut-50-slices.rmc", "marks-pie-thin-exploded.rmc"}) {
    SCOPED_TRACE(name);
    const rmc::ChartLayout l = LayoutAt(Load(name), GetParam());
    const rmc::RegionGeom& g = l.regions[0];
    const float scale = float(GetParam()) / 96;
    size_t lines = 0;
    for (const rmc::SceneItem& item : l.scene.items) {
      const auto* p = std::get_if<rmc::PolylineItem>(&item);
      if (!p || p->points.size() != 2) continue;
      // Separators run out from the centre; a short arc of the rim has two points too.
      const rmc::PointF c = g.slices[0].centre;
      const float from = std::hypot(p->points[0].x - c.x, p->points[0].y - c.y);
      if (std::hypot(p->points[1].x - c.x, p->points[1].y - c.y) - from < 1) continue;
      ++lines;
      // The slice whose end it lies along, and the next.
      const float at = Degrees(c, p->points[1].x, p->points[1].y);
      size_t k = 0;
      float best = 360;
      for (size_t i = 0; i < g.slices.size(); ++i) {
        const float d =
            std::fabs(std::fmod(g.slices[i].start + g.slices[i].sweep - at + 540.0f, 360.0f) - 180.0f);
        if (d < best) best = d, k = i;
      }
      const rmc::SliceGeom& a = g.slices[k];
      const rmc::SliceGeom& b = g.slices[(k + 1) % g.slices.size()];
      const float narrower = std::min(a.sweep, b.sweep) * 3.14159265f / 180;
      EXPECT_GE(narrower * from + 0.01f, 3 * p->width)
          << "a separator covers a slice " << narrower * from << " px wide";
      EXPECT_GE(from + 0.01f, std::max(a.innerRadius, 2.0f * scale));
    }
    EXPECT_GT(lines, 2u);
  }
}

// The layout's measure: the widest line of a text, more for bold than for regular,
// and never less in the widest face than in Tahoma.
TEST(TextExtent, WidestLineBoldAndFaces) {
  const float px = 12;
  EXPECT_FLOAT_EQ(TextExtent("ab\r\nlonger line\nc", px, 0, TextFace::Tahoma),
                  TextExtent("longer line", px, 0, TextFace::Tahoma));
  for (const char* s : {"Gamma", "1000000000", "WWWWMMMM", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                        "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xE6\xBC\xA2\xE5\xAD\x97"}) {
    EXPECT_GT(TextExtent(s, px, 1, TextFace::Tahoma), TextExtent(s, px, 0, TextFace::Tahoma)) << s;
    EXPECT_GE(TextExtent(s, px, 0, TextFace::Any), TextExtent(s, px, 0, TextFace::Tahoma)) << s;
    EXPECT_GE(TextExtent(s, px, 0, TextFace::Any), TextExtent(s, px, 0, TextFace::Arial)) << s;
  }
  // Two ideographs take two em; a combining accent nothing.
  EXPECT_GE(TextExtent("\xE6\xBC\xA2\xE5\xAD\x97", px, 0, TextFace::Tahoma), 2 * px);
  EXPECT_FLOAT_EQ(TextExtent("e\xCC\x81", px, 0, TextFace::Tahoma), TextExtent("e", px, 0, TextFace::Tahoma));
  EXPECT_EQ(rmc::layout::FaceOf(""), TextFace::Tahoma);
  EXPECT_EQ(rmc::layout::FaceOf("ARIAL"), TextFace::Arial);
  EXPECT_EQ(rmc::layout::FaceOf("Verdana"), TextFace::Any);
}

}  // namespace
