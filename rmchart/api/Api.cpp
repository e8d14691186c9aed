#include "api/Api.h"

#include <cmath>
#include <cstring>
#include <map>
#include <random>

#include "api/LastError.h"
#include "format/ChartFile.h"
#include "format/PicturePath.h"
#include "layout/HitTest.h"
#include "layout/Layout.h"
#include "rmchart.h"

namespace rmc {

namespace {

struct Entry {
  Chart model;
  std::unique_ptr<ChartHost> host;
  bool tooltips = false;  // a setting of the window, kept for a window made anew
};

std::map<int, Entry>& Charts() {
  static std::map<int, Entry> charts;
  return charts;
}

std::string DefaultTextIn(const char* s, size_t n) { return SanitizeUtf8(s, n); }
std::unique_ptr<ChartHost> NoHost(void*, int, int, const Chart&, int& error) {
  error = RMC_OK;
  return nullptr;
}
bool AnyPicture(const std::string&) { return true; }

Platform& Plat() {
  static Platform p{DefaultTextIn, NoHost, AnyPicture};
  return p;
}

// How callers' texts are encoded (RMC_SETTEXTCODEPAGE), for the whole process.
int g_textCodePage = RMC_CP_ANSI;
// Where the pictures of chart files loaded from now on are read (RMC_SETPICTUREFOLDER),
// for the whole process; "" = each file's own folder.
std::string g_pictureFolder;

std::string TextIn(const char* s, size_t n) {
  return g_textCodePage == RMC_CP_UTF8 ? SanitizeUtf8(s, n) : Plat().textIn(s, n);
}

// A caller's text: non-null, at most max bytes before and after conversion to UTF-8.
int TextArg(const char* s, size_t max, std::string& out) {
  if (!s) return RMC_E_NULL;
  size_t n = strnlen(s, max + 1);
  if (n > max) return RMC_E_TEXT;
  std::string u = TextIn(s, n);
  if (u.size() > max) return RMC_E_TEXT;
  out = std::move(u);
  return RMC_OK;
}

// A fixed-width text field of a record: it must end with a zero inside the field.
int FieldArg(const unsigned char* field, size_t width, size_t max, std::string& out) {
  const void* end = std::memchr(field, 0, width);
  if (!end) return RMC_E_TEXT;
  size_t n = size_t(static_cast<const unsigned char*>(end) - field);
  std::string u = TextIn(reinterpret_cast<const char*>(field), n);
  if (u.size() > max) return RMC_E_TEXT;
  out = std::move(u);
  return RMC_OK;
}

int32_t ReadInt(const unsigned char* p, size_t offset) {
  uint32_t v = uint32_t(p[offset]) | uint32_t(p[offset + 1]) << 8 | uint32_t(p[offset + 2]) << 16 |
               uint32_t(p[offset + 3]) << 24;
  return int32_t(v);
}

bool CoordArg(int v) { return v >= -Limits::kMaxCoord && v <= Limits::kMaxCoord; }

Entry* FindEntry(int id) {
  auto it = Charts().find(id);
  return it == Charts().end() ? nullptr : &it->second;
}

// Looks up chart and region (1-based) for the calls that change one region.
int FindRegion(int id, int region, Entry*& e, Region*& r) {
  e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (region < 1 || size_t(region) > e->model.regions.size()) return RMC_E_REGION;
  r = &e->model.regions[size_t(region) - 1];
  return RMC_OK;
}

int FindSeries(int id, int region, int series, Region*& r, Series*& s) {
  Entry* e;
  if (int err = FindRegion(id, region, e, r)) return err;
  if (series < 1 || size_t(series) > r->series.size()) return RMC_E_SERIES;
  s = &r->series[size_t(series) - 1];
  return RMC_OK;
}

int FindSeries(int id, int region, int series, Series*& s) {
  Region* r;
  return FindSeries(id, region, series, r, s);
}

// A logarithmic data axis shows no value of 0 or less: such values of a series on it
// are refused (pies and donuts are not drawn on the axis).
bool RefusedOnLogAxis(const Region& r, const Series& s, const std::vector<double>& values) {
  if (!LogAxis(r) || IsRound(s)) return false;
  for (double v : values)
    if (!(v > 0)) return true;
  return false;
}

// RMC_E_LIMIT when the chart cannot hold adding more data items in place of replacing
// ones (Limits::kMaxApiItems); an unknown chart is left to the lookup that follows.
int RoomFor(int id, size_t adding, size_t replacing = 0) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_OK;
  const size_t now = ChartItems(e->model);
  return now - std::min(now, replacing) + adding > Limits::kMaxApiItems ? RMC_E_LIMIT : RMC_OK;
}

// The labels a region's label axis or legend holds now (0 for an unknown chart or region).
size_t HeldLabels(int id, int region) {
  Entry* e;
  Region* r;
  return FindRegion(id, region, e, r) == RMC_OK ? r->labelAxis.labels.size() : 0;
}
size_t HeldLegend(int id, int region) {
  Entry* e;
  Region* r;
  return FindRegion(id, region, e, r) == RMC_OK ? r->legend.labels.size() : 0;
}

size_t SeriesItems(const Series& s) {
  return s.values.size() + s.xValues.size() + s.barColors.size() + s.pointLabels.size();
}

// Runs change on the region's element selected by has, when present.
template <typename F>
int ChangeRegion(int id, int region, bool Region::*has, F change) {
  Entry* e;
  Region* r;
  if (int err = FindRegion(id, region, e, r)) return err;
  if (has && !(r->*has)) return RMC_E_MISSING;
  return change(*r);
}

int ValuesArg(const double* values, int count, std::vector<double>& out) {
  if (count < 0 || count > Limits::kMaxApiPoints) return RMC_E_ARG;
  if (count > 0 && !values) return RMC_E_NULL;
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return RMC_E_ARG;
  out.assign(values, values + count);
  return RMC_OK;
}

bool ValidRange(int from, int to, size_t n) {
  if (from < 0 || to < 0) return false;
  if (from == 0 && to == 0) return true;
  return to >= std::max(from, 1) && size_t(to) <= n;
}

// Builds the new chart state completely, then swaps it in: used by both create calls.
// redraw: loading a file shows the new chart at once; a create waits for RMC_DRAW.
// Nothing changes until the new chart is shown (or, without a window, laid out):
// a chart that cannot be drawn leaves the old model, window, size and picture.
int InstallChart(void* parent, int id, int x, int y, Chart&& model, bool redraw) {
  Entry* existing = FindEntry(id);
  if (!existing && Charts().size() >= size_t(Limits::kMaxCharts)) return RMC_E_LIMIT;
  if (existing && existing->host && (!parent || existing->host->Parent() == parent)) {
    // The window renders from the entry's model before its next paint, so the
    // new model goes in first; the layout proves it drawable before the swap.
    if (redraw) LayoutChart(model);
    Chart old = std::move(existing->model);
    existing->model = std::move(model);
    if (int e = existing->host->Resize(existing->model, redraw)) {
      existing->model = std::move(old);
      return e;
    }
    return RMC_OK;
  }
  if (redraw) LayoutChart(model);  // runs out of memory here, if at all, before the swap
  int error = RMC_OK;
  std::unique_ptr<ChartHost> host;
  if (parent) {
    host = Plat().makeHost(parent, x, y, model, error);
    if (error) return error;
  } else if (Plat().makeMemoryHost) {
    host = Plat().makeMemoryHost(model, error);
    if (error) return error;
  }
  Entry& e = Charts()[id];
  e.host.reset();  // the old window goes before the new one shows
  e.model = std::move(model);
  e.host = std::move(host);
  if (e.host && e.tooltips) e.host->SetTooltips(true);
  return RMC_OK;
}

// Why the picture a chart file names is not drawn ("" when it is, or there is none):
// a name that reaches outside its folder, never opened, or a file that does not load.
std::string PictureTrouble(const Chart& c) {
  if (c.picture.empty()) return {};
  const std::string quoted = "\"" + c.picture + "\" ";
  if (c.pictureFile && c.pictureFile->empty()) {
    if (!g_pictureFolder.empty())
      return quoted + PictureNameFault(c.picture, g_pictureFolder) + "; a chart file names its picture " +
             "inside the picture folder \"" + g_pictureFolder + "\"";
    return quoted + PictureNameFault(c.picture) + "; a chart file names its picture inside its own folder";
  }
  const std::string file = PictureFileOf(c);
  if (Plat().pictureLoads(file)) return {};
  return quoted + "cannot be read: \"" + file + "\" is missing or is no JPEG, PNG or BMP picture";
}

std::mt19937& Rng() {
  static std::mt19937 rng(std::random_device{}());
  return rng;
}

}  // namespace

