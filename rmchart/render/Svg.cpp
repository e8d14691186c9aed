#include "render/Svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "layout/LayoutKit.h"
#include "model/Color.h"

namespace rmc {

namespace {

// Metrics of the sans-serif faces the renderer ends up with (Tahoma, Liberation
// Sans), in em: where the first baseline sits below the top of a line, the
// distance between lines, and the side margin GDI+'s DrawString leaves before a
// near-aligned and after a far-aligned text.
constexpr float kAscent = 0.97f, kLineHeight = 1.2f, kSideMargin = 1.0f / 6;

class SvgOut {
 public:
  SvgOut(const Scene& s, const SvgPictureSource& pictures) : scene_(s), pictures_(pictures) {}
  std::string Document();

 private:
  void Item(const SceneItem& item);
  void Shape(const ShapeItem& s);
  void Line(const LineItem& l);
  void Polyline(const PolylineItem& l);
  void Markers(const MarkersItem& m);
  void Text(const TextItem& t);
  void TextLines(const TextItem& t, const std::string& text, float x, float y, float w, float h, Align h0);
  void Image(const ImageItem& im);

  std::string FillAttr(const Fill& f);
  void Stroke(uint32_t color, float width, LineStyle style);
  std::string NextId(char kind) { return std::string(1, kind) + std::to_string(++ids_); }
  void Num(const char* name, double v) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += SvgNumber(v);
    out_ += '"';
  }
  // The x, y, width and height attributes of a rectangle.
  void Box(const RectF& r) {
    Num("x", r.x);
    Num("y", r.y);
    Num("width", r.w);
    Num("height", r.h);
  }
  void Attr(const char* name, const std::string& v) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += XmlEscape(v);
    out_ += '"';
  }
  void Points(const PointF* p, size_t n);

  const Scene& scene_;
  const SvgPictureSource& pictures_;
  std::string out_;
  int ids_ = 0;
};

std::string Hex(uint32_t argb) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s = "#000000";
  for (int i = 0; i < 6; ++i) s[size_t(1 + i)] = kDigits[(argb >> (20 - 4 * i)) & 0xF];
  return s;
}

double Opacity(uint32_t argb) { return double(Alpha(argb)) / 255.0; }

// The chart's face for CSS, quoted (names hold blanks: "MS Sans Serif"), then the
// generic face for a viewer that lacks it.
std::string FontFamily(const std::string& face) {
  std::string quoted;
  for (char ch : face)
    if (ch != '\'' && ch != '"' && ch != '\\') quoted += ch;
  return quoted.empty() ? std::string("sans-serif") : "'" + quoted + "', sans-serif";
}

std::string SvgOut::Document() {
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out_ +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\"";
  Num("width", scene_.width);
  Num("height", scene_.height);
  out_ += " viewBox=\"0 0 " + SvgNumber(scene_.width) + ' ' + SvgNumber(scene_.height) + '"';
  if (!scene_.antialias) out_ += " shape-rendering=\"crispEdges\" text-rendering=\"optimizeSpeed\"";
  out_ += ">\n";
  // The renderer starts from an opaque background.
  out_ += "<rect width=\"100%\" height=\"100%\"";
  Attr("fill", Hex(scene_.clear));
  out_ += "/>\n";
  for (const SceneItem& item : scene_.items) Item(item);
  out_ += "</svg>\n";
  return std::move(out_);
}

void SvgOut::Item(const SceneItem& item) {
  if (auto* sh = std::get_if<ShapeItem>(&item)) Shape(*sh);
  if (auto* ln = std::get_if<LineItem>(&item)) Line(*ln);
  if (auto* tx = std::get_if<TextItem>(&item)) Text(*tx);
  if (auto* im = std::get_if<ImageItem>(&item)) Image(*im);
  if (auto* pl = std::get_if<PolylineItem>(&item)) Polyline(*pl);
  if (auto* mk = std::get_if<MarkersItem>(&item)) Markers(*mk);
}

// A solid fill as a colour and opacity; a gradient as a linearGradient element
// written just before the shape. GDI+'s brush flips at its ends (TileFlipXY),
// which SVG calls reflect.
std::string SvgOut::FillAttr(const Fill& f) {
  if (f.stopCount <= 1 || (f.from.x == f.to.x && f.from.y == f.to.y)) {
    std::string a = " fill=\"" + Hex(f.First()) + '"';
    if (Alpha(f.First()) != 255) a += " fill-opacity=\"" + SvgNumber(Opacity(f.First())) + '"';
    return a;
  }
  const std::string id = NextId('g');
  out_ += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" spreadMethod=\"reflect\"";
  Num("x1", f.from.x);
  Num("y1", f.from.y);
  Num("x2", f.to.x);
  Num("y2", f.to.y);
  out_ += ">";
  const int n = std::clamp(f.stopCount, 1, 3);
  for (int i = 0; i < n; ++i) {
    const float pos = i == 0 ? 0.0f : i == n - 1 ? 1.0f : f.stops[i].pos;
    out_ += "<stop";
    Num("offset", pos);
    Attr("stop-color", Hex(f.stops[i].color));
    Num("stop-opacity", Opacity(f.stops[i].color));
    out_ += "/>";
  }
  out_ += "</linearGradient>\n";
  return " fill=\"url(#" + id + ")\"";
}

