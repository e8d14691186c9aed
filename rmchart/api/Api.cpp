/*
 * Holds the process's charts in one map under the callers' ids and carries out the calls that
 * create, change, draw, save and hit-test them. A typical call checks and converts its arguments,
 * looks up its chart, changes the model and returns an RMC_ code, with a refusal also put into
 * words through lasterror. Calls that change a chart pass through Touch, so that layouts and
 * pictures made earlier are known to be old. Windows, pictures and the callers' text encoding are
 * reached through the Platform callbacks, so SetPlatform has to run before a chart that needs a
 * window is created. InstallChart is the one place where a complete model replaces another.
 */
#include "api/Api.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

#include "api/LastError.h"
#include "format/ChartFile.h"
#include "format/PicturePath.h"
#include "layout/HitTest.h"
#include "layout/Layout.h"
#include "platform/FileReplace.h"
#include "rmchart.h"

namespace rmc {

namespace {

// One chart as the API holds it. The entry owns both the model and its host, so erasing it from
// the map destroys the host as well.
struct Entry {
  Chart model;
  // Null for a chart that has neither a window nor a memory picture; code that draws, writes or
  // copies has to test it first.
  std::unique_ptr<ChartHost> host;
  bool tooltips = false;  // a setting of the window, kept for a window made anew
};

// The map is built at its first use, so it does not depend on the order in which static objects
// are initialised. Entries of a std::map stay where they are when others come or go, so an Entry*
// holds until its own id is erased.
std::map<int, Entry>& Charts() {
  static std::map<int, Entry> charts;
  return charts;
}

// Until SetPlatform is called, text is read as UTF-8 under either code page setting, since both
// branches of TextIn then end in SanitizeUtf8.
std::string DefaultTextIn(const char* s, size_t n) { return SanitizeUtf8(s, n); }
// Reports success together with a null host. InstallChart stops only on an error code, so the
// chart is still made, as a model without a window.
std::unique_ptr<ChartHost> NoHost(void*, int, int, const Chart&, int& error) {
  error = RMC_OK;
  return nullptr;
}
// With no picture decoder set, each name is accepted and stays in the model.
bool AnyPicture(const std::string&) { return true; }

// The callbacks start as the portable defaults above and are replaced as a whole by SetPlatform.
// The reference returned is the live object, which is how SetPlatform writes to it.
Platform& Plat() {
  static Platform p{DefaultTextIn, NoHost, AnyPicture};
  return p;
}

// How callers' texts are encoded (RMC_SETTEXTCODEPAGE), for the whole process.
int g_textCodePage = RMC_CP_ANSI;
// Where the pictures of chart files loaded from now on are read (RMC_SETPICTUREFOLDER),
// for the whole process; "" = each file's own folder.
std::string g_pictureFolder;

// Malformed UTF-8 is replaced and not refused, so the result can be longer than the input: one bad
// byte becomes three. Callers with a size limit therefore measure the result again.
std::string TextIn(const char* s, size_t n) {
  return g_textCodePage == RMC_CP_UTF8 ? SanitizeUtf8(s, n) : Plat().textIn(s, n);
}

// A refusal in words for RMC_GETLASTERRORTEXT: the argument as rmchart.h names it
// and why, "lineStyle: 5 is out of range (0 to 4, or 6)". Returns code.
int Refuse(int code, const std::string& text) {
  // Only the words are stored; the code travels as the return value, which lets a check end in
  // "return Refuse(...)".
  lasterror::Explain(text);
  return code;
}
// An argument that must be one of the values allowed names (in words).
int Arg(bool ok, const char* name, long long v, const char* allowed) {
  if (ok) return RMC_OK;
  return Refuse(RMC_E_ARG,
                std::string(name) + ": " + std::to_string(v) + " is out of range (" + allowed + ")");
}
// An argument that must lie from lo to hi.
int Span(const char* name, long long v, long long lo, long long hi) {
  // Both ends are allowed values. The parameters are long long so that counts, limits and negative
  // bounds compare without a change of sign.
  if (v >= lo && v <= hi) return RMC_OK;
  return Refuse(RMC_E_ARG, std::string(name) + ": " + std::to_string(v) + " is out of range (" +
                               std::to_string(lo) + " to " + std::to_string(hi) + ")");
}
// Seventeen significant digits tell any two doubles apart, so a refusal shows the value really
// received: 0.1 comes out as 0.10000000000000001. The longest result, a negative number with a
// three-digit exponent, has 24 characters and fits the buffer.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}
// An axis range: finite ends, the lower not above the upper.
int AxisRangeArg(double min, double max) {
  // The finite tests come before the comparison because a comparison with NaN is false: min > max
  // alone would let NaN through. Equal ends pass.
  if (!std::isfinite(min)) return Refuse(RMC_E_ARG, "minValue: must be a finite number");
  if (!std::isfinite(max)) return Refuse(RMC_E_ARG, "maxValue: must be a finite number");
  if (min > max) return Refuse(RMC_E_ARG, "minValue: " + Number(min) + " is above maxValue " + Number(max));
  return RMC_OK;
}

// A caller's text: non-null, at most max bytes before and after conversion to UTF-8.
int TextArg(const char* name, const char* s, size_t max, std::string& out) {
  if (!s) return Refuse(RMC_E_NULL, std::string(name) + ": a null pointer");
  // Looks at no more than max + 1 bytes, so a very long text is not scanned to its end. With max
  // 10, a text of 10 bytes gives 10 and a longer one gives 11, which is enough to tell them apart.
  size_t n = strnlen(s, max + 1);
  // A text already too long is not converted at all. One that fits is measured again after
  // conversion, because its UTF-8 form may need more bytes than the caller's.
  std::string u = n > max ? std::string() : TextIn(s, n);
  if (n > max || u.size() > max)
    return Refuse(RMC_E_TEXT, std::string(name) + ": longer than " + std::to_string(max) + " bytes");
  // Written only once the checks have passed, so after a refusal out still holds what it held
  // before.
  out = std::move(u);
  return RMC_OK;
}

// A fixed-width text field of a record: it must end with a zero inside the field.
int FieldArg(const char* name, const unsigned char* field, size_t width, size_t max, std::string& out) {
  // The search stays inside the field's width; a missing zero is refused before anything is
  // treated as a string, so the bytes of the next field are never read as text.
  const void* end = std::memchr(field, 0, width);
  if (!end)
    return Refuse(RMC_E_TEXT,
                  std::string(name) + ": no terminating zero in its " + std::to_string(width) + " bytes");
  // The distance to the zero is the text's length without it. A zero in the first byte gives an
  // empty text, which is accepted.
  size_t n = size_t(static_cast<const unsigned char*>(end) - field);
  std::string u = TextIn(reinterpret_cast<const char*>(field), n);
  // The field's width limits the raw bytes but not the converted text: 100 malformed bytes can
  // become 300, so max is tested on the result.
  if (u.size() > max)
    return Refuse(RMC_E_TEXT, std::string(name) + ": longer than " + std::to_string(max) + " bytes");
  out = std::move(u);
  return RMC_OK;
}

// Puts a little-endian 32-bit value together byte by byte, so the record needs no alignment and
// the machine's byte order does not matter. The bytes 2C 01 00 00 give 300, and four bytes FF give
// -1. Four bytes from offset on must be readable.
int32_t ReadInt(const unsigned char* p, size_t offset) {
  uint32_t v = uint32_t(p[offset]) | uint32_t(p[offset + 1]) << 8 | uint32_t(p[offset + 2]) << 16 |
               uint32_t(p[offset + 3]) << 24;
  return int32_t(v);
}

// The range is the same on both sides of zero, so a position left of or above the origin is
// allowed.
int CoordArg(const char* name, int v) { return Span(name, v, -Limits::kMaxCoord, Limits::kMaxCoord); }

// A silent lookup: it stores no refusal and does not touch the chart. Use ChartArg where an
// unknown id is the caller's mistake.
Entry* FindEntry(int id) {
  auto it = Charts().find(id);
  return it == Charts().end() ? nullptr : &it->second;
}

// Gives back RMC_E_CHART for callers that return a code; ChartArg drops it, because its own answer
// is the null pointer.
int NoChart(int id) { return Refuse(RMC_E_CHART, "id " + std::to_string(id) + ": no such chart"); }

// The chart of id, or null with the refusal explained.
Entry* ChartArg(int id) {
  Entry* e = FindEntry(id);
  if (!e) NoChart(id);
  return e;
}

// Looks up a chart for a call that changes it: the model takes a new revision (what
// was laid out of it before is of the old one), and its host hears that its last
// rendering may no longer be the chart. Every call that changes a chart comes here
// (RMC_SETCTRLSIZE only with a new size).
void Touch(Entry& e) {
  e.model.revision.Bump();
  if (e.host) e.host->Changed();
}
// The touch comes with the lookup. A caller that refuses an argument afterwards has already given
// the model a new revision, though its contents are as before. Calls that only read or draw use
// ChartArg.
Entry* ChangeEntry(int id) {
  Entry* e = ChartArg(id);
  if (e) Touch(*e);
  return e;
}

// Looks up chart and region (1-based) for the calls that change one region.
int FindRegion(int id, int region, Entry*& e, Region*& r) {
  e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  // The test for region < 1 comes first, so the cast to size_t never sees a negative number.
  // Region 1 is element 0 of the vector.
  if (region < 1 || size_t(region) > e->model.regions.size())
    return Refuse(RMC_E_REGION, "region " + std::to_string(region) + ": no such region (the chart has " +
                                    std::to_string(e->model.regions.size()) + ")");
  // Points into the regions vector, so it holds only until a region is added or the model is
  // replaced.
  r = &e->model.regions[size_t(region) - 1];
  return RMC_OK;
}

// Goes through FindRegion and so touches the chart; it is meant for calls that change a series. On
// success r and s point into the model's vectors, and adding a series to the region makes s
// invalid.
int FindSeries(int id, int region, int series, Region*& r, Series*& s) {
  Entry* e;
  // The lookup has already explained its refusal, so the code is handed on as it is; explaining it
  // again would replace the more exact words.
  if (int err = FindRegion(id, region, e, r)) return err;
  if (series < 1 || size_t(series) > r->series.size())
    return Refuse(RMC_E_SERIES, "series " + std::to_string(series) + ": no such series (region " +
                                    std::to_string(region) + " has " + std::to_string(r->series.size()) +
                                    ")");
  s = &r->series[size_t(series) - 1];
  return RMC_OK;
}

// For callers that need only the series and not the region it stands in.
int FindSeries(int id, int region, int series, Series*& s) {
  Region* r;
  return FindSeries(id, region, series, r, s);
}

// A logarithmic data axis shows no value of 0 or less: such values of a series on it
// are refused (pies and donuts are not drawn on the axis).
int RefusedOnLogAxis(const Region& r, const Series& s, const std::vector<double>& values, const char* name) {
  // Only the values handed in are looked at, not those the series already holds. Round series pass
  // because they have no place on the axis.
  if (!LogAxis(r) || IsRound(s)) return RMC_OK;
  // The test is written as "not above 0", so zero and NaN are refused as well as negative values.
  // The index in the message counts from 0 like the caller's array: 5, 0, 2 is refused at
  // values[1].
  for (size_t i = 0; i < values.size(); ++i)
    if (!(values[i] > 0))
      return Refuse(RMC_E_ARG, std::string(name) + "[" + std::to_string(i) + "]: " + Number(values[i]) +
                                   " on a log axis (every value on it must be above 0)");
  return RMC_OK;
}

// RMC_E_LIMIT when the chart cannot hold adding more data items in place of replacing
// ones (Limits::kMaxApiItems); an unknown chart is left to the lookup that follows.
int RoomFor(int id, size_t adding, size_t replacing = 0) {
  // Uses the silent lookup, so an unknown id leaves no words here and ChangeRegion can refuse it
  // properly.
  Entry* e = FindEntry(id);
  if (!e) return RMC_OK;
  const size_t now = ChartItems(e->model);
  // The sizes are unsigned, so min keeps the subtraction from wrapping round below zero. A chart
  // with 100 items that gets 50 in place of 30 is measured as 100 - 30 + 50 = 120. Reaching the
  // limit exactly is allowed.
  if (now - std::min(now, replacing) + adding <= Limits::kMaxApiItems) return RMC_OK;
  return Refuse(RMC_E_LIMIT, "id " + std::to_string(id) + ": the chart cannot hold " +
                                 std::to_string(adding) + " more data items (it holds " +
                                 std::to_string(now) + " of " + std::to_string(Limits::kMaxApiItems) + ")");
}

// The region of an existing chart, or null (no refusal: the lookup that follows gives it).
const Region* RegionOrNull(int id, int region) {
  // Neither touches the chart nor stores a refusal, as it serves to count what is held before the
  // real lookup. The pointer is const for the same reason.
  Entry* e = FindEntry(id);
  if (!e || region < 1 || size_t(region) > e->model.regions.size()) return nullptr;
  return &e->model.regions[size_t(region) - 1];
}
// The labels a region's label axis or legend holds now (0 for an unknown chart or region).
size_t HeldLabels(int id, int region) {
  const Region* r = RegionOrNull(id, region);
  return r ? r->labelAxis.labels.size() : 0;
}
// AddLegend replaces the whole legend, so these labels are credited to RoomFor as items that go
// away.
size_t HeldLegend(int id, int region) {
  const Region* r = RegionOrNull(id, region);
  return r ? r->legend.labels.size() : 0;
}

// What a series counts for in RoomFor when it is added: a pie with 4 values, 4 colors and 4 labels
// adds 12 items, not 4.
size_t SeriesItems(const Series& s) {
  return s.values.size() + s.xValues.size() + s.barColors.size() + s.pointLabels.size();
}

// Runs change on the region's element selected by has, when present.
template <typename F>
int ChangeRegion(int id, int region, bool Region::*has, F change) {
  Entry* e;
  Region* r;
  if (int err = FindRegion(id, region, e, r)) return err;
  // has is a pointer to one of Region's flags. Calls that add a part, or that need none, pass
  // nullptr and skip this test; calls that change a part pass its flag, so they never write
  // settings into a part that was not added.
  if (has && !(r->*has)) {
    // The part's name is found by comparing member pointers, and the last branch stands for
    // whatever is left. A further flag passed to ChangeRegion needs its own branch here, or its
    // refusal would speak of a label axis.
    const char* part = has == &Region::hasCaption    ? "caption"
                       : has == &Region::hasGrid     ? "grid"
                       : has == &Region::hasDataAxis ? "data axis"
                       : has == &Region::hasXAxis    ? "x axis"
                                                     : "label axis";
    return Refuse(RMC_E_MISSING,
                  "region " + std::to_string(region) + ": has no " + part + " to change (add one first)");
  }
  // The change may still refuse, and its code becomes the result of the call. The changes below
  // that can refuse check before they write, or put the old value back as SetDaxScale does; a new
  // one has to do the same, since nothing is undone here.
  return change(*r);
}

// count values from values; name is the pointer's name in the call.
int ValuesArg(const char* name, const double* values, int count, std::vector<double>& out) {
  // Checked before anything else, so the loop and the pointer arithmetic below work with a count
  // that is neither negative nor above the limit.
  if (int e = Span("count", count, 0, Limits::kMaxApiPoints)) return e;
  if (count > 0 && !values)
    return Refuse(RMC_E_NULL, std::string(name) + ": a null pointer with count " + std::to_string(count));
  // NaN and infinities stop here, so the later comparisons with 0 in SlicesArg and
  // RefusedOnLogAxis meet finite numbers only.
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i]))
      return Refuse(RMC_E_ARG, std::string(name) + "[" + std::to_string(i) + "]: not a finite number");
  // Copies the numbers, so the caller's array is not needed after the call. With count 0 the
  // pointer may be null: the range is empty and out becomes empty.
  out.assign(values, values + count);
  return RMC_OK;
}