std::string SanitizeUtf8(const char* s, size_t n) {
  std::string out;
  out.reserve(n);
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      uint32_t cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = cp << 6 | (p[i + k] & 0x3F);
      static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(s + i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

void SetPlatform(const Platform& p) { Plat() = p; }

namespace api {

const Chart* Find(int id) {
  Entry* e = FindEntry(id);
  return e ? &e->model : nullptr;
}
void Reset() {
  Charts().clear();
  lasterror::ForgetAll();
}
size_t Count() { return Charts().size(); }

int CreateChart(void* parent, int id, int x, int y, int width, int height, Color bg, int style, int,
                const char* image, const char* font, int antialias, int) {
  if (!ValidCtrlSize(width, height)) return RMC_E_ARG;
  if (!CoordArg(x) || !CoordArg(y) || !ValidCtrlStyle(style)) return RMC_E_ARG;
  Chart c;
  c.width = width;
  c.height = height;
  c.bgColor = bg;
  c.style = CtrlStyle(style);
  c.antialias = antialias != 0;
  if (int e = TextArg(image, Limits::kMaxText, c.picture)) return e;
  if (int e = TextArg(font, Limits::kMaxText, c.font)) return e;
  // A picture that does not load is left out; the chart is still made.
  bool pictureOk = c.picture.empty() || Plat().pictureLoads(c.picture);
  if (!pictureOk) c.picture.clear();
  if (int e = InstallChart(parent, id, x, y, std::move(c), false)) return e;
  return pictureOk ? RMC_OK : RMC_E_IMAGE;
}

int CreateChartFromFile(void* parent, int id, int x, int y, int, const char* file) {
  std::string path;
  if (int e = TextArg(file, Limits::kMaxText, path)) return e;
  if (!CoordArg(x) || !CoordArg(y)) return RMC_E_ARG;
  Chart c;
  std::string why;
  if (int e = LoadChartFile(path, c, &why, g_pictureFolder)) {
    lasterror::Explain(e == RMC_E_FILE ? "cannot read \"" + path + "\": no such file or not readable"
                                       : "\"" + path + "\" is not a valid chart file: " + why);
    return e;
  }
  // The DPI is where the chart is drawn, not part of its file.
  if (const Entry* old = FindEntry(id)) c.dpi = old->model.dpi;
  // A picture that may not or cannot be read leaves the chart as good as it is
  // without one: it loads and is drawn without it, and the call says why.
  const std::string trouble = PictureTrouble(c);
  if (int e = InstallChart(parent, id, x, y, std::move(c), true)) return e;
  if (trouble.empty()) return RMC_OK;
  lasterror::Explain("\"" + path + "\" is drawn without its picture: chart.picture: " + trouble);
  return RMC_E_IMAGE;
}

int WriteRmcFile(int id, const char* file) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg(file, Limits::kMaxText, path)) return err;
  // A file holds what a file may hold: more data (only the API takes it) would make
  // a file that no load accepts.
  if (ChartItems(e->model) > Limits::kMaxChartItems) return RMC_E_LIMIT;
  for (const Region& r : e->model.regions)
    for (const Series& s : r.series)
      if (s.values.size() > size_t(Limits::kMaxPoints)) return RMC_E_LIMIT;
  return SaveChartFile(path, e->model);
}

int DeleteChart(int id) {
  auto it = Charts().find(id);
  if (it == Charts().end()) return RMC_E_CHART;
  Charts().erase(it);
  lasterror::Forget(id);
  return RMC_OK;
}

int SetCtrlSize(int id, int width, int height, int, int redraw) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (!ValidCtrlSize(width, height)) return RMC_E_ARG;
  const int oldWidth = e->model.width, oldHeight = e->model.height;
  e->model.width = width;
  e->model.height = height;
  auto restore = [&] {
    e->model.width = oldWidth;  // the window kept its size and picture too
    e->model.height = oldHeight;
  };
  try {
    const int result = e->host ? e->host->Resize(e->model, redraw != 0) : RMC_OK;
    if (result) restore();
    return result;
  } catch (...) {
    restore();
    throw;
  }
}

