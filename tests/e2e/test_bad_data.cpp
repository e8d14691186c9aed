// Bad data through the user's own roads: junk, huge and foreign-text rows in
// the "Add data" memo, chart files saved under forbidden names, over a
// read-only file and onto a full disk, and cut-short chart files clicked in
// the file list. The program runs from a private copy of its folder, so the
// build's samples are never touched. Nothing may crash or hang, a failed
// save or load must leave what was there, and what can be shown is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

#include "tests/e2e/AppDriver.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool WriteBytes(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A copy of the application folder (program, library, samples, pictures) in
// the temporary folder, made once for this suite.
class PrivateFolder {
 public:
  static const std::string& Path() {
    static const std::string path = Make();
    return path;
  }
  static std::string File(const std::string& name) { return Path() + "\\" + name; }
  // Deletes the copy (once the programs started from it have ended).
  static void Remove() { RemoveFolder(Path()); }

 private:
  static std::string Make() { return CopyAppFolder("nu_bad_data_"); }
};

class RemovePrivateFolder : public ::testing::Environment {
 public:
  void TearDown() override { PrivateFolder::Remove(); }
};
const auto* const kRemovePrivateFolder = ::testing::AddGlobalTestEnvironment(new RemovePrivateFolder);

// chartdemo.exe started in the private folder.
class PrivateApp {
 public:
  ~PrivateApp() {
    if (process_.Handle() && process_.Wait(0) < 0) Close();
  }
  // In the private folder, or in the given copy of the program's folder.
  bool Start(const std::string& folder = "") {
    const std::string dir = folder.empty() ? PrivateFolder::Path() : folder;
    if (!process_.Start(dir + "\\chartdemo.exe", "", dir)) return false;
    main_ = FindTopWindow(process_.Id(), L"RMChart v1.0", 20000);
    if (!main_) return false;
    c_ = FindMainControls(main_);
    return c_.AllFound();
  }
  long Close() {
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    return process_.Wait(15000);
  }
  // The program still runs and answers messages within a few seconds.
  bool Answers() const {
    DWORD_PTR r;
    return process_.Wait(0) < 0 &&
           SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &r) != 0;
  }
  const MainControls& C() const { return c_; }
  DWORD Pid() const { return process_.Id(); }

  // Types name into the file-name edit and clicks "Save Chart to File".
  void SaveAs(const std::string& name) const {
    SelectAll(c_.FileNameEdit);
    TypeText(c_.FileNameEdit, name);
    Click(c_.SaveButton);
  }
  // The chart as the program saves it, read back from the private folder.
  std::string SavedChart() const {
    const std::string name = "bad_data_probe.rmc", path = PrivateFolder::File(name);
    DeleteFileA(path.c_str());
    SaveAs(name);
    std::string bytes;
    if (WaitFor([&] { return FileExists(path); }, 5000)) bytes = ReadFile(path);
    DeleteFileA(path.c_str());
    return bytes;
  }
  nlohmann::json SavedJson() const {
    const nlohmann::json j = nlohmann::json::parse(SavedChart(), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
  }
  void ClickFile(const std::string& name) const {
    const int i = FileIndex(name);
    if (i >= 0) SelectListItem(c_.FileList, i);
  }
  // The item of the file list that names the file, -1 for none.
  int FileIndex(const std::string& name) const {
    const std::vector<std::string> items = ListItems(c_.FileList);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == name) return int(i);
    return -1;
  }
  // The text of the program's notice box under caption once it shows (empty when
  // none comes), which is then closed as its OK button closes it.
  std::string TakeNotice(const wchar_t* caption, DWORD timeoutMs = 10000) const {
    HWND box = testwin::WaitForTopWindow(Pid(), L"#32770", caption, timeoutMs);
    if (!box) return {};
    std::string text;
    for (HWND c : Children(box))
      if (ClassOf(c) == "Static") text += TextOf(c);
    if (HWND ok = GetDlgItem(box, IDOK)) Click(ok);
    WaitFor([&] { return !IsWindow(box); }, 5000);
    return text;
  }

 private:
  mutable testwin::ChildProcess process_;
  HWND main_ = nullptr;
  MainControls c_{};
};

