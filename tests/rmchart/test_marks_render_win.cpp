// Marks and labels that fit, as GDI+ draws them under Wine: the layout's measure of a
// text is at least the width of the glyphs drawn, legend entries leave the gap
// between them clear, and the thin slices of a pie of fifty show their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/layout/LayoutKit.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"
#include "tests/rmchart/Pixels.h"

namespace {

using pixels::Dist;

bool Inked(uint32_t p) { return pixels::R(p) + pixels::G(p) + pixels::B(p) < 600; }

rmc::Chart Load(const std::string& name) {
  rmc::Chart c;
  EXPECT_EQ(rmc::LoadChartFile(std::string(RMC_TEST_DATA) + "/extreme/" + name, c), RMC_OK) << name;
  return c;
}

// The glyphs a text leaves on white, from its first inked column to its last, are no
// wider than TextExtent says, for every size and style the charts use, antialiased
// or not (grid-fitted glyphs stand on whole pixels).
TEST(MarksRender, GlyphsAreNoWiderThanTheLayoutsMeasure) {
  const char* texts[] = {"Rede",
                         "Gamma",
                         "WWWWMMMM",
                         "1000000000",
                         "1234567890",
                         "Label12",
                         "61%",
                         "Series with a name 32",
                         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                         "V\xC3\xA1lvulas de esfera",
                         "TQ-01 \xC3\x81gua",
                         "-48",
                         "3100000000"};
  for (bool antialias : {true, false})
    for (float px : {10.6667f, 12.0f, 16.0f, 21.3333f})
      for (int style : {0, 1})
        for (const char* text : texts) {
          SCOPED_TRACE(testing::Message() << text << " at " << px << " px, style " << style
                                          << (antialias ? "" : ", grid-fitted"));
          rmc::Scene s;
          s.width = 700;
          s.height = 60;
          s.font = "Tahoma";
          s.antialias = antialias;
          rmc::TextItem t;
          t.box = {20, 10, 660, 40};
          t.text = text;
          t.sizePx = px;
          t.fontStyle = style;
          t.color = 0xFF000000u;
          t.hAlign = rmc::Align::Left;
          s.items.push_back(t);
          rmc::Canvas canvas;
          ASSERT_TRUE(canvas.Resize(s.width, s.height));
          ASSERT_EQ(canvas.RenderScene(s), RMC_OK);
          int first = -1, last = -1;
          for (int x = 0; x < s.width; ++x)
            for (int y = 0; y < s.height; ++y)
              if (Inked(canvas.Pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
              }
          ASSERT_GE(first, 0) << "nothing drawn";
          EXPECT_LE(float(last - first + 1),
                    rmc::layout::TextExtent(text, px, style, rmc::layout::TextFace::Tahoma));
        }
}

// Between one legend entry's text and the next entry's swatch nothing is drawn: the
// texts of "Gamma" and "WWWWMMMM" end before the swatch beside them.
TEST(MarksRender, LegendTextsEndBeforeTheNextSwatch) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    rmc::Chart c = Load("marks-legend-wide-names.rmc");
    c.width = c.width * dpi / 96;
    c.height = c.height * dpi / 96;
    rmc::Canvas canvas;
    ASSERT_TRUE(canvas.Resize(c.width, c.height));
    std::vector<rmc::RegionGeom> regions;
    ASSERT_EQ(canvas.Render(c, dpi, &regions), RMC_OK);
    const auto& entries = regions[0].legend.entries;
    ASSERT_EQ(entries.size(), 5u);
    size_t gaps = 0;
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
      const auto& e = entries[i];
      const auto& next = entries[i + 1];
      if (next.swatch.y != e.swatch.y) continue;  // the next row
      ++gaps;
      // The text's own glyphs are there, and nothing from the swatch's left back to
      // the end of the text's measure.
      int inked = 0;
      for (int x = int(e.text.x); x < int(e.text.Right()); ++x)
        for (int y = int(e.text.y); y < int(e.text.Bottom()); ++y) inked += Inked(canvas.Pixel(x, y));
      EXPECT_GT(inked, 10) << e.label;
      const int from = int(std::ceil(
          e.text.x + rmc::layout::TextExtent(e.label, e.text.h / 1.5f, 0, rmc::layout::TextFace::Tahoma) +
          e.text.h / 9));
      for (int x = from; x < int(next.swatch.x) - 2; ++x)  // the swatch's antialiased edge
        for (int y = int(e.text.y); y < int(e.text.Bottom()); ++y)
          EXPECT_FALSE(Inked(canvas.Pixel(x, y))) << e.label << " reaches " << x << "," << y;
    }
    EXPECT_GE(gaps, 3u);
  }
}

// A pie and a donut of fifty slices, the thinnest 1.8 degrees: near the centre, every
// slice shows its own colour, not the white of separators meeting there.
TEST(MarksRender, ThinSlicesShowTheirColourBetweenTheSeparators) {
  for (const char* name : {"marks-pie-50-slices.rmc", "marks-donut-50-slices.rmc"}) {
    SCOPED_TRACE(name);
    const rmc::Chart c = Load(name);
    rmc::Canvas canvas;
    ASSERT_TRUE(canvas.Resize(c.width, c.height));
    std::vector<rmc::RegionGeom> regions;
    ASSERT_EQ(canvas.Render(c, 96, &regions), RMC_OK);
    const auto& slices = regions[0].slices;
    ASSERT_EQ(slices.size(), 50u);
    for (const rmc::SliceGeom& s : slices) {
      // Near the centre, where the thinnest slices are 2 pixels wide (and near a donut's
      // hole: its labels stand on the middle of the ring).
      const float at = s.innerRadius > 0 ? s.innerRadius + 3 : s.radius * 0.3f;
      const float a = (s.start + s.sweep / 2) * 3.14159265f / 180;
      const uint32_t p = canvas.Pixel(int(std::lround(s.centre.x + at * std::sin(a))),
                                      int(std::lround(s.centre.y - at * std::cos(a))));
      // The slice's shade runs from a quarter lighter to a tenth darker than its colour.
      EXPECT_LT(Dist(p, s.color), 150) << "slice " << s.index << " of " << s.sweep << " degrees at " << at
                                       << std::hex << ": " << p << " for " << s.color;
    }
  }
}

}  // namespace
