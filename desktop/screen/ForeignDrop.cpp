#include "desktop/screen/ForeignDrop.h"

#include <string>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/commands/CopyPlace.h"
#include "desktop/commands/MoveItems.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/screen/ScreenCopy.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"

namespace {

// What a drop at (x, y) of the area copies into: a drawer or volume icon there, else the area.
tk::Control& DropTarget(tk::Control& area, int x, int y) {
  auto* container = dynamic_cast<tk::WinControl*>(&area);
  tk::Control* c = container != nullptr ? container->ControlAtPos({x, y}, false) : nullptr;
  auto* icon = dynamic_cast<TAPanel*>(c);
  if (icon != nullptr && icon->IsIcon && icon->Caption().ends_with('\\')) return *icon;
  return area;
}

std::string Destination(tk::Control& target) {
  return KSScreen == nullptr ? std::string() : CopyDestination(*KSScreen, target);
}

void Take(const std::vector<std::string>& files, const std::string& destination,
          tk::FileDropAction action) {
  // Another program's list may name any number of items that are not there: their failures
  // come in one message.
  if (KSScreen == nullptr || destination.empty()) return;
  if (DesktopPrefs.FullMenu && action == tk::FileDropAction::Move) {
    MoveItems(files, destination, KSScreen, TCopyFailures::Gathered);
    return;
  }
  TCopyPlacer placer;
  CopyWithProgress(files, destination, KSScreen, TCopyFailures::Gathered,
                   [&placer](const std::string& item, const std::string& copy) {
                     placer.PlaceBeside(item, copy);
                   });
  // The copies show at once, as those of our own drops do.
  if (DesktopPrefs.FullMenu) DirectoryChanged(destination);
}

}  // namespace

void TakeForeignFiles(TScrollBoxNew& area) {
  area.OnFilesOver = [](tk::Control* sender, int x, int y, bool& accept) {
    accept = !Destination(DropTarget(*sender, x, y)).empty();
  };
  area.OnFilesDrop = [](tk::Control* sender, const std::vector<std::string>& files, int x, int y,
                        tk::FileDropAction action) {
    Take(files, Destination(DropTarget(*sender, x, y)), action);
  };
}

void TakeForeignFiles(tk::Form& window, TScrollBoxNew& area) {
  TakeForeignFiles(area);
  const tk::Ref<TScrollBoxNew> icons(&area);
  window.OnFilesOver = [icons](tk::Control*, int, int, bool& accept) {
    accept = icons && !Destination(*icons.Get()).empty();
  };
  window.OnFilesDrop = [icons](tk::Control*, const std::vector<std::string>& files, int, int,
                               tk::FileDropAction action) {
    if (icons) Take(files, Destination(*icons.Get()), action);
  };
}

void OfferFilesToOtherPrograms() {
  // Moves are the full menu's; without it every drop copies, as within the desktop.
  tk::App().Backend().AllowFileMoves(DesktopPrefs.FullMenu);
  tk::App().DragManager().FilesOfSource = [](tk::Control*) {
    std::vector<std::string> files;
    for (const std::string& item : SelectedDrawerItems())
      if (std::string host = platform::HostPath(item); !host.empty()) files.push_back(std::move(host));
    return files;
  };
}
