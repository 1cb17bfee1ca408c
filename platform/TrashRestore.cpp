#include "platform/TrashRestore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/HostCopy.h"
#include "platform/HostFile.h"

namespace platform {
namespace {

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The item's own file system is the usual case: one rename. Across file systems the item is
// moved under its trash name beside the place and then renamed to it.
RestoreResult MoveBack(const std::string& trashed, const std::string& toHost) {
  if (RenameWithoutReplacing(trashed, toHost)) return {};
  if (errno == EEXIST) return {RestoreProblem::NameTaken, 0};
  if (errno != EXDEV) return {RestoreProblem::Failed, errno};
  const std::string dir = DirName(toHost);
  const HostCopyResult moved = MoveOnHost(trashed, dir);
  if (moved.Problem == CopyProblem::NameTaken) return {RestoreProblem::NameTaken, 0};
  if (!moved.Ok()) return {RestoreProblem::Failed, moved.Error != 0 ? moved.Error : EIO};
  const std::string beside = dir + "/" + moved.Name;
  if (beside == toHost || RenameWithoutReplacing(beside, toHost)) return {};
  // The name was taken meanwhile: the item is back, under its trash name.
  return {RestoreProblem::NameTaken, 0};
}

// Whether path is dir or lies below it; both are resolved paths.
bool IsWithin(const std::string& path, const std::string& dir) {
  return path == dir || path.starts_with(dir == "/" ? dir : dir + "/");
}

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : std::string();
}

// Whether the directory toHost goes into lies on the volume of a trash at its top directory:
// the nearest directory on the way that exists, with its links resolved, lies below the top, so
// that neither a link the volume holds nor a ".." leads the item elsewhere.
bool GoesBackOntoVolume(const std::string& top, const std::string& toHost) {
  const std::string volume = Resolved(top);
  if (volume.empty() || !toHost.starts_with(top == "/" ? top : top + "/")) return false;
  if (toHost.find("/../") != std::string::npos || toHost.find("/./") != std::string::npos ||
      toHost.ends_with("/..") || toHost.ends_with("/."))
    return false;
  std::string dir = DirName(toHost);
  while (!Exists(dir)) dir = DirName(dir);
  const std::string resolved = Resolved(dir);
  return !resolved.empty() && IsWithin(resolved, volume);
}

}  // namespace

RestoreResult RestoreTrashedItem(const TrashedItem& item, const std::string& toHost) {
  const std::string trashed = item.TrashDir + "/files/" + item.Name;
  const std::string info = item.TrashDir + "/info/" + item.Name + ".trashinfo";
  if (!Exists(trashed)) return {RestoreProblem::Missing, 0};
  const bool onVolume = IsVolumeTrash(item.TrashDir);
  const std::string top = TrashTopDir(item.TrashDir);
  if (!item.PathProblem.empty() || (onVolume && !GoesBackOntoVolume(top, toHost)))
    return {RestoreProblem::Outside, 0};
  if (Exists(toHost)) return {RestoreProblem::NameTaken, 0};
  std::error_code error;
  std::filesystem::create_directories(DirName(toHost), error);
  if (error) return {RestoreProblem::Failed, error.value()};
  // What was made must still lie on the volume: a link may have been put in the way meanwhile.
  if (onVolume && !IsWithin(Resolved(DirName(toHost)), Resolved(top))) return {RestoreProblem::Outside, 0};
  const RestoreResult result = MoveBack(trashed, toHost);
  if (!result.Ok()) return result;
  // Only now that the item is back does the trash forget it.
  if (unlink(info.c_str()) != 0 && errno != ENOENT) return {RestoreProblem::Failed, errno};
  return {};
}

}  // namespace platform
