/*
 * Keeps one rubber band at a time in a single icon area. Begin records the press point in
 * unscrolled content coordinates and, with Shift, the icons already selected. Each Move scrolls
 * the area when the pointer is past its edge, stores the new end point and sets every icon's
 * selection to whether the frame touches it or it was kept. End erases the frame and forgets the
 * area. Because both points are stored unscrolled, the band stays anchored to the content while
 * the area scrolls.
 */
#include "desktop/input/RubberBand.h"

#include <algorithm>

#include "desktop/input/IconKeys.h"

namespace {

// Scrolls the bar so that a pointer `beyond` pixels past the area's edge (negative before its
// start) comes back to it.
void ScrollTowards(tk::ControlScrollBar& bar, int beyond) {
  if (beyond != 0) bar.SetPosition(bar.Position() + beyond);
}

// Pixels past the edge: with size 100, at -3 gives -3, at 99 gives 0, and at 105 gives 6.
int Beyond(int at, int size) { return at < 0 ? at : at >= size ? at - size + 1 : 0; }

}  // namespace

tk::Point TRubberBand::Scroll() const {
  TScrollBoxNew* area = FArea.Get();
  if (area == nullptr) return {};
  return {area->HorzScrollBar().Position(), area->VertScrollBar().Position()};
}

tk::Rect TRubberBand::Frame() const {
  if (!Active() || !FMoved) return {};
  const tk::Point s = Scroll();
  // The +1 makes right and bottom exclusive, so a band ending on its start is one pixel, not
  // empty. For example, start (20,30), end (5,40) and scroll (0,10) give {5,30,21,41}, shown at
  // {5,20,21,31}.
  return tk::Rect{std::min(FStart.X, FEnd.X), std::min(FStart.Y, FEnd.Y),
                  std::max(FStart.X, FEnd.X) + 1, std::max(FStart.Y, FEnd.Y) + 1}
      .Offset(tk::Point{} - s);
}

void TRubberBand::InvalidateFrame() const {
  TScrollBoxNew* area = FArea.Get();
  const tk::Rect r = Frame();
  if (area == nullptr || r.IsEmpty()) return;
  // Only the four one-pixel edges are repainted, not the icons inside the frame.
  area->Invalidate({r.Left, r.Top, r.Right, r.Top + 1});
  area->Invalidate({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  area->Invalidate({r.Left, r.Top, r.Left + 1, r.Bottom});
  area->Invalidate({r.Right - 1, r.Top, r.Right, r.Bottom});
}

void TRubberBand::Begin(TScrollBoxNew& area, int x, int y, tk::TShiftState Shift) {
  // A band still open elsewhere is ended first so its frame gets erased.
  if (Active()) End(*FArea.Get());
  FArea = &area;
  FStart = tk::Point{x, y} + Scroll();
  FEnd = FStart;
  FMoved = false;
  FKept.clear();
  if (Shift.Contains(tk::ssShift))
    for (TAPanel* icon : AreaIcons(area))
      if (icon->Selected) FKept.emplace_back(icon);
}

void TRubberBand::Move(TScrollBoxNew& area, int x, int y, tk::TShiftState Shift) {
  if (FArea.Get() != &area) return;
  // A move without the left button means the release was missed, so the band ends here.
  if (!Shift.Contains(tk::ssLeft)) {
    End(area);
    return;
  }
  // The old frame is invalidated before the points change, and the new one after.
  InvalidateFrame();
  const tk::Rect client = area.ClientRect();
  ScrollTowards(area.HorzScrollBar(), Beyond(x, client.Width()));
  ScrollTowards(area.VertScrollBar(), Beyond(y, client.Height()));
  // Taken after scrolling, so the end point uses the new scroll position.
  FEnd = tk::Point{x, y} + Scroll();
  FMoved = true;
  const tk::Rect frame = Frame();
  for (TAPanel* icon : AreaIcons(area)) {
    const bool kept = std::find(FKept.begin(), FKept.end(), tk::Ref<TAPanel>(icon)) != FKept.end();
    const bool selected = kept || !icon->BoundsRect().Intersect(frame).IsEmpty();
    if (icon->Selected == selected) continue;
    icon->Selected = selected;
    icon->SetInverted(selected);
  }
  InvalidateFrame();
}

void TRubberBand::End(TScrollBoxNew& area) {
  if (FArea.Get() != &area) return;
  InvalidateFrame();
  FArea = nullptr;
  FKept.clear();
}

void TRubberBand::Paint(TScrollBoxNew& area) const {
  if (FArea.Get() != &area) return;
  const tk::Rect r = Frame();
  if (!r.IsEmpty()) area.Canvas().DrawFocusRect(r);
}
