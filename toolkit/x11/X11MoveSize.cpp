/*
 * Turns a drag into bounds: Begin records start bounds, pointer and minimum, and Track offsets
 * from them.
 */
#include "toolkit/x11/X11MoveSize.h"

#include <algorithm>

namespace tk {

void X11MoveSize::Begin(Mode mode, Rect bounds, Point pointer, Size minSize) {
  FActive = true;
  FMode = mode;
  FStart = bounds;
  FPointer = pointer;
  FMin = {std::max(1, minSize.Width), std::max(1, minSize.Height)};
}

Rect X11MoveSize::Track(Point pointer) const {
  Point delta = pointer - FPointer;
  if (FMode == Mode::Move) return FStart.Offset(delta);
  // Example: width 300, pointer 400 left, minimum 100 gives width 100.
  int width = std::max(FMin.Width, FStart.Width() + delta.X);
  int height = std::max(FMin.Height, FStart.Height() + delta.Y);
  return Rect::FromSize(FStart.Left, FStart.Top, width, height);
}

}  // namespace tk
