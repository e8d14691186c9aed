/*
 * Every exported RMC_* function turns its arguments into text with the small formatters in the
 * unnamed namespace and hands them to Call, which joins them into one line and appends it to the
 * vector behind Log. No chart is drawn and no chart state is kept, so a test sees the sequence of
 * calls and nothing of their effect. Besides the log, the process shares a random counter and a
 * text code page; Reset puts all three back and belongs before the calls a test wants to compare.
 */
#include "tests/chart/RecordingRmc.h"

#include <cstdio>
#include <sstream>

#include "chart/RMChart.h"

namespace rmcrec {

namespace {
// Number of RMC_RND calls since Reset. It is separate from the log, so clearing Log() directly
// does not restart the sequence.
int g_rnd = 0;
int g_textCodePage = RMC_CP_ANSI;

// Eight upper-case digits padded with zeros, so colours have one fixed spelling: 0x47DDF8 becomes
// 0047DDF8.
std::string Hex(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}
// %g drops trailing zeros and keeps six significant digits: 100.0 reads 100, but 1234567 reads
// 1.23457e+06. Values that differ only beyond the sixth digit look equal in the log.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
// A null pointer gives the bare word null and an empty string gives two quotes, so the log tells
// them apart. Quotes inside the text are not escaped.
std::string Text(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }
// The class name is the same in every run while a handle's value is not, which lets tests compare
// whole lines. A null handle or a failed lookup gives "nowindow".
std::string Window(RMC_HWND w) {
  char cls[64] = "";
  if (!w || !GetClassNameA(w, cls, sizeof cls)) return "nowindow";
  return cls;
}
// Reads exactly n entries, so the caller's array must hold that many. A count of 0 gives [],
// distinct from null for a missing array.
std::string Doubles(const double* v, int n) {
  if (!v) return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + Num(v[i]);
  return s + "]";
}
std::string Colours(const RMC_COLOR* v, int n) {
  if (!v) return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + Hex(v[i]);
  return s + "]";
}

// Call(name, a, b, ...) -> "name(a,b,...)"
template <class... A>
int Call(const char* name, const A&... a) {
  // Arguments are streamed as they come, so colours, doubles and strings must go through Hex, Num
  // or Text first to get their log spelling.
  std::ostringstream o;
  o << name << '(';
  // Zero only for the first argument, so a comma precedes each later one: Call("RMC_SETCTRLSTYLE",
  // 10001, 5) logs RMC_SETCTRLSTYLE(10001,5).
  int i = 0;
  ((o << (i++ ? "," : "") << a), ...);
  o << ')';
  Log().push_back(o.str());
  return RMC_OK;
}
}  // namespace

// A local static is built on first use, so the log works even when called during another file's
// static initialisation. The reference lets callers read or clear the log itself; a later call may
// move its entries.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void Reset() {
  Log().clear();
  g_rnd = 0;
  g_textCodePage = RMC_CP_ANSI;
}

int TextCodePage() { return g_textCodePage; }

// Both bounds are included and may come in either order. For 1 and 3, n = 0, 1, 2, 3 gives 1, 2,
// 3, 1. Equal bounds make the divisor 1, so the result is that bound.
int RndValue(int n, int low, int high) {
  if (high < low) std::swap(low, high);
  return low + n % (high - low + 1);
}

}  // namespace rmcrec

using rmcrec::Call;
using rmcrec::Colours;
using rmcrec::Doubles;
using rmcrec::Hex;
using rmcrec::Num;
using rmcrec::Text;
using rmcrec::Window;

