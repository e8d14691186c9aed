// Gif: pixels as a GIF89a picture, written by the library itself (Wine's GDI+ GIF
// encoder writes a 24-byte file without a colour table or an image for a 32-bit
// bitmap and reports success). A picture of at most 256 colours keeps them exactly;
// one of more (gradients, antialiased edges) gets the 256 colours of a median cut of
// its colours, each pixel the nearest of them. The image data is LZW-coded as GIF
// codes it (variable code width up to 12 bits, a clear code when the table is full).
// Portable: no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rmc {

// The colours of a picture of 0x??RRGGBB pixels (the top byte is not read) as at most
// 256 palette entries (0x00RRGGBB) and an index a pixel.
struct Indexed {
  std::vector<uint32_t> palette;
  std::vector<uint8_t> index;
};
Indexed Quantize(const uint32_t* pixels, size_t count);

// The GIF LZW code stream (without the sub-block framing) of indexes of codeSize bits.
std::string LzwEncode(const std::vector<uint8_t>& index, int codeSize);

// A GIF89a file of the w x h opaque pixels (rows top down, w a row); empty when w or h
// is not 1..65535, which GIF cannot hold.
std::string EncodeGif(const uint32_t* pixels, int w, int h);

}  // namespace rmc
