#include "rmchart/ChartFile.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "rmchart/FileReplace.h"
#include "rmchart/rmchart.h"

namespace rmc {

using Json = nlohmann::ordered_json;

namespace {

// Names of the enum values in files, indexed by code (empty = no such code).
const char* const kCtrlStyles[] = {"flat", "flat-shadow", "3d", "3d-light", "picture", "tiled-picture"};
const char* const kSides[] = {"", "left", "right", "top", "bottom"};
const char* const kLineStyles[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot", "", "none"};
const char* const kBarStyles[] = {
    "",   "flat",        "flat-gradient-1", "flat-gradient-2",   "hover", "column-flat",
    "3d", "3d-gradient", "column-3d",       "column-3d-gradient"};
const char* const kGradients[] = {"none", "vertical", "horizontal"};
const char* const kBiColors[] = {"none", "data-axis", "label-axis", "both"};
const char* const kAligns[] = {"left", "centre", "right"};
const char* const kMarkers[] = {"none", "circle", "square", "diamond", "triangle"};
const char* const kValueLabels[] = {"none", "percent", "value", "name-percent"};

template <size_t N>
const char* NameOf(const char* const (&names)[N], int v) {
  return v >= 0 && size_t(v) < N ? names[v] : "";
}

std::string ColorText(Color c) {
  if (c == 0) return "default";
  if (c == 0xFFFFFFFEu) return "transparent";
  char buf[16];
  if ((c >> 24) == 0)
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(c));
  else
    std::snprintf(buf, sizeof buf, "#%08X", unsigned(c));
  return buf;
}

struct BadFile {
  std::string why;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadFile{where + ": " + what};
}

// Reads the optional members of one JSON object with strict types.
class Obj {
 public:
  Obj(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j.is_object()) Fail(where_, "must be an object");
  }
  const Json* Find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  std::string Where(const char* key) const { return where_ + "." + key; }

  void Int(const char* key, int& out, long long lo, long long hi) const {
    if (const Json* v = Find(key)) {
      long long x;
      if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<long long>::max())) Fail(Where(key), "number too large");
        x = (long long)u;
      } else if (v->is_number_integer()) {
        x = v->get<long long>();
      } else {
        Fail(Where(key), "must be a whole number");
      }
      if (x < lo || x > hi) Fail(Where(key), "out of range");
      out = int(x);
    }
  }
  void Real(const char* key, double& out) const {
    if (const Json* v = Find(key)) {
      if (!v->is_number()) Fail(Where(key), "must be a number");
      out = v->get<double>();
    }
  }
  void Bool(const char* key, bool& out) const {
    if (const Json* v = Find(key)) {
      if (!v->is_boolean()) Fail(Where(key), "must be true or false");
      out = v->get<bool>();
    }
  }
  void Text(const char* key, std::string& out, size_t max = Limits::kMaxText) const {
    if (const Json* v = Find(key)) {
      if (!v->is_string()) Fail(Where(key), "must be a text");
      out = v->get<std::string>();
      if (out.size() > max) Fail(Where(key), "text too long");
    }
  }
  void Colour(const char* key, Color& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_unsigned() || v->is_number_integer()) {
      long long x = v->is_number_unsigned() ? (long long)std::min<uint64_t>(v->get<uint64_t>(), 1ull << 40)
                                            : v->get<long long>();
      if (x < 0 || x > 0xFFFFFFFFll) Fail(Where(key), "colour out of range");
      out = Color(x);
      return;
    }
    if (!v->is_string()) Fail(Where(key), "must be a colour text");
    std::string s = v->get<std::string>();
    if (s == "default") {
      out = 0;
      return;
    }
    if (s == "transparent") {
      out = 0xFFFFFFFEu;
      return;
    }
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      Fail(Where(key), "colour must be #RRGGBB or #AARRGGBB");
    uint32_t x = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      char ch = s[i];
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) Fail(Where(key), "colour must be hexadecimal");
      x = (x << 4) | uint32_t(d);
    }
    out = x;
  }
  template <typename E, size_t N>
  void Enum(const char* key, E& out, const char* const (&names)[N]) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) Fail(Where(key), "must be a name");
    std::string s = v->get<std::string>();
    if (s == "center") s = "centre";
    for (size_t i = 0; i < N; ++i)
      if (*names[i] && s == names[i]) {
        out = E(int(i));
        return;
      }
    Fail(Where(key), "unknown value \"" + s + "\"");
  }
  const Json* Array(const char* key) const {
    const Json* v = Find(key);
    if (v && !v->is_array()) Fail(Where(key), "must be a list");
    return v;
  }

 private:
  const Json& j_;
  std::string where_;
};

