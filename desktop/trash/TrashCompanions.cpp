#include "desktop/trash/TrashCompanions.h"

#include <string_view>

#include "toolkit/SysUtils.h"

namespace {

constexpr std::string_view InfoSuffix = ".~info";

// Whether path is item's path followed by the info suffix.
bool IsInfoPathOf(std::string_view path, std::string_view item) {
  return path.size() == item.size() + InfoSuffix.size() && path.starts_with(item) &&
         tk::SameText(path.substr(item.size()), InfoSuffix);
}

}  // namespace

const platform::TrashedItem* CompanionInfoOf(const platform::TrashedItem& item,
                                             const std::vector<platform::TrashedItem>& all) {
  const platform::TrashedItem* found = nullptr;
  for (const platform::TrashedItem& entry : all) {
    if (&entry == &item || entry.TrashDir != item.TrashDir ||
        !IsInfoPathOf(entry.OriginalPath, item.OriginalPath))
      continue;
    if (entry.DeletionDate == item.DeletionDate) return &entry;
    if (found == nullptr || entry.DeletionDate > found->DeletionDate) found = &entry;
  }
  return found;
}

bool IsCompanionInfo(const platform::TrashedItem& entry,
                     const std::vector<platform::TrashedItem>& all) {
  for (const platform::TrashedItem& item : all)
    if (&item != &entry && item.TrashDir == entry.TrashDir &&
        IsInfoPathOf(entry.OriginalPath, item.OriginalPath))
      return true;
  return false;
}