// A 1-based inclusive window from..to of n items (0, 0: all).
int RangeArg(int from, int to, size_t n, const char* items) {
  // Negative ends are refused first, so the cast of to further down cannot turn one into a huge
  // number.
  if (from < 0) return Refuse(RMC_E_RANGE, "from: " + std::to_string(from) + " is below 0");
  if (to < 0) return Refuse(RMC_E_RANGE, "to: " + std::to_string(to) + " is below 0");
  if (from == 0 && to == 0) return RMC_OK;
  // A from of 0 with a to above 0 counts as 1: 0..5 is accepted where there are at least 5 items.
  // 3..2 is refused, and so is 3..0, because 0 means "all" only when both ends are 0.
  if (to < std::max(from, 1))
    return Refuse(RMC_E_RANGE,
                  "to: " + std::to_string(to) + " is before from " + std::to_string(std::max(from, 1)));
  // Testing to alone is enough, as from is known not to be above it. For 0 items only the window
  // 0, 0 passes.
  if (size_t(to) > n)
    return Refuse(RMC_E_RANGE,
                  "to: " + std::to_string(to) + " is past the end of the " + std::to_string(n) + " " + items);
  return RMC_OK;
}

// The allowed values have a gap at 5, so the check goes through Arg with its words and not through
// Span.
int LineStyleArg(int style) { return Arg(ValidLineStyle(style), "lineStyle", style, "0 to 4, or 6"); }

