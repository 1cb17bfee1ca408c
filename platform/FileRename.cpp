/*
 * Maps both Windows paths to host paths, strips trailing slashes and hands them to
 * RenameWithoutReplacing; an unmappable path fails before any call.
 */
#include "platform/FileRename.h"

#include <string>

#include "platform/HostFile.h"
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
  return RenameWithoutReplacing(source, target);
}

}  // namespace platform
