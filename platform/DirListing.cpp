/*
 * Lists host directories and reads the attributes and change times of host entries, matching names
 * against case-insensitive * and ? patterns. ForEachHostDirEntry first waits while the volume is
 * held, then reads entries through a DirStream and skips "." , ".." and names containing
 * backslashes. It takes kind bits from the entry type when only kinds are asked for, and otherwise
 * from fstatat. GetFileAttributes and the change-time functions resolve a path with FindFirst,
 * which expands a wildcard last component to the first matching entry.
 */
#include "platform/DirListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/HeldVolumes.h"
#include "platform/HostFile.h"
#include "platform/HostQueries.h"
#include "platform/Paths.h"

namespace platform {
namespace {

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Attributes from the entry's own metadata; a symbolic link shows what it points at, a dangling
// one counts as a file. With size, also the size of a file, from the same look at the entry (a
// directory or a link that leads nowhere has none).
int AttributesAt(int dirFd, const char* name, std::uint64_t* size = nullptr) {
  struct stat info {};
  // Following the link first makes a link show its target. Only when that fails, as for a dangling
  // link, is the link itself examined, so followed also tells whether the size is meaningful.
  const bool followed = fstatat(dirFd, name, &info, 0) == 0;
  if (!followed && fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (size != nullptr)
    *size = followed && !S_ISDIR(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
  int bits = 0;
  if (name[0] == '.') bits |= attr::Hidden;
  if (S_ISDIR(info.st_mode)) bits |= attr::Directory;
  // A link seen here is a dangling one, because a live link was followed above; it counts as a
  // file.
  if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) bits |= attr::Archive;
  if (S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ||
      S_ISFIFO(info.st_mode))
    bits |= attr::System;
  // Read-only when no write bit is set at all or the effective user cannot write. For example,
  // mode 0644 owned by another user fails faccessat and is marked read-only.
  if ((info.st_mode & 0222) == 0 || faccessat(dirFd, name, W_OK, AT_EACCESS) != 0)
    bits |= attr::ReadOnly;
  return bits;
}

// The kind bits the directory entry itself tells, as AttributesAt would find them; -1 when it
// does not tell (a symbolic link shows what it points at, and some file systems keep no kinds).
int KindFromEntry(const dirent& entry) {
  const int hidden = entry.d_name[0] == '.' ? attr::Hidden : 0;
  switch (entry.d_type) {
    case DT_DIR: return hidden | attr::Directory;
    case DT_REG: return hidden | attr::Archive;
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK:
    case DT_FIFO: return hidden | attr::System;
    // DT_LNK and DT_UNKNOWN land here, which makes the caller look at the entry itself.
    default: return -1;
  }
}

// A directory stream that closes itself.
class DirStream {
 public:
  explicit DirStream(const std::string& hostDir) : FDir(opendir(hostDir.c_str())) {}
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;
  ~DirStream() {
    if (FDir) closedir(FDir);
  }
  bool IsOpen() const { return FDir != nullptr; }
  int Fd() const { return dirfd(FDir); }
  const dirent* Next() { return readdir(FDir); }

 private:
  DIR* FDir;
};

std::string EnsureTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The host directory and the entry name of the first entry matching path; empty name when
// nothing matches. A trailing separator names the directory itself.
struct FoundEntry {
  std::string HostDir;
  std::string Name;
};

FoundEntry FindFirst(std::string_view path) {
  if (path.empty()) return {};
  std::string_view trimmed = path;
  while (!trimmed.empty() && IsSeparator(trimmed.back())) trimmed.remove_suffix(1);
  // Trailing separators are dropped so the last component becomes the name. When only separators
  // would remain, or the trimmed path would end in ':', the untrimmed path is mapped instead:
  // "C:\" keeps its separator.
  std::string host = HostPath(trimmed.empty() || trimmed.back() == ':' ? path : trimmed);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  if (host.empty()) return {};
  const size_t slash = host.rfind('/');
  // For a host path without '/', slash is npos and npos + 1 wraps to 0, giving an empty directory
  // and the whole path as the name.
  FoundEntry found{host.substr(0, slash + 1), host.substr(slash + 1)};
  if (found.Name.empty()) {  // the host root itself
    // A host path of "/" leaves an empty name, so "." stands for the root inside "/".
    found = {"/", "."};
    return found;
  }
  if (!HasWildcards(found.Name)) return found;
  const std::string pattern = found.Name;
  found.Name.clear();
  DirStream dir(found.HostDir);
  // An unreadable directory leaves Name empty, so the caller sees nothing found.
  if (!dir.IsOpen()) return found;
  while (const dirent* entry = dir.Next()) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || name.find('\\') != std::string_view::npos) continue;
    if (MatchesPattern(name, pattern)) {
      found.Name = name;
      break;
    }
  }
  return found;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative wildcard matching with one back-tracking point per "*".
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void ForEachDirEntry(std::string_view dir, std::string_view pattern, ListFilter filter,
                     ListDetail detail, const std::function<void(DirEntry&&)>& each) {
  const std::string host = HostPath(dir);
  if (host.empty())
    throw EInOutError("Cannot open folder \"" + ShownPath(dir) + "\": " + std::strerror(ENOENT));
  ForEachHostDirEntry(host, pattern, filter, detail, each);
}

void ForEachHostDirEntry(const std::string& host, std::string_view pattern, ListFilter filter,
                         ListDetail detail, const std::function<void(DirEntry&&)>& each) {
  WaitWhileHeld(host);
  DirStream stream(host);
  if (!stream.IsOpen()) {
    const int error = errno;
    throw EInOutError("Cannot open folder \"" + host + "\": " + std::strerror(error));
  }
  const bool all = filter == ListFilter::IncludeHiddenAndSystem;
  while (const dirent* entry = stream.Next()) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || name.find('\\') != std::string_view::npos) continue;
    if (!MatchesPattern(name, pattern)) continue;
    // Hidden entries are skipped by name before any metadata is read; system entries are skipped
    // only once their bits are known.
    if (!all && name[0] == '.') continue;
    std::uint64_t size = 0;
    int bits = detail == ListDetail::Kinds ? KindFromEntry(*entry) : -1;
    if (bits < 0) {
      bits = AttributesAt(stream.Fd(), entry->d_name, &size);
      if (bits < 0) continue;  // removed while listing
      // With Kinds, the fuller look is trimmed to what KindFromEntry gives, so results do not
      // depend on whether the file system records kinds.
      if (detail == ListDetail::Kinds) {
        bits &= ~attr::ReadOnly;
        size = 0;
      }
    }
    if (!all && (bits & attr::System)) continue;
    each(DirEntry{std::string(name), bits, size});
  }
}