constexpr long long kCoord = Limits::kMaxCoord;

Caption ReadCaption(const Obj& o) {
  Caption c;
  o.Colour("background", c.bg);
  o.Colour("textColor", c.text);
  o.Int("fontSize", c.fontSize, 0, Limits::kMaxFontSize);
  o.Enum("align", c.align, kAligns);
  o.Text("text", c.value, Limits::kMaxCaptionText);
  return c;
}

Grid ReadGrid(const Obj& o) {
  Grid g;
  o.Colour("color", g.color);
  o.Enum("gradient", g.gradient, kGradients);
  o.Int("left", g.left, -kCoord, kCoord);
  o.Int("top", g.top, -kCoord, kCoord);
  o.Int("width", g.width, -kCoord, kCoord);
  o.Int("height", g.height, -kCoord, kCoord);
  o.Enum("bicolor", g.bicolor, kBiColors);
  return g;
}

DataAxis ReadDataAxis(const Obj& o) {
  DataAxis a;
  o.Enum("side", a.side, kSides);
  o.Real("min", a.min);
  o.Real("max", a.max);
  o.Int("ticks", a.ticks, 0, Limits::kMaxTicks);
  o.Int("fontSize", a.fontSize, 0, Limits::kMaxFontSize);
  o.Colour("textColor", a.text);
  o.Colour("lineColor", a.line);
  o.Enum("lineStyle", a.lineStyle, kLineStyles);
  o.Int("decimals", a.decimals, 0, Limits::kMaxDecimals);
  o.Text("prefix", a.prefix);
  o.Text("caption", a.caption);
  o.Text("suffix", a.suffix);
  o.Int("fontStyle", a.fontStyle, 0, 15);
  return a;
}

LabelAxis ReadLabelAxis(const Obj& o) {
  LabelAxis a;
  o.Enum("side", a.side, kSides);
  if (const Json* labels = o.Array("labels")) {
    if (labels->size() > size_t(Limits::kMaxLabels)) Fail(o.Where("labels"), "too many labels");
    a.labels.reserve(labels->size());
    for (const Json& l : *labels) {
      if (!l.is_string()) Fail(o.Where("labels"), "every label must be a text");
      a.labels.push_back(l.get<std::string>());
    }
  }
  o.Int("labelStep", a.labelStep, 1, Limits::kMaxLabels);
  o.Int("count", a.count, 0, Limits::kMaxPoints);
  o.Int("tickCount", a.tickCount, 0, Limits::kMaxPoints);
  o.Int("fontSize", a.fontSize, 0, Limits::kMaxFontSize);
  o.Colour("textColor", a.text);
  o.Colour("lineColor", a.line);
  o.Int("fontStyle", a.fontStyle, 0, 15);
  o.Enum("lineStyle", a.lineStyle, kLineStyles);
  o.Text("caption", a.caption);
  o.Int("rangeFrom", a.rangeFrom, 0, Limits::kMaxLabels);
  o.Int("rangeTo", a.rangeTo, 0, Limits::kMaxLabels);
  return a;
}

void ReadNumbers(const Obj& o, const char* key, std::vector<double>& out) {
  if (const Json* values = o.Array(key)) {
    if (values->size() > size_t(Limits::kMaxPoints)) Fail(o.Where(key), "too many values");
    out.reserve(values->size());
    for (const Json& v : *values) {
      if (!v.is_number()) Fail(o.Where(key), "every value must be a number");
      out.push_back(v.get<double>());
    }
  }
}

