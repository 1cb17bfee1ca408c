#pragma once
// What work on a thread beside the message loop may ask of the host.
//
// The drive map and the drives' current directories belong to the loop's thread: a reload
// replaces them, and a thread that still reads them reads freed memory. So the loop turns
// Windows paths into host paths (Paths.h) and drives into their mappings (Volumes.h) before a
// thread starts, the thread captures those values, and it calls only the functions here. Each
// takes host paths or such values and reads nothing else the process keeps: not the drive map,
// not the current directories, not the environment. Each may wait as long as its volume takes
// to answer, and passes WaitWhileHeld (HeldVolumes.h) first.
//
// The drive table checks this rule in builds with assertions: a read of it from any thread but
// the loop's stops the program there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DirListing.h"
#include "platform/DriveMap.h"
#include "platform/Mounts.h"

namespace platform {

bool HostFileExists(const std::string& hostPath);  // something that is not a directory
bool HostDirectoryExists(const std::string& hostPath);

// ForEachDirEntry of the host directory hostDir; the error names hostDir.
void ForEachHostDirEntry(const std::string& hostDir, std::string_view pattern, ListFilter filter,
                         ListDetail detail, const std::function<void(DirEntry&&)>& each);

struct DiskSpace {
  std::uint64_t Total = 0;  // bytes
  std::uint64_t Free = 0;   // bytes available to the user
};

// A volume as the loop knows it: the drive's mapping and the label the drive-map file keeps
// for the drive's directory, if any, else a removable medium's own file system label.
struct VolumeRef {
  DriveMapping Drive;
  std::optional<std::string> StoredLabel;
};

// The drive-map file's type, else the type of the mount holding the drive's directory;
// NoRootDir when the directory is missing.
DriveType ProbeDriveType(const DriveMapping& drive);
// The stored label, else the label of the file system mounted exactly at the drive's
// directory; "" when there is none.
std::string ProbeVolumeLabel(const VolumeRef& volume);
// The size of the file system holding the drive's directory; none when it cannot be measured.
std::optional<DiskSpace> ProbeDiskSpace(const DriveMapping& drive);

}  // namespace platform
