#include "desktop/drawer/FreePlaces.h"

#include <algorithm>
#include <limits>

namespace {

// Room kept under an icon for its caption, and beside it for a wide one.
constexpr int LabelHeight = 20;
constexpr int LabelOverhang = 20;

tk::Rect WithLabel(const tk::Rect& r) {
  return {r.Left - LabelOverhang, r.Top, r.Right + LabelOverhang, r.Bottom + LabelHeight};
}

}  // namespace

TFreePlaces::TFreePlaces(int areaHeight) : FLastRow(std::max(16, areaHeight + 70)) {}

void TFreePlaces::Take(const tk::Rect& bounds) { FIndex.Add(WithLabel(bounds)); }

bool TFreePlaces::IsFree(const tk::Rect& place) const {
  FFound.clear();
  FIndex.ItemsIn(place, FFound);
  return FFound.empty();
}

std::optional<tk::Point> TFreePlaces::Find(tk::Size size, size_t& budget) {
  Cursor& at = FCursors[{size.Width, size.Height}];
  const int pitch = size.Height - 4 + 30;
  for (;; at.X += at.Column == 0 ? 120 : 80, ++at.Column, at.Y = 16) {
    for (; at.Y <= FLastRow; at.Y += pitch) {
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