void ReadTexts(const Obj& o, const char* key, std::vector<std::string>& out) {
  if (const Json* list = o.Array(key)) {
    if (list->size() > size_t(Limits::kMaxLabels)) Fail(o.Where(key), "too many texts");
    out.reserve(list->size());
    for (const Json& l : *list) {
      if (!l.is_string()) Fail(o.Where(key), "every entry must be a text");
      out.push_back(l.get<std::string>());
      if (out.back().size() > Limits::kMaxText) Fail(o.Where(key), "text too long");
    }
  }
}

// The fields of the series types that version 2 added.
void ReadSeriesV2(const Obj& o, Series& s) {
  o.Text("name", s.name);
  ReadTexts(o, "pointLabels", s.pointLabels);
  o.Int("startAngle", s.startAngle, -SeriesLimits::kMaxAngle, SeriesLimits::kMaxAngle);
  o.Int("explode", s.explode, 0, Limits::kMaxPoints);
  o.Int("hole", s.hole, 0, SeriesLimits::kMaxHole);
  o.Enum("labels", s.labels, kValueLabels);
  o.Int("lineWidth", s.lineWidth, 0, SeriesLimits::kMaxLineWidth);
  o.Enum("lineStyle", s.lineStyle, kLineStyles);
  o.Enum("marker", s.marker, kMarkers);
  o.Int("markerSize", s.markerSize, 0, SeriesLimits::kMaxMarkerSize);
  o.Bool("smooth", s.smooth);
  ReadNumbers(o, "xValues", s.xValues);
}

Series ReadSeries(const Obj& o, int version) {
  Series s;
  o.Text("type", s.type);
  // Version 1 has bar series only; an unknown type is refused, not drawn as something else.
  if (version < 2 ? s.type != "bar" : !ValidSeriesType(s.type))
    Fail(o.Where("type"), "series type \"" + s.type + "\" is not supported");
  ReadNumbers(o, "values", s.values);
  if (const Json* colors = o.Array("barColors")) {
    if (colors->size() > size_t(Limits::kMaxPoints)) Fail(o.Where("barColors"), "too many colours");
    s.barColors.reserve(colors->size());
    Json holder = Json::object();
    for (const Json& c : *colors) {
      holder["c"] = c;
      Color out = 0;
      Obj(holder, o.Where("barColors")).Colour("c", out);
      s.barColors.push_back(out);
    }
  }
  o.Int("barType", s.barType, 1, 1);
  o.Enum("style", s.style, kBarStyles);
  o.Bool("lucent", s.lucent);
  o.Colour("color", s.color);
  o.Bool("horizontal", s.horizontal);
  o.Bool("valueLabels", s.valueLabels);
  o.Bool("outline", s.outline);
  o.Int("dataAxis", s.dataAxis, 0, 1);
  o.Int("rangeFrom", s.rangeFrom, 0, Limits::kMaxPoints);
  o.Int("rangeTo", s.rangeTo, 0, Limits::kMaxPoints);
  if (version >= 2) ReadSeriesV2(o, s);
  return s;
}

Legend ReadLegend(const Obj& o) {
  Legend l;
  o.Enum("side", l.side, kSides);
  ReadTexts(o, "labels", l.labels);
  o.Int("fontSize", l.fontSize, 0, Limits::kMaxFontSize);
  o.Colour("textColor", l.text);
  o.Colour("background", l.bg);
  o.Bool("border", l.border);
  return l;
}

