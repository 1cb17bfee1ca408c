#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Geometry.h"

namespace tk {

// Rectangles numbered in order, indexed by the square cells of a grid they lie on, so that the
// ones meeting an area are found at a cost that follows the area and what lies in it, not the
// number of rectangles: the view of a drawer of a million icons.
class PlaceIndex {
 public:
  // Makes the index of places afresh; item i is places[i]. Empty rectangles are never found.
  void Build(std::vector<Rect> places);
  void Clear();
  // Appends the numbers of the items that meet area, in ascending order, each once.
  void ItemsIn(const Rect& area, std::vector<std::uint32_t>& out) const;
  size_t Size() const { return FPlaces.size(); }

  // The side of a cell: a few icons with their captions.
  static constexpr int CellSize = 256;
  // An item that spans more cells than this is kept aside and tested at every look-up: a few
  // huge rectangles do not fill the grid.
  static constexpr int MostCells = 16;

 private:
  struct Entry {
    std::uint64_t Cell;  // row and column, ordered as the grid is read: rows down, columns across
    std::uint32_t Item;
  };
  static std::uint64_t CellKey(int column, int row);

  std::vector<Rect> FPlaces;
  std::vector<Entry> FEntries;  // sorted by cell, then item
  std::vector<std::uint32_t> FWide;
};

}  // namespace tk
