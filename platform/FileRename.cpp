#include "platform/FileRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Paths.h"

namespace platform {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool RenameFile(std::string_view from, std::string_view to) {
  const std::string source = WithoutTrailingSlash(HostPath(from));
  const std::string target = WithoutTrailingSlash(HostPath(to));
  if (source.empty() || target.empty()) return false;
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace flag: a hard link cannot replace anything either.
  struct stat info {};
  if (lstat(source.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    if (link(source.c_str(), target.c_str()) != 0) return false;
    if (unlink(source.c_str()) == 0) return true;
    unlink(target.c_str());
    return false;
  }
  // A directory cannot be hard-linked; check right before renaming.
  if (lstat(target.c_str(), &info) == 0 || errno != ENOENT) return false;
  return rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace platform