Region ReadRegion(const Obj& o, const std::string& where, int version) {
  Region r;
  o.Int("left", r.left, -kCoord, kCoord);
  o.Int("top", r.top, -kCoord, kCoord);
  o.Int("width", r.width, -kCoord, kCoord);
  o.Int("height", r.height, -kCoord, kCoord);
  o.Text("footer", r.footer);
  o.Bool("border", r.border);
  if (const Json* v = o.Find("caption")) {
    r.hasCaption = true;
    r.caption = ReadCaption(Obj(*v, where + ".caption"));
  }
  if (const Json* v = o.Find("grid")) {
    r.hasGrid = true;
    r.grid = ReadGrid(Obj(*v, where + ".grid"));
  }
  if (const Json* v = o.Find("dataAxis")) {
    r.hasDataAxis = true;
    r.dataAxis = ReadDataAxis(Obj(*v, where + ".dataAxis"));
  }
  if (const Json* v = o.Find("labelAxis")) {
    r.hasLabelAxis = true;
    r.labelAxis = ReadLabelAxis(Obj(*v, where + ".labelAxis"));
  }
  if (version >= 2) {
    if (const Json* v = o.Find("xAxis")) {
      r.hasXAxis = true;
      r.xAxis = ReadDataAxis(Obj(*v, where + ".xAxis"));
    }
    if (const Json* v = o.Find("legend")) {
      r.hasLegend = true;
      r.legend = ReadLegend(Obj(*v, where + ".legend"));
    }
  }
  if (const Json* list = o.Array("series")) {
    if (list->size() > size_t(Limits::kMaxSeries)) Fail(where + ".series", "too many series");
    for (size_t i = 0; i < list->size(); ++i) {
      std::string w = where + ".series[" + std::to_string(i) + "]";
      r.series.push_back(ReadSeries(Obj((*list)[i], w), version));
    }
  }
  return r;
}

Chart ReadChart(const Json& root) {
  Obj top(root, "file");
  std::string format;
  top.Text("format", format);
  if (format != kFormatName) Fail("file.format", "must be \"rmchart\"");
  int version = 0;
  top.Int("version", version, 0, std::numeric_limits<int>::max());
  if (version < kFormatFirstVersion || version > kFormatVersion)
    Fail("file.version", "version " + std::to_string(version) + " is not supported");
  const Json* cj = top.Find("chart");
  if (!cj) Fail("file", "has no chart");
  Obj o(*cj, "chart");
  Chart c;
  o.Int("width", c.width, 0, Limits::kMaxSize);
  o.Int("height", c.height, 0, Limits::kMaxSize);
  o.Colour("background", c.bgColor);
  o.Enum("style", c.style, kCtrlStyles);
  o.Text("picture", c.picture);
  o.Text("font", c.font);
  o.Bool("antialias", c.antialias);
  if (const Json* list = o.Array("regions")) {
    if (list->size() > size_t(Limits::kMaxRegions)) Fail("chart.regions", "too many regions");
    for (size_t i = 0; i < list->size(); ++i) {
      std::string w = "chart.regions[" + std::to_string(i) + "]";
      c.regions.push_back(ReadRegion(Obj((*list)[i], w), w, version));
    }
  }
  return c;
}

Json ColorList(const std::vector<Color>& v) {
  Json a = Json::array();
  for (Color c : v) a.push_back(ColorText(c));
  return a;
}

Json WriteDataAxis(const DataAxis& a) {
  return {{"side", NameOf(kSides, int(a.side))},
          {"min", a.min},
          {"max", a.max},
          {"ticks", a.ticks},
          {"fontSize", a.fontSize},
          {"textColor", ColorText(a.text)},
          {"lineColor", ColorText(a.line)},
          {"lineStyle", NameOf(kLineStyles, int(a.lineStyle))},
          {"decimals", a.decimals},
          {"prefix", a.prefix},
          {"caption", a.caption},
          {"suffix", a.suffix},
          {"fontStyle", a.fontStyle}};
}