int SetCtrlStyle(int id, int style) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (!ValidCtrlStyle(style)) return RMC_E_ARG;
  e->model.style = CtrlStyle(style);
  return RMC_OK;
}

int SetCtrlBgImage(int id, const char* file) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg(file, Limits::kMaxText, path)) return err;
  if (!path.empty() && !Plat().pictureLoads(path)) return RMC_E_IMAGE;
  e->model.picture = std::move(path);
  e->model.pictureFile.reset();  // the program's own path, as it gave it
  return RMC_OK;
}

int SetCtrlBgColor(int id, Color c) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  e->model.bgColor = c;
  return RMC_OK;
}

int Draw(int id) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (e->host) return e->host->Draw(e->model);
  LayoutChart(e->model, e->model.dpi);  // no window: the layout still proves the chart drawable
  return RMC_OK;
}

int WriteImage(int id, const char* file) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  std::string path;
  if (int err = TextArg(file, Limits::kMaxText, path)) return err;
  if (!e->host) return RMC_E_WINDOW;
  return e->host->WriteImage(e->model, path);
}

int CopyToClipboard(int id) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (!e->host) return RMC_E_WINDOW;
  return e->host->CopyToClipboard(e->model);
}

int AddRegionI(int id, const void* record) {
  if (!record) return RMC_E_NULL;
  const auto* p = static_cast<const unsigned char*>(record);
  std::string footer;
  if (int e = FieldArg(p + 16, 201, Limits::kMaxText, footer)) return e;
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  int l = ReadInt(p, 0), t = ReadInt(p, 4), w = ReadInt(p, 8), h = ReadInt(p, 12);
  if (!CoordArg(l) || !CoordArg(t) || !CoordArg(w) || !CoordArg(h)) return RMC_E_ARG;
  if (e->model.regions.size() >= size_t(Limits::kMaxRegions)) return RMC_E_LIMIT;
  Region r;
  r.left = l;
  r.top = t;
  r.width = w;
  r.height = h;
  r.footer = std::move(footer);
  r.border = p[217] != 0;
  e->model.regions.push_back(std::move(r));
  return RMC_OK;
}

