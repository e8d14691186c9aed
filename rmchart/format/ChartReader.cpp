// ChartReader: a chart file's JSON text read straight into the model, one parser
// event at a time (JsonScan). No document tree is built, so the
// memory a file costs is about what its chart holds (lists are gathered in blocks
// and moved into vectors of their exact size), unknown members are skipped as they
// pass, and nesting is bounded without recursion. Portable: no Windows header.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <map>

#include "format/ChartFile.h"
#include "format/JsonScan.h"
#include "format/PicturePath.h"
#include "model/ChartNames.h"
#include "platform/Sse2.h"  // the survey looks at 16 bytes at a time where the processor has it
#include "rmchart.h"

namespace rmc {

namespace {

using namespace names;

struct BadFile {
  std::string why;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadFile{where + ": " + what};
}

// A valid chart nests seven deep (file, chart, regions, region, series list, series,
// values); members this version does not know may nest a little deeper.
constexpr size_t kMaxDepth = 32;

// One value as the parser hands it over; Container stands for an object or a list
// where a single value belongs.
struct Scalar {
  enum class Kind { Null, Bool, Int, Unsigned, Float, Text, Container } kind = Kind::Null;
  bool b = false;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  std::string* s = nullptr;
  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Unsigned || kind == Kind::Float; }
  double Real() const { return kind == Kind::Int ? double(i) : kind == Kind::Unsigned ? double(u) : d; }
};

// One member's value with the strict type rules of the format.
class Field {
 public:
  Field(const std::string& where, std::string_view key, const Scalar& v) : where_(where), key_(key), v_(v) {}
  // Element index of the list at where.
  Field(const std::string& where, size_t index, const Scalar& v) : where_(where), index_(index), v_(v) {}
  // A member's path is its object's and its key; a list element's is the list's and its index.
  [[noreturn]] void Bad(const std::string& what) const {
    if (index_ != kNoIndex) Fail(where_ + "[" + std::to_string(index_) + "]", what);
    Fail(where_ + "." + std::string(key_), what);
  }
  const std::string& Where() const { return where_; }

  void Int(int& out, long long lo, long long hi) const {
    long long x;
    if (v_.kind == Scalar::Kind::Unsigned) {
      if (v_.u > uint64_t(std::numeric_limits<long long>::max())) Bad("number too large");
      x = (long long)v_.u;
    } else if (v_.kind == Scalar::Kind::Int) {
      x = v_.i;
    } else {
      Bad("must be a whole number");
    }
    if (x < lo || x > hi) Bad("out of range");
    out = int(x);
  }
  void Real(double& out) const {
    if (!v_.IsNumber()) Bad("must be a number");
    out = v_.Real();
  }
  void Bool(bool& out) const {
    if (v_.kind != Scalar::Kind::Bool) Bad("must be true or false");
    out = v_.b;
  }
  void Text(std::string& out, size_t max = Limits::kMaxText) const {
    if (v_.kind != Scalar::Kind::Text) Bad("must be a text");
    if (v_.s->size() > max) Bad("text too long");
    out = std::move(*v_.s);
  }
  void Colour(Color& out) const {
    if (v_.kind == Scalar::Kind::Unsigned || v_.kind == Scalar::Kind::Int) {
      const long long x =
          v_.kind == Scalar::Kind::Unsigned ? (long long)std::min<uint64_t>(v_.u, 1ull << 40) : v_.i;
      if (x < 0 || x > 0xFFFFFFFFll) Bad("colour out of range");
      out = Color(x);
      return;
    }
    if (v_.kind != Scalar::Kind::Text) Bad("must be a colour text");
    const std::string& s = *v_.s;
    if (s == "default") {
      out = 0;
      return;
    }
    if (s == "transparent") {
      out = 0xFFFFFFFEu;
      return;
    }
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Bad("colour must be #RRGGBB or #AARRGGBB");
    uint32_t x = 0;
    for (size_t k = 1; k < s.size(); ++k) {
      const char ch = s[k];
      const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
      if (d < 0) Bad("colour must be hexadecimal");
      x = (x << 4) | uint32_t(d);
    }
    out = x;
  }
  template <typename E, size_t N>
  void Enum(E& out, const char* const (&table)[N]) const {
    if (v_.kind != Scalar::Kind::Text) Bad("must be a name");
    std::string s = *v_.s;
    if (s == "center") s = "centre";
    for (size_t k = 0; k < N; ++k)
      if (*table[k] && s == table[k]) {
        out = E(int(k));
        return;
      }
    Bad("unknown value \"" + s + "\"");
  }