// The fields a series type uses beyond those of bars; a bar series is written as in version 1.
void WriteSeriesV2(const Series& s, Json& j) {
  if (!s.name.empty()) j["name"] = s.name;
  if (IsRound(s)) {
    j["pointLabels"] = s.pointLabels;
    j["startAngle"] = s.startAngle;
    j["explode"] = s.explode;
    j["hole"] = s.hole;
    j["labels"] = NameOf(kValueLabels, int(s.labels));
  } else if (s.type != "bar") {
    j["lineWidth"] = s.lineWidth;
    j["lineStyle"] = NameOf(kLineStyles, int(s.lineStyle));
    j["marker"] = NameOf(kMarkers, int(s.marker));
    j["markerSize"] = s.markerSize;
    j["smooth"] = s.smooth;
    if (s.type == "xy") j["xValues"] = s.xValues;
  }
  // A field set away from its default on a type that does not use it is kept too,
  // so that what was read writes back the same.
  const Series d;
  if (!IsRound(s)) {
    if (!s.pointLabels.empty()) j["pointLabels"] = s.pointLabels;
    if (s.startAngle != d.startAngle) j["startAngle"] = s.startAngle;
    if (s.explode != d.explode) j["explode"] = s.explode;
    if (s.hole != d.hole) j["hole"] = s.hole;
    if (s.labels != d.labels) j["labels"] = NameOf(kValueLabels, int(s.labels));
  }
  if (IsRound(s) || s.type == "bar") {
    if (s.lineWidth != d.lineWidth) j["lineWidth"] = s.lineWidth;
    if (s.lineStyle != d.lineStyle) j["lineStyle"] = NameOf(kLineStyles, int(s.lineStyle));
    if (s.marker != d.marker) j["marker"] = NameOf(kMarkers, int(s.marker));
    if (s.markerSize != d.markerSize) j["markerSize"] = s.markerSize;
    if (s.smooth != d.smooth) j["smooth"] = s.smooth;
  }
  if (s.type != "xy" && !s.xValues.empty()) j["xValues"] = s.xValues;
}

Json WriteRegion(const Region& r) {
  Json j;
  j["left"] = r.left;
  j["top"] = r.top;
  j["width"] = r.width;
  j["height"] = r.height;
  j["footer"] = r.footer;
  j["border"] = r.border;
  if (r.hasCaption) {
    const Caption& c = r.caption;
    j["caption"] = {{"background", ColorText(c.bg)},
                    {"textColor", ColorText(c.text)},
                    {"fontSize", c.fontSize},
                    {"align", NameOf(kAligns, int(c.align))},
                    {"text", c.value}};
  }
  if (r.hasGrid) {
    const Grid& g = r.grid;
    j["grid"] = {{"color", ColorText(g.color)},
                 {"gradient", NameOf(kGradients, int(g.gradient))},
                 {"left", g.left},
                 {"top", g.top},
                 {"width", g.width},
                 {"height", g.height},
                 {"bicolor", NameOf(kBiColors, int(g.bicolor))}};
  }
  if (r.hasDataAxis) j["dataAxis"] = WriteDataAxis(r.dataAxis);
  if (r.hasXAxis) j["xAxis"] = WriteDataAxis(r.xAxis);
  if (r.hasLegend) {
    const Legend& l = r.legend;
    j["legend"] = {{"side", NameOf(kSides, int(l.side))},
                   {"labels", l.labels},
                   {"fontSize", l.fontSize},
                   {"textColor", ColorText(l.text)},
                   {"background", ColorText(l.bg)},
                   {"border", l.border}};
  }
  if (r.hasLabelAxis) {
    const LabelAxis& a = r.labelAxis;
    j["labelAxis"] = {{"side", NameOf(kSides, int(a.side))},
                      {"labels", a.labels},
                      {"labelStep", a.labelStep},
                      {"count", a.count},
                      {"tickCount", a.tickCount},
                      {"fontSize", a.fontSize},
                      {"textColor", ColorText(a.text)},
                      {"lineColor", ColorText(a.line)},
                      {"fontStyle", a.fontStyle},
                      {"lineStyle", NameOf(kLineStyles, int(a.lineStyle))},
                      {"caption", a.caption},
                      {"rangeFrom", a.rangeFrom},
                      {"rangeTo", a.rangeTo}};
  }
  Json series = Json::array();
  for (const Series& s : r.series) {
    series.push_back({{"type", s.type},
                      {"style", NameOf(kBarStyles, int(s.style))},
                      {"horizontal", s.horizontal},
                      {"lucent", s.lucent},
                      {"color", ColorText(s.color)},
                      {"barType", s.barType},
                      {"valueLabels", s.valueLabels},
                      {"outline", s.outline},
                      {"dataAxis", s.dataAxis},
                      {"rangeFrom", s.rangeFrom},
                      {"rangeTo", s.rangeTo},
                      {"values", s.values},
                      {"barColors", ColorList(s.barColors)}});
    WriteSeriesV2(s, series.back());
  }
  j["series"] = std::move(series);
  return j;
}

}  // namespace