int AddRegion(int id, int left, int top, int width, int height, const char* footer, int border) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (!CoordArg(left) || !CoordArg(top) || !CoordArg(width) || !CoordArg(height)) return RMC_E_ARG;
  Region r;
  if (int err = TextArg(footer, Limits::kMaxText, r.footer)) return err;
  if (e->model.regions.size() >= size_t(Limits::kMaxRegions)) return RMC_E_LIMIT;
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  r.border = border != 0;
  e->model.regions.push_back(std::move(r));
  return RMC_OK;
}

int AddCaptionI(int id, int region, const void* record) {
  if (!record) return RMC_E_NULL;
  const auto* p = static_cast<const unsigned char*>(record);
  Caption c;
  if (int e = FieldArg(p + 16, 204, Limits::kMaxText, c.value)) return e;
  c.bg = Color(ReadInt(p, 0));
  c.text = Color(ReadInt(p, 4));
  c.fontSize = ReadInt(p, 8);
  int align = ReadInt(p, 12);
  if (!ValidFontSize(c.fontSize) || !ValidAlign(align)) return RMC_E_ARG;
  c.align = Align(align);
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasCaption = true;
    r.caption = std::move(c);
    return RMC_OK;
  });
}

int SetCaptionText(int id, int region, const char* text) {
  std::string value;
  if (int e = TextArg(text, Limits::kMaxCaptionText, value)) return e;
  return ChangeRegion(id, region, &Region::hasCaption, [&](Region& r) {
    r.caption.value = std::move(value);
    return RMC_OK;
  });
}

int AddGrid(int id, int region, Color c, int gradient, int left, int top, int width, int height,
            int bicolor) {
  if (!ValidGradient(gradient) || !ValidBiColor(bicolor)) return RMC_E_ARG;
  if (!CoordArg(left) || !CoordArg(top) || !CoordArg(width) || !CoordArg(height)) return RMC_E_ARG;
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
  if (!ValidGradient(gradient)) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasGrid, [&](Region& r) {
    r.grid.gradient = Gradient(gradient);
    return RMC_OK;
  });
}