 private:
  static constexpr size_t kNoIndex = size_t(-1);
  const std::string& where_;
  std::string_view key_;
  size_t index_ = kNoIndex;
  const Scalar& v_;
};

constexpr long long kCoord = Limits::kMaxCoord;

// The scalar members of each element; false for a key the element does not have.
bool SetChart(Chart& c, std::string_view k, const Field& f) {
  if (k == "width")
    f.Int(c.width, 0, Limits::kMaxSize);
  else if (k == "height")
    f.Int(c.height, 0, Limits::kMaxSize);
  else if (k == "background")
    f.Colour(c.bgColor);
  else if (k == "style")
    f.Enum(c.style, kCtrlStyles);
  else if (k == "picture")
    f.Text(c.picture);
  else if (k == "font")
    f.Text(c.font);
  else if (k == "antialias")
    f.Bool(c.antialias);
  else
    return false;
  return true;
}

bool SetRegion(Region& r, std::string_view k, const Field& f) {
  if (k == "left")
    f.Int(r.left, -kCoord, kCoord);
  else if (k == "top")
    f.Int(r.top, -kCoord, kCoord);
  else if (k == "width")
    f.Int(r.width, -kCoord, kCoord);
  else if (k == "height")
    f.Int(r.height, -kCoord, kCoord);
  else if (k == "footer")
    f.Text(r.footer);
  else if (k == "border")
    f.Bool(r.border);
  else
    return false;
  return true;
}

bool SetCaption(Caption& c, std::string_view k, const Field& f) {
  if (k == "background")
    f.Colour(c.bg);
  else if (k == "textColor")
    f.Colour(c.text);
  else if (k == "fontSize")
    f.Int(c.fontSize, 0, Limits::kMaxFontSize);
  else if (k == "align")
    f.Enum(c.align, kAligns);
  else if (k == "text")
    f.Text(c.value, Limits::kMaxCaptionText);
  else
    return false;
  return true;
}

bool SetGrid(Grid& g, std::string_view k, const Field& f) {
  if (k == "color")
    f.Colour(g.color);
  else if (k == "gradient")
    f.Enum(g.gradient, kGradients);
  else if (k == "left")
    f.Int(g.left, -kCoord, kCoord);
  else if (k == "top")
    f.Int(g.top, -kCoord, kCoord);
  else if (k == "width")
    f.Int(g.width, -kCoord, kCoord);
  else if (k == "height")
    f.Int(g.height, -kCoord, kCoord);
  else if (k == "bicolor")
    f.Enum(g.bicolor, kBiColors);
  else
    return false;
  return true;
}

bool SetDataAxis(DataAxis& a, std::string_view k, const Field& f) {
  if (k == "side")
    f.Enum(a.side, kSides);
  else if (k == "min")
    f.Real(a.min);
  else if (k == "max")
    f.Real(a.max);
  else if (k == "ticks")
    f.Int(a.ticks, 0, Limits::kMaxTicks);
  else if (k == "fontSize")
    f.Int(a.fontSize, 0, Limits::kMaxFontSize);
  else if (k == "textColor")
    f.Colour(a.text);
  else if (k == "lineColor")
    f.Colour(a.line);
  else if (k == "lineStyle")
    f.Enum(a.lineStyle, kLineStyles);
  else if (k == "decimals")
    f.Int(a.decimals, 0, Limits::kMaxDecimals);
  else if (k == "prefix")
    f.Text(a.prefix);
  else if (k == "caption")
    f.Text(a.caption);
  else if (k == "suffix")
    f.Text(a.suffix);
  else if (k == "fontStyle")
    f.Int(a.fontStyle, 0, 15);
  else if (k == "scale")
    f.Enum(a.scale, kAxisScales);
  else if (k == "numberFormat")
    f.Enum(a.numbers, kNumberStyles);
  else if (k == "grouping")
    f.Bool(a.grouping);
  else
    return false;
  return true;
}

bool SetLabelAxis(LabelAxis& a, std::string_view k, const Field& f) {
  if (k == "side")
    f.Enum(a.side, kSides);
  else if (k == "labelStep")
    f.Int(a.labelStep, 1, Limits::kMaxSlots);
  else if (k == "count")
    f.Int(a.count, 0, Limits::kMaxSlots);
  else if (k == "tickCount")
    f.Int(a.tickCount, 0, Limits::kMaxSlots);
  else if (k == "fontSize")
    f.Int(a.fontSize, 0, Limits::kMaxFontSize);
  else if (k == "textColor")
    f.Colour(a.text);
  else if (k == "lineColor")
    f.Colour(a.line);
  else if (k == "fontStyle")
    f.Int(a.fontStyle, 0, 15);
  else if (k == "lineStyle")
    f.Enum(a.lineStyle, kLineStyles);
  else if (k == "caption")
    f.Text(a.caption);
  else if (k == "rangeFrom")
    f.Int(a.rangeFrom, 0, Limits::kMaxLabels);
  else if (k == "rangeTo")
    f.Int(a.rangeTo, 0, Limits::kMaxLabels);
  else if (k == "labelFit")
    f.Enum(a.fit, kLabelFits);
  else
    return false;
  return true;
}

bool SetLegend(Legend& l, std::string_view k, const Field& f) {
  if (k == "side")
    f.Enum(l.side, kSides);
  else if (k == "fontSize")
    f.Int(l.fontSize, 0, Limits::kMaxFontSize);
  else if (k == "textColor")
    f.Colour(l.text);
  else if (k == "background")
    f.Colour(l.bg);
  else if (k == "border")
    f.Bool(l.border);
  else
    return false;
  return true;
}

// The series members that version 2 added; a version 1 file's are dropped at the end.
bool SeriesKeyOfVersion2(std::string_view k) {
  for (const char* n : {"name", "pointLabels", "startAngle", "explode", "hole", "labels", "lineWidth",
                        "lineStyle", "marker", "markerSize", "smooth", "xValues"})
    if (k == n) return true;
  return false;
}

// The series type's name. A name the format does not know (it may be of a later
// version) is refused once the whole file is read, with the version known; until
// then the series has no valid type and unknownTypes keeps the name by the series' path.
void SetSeriesType(Series& s, const Field& f, std::map<std::string, std::string>& unknownTypes) {
  std::string name;
  f.Text(name);
  for (size_t k = 0; k < std::size(kSeriesTypes); ++k)
    if (name == kSeriesTypes[k]) {
      s.type = SeriesType(int(k));
      return;
    }
  s.type = SeriesType(-1);
  unknownTypes[f.Where()] = std::move(name);
}

// 2 and 3 only from version 3 on (CheckWhole).
void SetBarType(Series& s, const Field& f) {
  int v = 1;
  f.Int(v, 1, 3);
  s.barType = BarType(v);
}

bool SetSeries(Series& s, std::string_view k, const Field& f,
               std::map<std::string, std::string>& unknownTypes) {
  if (k == "type")
    SetSeriesType(s, f, unknownTypes);
  else if (k == "barType")
    SetBarType(s, f);
  else if (k == "style")
    f.Enum(s.style, kBarStyles);
  else if (k == "lucent")
    f.Bool(s.lucent);
  else if (k == "color")
    f.Colour(s.color);
  else if (k == "horizontal")
    f.Bool(s.horizontal);
  else if (k == "valueLabels")
    f.Bool(s.valueLabels);
  else if (k == "outline")
    f.Bool(s.outline);
  else if (k == "dataAxis")
    f.Int(s.dataAxis, 0, 1);
  else if (k == "rangeFrom")
    f.Int(s.rangeFrom, 0, Limits::kMaxPoints);
  else if (k == "rangeTo")
    f.Int(s.rangeTo, 0, Limits::kMaxPoints);
  else if (k == "name")
    f.Text(s.name);
  else if (k == "startAngle")
    f.Int(s.startAngle, -SeriesLimits::kMaxAngle, SeriesLimits::kMaxAngle);
  else if (k == "explode")
    f.Int(s.explode, 0, Limits::kMaxPoints);
  else if (k == "hole")
    f.Int(s.hole, 0, SeriesLimits::kMaxHole);
  else if (k == "labels")
    f.Enum(s.labels, kValueLabels);
  else if (k == "lineWidth")
    f.Int(s.lineWidth, 0, SeriesLimits::kMaxLineWidth);
  else if (k == "lineStyle")
    f.Enum(s.lineStyle, kLineStyles);
  else if (k == "marker")
    f.Enum(s.marker, kMarkers);
  else if (k == "markerSize")
    f.Int(s.markerSize, 0, SeriesLimits::kMaxMarkerSize);
  else if (k == "smooth")
    f.Bool(s.smooth);
  else
    return false;
  return true;
}

void DropVersion2Members(Chart& c) {
  const Series d;
  for (Region& r : c.regions) {
    r.hasXAxis = r.hasLegend = false;
    r.xAxis = DataAxis{};
    r.legend = Legend{};
    for (Series& s : r.series) {
      s.name = d.name;
      s.pointLabels.clear();
      s.startAngle = d.startAngle;
      s.explode = d.explode;
      s.hole = d.hole;
      s.labels = d.labels;
      s.lineWidth = d.lineWidth;
      s.lineStyle = d.lineStyle;
      s.marker = d.marker;
      s.markerSize = d.markerSize;
      s.smooth = d.smooth;
      s.xValues.clear();
    }
  }
}

// A list of the text by its ordinal (the how-manieth "[" it is) and its element count.
struct ListSize {
  size_t ordinal, count;
};
// The members that version 3 added are ignored in a version 2 or 1 file.
void DropVersion3Members(Chart& c) {
  for (Region& r : c.regions) {
    r.dataAxis.scale = r.xAxis.scale = AxisScale::Linear;
    r.labelAxis.fit = LabelFit::Step;
  }
}

// What an open object or list of the file stands for.
enum class Ctx {
  Root,
  Chart,
  RegionList,
  Region,
  Caption,
  Grid,
  DataAxis,
  LabelAxis,
  Legend,
  SeriesList,
  Series,
  Numbers,
  Colours,
  Texts,
  Skip
};

// The members that version 3 added (bar types beyond 1 are checked with the version known).
bool KeyOfVersion3(Ctx ctx, std::string_view k) {
  return (ctx == Ctx::DataAxis && k == "scale") || (ctx == Ctx::LabelAxis && k == "labelFit");
}

struct Frame {
  Ctx ctx = Ctx::Skip;
  void* target = nullptr;    // the element read into (not owned); by ctx
  std::string where;         // path for messages, "chart.regions[0].series[1]"
  bool version2 = false;     // inside a member that only version 2 files have
  size_t count = 0;          // elements of a list so far
  size_t maxCount = 0;       // lists: how many elements the list may hold
  bool textLimited = false;  // texts: each at most Limits::kMaxText bytes
  const char* tooMany = "";  // lists: the message when maxCount is passed
  const char* notOne = "";   // lists: the message for an element of the wrong type
};

// The parser's events -> the model. Errors throw BadFile; an error inside a member of
// version 2 is kept until the version is known, because version 1 files ignore those.
class Reader {
 public:
  Chart chart;
  std::string format;
  int version = 0;
  bool hasChart = false;
  std::string deferred;   // the first error inside a version 2 member
  std::string deferred3;  // the first error inside a version 3 member
  // Names of series types the format does not know, by the series' path.
  std::map<std::string, std::string> unknownTypes;
  // The long lists' sizes, by ordinal (not owned; may be null).
  const std::vector<ListSize>* listSizes = nullptr;

