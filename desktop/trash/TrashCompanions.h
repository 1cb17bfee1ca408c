#pragma once

#include <vector>

#include "platform/TrashList.h"

// An item's info file deleted with it goes to the trash as an entry of its own; the trash
// window shows the two as one and puts them back together. The info file of an item is the
// entry of the same trash whose original path is the item's followed by ".~info", in any letter
// case; of several, the one deleted at the same time as the item, else the last deleted.

// The info file trashed with item among all, or nullptr.
const platform::TrashedItem* CompanionInfoOf(const platform::TrashedItem& item,
                                             const std::vector<platform::TrashedItem>& all);

// Whether entry is the info file of another entry of all, and so no item of its own.
bool IsCompanionInfo(const platform::TrashedItem& entry,
                     const std::vector<platform::TrashedItem>& all);
