#pragma once
// Watching directories for entries made, removed or renamed by any program (inotify).

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HostFile.h"

namespace platform {

// The directories are named by the caller's own keys (Windows paths as Paths.h maps them);
// changes come back under the same keys. Fd() becomes readable when changes wait; TakeChanged
// reads every waiting event at once, so a directory changing a hundred thousand times a second
// costs a few reads, not one message per change. Without inotify Fd() is -1 and nothing is
// ever reported.
class DirWatch {
 public:
  DirWatch();

  int Fd() const { return FFd.Get(); }

  // Starts watching the directory (once per key); false when it cannot be watched.
  bool Watch(const std::string& dir);
  void Unwatch(const std::string& dir);
  std::set<std::string> Watched() const;

  // Reads the waiting events and returns the keys of the directories they touched. When the
  // kernel's queue overflowed, every watched directory counts as touched.
  std::set<std::string> TakeChanged();

  // An entry renamed from one watched directory to another, or within one.
  struct Rename {
    std::string FromDir;  // keys, as given to Watch
    std::string FromName;
    std::string ToDir;
    std::string ToName;
  };
  // The renames among the events the last TakeChanged read, of which it read both halves (a
  // rename out of or into an unwatched directory is a removal or an arrival only).
  const std::vector<Rename>& Renames() const { return FRenames; }

 private:
  FileHandle FFd;
  std::map<int, std::string> FKeys;  // watch descriptor -> key
  std::vector<Rename> FRenames;
};

}  // namespace platform
