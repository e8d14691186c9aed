/*
 * Turns a chart into JSON text and moves such text between memory and disk. Saving builds the
 * whole text first, writes it to a temporary beside the target and then moves that over the
 * target, so a failed write leaves the old file as it was. Loading reads the file under a size
 * limit and hands the bytes to ReadChartText. What outlives a call is the fault setting for tests
 * and the random generator that names the temporaries.
 */
#include "rmchart/ChartFile.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "rmchart/ChartNames.h"
#include "rmchart/FileReplace.h"
#include "rmchart/rmchart.h"

namespace rmc {

using Json = nlohmann::ordered_json;

namespace {

using namespace names;

// The two named values are tested first, so 0 is written as "default" and not as "#000000". A zero
// top byte is dropped: 0x00FF8000 becomes "#FF8000", while 0x80FF8000 keeps all eight digits.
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

Json ColorList(const std::vector<Color>& v) {
  Json a = Json::array();
  for (Color c : v) a.push_back(ColorText(c));
  return a;
}

// Serves both the data axis and the x axis, so a field added here appears in both. The ordered
// JSON type keeps the members in the order listed.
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
  // Written only when set, so a series without a name has no such member.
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
  // Round series have written these fields above already; for the others, only a value that
  // differs from a default-constructed Series is written. A line series with a changed hole keeps
  // it, for example.
  if (!IsRound(s)) {
    if (!s.pointLabels.empty()) j["pointLabels"] = s.pointLabels;
    if (s.startAngle != d.startAngle) j["startAngle"] = s.startAngle;
    if (s.explode != d.explode) j["explode"] = s.explode;
    if (s.hole != d.hole) j["hole"] = s.hole;
    if (s.labels != d.labels) j["labels"] = NameOf(kValueLabels, int(s.labels));
  }
  // The counterpart for the line fields: the types excluded here have written them above, whatever
  // their values.
  if (IsRound(s) || s.type == "bar") {
    if (s.lineWidth != d.lineWidth) j["lineWidth"] = s.lineWidth;
    if (s.lineStyle != d.lineStyle) j["lineStyle"] = NameOf(kLineStyles, int(s.lineStyle));
    if (s.marker != d.marker) j["marker"] = NameOf(kMarkers, int(s.marker));
    if (s.markerSize != d.markerSize) j["markerSize"] = s.markerSize;
    if (s.smooth != d.smooth) j["smooth"] = s.smooth;
  }
  // An xy series writes its x values even when the list is empty; other types only when there are
  // some.
  if (s.type != "xy" && !s.xValues.empty()) j["xValues"] = s.xValues;
}

// The has flags decide whether an optional part appears at all. A part whose flag is off is left
// out, and any values still stored in it are not written.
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
    // back() is the object just appended, so the further fields go straight into the array's
    // element. This has to follow the push_back.
    WriteSeriesV2(s, series.back());
  }
  j["series"] = std::move(series);
  return j;
}

}  // namespace

// Does not check the chart; the values go out as they stand.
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
  // The current version is written for each chart, whichever version it may have been read from.
  root["version"] = kFormatVersion;
  root["chart"] = std::move(chart);
  // Texts are stored as given; invalid UTF-8 bytes are replaced rather than refused.
  std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace);
  text += '\n';  // in place: a copy would hold the whole text twice
  return text;
}

// text is replaced only on success; after an error it keeps its old content. A file of exactly the
// limit is accepted, one byte more is RMC_E_FORMAT, and failures to open or read are RMC_E_FILE.
int ReadFileBytes(const std::string& path, std::string& text) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return RMC_E_FILE;
  std::string data;
  // The whole file in one block of its size: a string grown as it is read would
  // reach up to twice that and copy itself on the way.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    // Only a hint for the reservation and an early refusal. ftell answers -1 on failure, which
    // passes both tests, and the file is then read without a reservation.
    const long size = std::ftell(f);
    if (size > long(Limits::kMaxFileBytes)) {
      std::fclose(f);
      return RMC_E_FORMAT;
    }
    if (size > 0) data.reserve(size_t(size));
    // The seek left the position at the end, where the loop below would read nothing.
    std::rewind(f);
  }
  char buf[1 << 16];
  size_t got;
  int result = RMC_OK;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked again because the size found above may be missing or out of date. The test comes
    // before the append, so data never exceeds the limit.
    if (data.size() + got > Limits::kMaxFileBytes) {
      result = RMC_E_FORMAT;
      break;
    }
    data.append(buf, got);
  }
  // fread answers 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before the file is closed.
  if (result == RMC_OK && std::ferror(f)) result = RMC_E_FILE;
  std::fclose(f);
  if (result == RMC_OK) text = std::move(data);
  return result;
}

