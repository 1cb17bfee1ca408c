#pragma once

#include "toolkit/Geometry.h"

namespace tk {

// The program's coordinates and the server's when every program pixel shows as a square of
// Factor x Factor server pixels. The backend converts at its boundary: what it gives the server
// is multiplied, what it reads from the server divided, so the toolkit above never sees the
// factor.
class X11Scale {
public:
  explicit X11Scale(int factor = 1) : FFactor(factor < 1 ? 1 : factor) {}

  int Factor() const { return FFactor; }

  int ToServer(int v) const { return v * FFactor; }
  Point ToServer(Point p) const { return {ToServer(p.X), ToServer(p.Y)}; }
  Rect ToServer(const Rect& r) const {
    return {ToServer(r.Left), ToServer(r.Top), ToServer(r.Right), ToServer(r.Bottom)};
  }

  // The program pixel that shows a server pixel (rounding down, also left of the origin).
  int FromServer(int v) const { return v >= 0 ? v / FFactor : -((-v + FFactor - 1) / FFactor); }
  Point FromServer(Point p) const { return {FromServer(p.X), FromServer(p.Y)}; }
  // The program pixels that show any part of a server rectangle.
  Rect FromServerOutward(const Rect& r) const {
    return {FromServer(r.Left), FromServer(r.Top), FromServer(r.Right + FFactor - 1),
            FromServer(r.Bottom + FFactor - 1)};
  }

private:
  int FFactor;
};

}  // namespace tk
