/*
 * Builds the rows of a drawer window's list view. ListDrawerEntries takes the names the icon fill
 * would show and joins each with its directory attributes, size, change time and info-file fields.
 * It then sorts drawers and files separately and puts the drawers first. FillDrawerList enters the
 * directory, turns those entries into text rows, adds the list view and routes header clicks to
 * the caller, who can get the next order from OrderAfterHeaderClick. Each row then gets the
 * screen's icon handlers and shares one copy of the directory name.
 */
#include "desktop/drawer/DrawerList.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "desktop/base/PathEnds.h"
#include "desktop/info/FileInfo.h"
#include "desktop/info/InfoFile.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/ListView.h"
#include "platform/Paths.h"
#include "toolkit/ScrollBox.h"

namespace {

std::string FlagsText(const TInfoFields& info, int attributes) {
  // Each letter is kept, or replaced by '-', according to the matching entry of set, in the same
  // order. The third entry, r, is always set.
  std::string flags = "sarwed";
  const bool set[] = {info.Script, (attributes & platform::attr::Archive) != 0, true,
                      (attributes & platform::attr::ReadOnly) == 0, info.Executable,
                      info.Deletable};
  for (size_t i = 0; i < flags.size(); ++i)
    if (!set[i]) flags[i] = '-';
  return flags;
}

auto TimeKey(const platform::LocalDateTime& t) {
  // std::tie compares field by field, year first, so tuple order is time order.
  return std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

// Newest first; an entry without a time after every one with.
bool NewerThan(const TDrawerListEntry& a, const TDrawerListEntry& b) {
  // When either time is missing, a counts as newer only if it has a time and b does not. Two
  // missing times compare equal and keep their order.
  if (!a.Changed || !b.Changed) return a.Changed.has_value() && !b.Changed.has_value();
  return TimeKey(*a.Changed) > TimeKey(*b.Changed);
}

// The key of each column of the list, in the columns' order; Flags has none.
constexpr std::optional<TViewBy> ColumnKeys[] = {TViewBy::Name, TViewBy::Size, TViewBy::Date,
                                                 std::nullopt};

// Sorts one group of entries, in name order already; drawers have no size to sort by.
void SortGroup(std::vector<TDrawerListEntry>& group, TListOrder order, bool sized) {
  // Stable sorts keep the group's existing name order among ties.
  if (order.By == TViewBy::Date) std::stable_sort(group.begin(), group.end(), NewerThan);
  if (order.By == TViewBy::Size && sized)
    std::stable_sort(group.begin(), group.end(),
                     [](const TDrawerListEntry& a, const TDrawerListEntry& b) { return a.Size > b.Size; });
  // Reversing after the sort also reverses ties, so equal keys come out in reverse name order.
  if (order.Reversed) std::reverse(group.begin(), group.end());
}

}  // namespace

TListOrder OrderAfterHeaderClick(TListOrder current, size_t column) {
  // An index past the table, or the Flags column's empty key, keeps the current order. Example:
  // clicking Size (1) on {Size, false} gives {Size, true}, and on {Name, ...} gives {Size, false}.
  if (column >= std::size(ColumnKeys) || !ColumnKeys[column]) return current;
  const TViewBy key = *ColumnKeys[column];
  if (key == current.By) return {key, !current.Reversed};
  return {key, false};
}

std::vector<TDrawerListEntry> ListDrawerEntries(std::string_view path, int flags, TListOrder order) {
  const TIconNames names = ListIconNames(path, flags);
  // Directory entries are indexed by name, hidden and system ones included, so each caption can
  // find its attributes and size. A caption not found here keeps attributes 0 and size 0.
  std::map<std::string, platform::DirEntry> found;
  for (platform::DirEntry& entry :
       platform::ListDirectory(path, "*.*", platform::ListFilter::IncludeHiddenAndSystem))
    found.emplace(entry.Name, std::move(entry));

  // The trailing backslash lets dir + name form each entry's full path.
  const std::string dir = WithTrailingBackslash(path);
  std::vector<TDrawerListEntry> drawers;
  std::vector<TDrawerListEntry> files;
  // Drawers are visited before files, and the group pointer tells which list a caption came from.
  for (const auto* group : {&names.Drawers, &names.Files})
    for (const std::string& caption : *group) {
      TDrawerListEntry entry;
      entry.Caption = caption;
      entry.IsDrawer = group == &names.Drawers;
      // Drawer captions end in a backslash; stripping it gives the name as listed on disk.
      const std::string name = WithoutTrailingBackslash(caption);
      int attributes = 0;
      if (const auto it = found.find(name); it != found.end()) {
        attributes = it->second.Attributes;
        if (!entry.IsDrawer) entry.Size = it->second.Size;
      }
      entry.Changed = platform::GetEntryChangeTime(dir + name);
      TInfoFields info;
      if (names.InfoFiles.contains(name))
        info = ReadInfoFields(InfoFileName(dir + name)).value_or(TInfoFields{});
      entry.Flags = FlagsText(info, attributes);
      (entry.IsDrawer ? drawers : files).push_back(std::move(entry));
    }

  SortGroup(drawers, order, false);
  // Only files are sorted by size; drawers pass false and keep name order under Size.
  SortGroup(files, order, true);
  drawers.insert(drawers.end(), std::make_move_iterator(files.begin()),
                 std::make_move_iterator(files.end()));
  return drawers;
}

void FillDrawerList(std::string_view path, tk::WinControl& area, int flags, TListOrder order,
                    std::function<void(size_t column)> headerClicked) {
  // The function throws here, before any control is added, so the area is left untouched.
  if (!platform::SetCurrentDir(path))
    throw platform::EInOutError("Cannot open folder \"" + std::string(path) +
                                "\": it does not exist or cannot be entered");
  const std::vector<TDrawerListEntry> listed = ListDrawerEntries(path, flags, order);
  std::vector<TListEntry> entries;
  entries.reserve(listed.size());
  for (const TDrawerListEntry& e : listed)
    entries.push_back({e.Caption,
                       {WithoutTrailingBackslash(e.Caption),
                        e.IsDrawer ? std::string("Drawer") : std::to_string(e.Size),
                        e.Changed ? FormatChangeTime(*e.Changed) : std::string(), e.Flags}});

  auto* box = dynamic_cast<tk::ScrollBox*>(&area);
  // The additions are bracketed by BeginUpdate and EndUpdate only when the area is a scroll box.
  if (box != nullptr) box->BeginUpdate();
  const TListView view = AddListView(area,
                                     {{"Name"}, {"Size", tk::taRightJustify}, {"Last changed"},
                                      {"Flags"}},
                                     entries);
  if (headerClicked)
    view.Header->OnMouseDown = [header = view.Header, clicked = std::move(headerClicked)](
                                   tk::Control*, tk::TMouseButton button, tk::TShiftState, int x, int) {
      if (button != tk::mbLeft) return;
      const TListLayout& layout = header->Layout();
      // Each column spans from its left edge (included) to its right edge (excluded), so a click
      // on a boundary goes to the column on the right.
      for (size_t i = 0; i < layout.Lefts.size(); ++i)
        if (x >= layout.Lefts[i] && x < layout.Lefts[i] + layout.Widths[i]) clicked(i);
    };
  // Every row holds the one copy of the directory's name.
  const tk::SharedText current(platform::GetCurrentDir());
  for (TListRow* row : view.Rows) {
    row->IconDir = current;
    AttachScreenHandlers(*row);
  }
  if (box != nullptr) box->EndUpdate();
}