// A size of 0 is allowed on either side. Creating a chart and resizing one both come through here,
// so the same sizes are valid for both.
int CtrlSizeArg(int width, int height) {
  if (int e = Span("width", width, 0, Limits::kMaxSize)) return e;
  if (int e = Span("height", height, 0, Limits::kMaxSize)) return e;
  // Each side may be within its own limit while the product is too many pixels, so the area is a
  // separate test, made after the sides.
  if (ValidCtrlSize(width, height)) return RMC_OK;
  return Refuse(RMC_E_ARG, "height: " + std::to_string(width) + " x " + std::to_string(height) +
                               " is more pixels than a chart holds (" + std::to_string(Limits::kMaxPixels) +
                               ")");
}

// A region's or grid's rectangle; prefix names the record it comes in ("record.").
int RegionRectArg(const std::string& prefix, int left, int top, int width, int height) {
  // Pairs each number with its name, so that one loop can check them and a refusal reads
  // "record.left" for a record and plain "left" for separate arguments.
  const struct {
    const char* name;
    int v;
  } args[] = {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
  // The first coordinate out of range ends the check, in the order left, top, width, height. Width
  // and height get the same range as the positions, so negative ones are not refused here.
  for (const auto& a : args)
    if (int e = CoordArg((prefix + a.name).c_str(), a.v)) return e;
  return RMC_OK;
}

// To be called before the region is appended: it passes while there are fewer than the limit, so
// the append ends at the limit at most.
int RoomForRegion(const Entry& e) {
  if (e.model.regions.size() < size_t(Limits::kMaxRegions)) return RMC_OK;
  return Refuse(RMC_E_LIMIT,
                "the chart has " + std::to_string(Limits::kMaxRegions) + " regions, as many as it may");
}

// The region's number is used only in the message; the count comes from r itself.
int RoomForSeries(const Region& r, int region) {
  if (r.series.size() < size_t(Limits::kMaxSeries)) return RMC_OK;
  return Refuse(RMC_E_LIMIT, "region " + std::to_string(region) + ": has " +
                                 std::to_string(Limits::kMaxSeries) + " series, as many as it may");
}

// The number checks that AddDataAxis and AddXAxis have in common. Each check returns at once, so
// when several arguments are wrong the first in this order is the one explained.
int AxisArgs(double min, double max, int ticks, int fontSize, int lineStyle, int decimals, int fontStyle) {
  if (int e = AxisRangeArg(min, max)) return e;
  if (int e = Span("tickCount", ticks, 0, Limits::kMaxTicks)) return e;
  if (int e = Span("fontSize", fontSize, 0, Limits::kMaxFontSize)) return e;
  if (int e = LineStyleArg(lineStyle)) return e;
  if (int e = Span("decimals", decimals, 0, Limits::kMaxDecimals)) return e;
  return Span("fontStyle", fontStyle, 0, 15);
}

// Writes straight into the axis given, so after a refusal it may be filled in part. Callers
// therefore pass a local axis and drop it on an error.
int AxisTexts(const char* prefix, const char* caption, const char* suffix, DataAxis& a) {
  if (int e = TextArg("labelPrefix", prefix, Limits::kMaxText, a.prefix)) return e;
  if (int e = TextArg("caption", caption, Limits::kMaxText, a.caption)) return e;
  return TextArg("labelSuffix", suffix, Limits::kMaxText, a.suffix);
}

// A limit of its own beside the byte limit of the joined text, so it is tested after the text has
// been split.
int LabelCountArg(size_t n) {
  if (n <= size_t(Limits::kMaxLabels)) return RMC_OK;
  return Refuse(RMC_E_LIMIT, "labels: " + std::to_string(n) + " labels, more than the " +
                                 std::to_string(Limits::kMaxLabels) + " an axis holds");
}

// Each of the labels split from a "*"-joined text: at most Limits::kMaxText bytes.
int EachLabelArg(const std::vector<std::string>& labels) {
  // The message counts labels from 1, unlike the values[i] messages, which follow the caller's
  // array from 0.
  for (size_t i = 0; i < labels.size(); ++i)
    if (labels[i].size() > Limits::kMaxText)
      return Refuse(RMC_E_TEXT, "labels: label " + std::to_string(i + 1) + " is longer than " +
                                    std::to_string(Limits::kMaxText) + " bytes");
  return RMC_OK;
}

// A slice cannot be less than nothing.
int SlicesArg(const std::vector<double>& values) {
  // A slice of 0 is allowed. The values come from ValuesArg and are finite, so a plain comparison
  // with 0 is enough.
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] < 0)
      return Refuse(RMC_E_ARG, "values[" + std::to_string(i) + "]: " + Number(values[i]) +
                                   " is below 0 (a slice cannot be less than nothing)");
  return RMC_OK;
}

int NoPicture(const char* name, const std::string& path) {
  return Refuse(RMC_E_IMAGE,
                std::string(name) + ": \"" + path + "\" is missing or cannot be decoded as a picture");
}

// The result of a write of path, a failure explained with the file's name and the reason.
int Written(int result, const std::string& path) {
  // Puts words to the three failures a write is expected to report; RMC_OK and other codes pass
  // through unchanged.
  if (result == RMC_E_FILE) return Refuse(result, "cannot write \"" + path + "\": " + WriteFault(path));
  if (result == RMC_E_WINDOW)
    return Refuse(result, "\"" + path + "\" is not written: the picture of the chart cannot be made");
  if (result == RMC_E_INTERNAL) return Refuse(result, "\"" + path + "\" is not written: out of memory");
  return result;
}

// Builds the new chart state completely, then swaps it in: used by both create calls.
// redraw: loading a file shows the new chart at once; a create waits for RMC_DRAW.
// Nothing changes until the new chart is shown (or, without a window, laid out):
// a chart that cannot be drawn leaves the old model, window, size and picture.
int InstallChart(void* parent, int id, int x, int y, Chart&& model, bool redraw) {
  Entry* existing = FindEntry(id);
  // Only a new id is held to the limit, so an existing chart can still be replaced when the map is
  // full.
  if (!existing && Charts().size() >= size_t(Limits::kMaxCharts))
    return Refuse(RMC_E_LIMIT, "id " + std::to_string(id) + ": a new chart, but " +
                                   std::to_string(Limits::kMaxCharts) + " charts exist already");
  // The window is kept when the call names no parent or the same one. On this path x and y are not
  // used: the window is resized but not moved.
  if (existing && existing->host && (!parent || existing->host->Parent() == parent)) {
    // The window renders from the entry's model before its next paint, so the
    // new model goes in first; the layout proves it drawable before the swap, and
    // is the one that paint draws.
    if (redraw) existing->host->Prepare(model);
    Chart old = std::move(existing->model);
    existing->model = std::move(model);
    // Resize is handed the model already in the entry, not the moved-from argument. When it
    // reports an error the old model goes back, so that window and model still belong together.
    if (int e = existing->host->Resize(existing->model, redraw)) {
      existing->model = std::move(old);
      return e;
    }
    return RMC_OK;
  }
  int error = RMC_OK;
  std::unique_ptr<ChartHost> host;
  if (parent) {
    // The new host is made before the map is touched, so a failure returns here with the old
    // chart, or the lack of one, as it was.
    host = Plat().makeHost(parent, x, y, model, error);
    if (error) return error;
  } else if (Plat().makeMemoryHost) {
    // Without a parent, a platform that offers memory hosts still gives the chart a picture to
    // draw into, which WriteImage and CopyToClipboard need.
    host = Plat().makeMemoryHost(model, error);
    if (error) return error;
  }
  // Runs out of memory here, if at all, before the swap (the new host goes with it).
  if (redraw && host) host->Prepare(model);
  // With no host to prepare, the layout is run for its failure alone and its result is dropped: a
  // chart that cannot be laid out never gets into the map.
  if (redraw && !host) LayoutChart(model);
  // Creates the entry for a new id, or gives the existing one with its tooltips setting. It stands
  // after the steps that can refuse, so a failed create leaves no empty entry behind.
  Entry& e = Charts()[id];
  e.host.reset();  // the old window goes before the new one shows
  e.model = std::move(model);
  e.host = std::move(host);
  // The setting lives in the entry and not in the window, so a newly made host has to be told of
  // it.
  if (e.host && e.tooltips) e.host->SetTooltips(true);
  // A new window shows a loaded chart at its first paint, as one that had a chart
  // does (its buffer has the chart's size already: marking it takes nothing).
  if (redraw && parent && e.host) e.host->Draw(e.model);
  return RMC_OK;
}