// ---- The "Add data" memo ----------------------------------------------------

class MemoData : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app_.Start()); }
  void TearDown() override {
    EXPECT_TRUE(app_.Answers()) << "the program died or hangs";
    EXPECT_EQ(app_.Close(), 0);
  }
  void Open() {
    Click(app_.C().SetDataButton);
    form_ = FindTopWindow(app_.Pid(), L"Add data", 5000);
    ASSERT_NE(form_, nullptr);
    const DataControls d = FindDataControls(form_);
    ASSERT_TRUE(d.AllFound());
    memo_ = d.Memo;
    send_ = d.SendButton;
  }
  // Puts text on the clipboard and pastes it over the memo's whole text, as
  // Ctrl+A, Ctrl+V do. (A cross-process WM_SETTEXT of hundreds of thousands
  // of characters took Wine minutes in some runs; the paste reads the
  // clipboard in the program's own process.)
  bool Paste(const std::wstring& text) {
    if (!testwin::OpenClipboardSoon(nullptr)) return false;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(mem), text.c_str(), bytes);
    GlobalUnlock(mem);
    const bool ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    CloseClipboard();
    if (!ok) return false;
    SelectAll(memo_);
    SendMessageW(memo_, WM_PASTE, 0, 0);
    return true;
  }
  // Fills the memo as a paste of the whole text would, then "Set data".
  // Short texts go in as WM_SETTEXT: a paste costs Wine some 4 s whatever
  // its size (the clipboard goes through the X server).
  void Send(const std::wstring& text) {
    Open();
    if (text.size() < 50000)
      SendMessageW(memo_, WM_SETTEXT, 0, LPARAM(text.c_str()));
    else
      ASSERT_TRUE(Paste(text));
    Click(send_);
  }
  // The rows the chart must have got: the memo's text as it holds it, cut
  // into rows at CR (an LF right after it belongs to the break) and each row
  // cut at the first ';'.
  std::vector<std::string> ExpectedLabels() const {
    const std::wstring t = TextOfW(memo_);
    std::vector<std::string> labels;
    size_t start = 0;
    auto add = [&](size_t end) {
      const std::wstring row = t.substr(start, end - start);
      // Every character arrives whole, whatever the code page.
      std::wstring label = row.substr(0, row.find(L';'));
      // The library joins labels with '*'; the program sends it as a middle dot.
      for (wchar_t& ch : label)
        if (ch == L'*') ch = L'\x00B7';
      labels.push_back(Utf8(label));
    };
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] != L'\r') continue;
      add(i);
      if (i + 1 < t.size() && t[i + 1] == L'\n') ++i;
      start = i + 1;
    }
    if (start < t.size()) add(t.size());
    return labels;
  }
  static const nlohmann::json& Bars(const nlohmann::json& j) {
    static const nlohmann::json none;
    const nlohmann::json* b = BarRegion(j);
    return b ? *b : none;
  }

  PrivateApp app_;
  HWND form_ = nullptr, memo_ = nullptr, send_ = nullptr;
};