  bool null() { return Value(Scalar{}); }
  bool boolean(bool v) {
    Scalar s;
    s.kind = Scalar::Kind::Bool;
    s.b = v;
    return Value(s);
  }
  bool number_integer(int64_t v) {
    if (AddNumber(double(v))) return true;
    Scalar s;
    s.kind = Scalar::Kind::Int;
    s.i = v;
    return Value(s);
  }
  bool number_unsigned(uint64_t v) {
    if (AddNumber(double(v))) return true;
    Scalar s;
    s.kind = Scalar::Kind::Unsigned;
    s.u = v;
    return Value(s);
  }
  bool number_float(double v) {
    if (AddNumber(v)) return true;
    Scalar s;
    s.kind = Scalar::Kind::Float;
    s.d = v;
    return Value(s);
  }
  bool string(std::string& v) {
    Scalar s;
    s.kind = Scalar::Kind::Text;
    s.s = &v;
    return Value(s);
  }
  bool key(std::string& k) {
    key_ = std::move(k);
    return true;
  }
  bool start_object() { return Open(false); }
  bool start_array() { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

 private:
  std::vector<Frame> stack_;
  std::string key_;
  size_t items_ = 0;
  size_t lists_ = 0;     // lists opened so far
  size_t thisList_ = 0;  // the ordinal of the list being opened
  size_t nextSize_ = 0;  // in listSizes: the first not passed yet
  // Numbers and colours go straight into the model, whose vector has the list's
  // exact size from the survey; texts are gathered in blocks (no reallocation of a
  // growing vector, so no moment with the old and the new copy both alive) and
  // then moved into a vector of their exact size. Only one list is open at a time.
  std::deque<std::string> texts_;

  // The element count the survey found for the list being opened (0: short or unknown).
  size_t SizeOfThisList() {
    if (!listSizes) return 0;
    const std::vector<ListSize>& v = *listSizes;
    while (nextSize_ < v.size() && v[nextSize_].ordinal < thisList_) ++nextSize_;
    return nextSize_ < v.size() && v[nextSize_].ordinal == thisList_ ? v[nextSize_].count : 0;
  }
  template <typename T>
  void Reserve(std::vector<T>& out, size_t max) {
    out.clear();
    out.shrink_to_fit();
    // Never more than the chart can still take: a list past that is refused anyway.
    out.reserve(std::min(
        {SizeOfThisList(), max, Limits::kMaxChartItems - std::min(items_, Limits::kMaxChartItems) + 1}));
  }

  // A number in a list of numbers goes straight into it (what SetValue does with it,
  // without the way through a Scalar); false elsewhere, and inside a member of
  // version 2, whose errors wait for the version.
  bool AddNumber(double v) {
    if (stack_.empty()) return false;
    Frame& f = stack_.back();
    if (f.ctx != Ctx::Numbers || f.version2) return false;
    Count(f);
    static_cast<std::vector<double>*>(f.target)->push_back(v);
    return true;
  }

  bool InsideList() const { return !stack_.empty() && IsList(stack_.back().ctx); }
  static bool IsList(Ctx c) {
    return c == Ctx::RegionList || c == Ctx::SeriesList || c == Ctx::Numbers || c == Ctx::Colours ||
           c == Ctx::Texts;
  }

  // Runs one step of reading; an error in a version 2 member is kept for later.
  template <typename F>
  void Guarded(bool version2, bool version3, F step) {
    if (!version2 && !version3) return step();
    try {
      step();
    } catch (BadFile& b) {
      std::string& keep = version2 ? deferred : deferred3;
      if (keep.empty()) keep = std::move(b.why);
    }
  }

  bool KeyOfVersion2(const Frame& f) const {
    if (f.ctx == Ctx::Region) return key_ == "xAxis" || key_ == "legend";
    if (f.ctx == Ctx::Series) return SeriesKeyOfVersion2(key_);
    return false;
  }

  bool Value(const Scalar& v) {
    if (stack_.empty()) Fail("file", "must be an object");
    Frame& f = stack_.back();
    const bool v2 = f.version2 || KeyOfVersion2(f);
    Guarded(v2, KeyOfVersion3(f.ctx, key_), [&] { SetValue(f, v); });
    return true;
  }

  void SetValue(Frame& f, const Scalar& v) {
    const Field field(f.where, key_, v);
    switch (f.ctx) {
      case Ctx::Root:
        if (key_ == "format")
          field.Text(format);
        else if (key_ == "version")
          field.Int(version, 0, std::numeric_limits<int>::max());
        else if (key_ == "chart")
          Fail("chart", "must be an object");
        break;
      case Ctx::Chart:
        if (!SetChart(*static_cast<Chart*>(f.target), key_, field) && key_ == "regions")
          field.Bad("must be a list");
        break;
      case Ctx::Region: {
        auto& r = *static_cast<Region*>(f.target);
        if (SetRegion(r, key_, field)) break;
        if (key_ == "series") field.Bad("must be a list");
        for (const char* k : {"caption", "grid", "dataAxis", "labelAxis", "xAxis", "legend"})
          if (key_ == k) Fail(f.where + "." + k, "must be an object");
        break;
      }
      case Ctx::Caption:
        SetCaption(*static_cast<Caption*>(f.target), key_, field);
        break;
      case Ctx::Grid:
        SetGrid(*static_cast<Grid*>(f.target), key_, field);
        break;
      case Ctx::DataAxis:
        SetDataAxis(*static_cast<DataAxis*>(f.target), key_, field);
        break;
      case Ctx::LabelAxis:
        if (!SetLabelAxis(*static_cast<LabelAxis*>(f.target), key_, field) && key_ == "labels")
          field.Bad("must be a list");
        break;
      case Ctx::Legend:
        if (!SetLegend(*static_cast<Legend*>(f.target), key_, field) && key_ == "labels")
          field.Bad("must be a list");
        break;
      case Ctx::Series:
        if (!SetSeries(*static_cast<Series*>(f.target), key_, field, unknownTypes))
          for (const char* k : {"values", "barColors", "pointLabels", "xValues"})
            if (key_ == k) field.Bad("must be a list");
        break;
      case Ctx::RegionList:
      case Ctx::SeriesList:
        Fail(f.where + "[" + std::to_string(f.count) + "]", "must be an object");
      case Ctx::Numbers:
        Count(f);
        if (!v.IsNumber()) Fail(Element(f, f.count - 1), f.notOne);
        static_cast<std::vector<double>*>(f.target)->push_back(v.Real());
        break;
      case Ctx::Colours: {
        Count(f);
        Color c = 0;
        Field(f.where, f.count - 1, v).Colour(c);
        static_cast<std::vector<Color>*>(f.target)->push_back(c);
        break;
      }
      case Ctx::Texts:
        Count(f);
        if (v.kind != Scalar::Kind::Text) Fail(Element(f, f.count - 1), f.notOne);
        if (f.textLimited && v.s->size() > Limits::kMaxText) Fail(Element(f, f.count - 1), "text too long");
        texts_.push_back(std::move(*v.s));
        break;
      case Ctx::Skip:
        break;
    }
  }

  // The path of a list's element: "chart.regions[0].series[1].values[3]".
  static std::string Element(const Frame& list, size_t index) {
    return list.where + "[" + std::to_string(index) + "]";
  }

  // Every element of a data list counts against the list's limit and the chart's,
  // so a file far over them is refused while it is read, not after.
  void Count(Frame& f) {
    if (++f.count > f.maxCount) Fail(f.where, f.tooMany);
    if (++items_ > Limits::kMaxChartItems) Fail(f.where, "more data than a chart holds");
  }

  bool Open(bool list) {
    if (stack_.size() >= kMaxDepth) Fail("file", "nested too deeply");
    if (stack_.empty()) {
      if (list) Fail("file", "must be an object");
      stack_.push_back({Ctx::Root, nullptr, "file"});
      return true;
    }
    Frame& parent = stack_.back();
    const bool v2 = parent.version2 || KeyOfVersion2(parent);
    if (list) thisList_ = lists_++;
    Frame child;
    child.version2 = v2;
    Guarded(v2, KeyOfVersion3(parent.ctx, key_), [&] { child = Child(parent, list); });
    child.version2 = v2;
    stack_.push_back(std::move(child));
    return true;
  }

  // The frame of a list or object that opens inside parent (a Skip frame for what is not read).
  Frame Child(Frame& parent, bool list) {
    Frame c;
    auto object = [&](Ctx ctx, void* target, const std::string& where) {
      if (list) Fail(where, "must be an object");
      c.ctx = ctx;
      c.target = target;
      c.where = where;
    };
    auto numbers = [&](std::vector<double>& out, const std::string& where) {
      if (!list) Fail(where, "must be a list");
      Reserve(out, size_t(Limits::kMaxPoints));
      c = {Ctx::Numbers, &out, where};
      c.maxCount = size_t(Limits::kMaxPoints);
      c.tooMany = "too many values";
      c.notOne = "every value must be a number";
    };
    auto texts = [&](std::vector<std::string>& out, const std::string& where, bool labels) {
      if (!list) Fail(where, "must be a list");
      out.clear();
      texts_.clear();
      c = {Ctx::Texts, &out, where};
      c.maxCount = size_t(Limits::kMaxLabels);
      c.textLimited = !labels;
      c.tooMany = labels ? "too many labels" : "too many texts";
      c.notOne = labels ? "every label must be a text" : "every entry must be a text";
    };
    const std::string at = parent.where + "." + key_;
    switch (parent.ctx) {
      case Ctx::Root:
        if (key_ == "chart") {
          if (list) Fail("chart", "must be an object");
          chart = Chart{};
          hasChart = true;
          c = {Ctx::Chart, &chart, "chart"};
        }
        break;
      case Ctx::Chart:
        if (key_ == "regions") {
          if (!list) Fail("chart.regions", "must be a list");
          chart.regions.clear();
          c = {Ctx::RegionList, &chart, "chart.regions"};
        } else {
          SetChart(chart, key_, Field(parent.where, key_, Container()));
        }
        break;
      case Ctx::RegionList: {
        const std::string where = parent.where + "[" + std::to_string(parent.count) + "]";
        if (list) Fail(where, "must be an object");
        if (++parent.count > size_t(Limits::kMaxRegions)) Fail("chart.regions", "too many regions");
        chart.regions.emplace_back();
        c = {Ctx::Region, &chart.regions.back(), where};
        break;
      }
      case Ctx::Region: {
        auto& r = *static_cast<Region*>(parent.target);
        if (key_ == "caption") {
          object(Ctx::Caption, &(r.caption = Caption{}), at);
          r.hasCaption = true;
        } else if (key_ == "grid") {
          object(Ctx::Grid, &(r.grid = Grid{}), at);
          r.hasGrid = true;
        } else if (key_ == "dataAxis") {
          object(Ctx::DataAxis, &(r.dataAxis = DataAxis{}), at);
          r.hasDataAxis = true;
        } else if (key_ == "labelAxis") {
          object(Ctx::LabelAxis, &(r.labelAxis = LabelAxis{}), at);
          r.hasLabelAxis = true;
        } else if (key_ == "xAxis") {
          object(Ctx::DataAxis, &(r.xAxis = DataAxis{}), at);
          r.hasXAxis = true;
        } else if (key_ == "legend") {
          object(Ctx::Legend, &(r.legend = Legend{}), at);
          r.hasLegend = true;
        } else if (key_ == "series") {
          if (!list) Fail(at, "must be a list");
          r.series.clear();
          c = {Ctx::SeriesList, &r, at};
        } else {
          SetRegion(r, key_, Field(parent.where, key_, Container()));
        }
        break;
      }
      case Ctx::SeriesList: {
        auto& r = *static_cast<Region*>(parent.target);
        const std::string where = parent.where + "[" + std::to_string(parent.count) + "]";
        if (list) Fail(where, "must be an object");
        if (++parent.count > size_t(Limits::kMaxSeries)) Fail(parent.where, "too many series");
        r.series.emplace_back();
        c = {Ctx::Series, &r.series.back(), where};
        break;
      }
      case Ctx::Series: {
        auto& s = *static_cast<Series*>(parent.target);
        if (key_ == "values") {
          numbers(s.values, at);
        } else if (key_ == "xValues") {
          numbers(s.xValues, at);
        } else if (key_ == "pointLabels") {
          texts(s.pointLabels, at, false);
        } else if (key_ == "barColors") {
          if (!list) Fail(at, "must be a list");
          Reserve(s.barColors, size_t(Limits::kMaxPoints));
          c = {Ctx::Colours, &s.barColors, at};
          c.maxCount = size_t(Limits::kMaxPoints);
          c.tooMany = "too many colours";
        } else {
          SetSeries(s, key_, Field(parent.where, key_, Container()), unknownTypes);
        }
        break;
      }
      case Ctx::LabelAxis:
        if (key_ == "labels")
          texts(static_cast<LabelAxis*>(parent.target)->labels, at, true);
        else
          SetLabelAxis(*static_cast<LabelAxis*>(parent.target), key_, Field(parent.where, key_, Container()));
        break;
      case Ctx::Legend:
        if (key_ == "labels")
          texts(static_cast<Legend*>(parent.target)->labels, at, false);
        else
          SetLegend(*static_cast<Legend*>(parent.target), key_, Field(parent.where, key_, Container()));
        break;
      case Ctx::Caption:
        SetCaption(*static_cast<Caption*>(parent.target), key_, Field(parent.where, key_, Container()));
        break;
      case Ctx::Grid:
        SetGrid(*static_cast<Grid*>(parent.target), key_, Field(parent.where, key_, Container()));
        break;
      case Ctx::DataAxis:
        SetDataAxis(*static_cast<DataAxis*>(parent.target), key_, Field(parent.where, key_, Container()));
        break;
      case Ctx::Numbers:
        Fail(Element(parent, parent.count), parent.notOne);
      case Ctx::Texts:
        Fail(Element(parent, parent.count), parent.notOne);
      case Ctx::Colours:
        Fail(Element(parent, parent.count), "must be a colour text");
      case Ctx::Skip:
        break;
    }
    return c;
  }

  static const Scalar& Container() {
    static const Scalar s{Scalar::Kind::Container};
    return s;
  }

  bool Close() {
    Frame& f = stack_.back();
    Guarded(f.version2, false, [&] { Finish(f); });
    stack_.pop_back();
    return true;
  }

  // A list of texts ends: its elements move into the model at their exact size.
  void Finish(Frame& f) {
    switch (f.ctx) {
      case Ctx::Texts: {
        auto& out = *static_cast<std::vector<std::string>*>(f.target);
        out.reserve(texts_.size());
        while (!texts_.empty()) {
          out.push_back(std::move(texts_.front()));
          texts_.pop_front();
        }
        break;
      }
      default:
        break;
    }
  }
};

// The checks that need the whole file: format, version and the series types it allows.
void CheckWhole(Reader& r) {
  if (r.format != kFormatName) Fail("file.format", "must be \"rmchart\"");
  if (r.version < kFormatFirstVersion || r.version > kFormatVersion)
    Fail("file.version", "version " + std::to_string(r.version) + " is not supported");
  if (!r.hasChart) Fail("file", "has no chart");
  if (r.version < 2) {
    DropVersion2Members(r.chart);
  } else if (!r.deferred.empty()) {
    throw BadFile{r.deferred};
  }
  if (r.version < 3) {
    DropVersion3Members(r.chart);
  } else if (!r.deferred3.empty()) {
    throw BadFile{r.deferred3};
  }
  for (size_t i = 0; i < r.chart.regions.size(); ++i)
    for (size_t k = 0; k < r.chart.regions[i].series.size(); ++k) {
      const SeriesType type = r.chart.regions[i].series[k].type;
      // Version 1 has bar series only; an unknown type is refused, not drawn as something else.
      const std::string where = "chart.regions[" + std::to_string(i) + "].series[" + std::to_string(k) + "]";
      // Version 3 brought the bar types beyond side by side.
      if (r.version < 3 && r.chart.regions[i].series[k].barType != BarType::Grouped)
        Fail(where + ".barType", "out of range");
      if (r.version < 2 ? type == SeriesType::Bar : ValidSeriesType(int(type))) continue;
      const std::string name =
          ValidSeriesType(int(type)) ? NameOf(kSeriesTypes, int(type)) : r.unknownTypes[where];
      Fail(where + ".type", "series type \"" + name + "\" is not supported");
    }
}

// What one quick pass over a text finds before it is read: its size, a NUL byte, its
// longest string in bytes as written (an escape counts as its characters; for a text
// that ends inside a string, what of it there is) and the element counts of its long
// lists, so that the reader gives each list its exact size at once.
struct Survey {
  size_t bytes = 0;
  bool nul = false;
  size_t longest = 0;
  std::vector<ListSize> lists;  // by ordinal
};

// Lists shorter than this grow as they are read (a few bytes at most).
constexpr size_t kLongList = 1024;

class Surveyor {
 public:
  void Take(const char* p, size_t n) {
    s.bytes += n;
    const char* const end = p + n;
#if RMC_SSE2
    if (HasSse2()) p = Blocks(p, end);
#endif
    if (std::memchr(p, 0, size_t(end - p))) s.nul = true;
    while (p < end) {
      // The bytes that change nothing of the survey, in runs: inside a string all
      // but the quote and the backslash; outside, those of kPlain.
      if (inString_ && !escape_) {
        const char* q = p;
        while (q < end && *q != '"' && *q != '\\') ++q;
        length_ += size_t(q - p);
        p = q;
      } else if (!inString_) {
        unsigned seen = 0;
        while (p < end && kPlain[static_cast<unsigned char>(*p)])
          seen |= kPlain[static_cast<unsigned char>(*p++)];
        if (seen & kWord) Begin();
      }
      if (p < end) Byte(*p++);
    }
  }
  // Bytes outside strings that change nothing of the survey: white space, and the
  // letters and digits of numbers and literals (the first of which begins an element).
  static constexpr unsigned kSpace = 1, kWord = 2;
  static constexpr auto kPlain = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) t[c] = kSpace;
    for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = kWord;
    for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] = kWord;
    for (unsigned char c : {'.', '-', '+', 'E'}) t[c] = kWord;
    return t;
  }();
  size_t Bytes() const { return s.bytes; }
  Survey Done() {
    if (inString_) s.longest = std::max(s.longest, length_);
    std::sort(s.lists.begin(), s.lists.end(),
              [](const ListSize& a, const ListSize& b) { return a.ordinal < b.ordinal; });
    return std::move(s);
  }

 private:
  struct Open {
    bool list;
    size_t ordinal, commas;
    bool any;  // an element has begun
  };
