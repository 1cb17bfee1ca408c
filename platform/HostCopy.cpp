#include "platform/HostCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/HostFile.h"

namespace platform {
namespace {

constexpr int kMaxCopyNames = 10000;

// An error inside the copy: the host path it concerns and errno.
struct CopyFailure {
  std::string HostPath;
  int Error = 0;
};

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

void KeepTimes(const std::string& target, const struct stat& source, int flags) {
  const timespec times[2] = {source.st_atim, source.st_mtim};
  utimensat(AT_FDCWD, target.c_str(), times, flags);
}

// Moves the bytes with the fastest means the kernel offers: copy_file_range (which may share
// blocks on file systems that can), else sendfile, else plain reads and writes.
int CopyBytes(int in, int out) {
  constexpr size_t kChunk = size_t{1} << 30;
  bool useRange = true;
  bool useSendfile = true;
  for (;;) {
    ssize_t moved = -1;
    if (useRange) {
      moved = copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
      if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                        errno == EOPNOTSUPP || errno == EBADF)) {
        useRange = false;
        continue;
      }
    } else if (useSendfile) {
      moved = sendfile(out, in, nullptr, kChunk);
      if (moved < 0 && (errno == EINVAL || errno == ENOSYS)) {
        useSendfile = false;
        continue;
      }
    } else {
      static thread_local std::vector<char> buffer(size_t{1} << 20);
      moved = read(in, buffer.data(), buffer.size());
      for (ssize_t done = 0; moved > 0 && done < moved;) {
        const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(moved - done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        done += put;
      }
    }
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return errno;
    if (moved == 0) return 0;
  }
}

// Each Create* makes a new item at target and fails with EEXIST when the name is taken.
int CreateFileCopy(const std::string& source, const struct stat& info, const std::string& target,
                   CopyFailure& failure) {
  FileHandle in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (in.Get() < 0) {
    failure = {source, errno};
    return failure.Error;
  }
  FileHandle out(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.Get() < 0) {
    failure = {target, errno};
    return failure.Error;
  }
  int error = CopyBytes(in.Get(), out.Get());
  if (!error && fchmod(out.Get(), info.st_mode & 07777) != 0) error = errno;
  if (!error) {
    const timespec times[2] = {info.st_atim, info.st_mtim};
    futimens(out.Get(), times);
  }
  if (close(out.Release()) != 0 && !error) error = errno;
  if (error) {
    unlink(target.c_str());
    failure = {source, error};
  }
  return error;
}

int CreateLinkCopy(const std::string& source, const struct stat& info, const std::string& target,
                   CopyFailure& failure) {
  std::vector<char> text(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
  const ssize_t length = readlink(source.c_str(), text.data(), text.size());
  if (length < 0 || static_cast<size_t>(length) >= text.size()) {
    failure = {source, length < 0 ? errno : ENAMETOOLONG};
    return failure.Error;
  }
  if (symlink(std::string(text.data(), static_cast<size_t>(length)).c_str(), target.c_str()) != 0) {
    failure = {target, errno};
    return failure.Error;
  }
  KeepTimes(target, info, AT_SYMLINK_NOFOLLOW);
  return 0;
}

int CopyItem(const std::string& source, const std::string& target, CopyFailure& failure);

int CreateTreeCopy(const std::string& source, const struct stat& info, const std::string& target,
                   CopyFailure& failure) {
  if (mkdir(target.c_str(), 0700) != 0) {
    failure = {target, errno};
    return failure.Error;
  }
  std::vector<std::string> names;
  if (DIR* dir = opendir(source.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
  } else {
    failure = {source, errno};
    return failure.Error;
  }
  for (const std::string& name : names) {
    if (const int error = CopyItem(Join(source, name), Join(target, name), failure)) return error;
  }
  // Permissions last, so a read-only source directory can still be filled.
  chmod(target.c_str(), info.st_mode & 07777);
  KeepTimes(target, info, 0);
  return 0;
}

int CreateCopy(const std::string& source, const struct stat& info, const std::string& target,
               CopyFailure& failure) {
  if (S_ISLNK(info.st_mode)) return CreateLinkCopy(source, info, target, failure);
  if (S_ISDIR(info.st_mode)) return CreateTreeCopy(source, info, target, failure);
  return CreateFileCopy(source, info, target, failure);
}

int CopyItem(const std::string& source, const std::string& target, CopyFailure& failure) {
  struct stat info {};
  if (lstat(source.c_str(), &info) != 0) {
    failure = {source, errno};
    return failure.Error;
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) return 0;
  return CreateCopy(source, info, target, failure);
}

// Whether the directory dir is the directory source or lies below it. The same directory may
// be reached by several paths (bind mounts, links), so each directory on the way from dir up to
// the root is compared with the source by device and inode, never by its name.
bool IsSameOrBelow(const std::string& dir, const struct stat& source) {
  std::string path = RealPath(dir);
  for (;;) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && info.st_dev == source.st_dev &&
        info.st_ino == source.st_ino)
      return true;
    if (path == "/" || path.empty()) return false;
    const size_t slash = path.rfind('/');
    path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
}

// A name of our own pattern for a copy being made, hidden and never shown as an icon, unique
// in this process whatever thread makes it. Atomic writes remove their own leftovers; these
// are not theirs to remove, as a copy may go on for hours.
std::string PartName() {
  static std::atomic<unsigned> counter{0};
  return ".kd-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".~part";
}

// Removes a tree, links as links, read-only folders included; the first error, or 0 when
// everything went.
int RemoveTreeReporting(const std::string& path, CopyFailure& failure) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return 0;
    failure = {path, errno};
    return failure.Error;
  }
  if (!S_ISDIR(info.st_mode)) {
    if (unlink(path.c_str()) == 0) return 0;
    failure = {path, errno};
    return failure.Error;
  }
  chmod(path.c_str(), 0700);
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
  }
  int first = 0;
  for (const std::string& name : names) {
    CopyFailure inner;
    if (const int error = RemoveTreeReporting(Join(path, name), inner); error != 0 && first == 0) {
      first = error;
      failure = inner;
    }
  }
  if (rmdir(path.c_str()) != 0 && first == 0) {
    failure = {path, errno};
    first = failure.Error;
  }
  return first;
}

