// libFuzzer target that keeps the JSON valid: the input bytes choose a chart file's
// structure (regions, series of every type, axes, legends) and push its numbers,
// sizes, counts and nesting to their extremes (0, ±DBL_MAX, denormals, huge tick
// and slot counts, deep unknown members, long texts). Whatever the reader accepts
// is laid out at its own size into a scene, as a drawing would; the layout must end
// and stay within its work budget, with every coordinate a number.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"

namespace {

// Reads the fuzzer's bytes as choices; past the end every choice is 0.
class Choices {
 public:
  // The bytes are borrowed, not copied, so the input must outlive this object.
  Choices(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  // Running out is no error: the position stays at the end and the caller goes on with zeros, so
  // no generator has to check a length.
  unsigned Byte() { return i_ < n_ ? d_[i_++] : 0; }
  // Uses a single byte, so each result is reachable only for n up to 256; an n of 0 gives 0
  // without using a byte.
  unsigned Below(unsigned n) { return n ? Byte() % n : 0; }
  // An exhausted input answers false, which leaves out the optional members and lets a short input
  // end in a small file.
  bool Flip() { return Byte() & 1; }

  // Numbers are made as text so that the reader does the conversion: 9007199254740993 is 2^53 + 1,
  // which no double holds exactly.
  std::string Number() {
    static const char* const kEdges[] = {"0",
                                         "1",
                                         "-1",
                                         "5e-324",
                                         "-5e-324",
                                         "2.2250738585072014e-308",
                                         "1.7976931348623157e308",
                                         "-1.7976931348623157e308",
                                         "1e308",
                                         "-1e308",
                                         "1.7e308",
                                         "0.1",
                                         "1e-300",
                                         "123456789",
                                         "-0.0",
                                         "4294967295",
                                         "4294967296",
                                         "-2147483649",
                                         "9007199254740993"};
    const unsigned k = Byte();
    // The table has 19 entries, so first bytes 0 to 37 pick one, each entry by two byte values (3
    // and 22 both give 5e-324). Other bytes lead to a whole number from -128 to 127, with or
    // without a fraction.
    if (k < 2 * std::size(kEdges)) return kEdges[k % std::size(kEdges)];
    return std::to_string(int(Byte()) - 128) + (Flip() ? "" : "." + std::to_string(Byte()));
  }
  std::string Whole() {
    static const char* const kEdges[] = {"0",        "1",          "2",     "3",      "5",       "1000",
                                         "1001",     "16384",      "16385", "100000", "-100000", "4000000",
                                         "10000000", "2147483647", "-1",    "200"};
    return kEdges[Below(std::size(kEdges))];
  }
  // Answers a JSON string with its quotes. It holds only letters and digits, so nothing needs
  // escaping.
  std::string Text() {
    const unsigned k = Byte();
    if (k < 200) return "\"t" + std::to_string(k) + "\"";
    // Bytes 200 to 239 give 4096 equal letters; from 240 on a further byte sets the length, from 0
    // up to 255 * 97 = 24735.
    const size_t len = k < 240 ? 4096 : size_t(Byte()) * 97;
    return "\"" + std::string(len, char('a' + k % 26)) + "\"";
  }

 private:
  const uint8_t* d_;
  size_t n_, i_ = 0;
};

// The value must already be JSON text, quotes included. out must hold at least its opening brace,
// because its last character decides whether a comma is due.
void Member(std::string& out, const char* key, const std::string& value) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += key;
  out += "\":";
  out += value;
}

std::string Axis(Choices& c) {
  std::string a = "{";
  static const char* const kSides[] = {"\"left\"", "\"right\"", "\"top\"", "\"bottom\""};
  Member(a, "side", kSides[c.Below(4)]);
  // Both ends are drawn before the choice to write them, so the bytes used for them do not depend
  // on that choice. Nothing orders them: min may equal or exceed max.
  std::string lo = c.Number(), hi = c.Number();
  if (c.Flip()) {
    Member(a, "min", lo);
    Member(a, "max", hi);
  }
  if (c.Flip()) Member(a, "ticks", c.Whole());
  if (c.Flip()) Member(a, "decimals", std::to_string(c.Below(11)));
  if (c.Flip()) Member(a, "fontSize", c.Whole());
  if (c.Flip()) Member(a, "caption", c.Text());
  if (c.Flip()) Member(a, "scale", c.Flip() ? "\"log\"" : "\"linear\"");
  return a + "}";
}

// Draws each element separately. A count of 0 gives "[]", which Series recognises by its length of
// 2.
std::string List(Choices& c, size_t count, bool texts) {
  std::string l = "[";
  for (size_t i = 0; i < count; ++i) {
    if (i) l += ',';
    l += texts ? c.Text() : c.Number();
  }
  return l + "]";
}

// A list of many equal elements, to reach the decimation and the budget.
std::string Many(Choices& c, bool texts) {
  static const size_t kCounts[] = {0, 1, 2, 3, 7, 100, 5000, 40000};
  const size_t n = kCounts[c.Below(std::size(kCounts))];
  const std::string one = texts ? "\"x\"" : c.Number();
  std::string l = "[";
  // Four of five elements repeat one value and the fifth is drawn anew, so 40000 elements need
  // only 8000 further draws. With the input exhausted, those draws give 0 or "t0".
  for (size_t i = 0; i < n; ++i) l += (i ? "," : "") + (i % 5 != 4 ? one : texts ? c.Text() : c.Number());
  return l + "]";
}

std::string Series(Choices& c, const char* type, unsigned barType) {
  std::string s = "{";
  Member(s, "type", std::string("\"") + type + "\"");
  // Of the type names Region passes, only pie and donut begin with these letters.
  const bool round = type[0] == 'p' || type[0] == 'd';
  std::string values = c.Flip() ? Many(c, false) : List(c, c.Below(8), false);
  // Two values of 1.7e308 add up to more than the largest double, about 1.8e308, beside a denormal
  // one. The drawn list only decides between these three slices and a single 0.
  if (round) values = "[" + std::string(values.size() > 2 ? "1.7e308,1.7e308,5e-324" : "0") + "]";
  Member(s, "values", values);
  if (std::string(type) == "xy") {
    // As many x values as values, from the same choices.
    size_t n = 0;
    // No number text contains a comma, so the commas plus one give the element count: "[1,2,3]"
    // has two and gets three x values. An empty list has no comma either, hence the test of its
    // length below.
    for (char ch : values) n += ch == ',';
    Member(s, "xValues", values.size() > 2 ? List(c, n + 1, false) : "[]");
  }
  if (c.Flip()) Member(s, "horizontal", c.Flip() ? "true" : "false");
  if (c.Flip()) Member(s, "valueLabels", "true");
  if (c.Flip()) Member(s, "style", c.Flip() ? "\"3d\"" : "\"column-3d-gradient\"");
  if (c.Flip()) Member(s, "smooth", "true");
  if (c.Flip()) Member(s, "marker", "\"circle\"");
  if (c.Flip()) Member(s, "labels", "\"name-percent\"");
  if (c.Flip()) Member(s, "explode", std::to_string(c.Below(4)));
  if (c.Flip()) Member(s, "barColors", "[\"#FF0000\",1,\"default\"]");
  // Type 1 is expressed by leaving the member out.
  if (barType > 1) Member(s, "barType", std::to_string(barType));
  return s + "}";
}

// The depth grows in steps of 8, up to 255 * 8 = 2040 arrays inside one another.
std::string Nested(Choices& c) {
  const size_t depth = size_t(c.Byte()) * 8;
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string Region(Choices& c) {
  static const char* const kTypes[] = {"bar", "line", "area", "xy", "pie", "donut"};
  static const char* const kFits[] = {"\"step\"", "\"wrap\"", "\"turn-45\"", "\"turn-90\"", "\"auto\""};
  const unsigned barType = 1 + c.Below(3);  // one for every bar series of the region
  std::string r = "{";
  // The four are chosen independently, so negative sizes and places far outside the chart occur.
  Member(r, "left", c.Flip() ? c.Whole() : "0");
  Member(r, "top", c.Flip() ? c.Whole() : "0");
  Member(r, "width", c.Flip() ? c.Whole() : "0");
  Member(r, "height", c.Flip() ? c.Whole() : "0");
  if (c.Flip()) Member(r, "caption", "{\"text\":" + c.Text() + ",\"fontSize\":" + c.Whole() + "}");
  if (c.Flip()) Member(r, "grid", "{\"bicolor\":\"both\",\"gradient\":\"vertical\"}");
  if (c.Flip()) Member(r, "dataAxis", Axis(c));
  if (c.Flip()) Member(r, "xAxis", Axis(c));
  // The counts are drawn apart from the labels, so they may be far larger or smaller than the
  // list, or negative.
  if (c.Flip())
    Member(r, "labelAxis",
           "{\"labels\":" + Many(c, true) + ",\"count\":" + c.Whole() + ",\"tickCount\":" + c.Whole() +
               ",\"labelStep\":" + (c.Flip() ? c.Whole() : "1") + ",\"labelFit\":" + kFits[c.Below(5)] + "}");
  if (c.Flip()) Member(r, "legend", "{\"side\":\"bottom\",\"labels\":" + List(c, c.Below(5), true) + "}");
  if (c.Flip()) Member(r, "unknown", Nested(c));
  std::string series = "[";
  const unsigned n = c.Below(5);
  // A pie or donut is the only series of its region, whatever n says; the other types come 0 to 4
  // to a region and may be mixed. An exhausted input lands here with 0 and gets one pie.
  const bool round = c.Below(4) == 0;
  for (unsigned i = 0; i < (round ? 1 : n); ++i)
    series += (i ? "," : "") + Series(c, round ? kTypes[4 + c.Below(2)] : kTypes[c.Below(4)], barType);
  Member(r, "series", series + "]");
  return r + "}";
}

// Works for an empty input too: that gives a 1 by 1 chart with one region, whose pie has the
// single value 0.
std::string File(Choices& c) {
  std::string chart = "{";
  static const char* const kSizes[] = {"1", "2", "50", "300", "640", "1000"};
  Member(chart, "width", kSizes[c.Below(std::size(kSizes))]);
  Member(chart, "height", kSizes[c.Below(std::size(kSizes))]);
  if (c.Flip()) Member(chart, "style", "\"flat-shadow\"");
  std::string regions = "[";
  // The flip chooses between up to 64 regions and up to 4; there is at least one.
  const unsigned n = 1 + c.Below(c.Flip() ? 64 : 4);
  for (unsigned i = 0; i < n; ++i) regions += (i ? "," : "") + Region(c);
  Member(chart, "regions", regions + "]");
  return "{\"format\":\"rmchart\",\"version\":3,\"chart\":" + chart + "}}";
}

bool Finite(const rmc::RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool Finite(const rmc::PointF& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Also holds each text and each polyline to its budget, not only the coordinates. A kind of item
// not named here passes unchecked.
bool ItemFinite(const rmc::SceneItem& item) {
  if (auto* s = std::get_if<rmc::ShapeItem>(&item)) {
    for (const rmc::PointF& p : s->points)
      if (!Finite(p)) return false;
    return Finite(s->rect);
  }
  if (auto* l = std::get_if<rmc::LineItem>(&item)) return Finite(l->a) && Finite(l->b);
  if (auto* t = std::get_if<rmc::TextItem>(&item))
    return Finite(t->box) && t->text.size() <= rmc::Budget::kTextBytes;
  if (auto* p = std::get_if<rmc::PolylineItem>(&item)) {
    for (const rmc::PointF& q : p->points)
      if (!Finite(q)) return false;
    return p->points.size() <= rmc::Budget::kChartItems;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Choices choices(data, size);
  const std::string text = File(choices);
  rmc::Chart c;
  // A refusal is a normal outcome; the checks below concern only charts the reader accepted.
  if (rmc::ReadChartText(text, c) != 0) return 0;
  const rmc::ChartLayout l = rmc::LayoutChart(c);
  // Bars, slices and line points stay within the budget; ticks, labels and frames
  // add a bounded number per region.
  for (const rmc::RegionGeom& g : l.regions) {
    // Counted for each region by itself, with no sum over the chart. The bars are a list of lists,
    // so the inner sizes are added up.
    size_t drawn = g.slices.size();
    for (const auto& b : g.bars) drawn += b.size();
    if (drawn > rmc::Budget::kChartItems + rmc::Budget::kSlices) __builtin_trap();
  }
  for (const rmc::SceneItem& item : l.scene.items)
    if (!ItemFinite(item)) __builtin_trap();
  return 0;
}
