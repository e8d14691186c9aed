// The chart colour table: 174 colours 0xAARRGGBB, in the order of the colour
// names of the program resource "Str1" (app/res/colornames.txt), so a list
// index is a table index.
#include "chart/ColorTable.h"

namespace {
// clang-format off
const uint32_t kChartColors[kChartColorCount] = {
    0xFFF0F8FF, 0xFFFAEBD7, 0xFF7FFFD4, 0xFF669966, 0xFFFF6633, 0xFF669933,
    0xFFF0FFFF, 0xFF6699FF, 0xFFCCCC33, 0xFFF5F5DC, 0xFFFFE4C4, 0xFF000000,
    0xFFFFEBCD, 0xFF0000FF, 0xFF8A2BE2, 0xFFA52A2A, 0xFFDEB887, 0xFF5F9EA0,
    0xFFFFFF99, 0xFF7FFF00, 0xFFD2691E, 0xFFFF7F50, 0xFF6495ED, 0xFFFFF8DC,
    0xFFDC143C, 0xFF00FFFF, 0xFF00008B, 0xFF663333, 0xFF993366, 0xFF008B8B,
    0xFFCC9933, 0xFFB8860B, 0xFFA9A9A9, 0xFF006400, 0xFFBDB76B, 0xFF8B008B,
    0xFF556B2F, 0xFFFF8C00, 0xFF9932CC, 0xFF8B0000, 0xFFE9967A, 0xFF8FBC8B,
    0xFF483D8B, 0xFF2F4F4F, 0xFF00CED1, 0xFF9400D3, 0xFF6633FF, 0xFFFF1493,
    0xFF330066, 0xFF6600CC, 0xFFCC3399, 0xFF00BFFF, 0x00000000, 0xFFFFCC00,
    0xFF336699, 0xFF696969, 0xFF1E90FF, 0xFF99CC66, 0xFFCC99FF, 0xFF99CC99,
    0xFFB22222, 0xFFFFFAF0, 0xFF228B22, 0xFFDCDCDC, 0xFFCCFFCC, 0xFFF8F8FF,
    0xFFFFD700, 0xFFDAA520, 0xFF663399, 0xFF009933, 0xFF808080, 0xFF008000,
    0xFFADFF2F, 0xFFF0FFF0, 0xFFFF69B4, 0xFFCD5C5C, 0xFF4B0082, 0xFFFFFFF0,
    0xFF339966, 0xFFF0E68C, 0xFFE6E6FA, 0xFFFFF0F5, 0xFF7CFC00, 0xFFFFFACD,
    0xFFADD8E6, 0xFFF08080, 0xFFE0FFFF, 0xFFEEDD82, 0xFFFAFAD2, 0xFFD3D3D3,
    0xFF90EE90, 0xFFFF9933, 0xFFFFB6C1, 0xFFFFA07A, 0xFF20B2AA, 0xFF87CEFA,
    0xFF778899, 0xFFB0C4DE, 0xFFFF99FF, 0xFFFFFFE0, 0xFF00FF00, 0xFF32CD32,
    0xFFFAF0E6, 0xFFFF00FF, 0xFF800000, 0xFF99CC33, 0xFF66CDAA, 0xFF0000CD,
    0xFFBA55D3, 0xFF9370DB, 0xFF3CB371, 0xFF7B68EE, 0xFF00FA9A, 0xFF48D1CC,
    0xFFC71585, 0xFF191970, 0xFFF5FFFA, 0xFFFFE4E1, 0xFFFFE4B5, 0xFFCCFF66,
    0xFF336666, 0xFFFFDEAD, 0xFF000080, 0xFF669999, 0xFFFDF5E6, 0xFF808000,
    0xFF6B8E23, 0xFFFFA500, 0xFFFF4500, 0xFFDA70D6, 0xFFEEE8AA, 0xFF98FB98,
    0xFFAFEEEE, 0xFFDB7093, 0xFFFFFFCC, 0xFFFFEFD5, 0xFFFFDAB9, 0xFFCD853F,
    0xFFFFC0CB, 0xFFDDA0DD, 0xFFB0E0E6, 0xFF800080, 0xFFFF0000, 0xFFBC8F8F,
    0xFF4169E1, 0xFF8B4513, 0xFFFA8072, 0xFFFFCC99, 0xFFF4A460, 0xFF2E8B57,
    0xFFFFF5EE, 0xFFA0522D, 0xFFC0C0C0, 0xFF87CEEB, 0xFF6A5ACD, 0xFF708090,
    0xFFFFFAFA, 0xFF00FF7F, 0xFF4682B4, 0xFFD2B48C, 0xFF008080, 0xFFD8BFD8,
    0xFFFF6347, 0xFFFFFFFE, 0xFFFF6666, 0xFF40E0D0, 0xFFEE82EE, 0xFFD02090,
    0xFF663300, 0xFFF5DEB3, 0xFFFFFFFF, 0xFFF5F5F5, 0xFFFFFF00, 0xFF9ACD32,
};

// Parallel to kChartColors: entry i here names entry i there, so a colour is added, removed or
// moved in both arrays at the same position, with kChartColorCount changed to match. The compiler
// rejects too many initialisers but not too few: a missing comma would join two neighbouring
// literals into one name, shift every later name down by one and leave a null pointer at the end.
// The order is not strictly alphabetical ("Default" at 52 stands before "DeepYellow" at 53), so
// sorting the names would break the pairing.
const char* const kChartColorNames[kChartColorCount] = {
    "AliceBlue", "AntiqueWhite", "Aquamarine", "ArmyGreen", "AutumnOrange",
    "AvocadoGreen", "Azure", "BabyBlue", "BananaYellow", "Beige",
    "Bisque", "Black", "BlanchedAlmond", "Blue", "BlueViolet",
    "Brown", "BurlyWood", "CadetBlue", "Chalk", "Chartreuse",
    "Chocolate", "Coral", "CornflowerBlue", "Cornsilk", "Crimson",
    "Cyan", "DarkBlue", "DarkBrown", "DarkCrimson", "DarkCyan",
    "DarkGold", "DarkGoldenrod", "DarkGray", "DarkGreen", "DarkKhaki",
    "DarkMagenta", "DarkOliveGreen", "DarkOrange", "DarkOrchid", "DarkRed",
    "DarkSalmon", "DarkSeaGreen", "DarkSlateBlue", "DarkSlateGray", "DarkTurquoise",
    "DarkViolet", "DeepAzure", "DeepPink", "DeepPurple", "DeepRiver",
    "DeepRose", "DeepSkyBlue", "Default", "DeepYellow", "DesertBlue",
    "DimGray", "DodgerBlue", "DullGreen", "EasterPurple", "FadeGreen",
    "Firebrick", "FloralWhite", "ForestGreen", "Gainsboro", "GhostGreen",
    "GhostWhite", "Gold", "Goldenrod", "Grape", "GrassGreen",
    "Gray", "Green", "GreenYellow", "Honeydew", "HotPink",
    "IndianRed", "Indigo", "Ivory", "KentuckyGreen", "Khaki",
    "Lavender", "LavenderBlush", "LawnGreen", "LemonChiffon", "LightBlue",
    "LightCoral", "LightCyan", "LightGoldenrod", "LightGoldenrodYellow", "LightGray",
    "LightGreen", "LightOrange", "LightPink", "LightSalmon", "LightSeaGreen",
    "LightSkyBlue", "LightSlateGray", "LightSteelBlue", "LightViolet", "LightYellow",
    "Lime", "LimeGreen", "Linen", "Magenta", "Maroon",
    "MartianGreen", "MediumAquamarine", "MediumBlue", "MediumOrchid", "MediumPurple",
    "MediumSeaGreen", "MediumSlateBlue", "MediumSpringGreen", "MediumTurquoise", "MediumVioletRed",
    "MidnightBlue", "MintCream", "MistyRose", "Moccasin", "MoonGreen",
    "MossGreen", "NavajoWhite", "Navy", "OceanGreen", "OldLace",
    "Olive", "OliveDrab", "Orange", "OrangeRed", "Orchid",
    "PaleGoldenrod", "PaleGreen", "PaleTurquoise", "PaleVioletRed", "PaleYellow",
    "PapayaWhip", "PeachPuff", "Peru", "Pink", "Plum",
    "PowderBlue", "Purple", "Red", "RosyBrown", "RoyalBlue",
    "SaddleBrown", "Salmon", "Sand", "SandyBrown", "SeaGreen",
    "SeaShell", "Sienna", "Silver", "SkyBlue", "SlateBlue",
    "SlateGray", "Snow", "SpringGreen", "SteelBlue", "Tan",
    "Teal", "Thistle", "Tomato", "Transparent", "TropicalPink",
    "Turquoise", "Violet", "VioletRed", "Walnut", "Wheat",
    "White", "WhiteSmoke", "Yellow", "YellowGreen",
};
// clang-format on
}  // namespace