// Why the picture a chart file names is not drawn ("" when it is, or there is none):
// a name that reaches outside its folder, never opened, or a file that does not load.
std::string PictureTrouble(const Chart& c) {
  if (c.picture.empty()) return {};
  const std::string quoted = "\"" + c.picture + "\" ";
  // A pictureFile that is present but empty marks a name that was turned down; such a name is
  // reported without any attempt to open it. The wording depends on whether a picture folder is
  // set, because that decides which folder the name has to stay in.
  if (c.pictureFile && c.pictureFile->empty()) {
    if (!g_pictureFolder.empty())
      return quoted + PictureNameFault(c.picture, g_pictureFolder) + "; a chart file names its picture " +
             "inside the picture folder \"" + g_pictureFolder + "\"";
    return quoted + PictureNameFault(c.picture) + "; a chart file names its picture inside its own folder";
  }
  const std::string file = PictureFileOf(c);
  // Asks the platform whether the file loads, so a missing file and one in an unknown format give
  // the same answer and share one message.
  if (Plat().pictureLoads(file)) return {};
  return quoted + "cannot be read: \"" + file + "\" is missing or is no JPEG, PNG or BMP picture";
}

// Seeded once, at the first call, and shared by the whole process; seeding at each call would cost
// more and gain nothing.
std::mt19937& Rng() {
  static std::mt19937 rng(std::random_device{}());
  return rng;
}

}  // namespace

// Turns n bytes into valid UTF-8: well-formed sequences are copied unchanged and each byte that
// belongs to none becomes U+FFFD. It does not stop at a zero byte, since the length comes from n
// alone.
std::string SanitizeUtf8(const char* s, size_t n) {
  std::string out;
  out.reserve(n);
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    // The lead byte gives the sequence's length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Anything else, such as a continuation byte on its own, gets 0 and is
    // malformed. For C3, C3 >> 5 is 6, so the length is 2.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is malformed; this test also keeps the loops below
    // from reading past n.
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      // The mask drops the length bits of the lead byte: 7F >> 2 is 1F, 7F >> 3 is 0F and 7F >> 4
      // is 07. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
      uint32_t cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = cp << 6 | (p[i + k] & 0x3F);
      // The smallest code point that needs each length, indexed by the length; the first two
      // entries only fill the places of 0 and 1. C0 80 decodes to 0, below 80, and is refused as a
      // longer spelling than needed.
      static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      // Surrogates and values above 10FFFF are no characters in UTF-8, even when their bits are
      // well formed.
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(s + i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Moves on by one byte only, so a good character right after a broken lead byte is kept: E2
      // 41 becomes one U+FFFD and then "A".
      ++i;
    }
  }
  return out;
}

// Replaces the callbacks together. Hosts made before stay with their charts, so this belongs
// before the first create.
void SetPlatform(const Platform& p) { Plat() = p; }

namespace api {

// Gives the live model for reading, without a refusal for an unknown id. The pointer holds until
// the chart is deleted or Reset is called.
const Chart* Find(int id) {
  Entry* e = FindEntry(id);
  return e ? &e->model : nullptr;
}
// Destroys the charts together with their hosts. The text code page, the picture folder and the
// platform callbacks keep their values.
void Reset() {
  Charts().clear();
  lasterror::ForgetAll();
}
size_t Count() { return Charts().size(); }

// The two parameters without a name are accepted for the caller's sake and have no effect. The
// model is built in a local Chart, so a refused argument leaves a chart that already has this id
// as it was.
int CreateChart(void* parent, int id, int x, int y, int width, int height, Color bg, int style, int,
                const char* image, const char* font, int antialias, int) {
  if (int e = CtrlSizeArg(width, height)) return e;
  if (int e = CoordArg("x", x)) return e;
  if (int e = CoordArg("y", y)) return e;
  if (int e = Arg(ValidCtrlStyle(style), "ctrlStyle", style, "0 to 5")) return e;
  Chart c;
  c.width = width;
  c.height = height;
  c.bgColor = bg;
  c.style = CtrlStyle(style);
  c.antialias = antialias != 0;
  if (int e = TextArg("bgImage", image, Limits::kMaxText, c.picture)) return e;
  if (int e = TextArg("fontName", font, Limits::kMaxText, c.font)) return e;
  // A picture that does not load is left out; the chart is still made.
  bool pictureOk = c.picture.empty() || Plat().pictureLoads(c.picture);
  if (!pictureOk) c.picture.clear();
  const std::string picture = c.picture;
  if (int e = InstallChart(parent, id, x, y, std::move(c), false)) return e;
  // An RMC_E_IMAGE from here does not mean that the create failed: the chart has been installed,
  // without its picture.
  return pictureOk ? RMC_OK : NoPicture("bgImage", picture);
}

// Loads into a local Chart, so a file that cannot be read or is not valid leaves the chart under
// this id alone. The int without a name has no effect.
int CreateChartFromFile(void* parent, int id, int x, int y, int, const char* file) {
  std::string path;
  if (int e = TextArg("file", file, Limits::kMaxText, path)) return e;
  if (int e = CoordArg("x", x)) return e;
  if (int e = CoordArg("y", y)) return e;
  Chart c;
  std::string why;
  if (int e = LoadChartFile(path, c, &why, g_pictureFolder))
    return Refuse(e, e == RMC_E_FILE ? "cannot read \"" + path + "\": no such file or not readable"
                                     : "\"" + path + "\" is not a valid chart file: " + why);
  // The DPI is where the chart is drawn, not part of its file.
  if (const Entry* old = FindEntry(id)) c.dpi = old->model.dpi;
  // A picture that may not or cannot be read leaves the chart as good as it is
  // without one: it loads and is drawn without it, and the call says why.
  const std::string trouble = PictureTrouble(c);
  // The picture's trouble had to be worked out before this call, since c is moved away here. A
  // refusal to install counts for more than a missing picture and is returned in its place.
  if (int e = InstallChart(parent, id, x, y, std::move(c), true)) return e;
  if (trouble.empty()) return RMC_OK;
  lasterror::Explain("\"" + path + "\" is drawn without its picture: chart.picture: " + trouble);
  return RMC_E_IMAGE;
}

// Saving changes nothing in the chart, so the lookup is the one that does not touch it.
int WriteRmcFile(int id, const char* file) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg("file", file, Limits::kMaxText, path)) return err;
  // A file holds what a file may hold: more data (only the API takes it) would make
  // a file that no load accepts.
  const std::string refused = "\"" + path + "\" is not written: ";
  // Both the chart's total and each series' length are tested, and before the write starts, so a
  // refused save does not reach the file.
  if (ChartItems(e->model) > Limits::kMaxChartItems)
    return Refuse(RMC_E_LIMIT, refused + "the chart holds " + std::to_string(ChartItems(e->model)) +
                                   " data items, more than the " + std::to_string(Limits::kMaxChartItems) +
                                   " a file may hold");
  for (size_t i = 0; i < e->model.regions.size(); ++i)
    for (size_t k = 0; k < e->model.regions[i].series.size(); ++k)
      if (e->model.regions[i].series[k].values.size() > size_t(Limits::kMaxPoints))
        return Refuse(RMC_E_LIMIT, refused + "series " + std::to_string(k + 1) + " of region " +
                                       std::to_string(i + 1) + " holds more than the " +
                                       std::to_string(Limits::kMaxPoints) + " values a file may hold");
  return Written(SaveChartFile(path, e->model), path);
}

