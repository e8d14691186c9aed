// Pictures written through the API show the chart as it is when they are written:
// after a change without RMC_DRAW, the PNG, the GIF, the SVG and the EMF all show the
// change (the raster formats used to hold the last rendering while the vector ones laid
// out the model). The GIF is read back by GDI+'s decoder against the PNG.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <objidl.h>

#include <algorithm>
#include <string>
#include <vector>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "rmchart/api/ChartWindow.h"
#include "rmchart/rmchart.h"
#include "tests/rmchart/Pixels.h"
#include "tests/support/FileText.h"

namespace {

using testfiles::Slurp;

// A file of the case: the two cases run side by side under CTest, each with files of its own.
std::string Out(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string param =
      info && info->value_param() && std::string(info->value_param()) == "true" ? "win" : "mem";
  return std::string(RMC_TEST_TMP) + "/outputs-" + param + "-" + name;
}

// A picture file decoded by GDI+ as 0xAARRGGBB pixels.
std::vector<uint32_t> Decode(const std::string& path, int& w, int& h) {
  std::wstring wide(path.begin(), path.end());
  Gdiplus::Bitmap bmp(wide.c_str());
  w = int(bmp.GetWidth());
  h = int(bmp.GetHeight());
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  Gdiplus::Rect all(0, 0, w, h);
  Gdiplus::BitmapData data{};
  if (w == 0 || bmp.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    return {};
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride), w,
                px.data() + size_t(y) * size_t(w));
  bmp.UnlockBits(&data);
  return px;
}

class Outputs : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    rmc::InstallWinPlatform();
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&token, &in, nullptr);
  }
  void SetUp() override {
    if (GetParam()) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"RmcOutputsParent";
      RegisterClassW(&wc);
      parent = CreateWindowW(L"RmcOutputsParent", L"outputs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                             560, nullptr, nullptr, wc.hInstance, nullptr);
      ASSERT_NE(parent, nullptr);
    }
  }
  void TearDown() override {
    RMC_DELETECHART(kId);
    if (parent) DestroyWindow(parent);
  }
  static constexpr int kId = 31;
  static ULONG_PTR token;
  HWND parent = nullptr;
};

ULONG_PTR Outputs::token = 0;

TEST_P(Outputs, EveryFormatShowsTheChartAsItIsWhenWritten) {
  const std::string sample = std::string(RMC_SAMPLES_DIR) + "/Barras_Agrupadas.rmc";
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(parent, kId, 0, 0, 0, sample.c_str()), RMC_OK);
  ASSERT_EQ(RMC_DRAW(kId), RMC_OK);
  ASSERT_EQ(RMC_WRITEIMAGE(kId, Out("before.png").c_str()), RMC_OK);
  ASSERT_EQ(RMC_WRITEIMAGE(kId, Out("before.svg").c_str()), RMC_OK);
  // A change without RMC_DRAW, then every format at once.
  const double values[] = {90, 5, 60, 30, 75, 10};
  ASSERT_EQ(RMC_SETSERIESDATA(kId, 2, 1, values, 6, 0), RMC_OK);
  for (const char* f : {"now.png", "now.gif", "now.svg", "now.emf"})
    ASSERT_EQ(RMC_WRITEIMAGE(kId, Out(f).c_str()), RMC_OK) << f;
  // The same change drawn, then written again.
  ASSERT_EQ(RMC_DRAW(kId), RMC_OK);
  ASSERT_EQ(RMC_WRITEIMAGE(kId, Out("drawn.png").c_str()), RMC_OK);
  ASSERT_EQ(RMC_WRITEIMAGE(kId, Out("drawn.svg").c_str()), RMC_OK);
  ASSERT_EQ(RMC_WRITEIMAGE(kId, Out("drawn.emf").c_str()), RMC_OK);
  EXPECT_TRUE(Slurp(Out("now.png")) != Slurp(Out("before.png")))
      << "the PNG shows the chart before the change";
  EXPECT_TRUE(Slurp(Out("now.svg")) != Slurp(Out("before.svg")));
  EXPECT_TRUE(Slurp(Out("now.png")) == Slurp(Out("drawn.png"))) << "the PNG is not the chart as it is";
  EXPECT_TRUE(Slurp(Out("now.svg")) == Slurp(Out("drawn.svg")));
  EXPECT_EQ(Slurp(Out("now.emf")).size(), Slurp(Out("drawn.emf")).size());
  // The GIF holds the PNG's pixels, each within the distance of its 256 colours.
  int pw = 0, ph = 0, gw = 0, gh = 0;
  const std::vector<uint32_t> png = Decode(Out("now.png"), pw, ph), gif = Decode(Out("now.gif"), gw, gh);
  ASSERT_EQ(gw, pw);
  ASSERT_EQ(gh, ph);
  ASSERT_FALSE(png.empty());
  size_t off = 0;
  for (size_t i = 0; i < png.size(); ++i) off += pixels::Dist(png[i] & 0xFFFFFF, gif[i] & 0xFFFFFF) > 48;
  EXPECT_LT(off, png.size() / 500);
}

INSTANTIATE_TEST_SUITE_P(WindowAndMemory, Outputs, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "InAWindow" : "Windowless";
                         });

}  // namespace
