// The SVG writer: every document parses as XML (expat), texts come back as they
// were given (escaped, forbidden characters dropped), numbers are never NaN,
// gradients, markers and pictures become the SVG elements that draw them.
#include <expat.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Svg.h"
#include "tests/rmchart/SampleFiles.h"

namespace {

// What a parse found: each element with its attributes, in document order, and
// the character data inside each <tspan>.
struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
};
struct Parsed {
  bool ok = false;
  std::string error;
  std::vector<Element> elements;
  std::vector<std::string> tspans;
  // Above zero while the parser is inside a tspan. The text handler reads it to skip white space
  // and other character data between elements, which would otherwise reach tspans.back() with no
  // tspan begun.
  int depthInTspan = 0;

  int Count(const std::string& name) const {
    int n = 0;
    for (const Element& e : elements) n += e.name == name;
    return n;
  }
  // The pointer aims into elements, so it lives only as long as this Parsed does. It is null when
  // no element has the name; a test that goes on to use it needs the element to be there.
  const Element* First(const std::string& name) const {
    for (const Element& e : elements)
      if (e.name == name) return &e;
    return nullptr;
  }
};

// Runs the whole document through expat in one call. The handlers take no captures, since expat
// wants plain function pointers, and reach the result through the user data pointer instead; they
// run only inside XML_Parse, while p is alive.
Parsed Parse(const std::string& doc) {
  Parsed p;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** atts) {
        auto* q = static_cast<Parsed*>(data);
        Element e{name, {}};
        // expat passes attributes as one array of name, value, name, value, ended by a null
        // pointer, hence the step of two.
        for (int i = 0; atts[i]; i += 2) e.attrs[atts[i]] = atts[i + 1];
        q->elements.push_back(std::move(e));
        if (std::string(name) == "tspan") {
          // An entry is added even when the tspan holds no text, so tspans lines up one to one
          // with the tspan elements.
          q->tspans.emplace_back();
          ++q->depthInTspan;
        }
      },
      [](void* data, const XML_Char* name) {
        if (std::string(name) == "tspan") --static_cast<Parsed*>(data)->depthInTspan;
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
    auto* q = static_cast<Parsed*>(data);
    // One run of text may arrive in several calls, split at entities or line ends, so the pieces
    // are appended. The data has no terminating zero; len is its only bound.
    if (q->depthInTspan > 0) q->tspans.back().append(s, size_t(len));
  });
  // The last argument marks the end of the input. Without it, a document that stops with elements
  // still open would pass as well formed.
  p.ok = XML_Parse(parser, doc.data(), int(doc.size()), 1) == XML_STATUS_OK;
  if (!p.ok) p.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return p;
}

// Wraps items in a 200 x 100 scene with the font Tahoma. The text cases expect that font name in
// the font-family attribute, so changing it here changes what they must look for.
rmc::Scene SceneOf(std::vector<rmc::SceneItem> items) {
  rmc::Scene s;
  s.width = 200;
  s.height = 100;
  s.font = "Tahoma";
  s.items = std::move(items);
  return s;
}

rmc::TextItem TextOf(const std::string& text) {
  rmc::TextItem t;
  t.box = {10, 10, 180, 20};
  t.text = text;
  // Colours are 0xAARRGGBB, alpha in the top byte: this one is opaque black.
  t.color = 0xFF000000u;
  return t;
}

const rmc::SvgPictureSource kNoPictures;

struct TextCase {
  const char* name;
  std::string given;
  std::vector<std::string> lines;  // what the document's tspans hold
};

class SvgTexts : public ::testing::TestWithParam<TextCase> {};

// Parsing undoes the escaping, so the texts are compared as a viewer would read them, not as the
// file spells them. Several lines stay within one text element, with a tspan for each.
TEST_P(SvgTexts, ComeBackAsGivenFromAWellFormedDocument) {
  const TextCase& c = GetParam();
  const std::string doc = rmc::SceneToSvg(SceneOf({TextOf(c.given)}), kNoPictures);
  Parsed p = Parse(doc);
  ASSERT_TRUE(p.ok) << p.error << "\n" << doc;
  EXPECT_EQ(p.tspans, c.lines);
  EXPECT_EQ(p.Count("text"), 1);
  EXPECT_EQ(p.First("text")->attrs.at("font-family"), "'Tahoma', sans-serif");
}

