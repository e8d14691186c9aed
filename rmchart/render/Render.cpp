#include "render/Render.h"

// gdiplus.h uses min and max, which NOMINMAX (set for our code) removes from windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <objidl.h>
// After windows.h.
#include <usp10.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "layout/Layout.h"
#include "model/Color.h"
#include "platform/PoolWorkers.h"
#include "platform/Widen.h"
#include "render/Raster.h"
#include "render/Svg.h"
#include "rmchart.h"

namespace rmc {

namespace {

using Gdiplus::Status;

Gdiplus::Color ToGdi(uint32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(argb)); }

std::unique_ptr<Gdiplus::Brush> MakeBrush(const Fill& f) {
  if (f.stopCount <= 1 || (f.from.x == f.to.x && f.from.y == f.to.y))
    return std::make_unique<Gdiplus::SolidBrush>(ToGdi(f.First()));
  Gdiplus::PointF a(f.from.x, f.from.y), b(f.to.x, f.to.y);
  auto brush = std::make_unique<Gdiplus::LinearGradientBrush>(a, b, ToGdi(f.stops[0].color),
                                                              ToGdi(f.stops[f.stopCount - 1].color));
  if (brush->GetLastStatus() != Gdiplus::Ok) return std::make_unique<Gdiplus::SolidBrush>(ToGdi(f.First()));
  brush->SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  if (f.stopCount == 3) {
    Gdiplus::Color colors[3] = {ToGdi(f.stops[0].color), ToGdi(f.stops[1].color), ToGdi(f.stops[2].color)};
    Gdiplus::REAL pos[3] = {0.0f, f.stops[1].pos, 1.0f};
    brush->SetInterpolationColors(colors, pos, 3);
  }
  return brush;
}

// A decoded picture, copied into its own premultiplied bitmap so the file is not
// held open and drawing does not convert pixels each time.
struct Picture {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  FILETIME written{};
  DWORD sizeLow = 0;
  uint64_t serial = 0;  // which decoding this is, for the stretched copy
};

void (*g_pictureAccess)(const std::string&) = nullptr;

// Every picture file is reached through these two, by the path a chart names
// (rmchart/PicturePath.h has kept a chart file's names inside their folder). The
// attributes of a file, false for a folder or what does not exist.
bool PictureAttributes(const std::string& utf8Path, WIN32_FILE_ATTRIBUTE_DATA& attr) {
  if (g_pictureAccess) g_pictureAccess(utf8Path);
  return GetFileAttributesExW(Widen(utf8Path).c_str(), GetFileExInfoStandard, &attr) &&
         !(attr.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file open for reading; INVALID_HANDLE_VALUE for anything but a file on a disk
// (a console, pipe or other device a name could still reach).
HANDLE OpenPicture(const std::string& utf8Path) {
  if (g_pictureAccess) g_pictureAccess(utf8Path);
  HANDLE f = CreateFileW(Widen(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f != INVALID_HANDLE_VALUE && GetFileType(f) != FILE_TYPE_DISK) {
    CloseHandle(f);
    return INVALID_HANDLE_VALUE;
  }
  return f;
}

std::unique_ptr<Gdiplus::Bitmap> Decode(const std::string& utf8Path) {
  HANDLE f = OpenPicture(utf8Path);
  if (f == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  std::vector<BYTE> data;
  if (GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (256ll << 20)) {
    data.resize(size_t(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(f, data.data(), DWORD(data.size()), &got, nullptr) || got != data.size()) data.clear();
  }
  CloseHandle(f);
  if (data.empty()) return nullptr;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, data.size());
  if (!mem) return nullptr;
  std::memcpy(GlobalLock(mem), data.data(), data.size());
  GlobalUnlock(mem);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(mem, TRUE, &stream) != S_OK) {
    GlobalFree(mem);
    return nullptr;
  }
  std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream));
  std::unique_ptr<Gdiplus::Bitmap> copy;
  if (decoded && decoded->GetLastStatus() == Gdiplus::Ok && decoded->GetWidth() > 0 &&
      decoded->GetHeight() > 0 && decoded->GetWidth() <= 32768 && decoded->GetHeight() <= 32768) {
    copy = std::make_unique<Gdiplus::Bitmap>(INT(decoded->GetWidth()), INT(decoded->GetHeight()),
                                             PixelFormat32bppPARGB);
    Gdiplus::Graphics g(copy.get());
    if (copy->GetLastStatus() != Gdiplus::Ok ||
        g.DrawImage(decoded.get(), 0, 0, INT(decoded->GetWidth()), INT(decoded->GetHeight())) != Gdiplus::Ok)
      copy.reset();
  }
  decoded.reset();
  stream->Release();
  return copy;
}

// Pictures by path; a file changed on disk is decoded again.
Picture* CachedPicture(const std::string& utf8Path) {
  static std::map<std::string, Picture> cache;
  WIN32_FILE_ATTRIBUTE_DATA attr{};
  if (!PictureAttributes(utf8Path, attr)) {
    cache.erase(utf8Path);
    return nullptr;
  }
  auto it = cache.find(utf8Path);
  if (it != cache.end() && CompareFileTime(&it->second.written, &attr.ftLastWriteTime) == 0 &&
      it->second.sizeLow == attr.nFileSizeLow)
    return it->second.bitmap ? &it->second : nullptr;
  Picture p;
  p.bitmap = Decode(utf8Path);
  p.written = attr.ftLastWriteTime;
  p.sizeLow = attr.nFileSizeLow;
  static uint64_t decodings = 0;
  p.serial = ++decodings;
  if (cache.size() > 16) cache.clear();
  Picture& kept = cache[utf8Path] = std::move(p);
  return kept.bitmap ? &kept : nullptr;
}

// The last picture stretched to the last box size, premultiplied, row by row:
// stretching a picture is the costliest step of a drawing under Wine's GDI+
// (0.2 s for a 525 x 475 chart, 2 s for 1900 x 1400), and a chart is drawn
// again at every change. One copy, so memory does not follow every size and
// picture ever drawn; larger boxes are left to GDI+.
struct StretchedCopy {
  uint64_t serial = 0;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
};
constexpr int64_t kMaxStretchedPixels = 4 << 20;

bool StretchOurselves(const Picture& p, int w, int h, std::vector<uint32_t>& out) {
  const int sw = int(p.bitmap->GetWidth()), sh = int(p.bitmap->GetHeight());
  if (w * 2 < sw || h * 2 < sh) return false;
  Gdiplus::Rect all(0, 0, sw, sh);
  Gdiplus::BitmapData data{};
  if (p.bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
    return false;
  out.resize(size_t(w) * size_t(h));
  ResampleBilinear(static_cast<const uint32_t*>(data.Scan0), sw, sh, data.Stride / 4, out.data(), w, h);
  p.bitmap->UnlockBits(&data);
  return true;
}

const std::vector<uint32_t>* Stretched(const Picture& p, int w, int h) {
  static StretchedCopy copy;
  if (copy.serial == p.serial && copy.w == w && copy.h == h) return &copy.pixels;
  if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxStretchedPixels) return nullptr;
  copy = StretchedCopy{};
  if (StretchOurselves(p, w, h, copy.pixels)) {
    copy.serial = p.serial;
    copy.w = w;
    copy.h = h;
    return &copy.pixels;
  }
  Gdiplus::Bitmap scaled(w, h, PixelFormat32bppPARGB);
  if (scaled.GetLastStatus() != Gdiplus::Ok) return nullptr;
  {
    Gdiplus::Graphics g(&scaled);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    Gdiplus::ImageAttributes attr;
    attr.SetWrapMode(Gdiplus::WrapModeTileFlipXY);  // no half-transparent seam at the edges
    if (g.DrawImage(p.bitmap.get(), Gdiplus::RectF(0, 0, Gdiplus::REAL(w), Gdiplus::REAL(h)), 0, 0,
                    Gdiplus::REAL(p.bitmap->GetWidth()), Gdiplus::REAL(p.bitmap->GetHeight()),
                    Gdiplus::UnitPixel, &attr) != Gdiplus::Ok)
      return nullptr;
  }
  Gdiplus::Rect all(0, 0, w, h);
  Gdiplus::BitmapData data{};
  if (scaled.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
    return nullptr;
  copy.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(&copy.pixels[size_t(y) * size_t(w)],
                static_cast<const BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride, size_t(w) * 4);
  scaled.UnlockBits(&data);
  copy.serial = p.serial;
  copy.w = w;
  copy.h = h;
  return &copy.pixels;
}

// Fonts by family, pixel size and style for one rendering. GDI+ under Wine finds
// families only through fontconfig, so FontFamily(L"Tahoma") fails there while GDI
// maps the same name to a substitute: a family GDI+ does not know is made from a
// GDI font (Font(HDC, HFONT)), and failing that from the generic sans-serif family.
//
// A character the family has no glyph for is drawn in the first fallback family that
// has one, per run of such characters (Runs): Wine's GDI+ draws a box for such a
// character (Wine's Tahoma has no Greek), as GDI+ does on Windows for a face without
// font links, and only the characters the family lacks change face. A character past
// U+FFFF (a surrogate pair) is one character: drawn in a face that has it, or as one
// box where none has (Wine's GDI+ draws any pair as two boxes).
class FontCache {
 public:
  // Characters of one face, in the order of the text.
  struct Run {
    int face;  // 0: the family itself, else 1 + the index of a fallback
    std::wstring text;
  };

  FontCache(const std::string& family, HDC dc) : family_(Widen(family)), dc_(dc) {
    Gdiplus::FontFamily f(family_.c_str());
    gdiplusKnows_ = f.GetLastStatus() == Gdiplus::Ok && f.IsAvailable();
  }
  ~FontCache() {
    for (HFONT h : probes_)
      if (h) DeleteObject(h);
    for (SCRIPT_CACHE& c : scripts_) ScriptFreeCache(&c);
    if (probeDc_) DeleteDC(probeDc_);
  }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  Gdiplus::Font* Get(float px, int style, int face) {
    auto key = std::make_tuple(face, int(std::lround(px * 4)), style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    auto font = face == 0 ? Make(px, style) : FromGdi(kFallbacks[face - 1], px, style);
    if (!font) font = Make(px, style);
    Gdiplus::Font* raw = font.get();
    fonts_[key] = std::move(font);
    return raw;
  }

  // The text's runs of characters of one face (one run for a text the family covers).
  const std::vector<Run>& Runs(const std::wstring& text) {
    auto known = runsOf_.find(text);
    if (known != runsOf_.end()) return known->second;
    std::vector<Run> runs;
    if (!NeedsGlyphCheck(text)) {
      runs.push_back({0, text});
    } else {
      for (size_t i = 0; i < text.size();) {
        const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
        std::wstring ch = text.substr(i, pair ? 2 : 1);
        i += ch.size();
        int face = FaceOf(ch);
        if (face < 0 && ch.size() == 2) {
          ch = L"\u25A1";  // no face has it: one box for the one character, not two
          face = FaceOf(ch);
        }
        face = std::max(face, 0);  // the family's own box
        if (runs.empty() || runs.back().face != face)
          runs.push_back({face, ch});
        else
          runs.back().text += ch;
      }
    }
    // A text of many labels repeats: the runs are kept, within bounds.
    if (runsOf_.size() >= 4096) runsOf_.clear();
    return runsOf_[text] = std::move(runs);
  }

 private:
  // Faces of Windows and of common Linux font packages, the wide-coverage ones first;
  // one that is not installed is mapped by GDI to one that is, and is taken only if
  // that one has the glyphs.
  static constexpr const wchar_t* kFallbacks[] = {L"Segoe UI",
                                                  L"Arial",
                                                  L"Microsoft Sans Serif",
                                                  L"DejaVu Sans",
                                                  L"Liberation Sans",
                                                  L"Microsoft YaHei",
                                                  L"SimSun",
                                                  L"MS Gothic",
                                                  L"Malgun Gothic",
                                                  L"Noto Sans CJK SC",
                                                  L"Droid Sans Fallback",
                                                  L"Segoe UI Symbol",
                                                  L"Segoe UI Emoji"};
  static constexpr size_t kFaces = 1 + sizeof kFallbacks / sizeof kFallbacks[0];

  static LOGFONTW Logical(const std::wstring& family, float px, int style) {
    LOGFONTW lf{};
    lf.lfHeight = -LONG(std::lround(px));
    lf.lfWeight = style & 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style & 2 ? TRUE : FALSE;
    lf.lfUnderline = style & 4 ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcsncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    return lf;
  }

  // The face of one character (one or two UTF-16 units): the family when it has the
  // glyph (control characters and blanks are left to it), else the first fallback
  // that has it; -1 when none has.
  int FaceOf(const std::wstring& ch) {
    if (ch.size() == 1 && ch[0] <= 0x20) return 0;
    const uint32_t cp = ch.size() == 2
                            ? 0x10000u + ((uint32_t(ch[0]) - 0xD800u) << 10) + (uint32_t(ch[1]) - 0xDC00u)
                            : uint32_t(ch[0]);
    auto known = faceOfChar_.find(cp);
    if (known != faceOfChar_.end()) return known->second;
    int face = -1;
    for (size_t i = 0; i < kFaces && face < 0; ++i)
      if (Covers(i, ch)) face = int(i);
    if (faceOfChar_.size() < 65536) faceOfChar_[cp] = face;
    return face;
  }

  // Plain ASCII is in every face; nothing to look up.
  static bool NeedsGlyphCheck(const std::wstring& text) {
    for (wchar_t c : text)
      if (c > 0x7E) return true;
    return false;
  }

  // Whether face has a glyph for the character. GDI's glyph lookup takes UTF-16 units
  // one by one; a surrogate pair is looked up in the face's character map through
  // Uniscribe (ScriptGetCMap), which Wine answers with no glyph.
  bool Covers(size_t face, const std::wstring& ch) {
    if (!probeDc_) probeDc_ = CreateCompatibleDC(nullptr);
    if (!probeDc_) return face == 0;
    HFONT& probe = probes_[face];
    if (!probe) {
      const LOGFONTW lf = Logical(face == 0 ? family_ : kFallbacks[face - 1], 16, 0);
      probe = CreateFontIndirectW(&lf);
      if (!probe) return false;
    }
    WORD glyphs[2] = {0xFFFF, 0xFFFF};
    HGDIOBJ old = SelectObject(probeDc_, probe);
    bool has = false;
    if (ch.size() == 1) {
      const DWORD got = GetGlyphIndicesW(probeDc_, ch.c_str(), 1, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
      has = got != GDI_ERROR && glyphs[0] != 0xFFFF;
    } else {
      has = ScriptGetCMap(probeDc_, &scripts_[face], ch.c_str(), 2, 0, glyphs) == S_OK && glyphs[0] != 0;
    }
    SelectObject(probeDc_, old);
    return has;
  }

  std::unique_ptr<Gdiplus::Font> Make(float px, int style) {
    int gs = (style & 1 ? Gdiplus::FontStyleBold : 0) | (style & 2 ? Gdiplus::FontStyleItalic : 0) |
             (style & 4 ? Gdiplus::FontStyleUnderline : 0);
    if (gdiplusKnows_) {
      Gdiplus::FontFamily f(family_.c_str());
      auto font = std::make_unique<Gdiplus::Font>(&f, px, gs, Gdiplus::UnitPixel);
      if (font->GetLastStatus() == Gdiplus::Ok) return font;
    }
    if (auto font = FromGdi(family_, px, style)) return font;
    return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), px, gs,
                                           Gdiplus::UnitPixel);
  }

  std::unique_ptr<Gdiplus::Font> FromGdi(const std::wstring& family, float px, int style) {
    const LOGFONTW lf = Logical(family, px, style);
    HFONT h = CreateFontIndirectW(&lf);
    if (!h) return nullptr;
    auto font = std::make_unique<Gdiplus::Font>(dc_, h);
    DeleteObject(h);
    if (font->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return font;
  }

  std::wstring family_;
  HDC dc_;
  bool gdiplusKnows_ = false;
  HDC probeDc_ = nullptr;               // owned: a memory DC for glyph look-ups
  HFONT probes_[kFaces] = {};           // owned: one look-up font a face, made when first needed
  SCRIPT_CACHE scripts_[kFaces] = {};   // owned: Uniscribe's cache of each look-up font
  std::map<uint32_t, int> faceOfChar_;  // by code point; -1: no face has it
  std::map<std::wstring, std::vector<Run>> runsOf_;
  std::map<std::tuple<int, int, int>, std::unique_ptr<Gdiplus::Font>> fonts_;
};

Gdiplus::StringAlignment ToGdi(Align a) {
  return a == Align::Left    ? Gdiplus::StringAlignmentNear
         : a == Align::Right ? Gdiplus::StringAlignmentFar
                             : Gdiplus::StringAlignmentCenter;
}

void DrawShape(Gdiplus::Graphics& g, const ShapeItem& s, Gdiplus::SolidBrush& solid) {
  const bool isSolid = s.fill.stopCount <= 1;
  std::unique_ptr<Gdiplus::Brush> owned;
  Gdiplus::Brush* brush = &solid;
  if (isSolid)
    solid.SetColor(ToGdi(s.fill.First()));
  else
    brush = (owned = MakeBrush(s.fill)).get();
  const bool filled = !isSolid || Alpha(s.fill.First()) != 0;
  switch (s.kind) {
    case ShapeItem::Kind::Rect: {
      Gdiplus::RectF r(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      if (filled) g.FillRectangle(brush, r);
      if (Alpha(s.outline)) {
        Gdiplus::Pen pen(ToGdi(s.outline), s.outlineWidth);
        g.DrawRectangle(&pen, r);
      }
      break;
    }
    case ShapeItem::Kind::Ellipse: {
      Gdiplus::RectF r(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      if (filled) g.FillEllipse(brush, r);
      if (Alpha(s.outline)) {
        Gdiplus::Pen pen(ToGdi(s.outline), s.outlineWidth);
        g.DrawEllipse(&pen, r);
      }
      break;
    }
    case ShapeItem::Kind::Quad: {
      Gdiplus::PointF pts[4];
      for (int i = 0; i < 4; ++i) pts[i] = Gdiplus::PointF(s.quad[i].x, s.quad[i].y);
      if (filled) g.FillPolygon(brush, pts, 4);
      break;
    }
    case ShapeItem::Kind::Polygon: {
      if (s.points.size() < 3) break;
      std::vector<Gdiplus::PointF> pts;
      pts.reserve(s.points.size());
      for (const PointF& p : s.points) pts.emplace_back(p.x, p.y);
      if (filled) g.FillPolygon(brush, pts.data(), INT(pts.size()));
      if (Alpha(s.outline)) {
        Gdiplus::Pen pen(ToGdi(s.outline), s.outlineWidth);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        g.DrawPolygon(&pen, pts.data(), INT(pts.size()));
      }
      break;
    }
  }
}

// Dash patterns in pen widths. Wine's GDI+ draws DashStyleDash but nothing at all for
// DashStyleDashDot, so every pattern is given as a custom one.
void SetDashes(Gdiplus::Pen& pen, LineStyle style) {
  static const Gdiplus::REAL kDash[] = {4, 2}, kDot[] = {1, 2}, kDashDot[] = {4, 2, 1, 2},
                             kDashDotDot[] = {4, 2, 1, 2, 1, 2};
  switch (style) {
    case LineStyle::Dash:
      pen.SetDashPattern(kDash, 2);
      break;
    case LineStyle::Dot:
      pen.SetDashPattern(kDot, 2);
      break;
    case LineStyle::DashDot:
      pen.SetDashPattern(kDashDot, 4);
      break;
    case LineStyle::DashDotDot:
      pen.SetDashPattern(kDashDotDot, 6);
      break;
    case LineStyle::Solid:
    case LineStyle::None:
      break;
  }
}

void DrawLine(Gdiplus::Graphics& g, const LineItem& l) {
  Gdiplus::Pen pen(ToGdi(l.color), l.width);
  SetDashes(pen, l.style);
  g.DrawLine(&pen, l.a.x, l.a.y, l.b.x, l.b.y);
}

// Points per DrawLines call of a long opaque solid line. Wine's GDI+ fills a wide
// pen's outline in time that grows far faster than the line's length when the line
// crosses itself often, as a dense series does, zigzagging in every pixel column:
// 3,470 such points took 270 ms in one call and 26 ms in calls of 32.
constexpr size_t kPolylinePiece = 32;

void DrawPolyline(Gdiplus::Graphics& g, const PolylineItem& l) {
  if (l.points.size() < 2) return;
  Gdiplus::Pen pen(ToGdi(l.color), l.width);
  SetDashes(pen, l.style);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  std::vector<Gdiplus::PointF> pts;
  pts.reserve(l.points.size());
  for (const PointF& p : l.points) pts.emplace_back(p.x, p.y);
  // In pieces only where that draws the same line: a dash pattern would start again
  // in every piece, and a see-through colour would show darker where pieces overlap.
  if (pts.size() <= 2 * kPolylinePiece || l.style != LineStyle::Solid || Alpha(l.color) != 0xFF) {
    g.DrawLines(&pen, pts.data(), INT(pts.size()));
    return;
  }
  // Each piece starts one segment back, so that it draws the join where the pieces
  // meet: together they cover every segment and every join, and nothing more.
  for (size_t i = 0; i + 1 < pts.size(); i += kPolylinePiece) {
    const size_t from = i ? i - 1 : 0, to = std::min(i + kPolylinePiece, pts.size() - 1);
    g.DrawLines(&pen, pts.data() + from, INT(to - from + 1));
  }
}

// The layout box of a text. Texts never wrap nor clip, so the box's width only
// anchors the alignment: a text wider than its box is shown whole. Wine's GDI+
// draws only the characters that fit in the box, and nothing at all, leaving
// two memory DCs behind at every call, when the box is narrower than the
// text's side margins (a third of an em), as the caption under an axis squeezed
// to 2 px gets. So a box is widened round its anchor (the left edge stays for
// near, the right edge for far, the centre for centred text) to a width no
// text of that many characters exceeds: two em a character.
Gdiplus::RectF LayoutBox(float x, float y, float w, float h, Align a, float em, size_t chars) {
  const float wide = float(chars + 1) * 2 * em;
  if (w <= 0 || w >= wide) return Gdiplus::RectF(x, y, w, h);
  const float left = a == Align::Left ? x : a == Align::Right ? x + w - wide : x + (w - wide) / 2;
  return Gdiplus::RectF(left, y, wide, h);
}

float MeasuredWidth(Gdiplus::Graphics& g, const std::wstring& s, const Gdiplus::Font* font,
                    const Gdiplus::StringFormat& fmt) {
  Gdiplus::RectF bound;
  g.MeasureString(s.c_str(), INT(s.size()), font, Gdiplus::PointF(0, 0), &fmt, &bound);
  return bound.Width;
}

// The longest start of text that, followed by an ellipsis, is at most width wide as
// DrawString lays it out (side margins included; widthOf measures), found by halving;
// text itself when it fits. A cut never splits a surrogate pair and drops the blanks
// before the ellipsis.
bool FitWithEllipsis(std::wstring& text, const std::function<float(const std::wstring&)>& widthOf,
                     float width) {
  if (widthOf(text) <= width) return false;
  auto cut = [&](size_t n) {
    while (n > 0 && (IS_HIGH_SURROGATE(text[n - 1]) || text[n - 1] == L' ')) --n;
    return text.substr(0, n) + L"\u2026";
  };
  size_t fits = 0, tooWide = text.size();
  while (tooWide - fits > 1) {
    const size_t mid = fits + (tooWide - fits) / 2;
    (widthOf(cut(mid)) <= width ? fits : tooWide) = mid;
  }
  text = cut(fits);
  return true;
}

using Runs = std::vector<FontCache::Run>;

// GDI+'s typographic layout, which adds no margin round a text, for runs drawn one
// after another.
std::unique_ptr<Gdiplus::StringFormat> RunFormat() {
  auto f = std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
  f->SetFormatFlags(f->GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap |
                    Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  return f;
}

// The width of each run of one line in its face, and their sum plus the margins
// DrawString leaves at the two ends of a text (a sixth of an em each).
float RunsWidth(Gdiplus::Graphics& g, const Runs& runs, FontCache& fonts, float px, int style,
                std::vector<float>* widths) {
  const auto f = RunFormat();
  float sum = px / 3;
  for (const FontCache::Run& r : runs) {
    Gdiplus::RectF bound;
    g.MeasureString(r.text.c_str(), INT(r.text.size()), fonts.Get(px, style, r.face), Gdiplus::PointF(0, 0),
                    f.get(), &bound);
    if (widths) widths->push_back(bound.Width);
    sum += bound.Width;
  }
  return sum;
}

// Runs split at line breaks.
std::vector<Runs> RunLines(const Runs& runs) {
  std::vector<Runs> lines(1);
  for (const FontCache::Run& r : runs) {
    size_t from = 0;
    for (size_t nl = r.text.find(L'\n');; nl = r.text.find(L'\n', from)) {
      const std::wstring part =
          r.text.substr(from, nl == std::wstring::npos ? std::wstring::npos : nl - from);
      if (!part.empty()) lines.back().push_back({r.face, part});
      if (nl == std::wstring::npos) break;
      lines.emplace_back();
      from = nl + 1;
    }
  }
  return lines;
}

// The distance from a font's top to its baseline, in pixels.
float Ascent(const Gdiplus::Font* font, int style) {
  Gdiplus::FontFamily family;
  if (font->GetFamily(&family) != Gdiplus::Ok || family.GetEmHeight(style) == 0)
    return font->GetSize() * 0.8f;
  return font->GetSize() * float(family.GetCellAscent(style)) / float(family.GetEmHeight(style));
}

// A text of runs in several faces, laid out as DrawString lays out one text in box:
// each line aligned as a whole, its runs on the family's baseline, the lines one below
// another, the block aligned.
void DrawRuns(Gdiplus::Graphics& g, const Runs& runs, FontCache& fonts, const TextItem& t, Align h,
              const Gdiplus::RectF& box, Gdiplus::Brush& brush) {
  const float px = t.sizePx;
  const int gs =
      (t.fontStyle & 1 ? Gdiplus::FontStyleBold : 0) | (t.fontStyle & 2 ? Gdiplus::FontStyleItalic : 0);
  Gdiplus::Font* primary = fonts.Get(px, t.fontStyle, 0);
  const float lineH = primary->GetHeight(&g), base = Ascent(primary, gs);
  const std::vector<Runs> lines = RunLines(runs);
  const float total = lineH * float(lines.size());
  float y = t.vAlign == Align::Left    ? box.Y
            : t.vAlign == Align::Right ? box.Y + box.Height - total
                                       : box.Y + (box.Height - total) / 2;
  const auto f = RunFormat();
  for (const Runs& line : lines) {
    std::vector<float> widths;
    const float w = RunsWidth(g, line, fonts, px, t.fontStyle, &widths);
    float x = (h == Align::Left    ? box.X
               : h == Align::Right ? box.X + box.Width - w
                                   : box.X + (box.Width - w) / 2) +
              px / 6;
    for (size_t i = 0; i < line.size(); ++i) {
      Gdiplus::Font* font = fonts.Get(px, t.fontStyle, line[i].face);
      g.DrawString(line[i].text.c_str(), INT(line[i].text.size()), font,
                   Gdiplus::PointF(x, y + base - Ascent(font, gs)), f.get(), &brush);
      x += widths[i];
    }
    y += lineH;
  }
}

void DrawText(Gdiplus::Graphics& g, const TextItem& t, FontCache& fonts) {
  std::wstring text = Widen(t.text);
  Runs runs = fonts.Runs(text);
  const bool mixed = runs.size() > 1;
  // One face: the run's text (where no face has a character, a box stands for it).
  if (runs.size() == 1) text = runs[0].text;
  Gdiplus::Font* font = fonts.Get(t.sizePx, t.fontStyle, runs.empty() ? 0 : runs[0].face);
  Align h = t.hAlign;
  Gdiplus::StringFormat fmt;
  fmt.SetAlignment(ToGdi(h));
  fmt.SetLineAlignment(ToGdi(t.vAlign));
  fmt.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
  fmt.SetTrimming(Gdiplus::StringTrimmingNone);  // a label wider than its box is shown whole
  // A cut text fills its box from the near edge, so the ellipsis stands at the box's end.
  if (t.ellipsis && !t.rotated) {
    auto widthOf = [&](const std::wstring& s) {
      return mixed ? RunsWidth(g, fonts.Runs(s), fonts, t.sizePx, t.fontStyle, nullptr)
                   : MeasuredWidth(g, s, font, fmt);
    };
    if (FitWithEllipsis(text, widthOf, t.box.w)) {
      h = Align::Left;
      fmt.SetAlignment(ToGdi(h));
      if (mixed) runs = fonts.Runs(text);
    }
  }
  Gdiplus::SolidBrush brush(ToGdi(t.color));
  auto draw = [&](const Gdiplus::RectF& box) {
    if (mixed)
      DrawRuns(g, runs, fonts, t, h, box, brush);
    else
      g.DrawString(text.c_str(), INT(text.size()), font,
                   LayoutBox(box.X, box.Y, box.Width, box.Height, h, t.sizePx, text.size()), &fmt, &brush);
  };
  if (t.angle != 0) {
    // GDI+ turns clockwise for positive angles on a y-down page: the negative turns anticlockwise.
    const float px = h == Align::Left ? t.box.x : h == Align::Right ? t.box.Right() : t.box.x + t.box.w / 2;
    const float py = t.box.y + t.box.h / 2;
    Gdiplus::GraphicsState state = g.Save();
    g.TranslateTransform(px, py);
    g.RotateTransform(-t.angle);
    draw(Gdiplus::RectF(t.box.x - px, t.box.y - py, t.box.w, t.box.h));
    g.Restore(state);
    return;
  }
  if (!t.rotated) {
    draw(Gdiplus::RectF(t.box.x, t.box.y, t.box.w, t.box.h));
    return;
  }
  // Read from bottom to top: turn the box a quarter anticlockwise round its centre.
  Gdiplus::GraphicsState state = g.Save();
  g.TranslateTransform(t.box.x + t.box.w / 2, t.box.y + t.box.h / 2);
  g.RotateTransform(-90);
  draw(Gdiplus::RectF(-t.box.h / 2, -t.box.w / 2, t.box.h, t.box.w));
  g.Restore(state);
}

void DrawImage(Gdiplus::Graphics& g, const ImageItem& im) {
  Picture* pic = CachedPicture(im.path);
  if (!pic || im.box.Empty()) return;  // a missing picture leaves the background colour
  Gdiplus::Bitmap* bmp = pic->bitmap.get();
  Gdiplus::RectF dst(im.box.x, im.box.y, im.box.w, im.box.h);
  if (im.tiled) {
    Gdiplus::TextureBrush tile(bmp, Gdiplus::WrapModeTile);
    tile.TranslateTransform(im.box.x, im.box.y);
    g.FillRectangle(&tile, dst);
  } else {
    Gdiplus::ImageAttributes attr;
    attr.SetWrapMode(Gdiplus::WrapModeTileFlipXY);  // no half-transparent seam at the edges
    g.DrawImage(bmp, dst, 0, 0, Gdiplus::REAL(bmp->GetWidth()), Gdiplus::REAL(bmp->GetHeight()),
                Gdiplus::UnitPixel, &attr);
  }
}

// A stretched picture on whole pixels is copied from its stretched copy
// straight into the premultiplied DIB. False: GDI+ has to draw it.
bool StampPicture(const ImageItem& im, uint32_t* bits, int width, int height) {
  const RectF& r = im.box;
  if (im.tiled || !Whole(r.x) || !Whole(r.y) || !Whole(r.w) || !Whole(r.h)) return false;
  Picture* pic = CachedPicture(im.path);
  if (!pic || im.box.Empty()) return true;  // a missing picture leaves the background colour
  const int w = int(std::lround(r.w)), h = int(std::lround(r.h));
  const std::vector<uint32_t>* px = Stretched(*pic, w, h);
  if (!px) return false;
  CompositeOver(px->data(), w, h, int(std::lround(r.x)), int(std::lround(r.y)), bits, width, height);
  return true;
}

const wchar_t* MimeType(ImageFormat f) {
  switch (f) {
    case ImageFormat::Png:
      return L"image/png";
    case ImageFormat::Bmp:
      return L"image/bmp";
    case ImageFormat::Jpeg:
      return L"image/jpeg";
    case ImageFormat::Gif:
      return L"image/gif";
    case ImageFormat::Tiff:
      return L"image/tiff";
  }
  return L"image/png";
}

bool FindEncoder(ImageFormat f, CLSID& clsid) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<BYTE> buf(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, MimeType(f)) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

// One marker of half-size r at (cx, cy), the shape the raster's coverage test draws.
void FillMarker(Gdiplus::Graphics& g, Gdiplus::Brush& brush, Marker shape, float cx, float cy, float r) {
  switch (shape) {
    case Marker::Circle:
      g.FillEllipse(&brush, cx - r, cy - r, 2 * r, 2 * r);
      return;
    case Marker::Square:
      g.FillRectangle(&brush, cx - r * 0.85f, cy - r * 0.85f, r * 1.7f, r * 1.7f);
      return;
    case Marker::Diamond: {
      const float d = r * 1.1f;
      Gdiplus::PointF pts[4] = {{cx, cy - d}, {cx + d, cy}, {cx, cy + d}, {cx - d, cy}};
      g.FillPolygon(&brush, pts, 4);
      return;
    }
    case Marker::Triangle: {
      const float half = r * 1.8f * 0.62f;
      Gdiplus::PointF pts[3] = {{cx, cy - r}, {cx + half, cy + r * 0.8f}, {cx - half, cy + r * 0.8f}};
      g.FillPolygon(&brush, pts, 3);
      return;
    }
    case Marker::None:
      return;
  }
}

// Markers through GDI+, where there are no pixels to stamp (a metafile): the
// raster's look, an outline ring of 1.2 px round the fill, centres on whole pixels.
void DrawMarkers(Gdiplus::Graphics& g, const MarkersItem& m) {
  if (m.centres.empty() || m.shape == Marker::None || !(m.size > 0) || m.clip.Empty()) return;
  const float r = m.size / 2;
  const bool ring = Alpha(m.outline) != 0;
  Gdiplus::SolidBrush outer(ToGdi(ring ? m.outline : m.fill)), inner(ToGdi(m.fill));
  Gdiplus::GraphicsState state = g.Save();
  g.SetClip(Gdiplus::RectF(m.clip.x, m.clip.y, m.clip.w, m.clip.h));
  for (const PointF& p : m.centres) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !m.clip.Contains(p.x, p.y)) continue;
    const float cx = std::round(p.x), cy = std::round(p.y);
    FillMarker(g, outer, m.shape, cx, cy, r);
    if (ring && r > 1.2f) FillMarker(g, inner, m.shape, cx, cy, r - 1.2f);
  }
  g.Restore(state);
}

// Every item through GDI+ alone, as a metafile records it: no direct fills.
void RecordItems(Gdiplus::Graphics& g, const Scene& s, HDC dc) {
  g.SetSmoothingMode(s.antialias ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
  g.SetTextRenderingHint(s.antialias ? Gdiplus::TextRenderingHintAntiAlias
                                     : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  Gdiplus::SolidBrush background(ToGdi(s.clear | 0xFF000000u));
  g.FillRectangle(&background, 0, 0, s.width, s.height);
  FontCache fonts(s.font, dc);
  Gdiplus::SolidBrush solid(Gdiplus::Color(0));
  for (const SceneItem& item : s.items) {
    if (auto* sh = std::get_if<ShapeItem>(&item)) DrawShape(g, *sh, solid);
    if (auto* ln = std::get_if<LineItem>(&item)) DrawLine(g, *ln);
    if (auto* tx = std::get_if<TextItem>(&item)) DrawText(g, *tx, fonts);
    if (auto* im = std::get_if<ImageItem>(&item)) DrawImage(g, *im);
    if (auto* pl = std::get_if<PolylineItem>(&item)) DrawPolyline(g, *pl);
    if (auto* mk = std::get_if<MarkersItem>(&item)) DrawMarkers(g, *mk);
  }
}

}  // namespace

bool EnsureGdiplus() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ok = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  });
  return ok;
}

bool PictureLoads(const std::string& utf8Path) {
  return EnsureGdiplus() && CachedPicture(utf8Path) != nullptr;
}

void SetPictureAccessHookForTests(void (*hook)(const std::string& utf8Path)) { g_pictureAccess = hook; }

Canvas::~Canvas() { Free(); }

void Canvas::Swap(Canvas& other) noexcept {
  std::swap(dc_, other.dc_);
  std::swap(bitmap_, other.bitmap_);
  std::swap(old_, other.old_);
  std::swap(bits_, other.bits_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
}

void Canvas::Free() {
  if (dc_) {
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  old_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

bool Canvas::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (dc_ && width == width_ && height == height_) return true;
  Free();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = CreateCompatibleDC(nullptr);
  if (!bitmap_ || !dc_ || !bits) {
    Free();
    return false;
  }
  old_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

uint32_t Canvas::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  GdiFlush();
  return bits_[size_t(y) * size_t(width_) + size_t(x)];
}

int Canvas::Render(const Chart& c, int dpi, std::vector<RegionGeom>* regions, DrawAid* aid) {
  if (!aid) {
    PoolWorkers workers;
    DrawAid own(&workers);
    return Render(c, dpi, regions, &own);
  }
  if (!Resize(c.width, c.height)) return RMC_E_WINDOW;
  ChartLayout l = LayoutChart(c, dpi, &aid->layout);
  return Render(l, regions, *aid);
}

int Canvas::Render(ChartLayout& l, std::vector<RegionGeom>* regions, DrawAid& aid) {
  const int e = RenderScene(l.scene, &aid.stamp);
  aid.KeepFrom(l.scene);
  if (!e && regions) *regions = std::move(l.regions);
  return e;
}

int Canvas::RenderScene(const Scene& s, StampScratch* stamp) {
  if (!stamp) {
    PoolWorkers workers;
    StampScratch own;
    own.workers = &workers;
    return RenderScene(s, &own);
  }
  if (!EnsureGdiplus() || !bits_) return RMC_E_WINDOW;
  GdiFlush();
  // GDI+ draws straight into the DIB's memory, as a premultiplied ARGB bitmap.
  Gdiplus::Bitmap target(width_, height_, width_ * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(bits_));
  if (target.GetLastStatus() != Gdiplus::Ok) return RMC_E_WINDOW;
  Gdiplus::Graphics g(&target);
  if (g.GetLastStatus() != Gdiplus::Ok) return RMC_E_WINDOW;
  g.SetSmoothingMode(s.antialias ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
  g.SetTextRenderingHint(s.antialias ? Gdiplus::TextRenderingHintAntiAlias
                                     : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  std::fill(bits_, bits_ + size_t(width_) * size_t(height_), s.clear | 0xFF000000u);
  FontCache fonts(s.font, dc_);
  Gdiplus::SolidBrush solid(Gdiplus::Color(0));
  bool gdiplusDrew = false;  // since the last direct fill
  for (const SceneItem& item : s.items) {
    if (auto* sh = std::get_if<ShapeItem>(&item)) {
      // GDI+'s pixels must be in the bitmap before ours go on top of them.
      if (gdiplusDrew) g.Flush(Gdiplus::FlushIntentionSync);
      if (FastFill(*sh, bits_, width_, height_)) {
        gdiplusDrew = false;
        continue;
      }
      DrawShape(g, *sh, solid);
    } else if (auto* ln = std::get_if<LineItem>(&item)) {
      DrawLine(g, *ln);
    } else if (auto* tx = std::get_if<TextItem>(&item)) {
      DrawText(g, *tx, fonts);
    } else if (auto* im = std::get_if<ImageItem>(&item)) {
      if (gdiplusDrew) g.Flush(Gdiplus::FlushIntentionSync);
      if (StampPicture(*im, bits_, width_, height_)) {
        gdiplusDrew = false;
        continue;
      }
      DrawImage(g, *im);
    } else if (auto* pl = std::get_if<PolylineItem>(&item)) {
      if (pl->columns) {
        if (gdiplusDrew) g.Flush(Gdiplus::FlushIntentionSync);
        if (StrokeColumns(*pl, s.antialias, bits_, width_, height_)) {
          gdiplusDrew = false;
          continue;
        }
      }
      DrawPolyline(g, *pl);
    } else if (auto* mk = std::get_if<MarkersItem>(&item)) {
      if (gdiplusDrew) g.Flush(Gdiplus::FlushIntentionSync);
      StampMarkers(*mk, bits_, width_, height_, stamp);
      gdiplusDrew = false;
      continue;
    }
    gdiplusDrew = true;
  }
  g.Flush(Gdiplus::FlushIntentionSync);
  return RMC_OK;
}

int Canvas::WriteImage(const std::string& utf8Path, ImageFormat format) const {
  if (!EnsureGdiplus() || !bits_) return RMC_E_WINDOW;
  GdiFlush();
  CLSID encoder;
  if (!FindEncoder(format, encoder)) return RMC_E_FILE;
  Gdiplus::Bitmap bmp(width_, height_, width_ * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(bits_));
  std::wstring path = Widen(utf8Path);
  ULONG quality = 90;
  Gdiplus::EncoderParameters params{};
  params.Count = 1;
  params.Parameter[0].Guid = Gdiplus::EncoderQuality;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Value = &quality;
  const Gdiplus::EncoderParameters* extra = format == ImageFormat::Jpeg ? &params : nullptr;
  return bmp.Save(path.c_str(), &encoder, extra) == Gdiplus::Ok ? RMC_OK : RMC_E_FILE;
}

bool ImageFormatOfName(const std::string& path, ImageFormat& format) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  static const std::pair<const char*, ImageFormat> kNames[] = {
      {"png", ImageFormat::Png},  {"bmp", ImageFormat::Bmp},   {"dib", ImageFormat::Bmp},
      {"jpg", ImageFormat::Jpeg}, {"jpeg", ImageFormat::Jpeg}, {"jpe", ImageFormat::Jpeg},
      {"gif", ImageFormat::Gif},  {"tif", ImageFormat::Tiff},  {"tiff", ImageFormat::Tiff},
  };
  for (const auto& [name, f] : kNames)
    if (ext == name) {
      format = f;
      return true;
    }
  return false;
}

HENHMETAFILE RecordEmf(const Scene& s) {
  if (!EnsureGdiplus() || s.width <= 0 || s.height <= 0) return nullptr;
  // The screen's DC is the reference: the frame is in its pixels, and so are the
  // scene's coordinates (GDI+ scales nothing at 96 DPI).
  HDC ref = GetDC(nullptr);
  if (!ref) return nullptr;
  HENHMETAFILE emf = nullptr;
  {
    Gdiplus::Metafile file(ref, Gdiplus::RectF(0, 0, Gdiplus::REAL(s.width), Gdiplus::REAL(s.height)),
                           Gdiplus::MetafileFrameUnitPixel, Gdiplus::EmfTypeEmfPlusDual, L"RMChart");
    if (file.GetLastStatus() == Gdiplus::Ok) {
      {
        // The records are complete once the Graphics is gone.
        Gdiplus::Graphics g(&file);
        g.SetPageUnit(Gdiplus::UnitPixel);
        if (g.GetLastStatus() == Gdiplus::Ok) RecordItems(g, s, ref);
      }
      emf = file.GetHENHMETAFILE();
    }
  }
  ReleaseDC(nullptr, ref);
  return emf;
}

bool PictureForSvg(const std::string& utf8Path, SvgPicture& out) {
  if (!EnsureGdiplus()) return false;
  Picture* pic = CachedPicture(utf8Path);
  if (!pic) return false;
  out.width = int(pic->bitmap->GetWidth());
  out.height = int(pic->bitmap->GetHeight());
  HANDLE f = OpenPicture(utf8Path);
  if (f != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (256ll << 20)) {
      out.bytes.resize(size_t(size.QuadPart));
      DWORD got = 0;
      if (!ReadFile(f, out.bytes.data(), DWORD(out.bytes.size()), &got, nullptr) || got != out.bytes.size())
        out.bytes.clear();
    }
    CloseHandle(f);
  }
  out.mime = SniffPictureMime(out.bytes);
  if (!out.mime.empty()) return true;
  // A format SVG viewers do not decode (BMP, TIFF): the decoded picture as PNG.
  CLSID png;
  IStream* stream = nullptr;
  if (!FindEncoder(ImageFormat::Png, png) || CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK)
    return false;
  bool ok = pic->bitmap->Save(stream, &png, nullptr) == Gdiplus::Ok;
  HGLOBAL mem = nullptr;
  if (ok && GetHGlobalFromStream(stream, &mem) == S_OK) {
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const void* data = GlobalLock(mem);
    out.bytes.assign(static_cast<const char*>(data), size_t(stat.cbSize.QuadPart));
    GlobalUnlock(mem);
    out.mime = "image/png";
  } else {
    ok = false;
  }
  stream->Release();
  return ok;
}

}  // namespace rmc
