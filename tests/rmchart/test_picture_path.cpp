// How far a chart file reaches for its picture: a table of names, hostile and
// harmless, through the rule itself, through a chart file's text and through
// RMC_CREATECHARTFROMFILE, whose every question about a picture file is recorded:
// a name that reaches outside its folder is never asked about, let alone opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/format/ChartFile.h"
#include "rmchart/format/PicturePath.h"
#include "rmchart/layout/Layout.h"
#include "rmchart/rmchart.h"

namespace {

#ifdef _WIN32
constexpr char kSep = '\\';
#else
constexpr char kSep = '/';
#endif

// The path with '/' as the platform joins it.
std::string P(std::string s) {
  for (char& c : s)
    if (c == '/') c = kSep;
  return s;
}

std::string Repeat(const std::string& piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

struct Refused {
  std::string name;
  const char* why;  // a piece of the reason
};

// Names no chart file may open, whatever folder it lies in.
std::vector<Refused> HostileNames() {
  return {
      {"C:\\Users\\x\\secret.jpg", "absolute path"},
      {"C:/Users/x/secret.jpg", "absolute path"},
      {"z:\\tmp\\secret.jpg", "absolute path"},
      {"/etc/passwd", "absolute path"},
      {"\\Windows\\win.ini", "absolute path"},
      {"\\??\\C:\\secret.jpg", "absolute path"},
      {"C:x.png", "drive-relative"},
      {"c:..\\x.png", "drive-relative"},
      {"..\\..\\..\\secret.jpg", "climbs out"},
      {"../secret.jpg", "climbs out"},
      {"Bilder/../../secret.jpg", "climbs out"},
      {"..", "climbs out"},
      {"\\\\host\\share\\x.jpg", "network path"},
      {"//host/share/x.jpg", "network path"},
      {"\\/host\\share\\x.jpg", "network path"},
      {"\\\\?\\C:\\secret.jpg", "device path"},
      {"//?/C:/secret.jpg", "device path"},
      {"\\\\.\\PhysicalDrive0", "device path"},
      {"\\\\.\\pipe\\x", "device path"},
      {"x.png:stream", "':'"},
      {"x.png::$DATA", "':'"},
      {"Bilder/x.png:secret:$DATA", "':'"},
      {"CON", "device CON"},
      {"con", "device CON"},
      {"NUL.png", "device NUL"},
      {"nul.tar.gz", "device NUL"},
      {"Bilder/aux.jpg", "device AUX"},
      {"PRN.bmp", "device PRN"},
      {"COM1", "device COM1"},
      {"lpt9.png", "device lpt9"},
      {"COM0.jpg", "device COM0"},
      {"COM\xC2\xB9.png", "device COM\xC2\xB9"},  // COM and a superscript 1
      {"CON .png", "device CON"},
      {"CONIN$", "device CONIN$"},
      {"conout$.txt", "device CONOUT$"},
      {"x.png.", "dot or a space"},
      {"x.png ", "dot or a space"},
      {"NUL.", "dot or a space"},
      {"Bilder./x.png", "dot or a space"},
      {"...", "dots only"},
      {"Bilder/.../x.png", "dots only"},
      {"Bilder/", "folder"},
      {".", "names no file"},
      {"Bilder/..", "names no file"},
      {"x<y.png", "holds '<'"},
      {"x>y.png", "holds '>'"},
      {"x|y.png", "holds '|'"},
      {"x?.png", "holds '?'"},
      {"*.png", "holds '*'"},
      {"x\"y.png", "holds '\"'"},
      {"x\ty.png", "control character"},
      {"x\r\ny.png", "control character"},
      {Repeat("a", 256), "longer than 255"},
      {Repeat("\xE6\xB5\xB7", 256), "longer than 255"},      // 256 CJK characters
      {Repeat("\xF0\x9F\x8C\x8A", 128), "longer than 255"},  // 128 waves, two UTF-16 units each
  };
}

struct Accepted {
  std::string name;
  std::string path;  // relative to the base folder, '/' for the separator
};

std::vector<Accepted> HarmlessNames() {
  return {
      {"paper.jpg", "paper.jpg"},
      {"Bilder/sky.png", "Bilder/sky.png"},
      {"Bilder\\sky.png", "Bilder/sky.png"},
      {"./paper.jpg", "paper.jpg"},
      {"Bilder/../paper.jpg", "paper.jpg"},
      {"Bilder//sky.png", "Bilder/sky.png"},
      {".hidden.png", ".hidden.png"},
      {" sky.png", " sky.png"},
      {"CONSOLE.png", "CONSOLE.png"},
      {"COM10.png", "COM10.png"},
      {"NULL.png", "NULL.png"},
      {"B\xC3\xA4"
       "ckerei/Br\xC3\xB6tchen.jpg",
       "B\xC3\xA4"
       "ckerei/Br\xC3\xB6tchen.jpg"},
      {"\xE5\x9B\xBE\xE7\x89\x87/\xE6\xB5\xB7.png", "\xE5\x9B\xBE\xE7\x89\x87/\xE6\xB5\xB7.png"},
      // Look-alikes of a slash and a colon are letters to Windows, not separators.
      {"..\xEF\xBC\x8F"
       "secret.jpg",
       "..\xEF\xBC\x8F"
       "secret.jpg"},
      {"C\xEF\xBC\x9Ax.png", "C\xEF\xBC\x9Ax.png"},
      {Repeat("a", 255), Repeat("a", 255)},
      {Repeat("\xF0\x9F\x8C\x8A", 127), Repeat("\xF0\x9F\x8C\x8A", 127)},  // 254 UTF-16 units
  };
}

TEST(PicturePath, HostileNamesAreRefusedWithTheirReason) {
  for (const Refused& r : HostileNames()) {
    std::string path = "untouched";
    const std::string why = rmc::PictureNameFault(r.name, {}, &path);
    EXPECT_NE(why.find(r.why), std::string::npos) << r.name << ": " << why;
    EXPECT_EQ(path, "untouched") << r.name;
    EXPECT_EQ(rmc::ResolvePicture(r.name, {"base/", false}), "") << r.name;
  }
}

TEST(PicturePath, HarmlessNamesResolveInsideTheirFolder) {
  for (const Accepted& a : HarmlessNames()) {
    std::string path;
    EXPECT_EQ(rmc::PictureNameFault(a.name, {}, &path), "") << a.name;
    EXPECT_EQ(path, P(a.path)) << a.name;
    EXPECT_EQ(rmc::ResolvePicture(a.name, {"base/", false}), "base/" + P(a.path)) << a.name;
  }
}

TEST(PicturePath, ATrustedFolderLetsAbsolutePathsInsideItThrough) {
  struct Case {
    const char* name;
    const char* folder;
    const char* path;  // "" = refused
  } cases[] = {
      {"C:\\pics\\a.png", "C:\\pics", "C:/pics/a.png"},
      {"c:/PICS/sub/a.png", "C:\\pics\\", "C:/PICS/sub/a.png"},
      {"C:\\pics\\sub\\..\\a.png", "C:/pics", "C:/pics/a.png"},
      {"C:\\a.png", "C:\\", "C:/a.png"},
      {"C:\\pics\\..\\secret.jpg", "C:\\pics", ""},
      {"C:\\picsX\\a.png", "C:\\pics", ""},  // a folder beside, not inside
      {"C:\\pics", "C:\\pics", ""},          // the folder itself
      {"D:\\pics\\a.png", "C:\\pics", ""},
      {"C:\\pics\\a.png", "pics", ""},  // a relative folder holds no absolute path
      {"C:\\pics\\a.png", "\\\\host\\pics", ""},
      {"C:\\\xC3\x84rger\\a.png", "C:\\\xC3\xA4rger", ""},  // only ASCII letters match in either case
      {"C:\\pics\\NUL.png", "C:\\pics", ""},
      {"C:\\pics\\a.png:x", "C:\\pics", ""},
      {"C:pics\\a.png", "C:\\", ""},
      {"\\\\host\\share\\a.png", "C:\\", ""},
      {"\\\\?\\C:\\pics\\a.png", "C:\\", ""},
  };
  for (const Case& c : cases) {
    std::string path;
    const std::string why = rmc::PictureNameFault(c.name, c.folder, &path);
    EXPECT_EQ(why.empty(), *c.path != 0) << c.name << " in " << c.folder << ": " << why;
    if (*c.path) {
      EXPECT_EQ(path, P(c.path)) << c.name;
    }
    EXPECT_EQ(rmc::ResolvePicture(c.name, {c.folder, true}), P(c.path)) << c.name;
    // Without the caller's trust no absolute path passes.
    EXPECT_EQ(rmc::ResolvePicture(c.name, {c.folder, false}), "") << c.name;
  }
  // A relative name goes into the trusted folder as into any other.
  EXPECT_EQ(rmc::ResolvePicture("sub/a.png", {"C:\\pics", true}), "C:\\pics" + P("/sub/a.png"));
}

TEST(PicturePath, TheBaseFolderIsTheChartFilesOwn) {
  EXPECT_EQ(rmc::FolderOf("charts/sales.rmc"), "charts/");
  EXPECT_EQ(rmc::FolderOf("/srv/uploads/x/sales.rmc"), "/srv/uploads/x/");
  EXPECT_EQ(rmc::FolderOf("sales.rmc"), "");
#ifdef _WIN32
  EXPECT_EQ(rmc::FolderOf("C:\\charts\\sales.rmc"), "C:\\charts\\");
  EXPECT_EQ(rmc::FolderOf("C:sales.rmc"), "C:");
  EXPECT_EQ(rmc::ResolvePicture("a.png", {"C:", false}), "C:a.png");  // beside C:sales.rmc
#endif
  EXPECT_EQ(rmc::ResolvePicture("a.png", {"", false}), "a.png");  // the working folder
  EXPECT_EQ(rmc::ResolvePicture("a.png", {"charts", true}), P("charts/a.png"));
  EXPECT_EQ(rmc::ResolvePicture("", {"charts/", false}), "");
}

std::string FileNaming(const std::string& picture) {
  rmc::Chart c;
  c.width = 120;
  c.height = 90;
  c.style = rmc::CtrlStyle::Picture;
  c.picture = picture;
  return rmc::WriteChartText(c);  // the writer escapes what JSON needs escaped
}

bool SceneHasPicture(const rmc::Chart& c, std::string* path = nullptr) {
  for (const rmc::SceneItem& item : rmc::LayoutChart(c).scene.items)
    if (const auto* im = std::get_if<rmc::ImageItem>(&item)) {
      if (path) *path = im->path;
      return true;
    }
  return false;
}

TEST(PicturePath, AChartTextKeepsAHostileNameButNeverDrawsIt) {
  for (const Refused& r : HostileNames()) {
    rmc::Chart c;
    std::string why;
    ASSERT_EQ(rmc::ReadChartText(FileNaming(r.name), c, &why), RMC_OK) << r.name << ": " << why;
    EXPECT_EQ(c.picture, r.name);  // saved again as it was read
    EXPECT_EQ(c.pictureFile, "") << r.name;
    EXPECT_FALSE(SceneHasPicture(c)) << r.name;
  }
  for (const Accepted& a : HarmlessNames()) {
    rmc::Chart c;
    ASSERT_EQ(rmc::ReadChartText(FileNaming(a.name), c), RMC_OK) << a.name;
    std::string drawn;
    EXPECT_TRUE(SceneHasPicture(c, &drawn)) << a.name;
    EXPECT_EQ(drawn, P(a.path)) << a.name;  // a text without a file: the working folder
  }
}

// A platform that records every picture the API asks about.
std::vector<std::string> g_asked;

class PictureReach : public ::testing::Test {
 protected:
  void SetUp() override {
    rmc::api::Reset();
    g_asked.clear();
    rmc::Platform p;
    p.textIn = [](const char* s, size_t n) { return rmc::SanitizeUtf8(s, n); };
    p.makeHost = [](void*, int, int, const rmc::Chart&, int& error) -> std::unique_ptr<rmc::ChartHost> {
      error = RMC_OK;
      return nullptr;
    };
    p.pictureLoads = [](const std::string& path) {
      g_asked.push_back(path);
      return path.find("missing") == std::string::npos;
    };
    rmc::SetPlatform(p);
    ASSERT_EQ(RMC_SETTEXTCODEPAGE(RMC_CP_UTF8), RMC_OK);
  }
  void TearDown() override {
    RMC_SETPICTUREFOLDER("");
    RMC_SETTEXTCODEPAGE(RMC_CP_ANSI);
    rmc::api::Reset();
    rmc::SetPlatform(
        rmc::Platform{[](const char* s, size_t n) { return rmc::SanitizeUtf8(s, n); },
                      [](void*, int, int, const rmc::Chart&, int& error) -> std::unique_ptr<rmc::ChartHost> {
                        error = RMC_OK;
                        return nullptr;
                      },
                      [](const std::string&) { return true; }});
  }
  // A file of the running test's own: CTest runs the tests of this file side by side.
  static std::string Saved(const std::string& picture) {
    const std::string path = std::string(RMC_TEST_TMP) + "/reach-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rmc";
    EXPECT_EQ(rmc::ReplaceFileAtomically(path, FileNaming(picture)), RMC_OK);
    return path;
  }
  static std::string LastError(int id) {
    char text[8192];
    RMC_GETLASTERRORTEXT(id, text, int(sizeof text));
    return text;
  }
};

TEST_F(PictureReach, AHostileNameIsNeverAskedAboutAndTheChartLoadsWithoutIt) {
  for (const Refused& r : HostileNames()) {
    g_asked.clear();
    EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved(r.name).c_str()), RMC_E_IMAGE) << r.name;
    EXPECT_TRUE(g_asked.empty()) << r.name << " was asked about as " << g_asked.front();
    const std::string why = LastError(3);
    EXPECT_NE(why.find("is drawn without its picture: chart.picture: \"" + r.name + "\" "), std::string::npos)
        << why;
    EXPECT_NE(why.find(r.why), std::string::npos) << why;
    ASSERT_NE(rmc::api::Find(3), nullptr);
    EXPECT_EQ(rmc::api::Find(3)->width, 120);  // the rest of the chart is there
    EXPECT_FALSE(SceneHasPicture(*rmc::api::Find(3))) << r.name;
    EXPECT_EQ(RMC_DRAW(3), RMC_OK);
    EXPECT_TRUE(g_asked.empty()) << r.name;
  }
}

