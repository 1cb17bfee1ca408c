#include "desktop/screen/ScreenCopy.h"

#include "desktop/drawer/DrawerWindows.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/base/PathEnds.h"
#include "desktop/commands/CopyPlace.h"
#include "desktop/commands/MoveItems.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/IconSelection.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "toolkit/Application.h"

namespace {

// Whether rows of a trash window are selected: what lies in the trash goes back by "Put Away",
// which takes its trash info file along; a drop copies it out and leaves it there.
bool TrashRowsSelected() {
  for (const TKsWindow* window : AllDrawerWindows())
    if (window->ShowsTrash && window->ScrollBox1 != nullptr &&
        !SelectedIconPanels(*window->ScrollBox1).empty())
      return true;
  return false;
}

}  // namespace

std::string CopyDestination(const TKSScreen& Screen, const tk::Control& Target) {
  // Nothing is copied into the trash: what goes there is deleted, with its info file.
  if (&Target == Screen.ScrollBox1 || InTrashWindow(Target) || IsTrashIcon(Target)) return {};
  const tk::Form* window = Target.ParentForm();
  if (dynamic_cast<const TAPanel*>(&Target) == nullptr)
    return window == nullptr ? std::string() : WithTrailingBackslash(window->Hint);
  // A volume on the screen names its root; a drawer left out there lies in its own directory.
  if (Target.Parent() == Screen.ScrollBox1) {
    const auto& icon = static_cast<const TAPanel&>(Target);
    if (icon.IsVolume) return WithTrailingBackslash(icon.Caption());
    if (icon.IconDir.empty()) return {};
    return WithTrailingBackslash(icon.IconDir) + WithoutTrailingBackslash(icon.Caption()) + "\\";
  }
  if (window == nullptr) return {};
  return WithTrailingBackslash(window->Hint) + WithoutTrailingBackslash(Target.Caption()) + "\\";
}

std::vector<std::string> SelectedDrawerItems() {
  std::vector<std::string> items;
  for (const TKsWindow* window : AllDrawerWindows()) {
    if (window->ScrollBox1 == nullptr) continue;
    const std::string dir = WithTrailingBackslash(window->Hint);
    for (tk::Control* control : window->ScrollBox1->Controls()) {
      // Only icons: a panel that is no icon (the fill's spacer) names no item of the directory.
      const auto* icon = dynamic_cast<const TAPanel*>(control);
      // A row of the trash names its item in its own trash's directory.
      if (icon != nullptr && icon->IsIcon && icon->Selected)
        items.push_back((icon->IconDir.empty() ? dir : WithTrailingBackslash(icon->IconDir)) +
                        WithoutTrailingBackslash(icon->Caption()));
    }
  }
  return items;
}

void TKSScreen::DoCopy(tk::Control* Target, tk::Control*) {
  if (Target == nullptr) return;
  const std::vector<std::string> items = SelectedDrawerItems();
  const std::string destination = CopyDestination(*this, *Target);
  if (destination.empty() || items.empty()) return;
  if (DesktopPrefs.FullMenu && tk::App().KeyState(tk::VK_SHIFT) && !TrashRowsSelected()) {
    MoveItems(items, destination, this);
    return;
  }
  TCopyPlacer placer;
  CopyWithProgress(items, destination, this, TCopyFailures::EachAtOnce,
                   [&placer](const std::string& item, const std::string& copy) {
                     placer.PlaceBeside(item, copy);
                   });
}