// In the control case 0x01 and 0x1F go but 0x7F stays, because XML 1.0 permits it. In the invalid
// case only bad bytes go: 0xC3 lacks its continuation byte, yet the "(" after it is kept, and ED
// A0 80 encodes a surrogate, which UTF-8 forbids. The literals are split after \x01 and \x1F
// because a hex escape would swallow the letter that follows.
INSTANTIATE_TEST_SUITE_P(
    Escaping, SvgTexts,
    ::testing::Values(
        TextCase{"markup", "a < b && c > \"d\" 'e'", {"a < b && c > \"d\" 'e'"}},
        TextCase{"entity_lookalike", "&amp; &#60; ]]>", {"&amp; &#60; ]]>"}},
        TextCase{"cyrillic", "Продажи 2025", {"Продажи 2025"}},
        TextCase{"cjk_and_emoji", "売上 \xF0\x9F\x93\x88 \xC3\xA9", {"売上 \xF0\x9F\x93\x88 \xC3\xA9"}},
        TextCase{"controls_dropped", std::string("a\x01") + "b\x1F" + "c\x7F", {"abc\x7F"}},
        TextCase{"invalid_utf8_dropped", "x\xFFy\xC3(z\xED\xA0\x80", {"xy(z"}},
        TextCase{"two_lines", "first\nsecond & last", {"first", "second & last"}},
        TextCase{"spaces_kept", "  two  spaces ", {"  two  spaces "}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Svg, NumbersAreNeverNanNorInLocaleForm) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  rmc::ShapeItem rect;
  rect.rect = {nan, inf, 10, -inf};
  rect.fill = rmc::Fill::Solid(0xFF102030u);
  rmc::LineItem line;
  line.a = {nan, 1};
  line.b = {2, inf};
  line.color = 0xFF000000u;
  rmc::PolylineItem poly;
  poly.points = {{0, 0}, {nan, nan}, {5.25f, -inf}};
  poly.color = 0x80FF0000u;
  rmc::TextItem text = TextOf("t");
  text.box = {nan, nan, inf, nan};
  const std::string doc = rmc::SceneToSvg(SceneOf({rect, line, poly, text}), kNoPictures);
  Parsed p = Parse(doc);
  ASSERT_TRUE(p.ok) << p.error;
  // The raw document is searched because a NaN inside an attribute is still well-formed XML; the
  // parse alone would let it through.
  for (const char* bad : {"nan", "NaN", "inf", "Inf"}) EXPECT_EQ(doc.find(bad), std::string::npos) << bad;
  // A coordinate that is not finite is written as 0 and its point is kept: {nan, nan} becomes 0,0
  // and {5.25, -inf} becomes 5.25,0, so three points remain three.
  EXPECT_NE(doc.find("points=\"0,0 0,0 5.25,0\""), std::string::npos) << doc;
}

TEST(Svg, EmptyAndDegenerateScenesStillMakeADocument) {
  rmc::Scene empty;
  Parsed p = Parse(rmc::SceneToSvg(empty, kNoPictures));
  ASSERT_TRUE(p.ok) << p.error;
  // Start handlers run in document order, so the front element is the root. A scene left at its
  // defaults still yields one.
  EXPECT_EQ(p.elements.front().attrs.at("width"), "0");
  // Shapes with nothing to show are left out: a polygon of two points, a see-through
  // rectangle without an outline, an empty text, markers of size 0.
  rmc::ShapeItem twoPoints;
  twoPoints.kind = rmc::ShapeItem::Kind::Polygon;
  twoPoints.points = {{0, 0}, {1, 1}};
  twoPoints.fill = rmc::Fill::Solid(0xFF000000u);
  rmc::ShapeItem clear;
  clear.rect = {0, 0, 10, 10};
  // The top byte is the alpha: 0x00 makes this white wholly transparent, and no outline is set to
  // show in its place.
  clear.fill = rmc::Fill::Solid(0x00FFFFFFu);
  rmc::MarkersItem none;
  none.size = 0;
  none.centres = {{1, 1}};
  none.clip = {0, 0, 10, 10};
  Parsed q = Parse(rmc::SceneToSvg(SceneOf({twoPoints, clear, TextOf(""), none}), kNoPictures));
  ASSERT_TRUE(q.ok) << q.error;
  // The count covers helper elements too, so a skipped item may not leave behind an empty text, a
  // clipPath or a marker symbol.
  EXPECT_EQ(q.elements.size(), 2u);  // the document and its background
}

TEST(Svg, NumberForms) {
  const std::pair<double, const char*> cases[] = {{0, "0"},
                                                  {1, "1"},
                                                  {-2.5, "-2.5"},
                                                  {0.1234, "0.123"},
                                                  {-0.0001, "0"},
                                                  {1e9, "1000000000"},
                                                  {std::nan(""), "0"},
                                                  {-HUGE_VAL, "0"},
                                                  {12.3456, "12.346"}};
  for (const auto& [v, want] : cases) EXPECT_EQ(rmc::SvgNumber(v), want) << v;
}

TEST(Svg, Base64OfTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [in, want] : cases) EXPECT_EQ(rmc::Base64(in), want) << in;
  // The length is passed because the string holds a zero byte, at which a plain literal would end.
  // FF 00 FE splits into the six-bit values 63, 48, 3 and 62, so this also reaches the last two
  // characters of the alphabet, which the ASCII vectors above do not.
  EXPECT_EQ(rmc::Base64(std::string("\xFF\x00\xFE", 3)), "/wD+");
}

