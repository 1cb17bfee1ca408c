/*
 * Carries out the drawer-window commands: proposing and making a new drawer, opening a window on
 * the parent directory, and changing what a window lists and how. NewDrawer proposes a name with
 * FreeDrawerName, checks the typed name, makes the directory and then calls DirectoryChanged so
 * that the windows on it follow. OpenParent builds a short-lived icon that describes the parent
 * and gives it to the screen to open. ShowOnlyIcons and SetViewBy set a field of the window before
 * RefreshDrawerWindow rebuilds it, so that the rebuild sees the new setting.
 */
#include "desktop/commands/DrawerCommands.h"

#include <vector>

#include "desktop/base/PathEnds.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/dialogs/messagebox1.h"
#include "desktop/icons/uCommon.h"
#include "platform/MakeDirectory.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"

namespace {

bool IsDriveRoot(std::string_view dir) {
  // Accepts "C:" and "C:\" alike, so callers can test a path with or without its trailing
  // backslash.
  return dir.size() >= 2 && dir.size() <= 3 && dir[1] == ':';
}

bool Exists(const std::string& path) {
  return platform::FileExists(path) || platform::DirectoryExists(path);
}

}  // namespace

std::string FreeDrawerName(std::string_view dir) {
  const std::string base = WithTrailingBackslash(std::string(dir));
  // The loop has no upper bound and stops at the first free number: with Unnamed1 and Unnamed2
  // present it returns "Unnamed3".
  for (int n = 1;; ++n) {
    std::string name = "Unnamed" + std::to_string(n);
    if (!Exists(base + name)) return name;
  }
}

std::string NameTakenText(std::string_view name) {
  return "The name '" + std::string(name) + "' is already taken.";
}

void NewDrawer(TKsWindow& window) {
  const std::string dir = window.Hint;
  std::string name = FreeDrawerName(dir);
  if (!ReadString("Name : ", "Enter a name for the new drawer", "New Drawer", name)) return;
  while (!name.empty() && name.back() == '\\') name.pop_back();
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string::npos)
    return;
  const std::string path = WithTrailingBackslash(dir) + name;
  // Exists looks for files as well as directories, so a file of that name refuses the drawer too.
  if (Exists(path)) {
    ShowRequest("New Drawer", NameTakenText(name), "Ok", "");
    return;
  }
  if (!platform::MakeDirectory(path)) {
    ShowRequest("New Drawer", "The drawer '" + name + "' could not be made.", "Ok", "");
    return;
  }
  DirectoryChanged(dir);
}

TKsWindow* OpenParent(TCommandScreen& screen, TKsWindow& window) {
  std::string dir = window.Hint;
  while (!dir.empty() && dir.back() == '\\' && !IsDriveRoot(dir)) dir.pop_back();
  // At a drive root the loop keeps the backslash and stops, so a volume's root has no parent to
  // open.
  if (dir.empty() || IsDriveRoot(dir)) return nullptr;
  const size_t cut = dir.rfind('\\');
  if (cut == std::string::npos) return nullptr;
  const std::string parent = dir.substr(0, cut);
  // The parent is opened as its icon would open it: a volume by its root, a drawer by name.
  tk::Owned<TAPanel> icon = tk::Make<TAPanel>();
  if (IsDriveRoot(parent)) {
    icon->IsVolume = true;
    icon->SetCaption(parent.substr(0, 2) + "\\");
  } else {
    const size_t up = parent.rfind('\\');
    if (up == std::string::npos) return nullptr;
    std::string dir = parent.substr(0, up);
    if (IsDriveRoot(dir + "\\")) dir += "\\";
    icon->IconDir = std::move(dir);
    icon->SetCaption(parent.substr(up + 1) + "\\");
  }
  // The icon is owned here and freed on return; it only tells the screen which window to open.
  TKsWindow* opened = screen.OpenDrawerWindow(*icon);
  screen.DeselectAllIcons();
  return opened;
}

void ShowOnlyIcons(TKsWindow& window, bool onlyIcons) {
  window.FillFlags = onlyIcons ? fiaOnlyIcons : 0;
  RefreshDrawerWindow(window);
}

void SetViewBy(TKsWindow& window, TViewBy viewBy) {
  window.ViewBy = viewBy;
  // A new sort key always starts in normal order, never reversed.
  window.ListReversed = false;
  RefreshDrawerWindow(window);
}
