/*
 * Deletes the items of icons by moving them to the system trash. DeleteIcons sorts the icons into
 * refusals (the trash, volumes, items protected by their info file) and doomed items, then asks
 * once. It trashes each item together with its info file, and tells the changed directories, the
 * trash and the left-out list. After every attempt it throws the first failure. AskEmptyTrash
 * empties the trash after confirmation, and DropOnTrash deletes a dragged icon together with its
 * area's selection.
 */
#include "desktop/commands/DeleteCommand.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "desktop/base/PathEnds.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/info/InfoFile.h"
#include "desktop/base/ScreenEvents.h"
#include "desktop/commands/Snapshot.h"
#include "desktop/icons/IconSelection.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "desktop/dialogs/messagebox1.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"

namespace {

constexpr const char* DeleteTitle = "Delete";
constexpr const char* EmptyTrashTitle = "Empty Trash";

// An item to delete, taken from its icon before the question runs the loop (in which the
// icon may go).
struct TDoomed {
  std::string Name;
  std::string Dir;
  std::string Path;
  std::string Info;
};

}  // namespace

std::string DeleteQuestion(const std::vector<std::string>& names) {
  // Needs at least one name. Example: "a", "b", "c" list as "'a', 'b' and 1 more"; "a", "b" list
  // as "'a' and 'b'".
  const auto quoted = [&](size_t i) { return "'" + names[i] + "'"; };
  if (names.size() == 1) return "Delete " + quoted(0) + "? It goes to the Trash.";
  // Two names at most, so that a long selection keeps the question short.
  std::string listed = quoted(0) + (names.size() == 2 ? " and " : ", ") + quoted(1);
  if (names.size() > 2) listed += " and " + std::to_string(names.size() - 2) + " more";
  return "Delete " + std::to_string(names.size()) + " items: " + listed +
         "? They go to the Trash.";
}

std::string ProtectedText(const std::string& name) {
  return "'" + name + "' is protected from deletion and stays.";
}

std::string VolumeRefusalText(const std::string& name) {
  return "'" + name + "' is a volume and cannot be deleted.";
}

std::string TrashRefusalText() {
  return "'" + std::string(TrashIconCaption) + "' holds what was deleted and cannot be deleted.";
}

void DeleteIcons(const std::vector<TAPanel*>& icons) {
  std::vector<TDoomed> doomed;
  std::string refusals;
  for (const TAPanel* icon : icons) {
    // A drawer's trailing backslash is dropped for the messages and the item's path.
    const std::string name = WithoutTrailingBackslash(icon->Caption());
    std::string refusal;
    if (IsTrashIcon(*icon)) {
      refusal = TrashRefusalText();
    } else if (icon->IsVolume || icon->IconDir.empty()) {
      refusal = VolumeRefusalText(icon->Caption());
    } else {
      const std::string info = IconInfoFile(*icon);
      const std::optional<TInfoFields> fields = ReadInfoFields(info);
      // An icon whose info fields cannot be read counts as deletable; only an explicit Deletable
      // of false protects it.
      if (fields && !fields->Deletable)
        refusal = ProtectedText(name);
      else
        doomed.push_back({name, icon->IconDir, WithTrailingBackslash(icon->IconDir) + name, info});
    }
    // Each refusal starts with CR LF so it follows the question on a line of its own; substr(2)
    // strips the first pair when the refusals show alone.
    if (!refusal.empty()) refusals += "\r\n" + refusal;
  }
  if (doomed.empty()) {
    if (!refusals.empty()) ShowRequest(DeleteTitle, refusals.substr(2), "Ok", "");
    return;
  }
  std::vector<std::string> names;
  for (const TDoomed& item : doomed) names.push_back(item.Name);
  // Any answer other than 1 leaves everything in place.
  if (ShowRequest(DeleteTitle, DeleteQuestion(names) + refusals, "OK", "Cancel") != 1) return;

  // A set, so each directory is reported once.
  std::set<std::string> changed;
  std::string failure;
  for (const TDoomed& item : doomed) {
    const platform::TrashResult result = platform::MoveToTrash(item.Path);
    if (!result.Ok) {
      // Only the first failure message is kept, and the remaining items are still tried.
      if (failure.empty()) failure = result.Message;
      continue;
    }
    changed.insert(item.Dir);
    // An info file is moved only after its item has gone.
    const std::string info = platform::ResolveInfoFile(item.Info);
    if (platform::FileExists(info)) {
      const platform::TrashResult infoResult = platform::MoveToTrash(info);
      if (!infoResult.Ok && failure.empty()) failure = infoResult.Message;
    }
  }
  for (const std::string& dir : changed) DirectoryChanged(dir);
  if (!changed.empty()) TrashChanged();
  // An item left out on the screen that went to the Trash leaves the screen too.
  if (!changed.empty()) LeftOutChanged();
  // Thrown after the notices, so windows show what did go.
  if (!failure.empty()) throw std::runtime_error(failure);
}

void AskEmptyTrash() {
  if (ShowRequest(EmptyTrashTitle, "Empty the Trash? Everything in it is deleted for good.", "OK",
                  "Cancel") != 1)
    return;
  const bool emptied = platform::EmptyTrash();
  // Told even on failure, since some items may have gone.
  TrashChanged();
  if (!emptied)
    throw std::runtime_error("Some items in the Trash could not be deleted.");
}

void DropOnTrash(TAPanel& source) {
  // Icons in the trash window are not deleted again; an icon without a parent has no selection to
  // take.
  if (InTrashWindow(source) || source.Parent() == nullptr) return;
  std::vector<TAPanel*> icons = SelectedIconPanels(*source.Parent());
  // A dragged icon that is not selected is added, so it goes even alone.
  if (std::find(icons.begin(), icons.end(), &source) == icons.end()) icons.push_back(&source);
  DeleteIcons(icons);
}