// Removes what a failed copy made.
void RemoveTree(const std::string& path) {
  CopyFailure ignored;
  RemoveTreeReporting(path, ignored);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Copies the file or directory source whole under a fresh temporary name in into; part is
// then its path. On an error nothing stays.
int CopyToPart(const std::string& source, const struct stat& info, const std::string& into,
               std::string& part, CopyFailure& failure) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    part = Join(into, PartName());
    const int error = CreateCopy(source, info, part, failure);
    if (error == EEXIST && failure.HostPath == part) continue;
    if (error) RemoveTree(part);
    return error;
  }
  failure = {part, EEXIST};
  return EEXIST;
}

HostCopyResult Problem(CopyProblem problem) { return {problem, 0, {}, {}}; }

// What copies and moves check before they start: the source and destination as they are.
HostCopyResult CheckTransfer(const std::string& from, const std::string& into, struct stat& info) {
  if (from.empty() || lstat(from.c_str(), &info) != 0) return Problem(CopyProblem::SourceMissing);
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode))
    return Problem(CopyProblem::NotFileOrFolder);
  struct stat destInfo {};
  if (into.empty() || stat(into.c_str(), &destInfo) != 0 || !S_ISDIR(destInfo.st_mode))
    return Problem(CopyProblem::DestinationMissing);
  if (!UserMayWrite(into, destInfo)) return Problem(CopyProblem::DestinationReadOnly);
  if (S_ISDIR(info.st_mode) && IsSameOrBelow(into, info)) return Problem(CopyProblem::IntoItself);
  return Problem(CopyProblem::None);
}

// Which names a copy may take: the item's own or a copy name ("name - Copy.ext", ...) for a
// copy, only the item's own for a move.
enum class CopyNames { Any, OwnOnly };

HostCopyResult CopyChecked(const std::string& from, const struct stat& info,
                           const std::string& into, CopyNames names);

}  // namespace