// Dash patterns in pen widths, as the renderer gives GDI+.
void SvgOut::Stroke(uint32_t color, float width, LineStyle style) {
  Attr("stroke", Hex(color));
  if (Alpha(color) != 255) Num("stroke-opacity", Opacity(color));
  Num("stroke-width", width);
  static const std::vector<float> kDash = {4, 2}, kDot = {1, 2}, kDashDot = {4, 2, 1, 2},
                                  kDashDotDot = {4, 2, 1, 2, 1, 2};
  const std::vector<float>* dashes = style == LineStyle::Dash         ? &kDash
                                     : style == LineStyle::Dot        ? &kDot
                                     : style == LineStyle::DashDot    ? &kDashDot
                                     : style == LineStyle::DashDotDot ? &kDashDotDot
                                                                      : nullptr;
  if (!dashes) return;
  std::string list;
  for (float d : *dashes) list += (list.empty() ? "" : " ") + SvgNumber(d * width);
  Attr("stroke-dasharray", list);
}

void SvgOut::Points(const PointF* p, size_t n) {
  out_ += " points=\"";
  for (size_t i = 0; i < n; ++i) {
    if (i) out_ += ' ';
    out_ += SvgNumber(p[i].x) + ',' + SvgNumber(p[i].y);
  }
  out_ += '"';
}

void SvgOut::Shape(const ShapeItem& s) {
  const bool solid = s.fill.stopCount <= 1;
  const bool filled = !solid || Alpha(s.fill.First()) != 0;
  const bool outlined = Alpha(s.outline) != 0 && s.kind != ShapeItem::Kind::Quad;
  if (!filled && !outlined) return;
  if (s.kind == ShapeItem::Kind::Polygon && s.points.size() < 3) return;
  const std::string fill = filled ? FillAttr(s.fill) : std::string(" fill=\"none\"");
  switch (s.kind) {
    case ShapeItem::Kind::Rect:
      out_ += "<rect";
      Num("x", s.rect.x);
      Num("y", s.rect.y);
      Num("width", std::max(s.rect.w, 0.0f));
      Num("height", std::max(s.rect.h, 0.0f));
      break;
    case ShapeItem::Kind::Ellipse:
      out_ += "<ellipse";
      Num("cx", s.rect.x + s.rect.w / 2);
      Num("cy", s.rect.y + s.rect.h / 2);
      Num("rx", std::fabs(s.rect.w / 2));
      Num("ry", std::fabs(s.rect.h / 2));
      break;
    case ShapeItem::Kind::Quad:
      out_ += "<polygon";
      Points(s.quad, 4);
      break;
    case ShapeItem::Kind::Polygon:
      out_ += "<polygon";
      Points(s.points.data(), s.points.size());
      out_ += " stroke-linejoin=\"round\"";
      break;
  }
  out_ += fill;
  if (outlined) Stroke(s.outline, s.outlineWidth, LineStyle::Solid);
  out_ += "/>\n";
}

void SvgOut::Line(const LineItem& l) {
  out_ += "<line";
  Num("x1", l.a.x);
  Num("y1", l.a.y);
  Num("x2", l.b.x);
  Num("y2", l.b.y);
  Stroke(l.color, l.width, l.style);
  out_ += "/>\n";
}

void SvgOut::Polyline(const PolylineItem& l) {
  if (l.points.size() < 2) return;
  out_ += "<polyline fill=\"none\" stroke-linejoin=\"round\"";
  Points(l.points.data(), l.points.size());
  Stroke(l.color, l.width, l.style);
  out_ += "/>\n";
}

// The outline of a marker of half-size r round (0, 0), as the raster's coverage
// test draws it.
void MarkerPath(std::string& out, Marker shape, float r) {
  const std::string n = SvgNumber(r);
  switch (shape) {
    case Marker::Circle:
      out += "<circle r=\"" + n + "\"";
      return;
    case Marker::Square: {
      const float h = r * 0.85f;
      out += "<rect x=\"" + SvgNumber(-h) + "\" y=\"" + SvgNumber(-h) + "\" width=\"" + SvgNumber(2 * h) +
             "\" height=\"" + SvgNumber(2 * h) + "\"";
      return;
    }
    case Marker::Diamond: {
      const std::string d = SvgNumber(r * 1.1f), m = SvgNumber(-r * 1.1f);
      out += "<polygon points=\"0," + m + ' ' + d + ",0 0," + d + ' ' + m + ",0\"";
      return;
    }
    case Marker::Triangle: {
      const std::string base = SvgNumber(r * 0.8f), half = SvgNumber(r * 1.8f * 0.62f),
                        minus = SvgNumber(-r * 1.8f * 0.62f);
      out +=
          "<polygon points=\"0," + SvgNumber(-r) + ' ' + half + ',' + base + ' ' + minus + ',' + base + "\"";
      return;
    }
    case Marker::None:
      return;
  }
}

