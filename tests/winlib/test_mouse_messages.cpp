// The mouse messages' table: the button and handler slot of each client-area
// mouse message, and nothing for the messages beside them. Portable: runs in
// the native build under the sanitizers too.
#include <gtest/gtest.h>

#include "winlib/MouseMessages.h"

namespace {

using winlib::MouseEventOf;
using winlib::TMouseEvent;
using winlib::TMouseSlot;

struct TCase {
  const char* Name;
  uint32_t Message;
  TMouseEvent Want;
};

// winuser.h's numbers written out, so that a wrong constant in the table's
// header shows here too.
const TCase kCases[] = {
    {"WM_MOUSEMOVE", 0x0200, {0, TMouseSlot::Move}},
    {"WM_LBUTTONDOWN", 0x0201, {1, TMouseSlot::Down}},
    {"WM_LBUTTONUP", 0x0202, {1, TMouseSlot::Up}},
    {"WM_LBUTTONDBLCLK", 0x0203, {1, TMouseSlot::DoubleClick}},
    {"WM_RBUTTONDOWN", 0x0204, {2, TMouseSlot::Down}},
    {"WM_RBUTTONUP", 0x0205, {2, TMouseSlot::Up}},
    {"WM_RBUTTONDBLCLK", 0x0206, {2, TMouseSlot::DoubleClick}},
    {"WM_MBUTTONDOWN", 0x0207, {3, TMouseSlot::Down}},
    {"WM_MBUTTONUP", 0x0208, {3, TMouseSlot::Up}},
    {"WM_MBUTTONDBLCLK", 0x0209, {3, TMouseSlot::DoubleClick}},
    {"WM_MOUSEWHEEL", 0x020A, {0, TMouseSlot::Wheel}},
    // Beside them: no slot, no button.
    {"WM_NULL", 0x0000, {}},
    {"WM_KEYDOWN", 0x0100, {}},
    {"WM_CHAR", 0x0102, {}},
    {"WM_NCLBUTTONDOWN", 0x00A1, {}},
    {"0x01FF, just before the range", 0x01FF, {}},
    {"WM_XBUTTONDOWN", 0x020B, {}},
    {"WM_XBUTTONUP", 0x020C, {}},
    {"WM_XBUTTONDBLCLK", 0x020D, {}},
    {"WM_MOUSEHWHEEL", 0x020E, {}},
    {"WM_MOUSELEAVE", 0x02A3, {}},
    {"a message with a high word", 0x00010201, {}},
    {"the largest number", 0xFFFFFFFF, {}},
};

TEST(MouseMessages, EachMessageGoesToItsButtonAndSlot) {
  for (const TCase& c : kCases) {
    const TMouseEvent got = MouseEventOf(c.Message);
    EXPECT_EQ(got.Slot, c.Want.Slot) << c.Name;
    EXPECT_EQ(int(got.Button), int(c.Want.Button)) << c.Name;
  }
}

TEST(MouseMessages, TheTableHoldsEachMessageOnce) {
  for (const auto& a : winlib::kMouseMessages) {
    int seen = 0;
    for (const auto& b : winlib::kMouseMessages) seen += a.Message == b.Message;
    EXPECT_EQ(seen, 1) << std::hex << a.Message;
  }
}

// The mapping is usable where a constant is needed.
static_assert(MouseEventOf(0x0204) == TMouseEvent{2, TMouseSlot::Down});
static_assert(MouseEventOf(0x020B).Slot == TMouseSlot::None);

}  // namespace