// Takes an index straight from a property or an input value, as TNURMChart does for its
// background, so any int32_t is accepted. The cast to unsigned wraps modulo 2^32, which makes the
// mask well defined for negatives too: 256 becomes 0 and gives 0xFFF0F8FF, while -1 becomes 255
// and gives 0.
uint32_t ChartColor(int32_t index) {
  // The low 8 bits select the entry. 174 to 255 lie past the table: they give
  // 0, the library's default colour, instead of reading past it.
  const uint32_t i = uint32_t(index) & 0xFFu;
  // Since i is unsigned, this one comparison covers both ends of the range. A result of 0 does not
  // prove the index was past the table, because entry 52 ("Default") holds 0 as well.
  return i < kChartColorCount ? kChartColors[i] : 0u;
}

// The pointer refers to a string literal: it stays valid for the whole run, and the caller must
// neither free it nor write through it.
const char* ChartColorName(int32_t index) {
  // The same mask as in ChartColor, so that one index always yields a matching pair: 322 becomes
  // 66 in both, giving "Gold" and 0xFFFFD700. Change the two together.
  const uint32_t i = uint32_t(index) & 0xFFu;
  // Past the table the result is an empty string, not null, so it can be used as a C string
  // without a check. It also separates two cases that share the colour 0: index 52 gives
  // "Default", index 200 gives an empty name.
  return i < kChartColorCount ? kChartColorNames[i] : "";
}
