#include "platform/HostFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace platform {

FileHandle::~FileHandle() {
  if (FFd >= 0) close(FFd);
}

bool UserMayWrite(const std::string& hostPath, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && access(hostPath.c_str(), W_OK) == 0;
}

namespace {

[[noreturn]] void Fail(const char* action, std::string_view path, const std::string& reason) {
  throw EFileError(std::string(action) + " \"" + ShownPath(path) + "\": " + reason,
                   std::string(path), reason);
}

}  // namespace

bool RenameWithoutReplacing(const std::string& fromHost, const std::string& toHost) {
  if (renameat2(AT_FDCWD, fromHost.c_str(), AT_FDCWD, toHost.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace flag: a hard link cannot replace anything either.
  struct stat info {};
  if (lstat(fromHost.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    if (link(fromHost.c_str(), toHost.c_str()) != 0) return false;
    if (unlink(fromHost.c_str()) == 0) return true;
    const int error = errno;
    unlink(toHost.c_str());
    errno = error;
    return false;
  }
  // A directory cannot be hard-linked; check right before renaming.
  if (lstat(toHost.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return rename(fromHost.c_str(), toHost.c_str()) == 0;
}

void IgnoreFileSizeSignal() {
  static const bool ignored = signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

std::string ReadHostFile(const std::string& hostPath, std::string_view path, size_t maxSize) {
  // A look before opening keeps devices from being opened at all (opening some has effects);
  // the look at the open file settles it, whatever was swapped in between.
  struct stat info {};
  if (stat(hostPath.c_str(), &info) != 0) Fail("Cannot open file", path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) Fail("Cannot read file", path, "it is no regular file");
  FileHandle file(open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) Fail("Cannot open file", path, std::strerror(errno));
  if (fstat(file.Get(), &info) != 0) Fail("Cannot read file", path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) Fail("Cannot read file", path, "it is no regular file");
  const std::string tooLarge = "it is larger than " + std::to_string(maxSize) + " bytes";
  if (static_cast<uintmax_t>(info.st_size) > maxSize) Fail("Cannot read file", path, tooLarge);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("Cannot read file", path, std::strerror(errno));
    if (got == 0) break;
    // The file may grow while it is read.
    if (static_cast<size_t>(got) > maxSize - bytes.size()) Fail("Cannot read file", path, tooLarge);
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace platform
