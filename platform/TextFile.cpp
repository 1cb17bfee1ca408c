/*
 * Reads and writes whole small files through host paths from HostPath, and finds info files
 * whatever the spelling of their suffix. ReadAll reports a path without a host path as a missing
 * file before handing it to ReadHostFile; ReadTextLines then cuts the text at its first NUL and
 * splits it with SplitLines. Every write goes through WriteWhole: a temporary file in the target's
 * directory is written, optionally synced, then renamed over the target or beside it without
 * replacing. ResolveInfoFile asks one process-wide InfoSpellingCache, which rescans a directory
 * only when its identity or modification time changes. Failures throw EFileError through Fail.
 */
#include "platform/TextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "platform/HostFile.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace platform {
namespace {

constexpr std::string_view kInfoSuffix = ".~info";

// The message shows the path through ShownPath, while FileName() keeps the caller's path as it was
// given.
[[noreturn]] void Fail(const char* action, std::string_view path, const std::string& reason) {
  throw EFileError(std::string(action) + " \"" + ShownPath(path) + "\": " + reason,
                   std::string(path), reason);
}

[[noreturn]] void Fail(const char* action, std::string_view path, int error) {
  Fail(action, path, std::string(std::strerror(error)));
}

std::string ReadAll(std::string_view path, size_t maxSize) {
  const std::string host = HostPath(path);
  // HostPath gives an empty string for a path it cannot map; that is reported as ENOENT, like a
  // missing file.
  if (host.empty()) Fail("Cannot open file", path, ENOENT);
  return ReadHostFile(host, path, maxSize);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Folds with std::tolower byte by byte in the current C locale, so ".~INFO" equals ".~info", but
  // multi-byte letters are compared unfolded.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasInfoSuffix(std::string_view name) {
  return name.size() >= kInfoSuffix.size() &&
         EqualsIgnoringCase(name.substr(name.size() - kInfoSuffix.size()), kInfoSuffix);
}

// The info files of the directory listed last, by the name in front of their suffix. Icon
// creation asks once per entry of one directory, so one directory is remembered; it is trusted
// while the directory's change time stays the same and lies far enough in the past that a later
// change in the same clock tick cannot go unnoticed.
class InfoSpellingCache {
 public:
  std::string Find(const std::string& dir, const std::string& prefix) {
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0) return {};
    // Any difference in path, inode, device or modification time, down to the nanosecond, forces a
    // rescan; while FValid is false, every call rescans.
    if (!FValid || dir != FDir || info.st_ino != FIno || info.st_dev != FDev ||
        info.st_mtim.tv_sec != FMtime.tv_sec || info.st_mtim.tv_nsec != FMtime.tv_nsec)
      Scan(dir, info);
    auto found = FNames.find(prefix);
    return found == FNames.end() ? std::string() : found->second;
  }

 private:
  void Scan(const std::string& dir, const struct stat& info) {
    FNames.clear();
    FDir = dir;
    FIno = info.st_ino;
    FDev = info.st_dev;
    FMtime = info.st_mtim;
    // The listing is trusted only when the last modification lies more than two seconds back: with
    // an mtime of 100 and a clock of 102 the difference is 2, so FValid stays false and the next
    // Find scans again even with equal timestamps.
    FValid = std::time(nullptr) - info.st_mtim.tv_sec > 2;
    DIR* stream = opendir(dir.c_str());
    if (!stream) {
      FValid = false;
      return;
    }
    while (const dirent* entry = readdir(stream)) {
      const std::string_view name = entry->d_name;
      if (!HasInfoSuffix(name)) continue;
      // The key is the name without its last six bytes, so "Doc.~INFO" is filed under "Doc".
      std::string prefix(name.substr(0, name.size() - kInfoSuffix.size()));
      // Several spellings of one suffix: the first by byte order, so the choice is stable.
      auto [slot, added] = FNames.emplace(std::move(prefix), std::string(name));
      if (!added && std::string(name) < slot->second) slot->second = name;
    }
    closedir(stream);
  }

  bool FValid = false;
  std::string FDir;
  ino_t FIno = 0;
  dev_t FDev = 0;
  timespec FMtime{};
  // Maps each prefix to the full name it has on disk.
  std::map<std::string, std::string> FNames;
};

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    // CR and LF each end a line, and a CR directly followed by LF counts as one ending: "a\r\nb\n"
    // gives "a","b", "a\n\nb" gives "a","","b", and an empty text gives no lines.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    pos = end + 1;
  }
  return lines;
}

std::vector<std::string> ReadTextLines(std::string_view path) {
  const std::string bytes = ReadAll(path, MaxTextFileSize);
  // find returns npos when there is no NUL, and min then keeps the whole size.
  return SplitLines(std::string_view(bytes.data(), std::min(bytes.size(), bytes.find('\0'))));
}

std::string ReadFileBytes(std::string_view path, size_t maxSize) {
  return ReadAll(path, maxSize);
}