TEST_F(PictureReach, AHarmlessNameIsReadBesideTheChartFile) {
  const std::string folder = std::string(RMC_TEST_TMP) + "/";
  for (const Accepted& a : HarmlessNames()) {
    g_asked.clear();
    EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved(a.name).c_str()), RMC_OK) << a.name;
    ASSERT_EQ(g_asked.size(), 1u) << a.name;
    EXPECT_EQ(g_asked[0], folder + P(a.path));
    std::string drawn;
    EXPECT_TRUE(SceneHasPicture(*rmc::api::Find(3), &drawn));
    EXPECT_EQ(drawn, folder + P(a.path));
  }
}

TEST_F(PictureReach, APictureThatCannotBeReadIsLeftOutAndSaid) {
  const std::string path = Saved("Bilder/missing.jpg");
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, path.c_str()), RMC_E_IMAGE);
  const std::string file = std::string(RMC_TEST_TMP) + "/" + P("Bilder/missing.jpg");
  EXPECT_EQ(LastError(3),
            "\"" + path + "\" is drawn without its picture: chart.picture: \"Bilder/missing.jpg\" " +
                "cannot be read: \"" + file + "\" is missing or is no JPEG, PNG or BMP picture");
  // The chart is loaded, and keeps the name: saved, the file names the picture as before.
  ASSERT_NE(rmc::api::Find(3), nullptr);
  const std::string again = std::string(RMC_TEST_TMP) + "/reach-again.rmc";
  ASSERT_EQ(RMC_WRITERMCFILE(3, again.c_str()), RMC_OK);
  rmc::Chart back;
  ASSERT_EQ(rmc::LoadChartFile(again, back), RMC_OK);
  EXPECT_EQ(back.picture, "Bilder/missing.jpg");
}

