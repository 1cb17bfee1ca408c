#pragma once
// The disk service's objects as removable media.

#include <gio/gio.h>

#include <vector>

#include "platform/media/Medium.h"

namespace platform::media {

// The media among the answer of ObjectManager.GetManagedObjects (a{oa{sa{sv}}}): the block
// devices with a file system that are neither system devices nor hidden (HintSystem,
// HintIgnore), ordered by device name.
std::vector<Medium> MediaOf(GVariant* managedObjects);

}  // namespace platform::media
