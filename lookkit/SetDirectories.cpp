#include "lookkit/SetDirectories.h"

#include <algorithm>
#include <set>

#include "platform/DirListing.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"

namespace {

std::string Joined(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + std::string(name);
}

}  // namespace

std::vector<std::string> SetDirectoryNames(std::string_view basePath, std::string_view setsDir,
                                           const std::string& installedDir) {
  std::vector<std::string> dirs = platform::DataSearchPaths(basePath, setsDir, installedDir);
  std::erase_if(dirs, [](const std::string& dir) { return !platform::DirectoryExists(dir); });
  // With no sets directory at all the listing fails as it would for the base directory alone.
  if (dirs.empty()) dirs.push_back(platform::DataSearchPaths(basePath, setsDir, "").front());

  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& dir : dirs) {
    for (const platform::DirEntry& entry : platform::ListDirectory(dir)) {
      if ((entry.Attributes & platform::attr::Directory) != 0 && seen.insert(entry.Name).second)
        names.push_back(entry.Name);
    }
  }
  return names;
}

std::vector<std::string> SetNames(std::string_view basePath, std::string_view setsDir,
                                  const std::string& installedDir) {
  std::vector<std::string> names = SetDirectoryNames(basePath, setsDir, installedDir);
  std::stable_sort(names.begin(), names.end(), platform::TextLessLocale);
  return names;
}

std::vector<std::string> FindSetDirectories(std::string_view basePath, std::string_view setsDir,
                                            std::string_view setName,
                                            const std::string& installedDir) {
  const std::vector<std::string> roots = platform::DataSearchPaths(basePath, setsDir, installedDir);
  std::vector<std::string> found;
  for (const std::string& root : roots) {
    std::string dir = FindInSetDirectory(root, setName);
    if (platform::DirectoryExists(dir)) found.push_back(std::move(dir));
  }
  if (found.empty()) found.push_back(Joined(roots.front(), setName));
  return found;
}

std::string FindInSetDirectory(std::string_view dir, std::string_view name) {
  std::string path = Joined(dir, name);
  // The usual case costs one look; only a name not found as spelled is searched for.
  if (platform::FileExists(path) || platform::DirectoryExists(path)) return path;
  // Wildcards in a name would match other entries: such a name is taken as it is.
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return path;
  try {
    const std::vector<platform::DirEntry> found =
        platform::ListDirectory(dir, name, platform::ListFilter::IncludeHiddenAndSystem);
    if (!found.empty()) return Joined(dir, found.front().Name);
  } catch (const platform::EInOutError&) {
    // An unreadable directory has nothing to offer: the name stays as given.
  }
  return path;
}