namespace {

enum class WriteMode { ReplaceExisting, KeepExisting };

// Writes the bytes to a temporary file beside the target, then renames it into place; false
// when mode keeps an existing file and the name is taken.
bool WriteWhole(std::string_view path, std::string_view bytes, WriteMode mode,
                FileDurability durability, FileLinks links) {
  IgnoreFileSizeSignal();
  std::string target = HostPath(path);
  if (target.empty()) Fail("Cannot create file", path, ENOENT);
  struct stat info {};
  // lstat examines the name itself. A link is either refused or, when followed, replaced by its
  // resolved target, so the rename lands on the linked file and the link survives. If realpath
  // fails, target stays the link, and the rename replaces the link itself.
  if (lstat(target.c_str(), &info) == 0) {
    if (mode == WriteMode::KeepExisting) return false;
    if (S_ISLNK(info.st_mode) && links == FileLinks::Refuse)
      Fail("Cannot write file", path, "it is a symbolic link, which is left as it is");
    if (S_ISLNK(info.st_mode)) {
      char resolved[PATH_MAX];
      if (realpath(target.c_str(), resolved)) target = resolved;
    }
  }
  // stat follows links, so the directory and permission checks apply to the file that will
  // actually be replaced.
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) Fail("Cannot create file", path, EISDIR);
  if (exists && !UserMayWrite(target, info)) Fail("Cannot create file", path, EACCES);

  const size_t slash = target.rfind('/');
  // The temporary file lies in the target's own directory, so the final rename never crosses file
  // systems.
  const std::string dir = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
  RemoveStaleTempFiles(dir);
  static unsigned counter = 0;
  std::string temp;
  FileHandle file(-1);
  // O_EXCL keeps two writers from sharing a temporary name; after 100 names that are all taken,
  // EEXIST is reported.
  for (int attempt = 0; attempt < 100 && file.Get() < 0; ++attempt) {
    temp = dir + TempFileName(++counter);
    file = FileHandle(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.Get() < 0 && errno != EEXIST) Fail("Cannot create file", path, errno);
  }
  if (file.Get() < 0) Fail("Cannot create file", path, EEXIST);

  int error = 0;
  size_t done = 0;
  // A short write continues from done and EINTR retries; any other error stops the loop and is
  // handled after the close.
  while (done < bytes.size() && !error) {
    const ssize_t put = write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (put >= 0)
      done += static_cast<size_t>(put);
    else if (errno != EINTR)
      error = errno;
  }
  // Gives the temporary file the replaced file's permission bits; a new file keeps 0666 less the
  // umask.
  if (exists && !error) fchmod(file.Get(), info.st_mode & 07777);
  if (!error && durability == FileDurability::Durable && fsync(file.Get()) != 0) error = errno;
  // Release hands the descriptor over to close here, so that FileHandle does not close it a second
  // time, and a failing close still counts as an error.
  if (close(file.Release()) != 0 && !error) error = errno;
  if (!error) {
    const bool renamed = mode == WriteMode::ReplaceExisting
                             ? rename(temp.c_str(), target.c_str()) == 0
                             : RenameWithoutReplacing(temp, target);
    if (!renamed) error = errno;
  }
  if (error) {
    // On every failure after creation the temporary file is removed, so no partial file stays
    // beside the target.
    unlink(temp.c_str());
    if (error == EEXIST && mode == WriteMode::KeepExisting) return false;
    Fail("Cannot write file", path, error);
  }
  return true;
}

}  // namespace

void WriteFileAtomic(std::string_view path, std::string_view bytes, FileDurability durability,
                     FileLinks links) {
  WriteWhole(path, bytes, WriteMode::ReplaceExisting, durability, links);
}

bool WriteNewFileAtomic(std::string_view path, std::string_view bytes) {
  return WriteWhole(path, bytes, WriteMode::KeepExisting, FileDurability::Durable, FileLinks::Refuse);
}

void WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    FileDurability durability) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    // Every line, the last one included, ends with CR LF; an empty list gives an empty file.
    bytes += "\r\n";
  }
  WriteFileAtomic(path, bytes, durability);
}

std::string ResolveInfoFile(std::string_view infoPath) {
  if (!HasInfoSuffix(infoPath)) return std::string(infoPath);
  const std::string host = HostPath(infoPath);
  struct stat info {};
  // A file under the exact spelling, or a path without a host path, is returned unchanged, so the
  // directory is scanned only when the spelling misses.
  if (host.empty() || lstat(host.c_str(), &info) == 0) return std::string(infoPath);
  const size_t slash = host.rfind('/');
  const std::string dir = host.substr(0, slash + 1);
  const std::string name = host.substr(slash + 1);
  static InfoSpellingCache cache;
  // The lookup uses the host name's prefix; the result keeps the caller's path and takes only the
  // suffix's spelling from disk, so "C:\x\Doc.~info" with "Doc.~INFO" on disk gives
  // "C:\x\Doc.~INFO".
  const std::string actual = cache.Find(dir, name.substr(0, name.size() - kInfoSuffix.size()));
  if (actual.empty()) return std::string(infoPath);
  return std::string(infoPath.substr(0, infoPath.size() - kInfoSuffix.size())) +
         actual.substr(actual.size() - kInfoSuffix.size());
}

}  // namespace platform
