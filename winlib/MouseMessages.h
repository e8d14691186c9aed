// Which button and which handler slot each mouse message of a window goes
// to: a pure table, checked natively. Portable: the message numbers are
// written out here (winuser.h's values; the window procedure's file asserts
// that they agree), so no Windows header is needed.
#pragma once

#include <cstdint>

namespace winlib {

// The client-area mouse messages, as winuser.h numbers them.
namespace mouse_msg {
constexpr uint32_t kMove = 0x0200;          // WM_MOUSEMOVE
constexpr uint32_t kLeftDown = 0x0201;      // WM_LBUTTONDOWN
constexpr uint32_t kLeftUp = 0x0202;        // WM_LBUTTONUP
constexpr uint32_t kLeftDouble = 0x0203;    // WM_LBUTTONDBLCLK
constexpr uint32_t kRightDown = 0x0204;     // WM_RBUTTONDOWN
constexpr uint32_t kRightUp = 0x0205;       // WM_RBUTTONUP
constexpr uint32_t kRightDouble = 0x0206;   // WM_RBUTTONDBLCLK
constexpr uint32_t kMiddleDown = 0x0207;    // WM_MBUTTONDOWN
constexpr uint32_t kMiddleUp = 0x0208;      // WM_MBUTTONUP
constexpr uint32_t kMiddleDouble = 0x0209;  // WM_MBUTTONDBLCLK
constexpr uint32_t kWheel = 0x020A;         // WM_MOUSEWHEEL
}  // namespace mouse_msg

// The handler slot of a window object a mouse message goes to.
enum class TMouseSlot : uint8_t { None, Down, Up, DoubleClick, Move, Wheel };

// Button as the mouse record gives it: 0 none (move, wheel), 1 left,
// 2 right, 3 middle.
struct TMouseEvent {
  uint8_t Button = 0;
  TMouseSlot Slot = TMouseSlot::None;
  friend bool operator==(const TMouseEvent&, const TMouseEvent&) = default;
};

struct TMouseMessageRow {
  uint32_t Message;
  TMouseEvent Event;
};

inline constexpr TMouseMessageRow kMouseMessages[] = {
    {mouse_msg::kLeftDown, {1, TMouseSlot::Down}},
    {mouse_msg::kRightDown, {2, TMouseSlot::Down}},
    {mouse_msg::kMiddleDown, {3, TMouseSlot::Down}},
    {mouse_msg::kLeftUp, {1, TMouseSlot::Up}},
    {mouse_msg::kRightUp, {2, TMouseSlot::Up}},
    {mouse_msg::kMiddleUp, {3, TMouseSlot::Up}},
    {mouse_msg::kLeftDouble, {1, TMouseSlot::DoubleClick}},
    {mouse_msg::kRightDouble, {2, TMouseSlot::DoubleClick}},
    {mouse_msg::kMiddleDouble, {3, TMouseSlot::DoubleClick}},
    {mouse_msg::kMove, {0, TMouseSlot::Move}},
    {mouse_msg::kWheel, {0, TMouseSlot::Wheel}},
};

// The button and slot of a message; slot None for any other message.
constexpr TMouseEvent MouseEventOf(uint32_t message) {
  for (const TMouseMessageRow& row : kMouseMessages)
    if (row.Message == message) return row.Event;
  return {};
}

}  // namespace winlib
