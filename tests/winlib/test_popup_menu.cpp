// The save dialog's name rule: a name that ends in one of the offered types'
// extensions (in any case) is kept, any other gets the chosen type's.
#include <gtest/gtest.h>

#include "winlib/PopupMenu.h"

namespace {

TEST(SaveDialogName, GetsTheChosenTypesExtensionUnlessItHasOneOfTheTypes) {
  const std::vector<winlib::TFileType> types = {
      {"PNG picture", "png"}, {"SVG drawing", "svg"}, {"EMF", "emf"}};
  struct Case {
    const char* name;
    size_t type;
    const char* want;
  } cases[] = {
      {"chart", 0, "chart.png"},
      {"chart", 1, "chart.svg"},
      {"chart.svg", 0, "chart.svg"},
      {"CHART.EMF", 1, "CHART.EMF"},
      {"chart.jpg", 2, "chart.jpg.emf"},
      {"a.png.txt", 1, "a.png.txt.svg"},
      {"dir.svg\\chart", 0, "dir.svg\\chart.png"},
      {".svg", 0, ".svg.png"},  // an extension alone is no name
      {"Диаграмма", 2, "Диаграмма.emf"},
      {"chart", 7, "chart"},  // no such type: as typed
  };
  for (const Case& c : cases) EXPECT_EQ(winlib::WithTypeExtension(c.name, types, c.type), c.want) << c.name;
}

}  // namespace