TEST_F(MemoData, JunkRowsGiveTheirLabelsAndWhatNumbersTheyHold) {
  // Every 16-bit value up to U+04FF that the edit keeps in a text, but for
  // NUL (where a text ends), CR, LF and ';'.
  std::wstring junk;
  for (wchar_t ch = 1; ch < 0x500; ++ch)
    if (ch != L'\r' && ch != L'\n' && ch != L';') junk += ch;
  struct Case {
    const char* what;
    std::wstring text;
    std::vector<double> values;  // the visible ones (7 at most)
  } cases[] = {
      {"all characters, then a NUL",
       junk + L";12\r\n" + junk.substr(0, 40) + std::wstring(L"\r\nb;2\0c;3\r\n", 11),
       {12, 0, 2}},
      {"lone CR and LF, no ';' and many",
       L"a;1\rb;2\nc;3\r\nd\n;4\r\r\n17\r\n;;;;\r\n;5;6;7\r\nx;;\r\n",
       {1, 2, 4, 0, 17, 0, 5}},
      {"numbers with tails, NaN and infinity texts",
       L"a;12.5kg\r\nb;1,5\r\nc;-3e2x\r\nd;+.25\r\ne;0x10\r\nf;NaN\r\ng;-Infinity\r\n",
       {12.5, 1, -300, 0.25, 0, 0, 0}},
      {"Cyrillic", L"\x042F\x043D\x0432\x0430\x0440\x044C;10\r\n\x0433\x043E\x0434 \x0401;20\r\n", {10, 20}},
      {"Greek, Chinese, emoji and accents",
       L"Ωμέγα;1\r\n漢字;2\r\n😀*🎉;3\r\nŽluťoučký kůň;4\r\n",
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Send(c.text);
    ASSERT_TRUE(app_.Answers());
    const nlohmann::json j = app_.SavedJson();
    ASSERT_TRUE(j.is_object()) << "no chart file came";
    const nlohmann::json& bars = Bars(j);
    const std::vector<std::string> want = ExpectedLabels();
    ASSERT_EQ(bars["labelAxis"]["labels"].size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(bars["labelAxis"]["labels"][i], want[i]) << "label " << i;
    ASSERT_EQ(bars["series"][0]["values"].size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(bars["series"][0]["values"][i], c.values[i]) << i;
  }
}

// Numbers past the range of a double are no values: they read as 0, as a text
// that is not a number does (not as the largest double, a value nobody typed); the
// library takes finite values only, so a row like that must not keep the other
// rows' values from the chart.
TEST_F(MemoData, NumbersPastTheRangeOfADoubleStillShowTheOtherRows) {
  Send(L"a;1e999\r\nb;-1e400\r\nc;1e-400\r\nd;7\r\ne;99999999999999999999\r\n");
  const nlohmann::json j = app_.SavedJson();
  const nlohmann::json& values = Bars(j)["series"][0]["values"];
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(values[2], 0.0);
  EXPECT_EQ(values[3], 7.0);
  EXPECT_EQ(values[4], 1e20);
}

TEST_F(MemoData, TwoHundredThousandRowsAllReachTheChart) {
  constexpr int kRows = 200000;
  std::wstring text;
  text.reserve(size_t(kRows) * 14);
  for (int i = 0; i < kRows; ++i)
    text += L"r" + std::to_wstring(i) + L";" + std::to_wstring(i % 100) + L"\r\n";
  const auto t0 = Clock::now();
  Send(text);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); }, 60000));
  ASSERT_TRUE(app_.Answers());
  const nlohmann::json j = app_.SavedJson();
  std::printf("[   INFO   ] 200000 rows (%zu characters): memo, send and save took %.1f s\n", text.size(),
              SecondsSince(t0));
  const nlohmann::json& bars = Bars(j);
  ASSERT_EQ(bars["labelAxis"]["labels"].size(), size_t(kRows));
  EXPECT_EQ(bars["labelAxis"]["labels"][0], "r0");
  EXPECT_EQ(bars["labelAxis"]["labels"][kRows - 1], "r199999");
  ASSERT_EQ(bars["series"][0]["values"].size(), 7u);
  EXPECT_EQ(bars["series"][0]["values"][6], 6.0);
  EXPECT_EQ(bars["labelAxis"]["count"], 7);
}

// Wine's edit control wraps and measures a long line in time that grows
// about with the square of its length; this is the longest row the memo takes
// within a few seconds (longer rows are tested through the column itself).
TEST_F(MemoData, ALongRowIsShownWithItsValue) {
  constexpr size_t kLength = 10000;
  const std::wstring label(kLength, L'x');
  const auto t0 = Clock::now();
  Send(L"first;1\r\n" + label + L";42\r\nlast;3\r\n");
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); }, 60000));
  ASSERT_TRUE(app_.Answers());
  std::printf("[   INFO   ] a row of %zu characters: memo and send took %.1f s\n", kLength, SecondsSince(t0));
  const nlohmann::json j = app_.SavedJson();
  const nlohmann::json& bars = Bars(j);
  ASSERT_EQ(bars["labelAxis"]["labels"].size(), 3u);
  EXPECT_EQ(bars["labelAxis"]["labels"][1], Utf8(label));
  EXPECT_EQ(bars["series"][0]["values"][1], 42.0);
  EXPECT_EQ(bars["series"][0]["values"][2], 3.0);
}

