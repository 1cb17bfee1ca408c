/*
 * Gathers the area's icon panels, sorts them into volumes, drawers and files, each by its locale
 * sort key, then sets them down in columns from the top, breaking a column wherever the next icon
 * would not fit the area's current height.
 */
#include "desktop/icons/IconCleanUp.h"

#include <algorithm>
#include <vector>

#include "desktop/icons/IconColumns.h"
#include "desktop/icons/IconLabels.h"
#include "lookkit/APanel.h"
#include "platform/TextCompare.h"
#include "toolkit/ScrollBox.h"

namespace {

// The icon factory's start of the first column, for volumes and for a directory's entries.
constexpr int VolumeColumnX = 16;
constexpr int EntryColumnX = 40;
// An icon panel is its picture and a 2-pixel border on every side.
constexpr int IconBorder = 4;

struct TPlacedIcon {
  int Group;  // volumes 0, drawers 1, files 2
  platform::TextSortKey Key;
  TAPanel* Icon;
};

}  // namespace

void CleanUpIcons(tk::WinControl& area) {
  std::vector<TPlacedIcon> icons;
  TAPanel* spacer = nullptr;
  bool volumes = false;
  for (tk::Control* c : area.Controls()) {
    auto* panel = dynamic_cast<TAPanel*>(c);
    if (panel == nullptr) continue;
    if (!panel->IsIcon) {
      // A non-icon panel of zero size is taken as the spacer; if there are several, the last one
      // found is kept.
      if (panel->Width() == 0 && panel->Height() == 0) spacer = panel;
      continue;
    }
    const std::string& caption = panel->Caption();
    volumes = volumes || panel->IsVolume;
    // A caption ending in a backslash marks a drawer, so drawers come before files.
    const int group = panel->IsVolume ? 0 : caption.ends_with('\\') ? 1 : 2;
    icons.push_back({group, platform::MakeTextSortKey(caption), panel});
  }
  // The stable sort keeps the area's order among icons with equal keys.
  std::stable_sort(icons.begin(), icons.end(), [](const TPlacedIcon& a, const TPlacedIcon& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    return a.Key < b.Key;
  });

  // Places are in the area's unscrolled coordinates, as a fill makes them.
  tk::Point scrolled{0, 0};
  if (auto* box = dynamic_cast<tk::ScrollBox*>(&area))
    scrolled = {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  int x = volumes ? VolumeColumnX : EntryColumnX;
  int y = IconColumnTop;
  int maxY = 0;
  // The first column is at least 120 wide; each later one starts at 80 and widens to its widest
  // picture plus 80, so a 64-wide picture makes it 144.
  int columnWidth = 120;
  for (const TPlacedIcon& placed : icons) {
    TAPanel& icon = *placed.Icon;
    const int imageWidth = icon.Width() - IconBorder;
    const int imageHeight = icon.Height() - IconBorder;
    if (StartsNewColumn(y, imageHeight, area.Height(), true)) {
      x += columnWidth;
      y = IconColumnTop;
      columnWidth = 80;
    }
    columnWidth = std::max(columnWidth, imageWidth + 80);
    // The label is invalidated at the old bounds and again at the new ones.
    icon.InvalidateLabel();
    icon.SetBounds(x - scrolled.X, y - scrolled.Y, icon.Width(), icon.Height());
    icon.InvalidateLabel();
    y += imageHeight + IconRowGap;
    maxY = std::max(maxY, y);
  }
  // The spacer goes 120 right of the last column's start and 20 below the lowest next slot; a
  // volume area leaves it where it is.
  if (spacer != nullptr && !volumes)
    spacer->SetBounds(x + 120 - scrolled.X, maxY + 20 - scrolled.Y, 0, 0);
  // Marks the caption index stale, so the next paint indexes the moved captions again.
  IconLayoutChanged(area);
  area.Invalidate();
}
