#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/Geometry.h"

// The free places of a drawer's grid for icons that come while the window is open: columns from
// 40 (the second 120 further, the others 80), rows from 16 down, each as far apart as the icon
// is high plus 26, to 70 pixels below the area. An icon's place is the first, column by column,
// where it and its caption touch no icon taken so far, in the area's unscrolled coordinates.
//
// The places taken are kept by the square cells of a grid they lie on, so a search looks only
// at the icons near each place it tries, and taking a place costs the same however many are
// taken. Since places only fill up while icons come, the search for an icon goes on from where
// the last one of the same size stopped; a search may be cut into shares, each going on where
// the last one stopped.
class TFreePlaces {
 public:
  explicit TFreePlaces(int areaHeight);

  // An icon now stands at bounds (unscrolled).
  void Take(const tk::Rect& bounds);
  // The first free place for an icon of size; the icon is not taken yet.
  tk::Point Find(tk::Size size);
  // The same, trying at most budget places (less what it tried); nothing when that was too few.
  std::optional<tk::Point> Find(tk::Size size, size_t& budget);

  // The side of a cell: a few icons with their captions.
  static constexpr int CellSize = 256;

 private:
  bool IsFree(const tk::Rect& place) const;

  struct Cursor {
    int X = 40;
    int Column = 0;
    int Y = 16;
  };
  int FLastRow;
  // The places taken (with their captions' room), under each cell they meet.
  std::unordered_map<std::uint64_t, std::vector<tk::Rect>> FCells;
  std::map<std::pair<int, int>, Cursor> FCursors;  // by icon width and height
};
