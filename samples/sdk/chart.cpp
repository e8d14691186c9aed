// chart.cpp - the C++ interface, rmchart.hpp: a chart object that owns its chart,
// data from standard containers, failures as exceptions in the library's words.
// Bars of two series with a line over them, then a call that fails on purpose.
//   chart.exe [OUT.png]
#include <array>
#include <cstdio>
#include <vector>

#include "rmchart.hpp"

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "chart.png";
  try {
    rmc::SetTextCodePage(RMC_CP_UTF8);
    rmc::Chart chart(10007, 640, 400, 0xFFFFFFFFu);  // no parent: drawn into memory
    chart.AddRegion(5, 5, -5, -5);
    chart.AddCaption(1, "Orders and returns, C++", 11, 0xFF303030u);
    chart.AddGrid(1);
    rmc::AxisOptions axis;
    axis.tickCount = 6;
    chart.AddDataAxis(1, RMC_DAXIS_LEFT, 0, 250, axis);
    chart.AddLabelAxis(1, "Mon*Tue*Wed*Thu*Fri*Sat*Sun");
    const std::vector<double> orders{120, 145, 160, 150, 210, 230, 95};
    const std::array<double, 7> returns{{12, 18, 9, 15, 25, 31, 8}};
    rmc::BarOptions bars;
    bars.style = RMC_BAR_3D_GRADIENT;
    bars.color = 0xFF2F6FC9u;
    chart.AddBarSeries(1, orders, bars);
    bars.color = 0xFFE07B39u;
    chart.AddBarSeries(1, returns, bars);
    rmc::LineOptions line;
    line.color = 0xFF4BA35Au;
    line.marker = RMC_MARKER_SQUARE;
    line.smooth = true;
    const double trend[] = {110, 130, 150, 165, 185, 200, 190};
    chart.AddLineSeries(1, trend, line);
    chart.SetSeriesName(1, 1, "Orders");
    chart.SetSeriesName(1, 2, "Returns");
    chart.SetSeriesName(1, 3, "Trend");
    chart.AddLegend(1, RMC_LEGEND_TOP);
    chart.Draw();
    chart.WriteImage(out);
    std::printf("%s written\n", out);
    try {
      chart.AddBarSeries(5, orders);  // there is no region 5
    } catch (const rmc::Error& e) {
      std::printf("as expected, error %d: %s\n", e.code(), e.what());
    }
  } catch (const rmc::Error& e) {  // the chart, if made, is deleted on the way here
    std::fprintf(stderr, "%s: error %d: %s\n", out, e.code(), e.what());
    return 1;
  }
  return 0;
}
