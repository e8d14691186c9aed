// Svg: a scene as an SVG document, the vector twin of the GDI+ renderer: shapes as
// rect, ellipse and polygon elements, gradients as SVG linear gradients, lines with
// their dash patterns, texts as text elements (any UTF-8, escaped), markers as uses
// of one symbol a series, pictures embedded as data: URIs. Portable: no Windows
// header; the pictures' bytes come from a callback, so the native build tests it.
//
// Classes in this file: SvgPicture.
#pragma once

#include <functional>
#include <string>

#include "layout/Scene.h"

namespace rmc {

// A picture file ready to embed: its bytes in a format SVG viewers decode (PNG,
// JPEG or GIF, named by mime), and its size in pixels (tiled pictures repeat at it).
struct SvgPicture {
  std::string bytes;
  std::string mime;
  int width = 0, height = 0;
};
// Fills the picture of a path; false when it cannot be read (the picture is left out).
using SvgPictureSource = std::function<bool(const std::string& path, SvgPicture& out)>;

// The scene as a standalone SVG 1.1 document in UTF-8.
std::string SceneToSvg(const Scene& s, const SvgPictureSource& pictures);

// The mime type that a picture's first bytes name ("image/png", "image/jpeg",
// "image/gif"); empty for any other format.
std::string SniffPictureMime(const std::string& bytes);

// Standard base64 with padding.
std::string Base64(const std::string& bytes);

// A number as SVG writes it: at most three decimals, no trailing zeros, "0" for
// NaN and the infinities, and never in the caller's locale.
std::string SvgNumber(double v);

// Text made safe for XML character data and attribute values: &, <, >, " and '
// escaped, characters XML 1.0 forbids (control characters, invalid UTF-8) dropped.
std::string XmlEscape(const std::string& s);

}  // namespace rmc