// Erasing the entry also destroys its window or memory picture. What lasterror keeps for the id is
// dropped too, so a later chart with the same id starts without it.
int DeleteChart(int id) {
  auto it = Charts().find(id);
  if (it == Charts().end()) return NoChart(id);
  Charts().erase(it);
  lasterror::Forget(id);
  return RMC_OK;
}

int SetCtrlSize(int id, int width, int height, int, int redraw) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  if (int err = CtrlSizeArg(width, height)) return err;
  // The size it has changes nothing: what was laid out at it still holds (a program
  // sizes a chart it has just loaded to its window, which is often the file's size).
  if (width != e->model.width || height != e->model.height) Touch(*e);
  const int oldWidth = e->model.width, oldHeight = e->model.height;
  // The new size goes into the model first because Resize gets its size from the model; that is
  // why a failure has to put the old one back.
  e->model.width = width;
  e->model.height = height;
  auto restore = [&] {
    e->model.width = oldWidth;  // the window kept its size and picture too
    e->model.height = oldHeight;
  };
  // Resize can fail by a code or by an exception, and both ways restore the size. The exception is
  // passed on for the caller to handle.
  try {
    // Without a host the new size in the model is all there is to do.
    const int result = e->host ? e->host->Resize(e->model, redraw != 0) : RMC_OK;
    if (result) restore();
    return result;
  } catch (...) {
    restore();
    throw;
  }
}

int SetCtrlStyle(int id, int style) {
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  if (int err = Arg(ValidCtrlStyle(style), "ctrlStyle", style, "0 to 5")) return err;
  e->model.style = CtrlStyle(style);
  return RMC_OK;
}

int SetCtrlBgImage(int id, const char* file) {
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg("file", file, Limits::kMaxText, path)) return err;
  // Tested before the model is written, so a picture that does not load leaves the chart's present
  // one in place. An empty path skips the test and takes the picture away.
  if (!path.empty() && !Plat().pictureLoads(path)) return NoPicture("file", path);
  e->model.picture = std::move(path);
  e->model.pictureFile.reset();  // the program's own path, as it gave it
  return RMC_OK;
}

int SetCtrlBgColor(int id, Color c) {
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  e->model.bgColor = c;
  return RMC_OK;
}

// Drawing does not count as a change, so the revision stays and what was laid out for it can still
// be used.
int Draw(int id) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  if (e->host) return e->host->Draw(e->model);
  LayoutChart(e->model, e->model.dpi);  // no window: the layout still proves the chart drawable
  return RMC_OK;
}

// Works for a window and for a memory picture alike; only a chart without any host is refused.
int WriteImage(int id, const char* file) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg("pngFile", file, Limits::kMaxText, path)) return err;
  if (!e->host)
    return Refuse(RMC_E_WINDOW, "\"" + path + "\" is not written: the chart has no window or memory picture");
  return Written(e->host->WriteImage(e->model, path), path);
}

int CopyToClipboard(int id) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  if (!e->host)
    return Refuse(RMC_E_WINDOW, "id " + std::to_string(id) + ": the chart has no window or memory picture");
  // Only this code gets words here; other results are returned as the host gave them.
  const int result = e->host->CopyToClipboard(e->model);
  if (result == RMC_E_WINDOW)
    return Refuse(result, "the clipboard cannot be opened or does not take the chart");
  return result;
}

// The record is read by byte offsets: four 32-bit numbers at 0, 4, 8 and 12, the footer in the 201
// bytes from 16 to 216, and the border byte at 217. The caller must therefore supply at least 218
// readable bytes.
int AddRegionI(int id, const void* record) {
  if (!record) return Refuse(RMC_E_NULL, "record: a null pointer");
  const auto* p = static_cast<const unsigned char*>(record);
  std::string footer;
  // The footer is checked before the chart is looked up, so a footer without its ending zero is
  // refused without touching the chart.
  if (int e = FieldArg("record.footer", p + 16, 201, Limits::kMaxText, footer)) return e;
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  int l = ReadInt(p, 0), t = ReadInt(p, 4), w = ReadInt(p, 8), h = ReadInt(p, 12);
  if (int err = RegionRectArg("record.", l, t, w, h)) return err;
  if (int err = RoomForRegion(*e)) return err;
  Region r;
  r.left = l;
  r.top = t;
  r.width = w;
  r.height = h;
  r.footer = std::move(footer);
  r.border = p[217] != 0;
  // The region's number is its place in the vector counted from 1, so the first one added is
  // region 1.
  e->model.regions.push_back(std::move(r));
  return RMC_OK;
}

// The same as AddRegionI with separate arguments. The region is built aside and appended last, so
// a refusal leaves no half-filled region whose number later calls would count.
int AddRegion(int id, int left, int top, int width, int height, const char* footer, int border) {
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  if (int err = RegionRectArg("", left, top, width, height)) return err;
  Region r;
  if (int err = TextArg("footer", footer, Limits::kMaxText, r.footer)) return err;
  if (int err = RoomForRegion(*e)) return err;
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  r.border = border != 0;
  e->model.regions.push_back(std::move(r));
  return RMC_OK;
}

// The record holds two colors at 0 and 4, the font size at 8, the alignment at 12 and the text in
// the 204 bytes from 16, so 220 bytes must be readable.
int AddCaptionI(int id, int region, const void* record) {
  if (!record) return Refuse(RMC_E_NULL, "record: a null pointer");
  const auto* p = static_cast<const unsigned char*>(record);
  Caption c;
  if (int e = FieldArg("record.text", p + 16, 204, Limits::kMaxText, c.value)) return e;
  c.bg = Color(ReadInt(p, 0));
  c.text = Color(ReadInt(p, 4));
  c.fontSize = ReadInt(p, 8);
  int align = ReadInt(p, 12);
  if (int e = Span("record.fontSize", c.fontSize, 0, Limits::kMaxFontSize)) return e;
  if (int e = Span("record.alignment", align, 0, 2)) return e;
  // Cast only after the range check, so the enum never holds a number outside 0 to 2.
  c.align = Align(align);
  // Needs no caption to be there, and replaces one that is. The text is moved out of c, which
  // works because ChangeRegion runs the change at most once.
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasCaption = true;
    r.caption = std::move(c);
    return RMC_OK;
  });
}

// Has its own length limit, kMaxCaptionText, where the caption of a record is held to kMaxText.
int SetCaptionText(int id, int region, const char* text) {
  std::string value;
  if (int e = TextArg("text", text, Limits::kMaxCaptionText, value)) return e;
  return ChangeRegion(id, region, &Region::hasCaption, [&](Region& r) {
    r.caption.value = std::move(value);
    return RMC_OK;
  });
}

// A second call replaces the whole grid. The rectangle is checked as plain coordinates and is not
// compared with the region's own size.
int AddGrid(int id, int region, Color c, int gradient, int left, int top, int width, int height,
            int bicolor) {
  if (int e = Span("gradient", gradient, 0, 2)) return e;
  if (int e = Span("bicolor", bicolor, 0, 3)) return e;
  if (int e = RegionRectArg("", left, top, width, height)) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasGrid = true;
    r.grid = Grid{c, Gradient(gradient), left, top, width, height, BiColor(bicolor)};
    return RMC_OK;
  });
}

int SetGridBgColor(int id, int region, Color c) {
  return ChangeRegion(id, region, &Region::hasGrid, [&](Region& r) {
    r.grid.color = c;
    return RMC_OK;
  });
}

int SetGridGradient(int id, int region, int gradient) {
  if (int e = Span("gradient", gradient, 0, 2)) return e;
  return ChangeRegion(id, region, &Region::hasGrid, [&](Region& r) {
    r.grid.gradient = Gradient(gradient);
    return RMC_OK;
  });
}

int SetGridBiColor(int id, int region, int bicolor) {
  if (int e = Span("bicolor", bicolor, 0, 3)) return e;
  return ChangeRegion(id, region, &Region::hasGrid, [&](Region& r) {
    r.grid.bicolor = BiColor(bicolor);
    return RMC_OK;
  });
}

int AddDataAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize,
                Color text, Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
                const char* suffix, int fontStyle) {
  if (int e = Span("placement", placement, 1, 8)) return e;
  if (int e = AxisArgs(min, max, ticks, fontSize, lineStyle, decimals, fontStyle)) return e;
  DataAxis a;
  if (int e = AxisTexts(prefix, caption, suffix, a)) return e;
  // Eight placements are mapped to the sides by SideOfPlacement, so more than one number can mean
  // the same side, as the four that AddXAxis accepts for top and bottom show.
  a.side = SideOfPlacement(placement);
  a.min = min;
  a.max = max;
  a.ticks = ticks;
  a.fontSize = fontSize;
  a.text = text;
  a.line = line;
  a.lineStyle = LineStyle(lineStyle);
  a.decimals = decimals;
  a.fontStyle = fontStyle;
  // Puts a new axis in place of the old one. What is not an argument here, such as the scale,
  // number style and grouping, goes back to its default, so SetDaxScale and SetNumberFormat have
  // to be called after this.
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasDataAxis = true;
    r.dataAxis = std::move(a);
    return RMC_OK;
  });
}

int SetDaxTextColor(int id, int region, Color c) {
  return ChangeRegion(id, region, &Region::hasDataAxis, [&](Region& r) {
    r.dataAxis.text = c;
    return RMC_OK;
  });
}

int SetDaxLineStyle(int id, int region, int style) {
  if (int e = LineStyleArg(style)) return e;
  return ChangeRegion(id, region, &Region::hasDataAxis, [&](Region& r) {
    r.dataAxis.lineStyle = LineStyle(style);
    return RMC_OK;
  });
}

int SetDaxScale(int id, int region, int scale) {
  if (int e = Arg(ValidAxisScale(scale), "scale", scale, "0 linear or 1 log")) return e;
  return ChangeRegion(id, region, &Region::hasDataAxis, [&](Region& r) {
    const AxisScale before = r.dataAxis.scale;
    // The scale is set first because LogValuesOk judges the region as it stands. If a value or the
    // range does not suit it, the earlier scale goes back.
    r.dataAxis.scale = AxisScale(scale);
    if (LogValuesOk(r)) return RMC_OK;
    r.dataAxis.scale = before;  // a value or the axis range at 0 or below
    return Refuse(RMC_E_ARG,
                  "scale: region " + std::to_string(region) +
                      " holds a value or an axis range at 0 or below, which a log axis cannot show");
  });
}

int AddLabelAxis(int id, int region, const char* labels, int labelStep, int count, int placement,
                 int fontSize, Color text, int fontStyle, Color line, int lineStyle, const char* caption) {
  if (int e = Span("placement", placement, 1, 8)) return e;
  if (int e = LineStyleArg(lineStyle)) return e;
  if (int e = Span("fontSize", fontSize, 0, Limits::kMaxFontSize)) return e;
  if (int e = Span("labelStep", labelStep, 1, Limits::kMaxSlots)) return e;
  if (int e = Span("count", count, 0, Limits::kMaxSlots)) return e;
  if (int e = Span("fontStyle", fontStyle, 0, 15)) return e;
  LabelAxis a;
  std::string joined;
  if (int e = TextArg("labels", labels, Limits::kMaxLabelText, joined)) return e;
  if (int e = TextArg("caption", caption, Limits::kMaxText, a.caption)) return e;
  a.labels = SplitLabels(joined);
  if (int e = LabelCountArg(a.labels.size())) return e;
  // Asked before ChangeRegion, so a refusal for lack of room does not touch the chart. The labels
  // now on the axis are replaced and count as freed: 12 new ones in place of 10 need room for 2.
  if (int err = RoomFor(id, a.labels.size(), HeldLabels(id, region))) return err;
  a.side = SideOfPlacement(placement);
  a.labelStep = labelStep;
  a.count = count;
  a.fontSize = fontSize;
  a.text = text;
  a.fontStyle = fontStyle;
  a.line = line;
  a.lineStyle = LineStyle(lineStyle);
  // Replaces the whole axis, so the label window, tick count and fit set by other calls go back to
  // their defaults.
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasLabelAxis = true;
    r.labelAxis = std::move(a);
    return RMC_OK;
  });
}

int SetLaxLabels(int id, int region, const char* labels) {
  std::string joined;
  if (int e = TextArg("labels", labels, Limits::kMaxLabelText, joined)) return e;
  std::vector<std::string> list = SplitLabels(joined);
  if (int e = LabelCountArg(list.size())) return e;
  if (int err = RoomFor(id, list.size(), HeldLabels(id, region))) return err;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.labels = std::move(list);
    // The old window was checked against the old list and could point past the end of a shorter
    // one, so it goes back to 0, 0, which shows all labels.
    r.labelAxis.rangeFrom = r.labelAxis.rangeTo = 0;
    return RMC_OK;
  });
}

int SetLaxLabelsRange(int id, int region, int from, int to) {
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    // Checked inside the change because the number of labels is known only once the region and its
    // axis are found.
    if (int e = RangeArg(from, to, r.labelAxis.labels.size(), "labels")) return e;
    r.labelAxis.rangeFrom = from;
    r.labelAxis.rangeTo = to;
    return RMC_OK;
  });
}

// Sets the axis's count and leaves the labels alone; the two are independent, so either may be the
// larger.
int SetLaxCount(int id, int region, int count) {
  if (int e = Span("count", count, 0, Limits::kMaxSlots)) return e;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.count = count;
    return RMC_OK;
  });
}

int SetLaxTickCount(int id, int region, int count) {
  if (int e = Span("tickCount", count, 0, Limits::kMaxSlots)) return e;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.tickCount = count;
    return RMC_OK;
  });
}

int SetLaxLabelFit(int id, int region, int fit) {
  if (int e = Span("fit", fit, 0, 4)) return e;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.fit = LabelFit(fit);
    return RMC_OK;
  });
}

int SetLaxTextColor(int id, int region, Color c) {
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.text = c;
    return RMC_OK;
  });
}

int SetLaxLineStyle(int id, int region, int style) {
  if (int e = LineStyleArg(style)) return e;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.lineStyle = LineStyle(style);
    return RMC_OK;
  });
}

int AddBarSeries(int id, int region, const double* values, int count, int barType, int style, int lucent,
                 Color color, int horizontal, int valueLabels, int outline, int dataAxis, int) {
  if (int e = Span("barType", barType, 1, 3)) return e;
  if (int e = Span("style", style, 1, 9)) return e;
  if (int e = Span("dataAxis", dataAxis, 0, 1)) return e;
  // The type is not set here, unlike in the other add calls: the series keeps the one Series
  // starts with.
  Series s;
  if (int e = ValuesArg("values", values, count, s.values)) return e;
  s.style = BarStyle(style);
  s.lucent = lucent != 0;
  s.color = color;
  s.horizontal = horizontal != 0;
  s.valueLabels = valueLabels != 0;
  s.outline = outline != 0;
  s.dataAxis = dataAxis;
  s.barType = BarType(barType);
  // A bar series brings only its values at this point, so their number is the full cost; bar
  // colors come later through SetSingleBarColors, which asks for room itself.
  if (int e = RoomFor(id, s.values.size())) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    if (int e = RoomForSeries(r, region)) return e;
    if (int e = RefusedOnLogAxis(r, s, s.values, "values")) return e;
    // The bar series of a region share its slots one way (RMC_SETBARTYPE changes them all).
    for (const Series& other : r.series)
      if (other.type == SeriesType::Bar && other.barType != s.barType)
        return Refuse(RMC_E_ARG, "barType: " + std::to_string(barType) + " beside bar type " +
                                     std::to_string(int(other.barType)) + " in region " +
                                     std::to_string(region) +
                                     " (its bar series share one bar type; RMC_SETBARTYPE changes them all)");
    // The series is moved only after the last check, because the checks above still read it.
    r.series.push_back(std::move(s));
    return RMC_OK;
  });
}