TEST_F(PictureReach, ATrustingCallerChoosesTheFolder) {
  const std::string pictures = std::string(RMC_TEST_TMP) + "/shared pictures";
  ASSERT_EQ(RMC_SETPICTUREFOLDER(pictures.c_str()), RMC_OK);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved("logo.png").c_str()), RMC_OK);
  EXPECT_EQ(g_asked, std::vector<std::string>{pictures + kSep + "logo.png"});
  // An absolute path inside a trusted drive folder is taken; one outside is not.
  ASSERT_EQ(RMC_SETPICTUREFOLDER("C:\\pics"), RMC_OK);
  g_asked.clear();
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved("C:\\pics\\logo.png").c_str()), RMC_OK);
  EXPECT_EQ(g_asked, std::vector<std::string>{P("C:/pics/logo.png")});
  g_asked.clear();
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved("C:\\secret.jpg").c_str()), RMC_E_IMAGE);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_NE(LastError(3).find("outside the picture folder; a chart file names its picture inside the picture "
                              "folder \"C:\\pics\""),
            std::string::npos)
      << LastError(3);
  // "" returns to each file's own folder, where no absolute path passes.
  ASSERT_EQ(RMC_SETPICTUREFOLDER(""), RMC_OK);
  EXPECT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved("C:\\pics\\logo.png").c_str()), RMC_E_IMAGE);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(RMC_SETPICTUREFOLDER(nullptr), RMC_E_NULL);
  EXPECT_EQ(RMC_SETPICTUREFOLDER(std::string(5000, 'x').c_str()), RMC_E_TEXT);
}