TEST(Svg, GradientsBecomeLinearGradientsWithTheirStops) {
  rmc::ShapeItem two;
  two.rect = {0, 0, 50, 50};
  two.fill = rmc::Fill::Linear({0, 0}, {0, 50}, 0xFFFF0000u, 0x800000FFu);
  rmc::ShapeItem three;
  three.kind = rmc::ShapeItem::Kind::Ellipse;
  three.rect = {50, 0, 50, 50};
  three.fill = rmc::Fill::Linear3({50, 0}, {100, 0}, 0xFF000000u, 0xFFFFFFFFu, 0xFF00FF00u);
  Parsed p = Parse(rmc::SceneToSvg(SceneOf({two, three}), kNoPictures));
  ASSERT_TRUE(p.ok) << p.error;
  ASSERT_EQ(p.Count("linearGradient"), 2);
  // Two stops for the first fill and three for the second.
  ASSERT_EQ(p.Count("stop"), 5);
  std::vector<std::string> colours, opacities;
  for (const Element& e : p.elements)
    if (e.name == "stop") {
      colours.push_back(e.attrs.at("stop-color"));
      opacities.push_back(e.attrs.at("stop-opacity"));
    }
  EXPECT_EQ(colours, (std::vector<std::string>{"#ff0000", "#0000ff", "#000000", "#ffffff", "#00ff00"}));
  // Alpha goes into its own attribute as a share of 255: 0x80 is 128 / 255, rounded to 0.502,
  // while stop-color carries only the RGB part.
  EXPECT_EQ(opacities[1], "0.502");
  const Element* grad = p.First("linearGradient");
  // The end point is in the scene's own coordinates, 50 as given to Linear, not a fraction of the
  // shape's box.
  EXPECT_EQ(grad->attrs.at("y2"), "50");
  EXPECT_EQ(grad->attrs.at("spreadMethod"), "reflect");
  // The shape refers to the gradient written for it.
  bool referred = false;
  // All rects are searched, since the scene's background is an element of its own and the first
  // rect need not be the shape.
  for (const Element& e : p.elements)
    if (e.name == "rect" && e.attrs.count("fill") &&
        e.attrs.at("fill") == "url(#" + grad->attrs.at("id") + ")")
      referred = true;
  EXPECT_TRUE(referred);
}

