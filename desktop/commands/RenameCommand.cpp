#include "desktop/commands/RenameCommand.h"

#include <optional>
#include <string>
#include <string_view>

#include "desktop/base/PathEnds.h"
#include "desktop/base/AnswerGrace.h"
#include "desktop/info/InfoFile.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "desktop/dialogs/execute1.h"
#include "platform/BackgroundCall.h"
#include "platform/DirListing.h"
#include "platform/FileRename.h"
#include "platform/HostQueries.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"
#include "toolkit/Component.h"

namespace {

// Asks the rename question; true with a new name when the user gave one.
bool AskNewName(const std::string& current, std::string& answer) {
  answer = current;
  return ReadString("New Name", "Enter a new name for '" + current + "' .", "Rename", answer);
}

// A typed name that stays a name inside its directory: a separator or a dot name would move
// the item elsewhere or aim at the directory itself.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/") == std::string_view::npos;
}

void RenameVolume(const std::string& caption) {
  const std::string root = WithTrailingBackslash(WithoutTrailingBackslashes(caption));
  // A volume whose server has gone away is asked a short while only: the command stops with
  // an error instead of holding the desktop.
  if (!platform::SetCurrentDirWithin(root, AnswerGraceMs))
    throw platform::EInOutError("Cannot open drive \"" + root + "\"");
  // The thread asks by the drive's mapping, taken here: the drive map may be reloaded while
  // the question is out, and a question given up on may still be answered long after.
  const std::optional<platform::VolumeRef> volume = platform::MappedVolume(root);
  if (!volume) throw platform::EInOutError("Cannot open drive \"" + root + "\"");
  platform::BackgroundCall<std::string> asked([volume = *volume] { return platform::ProbeVolumeLabel(volume); });
  if (!asked.WaitFor(AnswerGraceMs)) throw platform::EInOutError(root + " does not answer");
  const std::string label = asked.Take();
  std::string answer;
  if (!AskNewName(label, answer) || answer == label) return;
  platform::SetVolumeLabel(root, answer);
}

// The info file of from is renamed after to's, keeping the spelling of its suffix, unless to
// already has one.
void RenameInfoFile(const std::string& from, const std::string& to) {
  const std::string oldInfo = platform::ResolveInfoFile(InfoFileName(from));
  if (!platform::FileExists(oldInfo)) return;
  if (platform::FileExists(platform::ResolveInfoFile(InfoFileName(to)))) return;
  const std::string suffix = oldInfo.substr(oldInfo.size() - InfoSuffix.size());
  platform::RenameFile(oldInfo, WithoutTrailingBackslashes(to) + suffix);
}

void RenameItem(const std::string& iconDir, const std::string& caption) {
  const std::string dir = WithTrailingBackslash(iconDir);
  const std::string name = WithoutTrailingBackslashes(caption);
  std::string answer;
  if (!AskNewName(name, answer)) return;
  const std::string newName = WithoutTrailingBackslashes(answer);
  if (newName == name || !IsPlainName(newName)) return;
  const std::string from = dir + name;
  const std::string to = dir + newName;
  if (platform::RenameFile(from, to)) RenameInfoFile(from, to);
}

}  // namespace

void RenameIcons(const std::vector<TAPanel*>& Icons, TRenameKind Kind) {
  // Each question runs the message loop, in which an icon may be freed (a rebuild of the
  // desktop); the names are taken from the icons that are still there when their turn comes.
  std::vector<tk::Ref<TAPanel>> icons(Icons.begin(), Icons.end());
  for (const tk::Ref<TAPanel>& ref : icons) {
    const TAPanel* icon = ref.Get();
    // The Trash icon names no item, and what lies in the trash keeps the name it has there.
    if (icon == nullptr || IsTrashIcon(*icon) || InTrashWindow(*icon)) continue;
    if (Kind == TRenameKind::Volumes)
      RenameVolume(icon->Caption());
    else
      RenameItem(icon->IconDir, icon->Caption());
  }
}
