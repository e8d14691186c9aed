// Each control of the main window's left column changes the chart; the chart's
// state is read back from the file "Save Chart to File" writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

class MainControlsTest : public AppTest {
 protected:
  nlohmann::json Saved() {
    nlohmann::json j = SaveChart(c_);
    EXPECT_TRUE(j.is_object()) << "no chart file written";
    return j;
  }
  // The bar series of the saved chart.
  nlohmann::json Series() {
    const nlohmann::json j = Saved();
    const nlohmann::json* bars = BarRegion(j);
    return bars ? (*bars)["series"][0] : nlohmann::json();
  }
  int ItemIndex(const std::vector<std::string>& items, const std::string& name) {
    const auto it = std::find(items.begin(), items.end(), name);
    return it == items.end() ? -1 : int(it - items.begin());
  }
  // Clicks an arrow of the up-down as the mouse does.
  void ClickUpDown(bool up) {
    RECT r;
    GetClientRect(c_.CountUpDown, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    SendMessageA(c_.CountUpDown, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(c_.CountUpDown, WM_LBUTTONUP, 0, at);
    app_.Settle(1);
  }
  int VisibleBars() {
    const nlohmann::json j = Saved();
    const nlohmann::json* bars = BarRegion(j);
    return bars ? (*bars)["labelAxis"]["count"].get<int>() : -1;
  }
};

TEST_F(MainControlsTest, StyleComboSetsTheControlStyle) {
  const char* const styles[] = {"flat", "flat-shadow", "3d", "3d-light", "picture", "tiled-picture"};
  ASSERT_EQ(ComboItems(c_.StyleCombo).size(), std::size(styles));
  for (int i : {0, 5, 1, 4, 2, 3}) {
    SelectComboItem(c_.StyleCombo, i);
    EXPECT_EQ(Saved()["chart"]["style"], styles[i]) << "item " << i;
  }
}

TEST_F(MainControlsTest, ColorListSetsTheBackgroundByName) {
  const std::vector<std::string> names = ListItems(c_.ColorList);
  ASSERT_EQ(names.size(), 174u);
  const struct {
    const char* Name;
    const char* Colour;
  } cases[] = {{"Blue", "#FF0000FF"},
               {"AliceBlue", "#FFF0F8FF"},
               {"YellowGreen", "#FF9ACD32"},
               {"CadetBlue", "#FF5F9EA0"},
               {"Default", "default"}};
  for (const auto& k : cases) {
    const int i = ItemIndex(names, k.Name);
    ASSERT_GE(i, 0) << k.Name;
    SelectListItem(c_.ColorList, i);
    EXPECT_EQ(Saved()["chart"]["background"], k.Colour) << k.Name;
  }
}

TEST_F(MainControlsTest, PictureButtonsSetThePictureAndKeepTheStyle) {
  SelectComboItem(c_.StyleCombo, 5);  // IMAGETILED
  const Shot paper = Capture(c_.ChartView);
  Click(c_.SkyButton);
  nlohmann::json j = Saved();
  EXPECT_EQ(j["chart"]["picture"], "seasky.jpg");
  EXPECT_EQ(j["chart"]["style"], "tiled-picture");
  const Shot sky = Capture(c_.ChartView);
  EXPECT_GT(sky.DiffCount(paper), sky.Pixels.size() / 10) << "the sky picture did not show";
  Click(c_.PaperButton);
  j = Saved();
  EXPECT_EQ(j["chart"]["picture"], "paper.jpg");
  EXPECT_EQ(j["chart"]["style"], "tiled-picture");
}

TEST_F(MainControlsTest, TypingTheCaptionChangesTheCaptionStrip) {
  SelectAll(c_.CaptionEdit);
  TypeText(c_.CaptionEdit, "Sales 2024");
  EXPECT_EQ(TextOf(c_.CaptionEdit), "Sales 2024");
  EXPECT_EQ(Saved()["chart"]["regions"][0]["caption"]["text"], "Sales 2024");
  TypeText(c_.CaptionEdit, "!");
  EXPECT_EQ(Saved()["chart"]["regions"][0]["caption"]["text"], "Sales 2024!");
}

TEST_F(MainControlsTest, ClickingAnExistingSampleLoadsIt) {
  const std::vector<std::string> files = ListItems(c_.FileList);
  ASSERT_EQ(files, (std::vector<std::string>{"Pizza_TelaTanques.rmc", "Barras_TelaAlarmes.rmc",
                                             "DonutAndXY_TelaAlarmes.rmc", "4 regions.rmc", "MyChart.rmc"}));
  int loaded = 0;
  for (int i = 0; i < int(files.size()); ++i) {
    const std::string path = AppFile(files[size_t(i)]);
    if (!FileExists(path)) continue;
    const nlohmann::json want = nlohmann::json::parse(ReadFile(path), nullptr, false);
    ASSERT_FALSE(want.is_discarded()) << files[size_t(i)];
    SelectListItem(c_.FileList, i);
    const nlohmann::json got = Saved();
    // The file's chart, regions and all (the size follows the window).
    EXPECT_EQ(got["chart"]["regions"].size(), want["chart"]["regions"].size()) << files[size_t(i)];
    EXPECT_EQ(got["chart"]["style"], want["chart"]["style"]) << files[size_t(i)];
    EXPECT_EQ(got["chart"]["regions"][0]["caption"], want["chart"]["regions"][0]["caption"])
        << files[size_t(i)];
    ++loaded;
  }
  EXPECT_GE(loaded, 3) << "the shipped samples are missing from the program's folder";
}

// How often the program's chart window has rendered its chart (the window's
// registered message, answered across the process boundary).
int Renders(HWND chartView) {
  static const UINT msg = RegisterWindowMessageW(L"RMChartCtrl.RenderCount");
  return int(SendMessageW(chartView, msg, 0, 0));
}

// The start renders the chart once before its first paint, and a chart file
// picked from the list renders once more, at the size of the chart's host
// (not first at the file's size and then again at the host's).
TEST_F(MainControlsTest, StartUpAndALoadedFileRenderTheChartOnceEach) {
  auto painted = [&] {
    for (int i = 0; i < 200; ++i) {
      app_.Settle(1);
      if (IsWindowVisible(c_.ChartView) && !GetUpdateRect(c_.ChartView, nullptr, FALSE)) return true;
      Sleep(10);
    }
    return false;
  };
  ASSERT_TRUE(painted());
  EXPECT_EQ(Renders(c_.ChartView), 1);
  const std::vector<std::string> files = ListItems(c_.FileList);
  const int sample = ItemIndex(files, "4 regions.rmc");
  ASSERT_GE(sample, 0);
  ASSERT_TRUE(FileExists(AppFile("4 regions.rmc")));
  SelectListItem(c_.FileList, sample);
  ASSERT_TRUE(painted());
  EXPECT_EQ(Renders(c_.ChartView), 2);
  // Rendered at the host's size: the file's own size is 600 x 450.
  RECT view, host;
  GetClientRect(c_.ChartView, &view);
  GetClientRect(c_.Chart, &host);
  EXPECT_EQ(view.right, host.right);
  EXPECT_EQ(view.bottom, host.bottom);
  const Shot shot = Capture(c_.ChartView);
  ASSERT_FALSE(shot.Pixels.empty());
  EXPECT_LT(shot.CountNear(0xFFFFFF, 2), shot.Pixels.size() / 2) << "the loaded chart was not drawn";
}

// Moves a file of the program's folder aside for the life of the object and
// puts it back afterwards, over whatever the test left in its place.
class SetAside {
 public:
  explicit SetAside(std::string path) : path_(std::move(path)), aside_(path_ + ".e2e-aside") {
    moved_ = MoveFileExA(path_.c_str(), aside_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  }
  ~SetAside() {
    if (moved_) MoveFileExA(aside_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;
  bool Moved() const { return moved_; }

 private:
  std::string path_, aside_;
  bool moved_ = false;
};

TEST_F(MainControlsTest, ClickingAMissingFileLeavesTheChart) {
  const std::vector<std::string> files = ListItems(c_.FileList);
  ASSERT_EQ(files.at(3), "4 regions.rmc");
  SetAside aside(AppFile(files[3]));
  ASSERT_TRUE(aside.Moved());
  SelectComboItem(c_.StyleCombo, 1);  // a chart that differs from every sample
  const nlohmann::json before = Saved();
  SelectListItem(c_.FileList, 3);
  EXPECT_EQ(Saved(), before);
}

// "Save Chart to File" with the name the edit starts with, "MyChart.rmc";
// after a change, clicking that name in the list brings the saved chart
// back. The shipped file is set aside meanwhile and restored afterwards.
TEST_F(MainControlsTest, SavedChartLoadsBack) {
  const std::vector<std::string> files = ListItems(c_.FileList);
  const int slot = 4;
  const std::string name = files.at(size_t(slot)), path = AppFile(name);
  ASSERT_EQ(name, "MyChart.rmc");
  ASSERT_EQ(TextOf(c_.FileNameEdit), name);
  SetAside aside(path);
  ASSERT_TRUE(aside.Moved());

  SelectComboItem(c_.BarStyleCombo, 0);
  SelectAll(c_.CaptionEdit);
  TypeText(c_.CaptionEdit, "Saved one");
  const nlohmann::json saved = Saved();  // through a file of the test's own
  SelectAll(c_.FileNameEdit);
  TypeText(c_.FileNameEdit, name);
  ASSERT_EQ(TextOf(c_.FileNameEdit), name);
  Click(c_.SaveButton);
  ASSERT_TRUE(WaitFor([&] { return FileExists(path); })) << "nothing saved as " << name;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path), nullptr, false), saved);

  SelectComboItem(c_.BarStyleCombo, 8);
  SelectAll(c_.CaptionEdit);
  TypeText(c_.CaptionEdit, "Changed");
  ASSERT_NE(Saved(), saved);
  SelectListItem(c_.FileList, slot);
  EXPECT_EQ(Saved(), saved);
}

// The program saves its chart beside its pictures: the file names "seasky.jpg" by
// its plain name, and loaded again it draws that picture, read beside the file.
TEST_F(MainControlsTest, ASavedChartLoadsBackWithItsPicture) {
  const int slot = 4;
  const std::string name = ListItems(c_.FileList).at(size_t(slot)), path = AppFile(name);
  ASSERT_EQ(name, "MyChart.rmc");
  ASSERT_EQ(TextOf(c_.FileNameEdit), name);
  SetAside aside(path);
  ASSERT_TRUE(aside.Moved());

  // Each change is read back through the program before its picture is taken: the
  // program has then handled the click and drawn its chart.
  SelectComboItem(c_.StyleCombo, 4);  // IMAGE: the picture over the whole control
  Click(c_.SkyButton);
  ASSERT_EQ(Saved()["chart"]["picture"], "seasky.jpg");
  const Shot sky = Capture(c_.ChartView);
  SelectAll(c_.FileNameEdit);  // Saved() saved through a name of its own
  TypeText(c_.FileNameEdit, name);
  Click(c_.SaveButton);
  ASSERT_TRUE(WaitFor([&] { return FileExists(path); })) << "nothing saved as " << name;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path), nullptr, false)["chart"]["picture"], "seasky.jpg");

  Click(c_.PaperButton);
  ASSERT_EQ(Saved()["chart"]["picture"], "paper.jpg");
  const Shot paper = Capture(c_.ChartView);
  ASSERT_GT(paper.DiffCount(sky), sky.Pixels.size() / 10) << "the paper picture did not show";
  SelectListItem(c_.FileList, slot);
  EXPECT_EQ(Saved()["chart"]["picture"], "seasky.jpg");
  const Shot back = Capture(c_.ChartView);
  EXPECT_LT(back.DiffCount(sky), sky.Pixels.size() / 100) << "the saved chart's sky did not come back";
}

