#pragma once

#include <vector>

#include "lookkit/APanel.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Geometry.h"
#include "toolkit/Input.h"

// Selecting icons with a rubber band: a left press on the background of an icon area, then a
// move with the button held, draws a dotted frame from the press point to the pointer, and every
// icon of the area the frame touches is selected. Icons the frame leaves again lose the
// selection, unless they were selected at a press with Shift, which keeps the earlier selection.
// The area scrolls when the pointer passes its edge. The release ends the band; nothing is
// copied or moved.
class TRubberBand {
 public:
  // A left press at (x, y) of the area's background, after the press's own handling.
  void Begin(TScrollBoxNew& area, int x, int y, tk::TShiftState Shift);
  // The pointer moved to (x, y) of the area (which has the capture, so anywhere on screen);
  // without the left button held the band ends.
  void Move(TScrollBoxNew& area, int x, int y, tk::TShiftState Shift);
  void End(TScrollBoxNew& area);
  // The frame, drawn over the area's icons by exclusive or.
  void Paint(TScrollBoxNew& area) const;

  bool Active() const { return FArea.Get() != nullptr; }
  // The frame in the area's coordinates; empty before the pointer moved.
  tk::Rect Frame() const;

 private:
  void InvalidateFrame() const;
  tk::Point Scroll() const;

  tk::Ref<TScrollBoxNew> FArea;
  tk::Point FStart;  // in the area's content, unscrolled
  tk::Point FEnd;
  bool FMoved = false;
  std::vector<tk::Ref<TAPanel>> FKept;
};