std::vector<DirEntry> ListDirectory(std::string_view dir, std::string_view pattern,
                                    ListFilter filter, ListDetail detail) {
  std::vector<DirEntry> entries;
  ForEachDirEntry(dir, pattern, filter, detail,
                  [&entries](DirEntry&& entry) { entries.push_back(std::move(entry)); });
  return entries;
}

int GetFileAttributes(std::string_view path) {
  const FoundEntry found = FindFirst(path);
  if (found.Name.empty()) return -1;
  FileHandle dir(open(found.HostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return -1;
  int bits = AttributesAt(dir.Get(), found.Name.c_str());
  // "." stands for the host root, which is not hidden.
  if (bits >= 0 && found.Name == ".") bits &= ~attr::Hidden;
  return bits;
}

namespace {

std::optional<LocalDateTime> ChangeTime(std::string_view path, bool directories) {
  const FoundEntry found = FindFirst(path);
  if (found.Name.empty()) return std::nullopt;
  const std::string host = EnsureTrailingSlash(found.HostDir) + found.Name;
  struct stat info {};
  // A dangling link has no target to stat, so the link's own time is used.
  if (stat(host.c_str(), &info) != 0 && lstat(host.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode) && !directories) return std::nullopt;
  const time_t when = info.st_mtim.tv_sec;
  tm local{};
  if (!localtime_r(&when, &local)) return std::nullopt;
  // Seconds are rounded down to an even number, so 13 seconds becomes 12.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min,         local.tm_sec & ~1,  local.tm_wday};
}

}  // namespace

std::optional<LocalDateTime> GetFileChangeTime(std::string_view path) { return ChangeTime(path, false); }

std::optional<LocalDateTime> GetEntryChangeTime(std::string_view path) { return ChangeTime(path, true); }

}  // namespace platform
