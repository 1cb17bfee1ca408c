/*
 * Indexes rectangles by grid cell and answers which of them meet an area. Add gives each non-empty
 * rectangle one entry per covered cell in the unsorted FAdded, or puts it in FWide when it spans
 * too many cells. Seal sorts FAdded into a run and merges runs of similar size. Build calls Seal,
 * and so does ItemsIn, which is why Seal is const over mutable members. ItemsIn either tests every
 * item or searches each run row by row, then sorts and deduplicates what it appended.
 */
#include "toolkit/PlaceIndex.h"

#include <algorithm>
#include <iterator>

namespace tk {

namespace {

// The cell holding coordinate v: rounded down, also left of and above 0.
int CellOf(int v) {
  const long long cell = PlaceIndex::CellSize;
  // Division rounds toward zero, so negative coordinates round up in magnitude instead. With a
  // cell of 256, -1 and -256 give cell -1 and -257 gives -2. long long keeps the negation of
  // INT_MIN and the added cell - 1 from overflowing.
  return static_cast<int>(v >= 0 ? v / cell : -((-static_cast<long long>(v) + cell - 1) / cell));
}

// The cells a non-empty rectangle covers, last ones included.
struct CellSpan {
  int Left, Top, Right, Bottom;
  // Right and Bottom are exclusive edges, hence the -1: a rectangle from 0 to 256 covers only cell
  // 0.
  explicit CellSpan(const Rect& r)
      : Left(CellOf(r.Left)),
        Top(CellOf(r.Top)),
        Right(CellOf(r.Right - 1)),
        Bottom(CellOf(r.Bottom - 1)) {}
  long long Count() const {
    return (static_cast<long long>(Right) - Left + 1) * (static_cast<long long>(Bottom) - Top + 1);
  }
};

}  // namespace

std::uint64_t PlaceIndex::CellKey(int column, int row) {
  // The sign bit flipped orders negative numbers before positive ones as unsigned numbers do.
  const auto ordered = [](int v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
  // Row in the high half makes keys sort row by row and then by column. The cells Left..Right of
  // one row are then one contiguous key range, which ItemsIn searches. Row -1 maps to 0x7FFFFFFF
  // and row 0 to 0x80000000, in order.
  return (static_cast<std::uint64_t>(ordered(row)) << 32) | ordered(column);
}

bool PlaceIndex::EntryBefore(const Entry& a, const Entry& b) {
  return a.Cell != b.Cell ? a.Cell < b.Cell : a.Item < b.Item;
}

void PlaceIndex::Clear() {
  FPlaces.clear();
  FRuns.clear();
  FAdded.clear();
  FWide.clear();
}

void PlaceIndex::Build(const std::vector<Rect>& places) {
  Clear();
  FPlaces.reserve(places.size());
  for (const Rect& place : places) Add(place);
  Seal();
}

void PlaceIndex::Add(const Rect& place) {
  // Even empty rectangles take a number, so item i stays the caller's i-th place.
  const auto item = static_cast<std::uint32_t>(FPlaces.size());
  FPlaces.push_back(place);
  if (place.IsEmpty()) return;
  const CellSpan span(place);
  // A 1024x1024 rectangle at 0,0 spans 4x4 = 16 cells and is indexed; one pixel wider spans 5x4 =
  // 20 and goes to FWide.
  if (span.Count() > MostCells) {
    FWide.push_back(item);
    return;
  }
  for (int row = span.Top; row <= span.Bottom; ++row)
    for (int column = span.Left; column <= span.Right; ++column)
      FAdded.push_back({CellKey(column, row), item});
}

void PlaceIndex::Seal() const {
  if (FAdded.empty()) return;
  std::sort(FAdded.begin(), FAdded.end(), EntryBefore);
  FRuns.push_back(std::move(FAdded));
  FAdded = Run{};
  // Merging keeps each run at least twice the next, so there are about log n runs. With runs of 8
  // and 3, adding 5 merges 3 and 5 into 8, then 8 and 8 into 16.
  while (FRuns.size() >= 2 && FRuns[FRuns.size() - 2].size() < 2 * FRuns.back().size()) {
    Run& older = FRuns[FRuns.size() - 2];
    Run merged;
    merged.reserve(older.size() + FRuns.back().size());
    std::merge(older.begin(), older.end(), FRuns.back().begin(), FRuns.back().end(),
               std::back_inserter(merged), EntryBefore);
    FRuns.pop_back();
    FRuns.back() = std::move(merged);
  }
}

void PlaceIndex::ItemsIn(const Rect& area, std::vector<std::uint32_t>& out) const {
  if (area.IsEmpty()) return;
  const auto meets = [&](std::uint32_t item) { return !FPlaces[item].Intersect(area).IsEmpty(); };
  const CellSpan span(area);
  // An area of more cells than there are items is cheaper to answer by looking at each item.
  if (span.Count() >= static_cast<long long>(FPlaces.size())) {
    for (std::uint32_t item = 0; item < FPlaces.size(); ++item)
      if (meets(item)) out.push_back(item);
    return;
  }
  // Items added since the last look-up become searchable here.
  Seal();
  const size_t first = out.size();
  for (const Run& run : FRuns) {
    for (int row = span.Top; row <= span.Bottom; ++row) {
      // Entries whose cell matched may still not meet the area; meets filters them.
      const std::uint64_t last = CellKey(span.Right, row);
      auto it = std::lower_bound(run.begin(), run.end(), CellKey(span.Left, row),
                                 [](const Entry& e, std::uint64_t key) { return e.Cell < key; });
      for (; it != run.end() && it->Cell <= last; ++it)
        if (meets(it->Item)) out.push_back(it->Item);
    }
  }
  for (std::uint32_t item : FWide)
    if (meets(item)) out.push_back(item);
  // An item on several cells was found in each of them.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  // Only the part appended by this call is sorted and deduplicated. The scan above already appends
  // in ascending order, once each.
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

}  // namespace tk
