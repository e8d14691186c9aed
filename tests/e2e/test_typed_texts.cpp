// Texts typed in any script go the whole road unchanged: the caption edit and
// the data window's memo, the chart, "Save Chart to File" (under a name in
// those scripts too), loading the file, and the screen. The suite runs under
// several system code pages; none of them may change a character.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

const char kCaption[] = "Ωμέγα 漢字 Жук 😀 Ñandú";
const char kFile[] = "Ωμέγα 漢字 😀.rmc";
// The first three rows of the data window, typed over the generated ones.
const char* const kRows[] = {"Ωμέγα;10", "漢字 😀;20", "Žluťoučký kůň;30"};
const char* const kLabels[] = {"Ωμέγα", "漢字 😀", "Žluťoučký kůň"};

class TypedTexts : public AppTest {
 protected:
  static void SetUpTestSuite() { folder_ = CopyAppFolder("nu_typed_texts_"); }
  static void TearDownTestSuite() { RemoveFolder(folder_); }
  std::string Folder() const override { return folder_; }
  std::string File(const std::string& name) const { return folder_ + "\\" + name; }
  void TypeOver(HWND edit, const std::string& text) const {
    SelectAll(edit);
    TypeText(edit, text);
    app_.Settle();
  }
  // Types each row over a generated one in the data window and sends them.
  void TypeRows() const {
    HWND form = OpenForm(c_.SetDataButton, L"Add data");
    ASSERT_NE(form, nullptr);
    const DataControls d = FindDataControls(form);
    ASSERT_TRUE(d.AllFound());
    HWND memo = d.Memo, send = d.SendButton;
    for (int i = 0; i < 3; ++i) {
      const LRESULT start = SendMessageW(memo, EM_LINEINDEX, WPARAM(i), 0);
      const LRESULT length = SendMessageW(memo, EM_LINELENGTH, WPARAM(start), 0);
      SendMessageW(memo, EM_SETSEL, WPARAM(start), LPARAM(start + length));
      TypeText(memo, kRows[i]);
    }
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }));
    app_.Settle();
  }
  // "Save Chart to File" under name; the file's JSON (null when none came).
  nlohmann::json Save(const std::string& name) const {
    TypeOver(c_.FileNameEdit, name);
    EXPECT_EQ(TextOf(c_.FileNameEdit), name);
    Click(c_.SaveButton);
    if (!WaitFor([&] { return FileExists(File(name)); }, 5000)) return nlohmann::json();
    const nlohmann::json j = nlohmann::json::parse(ReadFile(File(name)), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
  }
  static std::string CaptionOf(const nlohmann::json& chart) {
    for (const auto& r : chart["chart"]["regions"])
      if (r.contains("caption")) return r["caption"]["text"].get<std::string>();
    return {};
  }

  static std::string folder_;
};
std::string TypedTexts::folder_;

TEST_F(TypedTexts, CaptionAndRowsReachTheFileUnderTheirNameAndComeBackToTheScreen) {
  TypeOver(c_.CaptionEdit, kCaption);
  EXPECT_EQ(TextOf(c_.CaptionEdit), kCaption);
  TypeRows();
  const Shot typed = Capture(c_.ChartView);

  const nlohmann::json saved = Save(kFile);
  ASSERT_TRUE(saved.is_object()) << "no file under the typed name";
  EXPECT_EQ(CaptionOf(saved), kCaption);
  const nlohmann::json* bars = BarRegion(saved);
  ASSERT_NE(bars, nullptr);
  const auto& labels = (*bars)["labelAxis"]["labels"];
  ASSERT_EQ(labels.size(), 76u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(labels[i], kLabels[i]) << "label " << i;
  EXPECT_EQ(labels[3], "1953г");
  EXPECT_EQ((*bars)["series"][0]["values"][1], 20.0);

  // Another caption on the screen, then the saved chart loaded back as the
  // list's "MyChart.rmc".
  TypeOver(c_.CaptionEdit, "O???a ?? ??? ? ?????");
  const Shot garbled = Capture(c_.ChartView);
  EXPECT_GT(garbled.DiffCount(typed), 0u) << "the caption does not show on the screen";
  ASSERT_TRUE(CopyFileW(Wide(File(kFile)).c_str(), Wide(File("MyChart.rmc")).c_str(), FALSE));
  const std::vector<std::string> files = ListItems(c_.FileList);
  const auto it = std::find(files.begin(), files.end(), "MyChart.rmc");
  ASSERT_NE(it, files.end());
  SelectListItem(c_.FileList, int(it - files.begin()));
  app_.Settle();
  Shot loaded;
  EXPECT_TRUE(WaitFor([&] {
    loaded = Capture(c_.ChartView);
    return loaded.DiffCount(typed) == 0;
  })) << "the loaded chart does not look as it did when typed: "
      << loaded.DiffCount(typed) << " pixels differ";

  // Saved again, the loaded chart keeps every character.
  const nlohmann::json again = Save("again.rmc");
  ASSERT_TRUE(again.is_object());
  EXPECT_EQ(CaptionOf(again), kCaption);
  EXPECT_EQ((*BarRegion(again))["labelAxis"]["labels"], labels);
}

}  // namespace
