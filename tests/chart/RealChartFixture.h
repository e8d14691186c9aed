// The main window's chart and column on a form, with the real rmchart.dll:
// the fixture of the tests that run the components against the library.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "chart/nuRMChartColumn.h"
#include "core/Scheme.h"
#include "tests/support/WinTestSupport.h"
#include "win/nuMainForm.h"

using Json = nlohmann::json;

class RealChart : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TNUMainForm>(nullptr);
    form->Width = 690;
    form->Height = 559;
    form->Init();
    chart = std::make_unique<TNURMChart>(form->Window.get());
    TNURMChart& c = *chart;
    c.Left = 135;
    c.Top = 35;
    c.Width = 525;
    c.Height = 475;
    c.EdgeMode = 1;
    c.AnchorLeft = c.AnchorTop = c.AnchorRight = c.AnchorBottom = true;
    c.Font = MakeFontRec("Tahoma", 14, 0, 0x808000, 204);
    c.ScrollBars = 2;
    c.Caption = "Numbra RMChart demo chart";
    c.CtrlStyle = 3;
    c.Init();
    column = std::make_unique<TNURMChartColumn>();
    TNURMChartColumn& k = *column;
    k.AutoFill = k.RandomValues = 1;
    k.BarColor = 0x0047DDF8;
    k.Delimiter = ";";
    k.AxisMax = 100.0;
    k.Total = 100;
    k.Count = 7;
    k.TickCount = 11;
    k.BarStyle = 6;
    k.Horizontal = 1;
    k.RegionLeft = 10;
    k.RegionTop = 35;
    k.RegionWidth = k.RegionHeight = -5;
    k.Footer = "Numbra buider software sreate RMChart";
    k.GridColor = 17;
    k.Gradient = 1;
    k.LineColor = 0xFFFFFF;
    k.LineStyle = 3;
    k.Chart = chart->GetChart();
    form->Run();  // shows the form, enables dispatch, runs the column's Init
    testwin::PumpMessages();
  }
  void TearDown() override {
    DisableDispatch();
    column.reset();
    chart.reset();
    form.reset();
    winlib::FreeAppWindow();
  }
  // The library's chart, as the chart file it writes.
  Json State() {
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    // One file per process: the cases run in parallel.
    const std::string path =
        std::string(dir) + "chart_real_test_" + std::to_string(GetCurrentProcessId()) + ".rmc";
    EXPECT_EQ(RMC_WRITERMCFILE(chart->ChartId, path.c_str()), RMC_OK);
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    DeleteFileA(path.c_str());
    return Json::parse(ss.str())["chart"];
  }
  HWND ChartWindow() { return FindWindowExW(chart->Window->Handle(), nullptr, L"RMChartCtrl", nullptr); }
  void ExpectShown(int first) {
    const Json c = State();
    ASSERT_EQ(c["regions"].size(), 2u);
    const Json& r = c["regions"][1];
    const Json& s = r["series"][0];
    std::vector<double> want(column->Values.begin() + first, column->Values.begin() + first + 7);
    EXPECT_EQ(s["values"].get<std::vector<double>>(), want) << first;
    EXPECT_EQ(r["labelAxis"]["rangeFrom"], first + 1) << first;
    EXPECT_EQ(r["labelAxis"]["rangeTo"], first + 7) << first;
  }

  std::unique_ptr<TNUMainForm> form;
  std::unique_ptr<TNURMChart> chart;
  std::unique_ptr<TNURMChartColumn> column;
};
