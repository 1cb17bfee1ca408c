/*
 * Answers whether a host path names a directory or something else, each after waiting while its
 * volume is held.
 */
#include "platform/HostQueries.h"

#include <sys/stat.h>

#include "platform/HeldVolumes.h"

namespace platform {
namespace {

bool StatHost(const std::string& hostPath, struct stat& info) {
  if (hostPath.empty()) return false;
  WaitWhileHeld(hostPath);
  return stat(hostPath.c_str(), &info) == 0;
}

}  // namespace

bool HostFileExists(const std::string& hostPath) {
  struct stat info {};
  // Stat follows links: a link counts as its target, a broken link as nothing.
  return StatHost(hostPath, info) && !S_ISDIR(info.st_mode);
}

bool HostDirectoryExists(const std::string& hostPath) {
  struct stat info {};
  return StatHost(hostPath, info) && S_ISDIR(info.st_mode);
}

}  // namespace platform
