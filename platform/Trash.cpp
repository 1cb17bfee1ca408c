#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/DriveMap.h"
#include "platform/FileRename.h"
#include "platform/HostFile.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace platform {
namespace {

constexpr int kMaxTrashNames = 10000;
constexpr std::string_view kInfoSuffix = ".trashinfo";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& dir, std::string_view name) {
  return dir == "/" ? "/" + std::string(name) : dir + "/" + std::string(name);
}

std::optional<dev_t> DeviceOf(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_dev;
}

// Whether path is a directory of the user's own and no link: what a trash directory, its
// files/ and its info/ must be before anything is moved into them or removed from them. On a
// stick, a link or another user's directory in their place would lead the trash elsewhere.
bool IsOwnDirectory(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// Makes a directory private to the user unless it is there; true when it is the user's own
// directory (IsOwnDirectory).
bool EnsurePrivateDir(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsOwnDirectory(dir);
}

// Whether "$topdir/.Trash" is the shared trash an administrator made: a directory, no link,
// with the sticky bit.
bool IsSharedTrash(const std::string& shared) {
  struct stat info {};
  return lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

// The highest directory above path (itself included) on the same file system.
std::string TopDirOf(const std::string& path, dev_t device) {
  std::string top = path;
  while (top != "/") {
    const std::string up = Parent(top);
    const std::optional<dev_t> upDevice = DeviceOf(up);
    if (!upDevice || *upDevice != device) break;
    top = up;
  }
  return top;
}

// The trash of a file system's top directory: "$topdir/.Trash/$uid" when the administrator
// made "$topdir/.Trash" (a real directory with the sticky bit), else "$topdir/.Trash-$uid".
std::string TopDirTrash(const std::string& topdir) {
  const std::string uid = std::to_string(getuid());
  const std::string shared = Join(topdir, ".Trash");
  if (IsSharedTrash(shared)) return Join(shared, uid);
  return Join(topdir, ".Trash-" + uid);
}

// Where an item goes: the trash directory and the path its info file records.
struct TrashPlace {
  std::string Dir;
  std::string RecordedPath;
};

std::optional<TrashPlace> PlaceFor(const std::string& item, dev_t device) {
  const std::string home = HomeTrashDir();
  std::error_code ignored;
  std::filesystem::create_directories(Parent(home), ignored);
  if (EnsurePrivateDir(home) && DeviceOf(home) == device) return TrashPlace{home, item};
  const std::string topdir = TopDirOf(Parent(item), device);
  const std::string trash = TopDirTrash(topdir);
  if (!EnsurePrivateDir(trash)) return std::nullopt;
  const std::string relative = topdir == "/" ? item.substr(1) : item.substr(topdir.size() + 1);
  return TrashPlace{trash, relative};
}

std::string DeletionDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The name an item takes in the trash for a given attempt: the name itself, then "name.2",
// "name.3", ... before the extension.
std::string TrashName(const std::string& name, int attempt) {
  if (attempt == 0) return name;
  const size_t dot = name.rfind('.');
  const std::string number = "." + std::to_string(attempt + 1);
  if (dot == std::string::npos || dot == 0) return name + number;
  return name.substr(0, dot) + number + name.substr(dot);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// An info file written whole under a temporary name in info/; whatever is still under that
// name when it goes is removed.
class TempInfo {
 public:
  explicit TempInfo(std::string path) : FPath(std::move(path)) {}
  TempInfo(TempInfo&& other) noexcept : FPath(std::exchange(other.FPath, {})) {}
  TempInfo& operator=(TempInfo&&) = delete;
  ~TempInfo() {
    if (!FPath.empty()) unlink(FPath.c_str());
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

std::optional<TempInfo> WriteTempInfo(const std::string& infos, std::string_view text) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = Join(infos, TempFileName(++counter));
    FileHandle file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    TempInfo temp(path);
    if (!WriteAll(file.Get(), text)) return std::nullopt;
    return temp;
  }
  return std::nullopt;
}

TrashResult Refused(std::string_view path, const std::string& why) {
  return {false, "Cannot move \"" + std::string(path) + "\" to the Trash: " + why, {}};
}

}  // namespace

std::string HomeTrashDir() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] == '/' ? home : "/tmp") + "/.local/share";
  }
  return Join(WithoutTrailingSlash(base), "Trash");
}

