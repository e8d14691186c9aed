// The About item of the main window's window menu, chosen from the menu with the
// keyboard: the box it opens states the
// product's version, 1.1.0, and the version of the rmchart.dll the program
// loaded; the window's title keeps its own text.
#include <gtest/gtest.h>

#include <string>

#include "app/AboutItem.h"
#include "rmchart/rmchart.h"
#include "tests/e2e/AppDriver.h"

namespace {

using namespace e2e;

// The texts of a message box: its static controls (the icon's has none).
std::string BoxText(HWND box) {
  std::string text;
  for (HWND c : Children(box))
    if (ClassOf(c) == "Static") text += TextOf(c);
  return text;
}

TEST(AboutItem, TheWindowMenuOpensABoxWithTheVersions) {
  App app;
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(TextOf(app.Main()), "RMChart v1.0");
  // Alt+Space opens the window menu (SC_KEYMENU with a space); End goes to its
  // last item, Enter chooses it. The menu's loop reads the keys from the
  // program's queue, where posted keys arrive as typed ones do.
  PostMessageW(app.Main(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  app.Settle();
  PostMessageW(app.Main(), WM_KEYDOWN, VK_END, 0);
  PostMessageW(app.Main(), WM_KEYDOWN, VK_RETURN, 0);
  // A message box is a dialog ("#32770"), not a form.
  HWND box = testwin::WaitForTopWindow(app.Pid(), L"#32770", L"About RMChart demo", 10000);
  ASSERT_NE(box, nullptr);
  const std::string text = BoxText(box);
  const int v = RMCHART_VERSION;
  const std::string version =
      std::to_string(v >> 16) + "." + std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
  EXPECT_NE(text.find("RMChart demo " + version), std::string::npos) << text;
  EXPECT_NE(text.find("rmchart.dll " + version), std::string::npos) << text;
  Click(ControlById(box, IDOK));
  app.Settle();
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(app.Close(), 0);
}

}  // namespace
