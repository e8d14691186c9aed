// rmcrender.exe as a user runs it: a sample renders to a PNG of the right size;
// a missing, a malformed file and bad arguments end with their exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/WinTestSupport.h"

namespace {

const std::string kTools = testwin::HostPath(RMC_TOOLS_DIR);
const std::string kOut = testwin::HostPath(RMC_TEST_OUT);

long RunRender(const std::string& args) {
  testwin::ChildProcess p;
  if (!p.Start(kTools + "\\rmcrender.exe", args, kTools)) return -2;
  return p.Wait(60000);
}

// Runs rmcrender with its standard error in a file, and gives what it wrote there:
// exit code 3 is also what the C runtime's abort() ends a process with.
long RunRenderTellingWhy(const std::string& args, std::string& why) {
  const std::string errPath = kOut + "\\render-stderr.txt";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  if (err == INVALID_HANDLE_VALUE) return -2;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdError = err;
  si.hStdOutput = err;
  PROCESS_INFORMATION pi{};
  std::string cmd = "\"" + kTools + "\\rmcrender.exe\" " + args;
  const std::string exe = kTools + "\\rmcrender.exe";
  const BOOL started =
      CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, kTools.c_str(), &si, &pi);
  CloseHandle(err);
  if (!started) return -2;
  DWORD code = 0;
  WaitForSingleObject(pi.hProcess, 60000);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  std::ifstream f(errPath, std::ios::binary);
  why.assign(std::istreambuf_iterator<char>(f), {});
  return long(code);
}

// Width and height from the PNG header (IHDR follows the 8-byte signature).
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[24] = {};
  if (!f.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  w = b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19];
  h = b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23];
  return true;
}

TEST(RmcRender, SamplesRenderAtTheirSizeOrTheGivenOne) {
  const std::string out = kOut + "\\render-sample.png";
  DeleteFileA(out.c_str());
  ASSERT_EQ(RunRender("\"4 regions.rmc\" \"" + out + "\""), 0);
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(out, w, h));
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 450);
  ASSERT_EQ(RunRender("MyChart.rmc \"" + out + "\" 320 240"), 0);
  ASSERT_TRUE(PngSize(out, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
}

TEST(RmcRender, BadInputEndsWithItsExitCode) {
  const std::string bad = kOut + "\\render-bad.rmc";
  std::ofstream(bad) << "{\"format\":\"rmchart\",\"version\":1,\"chart\":{\"width\":";
  const std::string out = kOut + "\\render-bad.png";
  EXPECT_EQ(RunRender(""), 1);
  EXPECT_EQ(RunRender("MyChart.rmc \"" + out + "\" 0 100"), 1);
  EXPECT_EQ(RunRender("no-such-chart.rmc \"" + out + "\""), 2);
  EXPECT_EQ(RunRender("\"" + bad + "\" \"" + out + "\""), 3);
  EXPECT_EQ(RunRender("MyChart.rmc \"" + kOut + "\\no\\such\\folder\\x.png\""), 4);
}

// Files that ended rmcrender with a crash: 20 million labels (80 MB, under the file
// limit; out of memory while the whole file was held as a tree) and 100,000 nested
// lists (a stack overflow). Both are refused as invalid chart files now.
TEST(RmcRender, HostileFilesEndWithAnExitCodeNotACrash) {
  const std::string path = kOut + "\\render-hostile.rmc", out = kOut + "\\render-hostile.png";
  const std::string head =
      R"({"format":"rmchart","version":2,"chart":{"width":300,"height":200,"regions":[{)";
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << head << R"("labelAxis":{"labels":[)";
    std::string chunk;
    for (int i = 0; i < 1000; ++i) chunk += "\"a\",";
    for (int i = 0; i < 20000; ++i) f << chunk;
    f << R"("a"]}}]}})";
  }
  std::string why;
  EXPECT_EQ(RunRenderTellingWhy("\"" + path + "\" \"" + out + "\"", why), 3);
  EXPECT_NE(why.find("too many labels"), std::string::npos) << why;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << head << R"("series":[{"barColors":)" << std::string(100000, '[') << std::string(100000, ']')
      << "}]}]}}";
  EXPECT_EQ(RunRenderTellingWhy("\"" + path + "\" \"" + out + "\"", why), 3);
  EXPECT_NE(why.find("is not a valid chart file"), std::string::npos) << why;
  DeleteFileA(path.c_str());
}

}  // namespace