int SetGridBiColor(int id, int region, int bicolor) {
  if (!ValidBiColor(bicolor)) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasGrid, [&](Region& r) {
    r.grid.bicolor = BiColor(bicolor);
    return RMC_OK;
  });
}

int AddDataAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize,
                Color text, Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
                const char* suffix, int fontStyle) {
  if (placement < 1 || placement > 8 || !ValidLineStyle(lineStyle) || !ValidFontSize(fontSize))
    return RMC_E_ARG;
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) return RMC_E_ARG;
  if (ticks < 0 || ticks > Limits::kMaxTicks || decimals < 0 || decimals > Limits::kMaxDecimals)
    return RMC_E_ARG;
  if (fontStyle < 0 || fontStyle > 15) return RMC_E_ARG;
  DataAxis a;
  if (int e = TextArg(prefix, Limits::kMaxText, a.prefix)) return e;
  if (int e = TextArg(caption, Limits::kMaxText, a.caption)) return e;
  if (int e = TextArg(suffix, Limits::kMaxText, a.suffix)) return e;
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
  if (!ValidLineStyle(style)) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasDataAxis, [&](Region& r) {
    r.dataAxis.lineStyle = LineStyle(style);
    return RMC_OK;
  });
}

int SetDaxScale(int id, int region, int scale) {
  if (!ValidAxisScale(scale)) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasDataAxis, [&](Region& r) {
    const AxisScale before = r.dataAxis.scale;
    r.dataAxis.scale = AxisScale(scale);
    if (LogValuesOk(r)) return RMC_OK;
    r.dataAxis.scale = before;  // a value or the axis range at 0 or below
    return RMC_E_ARG;
  });
}

int AddLabelAxis(int id, int region, const char* labels, int labelStep, int count, int placement,
                 int fontSize, Color text, int fontStyle, Color line, int lineStyle, const char* caption) {
  if (placement < 1 || placement > 8 || !ValidLineStyle(lineStyle) || !ValidFontSize(fontSize))
    return RMC_E_ARG;
  if (labelStep < 1 || labelStep > Limits::kMaxSlots || count < 0 || count > Limits::kMaxSlots)
    return RMC_E_ARG;
  if (fontStyle < 0 || fontStyle > 15) return RMC_E_ARG;
  LabelAxis a;
  std::string joined;
  if (int e = TextArg(labels, Limits::kMaxLabelText, joined)) return e;
  if (int e = TextArg(caption, Limits::kMaxText, a.caption)) return e;
  a.labels = SplitLabels(joined);
  if (a.labels.size() > size_t(Limits::kMaxLabels)) return RMC_E_LIMIT;
  if (int err = RoomFor(id, a.labels.size(), HeldLabels(id, region))) return err;
  a.side = SideOfPlacement(placement);
  a.labelStep = labelStep;
  a.count = count;
  a.fontSize = fontSize;
  a.text = text;
  a.fontStyle = fontStyle;
  a.line = line;
  a.lineStyle = LineStyle(lineStyle);
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasLabelAxis = true;
    r.labelAxis = std::move(a);
    return RMC_OK;
  });
}

int SetLaxLabels(int id, int region, const char* labels) {
  std::string joined;
  if (int e = TextArg(labels, Limits::kMaxLabelText, joined)) return e;
  std::vector<std::string> list = SplitLabels(joined);
  if (list.size() > size_t(Limits::kMaxLabels)) return RMC_E_LIMIT;
  if (int err = RoomFor(id, list.size(), HeldLabels(id, region))) return err;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.labels = std::move(list);
    r.labelAxis.rangeFrom = r.labelAxis.rangeTo = 0;
    return RMC_OK;
  });
}

int SetLaxLabelsRange(int id, int region, int from, int to) {
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    if (!ValidRange(from, to, r.labelAxis.labels.size())) return RMC_E_RANGE;
    r.labelAxis.rangeFrom = from;
    r.labelAxis.rangeTo = to;
    return RMC_OK;
  });
}

int SetLaxCount(int id, int region, int count) {
  if (count < 0 || count > Limits::kMaxSlots) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.count = count;
    return RMC_OK;
  });
}

