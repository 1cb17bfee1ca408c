/*
 * Finds places for icons that arrive in an open drawer. Take records each icon's rectangle,
 * widened by its caption's room, under every 256-pixel cell it meets. Find walks a cursor kept per
 * icon size down each column and then right, and IsFree tests each candidate only against the
 * rectangles listed in the cells it touches.
 */
#include "desktop/drawer/FreePlaces.h"

#include <algorithm>
#include <limits>

namespace {

// Room kept under an icon for its caption, and beside it for a wide one.
constexpr int LabelHeight = 20;
constexpr int LabelOverhang = 20;

tk::Rect WithLabel(const tk::Rect& r) {
  // A 32 by 32 icon at (40,16) takes (20,16) to (92,68): 20 more on either side and 20 below.
  return {r.Left - LabelOverhang, r.Top, r.Right + LabelOverhang, r.Bottom + LabelHeight};
}

// The cell holding coordinate v: rounded down, also left of and above 0.
int CellOf(int v) {
  const long long cell = TFreePlaces::CellSize;
  // Negatives round toward minus infinity: -1 and -256 fall in cell -1, -257 in cell -2.
  return static_cast<int>(v >= 0 ? v / cell : -((-static_cast<long long>(v) + cell - 1) / cell));
}

std::uint64_t CellKey(int column, int row) {
  // Row in the high half, column in the low; a negative passes through its unsigned bit pattern,
  // so each pair gets its own key.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
         static_cast<std::uint32_t>(column);
}

// Calls each(key) for every cell a non-empty rectangle meets.
template <class Each>
void ForEachCell(const tk::Rect& r, Each each) {
  // Right and Bottom lie just outside the rectangle, hence the minus one: a rectangle from 0 to
  // 256 meets cell 0 only.
  for (int row = CellOf(r.Top); row <= CellOf(r.Bottom - 1); ++row)
    for (int column = CellOf(r.Left); column <= CellOf(r.Right - 1); ++column) each(CellKey(column, row));
}

}  // namespace

TFreePlaces::TFreePlaces(int areaHeight) : FLastRow(std::max(16, areaHeight + 70)) {}

void TFreePlaces::Take(const tk::Rect& bounds) {
  const tk::Rect taken = WithLabel(bounds);
  if (taken.IsEmpty()) return;
  ForEachCell(taken, [&](std::uint64_t key) { FCells[key].push_back(taken); });
}

bool TFreePlaces::IsFree(const tk::Rect& place) const {
  bool free = true;
  ForEachCell(place, [&](std::uint64_t key) {
    if (!free) return;
    const auto cell = FCells.find(key);
    if (cell == FCells.end()) return;
    for (const tk::Rect& taken : cell->second)
      if (!taken.Intersect(place).IsEmpty()) {
        free = false;
        return;
      }
  });
  return free;
}

std::optional<tk::Point> TFreePlaces::Find(tk::Size size, size_t& budget) {
  Cursor& at = FCursors[{size.Width, size.Height}];
  // Rows step by the height plus 26: a 40-high icon tries 16, 82, 148 and on.
  const int pitch = size.Height - 4 + 30;
  for (;; at.X += at.Column == 0 ? 120 : 80, ++at.Column, at.Y = 16) {
    for (; at.Y <= FLastRow; at.Y += pitch) {
      // The cursor still points at the untried place, so the next share starts there.
      if (budget == 0) return std::nullopt;
      --budget;
      if (IsFree(WithLabel({at.X, at.Y, at.X + size.Width, at.Y + size.Height}))) return tk::Point{at.X, at.Y};
    }
  }
}

tk::Point TFreePlaces::Find(tk::Size size) {
  size_t budget = std::numeric_limits<size_t>::max();
  return *Find(size, budget);
}