// One symbol a series (an outline ring of 1.2 px round the fill, as the raster
// stamps it) used at each centre on whole pixels, clipped to the item's rectangle.
// An opaque marker at a pixel already used adds nothing and is left out.
void SvgOut::Markers(const MarkersItem& m) {
  if (m.centres.empty() || m.shape == Marker::None || !(m.size > 0) || m.clip.Empty()) return;
  const float r = m.size / 2;
  const std::string sym = NextId('m'), clip = NextId('c');
  out_ += "<defs><clipPath id=\"" + clip + "\"><rect";
  Box(m.clip);
  out_ += "/></clipPath><g id=\"" + sym + "\">";
  const bool ring = Alpha(m.outline) != 0;
  MarkerPath(out_, m.shape, r);
  out_ += " fill=\"" + Hex(ring ? m.outline : m.fill) + "\" fill-opacity=\"" +
          SvgNumber(Opacity(ring ? m.outline : m.fill)) + "\"/>";
  if (ring && r > 1.2f) {
    MarkerPath(out_, m.shape, r - 1.2f);
    out_ += " fill=\"" + Hex(m.fill) + "\" fill-opacity=\"" + SvgNumber(Opacity(m.fill)) + "\"/>";
  }
  out_ += "</g></defs>\n<g clip-path=\"url(#" + clip + ")\">\n";
  const int cx0 = int(std::floor(m.clip.x)), cy0 = int(std::floor(m.clip.y));
  const int cx1 = int(std::ceil(m.clip.Right())), cy1 = int(std::ceil(m.clip.Bottom()));
  const bool opaque = Alpha(m.fill) == 255 && (!ring || Alpha(m.outline) == 255);
  std::vector<bool> done(opaque ? size_t(cx1 - cx0) * size_t(cy1 - cy0) : 0);
  for (const PointF& p : m.centres) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const long px = std::lround(p.x), py = std::lround(p.y);
    if (px < cx0 || py < cy0 || px >= cx1 || py >= cy1) continue;
    if (opaque) {
      auto bit = done.begin() + (ptrdiff_t(py - cy0) * (cx1 - cx0) + (px - cx0));
      if (*bit) continue;
      *bit = true;
    }
    out_ += "<use xlink:href=\"#" + sym + "\" x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py) +
            "\"/>\n";
  }
  out_ += "</g>\n";
}

// The text where GDI+'s DrawString puts it: lines of kLineHeight em stacked in the
// box by the vertical alignment, a near-aligned text one side margin in from the
// box's left, a far-aligned one from its right.
void SvgOut::TextLines(const TextItem& t, const std::string& text, float x, float y, float w, float h,
                       Align hAlign) {
  const float em = t.sizePx;
  const std::vector<std::string> lines = layout::SplitLines(text);
  const float block = float(std::max<size_t>(lines.size(), 1)) * kLineHeight * em;
  const float top = t.vAlign == Align::Left    ? y
                    : t.vAlign == Align::Right ? y + h - block
                                               : y + (h - block) / 2;
  const float ax = hAlign == Align::Left    ? x + kSideMargin * em
                   : hAlign == Align::Right ? x + w - kSideMargin * em
                                            : x + w / 2;
  out_ += "<text xml:space=\"preserve\"";
  Num("x", ax);
  Num("y", top + kAscent * em);
  out_ += hAlign == Align::Left    ? " text-anchor=\"start\""
          : hAlign == Align::Right ? " text-anchor=\"end\""
                                   : " text-anchor=\"middle\"";
  Attr("font-family", FontFamily(scene_.font));
  Num("font-size", em);
  if (t.fontStyle & 1) out_ += " font-weight=\"bold\"";
  if (t.fontStyle & 2) out_ += " font-style=\"italic\"";
  if (t.fontStyle & 4) out_ += " text-decoration=\"underline\"";
  Attr("fill", Hex(t.color));
  if (Alpha(t.color) != 255) Num("fill-opacity", Opacity(t.color));
  out_ += '>';
  for (size_t i = 0; i < lines.size(); ++i) {
    out_ += "<tspan";
    Num("x", ax);
    if (i) Num("dy", kLineHeight * em);
    out_ += '>' + XmlEscape(lines[i]) + "</tspan>";
  }
  out_ += "</text>\n";
}