int SetLaxTickCount(int id, int region, int count) {
  if (count < 0 || count > Limits::kMaxSlots) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.tickCount = count;
    return RMC_OK;
  });
}

int SetLaxLabelFit(int id, int region, int fit) {
  if (!ValidLabelFit(fit)) return RMC_E_ARG;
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
  if (!ValidLineStyle(style)) return RMC_E_ARG;
  return ChangeRegion(id, region, &Region::hasLabelAxis, [&](Region& r) {
    r.labelAxis.lineStyle = LineStyle(style);
    return RMC_OK;
  });
}

int AddBarSeries(int id, int region, const double* values, int count, int barType, int style, int lucent,
                 Color color, int horizontal, int valueLabels, int outline, int dataAxis, int) {
  if (!ValidBarType(barType) || !ValidBarStyle(style) || dataAxis < 0 || dataAxis > 1) return RMC_E_ARG;
  Series s;
  if (int e = ValuesArg(values, count, s.values)) return e;
  s.style = BarStyle(style);
  s.lucent = lucent != 0;
  s.color = color;
  s.horizontal = horizontal != 0;
  s.valueLabels = valueLabels != 0;
  s.outline = outline != 0;
  s.dataAxis = dataAxis;
  s.barType = BarType(barType);
  if (int e = RoomFor(id, s.values.size())) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    if (r.series.size() >= size_t(Limits::kMaxSeries)) return RMC_E_LIMIT;
    if (RefusedOnLogAxis(r, s, s.values)) return RMC_E_ARG;
    // The bar series of a region share its slots one way (RMC_SETBARTYPE changes them all).
    for (const Series& other : r.series)
      if (other.type == SeriesType::Bar && other.barType != s.barType) return RMC_E_ARG;
    r.series.push_back(std::move(s));
    return RMC_OK;
  });
}

int SetSeriesData(int id, int region, int series, const double* values, int count, int append) {
  Region* r;
  Series* s;
  if (int e = FindSeries(id, region, series, r, s)) return e;
  if (append != 0 && append != 1) return RMC_E_ARG;
  // An xy series takes its pairs only together (RMC_ADDXYSERIES): y values alone would
  // leave points without an x.
  if (s->type == SeriesType::Xy) return RMC_E_ARG;
  std::vector<double> v;
  if (int e = ValuesArg(values, count, v)) return e;
  if (IsRound(*s))
    for (double x : v)
      if (x < 0) return RMC_E_ARG;
  if (RefusedOnLogAxis(*r, *s, v)) return RMC_E_ARG;
  if (int e = RoomFor(id, v.size(), append ? 0 : s->values.size())) return e;
  if (append) {
    if (s->values.size() + v.size() > size_t(Limits::kMaxApiPoints)) return RMC_E_LIMIT;
    s->values.insert(s->values.end(), v.begin(), v.end());
  } else {
    s->values = std::move(v);
    s->rangeFrom = s->rangeTo = 0;
  }
  return RMC_OK;
}

int SetSeriesDataRange(int id, int region, int series, int from, int to) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  if (!ValidRange(from, to, s->values.size())) return RMC_E_RANGE;
  s->rangeFrom = from;
  s->rangeTo = to;
  return RMC_OK;
}

int SetSingleBarColors(int id, int region, const Color* colors, int count) {
  Series* s;
  if (int e = FindSeries(id, region, 1, s)) return e;
  if (count < 0 || count > Limits::kMaxPoints) return RMC_E_ARG;
  if (count > 0 && !colors) return RMC_E_NULL;
  if (int e = RoomFor(id, size_t(count), s->barColors.size())) return e;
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
  if (!ValidBarType(barType)) return RMC_E_ARG;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    for (Series& s : r.series)
      if (s.type == SeriesType::Bar) s.barType = BarType(barType);
    return RMC_OK;
  });
}

int SetSeriesStyle(int id, int region, int series, int style) {
  Series* s;
  if (int e = FindSeries(id, region, series, s)) return e;
  if (!ValidBarStyle(style)) return RMC_E_ARG;
  s->style = BarStyle(style);
  return RMC_OK;
}

