// rmcrender.exe as a user runs it: a sample renders to a PNG of the right size;
// a missing, a malformed file and bad arguments end with their exit codes; the
// output's extension picks the format; the chart file itself is never overwritten;
// file names outside the ANSI code page work.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/WinTestSupport.h"

namespace {

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }  // ASCII paths

const std::string kTools = testwin::HostPath(RMC_TOOLS_DIR);
const std::string kOut = testwin::HostPath(RMC_TEST_OUT);

long RunRender(const std::string& args) {
  testwin::ChildProcess p;
  if (!p.Start(kTools + "\\rmcrender.exe", args, kTools)) return -2;
  return p.Wait(60000);
}

// Runs rmcrender with a wide command line (names the ANSI code page cannot hold).
long RunRenderW(const std::wstring& args) {
  const std::wstring exe = Wide(kTools + "\\rmcrender.exe"), dir = Wide(kTools);
  std::wstring cmd = L"\"" + exe + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
    return -2;
  long code = -1;
  if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
    DWORD c = 0;
    GetExitCodeProcess(pi.hProcess, &c);
    code = long(c);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

using testfiles::Slurp;

// Runs rmcrender with its standard error in a file, and gives what it wrote there:
// exit code 3 is also what the C runtime's abort() ends a process with.
long RunRenderTellingWhy(const std::string& args, std::string& why) {
  why.clear();
  // Under Wine the first process that needs the desktop window starts the
  // desktop's explorer.exe, which inherits that process's inheritable handles
  // and keeps them while the Wine server lives. Were that rmcrender, explorer
  // would hold the file below open, and the next CreateFile of it would fail
  // with a sharing violation: the desktop is made here, before the handle.
  GetDesktopWindow();
  // A file of the running test's own: CTest runs the tests of this file side by side.
  const std::string errPath =
      kOut + "\\render-stderr-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  if (err == INVALID_HANDLE_VALUE) {
    why = "cannot make " + errPath + ": error " + std::to_string(GetLastError());
    return -2;
  }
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
  const DWORD startError = GetLastError();
  CloseHandle(err);
  if (!started) {
    why = "cannot start " + exe + ": error " + std::to_string(startError);
    return -2;
  }
  DWORD code = 0;
  if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) why = "still running after 60 s; ";
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  std::ifstream f(errPath, std::ios::binary);
  why.append(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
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

// --dpi scales the file's size (a given size stays) and the chart in it: the
// picture at 192 DPI is not the one at 96 DPI made larger by the encoder.
TEST(RmcRender, ADpiScalesTheFilesSizeAndTheChart) {
  const std::string out = kOut + "\\render-dpi.png";
  int w = 0, h = 0;
  for (const char* dpi : {"--dpi=192", "--dpi=48"}) {
    ASSERT_EQ(RunRender(std::string(dpi) + " \"4 regions.rmc\" \"" + out + "\""), 0) << dpi;
    ASSERT_TRUE(PngSize(out, w, h));
    EXPECT_EQ(w, dpi[6] == '1' ? 1200 : 300) << dpi;
    EXPECT_EQ(h, dpi[6] == '1' ? 900 : 225) << dpi;
  }
  ASSERT_EQ(RunRender("MyChart.rmc \"" + out + "\" 320 240 --dpi=144"), 0);
  ASSERT_TRUE(PngSize(out, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  const std::string at144 = Slurp(Wide(out));
  ASSERT_EQ(RunRender("MyChart.rmc \"" + out + "\" 320 240"), 0);
  EXPECT_NE(Slurp(Wide(out)), at144);
  for (const char* bad : {"--dpi=", "--dpi=47", "--dpi=961", "--dpi=1x"})
    EXPECT_EQ(RunRender("MyChart.rmc \"" + out + "\" " + bad), 1) << bad;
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

// The extension, in any case, names the format: each file starts with its format's signature.
TEST(RmcRender, TheExtensionNamesTheFormat) {
  struct Case {
    const char* name;
    std::string magic;
  } cases[] = {
      {"out.png", "\x89PNG"},
      {"OUT.PNG", "\x89PNG"},
      {"out.bmp", "BM"},
      {"out.jpg", "\xFF\xD8\xFF"},
      {"out.JPEG", "\xFF\xD8\xFF"},
      {"out.gif", "GIF8"},
      {"out.tif", ""},
      {"out.Tiff", ""},
      {"out.svg", "<?xml"},
      {"OUT.SVG", "<?xml"},
      // A metafile begins with its header record, EMR_HEADER (1).
      {"out.emf", std::string("\x01\0\0\0", 4)},
  };
  for (const Case& c : cases) {
    const std::string out = kOut + "\\" + c.name;
    DeleteFileA(out.c_str());
    ASSERT_EQ(RunRender("MyChart.rmc \"" + out + "\" 64 48"), 0) << c.name;
    const std::string data = Slurp(Wide(out));
    ASSERT_GT(data.size(), 8u) << c.name;
    if (c.magic.empty())  // TIFF: "II*\0" (little-endian) or "MM\0*"
      EXPECT_TRUE(data.compare(0, 4, std::string("II*\0", 4)) == 0 ||
                  data.compare(0, 4, std::string("MM\0*", 4)) == 0)
          << c.name;
    else
      EXPECT_EQ(data.substr(0, c.magic.size()), c.magic) << c.name;
  }
}

// An output name that names no picture format, and an output that is the chart file
// itself under any spelling, are refused with their own exit codes; nothing is written.
TEST(RmcRender, UnknownFormatsAndTheChartFileItselfAreRefused) {
  // A chart file whose name has a picture's extension.
  const std::string self = kOut + "\\self.png";
  ASSERT_TRUE(CopyFileA((kTools + "\\MyChart.rmc").c_str(), self.c_str(), FALSE));
  const std::string chart = Slurp(Wide(self));
  ASSERT_FALSE(chart.empty());
  const std::string folder = kOut.substr(kOut.find_last_of('\\') + 1);
  const std::vector<std::string> spellings = {self, kOut + "\\SELF.PNG", kOut + "\\.\\self.png",
                                              kOut + "\\..\\" + folder + "\\self.png", kOut + "/self.png"};
  for (const std::string& other : spellings) {
    EXPECT_EQ(RunRender("\"" + self + "\" \"" + other + "\""), 6) << other;
    EXPECT_EQ(Slurp(Wide(self)), chart) << other;
  }
  // The plain case, on a copy (a renderer that writes over its input spoils the copy only).
  const std::string same = kOut + "\\same.rmc";
  ASSERT_TRUE(CopyFileA((kTools + "\\MyChart.rmc").c_str(), same.c_str(), FALSE));
  EXPECT_EQ(RunRender("\"" + same + "\" \"" + same + "\""), 6);
  EXPECT_EQ(Slurp(Wide(same)), chart);
  for (const char* name : {"out.webp", "out", "out.png.rmc", "out.", "dir.png\\out"}) {
    const std::string out = kOut + "\\" + name;
    EXPECT_EQ(RunRender("MyChart.rmc \"" + out + "\""), 5) << name;
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES) << name;
  }
}

// Cyrillic names in and out: each output is written under its own name.
TEST(RmcRender, NamesOutsideTheAnsiCodePage) {
  const std::wstring dir = Wide(kOut) + L"\\";
  const std::wstring in = dir + L"\u041E\u0442\u0447\u0451\u0442.rmc";  // "Отчёт.rmc"
  const std::wstring a = dir + L"\u0413\u043E\u0434.png", b = dir + L"\u041C\u0435\u0441\u044F\u0446.png";
  ASSERT_TRUE(CopyFileW((Wide(kTools) + L"\\MyChart.rmc").c_str(), in.c_str(), FALSE));
  DeleteFileW(a.c_str());
  DeleteFileW(b.c_str());
  EXPECT_EQ(RunRenderW(L"\"" + in + L"\" \"" + a + L"\""), 0);
  EXPECT_EQ(RunRenderW(L"\"" + in + L"\" \"" + b + L"\" 32 24"), 0);
  EXPECT_EQ(Slurp(a).substr(0, 4), "\x89PNG");
  EXPECT_EQ(Slurp(b).substr(0, 4), "\x89PNG");
  EXPECT_NE(Slurp(a), Slurp(b));  // two files, each of its own size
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
  EXPECT_EQ(RunRenderTellingWhy("\"" + path + "\" \"" + out + "\"", why), 3) << why;
  EXPECT_NE(why.find("too many labels"), std::string::npos) << why;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << head << R"("series":[{"barColors":)" << std::string(100000, '[') << std::string(100000, ']')
      << "}]}]}}";
  EXPECT_EQ(RunRenderTellingWhy("\"" + path + "\" \"" + out + "\"", why), 3) << why;
  EXPECT_NE(why.find("is not a valid chart file"), std::string::npos) << why;
  DeleteFileA(path.c_str());
}

// rmcrender says what the library says of a bad file: the member or the line and column.
TEST(RmcRender, ABadFileIsRefusedInTheLibrarysWords) {
  const std::string path = kOut + "\\render-words.rmc", out = kOut + "\\render-words.png";
  const struct {
    std::string text, words;
  } cases[] = {
      {R"({"format":"rmchart","version":2,"chart":{"regions":[{"series":[{"values":[1,"x"]}]}]}})",
       "\" is not a valid chart file: chart.regions[0].series[0].values[1]: every value must be a number"},
      {"{\"format\":\"rmchart\",\n\"version\":2,,}",
       "\" is not a valid chart file: not a valid JSON text: line 2, column 13: a member name expected"},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    std::string why;
    EXPECT_EQ(RunRenderTellingWhy("\"" + path + "\" \"" + out + "\"", why), 3) << why;
    EXPECT_NE(why.find("rmcrender: \"" + path + c.words), std::string::npos) << why;
  }
  DeleteFileA(path.c_str());
}

// A chart file that names a picture as JSON text.
std::string ChartNaming(const std::string& picture) {
  std::string text =
      R"({"format":"rmchart","version":3,"chart":{"width":160,"height":120,"style":"picture",)";
  text += "\"picture\":\"";
  for (char c : picture) {
    if (c == '\\' || c == '"') text += '\\';
    text += c;
  }
  return text + "\"}}";
}

// A server that renders files people upload: no file makes rmcrender embed a picture
// from outside the file's folder, though each names one that exists; the chart is
// drawn without it and stderr says why. A picture beside the file is drawn, and
// --pictures widens the reach to the folder it names, no further.
TEST(RmcRender, AChartFileReachesNoPictureOutsideItsFolder) {
  const std::string outer = kOut + "\\render-reach", folder = outer + "\\charts";
  CreateDirectoryA(outer.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string secret = outer + "\\secret.jpg", sky = folder + "\\sky.jpg";
  ASSERT_TRUE(CopyFileA((kTools + "\\paper.jpg").c_str(), secret.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((kTools + "\\seasky.jpg").c_str(), sky.c_str(), FALSE));
  const std::string chart = folder + "\\upload.rmc", svg = outer + "\\upload.svg";
  const std::string run = "\"" + chart + "\" \"" + svg + "\"";
  const std::string hostile[] = {
      secret,
      "..\\secret.jpg",
      "\\\\?\\" + secret,
      "\\\\.\\" + secret,
      secret.substr(2),                    // from the root of its drive
      secret.substr(0, 2) + "secret.jpg",  // drive-relative
      "\\\\localhost\\share\\secret.jpg",
      "sky.jpg:stream",
      "CON",
      "NUL.png",
      "sky.jpg.",
      std::string(300, 's') + ".jpg",
      "\xE5\x9B\xBE\\..\\..\\secret.jpg",
      "paper.jpg",  // beside rmcrender, in its working folder: not the file's folder
  };
  for (const std::string& name : hostile) {
    std::ofstream(chart, std::ios::binary | std::ios::trunc) << ChartNaming(name);
    DeleteFileA(svg.c_str());
    std::string why;
    EXPECT_EQ(RunRenderTellingWhy(run, why), 0) << name;
    EXPECT_NE(why.find("rmcrender: warning: \"" + chart +
                       "\" is drawn without its picture: chart.picture: \"" + name + "\" "),
              std::string::npos)
        << why;
    const std::string drawn = Slurp(Wide(svg));
    EXPECT_NE(drawn.find("<svg"), std::string::npos) << name;
    EXPECT_EQ(drawn.find("data:image"), std::string::npos) << name;
  }
  // Beside the file: drawn.
  std::ofstream(chart, std::ios::binary | std::ios::trunc) << ChartNaming("sky.jpg");
  std::string why;
  ASSERT_EQ(RunRenderTellingWhy(run, why), 0);
  EXPECT_EQ(why.find("warning"), std::string::npos) << why;
  EXPECT_NE(Slurp(Wide(svg)).find("data:image/jpeg"), std::string::npos);
  // A folder given on the command line, by a relative or an absolute name inside it.
  for (const std::string& name : {std::string("secret.jpg"), secret}) {
    std::ofstream(chart, std::ios::binary | std::ios::trunc) << ChartNaming(name);
    DeleteFileA(svg.c_str());
    EXPECT_EQ(RunRenderTellingWhy(run + " --pictures \"" + outer + "\"", why), 0) << name;
    EXPECT_EQ(why.find("warning"), std::string::npos) << why;
    EXPECT_NE(Slurp(Wide(svg)).find("data:image/jpeg"), std::string::npos) << name;
  }
  std::ofstream(chart, std::ios::binary | std::ios::trunc) << ChartNaming("..\\secret.jpg");
  EXPECT_EQ(RunRenderTellingWhy(run + " --pictures \"" + outer + "\"", why), 0);
  EXPECT_EQ(Slurp(Wide(svg)).find("data:image"), std::string::npos);
  EXPECT_EQ(RunRender(run + " --pictures \"" + outer + "\\no-such-folder\""), 1);
  EXPECT_EQ(RunRender(run + " --pictures"), 1);
}

// A picture that cannot be written: the file and the reason.
TEST(RmcRender, AFailedWriteNamesTheFileAndWhy) {
  const std::string missing = kOut + "\\no\\such\\folder\\x.png", folder = kOut + "\\a-folder.png";
  CreateDirectoryA(folder.c_str(), nullptr);
  const struct {
    std::string out, words;
  } cases[] = {
      {missing, "rmcrender: cannot write \"" + missing + "\": the folder \"" + kOut +
                    "\\no\\such\\folder\\\" does not exist"},
      {folder, "rmcrender: cannot write \"" + folder + "\": it is a folder"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(RunRenderTellingWhy("MyChart.rmc \"" + c.out + "\"", why), 4) << c.out;
    EXPECT_NE(why.find(c.words), std::string::npos) << why;
  }
}

}  // namespace
