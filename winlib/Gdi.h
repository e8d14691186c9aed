// Owning wrappers for the GDI and USER handles the window layer makes, the
// font object of a window, and colour conversion.
//
// Classes in this file: TGdiHandle (HFONT, HBRUSH), TIconHandle, TWindowDC,
// TSelectObject, TFontDesc, TFont.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

namespace winlib {

// Owns one GDI object (DeleteObject once). Move only: a copy would delete twice.
template <class H>
class TGdiHandle {
 public:
  TGdiHandle() = default;
  explicit TGdiHandle(H h) : h_(h) {}
  TGdiHandle(const TGdiHandle&) = delete;
  TGdiHandle& operator=(const TGdiHandle&) = delete;
  TGdiHandle(TGdiHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  TGdiHandle& operator=(TGdiHandle&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  ~TGdiHandle() { reset(); }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void reset(H h = nullptr) {
    if (h_ && h_ != h) DeleteObject(h_);
    h_ = h;
  }

 private:
  H h_ = nullptr;
};
using TFontHandle = TGdiHandle<HFONT>;
using TBrushHandle = TGdiHandle<HBRUSH>;

// Owns an icon made by LoadIcon/CreateIcon* (DestroyIcon once; DestroyIcon on
// a shared resource icon is a harmless no-op).
class TIconHandle {
 public:
  TIconHandle() = default;
  explicit TIconHandle(HICON h) : h_(h) {}
  TIconHandle(const TIconHandle&) = delete;
  TIconHandle& operator=(const TIconHandle&) = delete;
  TIconHandle(TIconHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  TIconHandle& operator=(TIconHandle&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  ~TIconHandle() { reset(); }
  HICON get() const { return h_; }
  void reset(HICON h = nullptr) {
    if (h_ && h_ != h) DestroyIcon(h_);
    h_ = h;
  }

 private:
  HICON h_ = nullptr;
};

// A window's DC for the length of a scope (GetDC / ReleaseDC).
class TWindowDC {
 public:
  explicit TWindowDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  ~TWindowDC() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND wnd_;
  HDC dc_;
};

// Selects an object into a DC and puts the previous one back at scope end.
class TSelectObject {
 public:
  TSelectObject(HDC dc, HGDIOBJ obj) : dc_(dc), prev_(SelectObject(dc, obj)) {}
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  ~TSelectObject() {
    if (prev_) SelectObject(dc_, prev_);
  }

 private:
  HDC dc_;
  HGDIOBJ prev_;
};

// 32-bit window colour: top bit clear = 0x00BBGGRR, top bit set = system
// colour whose low byte is the GetSysColor index.
uint32_t ColorToRGB(uint32_t color);
constexpr uint32_t clBtnFace = 0xFF00000F;
constexpr uint32_t clWindow = 0xFF000005;

// Everything a font object is made from.
struct TFontDesc {
  std::string Name;    // face; empty = the default GUI font's face
  int32_t Height = 0;  // lfHeight
  int32_t Weight = 0;  // lfWeight; 0 = default
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  uint8_t CharSet = DEFAULT_CHARSET;
  uint8_t Quality = DEFAULT_QUALITY;
  uint32_t Color = 0;  // text colour (window colour format); not part of the HFONT
};

// A font object: its description and the HFONT made from it. Every change
// re-creates the handle and tells the owner (a window sends itself WM_SETFONT
// with the new handle before the old one is deleted).
class TFont {
 public:
  using TChanged = void (*)(void* owner, TFont& font);
  TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  const TFontDesc& Desc() const { return desc_; }
  // The handle, made on first request.
  HFONT Handle();
  bool HandleMade() const { return bool(handle_); }

  void Assign(const TFontDesc& d);  // one re-creation for all fields
  void SetName(const std::string& name);
  void SetHeight(int32_t h);
  void SetWeight(int32_t w);
  void SetCharSet(uint8_t cs);
  void SetQuality(uint8_t q);
  void SetColor(uint32_t c);  // no new handle; the owner repaints
  // Style bits as in TFontRec: 1 bold, 2 italic, 4 underline, 8 strike-out.
  uint8_t Style() const;

  void SetOwner(TChanged changed, void* owner) {
    changed_ = changed;
    owner_ = owner;
  }
  // How many HFONTs this object has made (for tests of re-creation).
  int HandlesMade() const { return made_; }

 private:
  friend void SetFontStyle(TFont& font, uint8_t style);
  void Update(const TFontDesc& d, bool newHandle);

  TFontDesc desc_;
  TFontHandle handle_;
  TChanged changed_ = nullptr;
  void* owner_ = nullptr;
  int made_ = 0;
};

// Applies style bits to a font: bit 0 bold (weight raised to at least 700;
// clear, a weight of 700 or more returns to the default 0), bit 1 italic,
// bit 2 underline, bit 3 strike-out. The handle is re-made only on a change.
void SetFontStyle(TFont& font, uint8_t style);

}  // namespace winlib
