#include "winlib/Gdi.h"

#include <algorithm>

#include "winlib/WideText.h"

namespace winlib {

uint32_t ColorToRGB(uint32_t color) { return (color & 0x80000000u) ? GetSysColor(int(color & 0xFF)) : color; }

namespace {
// The face of the stock GUI font, used when a font names none.
std::wstring DefaultFace() {
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  return lf.lfFaceName;
}
}  // namespace

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = desc_.Height;
    lf.lfWeight = desc_.Weight;
    lf.lfItalic = desc_.Italic;
    lf.lfUnderline = desc_.Underline;
    lf.lfStrikeOut = desc_.StrikeOut;
    lf.lfCharSet = desc_.CharSet;
    lf.lfQuality = desc_.Quality;
    // The face name is UTF-8 like every text above this layer.
    const std::wstring face = desc_.Name.empty() ? DefaultFace() : Wide(desc_.Name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    handle_.reset(CreateFontIndirectW(&lf));
    ++made_;
  }
  return handle_.get();
}

void TFont::Update(const TFontDesc& d, bool newHandle) {
  desc_ = d;
  // The old handle lives until the owner has been given the new one: a
  // window must never hold a deleted HFONT, even between two messages.
  TFontHandle old;
  if (newHandle) {
    old = std::move(handle_);
    if (changed_) Handle();
  }
  if (changed_) changed_(owner_, *this);
}

void TFont::Assign(const TFontDesc& d) { Update(d, true); }

void TFont::SetName(const std::string& name) {
  TFontDesc d = desc_;
  d.Name = name;
  Update(d, true);
}
void TFont::SetHeight(int32_t h) {
  TFontDesc d = desc_;
  d.Height = h;
  Update(d, true);
}
void TFont::SetWeight(int32_t w) {
  TFontDesc d = desc_;
  d.Weight = w;
  Update(d, true);
}
void TFont::SetCharSet(uint8_t cs) {
  TFontDesc d = desc_;
  d.CharSet = cs;
  Update(d, true);
}
void TFont::SetQuality(uint8_t q) {
  TFontDesc d = desc_;
  d.Quality = q;
  Update(d, true);
}
void TFont::SetColor(uint32_t c) {
  TFontDesc d = desc_;
  d.Color = c;
  Update(d, false);
}

uint8_t TFont::Style() const {
  return uint8_t((desc_.Weight >= FW_BOLD ? 1 : 0) | (desc_.Italic ? 2 : 0) | (desc_.Underline ? 4 : 0) |
                 (desc_.StrikeOut ? 8 : 0));
}

void SetFontStyle(TFont& font, uint8_t style) {
  TFontDesc d = font.Desc();
  if (style & 1)
    d.Weight = std::max<int32_t>(d.Weight, FW_BOLD);
  else if (d.Weight >= FW_BOLD)
    d.Weight = 0;
  d.Italic = (style & 2) != 0;
  d.Underline = (style & 4) != 0;
  d.StrikeOut = (style & 8) != 0;
  const TFontDesc& c = font.Desc();
  if (d.Weight == c.Weight && d.Italic == c.Italic && d.Underline == c.Underline &&
      d.StrikeOut == c.StrikeOut)
    return;
  font.Update(d, true);
}

}  // namespace winlib