int SetSeriesData(int id, int region, int series, const double* values, int count, int append) {
  Region* r;
  Series* s;
  if (int e = FindSeries(id, region, series, r, s)) return e;
  if (int e = Span("append", append, 0, 1)) return e;
  // An xy series takes its pairs only together (RMC_ADDXYSERIES): y values alone would
  // leave points without an x.
  if (s->type == SeriesType::Xy)
    return Refuse(RMC_E_ARG,
                  "series " + std::to_string(series) +
                      ": an xy series takes its values only with their x values (RMC_ADDXYSERIES)");
  std::vector<double> v;
  // Read into a local vector, so a refusal in any of the checks that follow leaves the series with
  // its old values.
  if (int e = ValuesArg("values", values, count, v)) return e;
  if (IsRound(*s))
    if (int e = SlicesArg(v)) return e;
  if (int e = RefusedOnLogAxis(*r, *s, v, "values")) return e;
  // A replacement is credited with the values it drops; an append is credited with nothing.
  if (int e = RoomFor(id, v.size(), append ? 0 : s->values.size())) return e;
  if (append) {
    // ValuesArg has limited only this call's count, so the joined length needs its own test;
    // without it repeated appends could pass the limit one call at a time.
    if (s->values.size() + v.size() > size_t(Limits::kMaxApiPoints))
      return Refuse(RMC_E_LIMIT, "count: " + std::to_string(count) +
                                     " more values would make the series longer than " +
                                     std::to_string(Limits::kMaxApiPoints));
    s->values.insert(s->values.end(), v.begin(), v.end());
  } else {
    s->values = std::move(v);
    // A window chosen for the old values may not fit the new ones. An append leaves it as it is,
    // since the old values keep their places.
    s->rangeFrom = s->rangeTo = 0;
  }
  return RMC_OK;
}

int SetSeriesDataRange(int id, int region, int series, int from, int to) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  // Measured against the values held now, so the data has to be set before its window.
  if (int e = RangeArg(from, to, s->values.size(), "values")) return e;
  s->rangeFrom = from;
  s->rangeTo = to;
  return RMC_OK;
}

int SetSingleBarColors(int id, int region, const Color* colors, int count) {
  Series* s;
  // The colors belong to the region's first series, whatever further series it has.
  if (int e = FindSeries(id, region, 1, s)) return e;
  if (int e = Span("count", count, 0, Limits::kMaxPoints)) return e;
  if (count > 0 && !colors)
    return Refuse(RMC_E_NULL, "colors: a null pointer with count " + std::to_string(count));
  if (int e = RoomFor(id, size_t(count), s->barColors.size())) return e;
  // Replaces the earlier colors. A count of 0 clears them, and colors may then be null.
  s->barColors.assign(colors, colors + count);
  return RMC_OK;
}

int SetSeriesLucent(int id, int region, int series, int lucent) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  s->lucent = lucent != 0;
  return RMC_OK;
}

int SetBarType(int id, int region, int barType) {
  if (int e = Span("barType", barType, 1, 3)) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    // Changes the bar series together, which keeps the rule AddBarSeries checks: one bar type in a
    // region. Other types are passed over, and a region without bars is no error.
    for (Series& s : r.series)
      if (s.type == SeriesType::Bar) s.barType = BarType(barType);
    return RMC_OK;
  });
}

int SetSeriesStyle(int id, int region, int series, int style) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  if (int e = Span("style", style, 1, 9)) return e;
  s->style = BarStyle(style);
  return RMC_OK;
}

namespace {

// Adds a series of a type beside bars to the region. A pie or donut fills its region:
// it goes only into a region without series, and nothing is added after it.
int AddSeries(int id, int region, Series&& s) {
  // Counts colors and point labels as well as values, and comes before the lookup that touches the
  // chart.
  if (int e = RoomFor(id, SeriesItems(s))) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    if (int e = RoomForSeries(r, region)) return e;
    // Looking at the first series is enough to find a round one: a pie or donut gets in here only
    // while the region is empty, so it can only stand in front.
    if (!r.series.empty() && (IsRound(s) || IsRound(r.series.front())))
      return Refuse(RMC_E_ARG, "region " + std::to_string(region) +
                                   ": a pie or donut fills its region alone (the region has " +
                                   std::to_string(r.series.size()) + " series)");
    if (int e = RefusedOnLogAxis(r, s, s.values, "values")) return e;
    r.series.push_back(std::move(s));
    return RMC_OK;
  });
}

// Does the work of both AddPieSeries and AddDonutSeries. The series is completed and checked
// aside, and the chart is not touched before AddSeries.
int RoundSeries(SeriesType type, int id, int region, const double* values, int count, const Color* colors,
                int colorCount, const char* labels, int startAngle, int explode, int valueLabels, int hole) {
  if (int e = Span("startAngle", startAngle, -SeriesLimits::kMaxAngle, SeriesLimits::kMaxAngle)) return e;
  // A slice number past the slices draws none out, as in a chart file (whose slices
  // RMC_SETSERIESDATA may also make fewer than its explode).
  if (int e = Span("explode", explode, 0, Limits::kMaxPoints)) return e;
  if (int e = Span("valueLabels", valueLabels, 0, 3)) return e;
  if (int e = Span("hole", hole, 0, SeriesLimits::kMaxHole)) return e;
  if (int e = Span("colorCount", colorCount, 0, Limits::kMaxPoints)) return e;
  if (colorCount > 0 && !colors)
    return Refuse(RMC_E_NULL, "colors: a null pointer with colorCount " + std::to_string(colorCount));
  Series s;
  s.type = type;
  if (int e = ValuesArg("values", values, count, s.values)) return e;
  // Comes after ValuesArg, which has already refused NaN; the comparison with 0 would not catch
  // it.
  if (int e = SlicesArg(s.values)) return e;
  std::string joined;
  if (int e = TextArg("labels", labels, Limits::kMaxLabelText, joined)) return e;
  // The number of labels is not compared with the number of values, so a chart may name fewer
  // slices than it has.
  s.pointLabels = SplitLabels(joined);
  if (int e = EachLabelArg(s.pointLabels)) return e;
  if (colorCount > 0) s.barColors.assign(colors, colors + colorCount);
  s.startAngle = startAngle;
  s.explode = explode;
  s.labels = ValueLabel(valueLabels);
  s.hole = hole;
  return AddSeries(id, region, std::move(s));
}

// Shared by line, area and xy series. The four checks come before the first assignment, and the
// caller sets the type itself.
int LineArgs(Series& s, int lineWidth, int lineStyle, int marker, int markerSize) {
  if (int e = Span("lineWidth", lineWidth, 0, SeriesLimits::kMaxLineWidth)) return e;
  if (int e = LineStyleArg(lineStyle)) return e;
  if (int e = Span("marker", marker, 0, 4)) return e;
  if (int e = Span("markerSize", markerSize, 0, SeriesLimits::kMaxMarkerSize)) return e;
  s.lineWidth = lineWidth;
  s.lineStyle = LineStyle(lineStyle);
  s.marker = Marker(marker);
  s.markerSize = markerSize;
  return RMC_OK;
}

}  // namespace

// Passes a hole of 0, the one setting in which a pie differs from a donut besides its type.
int AddPieSeries(int id, int region, const double* values, int count, const Color* colors, int colorCount,
                 const char* labels, int startAngle, int explode, int valueLabels) {
  return RoundSeries(SeriesType::Pie, id, region, values, count, colors, colorCount, labels, startAngle,
                     explode, valueLabels, 0);
}

int AddDonutSeries(int id, int region, const double* values, int count, const Color* colors, int colorCount,
                   const char* labels, int startAngle, int explode, int valueLabels, int hole) {
  return RoundSeries(SeriesType::Donut, id, region, values, count, colors, colorCount, labels, startAngle,
                     explode, valueLabels, hole);
}

int AddLineSeries(int id, int region, const double* values, int count, Color color, int lineWidth,
                  int lineStyle, int marker, int markerSize, int smooth, int valueLabels) {
  Series s;
  s.type = SeriesType::Line;
  if (int e = LineArgs(s, lineWidth, lineStyle, marker, markerSize)) return e;
  if (int e = ValuesArg("values", values, count, s.values)) return e;
  s.color = color;
  s.smooth = smooth != 0;
  s.valueLabels = valueLabels != 0;
  return AddSeries(id, region, std::move(s));
}

// Differs from a line series in its last argument: an area can be lucent, while a line can show
// value labels.
int AddAreaSeries(int id, int region, const double* values, int count, Color color, int lineWidth,
                  int lineStyle, int marker, int markerSize, int smooth, int lucent) {
  Series s;
  s.type = SeriesType::Area;
  if (int e = LineArgs(s, lineWidth, lineStyle, marker, markerSize)) return e;
  if (int e = ValuesArg("values", values, count, s.values)) return e;
  s.color = color;
  s.smooth = smooth != 0;
  s.lucent = lucent != 0;
  return AddSeries(id, region, std::move(s));
}

