#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Geometry.h"

namespace tk {

// Rectangles numbered in order, indexed by the square cells of a grid they lie on, so that the
// ones meeting an area are found at a cost that follows the area and what lies in it, not the
// number of rectangles: the view of a drawer of a million icons.
//
// Rectangles may be added at any time, a batch of a fill at a time: each batch is sorted on its
// own, and batches of like size are merged, so adding n rectangles costs n log n in all and a
// look-up searches a few sorted runs.
class PlaceIndex {
 public:
  // Makes the index of places afresh; item i is places[i].
  void Build(const std::vector<Rect>& places);
  void Clear();
  // Adds the next item, numbered Size() before the call. Empty rectangles are never found.
  void Add(const Rect& place);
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
  using Run = std::vector<Entry>;
  static std::uint64_t CellKey(int column, int row);
  static bool EntryBefore(const Entry& a, const Entry& b);
  // Sorts what was added since into a run of its own, merging runs of like size.
  void Seal() const;

  std::vector<Rect> FPlaces;
  // Sorted by cell, then item; each run at least twice as long as the next.
  mutable std::vector<Run> FRuns;
  mutable Run FAdded;  // not sorted yet
  std::vector<std::uint32_t> FWide;
};

}  // namespace tk