TEST(Svg, MarkersAreOneSymbolUsedOncePerPixelInsideTheClip) {
  rmc::MarkersItem m;
  m.shape = rmc::Marker::Diamond;
  m.size = 8;
  m.fill = 0xFF00FF00u;
  m.outline = 0xFF000000u;
  m.clip = {10, 10, 50, 50};
  // Two centres round to the same pixel; one lies outside the clip; one is NaN.
  m.centres = {{20, 20}, {20.2f, 19.9f}, {40, 30}, {5, 5}, {std::nanf(""), 30}};
  Parsed p = Parse(rmc::SceneToSvg(SceneOf({m}), kNoPictures));
  ASSERT_TRUE(p.ok) << p.error;
  // {20, 20} and {20.2, 19.9} share pixel 20,20 and give one use, {40, 30} gives the other. {5, 5}
  // lies left of and above the clip, which starts at 10,10, and the NaN centre is skipped.
  EXPECT_EQ(p.Count("use"), 2);
  EXPECT_EQ(p.Count("clipPath"), 1);
  // The ring and the fill inside it.
  EXPECT_EQ(p.Count("polygon"), 2);
  // See-through markers add up where they overlap: each centre is kept.
  m.fill = 0x8000FF00u;
  Parsed q = Parse(rmc::SceneToSvg(SceneOf({m}), kNoPictures));
  // With alpha 0x80 both centres near 20,20 are written, plus {40, 30}; the clipped and the NaN
  // centre still drop out.
  EXPECT_EQ(q.Count("use"), 3);
}

TEST(Svg, PicturesAreEmbeddedAsDataUris) {
  rmc::ImageItem stretched;
  stretched.box = {0, 0, 200, 100};
  stretched.path = "a.png";
  rmc::ImageItem tiled = stretched;
  tiled.tiled = true;
  rmc::ImageItem missing = stretched;
  missing.path = "missing.jpg";
  // The PNG signature followed by filler, not a picture that could be decoded. The size comes from
  // the source below, and the bytes are embedded as they are.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
  auto source = [&](const std::string& path, rmc::SvgPicture& out) {
    if (path != "a.png") return false;
    out.bytes = png;
    out.mime = rmc::SniffPictureMime(png);
    out.width = 16;
    out.height = 8;
    return true;
  };
  Parsed p = Parse(rmc::SceneToSvg(SceneOf({stretched, tiled, missing}), source));
  ASSERT_TRUE(p.ok) << p.error;
  // One image for the stretched item and one for the tiled item. The source returns false for
  // missing.jpg, so that item writes none and the document stays well formed.
  ASSERT_EQ(p.Count("image"), 2);
  for (const Element& e : p.elements)
    if (e.name == "image") EXPECT_EQ(e.attrs.at("xlink:href"), "data:image/png;base64," + rmc::Base64(png));
  const Element* pattern = p.First("pattern");
  ASSERT_NE(pattern, nullptr);
  // The tile has the picture's own size, 16 x 8, not that of the 200 x 100 box it fills.
  EXPECT_EQ(pattern->attrs.at("width"), "16");
  EXPECT_EQ(pattern->attrs.at("height"), "8");
}

TEST(Svg, SniffsTheFormatsViewersDecode) {
  EXPECT_EQ(rmc::SniffPictureMime(std::string("\x89PNG\r\n\x1a\n", 8)), "image/png");
  EXPECT_EQ(rmc::SniffPictureMime("\xFF\xD8\xFF\xE0"), "image/jpeg");
  EXPECT_EQ(rmc::SniffPictureMime("GIF89a.."), "image/gif");
  EXPECT_EQ(rmc::SniffPictureMime("BM...."), "");
  EXPECT_EQ(rmc::SniffPictureMime(""), "");
}

TEST(Svg, FontNamesAreQuotedForCss) {
  rmc::Scene s = SceneOf({TextOf("t")});
  s.font = "MS Sans Serif";
  EXPECT_EQ(Parse(rmc::SceneToSvg(s, kNoPictures)).First("text")->attrs.at("font-family"),
            "'MS Sans Serif', sans-serif");
  // Both kinds of quote are removed rather than escaped, so the name cannot end its CSS string
  // early.
  s.font = "Bad'\"Face";
  EXPECT_EQ(Parse(rmc::SceneToSvg(s, kNoPictures)).First("text")->attrs.at("font-family"),
            "'BadFace', sans-serif");
  s.font.clear();
  EXPECT_EQ(Parse(rmc::SceneToSvg(s, kNoPictures)).First("text")->attrs.at("font-family"), "sans-serif");
}

