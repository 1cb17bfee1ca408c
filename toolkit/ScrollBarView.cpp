/*
 * Maps Range, Page and Position onto a thumb inside the trough and back. PositionForThumb inverts
 * Thumb with the same travel, so dragging and painting agree. Paint fills the trough, then the
 * thumb with a raised edge.
 */
#include "toolkit/ScrollBarView.h"

#include <algorithm>

namespace tk {

namespace {

constexpr int MinThumb = 8;

}  // namespace

Rect ScrollBarView::Thumb() const {
  const int track = Horizontal ? Trough.Width() : Trough.Height();
  // With nothing to scroll, the thumb fills the trough.
  if (Range <= 0 || Range <= Page || track <= 0) return Trough;
  // The length is proportional to the page: a track of 200 with a page of 100 and a range of 400
  // gives 50. It is at least MinThumb, or the whole track if that is shorter. long long keeps
  // track * Page from overflowing.
  const int length = std::clamp(static_cast<int>(static_cast<long long>(track) * Page / Range),
                                std::min(MinThumb, track), track);
  const int travel = track - length;
  const int max = MaxPosition();
  // With a travel of 150, a max of 300 and a position of 150, the start is 75.
  const int start =
      max > 0 ? static_cast<int>(static_cast<long long>(travel) * std::clamp(Position, 0, max) / max) : 0;
  return Horizontal ? Rect{Trough.Left + start, Trough.Top, Trough.Left + start + length, Trough.Bottom}
                    : Rect{Trough.Left, Trough.Top + start, Trough.Right, Trough.Top + start + length};
}

// Inverse of Thumb: a start of 75 with a travel of 150 and a max of 300 gives 150. Starts past
// either end clamp to 0 or the max position.
int ScrollBarView::PositionForThumb(int thumbStart) const {
  const Rect thumb = Thumb();
  const int track = Horizontal ? Trough.Width() : Trough.Height();
  const int length = Horizontal ? thumb.Width() : thumb.Height();
  const int travel = track - length;
  if (travel <= 0) return 0;
  const int start = std::clamp(thumbStart, 0, travel);
  return static_cast<int>(static_cast<long long>(start) * MaxPosition() / travel);
}

void ScrollBarView::Paint(Canvas& canvas) const {
  if (Trough.IsEmpty()) return;
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.Brush.Color = RGB(0xE0, 0xE0, 0xE0);
  canvas.FillRect(Trough);
  const Rect t = Thumb();
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(t);
  // A thumb under 3 pixels either way stays a flat fill.
  if (t.Width() < 3 || t.Height() < 3) return;
  canvas.Pen.Color = clWhite;
  canvas.MoveTo(t.Left, t.Bottom - 1);
  canvas.LineTo(t.Left, t.Top);
  canvas.LineTo(t.Right, t.Top);
  canvas.Pen.Color = clGray;
  canvas.MoveTo(t.Right - 1, t.Top + 1);
  canvas.LineTo(t.Right - 1, t.Bottom - 1);
  canvas.LineTo(t.Left, t.Bottom - 1);
}

}  // namespace tk
