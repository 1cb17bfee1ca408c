/*
 * Duplicates each item in its own directory through ShellCopy, copies its info file along and
 * places the copy beside the original. The refreshes come after all the copying, each directory
 * once, and the first failure is raised only after them.
 */
#include "desktop/commands/IconCopy.h"

#include <set>
#include <stdexcept>
#include <string>

#include "desktop/base/PathEnds.h"
#include "desktop/commands/CopyPlace.h"
#include "desktop/commands/DrawerCommands.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/info/InfoFile.h"
#include "platform/Paths.h"
#include "platform/ShellCopy.h"
#include "toolkit/Component.h"

void CopyIconsInPlace(const std::vector<TAPanel*>& icons) {
  // Refreshing frees the icons: take what is needed from them first.
  struct TItem {
    std::string Dir;
    std::string Path;
  };
  std::vector<TItem> items;
  for (const TAPanel* icon : icons) {
    if (icon->IsVolume || icon->IconDir.empty()) continue;
    std::string name = icon->Caption();
    if (!name.empty() && name.back() == '\\') name.pop_back();
    // A drawer's trailing backslash is removed so that the path is the directory plus the bare
    // name.
    items.push_back({icon->IconDir, WithTrailingBackslash(icon->IconDir) + name});
  }
  std::set<std::string> changed;
  std::string failure;
  TCopyPlacer placer;
  for (const TItem& item : items) {
    const platform::CopyResult result = platform::ShellCopy(item.Path, item.Dir);
    if (!result.Ok) {
      failure = result.Message;
      // The first failure stops the loop; copies made before it stay, and their directories are
      // still refreshed before the throw.
      break;
    }
    changed.insert(item.Dir);
    CopyInfoFileAlong(item.Path, result.Target);
    placer.PlaceBeside(item.Path, result.Target);
  }
  for (const std::string& dir : changed) DirectoryChanged(dir);
  if (!failure.empty()) throw std::runtime_error(failure);
}
