#include "render/Export.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "layout/Layout.h"
#include "platform/FileReplace.h"
#include "platform/Widen.h"
#include "render/Gif.h"
#include "rmchart.h"

namespace rmc {

namespace {

std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) return {};
  std::string ext = path.substr(dot + 1);
  for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return ext;
}

int WriteBytes(const std::string& utf8Path, const std::string& bytes) {
  std::FILE* f = OpenFile(utf8Path, "wb");
  if (!f) return RMC_E_FILE;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok ? RMC_OK : RMC_E_FILE;
}

int WriteEmf(const Scene& s, const std::string& utf8Path) {
  HENHMETAFILE emf = RecordEmf(s);
  if (!emf) return RMC_E_WINDOW;
  // CopyEnhMetaFileW with a name writes the records to that file.
  HENHMETAFILE written = CopyEnhMetaFileW(emf, Widen(utf8Path).c_str());
  DeleteEnhMetaFile(emf);
  if (!written) return RMC_E_FILE;
  DeleteEnhMetaFile(written);
  return RMC_OK;
}

// The pixels as a bottom-up 32-bit DIB with a version 5 header that names the alpha
// channel; programs that paste a plain CF_DIB get one made from it by the system.
HGLOBAL DibV5(const Canvas& drawn) {
  const int w = drawn.Width(), h = drawn.Height();
  if (!drawn.Bits() || w <= 0 || h <= 0) return nullptr;
  const size_t row = size_t(w) * 4, bytes = sizeof(BITMAPV5HEADER) + row * size_t(h);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!mem) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(mem));
  BITMAPV5HEADER hdr{};
  hdr.bV5Size = sizeof hdr;
  hdr.bV5Width = w;
  hdr.bV5Height = h;  // positive: bottom-up rows, as every reader of the format expects
  hdr.bV5Planes = 1;
  hdr.bV5BitCount = 32;
  hdr.bV5Compression = BI_BITFIELDS;
  hdr.bV5SizeImage = DWORD(row * size_t(h));
  hdr.bV5RedMask = 0x00FF0000;
  hdr.bV5GreenMask = 0x0000FF00;
  hdr.bV5BlueMask = 0x000000FF;
  hdr.bV5AlphaMask = 0xFF000000;
  // LCS_sRGB is the four letters 'sRGB', which MinGW defines as a multi-character constant.
  hdr.bV5CSType = 0x73524742;
  hdr.bV5Intent = LCS_GM_IMAGES;
  std::memcpy(p, &hdr, sizeof hdr);
  GdiFlush();
  for (int y = 0; y < h; ++y)
    std::memcpy(p + sizeof hdr + size_t(h - 1 - y) * row, drawn.Bits() + size_t(y) * size_t(w), row);
  GlobalUnlock(mem);
  return mem;
}

}  // namespace

PictureKind PictureKindOfName(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == "svg") return PictureKind::Svg;
  if (ext == "emf") return PictureKind::Emf;
  return PictureKind::Raster;
}

std::string SvgOfScene(const Scene& s) { return SceneToSvg(s, PictureForSvg); }

int WritePicture(const Chart& c, int dpi, const Canvas& drawn, const std::string& utf8Path) {
  switch (PictureKindOfName(utf8Path)) {
    case PictureKind::Svg:
      return WriteBytes(utf8Path, SvgOfScene(LayoutChart(c, dpi).scene));
    case PictureKind::Emf:
      return WriteEmf(LayoutChart(c, dpi).scene, utf8Path);
    case PictureKind::Raster:
      break;
  }
  ImageFormat format = ImageFormat::Png;
  ImageFormatOfName(utf8Path, format);
  if (format == ImageFormat::Gif) {
    // Our own encoder: Wine's GDI+ writes a GIF without its image and says it worked.
    if (!drawn.Bits()) return RMC_E_WINDOW;
    GdiFlush();
    const std::string gif = EncodeGif(drawn.Bits(), drawn.Width(), drawn.Height());
    return gif.empty() ? RMC_E_FILE : WriteBytes(utf8Path, gif);
  }
  return drawn.WriteImage(utf8Path, format);
}

namespace {

// Another program may hold the clipboard open for a moment (one that reads what
// is on it, a clipboard viewer, Wine's bridge to the X selections in
// explorer.exe after every change): OpenClipboard fails while it does. Tried
// for up to half a second before the copy is refused.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

int CopyToClipboard(HWND owner, const Chart& c, int dpi, const Canvas& drawn) {
  HGLOBAL dib = DibV5(drawn);
  HENHMETAFILE emf = RecordEmf(LayoutChart(c, dpi).scene);
  if (!dib || !emf || !OpenClipboardSoon(owner)) {
    if (dib) GlobalFree(dib);
    if (emf) DeleteEnhMetaFile(emf);
    return RMC_E_WINDOW;
  }
  EmptyClipboard();
  // The clipboard owns what SetClipboardData accepted; what it refused is ours to free.
  bool ok = true;
  if (!SetClipboardData(CF_DIBV5, dib)) {
    GlobalFree(dib);
    ok = false;
  }
  if (!SetClipboardData(CF_ENHMETAFILE, emf)) {
    DeleteEnhMetaFile(emf);
    ok = false;
  }
  CloseClipboard();
  return ok ? RMC_OK : RMC_E_WINDOW;
}

}  // namespace rmc
