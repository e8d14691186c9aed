// The chart that the chart components make at start-up, built through the API with
// the same calls and values, for the layout, format and rendering tests.
#pragma once

#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/rmchart.h"

namespace demo {

constexpr int kId = 10001;
constexpr int kWidth = 525, kHeight = 475;
constexpr rmc::Color kBarColor = 0x0047DDF8;
constexpr rmc::Color kCadetBlue = 0xFF5F9EA0;

inline std::vector<double> Values() {
  std::vector<double> v(100);
  for (size_t i = 0; i < v.size(); ++i) v[i] = double((i * 37 + 11) % 101);
  return v;
}

inline std::string Labels() {
  std::string s;
  for (int i = 1; i <= 100; ++i) s += "Label" + std::to_string(i) + "*";
  return s;
}

// Makes the start-up chart with id kId (no window); returns the first failing result.
inline int Make(const char* axisCaption = "Line one\r\nline two") {
  using namespace rmc::api;
  int e = 0;
  auto step = [&](int r) {
    if (e == 0) e = r;
  };
  step(CreateChart(nullptr, kId, 0, 0, kWidth, kHeight, 0, 3, 0, "", "Tahoma", 1, 0));
  RMC_REGIONRECORD region{};
  region.left = 5;
  region.top = 5;
  region.width = kWidth - 10;
  region.height = 14 + 10;
  step(AddRegionI(kId, &region));
  RMC_CAPTIONRECORD caption{};
  caption.bgColor = 0xFFFFFFFE;
  caption.textColor = 0x808000;
  caption.fontSize = 14;
  caption.alignment = 1;
  step(AddCaptionI(kId, 1, &caption));
  step(SetCaptionText(kId, 1, "Numbra RMChart demo chart"));
  step(AddRegion(kId, 10, 35, -5, -5, "Numbra buider software sreate RMChart", 0));
  step(AddGrid(kId, 2, kCadetBlue, 1, 0, 0, 0, 0, 0));
  step(AddDataAxis(kId, 2, 4, 0.0, 100.0, 11, 8, 0, 0xFFFFFF, 3, 0, "", axisCaption, "", 0));
  step(AddLabelAxis(kId, 2, "", 1, 7, 5, 8, 0, 0, 0xFFFFFF, 3, ""));
  std::vector<double> values = Values();
  step(AddBarSeries(kId, 2, values.data(), 100, 1, 7, 0, 0, 1, 1, 1, 1, 0));
  step(SetSeriesDataRange(kId, 2, 1, 0, 7));
  std::vector<rmc::Color> colors(100, kBarColor);
  step(SetSingleBarColors(kId, 2, colors.data(), 7));
  step(SetLaxLabels(kId, 2, Labels().c_str()));
  step(SetLaxLabelsRange(kId, 2, 0, 7));
  step(SetCtrlSize(kId, kWidth, kHeight, 0, 1));
  step(Draw(kId));
  return e;
}

}  // namespace demo
