// Tab navigation driven by real key strokes through the system input queue.
#include "tests/winlib/Fixture.h"

using winlib::TWinObj;

namespace {

using Tabs = WinLibTest;

// Real key strokes through the system's input queue.
void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}
void PressTab(bool shift) {
  if (shift) Key(VK_SHIFT, false);
  Key(VK_TAB, false);
  Key(VK_TAB, true);
  if (shift) Key(VK_SHIFT, true);
  // Let the input reach the queue and be dispatched.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 150) testwin::PumpUntil([] { return false; }, 20);
}

TEST_F(Tabs, TabAndShiftTabWrapAndSkipHiddenDisabledAndNonStops) {
  TabForm f;
  TWinObj* a = f.Add(0);
  TWinObj* hidden = f.Add(0);
  TWinObj* b = f.Add(0);
  TWinObj* disabled = f.Add(0);
  TWinObj* noStop = f.Add(0);
  TWinObj* c = f.Add(0);
  hidden->Hide();
  disabled->SetEnabled(false);
  noStop->SetTabStop(false);
  f.Form->EnableTabNavigation();
  f.Form->Show();
  SetForegroundWindow(f.Form->Handle());
  a->Focus();
  ASSERT_TRUE(a->Focused());
  const std::vector<std::pair<bool, TWinObj*>> steps = {{false, b}, {false, c}, {false, a}, {true, c},
                                                        {true, b},  {true, a},  {true, c}};
  for (size_t i = 0; i < steps.size(); ++i) {
    PressTab(steps[i].first);
    EXPECT_TRUE(steps[i].second->Focused()) << "step " << i;
  }
}

}  // namespace