// ---- Saving -----------------------------------------------------------------

class SaveChart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app_.Start()); }
  void TearDown() override {
    EXPECT_TRUE(app_.Answers()) << "the program died or hangs";
    EXPECT_EQ(app_.Close(), 0);
  }
  static std::set<std::string> TempFilesIn(const std::string& folder) {
    std::set<std::string> out;
    for (const std::string& f : FilesIn(folder))
      if (f.find(".tmp") != std::string::npos) out.insert(f);
    return out;
  }
  PrivateApp app_;
};

TEST_F(SaveChart, ForbiddenFileNamesWriteNothingAndTheProgramGoesOn) {
  const std::vector<std::string> before = FilesIn(PrivateFolder::Path());
  const char* names[] = {"a<b.rmc", "a>b.rmc", "a:b.rmc", "a\"b.rmc", "a|b.rmc",
                         "a?b.rmc", "a*b.rmc", "?",       "*.rmc"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    app_.SaveAs(name);
    ASSERT_TRUE(app_.Answers());
  }
  // Control characters cannot be typed; they arrive as pasted text would.
  for (char ch : {'\x01', '\x07', '\x09', '\x1b', '\x1f'}) {
    const std::string name = std::string("ctl") + ch + ".rmc";
    SendMessageA(app_.C().FileNameEdit, WM_SETTEXT, 0, LPARAM(name.c_str()));
    Click(app_.C().SaveButton);
    ASSERT_TRUE(app_.Answers()) << int(ch);
  }
  app_.Answers();
  EXPECT_EQ(FilesIn(PrivateFolder::Path()), before);
  // A proper name still saves afterwards.
  EXPECT_TRUE(app_.SavedJson().is_object());
}

