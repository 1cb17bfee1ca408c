#pragma once
// The disk service's objects as removable media.

#include <gio/gio.h>
#include <sys/types.h>

#include <vector>

#include "platform/media/Medium.h"

namespace platform::media {

// The media among the answer of ObjectManager.GetManagedObjects (a{oa{sa{sv}}}) for the user
// uid: the block devices with a file system that are not hidden (HintIgnore) and either no
// system device (HintSystem) or a loop device the user set up (Loop.SetupByUID; the service
// counts every loop device root sets up as a system device), ordered by device name.
std::vector<Medium> MediaOf(GVariant* managedObjects, uid_t uid);

}  // namespace platform::media
