#pragma once
// The host's mount table and what kind of drive each mounted file system makes.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Drive types as the desktop counts them.
enum class DriveType {
  Unknown = 0,
  NoRootDir = 1,
  Removable = 2,
  Fixed = 3,
  Remote = 4,
  CdRom = 5,
  RamDisk = 6,
};

struct MountEntry {
  std::string MountPoint;  // absolute host path, escapes decoded
  std::string FsType;      // "ext4", "nfs4", "fuse.sshfs", ...
  std::string Source;      // "/dev/sdb1", "server:/export", ...
};

// Parses the text of /proc/<pid>/mountinfo. Malformed lines are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The mounts of this process; empty when /proc is not available.
std::vector<MountEntry> ReadMountTable();

// The mount that holds hostPath (the longest mount point that is a prefix of it), or nullptr.
const MountEntry* FindMountOf(const std::vector<MountEntry>& mounts, std::string_view hostPath);

// Remote, CD-ROM and RAM disk follow from the file system type; removable comes from sysfs
// (the disk's "removable" flag, or a disk attached through USB); everything else is fixed.
DriveType ClassifyMount(const MountEntry& mount);

// True for the mounts that get a drive letter of their own by default: removable media,
// optical discs and network file systems, outside the system's own trees.
bool IsUserVisibleMedium(const MountEntry& mount);

}  // namespace platform