TEST_F(SaveChart, AReadOnlyFileIsLeftAsItWas) {
  const std::string path = PrivateFolder::File("readonly.rmc");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  const std::string old = ReadFile(PrivateFolder::File("Pizza_TelaTanques.rmc"));
  ASSERT_FALSE(old.empty());
  ASSERT_TRUE(WriteBytes(path, old));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  app_.SaveAs("readonly.rmc");
  ASSERT_TRUE(app_.Answers());
  EXPECT_EQ(ReadFile(path), old) << "the read-only file was replaced";
  EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(TempFilesIn(PrivateFolder::Path()), std::set<std::string>());
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

// The folder is a small file system that the test's fixture mounted and
// filled nearly full (tests/e2e/full-disk.sh).
TEST_F(SaveChart, AFullDiskLeavesThePreviousFileAndNoTemporaryFile) {
  const std::string dir = testwin::HostPath(FULL_DISK_DIR);
  if (!FileExists(dir + "\\mounted"))
    GTEST_SKIP() << "no small file system at " << FULL_DISK_DIR
                 << " (mounting needs root): " << ReadFile(dir + "\\why");
  const std::string path = dir + "\\previous.rmc";
  const std::string old = ReadFile(path);
  ASSERT_FALSE(old.empty());
  // A full chart file is larger than the space that is left.
  const std::string chart = app_.SavedChart();
  ASSERT_GT(chart.size(), 4096u);
  app_.SaveAs(path);
  ASSERT_TRUE(app_.Answers());
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(TempFilesIn(dir), std::set<std::string>());
}

// The program runs from a folder it cannot write to (tests/e2e/readonly-folder.sh:
// a read-only file system when the tests run as root, whom Wine lets write
// anywhere else). Saving there shows why it did not save, does not hold up the
// program, and leaves every file as it was.
TEST(SaveChartInAReadOnlyFolder, IsRefusedWithAMessageAndLosesNothing) {
  const std::string how = ReadFile(testwin::HostPath(READONLY_DIR ".how"));
  if (how.empty() || how.rfind("none", 0) == 0) GTEST_SKIP() << "no read-only folder: " << how;
  const std::string dir = testwin::HostPath(READONLY_DIR);
  const std::vector<std::string> before = FilesIn(dir);
  const std::string old = ReadFile(dir + "\\MyChart.rmc");
  ASSERT_FALSE(old.empty());
  PrivateApp app;
  ASSERT_TRUE(app.Start(dir));
  for (const char* name : {"MyChart.rmc", "new chart.rmc"}) {
    SCOPED_TRACE(name);
    app.SaveAs(name);
    HWND box = testwin::WaitForTopWindow(app.Pid(), L"#32770", L"Save Chart to File", 10000);
    ASSERT_NE(box, nullptr) << "no message (" << how << ")";
    std::string text;
    for (HWND c : Children(box))
      if (ClassOf(c) == "Static") text += TextOf(c);
    EXPECT_NE(text.find(std::string("not saved to \"") + name + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("folder cannot be written to"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was lost"), std::string::npos) << text;
    // The message does not hold up the program.
    EXPECT_TRUE(app.Answers());
    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    Click(ok);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
  }
  EXPECT_EQ(ReadFile(dir + "\\MyChart.rmc"), old);
  EXPECT_EQ(FilesIn(dir), before);
  EXPECT_EQ(app.Close(), 0);
}

// A save that fails says why in the program's notice: the library's reason, not a
// guess, and the notice names the file.
TEST_F(SaveChart, TheNoticeOfAFailedSaveGivesTheRealReason) {
  const std::string folder = PrivateFolder::File("no such folder"), inside = folder + "\\chart.rmc";
  const std::string subfolder = PrivateFolder::File("a folder.rmc");
  ASSERT_TRUE(CreateDirectoryA(subfolder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  const struct {
    std::string name, reason;
  } cases[] = {
      {"", "Cannot write \"\": no file name given."},
      {inside, "Cannot write \"" + inside + "\": the folder \"" + folder + "\\\" does not exist."},
      {subfolder, "Cannot write \"" + subfolder + "\": it is a folder."},
      {"a|b.rmc", "Cannot write \"a|b.rmc\": the name holds a character that file names cannot hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(app_.C().FileNameEdit, WM_SETTEXT, 0, LPARAM(c.name.c_str()));
    Click(app_.C().SaveButton);
    const std::string text = app_.TakeNotice(L"Save Chart to File");
    EXPECT_NE(text.find("The chart was not saved to \"" + c.name + "\"."), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(text.find("read-only"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was lost"), std::string::npos) << text;
  }
  RemoveDirectoryA(subfolder.c_str());
}

// ---- Loading missing, damaged and cut-short files ---------------------------

// A file that is missing or damaged: the notice says which and why, the chart stays,
// and the list shows the file whose chart is shown again (none for the start-up chart).
TEST(LoadChart, AFailedLoadSaysWhyAndTheListShowsTheChartThatIsShown) {
  const std::string missing = "Barras_TelaAlarmes.rmc", damaged = "DonutAndXY_TelaAlarmes.rmc";
  const std::string missingPath = PrivateFolder::File(missing), damagedPath = PrivateFolder::File(damaged);
  PrivateFolder::Path();
  ASSERT_TRUE(DeleteFileA(missingPath.c_str()));
  const std::string whole = ReadFile(AppFile(damaged));
  ASSERT_TRUE(
      WriteBytes(damagedPath,
                 "{\r\n\"format\": \"rmchart\",\r\n\"version\": 3,\r\n\"chart\": {\"regions\": [{\"series\": "
                 "[{\"values\": [1, 2], \"rangeFrom\": 1, \"rangeTo\": 3}]}]}}"));
  PrivateApp app;
  ASSERT_TRUE(app.Start());
  const HWND list = app.C().FileList;
  const std::string startChart = app.SavedChart();
  const struct {
    std::string file, reason;
  } cases[] = {
      {missing, "Cannot read \"" + missing + "\": no such file or not readable."},
      {damaged, "\"" + damaged +
                    "\" is not a valid chart file: chart.regions[0].series[0].rangeTo: 3 is past the "
                    "end of the 2 values."},
  };
  for (const char* before : {"", "Pizza_TelaTanques.rmc"}) {
    if (*before) app.ClickFile(before);
    EXPECT_EQ(app.TakeNotice(L"Load file", 500), "") << "a load that worked told of a failure";
    const std::string shown = app.SavedChart();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(before) + " then " + c.file);
      app.ClickFile(c.file);
      const std::string text = app.TakeNotice(L"Load file");
      EXPECT_NE(text.find("The chart was not loaded from \"" + c.file + "\"."), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_NE(text.find("The chart shown is unchanged."), std::string::npos) << text;
      EXPECT_EQ(ListSelection(list), app.FileIndex(before));
      EXPECT_EQ(app.SavedChart(), shown);
    }
  }
  EXPECT_NE(app.SavedChart(), startChart);
  EXPECT_TRUE(app.Answers());
  EXPECT_EQ(app.Close(), 0);
  ASSERT_TRUE(WriteBytes(damagedPath, whole));
  ASSERT_TRUE(WriteBytes(missingPath, ReadFile(AppFile(missing))));
}

TEST(LoadChart, CutSampleFilesLeaveTheChartAndTheWholeFilesLoad) {
  const char* samples[] = {"Pizza_TelaTanques.rmc", "Barras_TelaAlarmes.rmc", "DonutAndXY_TelaAlarmes.rmc",
                           "4 regions.rmc", "MyChart.rmc"};
  PrivateApp app;
  ASSERT_TRUE(app.Start());
  const auto t0 = Clock::now();
  int loads = 0;
  int shownIndex = -1;  // the start-up chart is none of the files
  std::string shown = app.SavedChart();
  ASSERT_FALSE(shown.empty());
  Shot looks = Capture(app.C().ChartView);
  ASSERT_GT(looks.Width, 0);
  for (const char* name : samples) {
    SCOPED_TRACE(name);
    const std::string path = PrivateFolder::File(name);
    const std::string whole = ReadFile(AppFile(name));
    ASSERT_GT(whole.size(), 1000u);
    for (size_t cut = 0; cut < whole.size(); cut += 64, ++loads) {
      ASSERT_TRUE(WriteBytes(path, std::string_view(whole).substr(0, cut)));
      app.ClickFile(name);
      ASSERT_TRUE(app.Answers()) << "cut at " << cut;
      // Each refusal is told, and the list goes back to the file of the chart shown.
      const std::string notice = app.TakeNotice(L"Load file");
      ASSERT_NE(notice.find("is not a valid chart file"), std::string::npos)
          << "cut at " << cut << ": " << notice;
      ASSERT_EQ(ListSelection(app.C().FileList), shownIndex) << "cut at " << cut;
      // Reading the chart back costs a save; every fourth cut and the last are checked.
      if (cut % 256 == 0 || cut + 64 >= whole.size()) {
        ASSERT_EQ(app.SavedChart(), shown) << "the chart changed after a file cut at " << cut;
        ASSERT_EQ(Capture(app.C().ChartView).DiffCount(looks), 0u)
            << "the picture changed after a cut at " << cut;
      }
    }
    ASSERT_TRUE(WriteBytes(path, whole));
    app.ClickFile(name);
    ++loads;
    shownIndex = app.FileIndex(name);
    EXPECT_EQ(ListSelection(app.C().FileList), shownIndex);
    const std::string now = app.SavedChart();
    EXPECT_NE(now, shown) << "the whole file did not load";
    const nlohmann::json a = nlohmann::json::parse(now, nullptr, false),
                         b = nlohmann::json::parse(whole, nullptr, false);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_EQ(a["chart"]["regions"].size(), b["chart"]["regions"].size());
    shown = now;
    // The new chart is painted on one of the program's next loop turns.
    Shot loaded;
    EXPECT_TRUE(WaitFor(
        [&] {
          loaded = Capture(app.C().ChartView);
          return loaded.DiffCount(looks) > size_t(loaded.Width) * size_t(loaded.Height) / 10;
        },
        5000))
        << "the screen does not show the loaded chart";
    looks = loaded;
  }
  std::printf("[   INFO   ] %d loads of cut and whole files in %.1f s\n", loads, SecondsSince(t0));
  EXPECT_TRUE(app.Answers());
  EXPECT_EQ(app.Close(), 0);
}

}  // namespace
