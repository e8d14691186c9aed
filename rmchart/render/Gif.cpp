#include "render/Gif.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace rmc {

namespace {

constexpr size_t kColours = 256;

// An exact palette when the picture has at most 256 colours; false when it has more.
bool ExactColours(const uint32_t* pixels, size_t count, Indexed& out) {
  std::unordered_map<uint32_t, uint8_t> seen;
  out.index.resize(count);
  uint32_t last = 0;
  uint8_t lastIndex = 0;
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = pixels[i] & 0xFFFFFFu;
    if (!any || c != last) {
      auto it = seen.find(c);
      if (it == seen.end()) {
        if (seen.size() == kColours) return false;
        it = seen.emplace(c, uint8_t(seen.size())).first;
        out.palette.push_back(c);
      }
      last = c;
      lastIndex = it->second;
      any = true;
    }
    out.index[i] = lastIndex;
  }
  return true;
}

// 5 bits a channel: the median cut sorts and splits these cells.
uint32_t Cell(uint32_t c) { return (c >> 9 & 0x7C00u) | (c >> 6 & 0x3E0u) | (c >> 3 & 0x1Fu); }
int Channel(uint32_t cell, int ch) { return int(cell >> (10 - 5 * ch) & 0x1Fu); }

struct Box {
  size_t begin, end;  // cells[begin, end)
  int range = 0, channel = 0;
};

// The widest channel of the cells of a box and its range.
void Measure(const std::vector<uint32_t>& cells, Box& b) {
  b.range = -1;
  for (int ch = 0; ch < 3; ++ch) {
    int lo = 31, hi = 0;
    for (size_t i = b.begin; i < b.end; ++i)
      lo = std::min(lo, Channel(cells[i], ch)), hi = std::max(hi, Channel(cells[i], ch));
    if (hi - lo > b.range) b.range = hi - lo, b.channel = ch;
  }
}

// Median cut: the populated cells split, box by box along its widest channel at the
// median of its pixels, into at most 256 boxes; each box's colour is its pixels' mean.
void MedianCut(const uint32_t* pixels, size_t count, Indexed& out) {
  std::vector<uint32_t> hist(32768, 0);
  std::vector<std::array<uint64_t, 3>> sums(32768, {0, 0, 0});
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = pixels[i], k = Cell(c);
    ++hist[k];
    sums[k][0] += c >> 16 & 0xFF, sums[k][1] += c >> 8 & 0xFF, sums[k][2] += c & 0xFF;
  }
  std::vector<uint32_t> cells;
  for (uint32_t k = 0; k < 32768; ++k)
    if (hist[k]) cells.push_back(k);
  std::vector<Box> boxes{Box{0, cells.size()}};
  Measure(cells, boxes[0]);
  while (boxes.size() < kColours) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return (a.end - a.begin > 1 ? a.range : -1) < (b.end - b.begin > 1 ? b.range : -1);
    });
    if (widest->end - widest->begin < 2) break;
    Box b = *widest;
    std::sort(cells.begin() + std::ptrdiff_t(b.begin), cells.begin() + std::ptrdiff_t(b.end),
              [&](uint32_t x, uint32_t y) { return Channel(x, b.channel) < Channel(y, b.channel); });
    uint64_t total = 0, half = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += hist[cells[i]];
    size_t split = b.begin + 1;
    for (size_t i = b.begin; i + 1 < b.end; ++i) {
      half += hist[cells[i]];
      split = i + 1;
      if (2 * half >= total) break;
    }
    Box lo{b.begin, split}, hi{split, b.end};
    Measure(cells, lo);
    Measure(cells, hi);
    *widest = lo;
    boxes.push_back(hi);
  }
  std::vector<uint8_t> boxOf(32768, 0);
  for (size_t n = 0; n < boxes.size(); ++n) {
    uint64_t px = 0, r = 0, g = 0, b = 0;
    for (size_t i = boxes[n].begin; i < boxes[n].end; ++i) {
      const uint32_t k = cells[i];
      boxOf[k] = uint8_t(n);
      px += hist[k], r += sums[k][0], g += sums[k][1], b += sums[k][2];
    }
    const uint64_t half = px / 2;
    out.palette.push_back(uint32_t((r + half) / px) << 16 | uint32_t((g + half) / px) << 8 |
                          uint32_t((b + half) / px));
  }
  out.index.resize(count);
  for (size_t i = 0; i < count; ++i) out.index[i] = boxOf[Cell(pixels[i])];
}

void Put16(std::string& s, int v) {
  s += char(v & 0xFF);
  s += char(v >> 8 & 0xFF);
}

}  // namespace

Indexed Quantize(const uint32_t* pixels, size_t count) {
  Indexed out;
  if (ExactColours(pixels, count, out)) return out;
  out = Indexed{};
  MedianCut(pixels, count, out);
  return out;
}

std::string LzwEncode(const std::vector<uint8_t>& index, int codeSize) {
  const int clear = 1 << codeSize, end = clear + 1;
  // child[code * 256 + byte]: the code of that string followed by that byte (0: none yet;
  // no string's code is 0, which is a single index's).
  std::vector<uint16_t> child(size_t(4096) * 256, 0);
  std::string out;
  uint32_t acc = 0;
  int bits = 0, width = codeSize + 1, last = end;
  auto put = [&](int code) {
    acc |= uint32_t(code) << bits;
    bits += width;
    while (bits >= 8) {
      out += char(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  };
  put(clear);
  int cur = -1;
  for (uint8_t b : index) {
    if (cur < 0) {
      cur = b;
      continue;
    }
    uint16_t& next = child[size_t(cur) * 256 + b];
    if (next) {
      cur = next;
      continue;
    }
    put(cur);
    next = uint16_t(++last);
    // The decoder, one entry behind, widens its codes at the same code.
    if (last >= (1 << width)) ++width;
    if (last == 4095) {
      put(clear);
      std::fill(child.begin(), child.end(), 0);
      width = codeSize + 1;
      last = end;
    }
    cur = b;
  }
  if (cur >= 0) put(cur);
  put(end);
  if (bits > 0) out += char(acc & 0xFF);
  return out;
}

std::string EncodeGif(const uint32_t* pixels, int w, int h) {
  if (w < 1 || h < 1 || w > 65535 || h > 65535) return {};
  const Indexed q = Quantize(pixels, size_t(w) * size_t(h));
  std::string s = "GIF89a";
  Put16(s, w);
  Put16(s, h);
  s += char(0xF7);  // a global colour table of 256 entries, 8 bits a primary
  s += '\0';        // background: entry 0
  s += '\0';        // square pixels
  for (size_t i = 0; i < kColours; ++i) {
    const uint32_t c = i < q.palette.size() ? q.palette[i] : 0;
    s += char(c >> 16 & 0xFF);
    s += char(c >> 8 & 0xFF);
    s += char(c & 0xFF);
  }
  s += ',';  // the image: at 0, 0, the whole screen, no local table, not interlaced
  Put16(s, 0);
  Put16(s, 0);
  Put16(s, w);
  Put16(s, h);
  s += '\0';
  s += char(8);  // LZW minimum code size
  const std::string data = LzwEncode(q.index, 8);
  for (size_t i = 0; i < data.size(); i += 255) {
    const size_t n = std::min<size_t>(255, data.size() - i);
    s += char(n);
    s.append(data, i, n);
  }
  s += '\0';  // the end of the image's blocks
  s += ';';   // trailer
  return s;
}

}  // namespace rmc
