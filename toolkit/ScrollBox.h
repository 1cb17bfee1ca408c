#pragma once

#include <cstdint>

#include "toolkit/ChildrenCovered.h"
#include "toolkit/PlaceIndex.h"
#include "toolkit/ScrollBarView.h"
#include "toolkit/WinControl.h"

namespace tk {

class ScrollBox;

// One direction of a scroll box: the range comes from the box's visible children (the
// right-most right edge, or lowest bottom edge, in unscrolled coordinates), the position is
// kept between 0 and range minus the visible size. The bar shows when the content does not
// fit and Visible allows it.
class ControlScrollBar {
 public:
  ControlScrollBar(ScrollBox& box, bool horizontal) : FBox(box), FHorizontal(horizontal) {}

  int Position() const { return FPosition; }
  // Clamps, then scrolls the children and repaints the box.
  void SetPosition(int position);
  int Range() const { return FRange; }
  // The scroll bar's thickness.
  int Size() const { return FSize; }
  void SetSize(int size);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  // Whether the bar is on screen now.
  bool IsShown() const { return FShown; }
  // Dragging the thumb scrolls at once; without it the box scrolls on release.
  bool Tracking = false;
  // Whether this is the horizontal bar.
  bool Horizontal() const { return FHorizontal; }

 private:
  friend class ScrollBox;

  ScrollBox& FBox;
  bool FHorizontal;
  int FPosition = 0;
  int FRange = 0;
  int FSize = ScrollBarSize;
  bool FVisible = true;
  bool FShown = false;
};

// A windowed control whose children may extend beyond it: it scrolls them. Children are
// placed in the box's visible client coordinates, so scrolling moves them (their Left and Top
// change by the scroll amount); a step costs the same however many children there are.
// Presses on the bars scroll and reach no handler; presses on the client area are ordinary
// presses.
class ScrollBox : public WinControl {
 public:
  explicit ScrollBox(Component* owner);

  ControlScrollBar& HorzScrollBar() { return FHorz; }
  ControlScrollBar& VertScrollBar() { return FVert; }
  const ControlScrollBar& HorzScrollBar() const { return FHorz; }
  const ControlScrollBar& VertScrollBar() const { return FVert; }

  // The area without the bars that are shown.
  Rect ClientRect() const override;
  // Scrolls so that the control lies inside the visible area where possible.
  void ScrollInView(Control* c);
  // Works out the ranges again and clamps the positions (the box does this itself whenever a
  // child changes).
  void UpdateScrollBars();
  // Holds back working out the ranges while many children come, move or go (a box filled with
  // thousands of icons); the EndUpdate that matches the first BeginUpdate works them out once.
  void BeginUpdate() { ++FUpdateLocks; }
  void EndUpdate();

  TNotifyEvent OnScroll;

  // Answers from an index of the children's places in the content, made again after children
  // come, go, move, change their visibility or their order; scrolling keeps it.
  void ChildrenIn(const Rect& area, std::vector<Control*>& out) const override;
  // Changes whenever children come, go, move, change their size, visibility or order, and
  // never for scrolling; no two boxes share a value. What is worked out from every child can
  // be kept while it stays.
  std::uint64_t ChildrenVersion() const { return FChildrenVersion; }

  void Paint() override;
  void Click() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void ChildChanged(Control* child) override;
  void ChildLeaving(Control* child, size_t index) override;
  void BoundsChanged(const Rect& old) override;

 private:
  friend class ControlScrollBar;

  void ScrollTo(ControlScrollBar& bar, int position);
  ScrollBarView View(const ControlScrollBar& bar) const;
  ControlScrollBar* BarAt(Point p);

  ControlScrollBar FHorz{*this, true};
  ControlScrollBar FVert{*this, false};
  bool FUpdating = false;
  int FUpdateLocks = 0;
  // The visible children in z-order, and their places in the content by the same numbers.
  mutable std::vector<Control*> FPlaced;
  mutable PlaceIndex FPlaces;
  mutable ChildrenCovered FPlacesCovered;
  // Places of children that went, still in the index but found by no look-up.
  mutable size_t FPlacesLeft = 0;
  // How far the visible children reach in the content.
  Size FExtent;
  ChildrenCovered FExtentCovered;
  std::uint64_t FChildrenVersion;
  ControlScrollBar* FDragBar = nullptr;
  bool FBarPressed = false;
  int FDragOffset = 0;
  int FDragPosition = 0;
};

}  // namespace tk
