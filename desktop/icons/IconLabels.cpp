#include "desktop/icons/IconLabels.h"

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
  int ControlCount = -1;
  // The last control looked at: while it is still in its place, the controls after it are the
  // only ones that came since.
  tk::Ref<tk::Control> LastControl;
  bool Stale = true;
  int WidestCaption = 0;
  std::vector<TCaptionPlace> Places;  // sorted by left edge
};

std::unordered_map<const tk::WinControl*, TCaptionIndex>& Indexes() {
  static std::unordered_map<const tk::WinControl*, TCaptionIndex> indexes;
  return indexes;
}

// How far the area has scrolled its content.
tk::Point ScrollOffset(const tk::WinControl& area) {
  if (const auto* box = dynamic_cast<const tk::ScrollBox*>(&area))
    return {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  return {};
}

// Where an icon's caption lies: centred under it, two pixels below, in the default font, as the
// icon itself draws it.
tk::Rect CaptionPlace(const TAPanel& icon, const tk::Font& font) {
  const int width = font.TextWidth(icon.Caption());
  return tk::Rect::FromSize(icon.Left() - (width - icon.Width()) / 2,
                            icon.Top() + icon.Height() + 2, width, font.TextHeight());
}

bool LeftOfOther(const TCaptionPlace& a, const TCaptionPlace& b) {
  return a.Place.Left < b.Place.Left;
}

// Indexes the area's controls from `first` on, after those indexed already: the order is the
// one of indexing them all at once (by left edge, ties in the area's order).
void IndexFrom(TCaptionIndex& index, tk::WinControl& area, int first) {
  const tk::Font font;
  const tk::Point scroll = ScrollOffset(area);
  const size_t before = index.Places.size();
  const std::vector<tk::Control*>& controls = area.Controls();
  for (size_t i = static_cast<size_t>(first); i < controls.size(); ++i) {
    auto* icon = dynamic_cast<TAPanel*>(controls[i]);
    if (icon == nullptr || !icon->IsIcon || icon->Caption().empty()) continue;
    const tk::Rect place = CaptionPlace(*icon, font).Offset(scroll);
    index.WidestCaption = std::max(index.WidestCaption, place.Width());
    index.Places.push_back({tk::Ref<TAPanel>(icon), place});
  }
  const auto added = index.Places.begin() + static_cast<std::ptrdiff_t>(before);
  std::stable_sort(added, index.Places.end(), LeftOfOther);
  std::inplace_merge(index.Places.begin(), added, index.Places.end(), LeftOfOther);
  index.ControlCount = area.ControlCount();
  index.LastControl = tk::Ref<tk::Control>(controls.empty() ? nullptr : controls.back());
  index.Stale = false;
}

// Whether the area only gained controls, at its end, since the index was made: a fill adding
// icons a batch at a time.
bool OnlyAdded(const TCaptionIndex& index, const tk::WinControl& area) {
  if (index.Stale || index.ControlCount <= 0 || area.ControlCount() <= index.ControlCount)
    return false;
  const tk::Control* last = index.LastControl.Get();
  return last != nullptr && area.Controls()[static_cast<size_t>(index.ControlCount) - 1] == last;
}

TCaptionIndex& IndexOf(tk::WinControl& area) {
  auto& indexes = Indexes();
  std::erase_if(indexes, [](const auto& entry) { return !entry.second.Area; });
  TCaptionIndex& index = indexes[&area];
  if (!index.Area) {
    index = TCaptionIndex{};
    index.Area = tk::Ref<tk::WinControl>(&area);
  }
  if (OnlyAdded(index, area)) {
    IndexFrom(index, area, index.ControlCount);
  } else if (index.Stale || index.ControlCount != area.ControlCount()) {
    index.Places.clear();
    index.WidestCaption = 0;
    IndexFrom(index, area, 0);
  }
  return index;
}

}  // namespace

void PaintIconLabels(tk::WinControl& area) {
  TCaptionIndex& index = IndexOf(area);
  const tk::Rect view = area.ClientRect().Offset(ScrollOffset(area));
  const auto first = std::lower_bound(
      index.Places.begin(), index.Places.end(), view.Left - index.WidestCaption,
      [](const TCaptionPlace& p, int left) { return p.Place.Left < left; });
  for (auto it = first; it != index.Places.end() && it->Place.Left < view.Right; ++it) {
    TAPanel* icon = it->Icon.Get();
    if (icon != nullptr && icon->Visible() && !it->Place.Intersect(view).IsEmpty())
      icon->PaintLabel();
  }
}

void IconLayoutChanged(const tk::WinControl& area) {
  if (const auto it = Indexes().find(&area); it != Indexes().end()) it->second.Stale = true;
}

tk::Rect IconWithCaption(const TAPanel& icon) {
  if (icon.Caption().empty()) return icon.BoundsRect();
  return icon.BoundsRect().Union(CaptionPlace(icon, tk::Font()));
}