TEST_F(MainControlsTest, BarStyleComboSetsTheSeriesStyle) {
  const char* const styles[] = {"flat",        "flat-gradient-1", "flat-gradient-2",
                                "hover",       "column-flat",     "3d",
                                "3d-gradient", "column-3d",       "column-3d-gradient"};
  ASSERT_EQ(ComboItems(c_.BarStyleCombo).size(), std::size(styles));
  for (int i : {0, 8, 1, 7, 2, 6, 3, 5, 4}) {
    SelectComboItem(c_.BarStyleCombo, i);
    EXPECT_EQ(Series()["style"], styles[i]) << "item " << i;
  }
}

TEST_F(MainControlsTest, LucentTurnsTranslucentBarsOnAndOff) {
  EXPECT_EQ(SendMessageA(c_.LucentCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  for (bool on : {true, false, true}) {
    Click(c_.LucentCheck);
    EXPECT_EQ(SendMessageA(c_.LucentCheck, BM_GETCHECK, 0, 0), on ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(Series()["lucent"], on);
  }
}

TEST_F(MainControlsTest, UpDownSetsTheCountWithinThreeToTen) {
  const struct {
    bool Up;
    int Clicks;
    const char* Text;
  } steps[] = {{true, 1, "8"}, {true, 5, "10"}, {false, 2, "8"}, {false, 9, "3"}};
  for (const auto& s : steps) {
    for (int i = 0; i < s.Clicks; ++i) ClickUpDown(s.Up);
    EXPECT_EQ(TextOf(c_.CountEdit), s.Text);
    EXPECT_EQ(VisibleBars(), std::atoi(s.Text)) << "after the edit showed " << s.Text;
  }
}

TEST_F(MainControlsTest, TypingTheCountSetsItAndLettersAreRefused) {
  SelectAll(c_.CountEdit);
  TypeText(c_.CountEdit, "5");
  EXPECT_EQ(TextOf(c_.CountEdit), "5");
  EXPECT_EQ(VisibleBars(), 5);
  TypeText(c_.CountEdit, "x");
  EXPECT_EQ(TextOf(c_.CountEdit), "5");
  EXPECT_EQ(VisibleBars(), 5);
}

TEST_F(MainControlsTest, RandomColorsRecoloursTheBarsAndKeepsTheValues) {
  const nlohmann::json before = Series();
  Click(c_.RandomColorsButton);
  const nlohmann::json after = Series();
  EXPECT_EQ(after["values"], before["values"]);
  ASSERT_EQ(after["barColors"].size(), before["barColors"].size());
  size_t changed = 0;
  for (size_t i = 0; i < after["barColors"].size(); ++i) changed += after["barColors"][i] != "#47DDF8";
  EXPECT_GT(changed, after["barColors"].size() / 2) << after["barColors"].dump();
}

}  // namespace
