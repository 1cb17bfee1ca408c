#pragma once

#include "toolkit/Geometry.h"

namespace tk {

// Moving a window by its caption and sizing it by its bottom-right corner, done by the program
// itself: it works the same with or without a window manager. The drag is measured from the
// pointer's screen position at the press, so lost or dropped motion events cost nothing but
// intermediate steps.
class X11MoveSize {
public:
  enum class Mode { Move, Size };

  void Begin(Mode mode, Rect bounds, Point pointer, Size minSize);
  void End() { FActive = false; }
  bool Active() const { return FActive; }
  Mode CurrentMode() const { return FMode; }

  // The window's bounds for the pointer at `pointer` (screen coordinates). Sizing never goes
  // below the minimum size, nor below one pixel.
  Rect Track(Point pointer) const;

private:
  bool FActive = false;
  Mode FMode = Mode::Move;
  Rect FStart;
  Point FPointer;
  Size FMin;
};

}  // namespace tk