TEST_F(PictureReach, TheProgramsOwnPathIsTakenAsItGivesIt) {
  // A chart file's picture first, then the program's: the program's path wins as it is.
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 3, 0, 0, 0, Saved("paper.jpg").c_str()), RMC_OK);
  g_asked.clear();
  ASSERT_EQ(RMC_SETCTRLBGIMAGE(3, "C:\\Program Files\\demo\\seasky.jpg"), RMC_OK);
  EXPECT_EQ(g_asked, std::vector<std::string>{"C:\\Program Files\\demo\\seasky.jpg"});
  std::string drawn;
  EXPECT_TRUE(SceneHasPicture(*rmc::api::Find(3), &drawn));
  EXPECT_EQ(drawn, "C:\\Program Files\\demo\\seasky.jpg");
  // And at creation, "paper.jpg" by name from the working folder, as the demo starts.
  g_asked.clear();
  ASSERT_EQ(RMC_CREATECHART(nullptr, 4, 0, 0, 100, 80, 0, 3, 0, "paper.jpg", "", 1, 0), RMC_OK);
  EXPECT_EQ(g_asked, std::vector<std::string>{"paper.jpg"});
  EXPECT_TRUE(SceneHasPicture(*rmc::api::Find(4), &drawn));
  EXPECT_EQ(drawn, "paper.jpg");
  // Saved and loaded again, the name is read beside the saved file.
  const std::string saved = std::string(RMC_TEST_TMP) + "/reach-program.rmc";
  ASSERT_EQ(RMC_WRITERMCFILE(4, saved.c_str()), RMC_OK);
  g_asked.clear();
  ASSERT_EQ(RMC_CREATECHARTFROMFILE(nullptr, 5, 0, 0, 0, saved.c_str()), RMC_OK);
  EXPECT_EQ(g_asked, std::vector<std::string>{std::string(RMC_TEST_TMP) + "/paper.jpg"});
}

}  // namespace
