#pragma once
// A removable medium as the system's disk service (UDisks2) describes it.

#include <string>
#include <vector>

namespace platform::media {

struct Medium {
  std::string Object;                    // the block device's D-Bus object path
  std::string Device;                    // "/dev/sdb1"
  std::string Label;                     // the file system's label ("" for none)
  std::vector<std::string> MountPoints;  // empty while it is not mounted
  std::string Drive;                     // the drive's object path; "/" for none (a loop device)
  bool CanPowerOff = false;              // the drive can be powered off
  bool operator==(const Medium&) const = default;
};

// What the service answered to a request: the mount point or nothing on success, else the
// service's reason, and whether that reason is that something still uses the medium.
struct MediaAnswer {
  bool Ok = false;
  std::string Text;
  bool Busy = false;
};

}  // namespace platform::media
