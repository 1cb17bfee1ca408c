#pragma once

#include <cstdint>

#include "toolkit/Set.h"

namespace tk {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of an input event: modifier keys, the mouse buttons held, and ssDouble for
// the press that follows a double click.
enum TShiftKind { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftKind>;

// The two ways a mouse wheel turns: the ordinary wheel scrolls up and down, a tilted wheel (or
// Shift with the ordinary one, as the receiver decides) sideways.
enum class WheelAxis { Vertical, Horizontal };

// What another program asks of files it drops: that they be copied, or moved (it leaves the
// moving to the receiver).
enum class FileDropAction { Copy, Move };

// The pointer shapes a control or the drag manager asks for.
enum TCursor { crDefault, crArrow, crIBeam, crDrag, crNoDrop, crSizeAll, crSizeNWSE, crHandPoint };

// Virtual key numbers. Buttons and modifiers double as indices for the asynchronous key state
// (Backend::KeyState), which is how handlers ask "is the button held right now".
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
// The menu key, beside the right-hand Windows key.
constexpr int VK_APPS = 0x5D;
constexpr int VK_F1 = 0x70;

// Time (ms) and distance (pixels on either axis) within which a second press makes a double
// click.
constexpr int DoubleClickTime = 500;
constexpr int DoubleClickDistance = 2;

constexpr int VirtualKeyOf(TMouseButton button) {
  return button == mbLeft ? VK_LBUTTON : button == mbRight ? VK_RBUTTON : VK_MBUTTON;
}
constexpr TShiftKind ShiftKindOf(TMouseButton button) {
  return button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
}

}  // namespace tk
