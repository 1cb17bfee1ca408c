/*
 * Paints the panel and gives its aligned children the area inside the outer bevel, the border and
 * the inner bevel. Paint and AlignRect add up these insets in the same order. Setters that change
 * an inset go through Changed, which repaints and realigns the children. Alignment moves only the
 * caption, so its setter only repaints.
 */
#include "toolkit/Panel.h"

#include <algorithm>

namespace tk {

namespace {

// Draws width one-pixel frames, light at left and top and dark at right and bottom, with the
// colours swapped for bvLowered. It shrinks r by one after each frame, so r ends as the area
// inside the bevel. It stops early once r is empty: width 2 on a 10x10 rect leaves 6x6.
void Bevel(Canvas& canvas, Rect& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  const TColor light = cut == bvRaised ? clWhite : clGray;
  const TColor dark = cut == bvRaised ? clGray : clWhite;
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    canvas.Pen.Color = light;
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Top);
    canvas.Pen.Color = dark;
    canvas.MoveTo(r.Right - 1, r.Top + 1);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Bottom - 1);
    r = r.Inflate(-1);
  }
}

}  // namespace

Panel::Panel(Component* owner) : WinControl(owner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void Panel::Changed() {
  Invalidate();
  Realign();
}

void Panel::SetBevelOuter(TBevelCut v) {
  FBevelOuter = v;
  Changed();
}

void Panel::SetBevelInner(TBevelCut v) {
  FBevelInner = v;
  Changed();
}

void Panel::SetBevelWidth(int v) {
  FBevelWidth = std::max(1, v);
  Changed();
}

void Panel::SetBorderWidth(int v) {
  FBorderWidth = std::max(0, v);
  Changed();
}

void Panel::SetAlignment(TAlignment v) {
  FAlignment = v;
  Invalidate();
}

Rect Panel::AlignRect() const {
  int inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  Rect r = ClientRect().Inflate(-inset);
  // An inset of more than half the client would invert the rectangle. With a width of 10 and an
  // inset of 6, Left is 6 and Right is 4; the clamp makes Right 6, giving an empty area.
  r.Right = std::max(r.Right, r.Left);
  r.Bottom = std::max(r.Bottom, r.Top);
  return r;
}

void Panel::Paint() {
  tk::Canvas& canvas = Canvas();
  Rect r = ClientRect();
  Bevel(canvas, r, FBevelOuter, FBevelWidth);
  r = r.Inflate(-FBorderWidth);
  Bevel(canvas, r, FBevelInner, FBevelWidth);
  // A panel whose bevels and border leave no room gets no caption.
  if (Caption().empty() || r.IsEmpty()) return;
  canvas.Brush.Style = BrushStyle::Clear;
  const int tw = canvas.TextWidth(Caption());
  // With r.Left 2, a width of 100 and tw 40, centring gives x = 2 + 30 = 32. TextRect keeps text
  // wider than r clipped to it.
  const int x = FAlignment == taLeftJustify    ? r.Left
                : FAlignment == taRightJustify ? r.Right - tw
                                               : r.Left + (r.Width() - tw) / 2;
  const int y = r.Top + (r.Height() - canvas.Font.TextHeight()) / 2;
  canvas.TextRect(r, x, y, Caption());
}

}  // namespace tk
