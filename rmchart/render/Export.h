// Export: a chart leaves the library as a picture file in the format its name's
// extension gives (PNG, BMP, JPEG, GIF, TIFF from the drawn pixels; SVG and EMF
// from the scene, so they stay sharp at any size), or on the clipboard as a bitmap
// with alpha (CF_DIBV5) and as a metafile (CF_ENHMETAFILE).
#pragma once

#include <windows.h>

#include <string>

#include "model/Model.h"
#include "render/Render.h"

namespace rmc {

enum class PictureKind { Raster, Svg, Emf };
// The kind a file name's extension names, in any case (.svg, .emf); every other
// name is a raster picture, in the format ImageFormatOfName gives or else PNG.
PictureKind PictureKindOfName(const std::string& path);

// The scene as an SVG document with its pictures embedded.
std::string SvgOfScene(const Scene& s);

// Writes the chart to the file in the format its name names. The raster formats
// take the pixels of drawn, which holds the chart at its size; the vector formats
// lay it out at dpi, as drawn was. 0 or RMC_E_FILE, RMC_E_WINDOW.
int WritePicture(const Chart& c, int dpi, const Canvas& drawn, const std::string& utf8Path);

// Puts the chart on the clipboard, owned by owner (may be null): the pixels of
// drawn as CF_DIBV5 and the chart's scene as CF_ENHMETAFILE. 0 or RMC_E_WINDOW.
int CopyToClipboard(HWND owner, const Chart& c, int dpi, const Canvas& drawn);

}  // namespace rmc
