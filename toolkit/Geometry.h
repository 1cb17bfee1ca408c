#pragma once

#include <algorithm>

namespace tk {

// Plain integer geometry of the toolkit. A Rect includes Left and Top and excludes Right and
// Bottom, so its width is Right - Left and an empty rectangle has no pixels.
struct Point {
  int X = 0;
  int Y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
  constexpr Point operator+(Point o) const { return {X + o.X, Y + o.Y}; }
  constexpr Point operator-(Point o) const { return {X - o.X, Y - o.Y}; }
};

struct Size {
  int Width = 0;
  int Height = 0;

  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr Rect FromSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr Point TopLeft() const { return {Left, Top}; }
  constexpr bool Contains(Point p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr Rect Offset(int dx, int dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  constexpr Rect Offset(Point d) const { return Offset(d.X, d.Y); }
  // Grows the rectangle by d on every side (shrinks it for a negative d).
  constexpr Rect Inflate(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
  // The common part; an empty rectangle when the two do not overlap.
  constexpr Rect Intersect(const Rect& o) const {
    Rect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
           std::min(Bottom, o.Bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  // The smallest rectangle holding both; an empty operand does not count.
  constexpr Rect Union(const Rect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
  }
};

}  // namespace tk
