#include "desktop/commands/RestoreCommand.h"

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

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

// The name an item had, or its name in the trash when its info file names no place to trust.
std::string ShownName(const platform::TrashedItem& item) {
  return item.OriginalPath.empty() ? item.Name : BaseName(item.OriginalPath);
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

// The items that could not go back, told together once every item has been tried: the first
// one's message and how many more stayed.
struct TFailures {
  std::string First;
  size_t Count = 0;

  void Add(std::string message) {
    if (Count++ == 0) First = std::move(message);
  }
  void Add(const platform::TrashedItem& item, const std::string& why) {
    Add("Cannot put '" + ShownName(item) + "' back: " + why + ".");
  }
  std::string Message() const {
    if (Count <= 1) return First;
    return First + "\n" + std::to_string(Count - 1) + " more item" + (Count == 2 ? "" : "s") +
           " could not be put back either.";
  }
};

// Puts item back at its original path or, while that is taken, at a name the user gives.
// Returns where it went, or "" when it stays in the trash (failures say why when it failed).
std::string PutBack(const platform::TrashedItem& item, TFailures& failures) {
  std::string target = item.OriginalPath;
  for (;;) {
    const platform::RestoreResult result = platform::RestoreTrashedItem(item, target);
    if (result.Ok()) return target;
    if (result.Problem == platform::RestoreProblem::Failed) {
      failures.Add(item, std::strerror(result.Error));
      return {};
    }
    if (result.Problem == platform::RestoreProblem::Outside) {
      failures.Add(item, item.PathProblem.empty() ? "its place lies outside the volume of its trash"
                                                  : item.PathProblem);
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

std::string RowKey(const std::string& filesDir, const std::string& name) {
  return filesDir + '\0' + name;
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
  const TTrashCompanions companions(all);
  std::unordered_map<std::string, const platform::TrashedItem*> byRow;
  for (const platform::TrashedItem& entry : all) byRow[RowKey(entry.TrashDir + "/files", entry.Name)] = &entry;
  std::set<std::string> changed;
  TFailures failures;
  for (const TWanted& want : wanted) {
    const auto found = byRow.find(RowKey(want.FilesDir, want.Name));
    if (found == byRow.end()) {
      failures.Add("'" + want.Name + "' is no longer in the Trash.");
      continue;
    }
    const platform::TrashedItem& item = *found->second;
    const std::string target = PutBack(item, failures);
    if (target.empty()) continue;
    changed.insert(ShownPath(DirName(target)));
    // The info file follows under the item's new name, its suffix spelled as it was.
    if (const platform::TrashedItem* info = companions.InfoOf(item))
      platform::RestoreTrashedItem(*info, target + info->OriginalPath.substr(item.OriginalPath.size()));
  }
  for (const std::string& dir : changed) DirectoryChanged(dir);
  TrashChanged();
  if (failures.Count > 0) throw std::runtime_error(failures.Message());
}
