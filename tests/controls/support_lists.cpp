/*
 * Drives real controls by sending them window messages and turns what comes back into strings a
 * test can compare. A test builds its controls between SetUp and Live, while dispatch is off, and
 * sends input after Live. The input helpers send straight to the window and then call
 * RunUntilIdle, so messages posted in response are handled before the test looks at the result.
 */
#include "tests/controls/support_lists.h"

#include "core/Scheme.h"
#include "tests/support/WinTestSupport.h"

// The flag bit is masked off before the kind is chosen, so a flagged value reads like a plain one.
// An integer 5 followed by the text ab gives "i:5,s:ab".
std::string DescribeList(const TData& v) {
  std::string out;
  for (const TData* d = &v; d; d = d->Next) {
    if (!out.empty()) out += ",";
    switch (d->Kind & ~ForwardFlag) {
      case Int:
        out += "i:" + IntToStr(d->IntValue);
        break;
      case Str:
        out += "s:" + d->StrValue.str();
        break;
      case Empty:
        out += "e";
        break;
      default:
        out += "k" + IntToStr(d->Kind);
        break;
    }
  }
  return out;
}

void ListProbe::ActRecord(TData& v, uint16_t) {
  // If this callback causes another arrival, the inner one is recorded first.
  if (WhenCalled) WhenCalled();
  Seen.push_back(DescribeList(v));
}

void ListFormTest::SetUp() {
  DisableDispatch();
  Form = std::make_unique<TNUMainForm>(nullptr);
  Form->Left = 50;
  Form->Top = 50;
  Form->Width = 500;
  Form->Height = 400;
  Form->Init();
}

void ListFormTest::Live() {
  EnableDispatch();
  RunStartHandlers();
  Form->Window->Show();
  SetForegroundWindow(Form->Window->Handle());
  RunUntilIdle();
}

void ListFormTest::TearDown() {
  // Dispatch goes off before the queue is drained, and the form is freed only after that, so
  // leftover messages still find their windows.
  DisableDispatch();
  RunUntilIdle();
  Form.reset();
  winlib::FreeAppWindow();
}

void RunUntilIdle() {
  // The short sleeps let late messages arrive after the queue has run empty; the last pump takes
  // those from the final sleep.
  for (int round = 0; round < 3; ++round) {
    testwin::PumpMessages();
    Sleep(1);
  }
  testwin::PumpMessages();
}

void SendKey(HWND w, UINT vk) {
  const UINT scan = MapVirtualKeyA(vk, 0);
  // Bit 0 is a repeat count of 1 and the scan code starts at bit 16; the key up adds bits 30 and
  // 31, for a key that was down and is now released.
  SendMessageA(w, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  SendMessageA(w, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | 0xC0000000u));
  RunUntilIdle();
}

void TypeText(HWND w, const std::string& s) {
  // As the keyboard delivers them: a key down (which also ends any
  // swallowing of characters by the key dispatch), the character, a key up.
  for (char c : s) {
    // The low byte is the key without its shift state, so "a" and "A" share one key code and
    // WM_CHAR alone carries the case.
    const UINT vk = LOBYTE(VkKeyScanA(c));
    const UINT scan = MapVirtualKeyA(vk, 0);
    SendMessageA(w, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
    SendMessageA(w, WM_CHAR, WPARAM(uint8_t(c)), LPARAM(1 | (scan << 16)));
    SendMessageA(w, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | 0xC0000000u));
    RunUntilIdle();
  }
}

void ClickAt(HWND w, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(w, WM_LBUTTONUP, 0, at);
  RunUntilIdle();
}

void Wheel(HWND w, int delta) {
  RECT r;
  GetWindowRect(w, &r);
  // WM_MOUSEWHEEL takes screen coordinates, unlike the client coordinates of the click messages.
  SendMessageA(w, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(delta))),
               MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  RunUntilIdle();
}

std::vector<std::string> NativeItems(HWND w) {
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  const bool combo = lstrcmpiA(cls, "COMBOBOX") == 0;
  const int n = int(SendMessageA(w, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) {
    const int len = int(SendMessageA(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(i), 0));
    // One byte more for the terminator; a failed length call is negative and counts as 0. The
    // string is then cut to the length really copied.
    std::string s(size_t(len > 0 ? len : 0) + 1, '\0');
    const int got = int(SendMessageA(w, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), LPARAM(s.data())));
    s.resize(size_t(got > 0 ? got : 0));
    items.push_back(s);
  }
  return items;
}