namespace {

// Adds a series of a type beside bars to the region. A pie or donut fills its region:
// it goes only into a region without series, and nothing is added after it.
int AddSeries(int id, int region, Series&& s) {
  if (int e = RoomFor(id, SeriesItems(s))) return e;
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    if (r.series.size() >= size_t(Limits::kMaxSeries)) return RMC_E_LIMIT;
    if (!r.series.empty() && (IsRound(s) || IsRound(r.series.front()))) return RMC_E_ARG;
    if (RefusedOnLogAxis(r, s, s.values)) return RMC_E_ARG;
    r.series.push_back(std::move(s));
    return RMC_OK;
  });
}

int RoundSeries(SeriesType type, int id, int region, const double* values, int count, const Color* colors,
                int colorCount, const char* labels, int startAngle, int explode, int valueLabels, int hole) {
  if (startAngle < -SeriesLimits::kMaxAngle || startAngle > SeriesLimits::kMaxAngle) return RMC_E_ARG;
  // A slice number past the slices draws none out, as in a chart file (whose slices
  // RMC_SETSERIESDATA may also make fewer than its explode).
  if (explode < 0 || explode > Limits::kMaxPoints || !ValidValueLabel(valueLabels)) return RMC_E_ARG;
  if (hole < 0 || hole > SeriesLimits::kMaxHole) return RMC_E_ARG;
  if (colorCount < 0 || colorCount > Limits::kMaxPoints) return RMC_E_ARG;
  if (colorCount > 0 && !colors) return RMC_E_NULL;
  Series s;
  s.type = type;
  if (int e = ValuesArg(values, count, s.values)) return e;
  for (double v : s.values)
    if (v < 0) return RMC_E_ARG;
  std::string joined;
  if (int e = TextArg(labels, Limits::kMaxLabelText, joined)) return e;
  s.pointLabels = SplitLabels(joined);
  for (const std::string& l : s.pointLabels)
    if (l.size() > Limits::kMaxText) return RMC_E_TEXT;
  if (colorCount > 0) s.barColors.assign(colors, colors + colorCount);
  s.startAngle = startAngle;
  s.explode = explode;
  s.labels = ValueLabel(valueLabels);
  s.hole = hole;
  return AddSeries(id, region, std::move(s));
}

int LineArgs(Series& s, int lineWidth, int lineStyle, int marker, int markerSize) {
  if (lineWidth < 0 || lineWidth > SeriesLimits::kMaxLineWidth || !ValidLineStyle(lineStyle))
    return RMC_E_ARG;
  if (!ValidMarker(marker) || markerSize < 0 || markerSize > SeriesLimits::kMaxMarkerSize) return RMC_E_ARG;
  s.lineWidth = lineWidth;
  s.lineStyle = LineStyle(lineStyle);
  s.marker = Marker(marker);
  s.markerSize = markerSize;
  return RMC_OK;
}

}  // namespace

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
  if (int e = ValuesArg(values, count, s.values)) return e;
  s.color = color;
  s.smooth = smooth != 0;
  s.valueLabels = valueLabels != 0;
  return AddSeries(id, region, std::move(s));
}

int AddAreaSeries(int id, int region, const double* values, int count, Color color, int lineWidth,
                  int lineStyle, int marker, int markerSize, int smooth, int lucent) {
  Series s;
  s.type = SeriesType::Area;
  if (int e = LineArgs(s, lineWidth, lineStyle, marker, markerSize)) return e;
  if (int e = ValuesArg(values, count, s.values)) return e;
  s.color = color;
  s.smooth = smooth != 0;
  s.lucent = lucent != 0;
  return AddSeries(id, region, std::move(s));
}

int AddXYSeries(int id, int region, const double* x, const double* y, int count, Color color, int marker,
                int markerSize, int lineWidth, int lineStyle) {
  Series s;
  s.type = SeriesType::Xy;
  if (int e = LineArgs(s, lineWidth, lineStyle, marker, markerSize)) return e;
  if (int e = ValuesArg(x, count, s.xValues)) return e;
  if (int e = ValuesArg(y, count, s.values)) return e;
  s.color = color;
  return AddSeries(id, region, std::move(s));
}