namespace {
SaveFault g_saveFault = SaveFault::None;
}  // namespace

// The setting stays in force for later saves until it is set back to None.
void SetSaveFaultForTests(SaveFault f) { g_saveFault = f; }

namespace {

// The temporary names of a save of path: path, a dot, 16 hexadecimal digits, ".tmp~".
constexpr const char* kTempEnd = ".tmp~";
// Must agree with the %016llx in ReplaceFileAtomically, or leftovers are no longer recognised.
constexpr size_t kTempDigits = 16;

// The exact length is tested first, which keeps the later indexing in range. For the base "a.json"
// a name has 6 + 1 + 16 + 5 = 28 characters.
bool IsTemporaryName(const std::string& name, const std::string& base) {
  const size_t end = std::char_traits<char>::length(kTempEnd);
  if (name.size() != base.size() + 1 + kTempDigits + end || name.compare(0, base.size(), base) != 0) return false;
  if (name[base.size()] != '.' || name.compare(name.size() - end, end, kTempEnd) != 0) return false;
  for (size_t i = base.size() + 1; i < base.size() + 1 + kTempDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes what saves of path killed part-way (kill -9, power loss) left beside it.
void RemoveStaleTemporaries(const std::string& path) {
  size_t slash = path.find_last_of('/');
#ifdef _WIN32
  const size_t back = path.find_last_of("\\:");
  // The rightmost separator wins, and a colon counts as one, as in "C:a.json". The npos test is
  // needed because npos is the largest value, so no position compares greater.
  if (back != std::string::npos && (slash == std::string::npos || back > slash)) slash = back;
#endif
  // The folder keeps its separator, so folder + name is a usable path: "charts/a.json" splits into
  // "charts/" and "a.json". A bare file name gives an empty folder.
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = path.substr(folder.size());
  if (base.empty()) return;
  // The prefix alone would also match files such as "a.json.bak"; the full name test spares them.
  for (const std::string& name : NamesBeginningWith(folder, base + "."))
    if (IsTemporaryName(name, base)) RemoveLeftover(folder + name);
}

}  // namespace

// The target is not touched before MoveReplacing. On a failure after the temporary was opened, the
// temporary is removed and RMC_E_FILE returned.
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
  const SaveFault fault = g_saveFault;
  // The simulated fault writes half the text, 50 of 100 bytes, and the comparison with the full
  // size then fails as it would on a full disk.
  const size_t toWrite = fault == SaveFault::WhileWriting ? text.size() / 2 : text.size();
  bool ok = std::fwrite(text.data(), 1, toWrite, f) == text.size();
  // ok stands on the right of each && so that the call runs even after an earlier failure; the
  // file must be closed in any case. The order matters too: the stream's buffer has to be flushed
  // before FlushToDisk can cover it.
  ok = std::fflush(f) == 0 && ok;
  ok = FlushToDisk(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  // The simulated fault skips the move, leaving a complete temporary for the cleanup below.
  if (ok) ok = fault != SaveFault::AtReplace && MoveReplacing(tmp, path);
  if (!ok) {
    RemoveFile(tmp);
    return RMC_E_FILE;
  }
  // Reached only after the move, when this save's own temporary no longer exists under its name.
  RemoveStaleTemporaries(path);
  return RMC_OK;
}

int LoadChartFile(const std::string& path, Chart& out, std::string* error) {
  std::string text;
  // Relies on RMC_OK being 0. RMC_E_FORMAT can only mean the size limit here, hence the second
  // message; error may be null.
  if (int e = ReadFileBytes(path, text)) {
    if (error) *error = e == RMC_E_FILE ? "cannot read the file" : "file too large";
    return e;
  }
  return ReadChartText(text, out, error);
}

// The text is complete in memory before any file is opened.
int SaveChartFile(const std::string& path, const Chart& c) {
  return ReplaceFileAtomically(path, WriteChartText(c));
}

}  // namespace rmc
