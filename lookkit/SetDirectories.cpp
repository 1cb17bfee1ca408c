#include "lookkit/SetDirectories.h"

#include <set>

#include "platform/DirListing.h"
#include "platform/Paths.h"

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
