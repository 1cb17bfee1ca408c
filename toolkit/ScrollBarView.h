#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Geometry.h"

namespace tk {

// The width of a vertical scroll bar (and height of a horizontal one), as the platform gives it.
constexpr int ScrollBarSize = 16;

// The geometry and picture of a plain scroll bar: a trough with a raised thumb whose length
// shows the visible share (page) of the range and whose place shows the position.
struct ScrollBarView {
  Rect Trough;
  bool Horizontal = false;
  int Range = 0;     // extent of the content
  int Page = 0;      // visible extent
  int Position = 0;  // first visible content coordinate, 0 .. Range - Page

  int MaxPosition() const { return Range > Page ? Range - Page : 0; }
  Rect Thumb() const;
  // The position that puts the thumb's start at thumbStart (trough coordinates along the bar).
  int PositionForThumb(int thumbStart) const;
  void Paint(Canvas& canvas) const;
};

}  // namespace tk
