/*
 * Draws into a Bitmap through a Canvas holding a pointer to it, a logical origin added to every
 * coordinate, an optional clip kept in device coordinates, and the pen, brush, mode and pen
 * position. Each drawing call offsets its input by FOrigin, cuts it to DeviceClip, which never
 * reaches past the bitmap, and then writes through Bitmap::Row. PutPixel and FillDeviceRect apply
 * copy or exclusive-or mode. Blit serves plain, colour-keyed and masked copies, and CopyRect adds
 * nearest-neighbour scaling. CanvasState saves the settings when built and writes them back when
 * destroyed.
 */
#include "toolkit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>


namespace tk {

namespace {

// C++ % truncates toward zero, so -3 % 8 is -3; this gives 5, which the hatch and dot patterns
// need left of or above their anchor.
int FloorMod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// The bitmap must outlive the canvas; Bitmap's moves re-point FTarget.
Canvas::Canvas(Bitmap& target) : FTarget(&target) {}

Rect Canvas::DeviceClip() const {
  const Rect bounds = FTarget->BoundsRect();
  // Bounds are read on each call because SetSize can change them after the clip was set.
  return FClipped ? FClip.Intersect(bounds) : bounds;
}

// Back to logical coordinates: with origin (10, 5), a device clip of (10, 5, 50, 40) reads as (0,
// 0, 40, 35).
Rect Canvas::ClipRect() const { return DeviceClip().Offset(Point{} - FOrigin); }

void Canvas::IntersectClip(const Rect& r) {
  // This only narrows: nested calls accumulate, and only ResetClip or a CanvasState restore widens
  // the clip again.
  FClip = DeviceClip().Intersect(r.Offset(FOrigin));
  FClipped = true;
}

void Canvas::ResetClip() {
  FClipped = false;
  FClip = {};
}

// In Xor mode drawing the same thing twice restores the pixels.
void Canvas::PutPixel(uint32_t* p, uint32_t rgb) const {
  if (Mode == DrawMode::Xor) {
    *p ^= rgb;
  } else {
    *p = rgb;
  }
}

// The mode is a parameter so that XorRect can force exclusive-or whatever Mode is.
void Canvas::FillDeviceRect(const Rect& r, uint32_t rgb, DrawMode mode) {
  const Rect area = r.Intersect(DeviceClip());
  for (int y = area.Top; y < area.Bottom; ++y) {
    uint32_t* row = FTarget->Row(y);
    if (mode == DrawMode::Xor) {
      for (int x = area.Left; x < area.Right; ++x) row[x] ^= rgb;
    } else {
      std::fill(row + area.Left, row + area.Right, rgb);
    }
  }
}

void Canvas::FillDeviceBrush(const Rect& r) {
  const uint32_t rgb = ColorToRgb(Brush.Color);
  switch (Brush.Style) {
    case BrushStyle::Clear:
      return;
    case BrushStyle::Solid:
      FillDeviceRect(r, rgb, Mode);
      return;
    case BrushStyle::BDiagonal: {
      const Rect area = r.Intersect(DeviceClip());
      const Point anchor = Brush.Origin + FOrigin;
      for (int y = area.Top; y < area.Bottom; ++y) {
        uint32_t* row = FTarget->Row(y);
        // First column of the row on a hatch line, then every eighth.
        const int first = area.Left + FloorMod(7 - (area.Left - anchor.X) - (y - anchor.Y), 8);
        for (int x = first; x < area.Right; x += 8) PutPixel(row + x, rgb);
      }
      return;
    }
  }
}

void Canvas::FillRect(const Rect& r) { FillDeviceBrush(r.Offset(FOrigin)); }

void Canvas::XorRect(const Rect& r, TColor color) {
  FillDeviceRect(r.Offset(FOrigin), ColorToRgb(color), DrawMode::Xor);
}

void Canvas::Rectangle(const Rect& r) {
  if (r.IsEmpty()) return;
  // Right and Bottom are exclusive, so the pen outline runs through Right - 1 and Bottom - 1 and
  // the brush fills only the inside.
  FillRect(r.Inflate(-1));
  const Point corners[] = {{r.Left, r.Top},
                           {r.Right - 1, r.Top},
                           {r.Right - 1, r.Bottom - 1},
                           {r.Left, r.Bottom - 1},
                           {r.Left, r.Top}};
  // Besides drawing the frame, this leaves the pen position at the top-left corner.
  Polyline(corners);
}

void Canvas::DrawFocusRect(const Rect& r) {
  if (r.IsEmpty()) return;
  const Rect device = r.Offset(FOrigin);
  const Rect clip = DeviceClip();
  const auto flip = [&](int x, int y) {
    // Every other pixel, counted from the top-left corner, is flipped by exclusive-or, so drawing
    // the same rectangle twice erases it.
    if (!clip.Contains({x, y}) || FloorMod((x - device.Left) + (y - device.Top), 2) != 0) return;
    FTarget->Row(y)[x] ^= 0xFFFFFF;
  };
  for (int x = device.Left; x < device.Right; ++x) {
    flip(x, device.Top);
    // For a one-row rectangle this guard keeps the row from being flipped twice, which would undo
    // it; the side loop below likewise skips the top and bottom rows.
    if (device.Bottom - 1 > device.Top) flip(x, device.Bottom - 1);
  }
  for (int y = device.Top + 1; y < device.Bottom - 1; ++y) {
    flip(device.Left, y);
    if (device.Right - 1 > device.Left) flip(device.Right - 1, y);
  }
}

TColor Canvas::Pixel(int x, int y) const {
  const Point p = Point{x, y} + FOrigin;
  // clNone outside the clip, not only outside the bitmap.
  if (!DeviceClip().Contains(p)) return clNone;
  return RgbToColor(FTarget->Row(p.Y)[p.X]);
}

void Canvas::SetPixel(int x, int y, TColor color) {
  const Point p = Point{x, y} + FOrigin;
  if (!DeviceClip().Contains(p)) return;
  PutPixel(FTarget->Row(p.Y) + p.X, ColorToRgb(color));
}

void Canvas::LineTo(int x, int y) {
  // LineSegment leaves out the end point, so joined segments do not draw their shared point twice
  // under exclusive-or.
  LineSegment(FPenPos, {x, y});
  FPenPos = {x, y};
}

void Canvas::Polyline(std::span<const Point> points) {
  // A single point draws nothing but still moves the pen.
  for (size_t i = 1; i < points.size(); ++i) LineSegment(points[i - 1], points[i]);
  if (!points.empty()) FPenPos = points.back();
}

// The thin line visits, for step i = 0 .. n - 1 along the major axis, the point whose minor
// coordinate is the exact one rounded half up. Each point is widened to the pen's square, and
// the covered pixels are gathered into one span per row, so every pixel is drawn once (which
// keeps exclusive-or lines exact). Only the steps that can reach the clip are visited.
void Canvas::LineSegment(Point from, Point to) {
  const Point a = from + FOrigin;
  const Point b = to + FOrigin;
  const int dx = b.X - a.X;
  const int dy = b.Y - a.Y;
  const int n = std::max(std::abs(dx), std::abs(dy));
  // n points are drawn, steps 0 to n - 1, so a zero-length segment draws nothing.
  if (n == 0) return;
  const Rect clip = DeviceClip();
  if (clip.IsEmpty()) return;
  const int width = std::max(1, Pen.Width);
  const int before = width / 2;            // square reaches this far left / up of the point
  // Width 3 gives before 1 and after 1; width 4 gives before 2 and after 1.
  const int after = width - 1 - before;    // and this far right / down
  if (dx == 0 || dy == 0) {
    // Straight lines, the common case, cover one rectangle.
    const Point last = {b.X - (dx > 0) + (dx < 0), b.Y - (dy > 0) + (dy < 0)};
    FillDeviceRect({std::min(a.X, last.X) - before, std::min(a.Y, last.Y) - before,
                    std::max(a.X, last.X) + after + 1, std::max(a.Y, last.Y) + after + 1},
                   ColorToRgb(Pen.Color), Mode);
    return;
  }
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int major0 = xMajor ? a.X : a.Y;
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  // A point at major m reaches the clip when m + after >= its low edge and m - before <= its high
  // edge.
  const int clipLow = (xMajor ? clip.Left : clip.Top) - after;
  const int clipHigh = (xMajor ? clip.Right : clip.Bottom) - 1 + before;
  // Steps whose major coordinate lies within [clipLow, clipHigh].
  long long first = majorStep > 0 ? 0LL + clipLow - major0 : 0LL + major0 - clipHigh;
  long long last = majorStep > 0 ? 0LL + clipHigh - major0 : 0LL + major0 - clipLow;
  first = std::max<long long>(first, 0);
  last = std::min<long long>(last, n - 1);
  if (first > last) return;
  const long long minorDelta = std::abs(xMajor ? dy : dx);
  const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  const auto pointAt = [&](long long i) {
    const int major = major0 + majorStep * static_cast<int>(i);
    const int minor = (xMajor ? a.Y : a.X) +
                      minorStep * static_cast<int>((2 * i * minorDelta + n) / (2LL * n));
    return xMajor ? Point{major, minor} : Point{minor, major};
  };
  const Point p0 = pointAt(first);
  const Point p1 = pointAt(last);
  // Both coordinates move monotonically along the line, so the first and last visited points bound
  // the rows touched.
  const int top = std::max(std::min(p0.Y, p1.Y) - before, clip.Top);
  const int bottom = std::min(std::max(p0.Y, p1.Y) + after, clip.Bottom - 1);
  if (top > bottom) return;
  struct Span {
    // Left > Right marks a row no point has touched yet.
    int Left = 1;
    int Right = 0;
  };
  std::vector<Span> spans(static_cast<size_t>(bottom - top + 1));
  for (long long i = first; i <= last; ++i) {
    const Point p = pointAt(i);
    for (int y = std::max(p.Y - before, top); y <= std::min(p.Y + after, bottom); ++y) {
      Span& s = spans[static_cast<size_t>(y - top)];
      if (s.Left > s.Right) {
        s = {p.X - before, p.X + after};
      } else {
        s.Left = std::min(s.Left, p.X - before);
        s.Right = std::max(s.Right, p.X + after);
      }
    }
  }
  const uint32_t rgb = ColorToRgb(Pen.Color);
  for (int y = top; y <= bottom; ++y) {
    const Span& s = spans[static_cast<size_t>(y - top)];
    if (s.Left > s.Right) continue;
    uint32_t* row = FTarget->Row(y);
    // The clip is applied per column here; rows were already limited through top and bottom.
    for (int x = std::max(s.Left, clip.Left); x <= std::min(s.Right, clip.Right - 1); ++x) {
      PutPixel(row + x, rgb);
    }
  }
}

void Canvas::Polygon(std::span<const Point> points) {
  if (points.empty()) return;
  // Fewer than three points enclose no area, so only the outline is drawn.
  if (Brush.Style != BrushStyle::Clear && points.size() >= 3) {
    int top = points[0].Y;
    int bottom = points[0].Y;
    for (const Point& p : points) {
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    // Logical coordinates, since the points are logical and FillRect adds the origin again.
    const Rect clip = ClipRect();
    top = std::max(top, clip.Top);
    bottom = std::min(bottom, clip.Bottom);
    std::vector<double> crossings;
    for (int y = top; y < bottom; ++y) {
      // Crossings of the row's centre line, each edge counted on its half-open y range.
      const double cy = y + 0.5;
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        // Vertices have integer Y and cy is a half-integer, so no vertex lies on the line and no
        // crossing is counted twice; horizontal edges never count, which also keeps the division
        // below from dividing by zero.
        if ((p.Y <= cy) == (q.Y <= cy)) continue;
        crossings.push_back(p.X + (cy - p.Y) * (q.X - p.X) / (q.Y - p.Y));
      }
      // Sorted crossings pair up as inside spans, which gives the even-odd rule.
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Pixels whose centres lie in [left crossing, right crossing).
        const int left = static_cast<int>(std::ceil(crossings[i] - 0.5));
        const int right = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
        FillRect({left, y, right, y + 1});
      }
    }
  }
  std::vector<Point> outline(points.begin(), points.end());
  outline.push_back(points.front());
  // A lone point closes to itself, and LineSegment draws nothing for zero length, so the point is
  // set directly.
  if (outline.size() == 2) {
    SetPixel(points.front().X, points.front().Y, Pen.Color);
  }
  Polyline(outline);
}

void Canvas::Draw(int x, int y, const Bitmap& source) {
  Blit(x, y, source, source.BoundsRect(), clNone, nullptr);
}

void Canvas::Draw(int x, int y, const Bitmap& source, TColor transparent) {
  Blit(x, y, source, source.BoundsRect(), transparent, nullptr);
}

void Canvas::DrawMasked(int x, int y, const Bitmap& source, std::span<const uint8_t> mask) {
  // The mask holds one byte per source pixel, rows at source width; a nonzero byte leaves that
  // pixel undrawn.
  if (mask.size() < static_cast<size_t>(source.Width()) * source.Height()) {
    throw std::invalid_argument("DrawMasked: the mask is smaller than the bitmap");
  }
  Blit(x, y, source, source.BoundsRect(), clNone, mask.data());
}

void Canvas::Blit(int x, int y, const Bitmap& source, const Rect& from, TColor transparent,
                  const uint8_t* mask) {
  const Rect src = from.Intersect(source.BoundsRect());
  // Destination of the whole requested source rectangle, then cut to what exists and shows.
  const Point shift = Point{x, y} + FOrigin - from.TopLeft();
  const Rect area = src.Offset(shift).Intersect(DeviceClip());
  if (area.IsEmpty()) return;
  const bool keyed = transparent != clNone;
  const uint32_t key = ColorToRgb(transparent);
  const bool plain = !keyed && mask == nullptr && Mode == DrawMode::Copy;
  // Reading from the bitmap being drawn on: go through a copy so overlapping areas stay right.
  std::optional<Bitmap> copy;
  // Reading from the target itself goes through a copy, so overlapping areas read their old
  // pixels.
  if (&source == FTarget) copy.emplace(source);
  const Bitmap& in = copy ? *copy : source;
  if (plain) {
    // Row after row with the steps worked out once: icons are copied this way a thousand at a
    // time.
    const uint32_t* from = in.Row(area.Top - shift.Y) + (area.Left - shift.X);
    uint32_t* to = FTarget->Row(area.Top) + area.Left;
    // area lies inside both bitmaps, so each memcpy stays within a row of each.
    const size_t bytes = static_cast<size_t>(area.Width()) * sizeof(uint32_t);
    const size_t fromStep = static_cast<size_t>(in.Width());
    const size_t toStep = static_cast<size_t>(FTarget->Width());
    for (int rows = area.Height(); rows > 0; --rows, from += fromStep, to += toStep)
      std::memcpy(to, from, bytes);
    return;
  }
  for (int py = area.Top; py < area.Bottom; ++py) {
    const uint32_t* srcRow = in.Row(py - shift.Y);
    uint32_t* row = FTarget->Row(py);
    if (keyed && mask == nullptr && Mode == DrawMode::Copy) {
      // The icon case: a select without branches, which the compiler turns into vector code.
      const uint32_t* in = srcRow + area.Left - shift.X;
      uint32_t* out = row + area.Left;
      // Keyed pixels leave the destination pixel as it was.
      for (int i = 0; i < area.Width(); ++i) out[i] = in[i] == key ? out[i] : in[i];
      continue;
    }
    const uint8_t* maskRow =
        mask != nullptr ? mask + static_cast<size_t>(py - shift.Y) * in.Width() : nullptr;
    for (int px = area.Left; px < area.Right; ++px) {
      const int sx = px - shift.X;
      if ((keyed && srcRow[sx] == key) || (maskRow != nullptr && maskRow[sx] != 0)) continue;
      PutPixel(row + px, srcRow[sx]);
    }
  }
}

void Canvas::CopyRect(const Rect& dest, const Bitmap& source, const Rect& from) {
  if (dest.IsEmpty() || from.IsEmpty()) return;
  if (dest.Width() == from.Width() && dest.Height() == from.Height()) {
    const Rect clipBefore = FClip;
    const bool clippedBefore = FClipped;
    // IntersectClip takes logical dest and clips the copy to it; the clip is put back afterwards
    // so that the narrowing does not persist.
    IntersectClip(dest);
    Blit(dest.Left, dest.Top, source, from, clNone, nullptr);
    FClip = clipBefore;
    FClipped = clippedBefore;
    return;
  }
  const Rect area = dest.Offset(FOrigin).Intersect(DeviceClip());
  if (area.IsEmpty()) return;
  std::optional<Bitmap> copy;
  if (&source == FTarget) copy.emplace(source);
  const Bitmap& in = copy ? *copy : source;
  const Rect deviceDest = dest.Offset(FOrigin);
  for (int py = area.Top; py < area.Bottom; ++py) {
    // Nearest neighbour in 64-bit arithmetic: dest height 4 over from height 2 reads source rows
    // 0, 0, 1, 1 offset by from.Top.
    const int sy = from.Top + static_cast<int>(static_cast<long long>(py - deviceDest.Top) *
                                               from.Height() / dest.Height());
    // from may reach outside the source; those pixels are left unchanged.
    if (sy < 0 || sy >= in.Height()) continue;
    uint32_t* row = FTarget->Row(py);
    for (int px = area.Left; px < area.Right; ++px) {
      const int sx = from.Left + static_cast<int>(static_cast<long long>(px - deviceDest.Left) *
                                                  from.Width() / dest.Width());
      if (sx < 0 || sx >= in.Width()) continue;
      PutPixel(row + px, in.Row(sy)[sx]);
    }
  }
}

// Holds a reference, so the canvas must outlive this object.
CanvasState::CanvasState(Canvas& canvas)
    : FCanvas(canvas),
      FPen(canvas.Pen),
      FBrush(canvas.Brush),
      FFont(canvas.Font),
      FMode(canvas.Mode),
      FOrigin(canvas.FOrigin),
      FClip(canvas.FClip),
      FClipped(canvas.FClipped),
      FPenPos(canvas.FPenPos) {}

// Restores every setting, including the device clip and pen position, at scope exit, undoing any
// IntersectClip made in between.
CanvasState::~CanvasState() {
  FCanvas.Pen = FPen;
  FCanvas.Brush = FBrush;
  FCanvas.Font = FFont;
  FCanvas.Mode = FMode;
  FCanvas.FOrigin = FOrigin;
  FCanvas.FClip = FClip;
  FCanvas.FClipped = FClipped;
  FCanvas.FPenPos = FPenPos;
}

}  // namespace tk