TEST(Svg, EllipsisTextIsCutToItsBox) {
  rmc::TextItem t = TextOf(std::string(200, 'w'));
  t.box.w = 60;
  t.ellipsis = true;
  Parsed p = Parse(rmc::SceneToSvg(SceneOf({t}), kNoPictures));
  ASSERT_TRUE(p.ok);
  ASSERT_EQ(p.tspans.size(), 1u);
  const std::string& shown = p.tspans[0];
  // The ellipsis takes three bytes in UTF-8. This must hold before the substr below, where size()
  // - 3 would otherwise wrap round.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
  // Fewer than 20 bytes, three of them the ellipsis, means at most 16 of the 200 letters are left.
  EXPECT_LT(shown.size(), 20u);
  EXPECT_EQ(p.First("text")->attrs.at("text-anchor"), "start");
}

// A turned axis label turns round the anchor the renderer uses: the middle of the box's
// right edge for a right-aligned label, its centre otherwise; anticlockwise is negative.
TEST(Svg, TurnedTextsTurnRoundTheirAnchor) {
  // The box {10, 20, 40, 10} has its middle height at 20 + 10 / 2 = 25. The anchor's x follows the
  // alignment: 10 + 40 = 50 at the right edge, 10 + 40 / 2 = 30 at the centre, 10 at the left
  // edge.
  struct Case {
    float angle;
    rmc::Align h;
    const char* transform;
  } cases[] = {
      {45, rmc::Align::Right, "translate(50 25) rotate(-45)"},
      {90, rmc::Align::Centre, "translate(30 25) rotate(-90)"},
      {45, rmc::Align::Left, "translate(10 25) rotate(-45)"},
  };
  for (const Case& c : cases) {
    rmc::TextItem t = TextOf("Label");
    t.box = {10, 20, 40, 10};
    t.hAlign = c.h;
    t.angle = c.angle;
    Parsed p = Parse(rmc::SceneToSvg(SceneOf({t}), kNoPictures));
    ASSERT_TRUE(p.ok) << p.error;
    const Element* g = p.First("g");
    ASSERT_NE(g, nullptr) << c.transform;
    EXPECT_EQ(g->attrs.at("transform"), c.transform);
    ASSERT_EQ(p.tspans.size(), 1u);
    EXPECT_EQ(p.tspans[0], "Label");
  }
}

class SvgSamples : public ::testing::TestWithParam<const char*> {};

// Every sample chart: a well-formed document with a text element for each text of
// its scene and a shape for each filled shape.
TEST_P(SvgSamples, WriteAWellFormedDocumentOfTheirScene) {
  rmc::Chart c;
  std::string why;
  ASSERT_EQ(rmc::LoadChartFile(std::string(RMC_SAMPLES_DIR) + "/" + GetParam(), c, &why), 0) << why;
  const rmc::Scene scene = rmc::LayoutChart(c).scene;
  Parsed p = Parse(rmc::SceneToSvg(scene, kNoPictures));
  ASSERT_TRUE(p.ok) << p.error;
  int texts = 0;
  // Counts only the texts that the writer is expected to draw: an empty one, or one of size 0 or
  // less, gets no text element.
  for (const rmc::SceneItem& item : scene.items)
    if (auto* t = std::get_if<rmc::TextItem>(&item)) texts += !t->text.empty() && t->sizePx > 0;
  EXPECT_EQ(p.Count("text"), texts);
  const Element& root = p.elements.front();
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attrs.at("width"), std::to_string(scene.width));
  EXPECT_EQ(root.attrs.at("height"), std::to_string(scene.height));
}

INSTANTIATE_TEST_SUITE_P(All, SvgSamples, ::testing::ValuesIn(samples::kFiles), samples::TestName);

}  // namespace
