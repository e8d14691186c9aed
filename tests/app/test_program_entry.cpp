// The program entry's "/ih" switch, seen from a second process as a user sees it.
#include <gtest/gtest.h>

#include "tests/support/WinTestSupport.h"

namespace {

const std::string kExe = testwin::HostPath(CHARTDEMO_EXE);

// Finds the information box, checks its texts, presses OK; returns the exit code.
long RunInfoBox(const std::string& args) {
  testwin::ChildProcess p;
  if (!p.Start(kExe, args)) return -2;
  HWND box = testwin::WaitForTopWindow(p.Id(), L"#32770", nullptr);
  EXPECT_NE(box, nullptr) << "no message box for " << args;
  if (!box) return -3;
  EXPECT_EQ(testwin::WindowText(box), L"Numbra Info");
  // A message box keeps its text in the static control with id 0xFFFF.
  EXPECT_EQ(testwin::WindowText(GetDlgItem(box, 0xFFFF)),
            L"\x0421\x0434\x0435\x043B\x0430\x043D\x043E \x0432 Numbra.");
  HWND ok = GetDlgItem(box, IDOK);
  EXPECT_NE(ok, nullptr);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(ok));
  return p.Wait(10000);
}

TEST(ProgramEntry, InfoSwitchShowsTheBoxAndExitsZero) {
  for (const char* args : {"/ih", "/ih more", "\"/ih\""}) EXPECT_EQ(RunInfoBox(args), 0) << args;
}

}  // namespace