// One count serves both arrays, so each x has its y at the same index. Both are held as data
// items: 50 points use 100 of the chart's items. A log data axis is checked against y alone.
int AddXYSeries(int id, int region, const double* x, const double* y, int count, Color color, int marker,
                int markerSize, int lineWidth, int lineStyle) {
  Series s;
  s.type = SeriesType::Xy;
  if (int e = LineArgs(s, lineWidth, lineStyle, marker, markerSize)) return e;
  if (int e = ValuesArg("x", x, count, s.xValues)) return e;
  if (int e = ValuesArg("y", y, count, s.values)) return e;
  s.color = color;
  return AddSeries(id, region, std::move(s));
}

int AddXAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize, Color text,
             Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
             const char* suffix, int fontStyle) {
  // Runs along the top or the bottom of the plot.
  if (int e = Arg(placement == RMC_DAXIS_TOP || placement == RMC_DAXIS_BOTTOM || placement == RMC_LAXIS_TOP ||
                      placement == RMC_LAXIS_BOTTOM,
                  "placement", placement, "3, 4, 7 or 8: the top or the bottom"))
    return e;
  if (int e = AxisArgs(min, max, ticks, fontSize, lineStyle, decimals, fontStyle)) return e;
  DataAxis a;
  if (int e = AxisTexts(prefix, caption, suffix, a)) return e;
  a.side = SideOfPlacement(placement);
  a.min = min;
  a.max = max;
  a.ticks = ticks;
  a.fontSize = fontSize;
  a.text = text;
  a.line = line;
  a.lineStyle = LineStyle(lineStyle);
  a.decimals = decimals;
  a.fontStyle = fontStyle;
  // Kept apart from the region's data axis although both have the type DataAxis, so a region can
  // have the two at once.
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasXAxis = true;
    r.xAxis = std::move(a);
    return RMC_OK;
  });
}

int AddLegend(int id, int region, int position, const char* labels, int fontSize, Color text, Color bg,
              int border) {
  if (int e = Span("position", position, 1, 4)) return e;
  if (int e = Span("fontSize", fontSize, 0, Limits::kMaxFontSize)) return e;
  Legend l;
  std::string joined;
  if (int e = TextArg("labels", labels, Limits::kMaxLabelText, joined)) return e;
  l.labels = SplitLabels(joined);
  if (int e = EachLabelArg(l.labels)) return e;
  // Unlike an axis placement, the position is cast straight to Side, which is why it is held to 1
  // to 4.
  l.side = Side(position);
  l.fontSize = fontSize;
  l.text = text;
  l.bg = bg;
  l.border = border != 0;
  // Only the labels count as data items. Those of a legend already there are credited, since it is
  // replaced whole.
  if (int err = RoomFor(id, l.labels.size(), HeldLegend(id, region))) return err;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasLegend = true;
    r.legend = std::move(l);
    return RMC_OK;
  });
}

int SetSeriesName(int id, int region, int series, const char* name) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  std::string value;
  // Converted into a local first, so a name that is refused leaves the old one in place.
  if (int e = TextArg("name", name, Limits::kMaxText, value)) return e;
  s->name = std::move(value);
  return RMC_OK;
}

int SetPictureFolder(const char* folder) {
  std::string f;
  if (int e = TextArg("folder", folder, Limits::kMaxText, f)) return e;
  g_pictureFolder = std::move(f);
  return RMC_OK;
}

int SetTextCodePage(int codePage) {
  if (int e = Arg(codePage == RMC_CP_ANSI || codePage == RMC_CP_UTF8, "codePage", codePage,
                  "RMC_CP_ANSI 0 or RMC_CP_UTF8 65001"))
    return e;
  // Applies to texts passed from now on. Those already in a model were converted to UTF-8 when
  // they came in and are not read again.
  g_textCodePage = codePage;
  return RMC_OK;
}

int HitTest(int id, int x, int y, void* info) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  if (!info) return Refuse(RMC_E_NULL, "info: a null pointer");
  // Prefers the geometry the host is showing, so the answer fits what is on the screen even when
  // the model has changed since.
  const std::vector<RegionGeom>* shown = e->host ? e->host->Shown() : nullptr;
  std::vector<RegionGeom> laidOut;
  // With nothing shown yet, the chart is laid out for this call. laidOut is declared outside the
  // block because shown points to it until the hit is worked out.
  if (!shown) {
    laidOut = LayoutChart(e->model, e->model.dpi).regions;
    shown = &laidOut;
  }
  // Tests the middle of the pixel: pixel 10, 20 is looked up at 10.5, 20.5, so a point on a
  // pixel's edge does not decide the answer.
  const Hit h = rmc::HitTest(e->model, *shown, float(x) + 0.5f, float(y) + 0.5f);
  RMC_HITINFO out{};
  out.kind = int(h.kind);
  out.region = h.region;
  out.series = h.series;
  out.point = h.point;
  out.value = h.value;
  out.xValue = h.x;
  // Copied as bytes, since info is an untyped pointer that may not be aligned for the struct. The
  // caller must provide room for a whole RMC_HITINFO.
  std::memcpy(info, &out, sizeof out);
  return RMC_OK;
}

std::string TipAt(ChartHost* host, int x, int y) {
  for (const auto& [id, e] : Charts()) {
    // Charts without a host hold a null pointer too, so a null host would match one of them; the
    // second test rules that out.
    if (e.host.get() != host || !host) continue;
    const std::vector<RegionGeom>* shown = host->Shown();
    // Unlike HitTest, this makes no layout of its own: with nothing shown there is nothing to give
    // a tip for, and the text is empty.
    if (!shown) return {};
    const Hit h = rmc::HitTest(e.model, *shown, float(x) + 0.5f, float(y) + 0.5f);
    return HitText(e.model, *shown, h);
  }
  return {};
}

int SetTooltips(int id, int on) {
  Entry* e = ChartArg(id);
  if (!e) return RMC_E_CHART;
  if (int err = Span("on", on, 0, 1)) return err;
  // Stored even when the chart has no host, so that InstallChart can switch tooltips on in a
  // window made later. The picture does not depend on it, so the chart is not touched.
  e->tooltips = on != 0;
  if (e->host) e->host->SetTooltips(e->tooltips);
  return RMC_OK;
}

int Rnd(int low, int high) {
  // The distribution needs its lower bound first, so ends given the wrong way round are swapped.
  // Both ends can be drawn: 6, 1 gives a number from 1 to 6.
  if (low > high) std::swap(low, high);
  std::uniform_int_distribution<int> d(low, high);
  return d(Rng());
}

int SetDpi(int id, int dpi) {
  Entry* e = ChangeEntry(id);
  if (!e) return RMC_E_CHART;
  if (int err =
          Arg(dpi == 0 || (dpi >= Limits::kMinDpi && dpi <= Limits::kMaxDpi), "dpi", dpi, "0, or 48 to 960"))
    return err;
  // Kept in the model and used when the chart is laid out. CreateChartFromFile carries it over, so
  // loading a file under the same id does not lose it.
  e->model.dpi = dpi;
  return RMC_OK;
}

int SetNumberFormat(int id, int region, int axis, int style, int decimals, int grouping) {
  if (int e = Arg(axis == RMC_NUMBERS_DATAAXIS || axis == RMC_NUMBERS_XAXIS, "axis", axis,
                  "1 for the data axis, 2 for the x axis"))
    return e;
  if (int e = Span("style", style, RMC_NUMBERS_AUTO, RMC_NUMBERS_EXPONENT)) return e;
  if (int e = Span("decimals", decimals, 0, Limits::kMaxDecimals)) return e;
  if (int e = Arg(grouping == 0 || grouping == 1, "grouping", grouping, "0 or 1")) return e;
  const bool data = axis == RMC_NUMBERS_DATAAXIS;
  // The flag tested and the axis changed are both chosen by data; they have to agree, or the call
  // would write into an axis the region does not have.
  return ChangeRegion(id, region, data ? &Region::hasDataAxis : &Region::hasXAxis, [&](Region& r) {
    DataAxis& a = data ? r.dataAxis : r.xAxis;
    a.numbers = NumberStyle(style);
    // Overwrites the decimals given when the axis was added, so the later of the two calls counts.
    a.decimals = decimals;
    a.grouping = grouping == 1;
    return RMC_OK;
  });
}

}  // namespace api
}  // namespace rmc
