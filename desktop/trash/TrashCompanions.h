#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/TrashList.h"

// An item's info file deleted with it goes to the trash as an entry of its own; the trash
// window shows the two as one and puts them back together. The info file of an item is the
// entry of the same trash whose original path is the item's followed by ".~info", in any letter
// case; of several, the one deleted at the same time as the item, else the last deleted.
//
// The entries are indexed once by trash and original path, so that a trash of thousands of
// entries is matched up in one pass. The index points into all, which must outlive it.
class TTrashCompanions {
 public:
  explicit TTrashCompanions(const std::vector<platform::TrashedItem>& all);

  // The info file trashed with item, or nullptr.
  const platform::TrashedItem* InfoOf(const platform::TrashedItem& item) const;

  // Whether entry is the info file of another entry, and so no item of its own.
  bool IsInfo(const platform::TrashedItem& entry) const;

 private:
  std::unordered_set<std::string> FItems;
  // Info files by the key of the item they belong to, in the order of all.
  std::unordered_map<std::string, std::vector<const platform::TrashedItem*>> FInfos;
};