#if RMC_SSE2
  __attribute__((target("sse2"))) static __m128i eq(__m128i b, char c) {
    return _mm_cmpeq_epi8(b, _mm_set1_epi8(c));
  }
  __attribute__((target("sse2"))) static unsigned mask(__m128i m) { return unsigned(_mm_movemask_epi8(m)); }
  // The set bits of a 16-bit mask (std::popcount is a call into libgcc on i686).
  static size_t Bits16(unsigned x) {
    x = x - (x >> 1 & 0x5555u);
    x = (x & 0x3333u) + (x >> 2 & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
  }
  // The text from p in blocks of 16 bytes while 16 are left: inside a string up to
  // its next quote or backslash, outside up to the next quote, bracket or brace, the
  // commas and elements before it counted at once; that byte goes to Byte. Returns
  // where the bytes left (fewer than 16) begin; notes a NUL byte among those passed.
  __attribute__((target("sse2"))) const char* Blocks(const char* p, const char* end) {
    while (end - p >= 16) {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (mask(eq(b, '\0'))) s.nul = true;
      if (inString_ && escape_) {
        Byte(*p++);
        continue;
      }
      if (inString_) {
        const unsigned stop = mask(_mm_or_si128(eq(b, '"'), eq(b, '\\')));
        const unsigned k = stop ? unsigned(std::countr_zero(stop)) : 16;
        length_ += k;
        p += k;
        if (k < 16) Byte(*p++);
        continue;
      }
      const unsigned stop = mask(_mm_or_si128(_mm_or_si128(eq(b, '"'), _mm_or_si128(eq(b, '['), eq(b, ']'))),
                                              _mm_or_si128(eq(b, '{'), eq(b, '}'))));
      const unsigned comma = mask(eq(b, ','));
      const unsigned space =
          mask(_mm_or_si128(_mm_or_si128(eq(b, ' '), eq(b, '\t')), _mm_or_si128(eq(b, '\n'), eq(b, '\r'))));
      const unsigned k = stop ? unsigned(std::countr_zero(stop)) : 16;
      const unsigned before = (1u << k) - 1;
      if (!deeper_ && !open_.empty()) {
        Open& o = open_.back();
        o.commas += Bits16(comma & before);
        if (~(comma | space) & before) o.any = true;
      }
      p += k;
      if (k < 16) Byte(*p++);
    }
    return p;
  }
#endif
  void Byte(char c) {
    if (inString_) {
      ++length_;
      if (escape_)
        escape_ = false;
      else if (c == '\\')
        escape_ = true;
      else if (c == '"') {
        inString_ = false;
        s.longest = std::max(s.longest, length_ - 1);
      }
      return;
    }
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        return;
      case '"':
        Begin();
        inString_ = true;
        length_ = 0;
        return;
      case '[':
      case '{':
        Begin();
        if (open_.size() < kMaxDepth)
          open_.push_back({c == '[', c == '[' ? lists_ : 0, 0, false});
        else
          ++deeper_;
        if (c == '[') ++lists_;
        return;
      case ']':
      case '}':
        if (deeper_) {
          --deeper_;
        } else if (!open_.empty()) {
          const Open o = open_.back();
          open_.pop_back();
          const size_t count = o.any ? o.commas + 1 : 0;
          if (o.list && count >= kLongList) s.lists.push_back({o.ordinal, count});
        }
        return;
      case ',':
        if (!deeper_ && !open_.empty()) ++open_.back().commas;
        return;
      default:
        Begin();
        return;
    }
  }
  // A value starts in the innermost open list or object.
  void Begin() {
    if (!deeper_ && !open_.empty()) open_.back().any = true;
  }

  Survey s;
  std::vector<Open> open_;
  size_t deeper_ = 0;  // levels past kMaxDepth, which the reader refuses anyway
  size_t lists_ = 0;
  bool inString_ = false, escape_ = false;
  size_t length_ = 0;
};

