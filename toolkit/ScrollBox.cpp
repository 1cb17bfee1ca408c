#include "toolkit/ScrollBox.h"

#include <algorithm>
#include <cstdint>

namespace tk {

void ControlScrollBar::SetPosition(int position) { FBox.ScrollTo(*this, position); }

void ControlScrollBar::SetSize(int size) {
  FSize = std::max(0, size);
  FBox.UpdateScrollBars();
  FBox.Invalidate();
}

void ControlScrollBar::SetVisible(bool visible) {
  FVisible = visible;
  FBox.UpdateScrollBars();
  FBox.Invalidate();
}

namespace {

// The next value of ChildrenVersion, unique among all boxes of the program.
std::uint64_t NextChildrenVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

ScrollBox::ScrollBox(Component* owner)
    : WinControl(owner), FChildrenVersion(NextChildrenVersion()) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

Rect ScrollBox::ClientRect() const {
  return {0, 0, std::max(0, Width() - (FVert.FShown ? FVert.FSize : 0)),
          std::max(0, Height() - (FHorz.FShown ? FHorz.FSize : 0))};
}

void ScrollBox::UpdateScrollBars() {
  if (FUpdating || FUpdateLocks > 0 || Destroying()) return;
  FUpdating = true;
  // Extents in unscrolled coordinates; without visible children there is nothing to scroll.
  // Children that only came since are added to the extents as they were.
  const size_t first = FExtentCovered.FirstNew(Controls());
  if (first == 0) FExtent = {};
  for (size_t i = first; i < Controls().size(); ++i) {
    const Control* c = Controls()[i];
    if (!c->Visible()) continue;
    FExtent.Width = std::max(FExtent.Width, PlaceInContent(*c).Right);
    FExtent.Height = std::max(FExtent.Height, PlaceInContent(*c).Bottom);
  }
  FExtentCovered.Cover(Controls());
  FHorz.FRange = FExtent.Width;
  FVert.FRange = FExtent.Height;
  const bool wasH = FHorz.FShown;
  const bool wasV = FVert.FShown;
  bool showV = FVert.FVisible && FVert.FRange > Height();
  const bool showH =
      FHorz.FVisible && FHorz.FRange > Width() - (showV ? FVert.FSize : 0);
  if (showH && !showV) showV = FVert.FVisible && FVert.FRange > Height() - FHorz.FSize;
  FHorz.FShown = showH;
  FVert.FShown = showV;
  FUpdating = false;
  // A range that shrank, or a view that grew, can leave the position beyond its end.
  ScrollTo(FHorz, FHorz.FPosition);
  ScrollTo(FVert, FVert.FPosition);
  if (wasH != showH || wasV != showV) Invalidate();
}

void ScrollBox::ScrollTo(ControlScrollBar& bar, int position) {
  const Rect client = ClientRect();
  const int page = bar.FHorizontal ? client.Width() : client.Height();
  position = std::clamp(position, 0, std::max(0, bar.FRange - page));
  const int delta = position - bar.FPosition;
  if (delta == 0) return;
  bar.FPosition = position;
  ScrollChildren(bar.FHorizontal ? -delta : 0, bar.FHorizontal ? 0 : -delta);
  Invalidate();
  if (OnScroll) OnScroll(this);
}

void ScrollBox::ScrollInView(Control* c) {
  if (c == nullptr || c->Parent() != this) return;
  const Rect client = ClientRect();
  if (c->Left() < 0)
    ScrollTo(FHorz, FHorz.FPosition + c->Left());
  else if (c->Left() + c->Width() > client.Width())
    ScrollTo(FHorz, FHorz.FPosition + std::min(c->Left(), c->Left() + c->Width() - client.Width()));
  if (c->Top() < 0)
    ScrollTo(FVert, FVert.FPosition + c->Top());
  else if (c->Top() + c->Height() > client.Height())
    ScrollTo(FVert, FVert.FPosition + std::min(c->Top(), c->Top() + c->Height() - client.Height()));
}

void ScrollBox::EndUpdate() {
  if (FUpdateLocks > 0 && --FUpdateLocks == 0) UpdateScrollBars();
}

void ScrollBox::ChildChanged(Control* child) {
  // Scrolling does not come here: the children's places in the content stay.
  FPlacesCovered.Changed(Controls(), child);
  FExtentCovered.Changed(Controls(), child);
  FChildrenVersion = NextChildrenVersion();
  UpdateScrollBars();
}

void ScrollBox::ChildLeaving(Control* child, size_t index) {
  // A child that goes leaves its place in the index, found by no look-up any more: a drawer
  // that loses a few of its many icons is not indexed again. Once the places left are as many
  // as the others, it is.
  if (!FPlacesCovered.Leaving(Controls(), index)) return;
  const auto it = std::find(FPlaced.rbegin(), FPlaced.rend(), child);
  if (it == FPlaced.rend()) return;
  *it = nullptr;
  if (++FPlacesLeft * 2 > FPlaced.size()) FPlacesCovered.Forget();
}

void ScrollBox::ChildrenIn(const Rect& area, std::vector<Control*>& out) const {
  // A fill adds icons a batch at a time, and paints between batches: only the new ones are
  // added to the index.
  const size_t first = FPlacesCovered.FirstNew(Controls());
  if (first == 0) {
    FPlaced.clear();
    FPlaces.Clear();
    FPlacesLeft = 0;
  }
  for (size_t i = first; i < Controls().size(); ++i) {
    Control* c = Controls()[i];
    if (!c->Visible()) continue;
    FPlaces.Add(PlaceInContent(*c));
    FPlaced.push_back(c);
  }
  FPlacesCovered.Cover(Controls());
  std::vector<std::uint32_t> found;
  FPlaces.ItemsIn(area.Offset(FHorz.FPosition, FVert.FPosition), found);
  for (std::uint32_t item : found)
    if (Control* c = FPlaced[item]) out.push_back(c);
}

void ScrollBox::BoundsChanged(const Rect& old) {
  WinControl::BoundsChanged(old);
  UpdateScrollBars();
}

ScrollBarView ScrollBox::View(const ControlScrollBar& bar) const {
  const Rect client = ClientRect();
  ScrollBarView view;
  view.Horizontal = bar.FHorizontal;
  view.Range = bar.FRange;
  view.Position = bar.FPosition;
  if (bar.FHorizontal) {
    view.Trough = {0, client.Bottom, client.Right, Height()};
    view.Page = client.Width();
  } else {
    view.Trough = {client.Right, 0, Width(), client.Bottom};
    view.Page = client.Height();
  }
  return view;
}

void ScrollBox::Paint() {
  tk::Canvas& canvas = Canvas();
  if (FHorz.FShown) View(FHorz).Paint(canvas);
  if (FVert.FShown) View(FVert).Paint(canvas);
  if (FHorz.FShown && FVert.FShown) {
    const Rect client = ClientRect();
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect({client.Right, client.Bottom, Width(), Height()});
  }
}

ControlScrollBar* ScrollBox::BarAt(Point p) {
  if (FHorz.FShown && View(FHorz).Trough.Contains(p)) return &FHorz;
  if (FVert.FShown && View(FVert).Trough.Contains(p)) return &FVert;
  return nullptr;
}

void ScrollBox::Click() {
  // A press on a bar is no click on the box.
  if (!FBarPressed) WinControl::Click();
}

void ScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  ControlScrollBar* bar = BarAt({X, Y});
  FBarPressed = bar != nullptr;
  if (bar == nullptr) {
    WinControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (Button != mbLeft) return;
  const ScrollBarView view = View(*bar);
  const Rect thumb = view.Thumb();
  const int along = bar->FHorizontal ? X : Y;
  const int thumbStart = bar->FHorizontal ? thumb.Left : thumb.Top;
  const int thumbEnd = bar->FHorizontal ? thumb.Right : thumb.Bottom;
  if (along < thumbStart) {
    ScrollTo(*bar, bar->FPosition - view.Page);
  } else if (along >= thumbEnd) {
    ScrollTo(*bar, bar->FPosition + view.Page);
  } else {
    FDragBar = bar;
    FDragOffset = along - thumbStart;
    FDragPosition = bar->FPosition;
  }
}

void ScrollBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FDragBar == nullptr) {
    WinControl::MouseMove(Shift, X, Y);
    return;
  }
  const ScrollBarView view = View(*FDragBar);
  const int troughStart = FDragBar->FHorizontal ? view.Trough.Left : view.Trough.Top;
  const int along = FDragBar->FHorizontal ? X : Y;
  FDragPosition = view.PositionForThumb(along - FDragOffset - troughStart);
  if (FDragBar->Tracking) ScrollTo(*FDragBar, FDragPosition);
}

void ScrollBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool onBar = FBarPressed;
  FBarPressed = false;
  if (FDragBar == nullptr) {
    if (!onBar) WinControl::MouseUp(Button, Shift, X, Y);
    return;
  }
  ControlScrollBar* bar = FDragBar;
  FDragBar = nullptr;
  ScrollTo(*bar, FDragPosition);
}

}  // namespace tk
