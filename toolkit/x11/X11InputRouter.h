#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "toolkit/Backend.h"
#include "toolkit/x11/X11MoveSize.h"

namespace tk {

class X11Backend;
class X11NativeWindow;

// Routes pointer and key events from the X server to the toolkit's windows, in one order: the
// window that grabs the pointer (an open menu) first, then the window that got the press until
// every button is up, then the window under the pointer. A press asks the window's hit test:
// caption and sizing corner start a move or a size done here, transparent hands the press to
// the program's window below; a press on an inactive form activates and raises it. Disabled
// windows get nothing. Coordinates handed on are screen coordinates.
class X11InputRouter {
public:
  explicit X11InputRouter(X11Backend& backend) : FBackend(backend) {}

  void Press(const XButtonEvent& event);
  void Release(const XButtonEvent& event);
  void Move(const XMotionEvent& event);
  void Key(XKeyEvent& event);

  // While set, every pointer and key event goes to this window (0 ends it). A press the
  // grabbing window got keeps its release when the grab ends: it belongs to the menu.
  void SetGrab(::Window window);
  ::Window Grab() const { return FGrab; }
  // The window is hidden or gone: nothing more is routed to it.
  void Forget(::Window window);

  // An X server time as a time on the backend's clock.
  uint64_t EventTime(Time server);

private:
  // A press of a wheel button (4 to 7): a turn of the wheel, no press.
  void Wheel(const XButtonEvent& event);
  X11NativeWindow* Receiver(::Window window) const;
  // The window under the pointer that takes a move or release there, or nullptr.
  X11NativeWindow* ClientAt(::Window window, Point screen);
  // The window that takes a press at `screen` on `window`, after the hit tests, with the answer.
  X11NativeWindow* PressTarget(::Window window, Point screen, HitTest& answer);

  X11Backend& FBackend;
  ::Window FGrab = 0;
  ::Window FPressed = 0;
  ::Window FMoving = 0;
  bool FSwallowRelease = false;
  X11MoveSize FMoveSize;
  bool FTimeKnown = false;
  Time FServerBase = 0;
  uint64_t FLocalBase = 0;
};

}  // namespace tk
