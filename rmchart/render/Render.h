// Render: a scene -> pixels with GDI+ (antialiased shapes and text, alpha,
// gradients, JPEG/PNG/BMP pictures), into a 32-bit DIB that GDI can blit.
//
// Classes in this file: Canvas.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "layout/Layout.h"
#include "layout/Scene.h"
#include "model/Model.h"
#include "render/Raster.h"
#include "render/Svg.h"

namespace rmc {

// Starts GDI+ once for the process (it stays started: GDI+ must not be shut down
// from DllMain, and the application may use it too). False when it cannot start.
bool EnsureGdiplus();

// True when the file exists and GDI+ decodes it.
bool PictureLoads(const std::string& utf8Path);
// Calls hook with every path the library touches to read a picture (its attributes
// or its bytes), before it touches it; null: none. For the tests that prove a
// refused name is never touched.
void SetPictureAccessHookForTests(void (*hook)(const std::string& utf8Path));

// The picture formats a canvas writes, through GDI+'s encoders.
enum class ImageFormat { Png, Bmp, Jpeg, Gif, Tiff };
// The format a file name's extension names, in any case (.png, .bmp, .dib, .jpg,
// .jpeg, .jpe, .gif, .tif, .tiff). False for any other extension or none.
bool ImageFormatOfName(const std::string& path, ImageFormat& format);

// The scene recorded as an EMF+ metafile with GDI records beside it (EmfPlusDual),
// the form office programs paste and import. Null on failure; the caller deletes it.
HENHMETAFILE RecordEmf(const Scene& s);

// A picture file ready to embed in SVG: its own bytes when they are PNG, JPEG or
// GIF, else the decoded picture as PNG; its size in pixels. False when it does not decode.
bool PictureForSvg(const std::string& utf8Path, SvgPicture& out);

// A top-down 32-bit DIB section selected into a memory DC: the chart's back buffer.
// The workers and memory a dense cloud's drawing takes are lent by the owner of the
// chart's lifetime (DrawAid), not kept here: a buffer of a new size keeps them.
class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  // Exchanges the buffers of two canvases (a chart drawn aside, then shown).
  void Swap(Canvas& other) noexcept;
  // Makes the buffer at least this size (exactly this size when it changes). False on failure.
  bool Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_; }
  // Pixel (x, y) as 0xAARRGGBB; 0 outside the buffer.
  uint32_t Pixel(int x, int y) const;
  const uint32_t* Bits() const { return bits_; }

  // Lays out the chart at the canvas's size and renders it at dpi (its sizes
  // scaled by dpi / 96). Returns 0 or RMC_E_WINDOW. With regions, they receive the
  // layout's geometry of what was drawn. With aid (not owned), a dense cloud is laid
  // out and stamped on its workers in its memory, kept for the next render; without,
  // on workers and in memory of this render's own.
  int Render(const Chart& c, int dpi = 96, std::vector<RegionGeom>* regions = nullptr,
             DrawAid* aid = nullptr);
  // Renders a layout made for the canvas's size with aid's layout memory, as Render
  // does after laying out; the scene's memory goes back to aid.
  int Render(ChartLayout& laidOut, std::vector<RegionGeom>* regions, DrawAid& aid);
  // Renders a prepared scene; a dense cloud's markers are stamped as Render says.
  int RenderScene(const Scene& s, StampScratch* stamp = nullptr);
  // Writes the buffer as a PNG file (UTF-8 path). 0 or RMC_E_FILE.
  int WritePng(const std::string& utf8Path) const { return WriteImage(utf8Path, ImageFormat::Png); }
  // Writes the buffer in the given format (JPEG at quality 90). 0 or RMC_E_FILE.
  int WriteImage(const std::string& utf8Path, ImageFormat format) const;

 private:
  void Free();
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace rmc