HostCopyResult CopyOnHost(const std::string& source, const std::string& destDir) {
  IgnoreFileSizeSignal();
  const std::string from = WithoutTrailingSlash(source);
  const std::string into = WithoutTrailingSlash(destDir);
  struct stat info {};
  if (HostCopyResult checked = CheckTransfer(from, into, info); !checked.Ok()) return checked;
  return CopyChecked(from, info, into, CopyNames::Any);
}

HostCopyResult MoveOnHost(const std::string& source, const std::string& destDir) {
  IgnoreFileSizeSignal();
  const std::string from = WithoutTrailingSlash(source);
  const std::string into = WithoutTrailingSlash(destDir);
  struct stat info {};
  if (HostCopyResult checked = CheckTransfer(from, into, info); !checked.Ok()) return checked;
  const std::string name = BaseName(from);
  const std::string target = Join(into, name);
  struct stat existing {};
  if (lstat(target.c_str(), &existing) == 0) return Problem(CopyProblem::NameTaken);
  // The source leaves its directory: without the right to change it, nothing is copied.
  struct stat parentInfo {};
  const std::string parent = DirName(from);
  if (stat(parent.c_str(), &parentInfo) != 0 || !UserMayWrite(parent, parentInfo))
    return {CopyProblem::Failed, EACCES, {}, {}};
  if (RenameWithoutReplacing(from, target)) return {CopyProblem::None, 0, {}, name};
  if (errno == EEXIST) return Problem(CopyProblem::NameTaken);
  if (errno != EXDEV) return {CopyProblem::Failed, errno, {}, {}};
  HostCopyResult copied = CopyChecked(from, info, into, CopyNames::OwnOnly);
  if (!copied.Ok()) return copied;
  // Every byte has arrived under the item's name: only now does the source go.
  CopyFailure failure;
  if (RemoveTreeReporting(from, failure) != 0)
    return {CopyProblem::Failed, failure.Error, failure.HostPath == from ? std::string() : failure.HostPath, {}};
  return copied;
}

namespace {

HostCopyResult CopyChecked(const std::string& from, const struct stat& info,
                           const std::string& into, CopyNames names) {
  const std::string name = BaseName(from);
  const auto failed = [&](const CopyFailure& failure, const std::string& part) {
    // A path inside the copy is named as it would have been named in its place.
    std::string path = failure.HostPath;
    if (!part.empty() && path.starts_with(part)) path = Join(into, name) + path.substr(part.size());
    return HostCopyResult{CopyProblem::Failed, failure.Error, path == from ? std::string() : path, {}};
  };
  // A link is made whole at once: it needs no temporary name.
  std::string part;
  CopyFailure failure;
  if (!S_ISLNK(info.st_mode)) {
    if (CopyToPart(from, info, into, part, failure)) return failed(failure, part);
  }
  const int attempts = names == CopyNames::Any ? kMaxCopyNames : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::string copyName = CopyName(name, attempt, S_ISDIR(info.st_mode));
    const std::string target = Join(into, copyName);
    struct stat existing {};
    if (lstat(target.c_str(), &existing) == 0) continue;
    if (part.empty()) {
      const int error = CreateLinkCopy(from, info, target, failure);
      if (error == EEXIST && failure.HostPath == target) continue;
      if (error) return failed(failure, {});
    } else if (!RenameWithoutReplacing(part, target)) {
      if (errno == EEXIST) continue;
      failure = {target, errno};
      RemoveTree(part);
      return failed(failure, {});
    }
    return {CopyProblem::None, 0, {}, copyName};
  }
  RemoveTree(part);
  return Problem(names == CopyNames::Any ? CopyProblem::NoFreeName : CopyProblem::NameTaken);
}

}  // namespace

std::string CopyName(std::string_view name, int attempt, bool isDirectory) {
  if (attempt <= 0) return std::string(name);
  const size_t dot = isDirectory ? std::string_view::npos : name.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = hasExtension ? name.substr(0, dot) : name;
  const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view();
  std::string copy(stem);
  copy += " - Copy";
  if (attempt > 1) copy += " (" + std::to_string(attempt) + ")";
  copy += extension;
  return copy;
}

}  // namespace platform
