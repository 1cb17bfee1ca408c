/*
 * Answers questions about drive letters by finding each letter's mapping in the DriveTable and
 * then looking at the host directory it maps to. Types come from the mapping's stored type or from
 * the mount holding that directory. Labels come from the drive-map file, a removable medium or
 * udev's by-label links, and sizes from statvfs. The Probe functions call WaitWhileHeld on the
 * root before touching the volume, while MappedDrive, MappedVolume and MountedDriveType read only
 * tables. SetVolumeLabel writes only the drive-map file, rewriting it whole.
 */
#include "platform/Volumes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/DriveMap.h"
#include "platform/HeldVolumes.h"
#include "platform/HostFile.h"
#include "platform/TextFile.h"

namespace platform {
namespace {

// Null unless root begins with a letter and ':', as "D:" does, and null when the table maps no
// such letter.
const DriveMapping* DriveOf(std::string_view root) {
  if (root.size() < 2 || root[1] != ':' || !std::isalpha(static_cast<unsigned char>(root[0])))
    return nullptr;
  return DriveTable::Instance().Find(root[0]);
}

bool IsDirectory(const std::string& hostPath) {
  struct stat info {};
  return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// udev writes unusual characters of a label as "\xHH".
std::string DecodeUdevName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // Decodes only a whole "\xHH" lying within name: in "a\x20b", i=1 appends one space and skips
    // three characters, while "\x4" at the end is copied as it is.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

// Only a file system mounted exactly at mountPoint gives a label. Its resolved source is compared
// with each resolved link in /dev/disk/by-label, and the first link naming the same device gives
// the label.
std::string FileSystemLabel(const std::string& mountPoint) {
  const std::vector<MountEntry> mounts = ReadMountTable();
  const MountEntry* mount = FindMountOf(mounts, mountPoint);
  if (!mount || mount->MountPoint != mountPoint) return {};
  const std::string device = RealPath(mount->Source);
  if (device.empty()) return {};
  const std::string labels = "/dev/disk/by-label/";
  DIR* dir = opendir(labels.c_str());
  if (!dir) return {};
  std::string label;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (RealPath(labels + entry->d_name) == device) {
      label = DecodeUdevName(entry->d_name);
      break;
    }
  }
  closedir(dir);
  return label;
}

// Counts bytes, not characters, and refuses only C0 controls and DEL, so bytes from 0x80 up pass.
bool IsValidLabel(std::string_view label) {
  if (label.size() > 255) return false;
  for (char c : label) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

std::vector<char> PresentDrives() {
  std::vector<char> letters;
  for (const DriveMapping& drive : DriveTable::Instance().Drives()) {
    if (IsDirectory(drive.Root)) letters.push_back(drive.Letter);
  }
  return letters;
}

// Repeats DriveOf's test so that a path naming no letter gives Unknown, while a well-formed but
// unmapped letter gives NoRootDir.
DriveType GetDriveType(std::string_view root) {
  if (root.size() < 2 || root[1] != ':' || !std::isalpha(static_cast<unsigned char>(root[0])))
    return DriveType::Unknown;
  const DriveMapping* drive = DriveOf(root);
  return drive ? ProbeDriveType(*drive) : DriveType::NoRootDir;
}

std::optional<DriveMapping> MappedDrive(std::string_view root) {
  const DriveMapping* drive = DriveOf(root);
  return drive ? std::optional<DriveMapping>(*drive) : std::nullopt;
}

DriveType ProbeDriveType(const DriveMapping& drive) {
  if (drive.Root.empty()) return drive.Type.value_or(DriveType::NoRootDir);
  WaitWhileHeld(drive.Root);
  if (!IsDirectory(drive.Root)) return DriveType::NoRootDir;
  // A stored type wins over the mount table, but only once the directory is known to exist.
  if (drive.Type) return *drive.Type;
  const std::vector<MountEntry> mounts = ReadMountTable();
  // Links are resolved so that a root linking into another mount is classified by that mount; a
  // root on no listed mount counts as Fixed.
  const std::string real = RealPath(drive.Root);
  const MountEntry* mount = FindMountOf(mounts, real.empty() ? drive.Root : real);
  return mount ? ClassifyMount(*mount) : DriveType::Fixed;
}

// Unlike ProbeDriveType it neither waits, checks the directory nor resolves links, each of which
// would touch a volume that may not answer; the root is looked up in the mount table as written.
DriveType MountedDriveType(const DriveMapping& drive) {
  if (drive.Type) return *drive.Type;
  const std::vector<MountEntry> mounts = ReadMountTable();
  const MountEntry* mount = FindMountOf(mounts, drive.Root);
  return mount ? ClassifyMount(*mount) : DriveType::Fixed;
}

std::optional<VolumeRef> MappedVolume(std::string_view root) {
  const DriveMapping* drive = DriveOf(root);
  if (!drive) return std::nullopt;
  VolumeRef volume{*drive, std::nullopt};
  const DriveMapFile file = ParseDriveMapFile(ReadDriveMapText());
  // A label in the drive-map file for the root wins over a removable medium's label; with neither,
  // StoredLabel stays empty.
  if (auto stored = file.Labels.find(drive->Root); stored != file.Labels.end())
    volume.StoredLabel = stored->second;
  else if (const RemovableMedium* medium = DriveTable::Instance().MediumAt(drive->Letter))
    volume.StoredLabel = medium->Label;
  return volume;
}

std::string ProbeVolumeLabel(const VolumeRef& volume) {
  const std::string& root = volume.Drive.Root;
  WaitWhileHeld(root);
  // A stored label is returned even when it is empty; only its absence sends the question to the
  // file system.
  if (volume.StoredLabel) return *volume.StoredLabel;
  const std::string real = RealPath(root);
  return FileSystemLabel(real.empty() ? root : real);
}

std::string GetVolumeLabel(std::string_view root) {
  const std::optional<VolumeRef> volume = MappedVolume(root);
  return volume ? ProbeVolumeLabel(*volume) : std::string();
}

bool SetVolumeLabel(std::string_view root, std::string_view label) {
  const DriveMapping* drive = DriveOf(root);
  if (!drive || !IsDirectory(drive->Root) || !IsValidLabel(label)) return false;
  const std::string path = DriveMapFilePath();
  const std::string key = "label:" + drive->Root;
  std::vector<std::string> lines;
  try {
    // Readers stop at a NUL; what follows it is kept as it is behind the rewritten lines, so a
    // damaged file loses nothing to a new label.
    std::string tail;
    // A missing file is no error: the label becomes the file's only line. A file "a=b\n\0junk"
    // gives lines {"a=b"} and tail "\0junk", and is written back as "a=b\n", then the label line,
    // then "\0junk".
    if (struct stat info {}; stat(path.c_str(), &info) == 0) {
      tail = ReadHostFile(path, path, MaxTextFileSize);
      const size_t nul = tail.find('\0');
      lines = SplitLines(std::string_view(tail).substr(0, nul));
      tail.erase(0, nul == std::string::npos ? tail.size() : nul);
    }
    // Replace the drive's label line, keeping every other line of the user's file.
    bool replaced = false;
    for (std::string& line : lines) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string_view name = std::string_view(line).substr(0, eq);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.remove_prefix(1);
      if (name.substr(0, 6) != "label:") continue;
      // The key goes through the readers' own parser, so a line that spells the root differently
      // but names the same drive is the one replaced.
      const DriveMapFile parsed = ParseDriveMapFile(std::string(name) + "=x");
      if (parsed.Labels.count(drive->Root) == 0) continue;
      if (!replaced) line = key + "=" + std::string(label);
      replaced = true;
    }
    if (!replaced) lines.push_back(key + "=" + std::string(label));
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    WriteFileAtomic(path, bytes + tail);
  } catch (const EFileError&) {
    return false;
  }
  return true;
}

std::optional<DiskSpace> ProbeDiskSpace(const DriveMapping& drive) {
  if (drive.Root.empty()) return std::nullopt;
  WaitWhileHeld(drive.Root);
  struct statvfs info {};
  if (statvfs(drive.Root.c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts the blocks free to unprivileged users. Both counts are in f_frsize units, so
  // 1000 blocks of 4096 bytes give 4096000 bytes.
  return DiskSpace{static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize,
                   static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize};
}

std::optional<DiskSpace> GetDiskSpace(std::string_view root) {
  const DriveMapping* drive = DriveOf(root);
  return drive ? ProbeDiskSpace(*drive) : std::nullopt;
}

}  // namespace platform
