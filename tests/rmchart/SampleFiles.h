// The sample chart files the program ships, for tests that go through each of them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace samples {

inline constexpr const char* kFiles[] = {"Pizza_TelaTanques.rmc", "Barras_TelaAlarmes.rmc",
                                         "DonutAndXY_TelaAlarmes.rmc", "4 regions.rmc", "MyChart.rmc"};

// A test's name from its file's name: letters and digits kept, '_' for the rest.
inline std::string TestName(const ::testing::TestParamInfo<const char*>& info) {
  std::string n = info.param;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

}  // namespace samples
