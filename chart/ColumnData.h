// The pure parts of the column component: data rows, value texts, the style
// index maps, the colour conversion and the rule that keeps every range
// handed to the chart library inside its array. Portable: no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rows of a data text: CR or CR LF ends a row, a lone LF stays in its row,
// a final line break adds no empty row; an empty text has no rows.
std::vector<std::string> SplitRows(std::string_view text);
// The same rows as views into text.
std::vector<std::string_view> SplitRowViews(std::string_view text);

// A row cut at the first character of delimiter (a whole UTF-8 character,
// never a byte of one): the label before it, the value text
// after it. Without the delimiter (or with an empty one) the whole row is
// both label and value text.
struct TRowParts {
  std::string Label;
  std::string ValueText;
};
TRowParts CutRow(const std::string& row, std::string_view delimiter);
// The same parts as views into row.
struct TRowView {
  std::string_view Label;
  std::string_view ValueText;
};
TRowView CutRowView(std::string_view row, std::string_view delimiter);

// The number at the start of a value text, read without locale: optional
// sign, digits, at most one "." with fraction digits, then "E"/"e" and an
// integer exponent (the rest of the text, read by StrToIntPrefix). Any other
// character ends the number; nothing read gives 0. Correctly rounded (the nearest
// double, in every build); past the range of a double an infinity of its sign,
// below it 0.
double ParseValueText(std::string_view s);

// The value as the chart library takes it. The library refuses a whole value
// array that holds an infinity or NaN, so one row past the range of a double
// would keep every other row off the chart. A number no double holds ("1e400")
// is not read as one: like a text that does not begin with a number it gives 0
// (the largest double in its place would draw a bar of a value nobody gave).
// NaN gives 0 too.
double ChartValue(double v);

// A label as the chart library keeps it apart from the next one: the library
// joins labels with '*', so a '*' inside a label would split it and move every
// later label one bar on. It becomes a middle dot (U+00B7, two bytes of UTF-8).
std::string ChartLabel(std::string label);

// Library codes of the style lists. The bar style index uses its low 8 bits
// (0..8 -> 1..9), the line style index its low 7 bits (0..4 -> 0,1,2,3,6).
// An index past the map gives the first style of the list (bar code 1, flat;
// line code 0, solid), which the library always accepts.
int32_t BarStyleCode(int32_t index);
int32_t LineStyleCode(int32_t index);

// A window colour 0x00BBGGRR (already resolved, top byte 0) as the library's
// opaque 0xFFRRGGBB.
uint32_t BgrToArgb(uint32_t bgr);

// The part of [first, first + count) that lies inside an array of size
// entries: First is clamped to 0..size, Count to 0..size - First. A range
// that fits is returned unchanged.
struct TArrayRange {
  int32_t First;
  int32_t Count;
};
TArrayRange ClampToArray(int32_t first, int32_t count, size_t size);

// Copies UTF-8 text into a fixed zero-terminated field of width bytes, cut to
// at most width - 1 bytes so it never overflows, and never inside a
// character; the rest of the field is zeroed.
void CopyTextField(char* field, size_t width, std::string_view text);
