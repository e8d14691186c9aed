#include "format/ChartFile.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "format/JsonScan.h"
#include "format/PicturePath.h"
#include "model/ChartNames.h"
#include "platform/FileReplace.h"
#include "rmchart.h"

namespace rmc {

using Json = nlohmann::json;  // for its scalars only: see Writer

namespace {

using namespace names;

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

// JSON text in the layout of nlohmann's dump(1, '\t'): a member or element a line,
// indented by tabs, "key": value, scalars exactly as nlohmann writes them. Written
// as it goes rather than through a document tree, because destroying a tree
// allocates, and an allocation that fails in a destructor ends the process.
class Writer {
 public:
  std::string out;

  void Open(char bracket) {
    Item();
    out += bracket;
    first_.push_back(true);
  }
  void Close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) {
      out += '\n';
      out.append(first_.size(), '\t');
    }
    out += bracket;
  }
  Writer& Key(const char* key) {
    Item();
    out += '"';
    out += key;
    out += "\": ";
    keyed_ = true;
    return *this;
  }
  void Int(long long v) {
    Item();
    out += std::to_string(v);
  }
  void Bool(bool v) {
    Item();
    out += v ? "true" : "false";
  }
  void Real(double v) {
    Item();
    out += Json(v).dump();
  }
  // Texts are stored as given; invalid UTF-8 bytes are replaced rather than refused.
  void Text(const std::string& v) {
    Item();
    out += Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  void Reals(const std::vector<double>& v) {
    Open('[');
    for (double x : v) Real(x);
    Close(']');
  }
  void Texts(const std::vector<std::string>& v) {
    Open('[');
    for (const std::string& x : v) Text(x);
    Close(']');
  }

 private:
  // Before a value: nothing after its key; in a list, a comma after the one before,
  // then its own line.
  void Item() {
    if (keyed_) {
      keyed_ = false;
      return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out += ',';
    first_.back() = false;
    out += '\n';
    out.append(first_.size(), '\t');
  }

  std::vector<bool> first_;  // per open object or list: nothing written in it yet
  bool keyed_ = false;
};

void WriteDataAxis(Writer& w, const DataAxis& a) {
  w.Open('{');
  w.Key("side").Text(NameOf(kSides, int(a.side)));
  w.Key("min").Real(a.min);
  w.Key("max").Real(a.max);
  w.Key("ticks").Int(a.ticks);
  w.Key("fontSize").Int(a.fontSize);
  w.Key("textColor").Text(ColorText(a.text));
  w.Key("lineColor").Text(ColorText(a.line));
  w.Key("lineStyle").Text(NameOf(kLineStyles, int(a.lineStyle)));
  w.Key("decimals").Int(a.decimals);
  w.Key("prefix").Text(a.prefix);
  w.Key("caption").Text(a.caption);
  w.Key("suffix").Text(a.suffix);
  w.Key("fontStyle").Int(a.fontStyle);
  w.Key("scale").Text(NameOf(kAxisScales, int(a.scale)));
  // Written where they are not the defaults: a file without them reads as before.
  if (a.numbers != NumberStyle::Auto) w.Key("numberFormat").Text(NameOf(kNumberStyles, int(a.numbers)));
  if (!a.grouping) w.Key("grouping").Bool(false);
  w.Close('}');
}

// The fields a series type uses beyond those of bars; a bar series is written as in version 1.
void WriteSeriesV2(Writer& w, const Series& s) {
  if (!s.name.empty()) w.Key("name").Text(s.name);
  if (IsRound(s)) {
    w.Key("pointLabels").Texts(s.pointLabels);
    w.Key("startAngle").Int(s.startAngle);
    w.Key("explode").Int(s.explode);
    w.Key("hole").Int(s.hole);
    w.Key("labels").Text(NameOf(kValueLabels, int(s.labels)));
  } else if (s.type != SeriesType::Bar) {
    w.Key("lineWidth").Int(s.lineWidth);
    w.Key("lineStyle").Text(NameOf(kLineStyles, int(s.lineStyle)));
    w.Key("marker").Text(NameOf(kMarkers, int(s.marker)));
    w.Key("markerSize").Int(s.markerSize);
    w.Key("smooth").Bool(s.smooth);
    if (s.type == SeriesType::Xy) w.Key("xValues").Reals(s.xValues);
  }
  // A field set away from its default on a type that does not use it is kept too,
  // so that what was read writes back the same.
  const Series d;
  if (!IsRound(s)) {
    if (!s.pointLabels.empty()) w.Key("pointLabels").Texts(s.pointLabels);
    if (s.startAngle != d.startAngle) w.Key("startAngle").Int(s.startAngle);
    if (s.explode != d.explode) w.Key("explode").Int(s.explode);
    if (s.hole != d.hole) w.Key("hole").Int(s.hole);
    if (s.labels != d.labels) w.Key("labels").Text(NameOf(kValueLabels, int(s.labels)));
  }
  if (IsRound(s) || s.type == SeriesType::Bar) {
    if (s.lineWidth != d.lineWidth) w.Key("lineWidth").Int(s.lineWidth);
    if (s.lineStyle != d.lineStyle) w.Key("lineStyle").Text(NameOf(kLineStyles, int(s.lineStyle)));
    if (s.marker != d.marker) w.Key("marker").Text(NameOf(kMarkers, int(s.marker)));
    if (s.markerSize != d.markerSize) w.Key("markerSize").Int(s.markerSize);
    if (s.smooth != d.smooth) w.Key("smooth").Bool(s.smooth);
  }
  if (s.type != SeriesType::Xy && !s.xValues.empty()) w.Key("xValues").Reals(s.xValues);
}

void WriteSeries(Writer& w, const Series& s) {
  w.Open('{');
  w.Key("type").Text(NameOf(kSeriesTypes, int(s.type)));
  w.Key("style").Text(NameOf(kBarStyles, int(s.style)));
  w.Key("horizontal").Bool(s.horizontal);
  w.Key("lucent").Bool(s.lucent);
  w.Key("color").Text(ColorText(s.color));
  w.Key("barType").Int(int(s.barType));
  w.Key("valueLabels").Bool(s.valueLabels);
  w.Key("outline").Bool(s.outline);
  w.Key("dataAxis").Int(s.dataAxis);
  w.Key("rangeFrom").Int(s.rangeFrom);
  w.Key("rangeTo").Int(s.rangeTo);
  w.Key("values").Reals(s.values);
  w.Key("barColors").Open('[');
  for (Color c : s.barColors) w.Text(ColorText(c));
  w.Close(']');
  WriteSeriesV2(w, s);
  w.Close('}');
}

void WriteRegion(Writer& w, const Region& r) {
  w.Open('{');
  w.Key("left").Int(r.left);
  w.Key("top").Int(r.top);
  w.Key("width").Int(r.width);
  w.Key("height").Int(r.height);
  w.Key("footer").Text(r.footer);
  w.Key("border").Bool(r.border);
  if (r.hasCaption) {
    const Caption& c = r.caption;
    w.Key("caption").Open('{');
    w.Key("background").Text(ColorText(c.bg));
    w.Key("textColor").Text(ColorText(c.text));
    w.Key("fontSize").Int(c.fontSize);
    w.Key("align").Text(NameOf(kAligns, int(c.align)));
    w.Key("text").Text(c.value);
    w.Close('}');
  }
  if (r.hasGrid) {
    const Grid& g = r.grid;
    w.Key("grid").Open('{');
    w.Key("color").Text(ColorText(g.color));
    w.Key("gradient").Text(NameOf(kGradients, int(g.gradient)));
    w.Key("left").Int(g.left);
    w.Key("top").Int(g.top);
    w.Key("width").Int(g.width);
    w.Key("height").Int(g.height);
    w.Key("bicolor").Text(NameOf(kBiColors, int(g.bicolor)));
    w.Close('}');
  }
  if (r.hasDataAxis) WriteDataAxis(w.Key("dataAxis"), r.dataAxis);
  if (r.hasXAxis) WriteDataAxis(w.Key("xAxis"), r.xAxis);
  if (r.hasLegend) {
    const Legend& l = r.legend;
    w.Key("legend").Open('{');
    w.Key("side").Text(NameOf(kSides, int(l.side)));
    w.Key("labels").Texts(l.labels);
    w.Key("fontSize").Int(l.fontSize);
    w.Key("textColor").Text(ColorText(l.text));
    w.Key("background").Text(ColorText(l.bg));
    w.Key("border").Bool(l.border);
    w.Close('}');
  }
  if (r.hasLabelAxis) {
    const LabelAxis& a = r.labelAxis;
    w.Key("labelAxis").Open('{');
    w.Key("side").Text(NameOf(kSides, int(a.side)));
    w.Key("labels").Texts(a.labels);
    w.Key("labelStep").Int(a.labelStep);
    w.Key("count").Int(a.count);
    w.Key("tickCount").Int(a.tickCount);
    w.Key("fontSize").Int(a.fontSize);
    w.Key("textColor").Text(ColorText(a.text));
    w.Key("lineColor").Text(ColorText(a.line));
    w.Key("fontStyle").Int(a.fontStyle);
    w.Key("lineStyle").Text(NameOf(kLineStyles, int(a.lineStyle)));
    w.Key("caption").Text(a.caption);
    w.Key("rangeFrom").Int(a.rangeFrom);
    w.Key("rangeTo").Int(a.rangeTo);
    w.Key("labelFit").Text(NameOf(kLabelFits, int(a.fit)));
    w.Close('}');
  }
  w.Key("series").Open('[');
  for (const Series& s : r.series) WriteSeries(w, s);
  w.Close(']');
  w.Close('}');
}

}  // namespace

std::string WriteChartText(const Chart& c) {
  Writer w;
  w.Open('{');
  w.Key("format").Text(kFormatName);
  w.Key("version").Int(kFormatVersion);
  w.Key("chart").Open('{');
  w.Key("width").Int(c.width);
  w.Key("height").Int(c.height);
  w.Key("background").Text(ColorText(c.bgColor));
  w.Key("style").Text(NameOf(kCtrlStyles, int(c.style)));
  w.Key("picture").Text(c.picture);
  w.Key("font").Text(c.font);
  w.Key("antialias").Bool(c.antialias);
  w.Key("regions").Open('[');
  for (const Region& r : c.regions) WriteRegion(w, r);
  w.Close(']');
  w.Close('}');
  w.Close('}');
  w.out += '\n';
  return std::move(w.out);
}

int ReadFileBytes(const std::string& path, std::string& text) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return RMC_E_FILE;
  std::string data;
  // The whole file in one block of its size: a string grown as it is read would
  // reach up to twice that and copy itself on the way.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > long(Limits::kMaxFileBytes)) {
      std::fclose(f);
      return RMC_E_FORMAT;
    }
    if (size > 0) data.reserve(size_t(size));
    std::rewind(f);
  }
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

