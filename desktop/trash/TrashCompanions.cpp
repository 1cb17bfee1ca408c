#include "desktop/trash/TrashCompanions.h"

#include <string_view>

#include "toolkit/SysUtils.h"

namespace {

constexpr std::string_view InfoSuffix = ".~info";

// One key per original path within its trash; a NUL separates them, as no path holds one.
std::string KeyOf(const std::string& trashDir, std::string_view path) {
  std::string key = trashDir;
  key += '\0';
  key += path;
  return key;
}

bool HasInfoSuffix(std::string_view path) {
  return path.size() > InfoSuffix.size() &&
         tk::SameText(path.substr(path.size() - InfoSuffix.size()), InfoSuffix);
}

// The path of the item an info file's path belongs to.
std::string_view ItemPathOf(std::string_view infoPath) {
  return infoPath.substr(0, infoPath.size() - InfoSuffix.size());
}

}  // namespace

TTrashCompanions::TTrashCompanions(const std::vector<platform::TrashedItem>& all) {
  for (const platform::TrashedItem& entry : all) {
    // An entry whose path is not to be trusted is nobody's companion and has none.
    if (entry.OriginalPath.empty()) continue;
    FItems.insert(KeyOf(entry.TrashDir, entry.OriginalPath));
    if (HasInfoSuffix(entry.OriginalPath))
      FInfos[KeyOf(entry.TrashDir, ItemPathOf(entry.OriginalPath))].push_back(&entry);
  }
}

const platform::TrashedItem* TTrashCompanions::InfoOf(const platform::TrashedItem& item) const {
  if (item.OriginalPath.empty()) return nullptr;
  const auto infos = FInfos.find(KeyOf(item.TrashDir, item.OriginalPath));
  if (infos == FInfos.end()) return nullptr;
  const platform::TrashedItem* found = nullptr;
  for (const platform::TrashedItem* entry : infos->second) {
    if (entry == &item) continue;
    if (entry->DeletionDate == item.DeletionDate) return entry;
    if (found == nullptr || entry->DeletionDate > found->DeletionDate) found = entry;
  }
  return found;
}

bool TTrashCompanions::IsInfo(const platform::TrashedItem& entry) const {
  return !entry.OriginalPath.empty() && HasInfoSuffix(entry.OriginalPath) &&
         FItems.contains(KeyOf(entry.TrashDir, ItemPathOf(entry.OriginalPath)));
}
