// The drive map from any text: KESTLEDESK_DRIVES, the drive-map file and the mount table. Every
// drive has a letter from A to Z and an absolute, lexically normal root, letters are unique and
// sorted, and a path on a mapped drive maps to the host and back to the same host path.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "platform/DriveMap.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"

namespace {

void CheckDrives(const std::vector<platform::DriveMapping>& drives) {
  std::set<char> letters;
  char last = 0;
  for (const platform::DriveMapping& drive : drives) {
    kdfuzz::Check(drive.Letter >= 'A' && drive.Letter <= 'Z', "a drive letter from A to Z");
    kdfuzz::Check(drive.Letter > last, "letters sorted and unique");
    last = drive.Letter;
    kdfuzz::Check(platform::NormalizeHostPath(drive.Root) == drive.Root, "a normal root");
    if (drive.Type)
      kdfuzz::Check(*drive.Type >= platform::DriveType::Removable && *drive.Type <= platform::DriveType::RamDisk,
                    "a drive type from 2 to 6");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A list that maps nothing falls back to the drive-map file: the scratch machine's, not the
  // user's.
  static const bool configured = [] {
    const std::string config = kdfuzz::TheScratch().Path("config/x");
    return setenv("XDG_CONFIG_HOME", config.substr(0, config.size() - 2).c_str(), 1) == 0;
  }();
  kdfuzz::Check(configured, "the scratch machine is set up");
  FuzzedDataProvider input(data, size);
  const std::string list = input.ConsumeRandomLengthString(1024);
  const std::string file = input.ConsumeRandomLengthString(4096);
  const std::string mountinfo = input.ConsumeRemainingBytesAsString();

  CheckDrives(platform::ParseDriveList(list));
  const platform::DriveMapFile map = platform::ParseDriveMapFile(file);
  CheckDrives(map.Drives);
  for (const auto& [root, label] : map.Labels)
    kdfuzz::Check(platform::NormalizeHostPath(root) == root, "labels keyed by normal roots");

  const std::vector<platform::MountEntry> mounts = platform::ParseMountInfo(mountinfo);
  for (const platform::MountEntry& mount : mounts) {
    // Classifying looks the source up in sysfs by name: any name must do.
    platform::IsUserVisibleMedium(mount);
    if (mount.MountPoint.empty() || mount.MountPoint[0] != '/') continue;
    const platform::MountEntry* holder = platform::FindMountOf(mounts, mount.MountPoint);
    kdfuzz::Check(holder != nullptr && holder->MountPoint.size() >= mount.MountPoint.size(),
                  "a mount point is held by itself or a deeper mount");
  }

  // The process's own table from the list: paths map to the host and back.
  setenv("KESTLEDESK_DRIVES", list.c_str(), 1);
  platform::ReloadDriveMap();
  for (const platform::DriveMapping& drive : platform::DriveTable::Instance().Drives()) {
    // A root whose names hold a backslash cannot be named by drive paths at all.
    if (drive.Root.find('\\') != std::string::npos) continue;
    const std::string path = std::string(1, drive.Letter) + ":\\Docs\\a.txt";
    const std::string host = platform::HostPath(path);
    kdfuzz::Check(!host.empty() && host[0] == '/', "a mapped drive gives a host path");
    const std::string back = platform::WindowsPath(host);
    kdfuzz::Check(!back.empty(), "the host path lies on a drive");
    kdfuzz::Check(platform::HostPath(back) == host, "host and drive paths map onto each other");
  }
  return 0;
}
