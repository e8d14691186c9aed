// The "Add data" window: opening fills it, "Random" refills it, "Set data"
// sends the rows to the chart, the close box only hides it.
#include <gtest/gtest.h>

#include "tests/e2e/AppFixture.h"

namespace {

using namespace e2e;

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> out;
  size_t from = 0;
  for (size_t at; (at = text.find(L"\r\n", from)) != std::wstring::npos; from = at + 2)
    out.push_back(text.substr(from, at - from));
  if (from < text.size()) out.push_back(text.substr(from));
  return out;
}

class DataWindowTest : public AppTest {
 protected:
  void Open() {
    form_ = OpenForm(c_.SetDataButton, L"Add data");
    ASSERT_NE(form_, nullptr);
    const DataControls d = FindDataControls(form_);
    ASSERT_TRUE(d.AllFound());
    memo_ = d.Memo;
    random_ = d.RandomButton;
    send_ = d.SendButton;
    EXPECT_EQ(TextOf(random_), "Random");
    EXPECT_EQ(TextOf(send_), "Set data");
  }
  // Every row is the year, the letter U+0433, ';' and a value 15 to 100.
  std::vector<int> CheckRows() {
    const std::vector<std::wstring> rows = Lines(TextOfW(memo_));
    EXPECT_EQ(rows.size(), 76u);
    std::vector<int> values;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::wstring head = std::to_wstring(1950 + i) + L"\x0433;";
      EXPECT_EQ(rows[i].substr(0, head.size()), head) << "row " << i;
      const int v = std::stoi(rows[i].substr(head.size()));
      EXPECT_GE(v, 15);
      EXPECT_LE(v, 100);
      values.push_back(v);
    }
    return values;
  }

  HWND form_ = nullptr, memo_ = nullptr, random_ = nullptr, send_ = nullptr;
};

TEST_F(DataWindowTest, OpensCentredWith76RowsFirst1950And83) {
  Open();
  const RECT r = WindowRectOf(form_);
  EXPECT_EQ(r.right - r.left, 286);
  EXPECT_EQ(r.bottom - r.top, 300);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 286) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 300) / 2);
  const std::vector<int> values = CheckRows();
  // The first draw of the process. The letter arrives as U+0433 whatever the
  // system's code page.
  EXPECT_EQ(Lines(TextOfW(memo_)).at(0), L"1950\x0433;83");
  EXPECT_EQ(values.at(0), 83);
}

TEST_F(DataWindowTest, RandomReplacesAllRows) {
  Open();
  std::vector<int> last = CheckRows();
  for (int round = 0; round < 2; ++round) {
    Click(random_);
    const std::vector<int> now = CheckRows();
    EXPECT_NE(now, last) << "round " << round;
    last = now;
  }
}

TEST_F(DataWindowTest, SetDataSendsTheEditedRowsAndHidesTheWindow) {
  Open();
  // Replace the first row by hand.
  const LRESULT end = SendMessageA(memo_, EM_LINELENGTH, 0, 0);
  SendMessageA(memo_, EM_SETSEL, 0, end);
  TypeText(memo_, "Edited;42");
  const std::vector<std::wstring> rows = Lines(TextOfW(memo_));
  ASSERT_EQ(rows.size(), 76u);
  ASSERT_EQ(rows[0], L"Edited;42");
  Click(send_);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); })) << "the window stayed open";
  const nlohmann::json j = SaveChart(c_);
  const nlohmann::json* bars = BarRegion(j);
  ASSERT_NE(bars, nullptr);
  const auto& labels = (*bars)["labelAxis"]["labels"];
  const auto& values = (*bars)["series"][0]["values"];
  ASSERT_EQ(labels.size(), 76u);
  // The library holds the values of the visible bars; scrolling sends others.
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(labels[0], "Edited");
  EXPECT_EQ(values[0], 42.0);
  // The generated rows keep their letter, in UTF-8 in the file.
  EXPECT_EQ(labels[1], "1951\xD0\xB3");
  EXPECT_EQ(values[1].get<double>(), double(std::stoi(rows[1].substr(6))));
}

TEST_F(DataWindowTest, TitleBarCloseHidesWithoutSending) {
  const nlohmann::json before = SaveChart(c_);
  ASSERT_TRUE(before.is_object());
  Open();
  SendMessageA(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); })) << "the window stayed open";
  EXPECT_TRUE(IsWindow(form_));
  EXPECT_EQ(SaveChart(c_), before);
  // Opened again, it fills itself anew.
  Open();
  CheckRows();
}

}  // namespace
