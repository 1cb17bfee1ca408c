/*
 * Paints the captions of an area's icons, looking only at those that can reach the visible part.
 * For each area an index holds every captioned icon's caption rectangle, sorted by left edge,
 * together with the widest caption's width. IndexOf builds the index on first use, and rebuilds it
 * when IconLayoutChanged marks it stale or when the area's control count differs. PaintIconLabels
 * then binary-searches from the view's left edge minus that widest width, and walks right until
 * captions start past the view. All indexes live in one static map keyed by area address, and
 * entries whose area Ref reads empty are erased.
 */
#include "desktop/IconLabels.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/ScrollBox.h"

namespace {

struct TCaptionPlace {
  tk::Ref<TAPanel> Icon;
  tk::Rect Place;  // in the area's content coordinates, which scrolling does not change
};

struct TCaptionIndex {
  tk::Ref<tk::WinControl> Area;
  // Control count at the last rebuild: a different count means icons were added or freed, which
  // forces a rebuild even when nothing marked the index stale.
  int ControlCount = -1;
  bool Stale = true;
  // Lets the search start far enough left to catch a caption that begins before the view but
  // reaches into it.
  int WidestCaption = 0;
  std::vector<TCaptionPlace> Places;  // sorted by left edge
};

std::unordered_map<const tk::WinControl*, TCaptionIndex>& Indexes() {
  static std::unordered_map<const tk::WinControl*, TCaptionIndex> indexes;
  return indexes;
}

// How far the area has scrolled its content.
tk::Point ScrollOffset(const tk::WinControl& area) {
  // An area that is not a scroll box never scrolls, so its offset is zero.
  if (const auto* box = dynamic_cast<const tk::ScrollBox*>(&area))
    return {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  return {};
}

// Where an icon's caption lies: centred under it, two pixels below, in the default font, as the
// icon itself draws it.
tk::Rect CaptionPlace(const TAPanel& icon, const tk::Font& font) {
  // Example: a caption 80 wide under an icon 48 wide at Left 100 starts at 100 - (80 - 48) / 2 =
  // 84, overhanging 16 pixels on each side.
  const int width = font.TextWidth(icon.Caption());
  return tk::Rect::FromSize(icon.Left() - (width - icon.Width()) / 2,
                            icon.Top() + icon.Height() + 2, width, font.TextHeight());
}

void Rebuild(TCaptionIndex& index, tk::WinControl& area) {
  const tk::Font font;
  const tk::Point scroll = ScrollOffset(area);
  index.Places.clear();
  index.WidestCaption = 0;
  for (tk::Control* c : area.Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(c);
    if (icon == nullptr || !icon->IsIcon || icon->Caption().empty()) continue;
    // Adding the scroll offset turns the on-screen position into content coordinates, so the index
    // stays right while the area scrolls.
    const tk::Rect place = CaptionPlace(*icon, font).Offset(scroll);
    index.WidestCaption = std::max(index.WidestCaption, place.Width());
    index.Places.push_back({tk::Ref<TAPanel>(icon), place});
  }
  // Stable, so captions with equal left edges keep the areas' control order.
  std::stable_sort(index.Places.begin(), index.Places.end(),
                   [](const TCaptionPlace& a, const TCaptionPlace& b) {
                     return a.Place.Left < b.Place.Left;
                   });
  index.ControlCount = area.ControlCount();
  index.Stale = false;
}

TCaptionIndex& IndexOf(tk::WinControl& area) {
  auto& indexes = Indexes();
  // Entries whose area has gone are erased before lookup, so the map does not grow with freed
  // areas.
  std::erase_if(indexes, [](const auto& entry) { return !entry.second.Area; });
  TCaptionIndex& index = indexes[&area];
  // A fresh entry made by operator[] has no area yet; it is reset and bound here.
  if (!index.Area) {
    index = TCaptionIndex{};
    index.Area = tk::Ref<tk::WinControl>(&area);
  }
  if (index.Stale || index.ControlCount != area.ControlCount()) Rebuild(index, area);
  return index;
}

}  // namespace

void PaintIconLabels(tk::WinControl& area) {
  TCaptionIndex& index = IndexOf(area);
  // The view is moved into content coordinates, the same ones the index uses.
  const tk::Rect view = area.ClientRect().Offset(ScrollOffset(area));
  // Example: with view.Left 200 and the widest caption 90 wide, the walk starts at the first
  // caption whose left edge is at least 110.
  const auto first = std::lower_bound(
      index.Places.begin(), index.Places.end(), view.Left - index.WidestCaption,
      [](const TCaptionPlace& p, int left) { return p.Place.Left < left; });
  // The places are sorted, so the first caption starting at or past view.Right ends the walk.
  for (auto it = first; it != index.Places.end() && it->Place.Left < view.Right; ++it) {
    TAPanel* icon = it->Icon.Get();
    // A null icon is skipped; the intersection test drops captions that lie above or below the
    // view.
    if (icon != nullptr && icon->Visible() && !it->Place.Intersect(view).IsEmpty())
      icon->PaintLabel();
  }
}

void IconLayoutChanged(const tk::WinControl& area) {
  // Only marks the index, and the rebuild waits for the next paint; an area with no index is left
  // alone.
  if (const auto it = Indexes().find(&area); it != Indexes().end()) it->second.Stale = true;
}
