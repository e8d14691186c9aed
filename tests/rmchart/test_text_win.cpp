// Texts of several scripts drawn with GDI+ under Wine: only the characters the chart's
// face lacks change face (Greek beside a Chinese character the prefix has no face for
// stays Greek, the Cyrillic stays in the face), and a character past U+FFFF is one
// character (one box where no face has it, not two). The SVG keeps every character for
// the viewer's own fallback.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Export.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

struct Ink {
  int w = 0, h = 0;
  std::vector<uint8_t> dark;  // 1 where a pixel is darker than mid-grey
};

// A 300 x 40 chart whose one region is a caption of text (bold 14 pt, black on white)
// at the alignment given, as drawn.
Ink Caption(const std::string& text, const char* align) {
  const std::string file =
      R"({"format":"rmchart","version":3,"chart":{"width":300,"height":40,"font":"Tahoma",)"
      R"("regions":[{"left":0,"top":0,"width":300,"height":40,"caption":{"text":")" +
      text + R"(","fontSize":14,"align":")" + align +
      R"(","background":"#FFFFFFFF","textColor":"#FF000000"}}]}})";
  rmc::Chart c;
  std::string why;
  EXPECT_EQ(rmc::ReadChartText(file, c, &why), RMC_OK) << why;
  rmc::Canvas canvas;
  EXPECT_EQ(canvas.Render(c), RMC_OK);
  GdiFlush();
  Ink ink{canvas.Width(), canvas.Height(), {}};
  for (int i = 0; i < ink.w * ink.h; ++i) {
    const uint32_t p = canvas.Bits()[i];
    ink.dark.push_back(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128);
  }
  return ink;
}

// The columns [x0, x1) of b's ink, found in a within a shift of a few pixels: the least
// share of b's dark pixels there that a does not have at the same place (0 = the same).
double Unmatched(const Ink& a, const Ink& b, int x0, int x1) {
  size_t dark = 0;
  for (int y = 0; y < b.h; ++y)
    for (int x = x0; x < x1; ++x) dark += b.dark[size_t(y * b.w + x)];
  if (dark == 0) return 1;
  size_t best = dark;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      size_t off = 0;
      for (int y = 0; y < b.h; ++y)
        for (int x = x0; x < x1; ++x) {
          const int ax = x + dx, ay = y + dy;
          const bool there = ax >= 0 && ax < a.w && ay >= 0 && ay < a.h && a.dark[size_t(ay * a.w + ax)];
          off += b.dark[size_t(y * b.w + x)] != there;
        }
      best = std::min(best, off);
    }
  return double(best) / double(dark);
}

// The first and one past the last column with ink.
std::pair<int, int> Extent(const Ink& a) {
  int lo = a.w, hi = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.dark[size_t(y * a.w + x)]) lo = std::min(lo, x), hi = std::max(hi, x + 1);
  return {lo, hi};
}

TEST(TextFallback, OnlyTheCharactersTheFaceLacksChangeFace) {
  const std::string mixed = "Ωμέγα 漢 Привет";
  const Ink left = Caption(mixed, "left"), greek = Caption("Ωμέγα", "left");
  const Ink right = Caption(mixed, "right"), cyrillic = Caption("Привет", "right");
  const auto [g0, g1] = Extent(greek);
  const auto [c0, c1] = Extent(cyrillic);
  ASSERT_LT(g0, g1);
  ASSERT_LT(c0, c1);
  // The Greek drawn as beside nothing else (in the fallback face), not as boxes.
  EXPECT_LT(Unmatched(left, greek, g0, g1), 0.15);
  // The Cyrillic in the chart's own face, as alone.
  EXPECT_LT(Unmatched(right, cyrillic, c0, c1), 0.15);
}

TEST(TextFallback, ACharacterPastUffffIsOneCharacter) {
  // No face of the prefix has U+1F600 for GDI: one box, like one character no face has.
  const Ink pair = Caption("a😀b", "left"), one = Caption("a\u25A1b", "left"),
            two = Caption("a\u25A1\u25A1b", "left");
  EXPECT_EQ(pair.dark, one.dark);
  EXPECT_NE(pair.dark, two.dark);
}

TEST(TextFallback, SvgKeepsEveryCharacterForTheViewersFallback) {
  const std::string text = "Ωμέγα 漢 Привет 😀";
  rmc::Chart c;
  std::string why;
  ASSERT_EQ(rmc::ReadChartText(
                R"({"format":"rmchart","version":3,"chart":{"width":300,"height":40,"font":"Tahoma",)"
                R"("regions":[{"left":0,"top":0,"width":300,"height":40,"caption":{"text":")" +
                    text + R"("}}]}})",
                c, &why),
            RMC_OK)
      << why;
  const std::string svg = rmc::SvgOfScene(rmc::LayoutChart(c).scene);
  EXPECT_NE(svg.find(">" + text + "<"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"&apos;Tahoma&apos;, sans-serif\""), std::string::npos) << svg;
}

}  // namespace
