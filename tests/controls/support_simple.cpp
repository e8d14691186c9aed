/*
 * Sets up and tears down a shown form for each test and turns plain calls into the window messages
 * a keyboard or mouse would cause. Keys are posted, so they pass through the message loop and can
 * be translated into characters, while clicks are sent straight to the window. The input helpers
 * run the loop before they return, so a test can check results right after the call.
 */
#include "tests/controls/support_simple.h"

#include "tests/support/WinTestSupport.h"

namespace simple {

std::vector<int32_t> TRecorder::Ints() const {
  std::vector<int32_t> r;
  for (const TSeen& s : Seen) r.push_back(s.Int);
  return r;
}
std::vector<std::string> TRecorder::Strs() const {
  std::vector<std::string> r;
  for (const TSeen& s : Seen) r.push_back(s.Str);
  return r;
}

void FormTest::SetUp() {
  Form = std::make_unique<TNUMainForm>(nullptr);
  Form->Width = 400;
  Form->Height = 300;
  Form->Color = winlib::clBtnFace;
  Form->Init();
  Form->Window->Show();
  Idle();
  // Dispatch goes on last, once the messages from showing the form have been handled.
  EnableDispatch();
}

void FormTest::TearDown() {
  // Dispatch goes off before the form is destroyed, and the last Idle handles what the destruction
  // leaves in the queue.
  DisableDispatch();
  Form.reset();
  winlib::FreeAppWindow();
  Idle();
}

void Idle() { testwin::PumpMessages(); }

void PressKey(HWND wnd, UINT vk) {
  const UINT scan = MapVirtualKeyA(vk, 0);  // MAPVK_VK_TO_VSC
  // The loop runs between the two, as for a real key: TranslateMessage's
  // WM_CHAR is handled before the key-up.
  PostMessageA(wnd, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  Idle();
  // Bits 30 and 31 say that the key was down and is now being released.
  PostMessageA(wnd, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | 0xC0000000u));
  Idle();
}

void TypeChars(HWND wnd, const std::string& text) {
  for (char c : text) {
    const SHORT k = VkKeyScanA(c);
    // A failed ASSERT leaves only this function, so the calling test goes on with the rest of the
    // text untyped.
    ASSERT_NE(k, -1) << "no key for " << c;
    BYTE state[256];
    GetKeyboardState(state);
    const BYTE shift = state[VK_SHIFT];
    // Shift held in the thread's key state, so TranslateMessage makes the
    // shifted character ('$', '+', capitals).
    state[VK_SHIFT] = (HIBYTE(k) & 1) ? 0x80 : 0;
    SetKeyboardState(state);
    PressKey(wnd, LOBYTE(k));
    // The array still holds the state from before the key press, so only the Shift entry has to be
    // put back.
    state[VK_SHIFT] = shift;
    SetKeyboardState(state);
  }
}

void ClickAt(HWND wnd, int x, int y) {
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Idle();
}

std::pair<int, int> Selection(HWND edit) {
  DWORD a = 0, b = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return {int(a), int(b)};
}

}  // namespace simple
