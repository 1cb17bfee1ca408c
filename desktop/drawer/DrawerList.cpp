#include "desktop/drawer/DrawerList.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "desktop/info/FileInfo.h"
#include "desktop/info/InfoFile.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/ListView.h"
#include "platform/Paths.h"
#include "toolkit/ScrollBox.h"

namespace {

std::string WithTrailingBackslash(std::string_view dir) {
  std::string path(dir);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string WithoutTrailingBackslash(std::string name) {
  if (name.ends_with('\\')) name.pop_back();
  return name;
}

std::string FlagsText(const TInfoFields& info, int attributes) {
  std::string flags = "sarwed";
  const bool set[] = {info.Script, (attributes & platform::attr::Archive) != 0, true,
                      (attributes & platform::attr::ReadOnly) == 0, info.Executable,
                      info.Deletable};
  for (size_t i = 0; i < flags.size(); ++i)
    if (!set[i]) flags[i] = '-';
  return flags;
}

auto TimeKey(const platform::LocalDateTime& t) {
  return std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

// Newest first; an entry without a time after every one with.
bool NewerThan(const TDrawerListEntry& a, const TDrawerListEntry& b) {
  if (!a.Changed || !b.Changed) return a.Changed.has_value() && !b.Changed.has_value();
  return TimeKey(*a.Changed) > TimeKey(*b.Changed);
}

}  // namespace

std::vector<TDrawerListEntry> ListDrawerEntries(std::string_view path, int flags, TViewBy viewBy) {
  const TIconNames names = ListIconNames(path, flags);
  std::map<std::string, platform::DirEntry> found;
  for (platform::DirEntry& entry :
       platform::ListDirectory(path, "*.*", platform::ListFilter::IncludeHiddenAndSystem))
    found.emplace(entry.Name, std::move(entry));

  const std::string dir = WithTrailingBackslash(path);
  std::vector<TDrawerListEntry> drawers;
  std::vector<TDrawerListEntry> files;
  for (const auto* group : {&names.Drawers, &names.Files})
    for (const std::string& caption : *group) {
      TDrawerListEntry entry;
      entry.Caption = caption;
      entry.IsDrawer = group == &names.Drawers;
      const std::string name = WithoutTrailingBackslash(caption);
      int attributes = 0;
      if (const auto it = found.find(name); it != found.end()) {
        attributes = it->second.Attributes;
        if (!entry.IsDrawer) entry.Size = it->second.Size;
      }
      if (!entry.IsDrawer) entry.Changed = platform::GetFileChangeTime(dir + name);
      TInfoFields info;
      if (names.InfoFiles.contains(name))
        info = ReadInfoFields(InfoFileName(dir + name)).value_or(TInfoFields{});
      entry.Flags = FlagsText(info, attributes);
      (entry.IsDrawer ? drawers : files).push_back(std::move(entry));
    }

  if (viewBy == TViewBy::Date) std::stable_sort(files.begin(), files.end(), NewerThan);
  if (viewBy == TViewBy::Size)
    std::stable_sort(files.begin(), files.end(),
                     [](const TDrawerListEntry& a, const TDrawerListEntry& b) { return a.Size > b.Size; });
  drawers.insert(drawers.end(), std::make_move_iterator(files.begin()),
                 std::make_move_iterator(files.end()));
  return drawers;
}

void FillDrawerList(std::string_view path, tk::WinControl& area, int flags, TViewBy viewBy) {
  if (!platform::SetCurrentDir(path))
    throw platform::EInOutError("Cannot open folder \"" + std::string(path) +
                                "\": it does not exist or cannot be entered");
  const std::vector<TDrawerListEntry> listed = ListDrawerEntries(path, flags, viewBy);
  std::vector<TListEntry> entries;
  entries.reserve(listed.size());
  for (const TDrawerListEntry& e : listed)
    entries.push_back({e.Caption,
                       {WithoutTrailingBackslash(e.Caption),
                        e.IsDrawer ? std::string("Drawer") : std::to_string(e.Size),
                        e.Changed ? FormatChangeTime(*e.Changed) : std::string(), e.Flags}});

  auto* box = dynamic_cast<tk::ScrollBox*>(&area);
  if (box != nullptr) box->BeginUpdate();
  const TListView view = AddListView(area,
                                     {{"Name"}, {"Size", tk::taRightJustify}, {"Last changed"},
                                      {"Flags"}},
                                     entries);
  // Every row holds the one copy of the directory's name.
  const tk::SharedText current(platform::GetCurrentDir());
  for (TListRow* row : view.Rows) {
    row->IconDir = current;
    AttachScreenHandlers(*row);
  }
  if (box != nullptr) box->EndUpdate();
}