// A text cut to its box's width with an ellipsis, by the layout's measure of the
// widest the faces draw it: a viewer draws with its own fonts, which may not be the
// chart's.
std::string Fitted(const TextItem& t, layout::TextFace face, Align& hAlign) {
  const float room = t.box.w - 2 * kSideMargin * t.sizePx;
  const auto width = [&](const std::string& s) { return layout::TextExtent(s, t.sizePx, t.fontStyle, face); };
  if (!t.ellipsis || t.rotated || width(t.text) <= room) return t.text;
  std::vector<size_t> starts;  // where each character begins
  for (size_t i = 0; i < t.text.size(); ++i)
    if ((static_cast<unsigned char>(t.text[i]) & 0xC0) != 0x80) starts.push_back(i);
  size_t keep = starts.size();
  while (keep > 0 && width(t.text.substr(0, starts[keep - 1]) + "\u2026") > room) --keep;
  std::string cut = keep > 0 ? t.text.substr(0, starts[keep - 1]) : std::string();
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  hAlign = Align::Left;
  return cut + "\u2026";
}

void SvgOut::Text(const TextItem& t) {
  if (t.text.empty() || !(t.sizePx > 0)) return;
  Align h = t.hAlign;
  const std::string text = Fitted(t, layout::TextFace::Any, h);
  if (t.angle != 0) {
    // Turned round the anchor the renderer turns it round; SVG's rotate() turns clockwise
    // on its y-down page, as GDI+ does, so the angle is negated the same way.
    const float px = h == Align::Left ? t.box.x : h == Align::Right ? t.box.Right() : t.box.x + t.box.w / 2;
    const float py = t.box.y + t.box.h / 2;
    out_ += "<g transform=\"translate(" + SvgNumber(px) + ' ' + SvgNumber(py) + ") rotate(" +
            SvgNumber(-t.angle) + ")\">";
    TextLines(t, text, t.box.x - px, t.box.y - py, t.box.w, t.box.h, h);
    out_ += "</g>\n";
    return;
  }
  if (!t.rotated) {
    TextLines(t, text, t.box.x, t.box.y, t.box.w, t.box.h, h);
    return;
  }
  // Read from bottom to top: the box turned a quarter anticlockwise round its centre.
  out_ += "<g transform=\"translate(" + SvgNumber(t.box.x + t.box.w / 2) + ' ' +
          SvgNumber(t.box.y + t.box.h / 2) + ") rotate(-90)\">";
  TextLines(t, text, -t.box.h / 2, -t.box.w / 2, t.box.h, t.box.w, h);
  out_ += "</g>\n";
}

void SvgOut::Image(const ImageItem& im) {
  SvgPicture pic;
  if (im.box.Empty() || !pictures_ || !pictures_(im.path, pic) || pic.bytes.empty() || pic.mime.empty())
    return;
  const std::string uri = "data:" + pic.mime + ";base64," + Base64(pic.bytes);
  if (!im.tiled || pic.width <= 0 || pic.height <= 0) {
    out_ += "<image preserveAspectRatio=\"none\"";
    Box(im.box);
    out_ += " xlink:href=\"" + uri + "\"/>\n";
    return;
  }
  // Tiles of the picture's own size from the box's top-left corner.
  const std::string id = NextId('p');
  out_ += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\"";
  Num("x", im.box.x);
  Num("y", im.box.y);
  Num("width", pic.width);
  Num("height", pic.height);
  out_ += "><image preserveAspectRatio=\"none\"";
  Num("width", pic.width);
  Num("height", pic.height);
  out_ += " xlink:href=\"" + uri + "\"/></pattern>\n<rect";
  Box(im.box);
  out_ += " fill=\"url(#" + id + ")\"/>\n";
}

// The code point of the UTF-8 sequence at s[i] and its length; length 0 for an
// invalid sequence (a stray continuation byte, an overlong form, a surrogate).
char32_t DecodeUtf8(const std::string& s, size_t i, size_t& len) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  len = 0;
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(i + k) & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  len = n;
  return cp;
}

}  // namespace

std::string SceneToSvg(const Scene& s, const SvgPictureSource& pictures) {
  return SvgOut(s, pictures).Document();
}

std::string SniffPictureMime(const std::string& b) {
  if (b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "image/png";
  if (b.size() >= 3 && b.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
  if (b.size() >= 6 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) return "image/gif";
  return {};
}

std::string Base64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::string SvgNumber(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string XmlEscape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t len = 0;
    const char32_t cp = DecodeUtf8(s, i, len);
    if (len == 0) {
      ++i;  // an invalid byte
      continue;
    }
    const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp != 0xFFFE && cp != 0xFFFF);
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (allowed) out.append(s, i, len);
        break;
    }
    i += len;
  }
  return out;
}

}  // namespace rmc