int AddXAxis(int id, int region, int placement, double min, double max, int ticks, int fontSize, Color text,
             Color line, int lineStyle, int decimals, const char* prefix, const char* caption,
             const char* suffix, int fontStyle) {
  // Runs along the top or the bottom of the plot.
  if (placement != RMC_DAXIS_TOP && placement != RMC_DAXIS_BOTTOM && placement != RMC_LAXIS_TOP &&
      placement != RMC_LAXIS_BOTTOM)
    return RMC_E_ARG;
  if (!ValidLineStyle(lineStyle) || !ValidFontSize(fontSize)) return RMC_E_ARG;
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) return RMC_E_ARG;
  if (ticks < 0 || ticks > Limits::kMaxTicks || decimals < 0 || decimals > Limits::kMaxDecimals)
    return RMC_E_ARG;
  if (fontStyle < 0 || fontStyle > 15) return RMC_E_ARG;
  DataAxis a;
  if (int e = TextArg(prefix, Limits::kMaxText, a.prefix)) return e;
  if (int e = TextArg(caption, Limits::kMaxText, a.caption)) return e;
  if (int e = TextArg(suffix, Limits::kMaxText, a.suffix)) return e;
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
  return ChangeRegion(id, region, nullptr, [&](Region& r) {
    r.hasXAxis = true;
    r.xAxis = std::move(a);
    return RMC_OK;
  });
}

int AddLegend(int id, int region, int position, const char* labels, int fontSize, Color text, Color bg,
              int border) {
  if (!ValidSide(position) || !ValidFontSize(fontSize)) return RMC_E_ARG;
  Legend l;
  std::string joined;
  if (int e = TextArg(labels, Limits::kMaxLabelText, joined)) return e;
  l.labels = SplitLabels(joined);
  for (const std::string& t : l.labels)
    if (t.size() > Limits::kMaxText) return RMC_E_TEXT;
  l.side = Side(position);
  l.fontSize = fontSize;
  l.text = text;
  l.bg = bg;
  l.border = border != 0;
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
  if (int e = TextArg(name, Limits::kMaxText, value)) return e;
  s->name = std::move(value);
  return RMC_OK;
}

int SetPictureFolder(const char* folder) {
  std::string f;
  if (int e = TextArg(folder, Limits::kMaxText, f)) return e;
  g_pictureFolder = std::move(f);
  return RMC_OK;
}

int SetTextCodePage(int codePage) {
  if (codePage != RMC_CP_ANSI && codePage != RMC_CP_UTF8) return RMC_E_ARG;
  g_textCodePage = codePage;
  return RMC_OK;
}

int HitTest(int id, int x, int y, void* info) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (!info) return RMC_E_NULL;
  const std::vector<RegionGeom>* shown = e->host ? e->host->Shown() : nullptr;
  std::vector<RegionGeom> laidOut;
  if (!shown) {
    laidOut = LayoutChart(e->model, e->model.dpi).regions;
    shown = &laidOut;
  }
  const Hit h = rmc::HitTest(e->model, *shown, float(x) + 0.5f, float(y) + 0.5f);
  RMC_HITINFO out{};
  out.kind = int(h.kind);
  out.region = h.region;
  out.series = h.series;
  out.point = h.point;
  out.value = h.value;
  out.xValue = h.x;
  std::memcpy(info, &out, sizeof out);
  return RMC_OK;
}

std::string TipAt(ChartHost* host, int x, int y) {
  for (const auto& [id, e] : Charts()) {
    if (e.host.get() != host || !host) continue;
    const std::vector<RegionGeom>* shown = host->Shown();
    if (!shown) return {};
    const Hit h = rmc::HitTest(e.model, *shown, float(x) + 0.5f, float(y) + 0.5f);
    return HitText(e.model, *shown, h);
  }
  return {};
}

int SetTooltips(int id, int on) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (on != 0 && on != 1) return RMC_E_ARG;
  e->tooltips = on != 0;
  if (e->host) e->host->SetTooltips(e->tooltips);
  return RMC_OK;
}

int Rnd(int low, int high) {
  if (low > high) std::swap(low, high);
  std::uniform_int_distribution<int> d(low, high);
  return d(Rng());
}

int SetDpi(int id, int dpi) {
  Entry* e = FindEntry(id);
  if (!e) return RMC_E_CHART;
  if (dpi != 0 && (dpi < Limits::kMinDpi || dpi > Limits::kMaxDpi)) return RMC_E_ARG;
  e->model.dpi = dpi;
  return RMC_OK;
}

}  // namespace api
}  // namespace rmc