std::string WriteChartText(const Chart& c) {
  Json chart;
  chart["width"] = c.width;
  chart["height"] = c.height;
  chart["background"] = ColorText(c.bgColor);
  chart["style"] = NameOf(kCtrlStyles, int(c.style));
  chart["picture"] = c.picture;
  chart["font"] = c.font;
  chart["antialias"] = c.antialias;
  Json regions = Json::array();
  for (const Region& r : c.regions) regions.push_back(WriteRegion(r));
  chart["regions"] = std::move(regions);
  Json root;
  root["format"] = kFormatName;
  root["version"] = kFormatVersion;
  root["chart"] = std::move(chart);
  // Texts are stored as given; invalid UTF-8 bytes are replaced rather than refused.
  return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

int ReadChartText(std::string_view text, Chart& out, std::string* error) {
  if (text.size() > Limits::kMaxFileBytes) {
    if (error) *error = "file too large";
    return RMC_E_FORMAT;
  }
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    if (error) *error = "not a valid JSON text (truncated or malformed)";
    return RMC_E_FORMAT;
  }
  try {
    Chart c = ReadChart(root);
    if (int e = Validate(c)) {
      if (error) *error = "values outside what a chart allows";
      return e == RMC_E_ARG || e == RMC_E_RANGE || e == RMC_E_TEXT || e == RMC_E_LIMIT ? RMC_E_FORMAT : e;
    }
    out = std::move(c);
    return RMC_OK;
  } catch (const BadFile& b) {
    if (error) *error = b.why;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  }
  return RMC_E_FORMAT;
}

int ReadFileBytes(const std::string& path, std::string& text) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return RMC_E_FILE;
  std::string data;
  char buf[1 << 16];
  size_t got;
  int result = RMC_OK;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (data.size() + got > Limits::kMaxFileBytes) {
      result = RMC_E_FORMAT;
      break;
    }
    data.append(buf, got);
  }
  if (result == RMC_OK && std::ferror(f)) result = RMC_E_FILE;
  std::fclose(f);
  if (result == RMC_OK) text = std::move(data);
  return result;
}

namespace {
SaveFault g_saveFault = SaveFault::None;
}  // namespace

void SetSaveFaultForTests(SaveFault f) { g_saveFault = f; }

int ReplaceFileAtomically(const std::string& path, const std::string& text) {
  if (path.empty()) return RMC_E_FILE;
  // Beside the target (a rename across volumes is not one step), and unique, so two
  // saves of the same file at once never write into each other's temporary.
  static std::mt19937_64 rng{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp~", static_cast<unsigned long long>(rng()));
  const std::string tmp = path + suffix;
  std::FILE* f = OpenFile(tmp, "wb");
  if (!f) return RMC_E_FILE;
  const SaveFault fault = g_saveFault;
  const size_t toWrite = fault == SaveFault::WhileWriting ? text.size() / 2 : text.size();
  bool ok = std::fwrite(text.data(), 1, toWrite, f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = FlushToDisk(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = fault != SaveFault::AtReplace && MoveReplacing(tmp, path);
  if (!ok) {
    RemoveFile(tmp);
    return RMC_E_FILE;
  }
  return RMC_OK;
}

int LoadChartFile(const std::string& path, Chart& out, std::string* error) {
  std::string text;
  if (int e = ReadFileBytes(path, text)) {
    if (error) *error = e == RMC_E_FILE ? "cannot read the file" : "file too large";
    return e;
  }
  return ReadChartText(text, out, error);
}

int SaveChartFile(const std::string& path, const Chart& c) {
  return ReplaceFileAtomically(path, WriteChartText(c));
}

}  // namespace rmc
