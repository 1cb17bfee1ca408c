#pragma once
// Putting an item of a freedesktop.org trash (Trash.h, TrashList.h) back, in the order the
// trash's format asks for: the item goes to the place asked for, its directory made again when
// it has gone, and its trash info file is removed only once the item is back.

#include <string>

#include "platform/TrashList.h"

namespace platform {

enum class RestoreProblem {
  None,
  NameTaken,  // something is at the place asked for; nothing was changed
  Missing,    // the item is no longer in the trash
  Outside,    // the place lies outside what the item's trash may put back to; nothing changed
  Failed,     // an error of the system (Error); the item stays in the trash
};

struct RestoreResult {
  RestoreProblem Problem = RestoreProblem::None;
  int Error = 0;

  bool Ok() const { return Problem == RestoreProblem::None; }
};

// Puts item back at the host path toHost (its OriginalPath, or another name the user chose).
// Nothing is ever overwritten. An item of a trash at the top of a volume goes back only onto
// that volume: toHost, and the directories on the way to it that exist (links resolved), must
// lie below the trash's top directory (TrashTopDir), and an item whose info file names no such
// place (PathProblem) stays. An item on another file system than toHost is copied whole and
// only then removed from the trash (HostCopy.h).
RestoreResult RestoreTrashedItem(const TrashedItem& item, const std::string& toHost);

}  // namespace platform