extern "C" {

int RMC_CALL RMC_CREATECHART(RMC_HWND parent, int id, int x, int y, int width, int height, RMC_COLOR bgColor,
                             int ctrlStyle, int reserved1, const char* bgImage, const char* fontName,
                             int antialias, int reserved2) {
  return Call("RMC_CREATECHART", Window(parent), id, x, y, width, height, Hex(bgColor), ctrlStyle, reserved1,
              Text(bgImage), Text(fontName), antialias, reserved2);
}
int RMC_CALL RMC_CREATECHARTFROMFILE(RMC_HWND parent, int id, int x, int y, int reserved, const char* file) {
  return Call("RMC_CREATECHARTFROMFILE", Window(parent), id, x, y, reserved, Text(file));
}
int RMC_CALL RMC_WRITERMCFILE(int id, const char* file) { return Call("RMC_WRITERMCFILE", id, Text(file)); }
int RMC_CALL RMC_DELETECHART(int id) { return Call("RMC_DELETECHART", id); }
int RMC_CALL RMC_SETCTRLSIZE(int id, int width, int height, int reserved, int redraw) {
  return Call("RMC_SETCTRLSIZE", id, width, height, reserved, redraw);
}
int RMC_CALL RMC_SETCTRLSTYLE(int id, int ctrlStyle) { return Call("RMC_SETCTRLSTYLE", id, ctrlStyle); }
int RMC_CALL RMC_SETCTRLBGIMAGE(int id, const char* file) {
  return Call("RMC_SETCTRLBGIMAGE", id, Text(file));
}
int RMC_CALL RMC_SETCTRLBGCOLOR(int id, RMC_COLOR color) {
  return Call("RMC_SETCTRLBGCOLOR", id, Hex(color));
}
int RMC_CALL RMC_DRAW(int id) { return Call("RMC_DRAW", id); }
int RMC_CALL RMC_WRITEIMAGE(int id, const char* pngFile) { return Call("RMC_WRITEIMAGE", id, Text(pngFile)); }
int RMC_CALL RMC_COPYTOCLIPBOARD(int id) { return Call("RMC_COPYTOCLIPBOARD", id); }

int RMC_CALL RMC_ADDREGIONI(int id, const RMC_REGIONRECORD* r) {
  // A null record is logged as null instead of being read; RMC_ADDCAPTIONI does the same.
  if (!r) return Call("RMC_ADDREGIONI", id, "null");
  // The cast makes the border print as a number whatever small integer type the field has.
  return Call("RMC_ADDREGIONI", id, r->left, r->top, r->width, r->height, Text(r->footer), int(r->border));
}
int RMC_CALL RMC_ADDREGION(int id, int left, int top, int width, int height, const char* footer, int border) {
  return Call("RMC_ADDREGION", id, left, top, width, height, Text(footer), border);
}
int RMC_CALL RMC_ADDCAPTIONI(int id, int region, const RMC_CAPTIONRECORD* r) {
  if (!r) return Call("RMC_ADDCAPTIONI", id, region, "null");
  return Call("RMC_ADDCAPTIONI", id, region, Hex(r->bgColor), Hex(r->textColor), r->fontSize, r->alignment,
              Text(r->text));
}
int RMC_CALL RMC_SETCAPTIONTEXT(int id, int region, const char* text) {
  return Call("RMC_SETCAPTIONTEXT", id, region, Text(text));
}

int RMC_CALL RMC_ADDGRID(int id, int region, RMC_COLOR color, int gradient, int left, int top, int width,
                         int height, int bicolor) {
  return Call("RMC_ADDGRID", id, region, Hex(color), gradient, left, top, width, height, bicolor);
}
int RMC_CALL RMC_SETGRIDBGCOLOR(int id, int region, RMC_COLOR color) {
  return Call("RMC_SETGRIDBGCOLOR", id, region, Hex(color));
}
int RMC_CALL RMC_SETGRIDGRADIENT(int id, int region, int gradient) {
  return Call("RMC_SETGRIDGRADIENT", id, region, gradient);
}
int RMC_CALL RMC_SETGRIDBICOLOR(int id, int region, int bicolor) {
  return Call("RMC_SETGRIDBICOLOR", id, region, bicolor);
}

int RMC_CALL RMC_ADDDATAAXIS(int id, int region, int placement, double minValue, double maxValue,
                             int tickCount, int fontSize, RMC_COLOR textColor, RMC_COLOR lineColor,
                             int lineStyle, int decimals, const char* labelPrefix, const char* caption,
                             const char* labelSuffix, int fontStyle) {
  // The bounds pass through Num, so 0.0 and 100.0 appear as 0,100.
  return Call("RMC_ADDDATAAXIS", id, region, placement, Num(minValue), Num(maxValue), tickCount, fontSize,
              Hex(textColor), Hex(lineColor), lineStyle, decimals, Text(labelPrefix), Text(caption),
              Text(labelSuffix), fontStyle);
}
int RMC_CALL RMC_SETDAXTEXTCOLOR(int id, int region, RMC_COLOR color) {
  return Call("RMC_SETDAXTEXTCOLOR", id, region, Hex(color));
}
int RMC_CALL RMC_SETDAXLINESTYLE(int id, int region, int lineStyle) {
  return Call("RMC_SETDAXLINESTYLE", id, region, lineStyle);
}

int RMC_CALL RMC_ADDLABELAXIS(int id, int region, const char* labels, int labelStep, int count, int placement,
                              int fontSize, RMC_COLOR textColor, int fontStyle, RMC_COLOR lineColor,
                              int lineStyle, const char* caption) {
  return Call("RMC_ADDLABELAXIS", id, region, Text(labels), labelStep, count, placement, fontSize,
              Hex(textColor), fontStyle, Hex(lineColor), lineStyle, Text(caption));
}
int RMC_CALL RMC_SETLAXLABELS(int id, int region, const char* labels) {
  return Call("RMC_SETLAXLABELS", id, region, Text(labels));
}
int RMC_CALL RMC_SETLAXLABELSRANGE(int id, int region, int from, int to) {
  return Call("RMC_SETLAXLABELSRANGE", id, region, from, to);
}
int RMC_CALL RMC_SETLAXCOUNT(int id, int region, int count) {
  return Call("RMC_SETLAXCOUNT", id, region, count);
}
int RMC_CALL RMC_SETLAXTICKCOUNT(int id, int region, int tickCount) {
  return Call("RMC_SETLAXTICKCOUNT", id, region, tickCount);
}
int RMC_CALL RMC_SETLAXTEXTCOLOR(int id, int region, RMC_COLOR color) {
  return Call("RMC_SETLAXTEXTCOLOR", id, region, Hex(color));
}
int RMC_CALL RMC_SETLAXLINESTYLE(int id, int region, int lineStyle) {
  return Call("RMC_SETLAXLINESTYLE", id, region, lineStyle);
}

int RMC_CALL RMC_ADDBARSERIES(int id, int region, const double* values, int count, int barType, int style,
                              int lucent, RMC_COLOR color, int horizontal, int valueLabels, int outline,
                              int dataAxis, int reserved) {
  // The count sets how many values are listed and is also logged itself: three values end up as
  // [0,1,2],3.
  return Call("RMC_ADDBARSERIES", id, region, Doubles(values, count), count, barType, style, lucent,
              Hex(color), horizontal, valueLabels, outline, dataAxis, reserved);
}
int RMC_CALL RMC_SETSERIESDATA(int id, int region, int series, const double* values, int count, int append) {
  return Call("RMC_SETSERIESDATA", id, region, series, Doubles(values, count), count, append);
}
int RMC_CALL RMC_SETSERIESDATARANGE(int id, int region, int series, int from, int to) {
  return Call("RMC_SETSERIESDATARANGE", id, region, series, from, to);
}
int RMC_CALL RMC_SETSINGLEBARCOLORS(int id, int region, const RMC_COLOR* colors, int count) {
  return Call("RMC_SETSINGLEBARCOLORS", id, region, Colours(colors, count), count);
}
int RMC_CALL RMC_SETSERIESLUCENT(int id, int region, int series, int lucent) {
  return Call("RMC_SETSERIESLUCENT", id, region, series, lucent);
}
int RMC_CALL RMC_SETSERIESSTYLE(int id, int region, int series, int style) {
  return Call("RMC_SETSERIESSTYLE", id, region, series, style);
}

int RMC_CALL RMC_SETTEXTCODEPAGE(int codePage) {
  // Any other code page is refused and the stored one stays as it was.
  if (codePage != RMC_CP_ANSI && codePage != RMC_CP_UTF8) return RMC_E_ARG;
  rmcrec::g_textCodePage = codePage;
  return RMC_OK;
}

int RMC_CALL RMC_HITTEST(int id, int x, int y, RMC_HITINFO* info) {
  // The caller's record is zeroed, so it holds no leftovers. The pointer stays out of the log
  // because its address would vary between runs.
  if (info) *info = RMC_HITINFO{};
  return Call("RMC_HITTEST", id, x, y);
}
int RMC_CALL RMC_SETTOOLTIPS(int id, int on) { return Call("RMC_SETTOOLTIPS", id, on); }
// No call fails here, so there are never words of a failure: the empty text.
int RMC_CALL RMC_GETLASTERRORTEXT(int id, char* buffer, int size) {
  Call("RMC_GETLASTERRORTEXT", id, size);
  // The size check keeps the terminator from being written into a buffer of no length.
  if (buffer && size > 0) buffer[0] = '\0';
  return 0;
}

int RMC_CALL RMC_RND(int low, int high) {
  // One counter serves all ranges: after 100 calls, RMC_RND(1,60) gives 1 + 100 % 60 = 41. The log
  // line holds the bounds but not the value, which a test recomputes with RndValue.
  const int v = rmcrec::RndValue(rmcrec::g_rnd++, low, high);
  Call("RMC_RND", low, high);
  return v;
}

}  // extern "C"
