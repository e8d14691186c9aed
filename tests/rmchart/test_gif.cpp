// The library's GIF writer, read back by another decoder (ImageMagick's convert, a
// host program): pictures of few colours come back exactly, pictures of many colours
// (gradients, noise) close to their pixels, at sizes that fill the LZW table many
// times over and at the smallest sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "rmchart/render/Gif.h"

namespace {

std::string TempPath(const std::string& name) { return std::string(RMC_TEST_TMP) + "/" + name; }

// The GIF decoded by ImageMagick as 0x00RRGGBB pixels, with its size; false when it
// cannot read the file.
bool Decode(const std::string& gif, int& w, int& h, std::vector<uint32_t>& px) {
  const std::string path = TempPath("decode.gif");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << gif;
  std::FILE* size = popen(("identify -format '%w %h' '" + path + "' 2>/dev/null").c_str(), "r");
  if (!size) return false;
  const bool sized = std::fscanf(size, "%d %d", &w, &h) == 2;
  if (pclose(size) != 0 || !sized) return false;
  std::FILE* raw = popen(("convert '" + path + "' -depth 8 rgb:- 2>/dev/null").c_str(), "r");
  if (!raw) return false;
  std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3 + 1);
  const size_t n = std::fread(rgb.data(), 1, rgb.size(), raw);
  if (pclose(raw) != 0 || n != rgb.size() - 1) return false;
  px.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  return true;
}

int Channel(uint32_t c, int shift) { return int(c >> shift & 0xFF); }
int Distance(uint32_t a, uint32_t b) {
  return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
         std::abs(Channel(a, 0) - Channel(b, 0));
}

struct Picture {
  const char* what;
  int w, h;
  std::vector<uint32_t> px;
  int maxDistance;   // at most this far from its pixel (sum of the three channels)
  double meanLimit;  // and at most this far on average
};

std::vector<Picture> Pictures() {
  std::vector<Picture> out;
  std::mt19937 rng(26);
  auto make = [&](const char* what, int w, int h, int maxDistance, double mean, auto colour) {
    Picture p{what, w, h, {}, maxDistance, mean};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.px.push_back(colour(x, y) | 0xFF000000u);
    out.push_back(std::move(p));
  };
  make("one pixel", 1, 1, 0, 0, [](int, int) { return 0x123456u; });
  make("one colour, a row", 700, 1, 0, 0, [](int, int) { return 0xFFFFFFu; });
  // Many repeats: the code table fills and is cleared again and again.
  make("two colours in stripes", 640, 480, 0, 0,
       [](int x, int y) { return (x / 3 + y) % 2 ? 0xFF0000u : 0x0000FFu; });
  const uint32_t kPalette[] = {0x000000, 0xFFFFFF, 0x3CB371, 0xDC143C,
                               0x483D8B, 0xF0F0F0, 0x808080, 0xA0A0A0};
  make("eight colours at random (256 in all: exact)", 300, 200, 0, 0, [&](int x, int y) {
    return (x * 7 + y * 13) % 256 < 8 ? kPalette[(x + y) % 8] : uint32_t((x * 7 + y * 13) % 256);
  });
  make("a three-channel gradient", 256, 256, 32, 14,
       [](int x, int y) { return uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) / 2); });
  std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFF);
  make("noise of every colour", 120, 90, 120, 45, [&](int, int) { return any(rng); });
  return out;
}

TEST(Gif, PicturesReadBackByAnotherDecoder) {
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(p.what);
    const std::string gif = rmc::EncodeGif(p.px.data(), p.w, p.h);
    ASSERT_EQ(gif.substr(0, 6), "GIF89a");
    int w = 0, h = 0;
    std::vector<uint32_t> back;
    ASSERT_TRUE(Decode(gif, w, h, back));
    ASSERT_EQ(w, p.w);
    ASSERT_EQ(h, p.h);
    int worst = 0;
    double sum = 0;
    for (size_t i = 0; i < back.size(); ++i) {
      const int d = Distance(back[i], p.px[i]);
      worst = std::max(worst, d);
      sum += d;
    }
    std::printf("[   INFO   ] %s: worst %d, mean %.2f\n", p.what, worst, sum / double(back.size()));
    EXPECT_LE(worst, p.maxDistance);
    EXPECT_LE(sum / double(back.size()), p.meanLimit);
  }
}

// The quantizer keeps up to 256 colours exactly and never gives more than 256.
TEST(Gif, AtMost256ColoursAreKeptExactly) {
  std::vector<uint32_t> px;
  for (uint32_t i = 0; i < 256; ++i) px.push_back(0xFF000000u | i * 0x010203u);
  rmc::Indexed q = rmc::Quantize(px.data(), px.size());
  ASSERT_EQ(q.palette.size(), 256u);
  for (size_t i = 0; i < px.size(); ++i) EXPECT_EQ(q.palette[q.index[i]], px[i] & 0xFFFFFFu);
  px.push_back(0xFF000000u | 0xABCDEFu);
  q = rmc::Quantize(px.data(), px.size());
  EXPECT_LE(q.palette.size(), 256u);
}

TEST(Gif, SizesGifCannotHoldGiveNoFile) {
  const uint32_t px = 0;
  EXPECT_EQ(rmc::EncodeGif(&px, 0, 1), "");
  EXPECT_EQ(rmc::EncodeGif(&px, 1, 0), "");
  EXPECT_EQ(rmc::EncodeGif(&px, 65536, 1), "");
}

}  // namespace
