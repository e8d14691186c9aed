// The main window's chart and column on a form, with the real rmchart.dll:
// the fixture of the tests that run the components against the library.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "chart/nuRMChartColumn.h"
#include "core/Scheme.h"
#include "tests/chart/MainChartSheet.h"
#include "tests/support/ChartParts.h"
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
    mainsheet::SetChart(*chart);
    chart->Init();
    column = std::make_unique<TNURMChartColumn>();
    mainsheet::SetColumn(*column, chart.get());
    form->Run();  // shows the form, enables dispatch, runs the column's Init
    testwin::PumpMessages();
  }
  void TearDown() override { testwin::FreeChartParts(form, chart, column); }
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
