/*
 * Picks monitors for points and windows by squared distances in 64 bits, so products of large
 * coordinates fit and no square root is needed. Rectangles are half-open: Right and Bottom lie
 * just outside them. MonitorOf and OntoNearestMonitor build on the same intersection and distance
 * tests.
 */
#include "toolkit/Monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tk {

namespace {

// How far p lies from r, squared (0 inside).
int64_t DistanceSquared(const Rect& r, Point p) {
  // Past the right edge, the distance is measured to the last column, Right - 1: with Left 0,
  // Right 100 and X 105, dx is 6.
  const int64_t dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - (r.Right - 1) : 0;
  const int64_t dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - (r.Bottom - 1) : 0;
  return dx * dx + dy * dy;
}

// How far apart two rectangles are, squared (0 when they meet).
int64_t GapSquared(const Rect& a, const Rect& b) {
  // Rectangles that touch give 0. When they overlap, both differences are negative and max keeps
  // 0.
  const int64_t dx = std::max({0, a.Left - b.Right, b.Left - a.Right});
  const int64_t dy = std::max({0, a.Top - b.Bottom, b.Top - a.Bottom});
  return dx * dx + dy * dy;
}

int64_t Area(const Rect& r) { return r.IsEmpty() ? 0 : int64_t{r.Width()} * r.Height(); }

// Moves [start, start + length) into [low, high) as far as it fits; a span longer than the
// interval starts at its low end.
int Into(int start, int length, int low, int high) {
  // With low 0, high 1920, length 800 and start 1500, this gives min(1500, 1120) = 1120; a length
  // of 2000 gives max(0, -80) = 0.
  return std::max(low, std::min(start, high - length));
}

}  // namespace

Rect MonitorAt(const std::vector<Rect>& monitors, Point p) {
  // With no monitors, the loop never runs and the empty default is returned. Only a strictly
  // smaller distance replaces the best, so ties keep the earliest monitor.
  Rect best{};
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (const Rect& monitor : monitors) {
    const int64_t distance = DistanceSquared(monitor, p);
    if (distance < bestDistance) {
      best = monitor;
      bestDistance = distance;
    }
  }
  return best;
}

Rect MonitorOf(const std::vector<Rect>& monitors, const Rect& window, Point pointer) {
  std::vector<Rect> met;
  for (const Rect& monitor : monitors)
    if (!monitor.Intersect(window).IsEmpty()) met.push_back(monitor);
  if (met.empty()) return MonitorAt(monitors, pointer);
  if (met.size() == 1) return met.front();
  for (const Rect& monitor : met)
    if (monitor.Contains(pointer)) return monitor;
  // On equal visible areas, max_element keeps the earliest monitor in the list.
  return *std::max_element(met.begin(), met.end(), [&](const Rect& a, const Rect& b) {
    return Area(a.Intersect(window)) < Area(b.Intersect(window));
  });
}

Rect OntoNearestMonitor(const std::vector<Rect>& monitors, const Rect& window) {
  if (monitors.empty()) return window;
  for (const Rect& monitor : monitors)
    if (!monitor.Intersect(window).IsEmpty()) return window;
  // Reached only when no monitor meets the window. The nearest monitor is chosen by gap, earliest
  // on ties, and each axis is then moved into it on its own.
  const Rect nearest = *std::min_element(
      monitors.begin(), monitors.end(),
      [&](const Rect& a, const Rect& b) { return GapSquared(a, window) < GapSquared(b, window); });
  return Rect::FromSize(Into(window.Left, window.Width(), nearest.Left, nearest.Right),
                        Into(window.Top, window.Height(), nearest.Top, nearest.Bottom),
                        window.Width(), window.Height());
}

}  // namespace tk
