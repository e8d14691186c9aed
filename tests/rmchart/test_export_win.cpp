// Pictures that leave the library: every sample recorded as an EMF+ metafile and
// played back with GDI+ looks like its rendering; a file's extension picks its
// format in any case; SVG documents embed the chart's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "rmchart/format/ChartFile.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/render/Export.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

// gdiplus.h uses min and max, which NOMINMAX removes from windows.h.
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "tests/rmchart/SampleFiles.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Slurp;

rmc::Chart Sample(const std::string& name) {
  rmc::Chart c;
  std::string why;
  EXPECT_EQ(rmc::LoadChartFile(std::string(RMC_SAMPLES_DIR) + "/" + name, c, &why), RMC_OK) << why;
  return c;  // its picture is read beside it, in the samples' folder
}

// The metafile drawn by GDI+ into a bitmap of the chart's size, as 0xAARRGGBB rows.
std::vector<uint32_t> PlayBack(HENHMETAFILE emf, int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
  Gdiplus::Metafile file(emf, FALSE);
  Gdiplus::Bitmap bmp(w, h, w * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px.data()));
  {
    Gdiplus::Graphics g(&bmp);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    EXPECT_EQ(g.DrawImage(&file, 0, 0, w, h), Gdiplus::Ok);
  }
  return px;
}

// Keeps a played-back picture beside the test's other output, for a look when a
// comparison fails.
void Keep(std::vector<uint32_t> px, int w, int h, const std::string& name) {
  UINT count = 0, bytes = 0;
  Gdiplus::GetImageEncodersSize(&count, &bytes);
  std::vector<BYTE> buf(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  Gdiplus::GetImageEncoders(count, bytes, codecs);
  for (UINT i = 0; i < count; ++i)
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      Gdiplus::Bitmap bmp(w, h, w * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px.data()));
      std::wstring path;
      for (char ch : std::string(RMC_TEST_TMP) + "/" + name) path += wchar_t(static_cast<unsigned char>(ch));
      bmp.Save(path.c_str(), &codecs[i].Clsid, nullptr);
    }
}

// How far apart two pictures are: the share of pixels whose colours differ by more
// than a quarter in some channel, after a 3 x 3 box blur of both (edges drawn half
// a pixel apart by two drawing roads then count for little, a missing shape does).
double FarShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h) {
  auto blurred = [&](const std::vector<uint32_t>& p, int x, int y, int shift) {
    int sum = 0, n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
        sum += int(p[size_t(yy) * size_t(w) + size_t(xx)] >> shift & 0xFF);
        ++n;
      }
    return sum / n;
  };
  size_t apart = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int shift : {0, 8, 16, 24})
        if (std::abs(blurred(a, x, y, shift) - blurred(b, x, y, shift)) > 64) {
          ++apart;
          break;
        }
  return double(apart) / double(size_t(w) * size_t(h));
}

// Played back, the samples differ from their rendering in at most 0.4 % of their
// pixels; without their texts, in 1.6 % or more.
constexpr double kTolerance = 0.008;

class EmfSamples : public ::testing::TestWithParam<const char*> {};

TEST_P(EmfSamples, PlayBackLikeTheirRendering) {
  const rmc::Chart c = Sample(GetParam());
  rmc::Canvas canvas;
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  const std::vector<uint32_t> rendered(canvas.Bits(), canvas.Bits() + size_t(c.width) * size_t(c.height));
  HENHMETAFILE emf = rmc::RecordEmf(rmc::LayoutChart(c).scene);
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(emf, sizeof header, &header), 0u);
  EXPECT_EQ(header.dSignature, DWORD(ENHMETA_SIGNATURE));
  const std::vector<uint32_t> played = PlayBack(emf, c.width, c.height);
  DeleteEnhMetaFile(emf);
  Keep(played, c.width, c.height, std::string("emf-played-") + GetParam() + ".png");
  EXPECT_LT(FarShare(rendered, played, c.width, c.height), kTolerance) << GetParam();
  // The comparison sees a fault: the same scene recorded without its texts differs.
  rmc::Scene textless = rmc::LayoutChart(c).scene;
  std::erase_if(textless.items,
                [](const rmc::SceneItem& i) { return std::holds_alternative<rmc::TextItem>(i); });
  HENHMETAFILE other = rmc::RecordEmf(textless);
  ASSERT_NE(other, nullptr);
  const std::vector<uint32_t> changed = PlayBack(other, c.width, c.height);
  DeleteEnhMetaFile(other);
  EXPECT_GT(FarShare(rendered, changed, c.width, c.height), kTolerance) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(All, EmfSamples, ::testing::ValuesIn(samples::kFiles), samples::TestName);

struct NamedFormat {
  const char* name;
  rmc::PictureKind kind;
  std::string magic;  // the file's first bytes
  size_t at = 0;      // where they stand
};

TEST(Export, TheExtensionPicksTheFormatInAnyCase) {
  const NamedFormat cases[] = {
      {"chart.svg", rmc::PictureKind::Svg, "<?xml"},
      {"CHART.SVG", rmc::PictureKind::Svg, "<?xml"},
      {"chart.Emf", rmc::PictureKind::Emf, " EMF", 40},
      {"chart.png", rmc::PictureKind::Raster, "\x89PNG"},
      {"chart.jpeg", rmc::PictureKind::Raster, "\xFF\xD8\xFF"},
      {"chart.bmp", rmc::PictureKind::Raster, "BM"},
      {"chart.svg.txt", rmc::PictureKind::Raster, "\x89PNG"},  // every other name: PNG
      {"dir.svg/chart", rmc::PictureKind::Raster, "\x89PNG"},
  };
  const rmc::Chart c = Sample("Barras_TelaAlarmes.rmc");
  rmc::Canvas canvas;
  ASSERT_EQ(canvas.Render(c), RMC_OK);
  CreateDirectoryA((std::string(RMC_TEST_TMP) + "/dir.svg").c_str(), nullptr);
  for (const NamedFormat& f : cases) {
    EXPECT_EQ(rmc::PictureKindOfName(f.name), f.kind) << f.name;
    const std::string path = std::string(RMC_TEST_TMP) + "/" + f.name;
    ASSERT_EQ(rmc::WritePicture(c, 96, canvas, path), RMC_OK) << f.name;
    EXPECT_EQ(Slurp(path).substr(f.at, f.magic.size()), f.magic) << f.name;
  }
}

TEST(Export, SvgEmbedsTheChartsPicture) {
  const rmc::Chart c = Sample("MyChart.rmc");
  ASSERT_EQ(c.pictureFile, std::string(RMC_SAMPLES_DIR) + "/paper.jpg");
  ASSERT_TRUE(rmc::PictureLoads(*c.pictureFile));
  const std::string svg = rmc::SvgOfScene(rmc::LayoutChart(c).scene);
  const std::string jpeg = Slurp(*c.pictureFile);
  EXPECT_NE(svg.find("data:image/jpeg;base64," + rmc::Base64(jpeg) + "\""), std::string::npos);
  // A picture that is gone leaves only the chart.
  rmc::Chart gone = c;
  gone.pictureFile = std::string(RMC_TEST_TMP) + "/no-such-picture.jpg";
  EXPECT_EQ(rmc::SvgOfScene(rmc::LayoutChart(gone).scene).find("<image"), std::string::npos);
}

}  // namespace
