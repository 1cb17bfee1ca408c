#include "toolkit/PlaceIndex.h"

#include <algorithm>

namespace tk {

namespace {

// The cell holding coordinate v: rounded down, also left of and above 0.
int CellOf(int v) {
  const long long cell = PlaceIndex::CellSize;
  return static_cast<int>(v >= 0 ? v / cell : -((-static_cast<long long>(v) + cell - 1) / cell));
}

// The cells a non-empty rectangle covers, last ones included.
struct CellSpan {
  int Left, Top, Right, Bottom;
  explicit CellSpan(const Rect& r)
      : Left(CellOf(r.Left)), Top(CellOf(r.Top)), Right(CellOf(r.Right - 1)), Bottom(CellOf(r.Bottom - 1)) {}
  long long Count() const {
    return (static_cast<long long>(Right) - Left + 1) * (static_cast<long long>(Bottom) - Top + 1);
  }
};

}  // namespace

std::uint64_t PlaceIndex::CellKey(int column, int row) {
  // The sign bit flipped orders negative numbers before positive ones as unsigned numbers do.
  const auto ordered = [](int v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
  return (static_cast<std::uint64_t>(ordered(row)) << 32) | ordered(column);
}

void PlaceIndex::Clear() {
  FPlaces.clear();
  FEntries.clear();
  FWide.clear();
}

void PlaceIndex::Build(std::vector<Rect> places) {
  FPlaces = std::move(places);
  FEntries.clear();
  FWide.clear();
  FEntries.reserve(FPlaces.size());
  for (std::uint32_t item = 0; item < FPlaces.size(); ++item) {
    const Rect& r = FPlaces[item];
    if (r.IsEmpty()) continue;
    const CellSpan span(r);
    if (span.Count() > MostCells) {
      FWide.push_back(item);
      continue;
    }
    for (int row = span.Top; row <= span.Bottom; ++row)
      for (int column = span.Left; column <= span.Right; ++column)
        FEntries.push_back({CellKey(column, row), item});
  }
  std::sort(FEntries.begin(), FEntries.end(), [](const Entry& a, const Entry& b) {
    return a.Cell != b.Cell ? a.Cell < b.Cell : a.Item < b.Item;
  });
  FEntries.shrink_to_fit();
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
  const size_t first = out.size();
  for (int row = span.Top; row <= span.Bottom; ++row) {
    const std::uint64_t last = CellKey(span.Right, row);
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), CellKey(span.Left, row),
                               [](const Entry& e, std::uint64_t key) { return e.Cell < key; });
    for (; it != FEntries.end() && it->Cell <= last; ++it)
      if (meets(it->Item)) out.push_back(it->Item);
  }
  for (std::uint32_t item : FWide)
    if (meets(item)) out.push_back(item);
  // An item on several cells was found in each of them.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

}  // namespace tk