std::string EncodeTrashPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      encoded += c;
    } else if (c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string TrashInfoText(std::string_view encodedPath, std::string_view deletionDate) {
  return "[Trash Info]\nPath=" + std::string(encodedPath) +
         "\nDeletionDate=" + std::string(deletionDate) + "\n";
}

TrashResult MoveToTrash(std::string_view path) {
  const std::string item = NormalizeHostPath(HostPath(path));
  if (HostPath(path).empty()) return Refused(path, "it lies on no drive");
  struct stat info {};
  if (lstat(item.c_str(), &info) != 0) return Refused(path, std::strerror(errno));
  for (const DriveMapping& drive : DriveTable::Instance().Drives())
    if (drive.Root == item) return Refused(path, "a volume cannot be deleted");
  if (item == "/") return Refused(path, "a volume cannot be deleted");

  const std::optional<TrashPlace> place = PlaceFor(item, info.st_dev);
  if (!place) return Refused(path, "no Trash can be made on its volume");
  const std::string files = Join(place->Dir, "files");
  const std::string infos = Join(place->Dir, "info");
  if (!EnsurePrivateDir(files) || !EnsurePrivateDir(infos))
    return Refused(path, "the Trash cannot be written");

  const std::string name = item.substr(item.rfind('/') + 1);
  const std::string text = TrashInfoText(EncodeTrashPath(place->RecordedPath), DeletionDateNow());
  // The info file is written whole under a temporary name first, so that a program killed
  // meanwhile leaves no empty or half info file for the trash programs of the session.
  RemoveStaleTempFiles(infos);
  const std::optional<TempInfo> written = WriteTempInfo(infos, text);
  if (!written) return Refused(path, "its trash entry cannot be written");
  for (int attempt = 0; attempt < kMaxTrashNames; ++attempt) {
    const std::string candidate = TrashName(name, attempt);
    const std::string infoFile = Join(infos, candidate + std::string(kInfoSuffix));
    // The info file takes its name first, never over another: it reserves the name against
    // other trash programs of the session.
    if (!RenameWithoutReplacing(written->Path(), infoFile)) {
      if (errno == EEXIST) continue;
      return Refused(path, std::strerror(errno));
    }
    const std::string target = Join(files, candidate);
    struct stat taken {};
    if (lstat(target.c_str(), &taken) == 0) {
      // A stray item without its info file keeps its name; the reservation goes back.
      if (!RenameWithoutReplacing(infoFile, written->Path())) unlink(infoFile.c_str());
      continue;
    }
    if (!RenameFile(item, target)) {
      const int error = errno;
      unlink(infoFile.c_str());
      return Refused(path, std::strerror(error));
    }
    return {true, {}, target};
  }
  return Refused(path, "every name in the Trash is taken");
}

std::vector<std::string> VolumeTrashDirs() {
  std::vector<std::string> dirs;
  const std::string home = HomeTrashDir();
  const std::optional<dev_t> homeDevice = DeviceOf(home);
  if (IsUsersTrashDir(home)) dirs.push_back(home);
  const std::string uid = std::to_string(getuid());
  for (const DriveMapping& drive : DriveTable::Instance().Drives()) {
    const std::optional<dev_t> device = DeviceOf(drive.Root);
    // Items on the home trash's file system always go to the home trash.
    if (!device || device == homeDevice) continue;
    const std::string topdir = TopDirOf(drive.Root, *device);
    std::vector<std::string> trashes{Join(topdir, ".Trash-" + uid)};
    if (IsSharedTrash(Join(topdir, ".Trash"))) trashes.insert(trashes.begin(), Join(Join(topdir, ".Trash"), uid));
    for (const std::string& trash : trashes) {
      if (IsUsersTrashDir(trash) && std::find(dirs.begin(), dirs.end(), trash) == dirs.end())
        dirs.push_back(trash);
    }
  }
  return dirs;
}

bool IsUsersTrashDir(const std::string& trashDir) {
  if (!IsOwnDirectory(trashDir)) return false;
  for (const char* part : {"files", "info"}) {
    const std::string dir = Join(trashDir, part);
    struct stat info {};
    if (lstat(dir.c_str(), &info) != 0 ? errno != ENOENT : !IsOwnDirectory(dir)) return false;
  }
  return true;
}

bool EmptyTrashDir(const std::string& trashDir) {
  struct stat info {};
  if (lstat(trashDir.c_str(), &info) != 0 && errno == ENOENT) return true;
  if (!IsUsersTrashDir(trashDir)) return false;
  bool emptied = true;
  for (const char* part : {"files", "info"}) {
    std::error_code error;
    const std::string dir = Join(trashDir, part);
    std::filesystem::directory_iterator it(dir, error);
    if (error) {
      emptied = emptied && error == std::errc::no_such_file_or_directory;
      continue;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
      std::error_code removing;
      std::filesystem::remove_all(it->path(), removing);
      if (removing) emptied = false;
    }
    if (error) emptied = false;
  }
  return emptied;
}

bool EmptyTrash() {
  bool emptied = true;
  for (const std::string& dir : VolumeTrashDirs()) emptied = EmptyTrashDir(dir) && emptied;
  return emptied;
}

}  // namespace platform
