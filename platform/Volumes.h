#pragma once
// Volumes: the drive letters that are present, their types, labels and sizes.
//
// A drive is given by any path on it whose first two characters are the letter and ":"
// ("C:\", "C:"). A label set here is kept in the drive-map file under the drive's directory;
// the file system itself is never touched.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DriveMap.h"
#include "platform/HostQueries.h"
#include "platform/Mounts.h"

namespace platform {

// The mapped letters whose directory exists, in alphabetical order.
std::vector<char> PresentDrives();

// Removable, Fixed, Remote, CdRom or RamDisk for a present drive (the drive-map file's type,
// else the type of the mount holding the drive's directory); NoRootDir for a letter that is not
// mapped or whose directory is missing; Unknown for a path that names no drive letter.
DriveType GetDriveType(std::string_view root);

// The mapping of the drive root names, read from the drive table without touching the volume;
// none for a path that names no mapped letter.
std::optional<DriveMapping> MappedDrive(std::string_view root);
// The drive root names with its stored label, for the questions of HostQueries.h, read
// without touching the volume; none for a path that names no mapped letter.
std::optional<VolumeRef> MappedVolume(std::string_view root);
// The type the drive-map file or the mount table gives a mapped drive, without touching its
// volume: what a volume that does not answer is taken for.
DriveType MountedDriveType(const DriveMapping& drive);

// The label set for the drive's directory, else the label of the file system mounted exactly
// there; "" when there is none.
std::string GetVolumeLabel(std::string_view root);

// Keeps the label for the drive; false when the drive is not present, the label holds control
// characters or is longer than 255 bytes, or the drive-map file cannot be written.
bool SetVolumeLabel(std::string_view root, std::string_view label);

// The size of the file system holding the drive's directory; none when it cannot be measured.
std::optional<DiskSpace> GetDiskSpace(std::string_view root);

}  // namespace platform
