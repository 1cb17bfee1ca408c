/*
 * Turns mountinfo text into mount entries and judges what kind of drive each mount makes.
 * FindMountOf picks the deepest mount holding a path; ClassifyMount derives a drive type from the
 * file system type and, for block devices, from sysfs; IsUserVisibleMedium uses that type to keep
 * removable, optical and network mounts outside the system's trees.
 */
#include "platform/Mounts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// mountinfo escapes blanks, tabs, newlines and backslashes as three octal digits.
std::string DecodeOctalEscapes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
      if (isOctal(field[i + 1]) && isOctal(field[i + 2]) && isOctal(field[i + 3])) {
        // Three octal digits make one byte: "\040" is (0<<6)|(4<<3)|0 = 32, a blank. A backslash
        // not followed by three octal digits is kept as it is.
        out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                 (field[i + 3] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// Only spaces separate fields; runs of them and leading or trailing ones yield no empty fields,
// and each view points into line.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

// A prefix counts only at a component boundary: "/mnt/a" is under "/mnt", "/mntx" is not; "/"
// holds every absolute path.
bool IsUnder(std::string_view path, std::string_view dir) {
  if (dir == "/") return !path.empty() && path[0] == '/';
  if (path.substr(0, dir.size()) != dir) return false;
  return path.size() == dir.size() || path[dir.size()] == '/';
}

// A file that cannot be opened yields an empty string, which ReadMountTable turns into no mounts.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sysfs directory of the whole disk behind a block device ("/dev/sdb1" -> .../block/sdb).
std::string DiskSysfsDir(std::string_view source) {
  // Links such as /dev/disk/by-id entries resolve to the device; only a node directly under /dev
  // is looked up in sysfs.
  char device[PATH_MAX];
  if (!realpath(std::string(source).c_str(), device)) return {};
  std::string name = device;
  if (name.rfind("/dev/", 0) != 0) return {};
  name = name.substr(5);
  if (name.find('/') != std::string::npos) return {};
  char sys[PATH_MAX];
  if (!realpath(("/sys/class/block/" + name).c_str(), sys)) return {};
  std::string dir = sys;
  std::ifstream partition(dir + "/partition");
  // A partition's sysfs directory has a partition file and sits inside its disk's, so dropping the
  // last part gives the disk.
  if (partition.good()) dir = dir.substr(0, dir.rfind('/'));
  return dir;
}

bool IsRemovableDevice(std::string_view source) {
  if (source.rfind("/dev/", 0) != 0) return false;
  const std::string disk = DiskSysfsDir(source);
  if (disk.empty()) return false;
  if (ReadSmallFile(disk + "/removable").rfind('1', 0) == 0) return true;
  return disk.find("/usb") != std::string::npos;
}

bool IsOpticalDevice(std::string_view source) {
  char device[PATH_MAX];
  if (!realpath(std::string(source).c_str(), device)) return false;
  return std::string_view(device).rfind("/dev/sr", 0) == 0;
}

constexpr std::array kRemoteTypes{"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph",
                                  "glusterfs", "fuse.sshfs", "fuse.rclone", "davfs", "fuse.davfs2"};

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const auto fields = SplitFields(text.substr(pos, end - pos));
    pos = end + 1;
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
    // Needs the six fields id to options before the first lone "-", and type and source after it;
    // super-options may be missing.
    if (fields.size() < 6 || dash == fields.end() || dash - fields.begin() < 6 ||
        fields.end() - dash < 3)
      continue;
    MountEntry entry;
    entry.MountPoint = DecodeOctalEscapes(fields[4]);
    entry.FsType = DecodeOctalEscapes(dash[1]);
    entry.Source = DecodeOctalEscapes(dash[2]);
    if (entry.MountPoint.empty() || entry.MountPoint[0] != '/') continue;
    mounts.push_back(std::move(entry));
  }
  return mounts;
}

std::vector<MountEntry> ReadMountTable() {
  return ParseMountInfo(ReadSmallFile("/proc/self/mountinfo"));
}

const MountEntry* FindMountOf(const std::vector<MountEntry>& mounts, std::string_view hostPath) {
  const MountEntry* best = nullptr;
  // Later entries stack over earlier ones on the same mount point.
  for (const MountEntry& mount : mounts) {
    if (!IsUnder(hostPath, mount.MountPoint)) continue;
    // The >= lets a later entry on the same mount point replace an earlier one; for "/media/usb/a"
    // with "/" and "/media/usb" mounted, the latter wins.
    if (!best || mount.MountPoint.size() >= best->MountPoint.size()) best = &mount;
  }
  return best;
}

DriveType ClassifyMount(const MountEntry& mount) {
  const std::string_view type = mount.FsType;
  if (std::find(kRemoteTypes.begin(), kRemoteTypes.end(), type) != kRemoteTypes.end())
    return DriveType::Remote;
  // Order matters: a network type wins first, and an optical device is CdRom before the removable
  // check could call a USB drive Removable.
  if (type == "iso9660" || type == "udf" || IsOpticalDevice(mount.Source)) return DriveType::CdRom;
  if (type == "tmpfs" || type == "ramfs") return DriveType::RamDisk;
  if (IsRemovableDevice(mount.Source)) return DriveType::Removable;
  return DriveType::Fixed;
}

bool IsUserVisibleMedium(const MountEntry& mount) {
  const std::string_view point = mount.MountPoint;
  // System trees are refused before ClassifyMount, so their sources are never resolved through
  // sysfs; under /run only /run/media passes.
  if (point == "/") return false;
  for (std::string_view system : {"/proc", "/sys", "/dev", "/boot", "/snap", "/var", "/etc",
                                  "/usr", "/tmp"}) {
    if (IsUnder(point, system)) return false;
  }
  if (IsUnder(point, "/run") && !IsUnder(point, "/run/media")) return false;
  const DriveType type = ClassifyMount(mount);
  return type == DriveType::Removable || type == DriveType::CdRom || type == DriveType::Remote;
}

}  // namespace platform
