#include "desktop/commands/RestoreCommand.h"

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "desktop/base/PathEnds.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/trash/TrashCompanions.h"
#include "platform/Paths.h"
#include "platform/TrashList.h"
#include "platform/TrashRestore.h"

namespace {

constexpr const char* PutAwayTitle = "Put Away";

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A host path as the user knows it: on a drive when one holds it.
std::string ShownPath(const std::string& host) {
  const std::string windows = platform::WindowsPath(host);
  return windows.empty() ? host : windows;
}

// A typed name that stays a name inside its drawer.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/") == std::string::npos;
}

// A row's item, taken from the row before a question runs the loop (in which the row may go).
struct TWanted {
  std::string FilesDir;  // host path of the trash's "files" directory
  std::string Name;      // the item's name there
};

// Puts item back at its original path or, while that is taken, at a name the user gives.
// Returns where it went, or "" when it stays in the trash (failure says why when it failed).
std::string PutBack(const platform::TrashedItem& item, std::string& failure) {
  std::string target = item.OriginalPath;
  for (;;) {
    const platform::RestoreResult result = platform::RestoreTrashedItem(item, target);
    if (result.Ok()) return target;
    if (result.Problem == platform::RestoreProblem::Failed) {
      if (failure.empty())
        failure = "Cannot put '" + BaseName(item.OriginalPath) + "' back: " +
                  std::strerror(result.Error) + ".";
      return {};
    }
    if (result.Problem != platform::RestoreProblem::NameTaken) return {};
    std::string name = BaseName(target);
    if (!ReadString("New Name", TakenNameText(name, ShownPath(DirName(target))), PutAwayTitle, name) ||
        !IsPlainName(name))
      return {};
    target = DirName(target) + "/" + name;
  }
}

}  // namespace

std::string TakenNameText(const std::string& name, const std::string& dir) {
  return "'" + name + "' is taken in " + dir + ". Enter another name.";
}

void RestoreTrashRows(const std::vector<TAPanel*>& rows) {
  std::vector<TWanted> wanted;
  for (const TAPanel* row : rows)
    wanted.push_back({platform::HostPath(row->IconDir), WithoutTrailingBackslash(row->Caption())});
  const std::vector<platform::TrashedItem> all = platform::ListTrash();
  std::set<std::string> changed;
  std::string failure;
  for (const TWanted& want : wanted) {
    const platform::TrashedItem* item = nullptr;
    for (const platform::TrashedItem& entry : all)
      if (entry.TrashDir + "/files" == want.FilesDir && entry.Name == want.Name) item = &entry;
    if (item == nullptr) {
      if (failure.empty()) failure = "'" + want.Name + "' is no longer in the Trash.";
      continue;
    }
    const std::string target = PutBack(*item, failure);
    if (target.empty()) continue;
    changed.insert(ShownPath(DirName(target)));
    // The info file follows under the item's new name, its suffix spelled as it was.
    if (const platform::TrashedItem* info = CompanionInfoOf(*item, all))
      platform::RestoreTrashedItem(*info, target + info->OriginalPath.substr(item->OriginalPath.size()));
  }
  for (const std::string& dir : changed) DirectoryChanged(dir);
  TrashChanged();
  if (!failure.empty()) throw std::runtime_error(failure);
}