// The survey of the whole text; false when it cannot be read from its start again.
bool SurveyText(TextSource& text, Survey& out) {
  Surveyor s;
  std::vector<char> buf(1 << 16);
  size_t got;
  while ((got = text.Read(buf.data(), buf.size())) > 0) {
    s.Take(buf.data(), got);
    if (s.Bytes() > Limits::kMaxFileBytes) break;
  }
  out = s.Done();
  return text.Rewind();
}

// Where a refusal found by the survey lies, found again on the way to the message:
// the offset of the first NUL byte, or of the opening quote of the first string
// longer than max bytes as written; the text's size when there is none.
size_t OffsetOfFault(TextSource& text, bool nul, size_t max) {
  if (!text.Rewind()) return 0;
  std::vector<char> buf(1 << 16);
  size_t base = 0, got, opened = 0, length = 0;
  bool inString = false, escape = false;
  while ((got = text.Read(buf.data(), buf.size())) > 0) {
    for (size_t k = 0; k < got; ++k) {
      const char c = buf[k];
      if (nul) {
        if (c == '\0') return base + k;
        continue;
      }
      if (!inString) {
        if (c == '"') inString = true, opened = base + k, length = 0;
        continue;
      }
      if (escape)
        escape = false;
      else if (c == '\\')
        escape = true;
      else if (c == '"')
        inString = false;
      if (inString && ++length > max) return opened;
    }
    base += got;
  }
  return base;
}