namespace {

// The temporary names of a save of path: path, a dot, 16 hexadecimal digits, ".tmp~".
constexpr const char* kTempEnd = ".tmp~";
constexpr size_t kTempDigits = 16;

bool IsTemporaryName(const std::string& name, const std::string& base) {
  const size_t end = std::char_traits<char>::length(kTempEnd);
  if (name.size() != base.size() + 1 + kTempDigits + end || name.compare(0, base.size(), base) != 0)
    return false;
  if (name[base.size()] != '.' || name.compare(name.size() - end, end, kTempEnd) != 0) return false;
  for (size_t i = base.size() + 1; i < base.size() + 1 + kTempDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes what saves of path killed part-way (kill -9, power loss) left beside it.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string base = path.substr(folder.size());
  if (base.empty()) return;
  for (const std::string& name : NamesBeginningWith(folder, base + "."))
    if (IsTemporaryName(name, base)) RemoveLeftover(folder + name);
}

// Writes text into the open temporary f and then puts it in the place of path.
int WriteAndReplace(std::FILE* f, const std::string& tmp, const std::string& path, const std::string& text) {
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
  // Clearing up is not part of the save: the file is saved whatever happens here.
  try {
    RemoveStaleTemporaries(path);
  } catch (...) {
  }
  return RMC_OK;
}

}  // namespace

int ReplaceFileAtomically(const std::string& path, const std::string& text) {
  if (path.empty()) return RMC_E_FILE;
  // Beside the target (a rename across volumes is not one step), and unique, so two
  // saves of the same file at once never write into each other's temporary.
  static std::mt19937_64 rng{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx%s", static_cast<unsigned long long>(rng()), kTempEnd);
  const std::string tmp = path + suffix;
  std::FILE* f = OpenFile(tmp, "wb");
  if (!f) return RMC_E_FILE;
  try {
    return WriteAndReplace(f, tmp, path, text);
  } catch (...) {
    RemoveFile(tmp);  // out of memory part-way: no temporary stays behind
    throw;
  }
}

namespace {

// An open file read in pieces; a read error ends the text and is kept.
class TextOfFile : public TextSource {
 public:
  explicit TextOfFile(std::FILE* f) : f_(f) {}
  TextOfFile(const TextOfFile&) = delete;
  TextOfFile& operator=(const TextOfFile&) = delete;
  ~TextOfFile() override { std::fclose(f_); }
  size_t Read(char* dst, size_t max) override {
    const size_t got = std::fread(dst, 1, max, f_);
    if (got == 0 && std::ferror(f_)) failed_ = true;
    return got;
  }
  bool Rewind() override { return !failed_ && std::fseek(f_, 0, SEEK_SET) == 0; }
  bool Failed() const { return failed_; }
  // The file's size, or -1 when it cannot be told.
  long Size() {
    if (std::fseek(f_, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f_);
    return std::fseek(f_, 0, SEEK_SET) == 0 ? size : -1;
  }

 private:
  std::FILE* f_;
  bool failed_ = false;
};

}  // namespace

// The file is read in pieces, never whole: what a load holds at its peak is the
// chart it makes.
int LoadChartFile(const std::string& path, Chart& out, std::string* error, const std::string& pictureFolder) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) {
    if (error) *error = "cannot read the file";
    return RMC_E_FILE;
  }
  TextOfFile text(f);
  if (text.Size() > long(Limits::kMaxFileBytes)) {
    if (error) *error = "file too large";
    return RMC_E_FORMAT;
  }
  Chart chart;
  std::string why;
  const PictureBase pictures =
      pictureFolder.empty() ? PictureBase{FolderOf(path), false} : PictureBase{pictureFolder, true};
  const int e = ReadChartSource(text, chart, &why, pictures);
  if (text.Failed() || e == RMC_E_FILE) {
    if (error) *error = "cannot read the file";
    return RMC_E_FILE;
  }
  if (error) *error = std::move(why);
  if (e == RMC_OK) out = std::move(chart);
  return e;
}

int SaveChartFile(const std::string& path, const Chart& c) {
  return ReplaceFileAtomically(path, WriteChartText(c));
}

}  // namespace rmc