std::string At(TextSource& text, size_t offset) {
  const TextPosition at = Position(text, offset);
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": ";
}

}  // namespace

int ReadChartSource(TextSource& text, Chart& out, std::string* error, const PictureBase& pictures) {
  auto refuse = [&](std::string why) {
    if (error) *error = std::move(why);
    return RMC_E_FORMAT;
  };
  Survey survey;
  if (!SurveyText(text, survey)) return RMC_E_FILE;
  if (survey.bytes > Limits::kMaxFileBytes) return refuse("file too large");
  // No JSON text holds a NUL byte (inside a string it must be escaped); the words
  // for it are plainer than the syntax error's.
  if (survey.nul) return refuse(At(text, OffsetOfFault(text, true, 0)) + "a NUL byte in the file");
  // No chart holds a longer text; the JSON reader would gather it whole (in a buffer
  // that grows to twice its size) before the member it belongs to could refuse it.
  if (survey.longest > Limits::kMaxLabelText)
    return refuse(At(text, OffsetOfFault(text, false, Limits::kMaxLabelText)) + "a text longer than 64 MiB");
  Reader reader;
  reader.listSizes = &survey.lists;
  try {
    JsonScan<Reader> scan(text, reader);
    if (!scan.Run()) {
      return refuse("not a valid JSON text: " + At(text, scan.ErrorOffset()) + scan.Error());
    }
    CheckWhole(reader);
  } catch (const BadFile& b) {
    return refuse(b.why);
  }
  if (int e = Validate(reader.chart, error)) {
    return e == RMC_E_ARG || e == RMC_E_RANGE || e == RMC_E_TEXT || e == RMC_E_LIMIT ? RMC_E_FORMAT : e;
  }
  // Only a name that keeps to its folder is ever opened; any other is left unread
  // (and kept, so the chart saves as it was read).
  if (!reader.chart.picture.empty())
    reader.chart.pictureFile = ResolvePicture(reader.chart.picture, pictures);
  out = std::move(reader.chart);
  return RMC_OK;
}

int ReadChartText(std::string_view text, Chart& out, std::string* error, const PictureBase& pictures) {
  if (text.size() > Limits::kMaxFileBytes) {
    if (error) *error = "file too large";
    return RMC_E_FORMAT;
  }
  TextOfString source(text);
  return ReadChartSource(source, out, error, pictures);
}

}  // namespace rmc
