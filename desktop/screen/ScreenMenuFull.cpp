// The full menu: with MENU=FULL in the desktop's switches, the placeholders of the screen menu
// become commands. "Backdrop" and "Format Disk..." stay as they are: a desktop shell has no
// backdrop to switch and formats nothing. Added: "Open With..." after "Open", "Eject" after
// "Format Disk...", and the menu "Programs" after "Tools".

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/commands/DeleteCommand.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/commands/DrawerCommands.h"
#include "desktop/commands/FileClipboard.h"
#include "desktop/commands/RestoreCommand.h"
#include "desktop/icons/IconCleanUp.h"
#include "desktop/commands/IconCopy.h"
#include "desktop/commands/MediaCommands.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/dialogs/LastMessage.h"
#include "desktop/screen/LeftOut.h"
#include "desktop/icons/IconSelection.h"
#include "desktop/live/LiveMedia.h"
#include "desktop/screen/ScreenMenu.h"
#include "desktop/commands/Snapshot.h"
#include "desktop/commands/OpenWithCommand.h"
#include "desktop/screen/ProgramsMenu.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "toolkit/Application.h"

namespace {

// Whether the active form is a window on the trash, in which nothing is made or changed.
bool TrashActive() {
  const TKsWindow* window = ActiveDrawer();
  return window != nullptr && window->ShowsTrash;
}

// The icon area commands work on: the active drawer window's, else the screen's.
tk::WinControl& ActiveArea(TKSScreen& screen) {
  if (TKsWindow* window = ActiveDrawer()) return *window->ScrollBox1;
  return *screen.ScrollBox1;
}

// The selected icons of the active area whose places snapshots keep: on the screen only the
// volumes (left-out icons line up under them).
std::vector<TAPanel*> PlacedSelection(TKSScreen& screen) {
  std::vector<TAPanel*> icons = SelectedIconPanels(ActiveArea(screen));
  if (ActiveDrawer() == nullptr) std::erase_if(icons, [](const TAPanel* icon) { return !icon->IsVolume; });
  return icons;
}

tk::MenuItem& Child(tk::MenuItem& parent, const char* name) {
  for (tk::MenuItem* item : parent.Items())
    if (item->Name == name) return *item;
  throw std::logic_error(std::string("no menu item ") + name);
}

}  // namespace

void TScreenMenu::EnableFullMenu() {
  TKSScreen& screen = FScreen;
  const auto enable = [this](tk::MenuItem& item, std::function<void()> command) {
    Bind(item, std::move(command));
  };
  // A command that changes what a drawer holds or shows: nothing while a trash window is active.
  const auto enableOutsideTrash = [this](tk::MenuItem& item, std::function<void()> command) {
    Bind(item, [command = std::move(command)] {
      if (!TrashActive()) command();
    });
  };
  enable(*LastMessage1, [] { ShowLastMessage(); });

  enableOutsideTrash(*NewDrawer1, [] {
    if (TKsWindow* window = ActiveDrawer()) NewDrawer(*window);
  });
  enableOutsideTrash(*OpenParent1, [&screen] {
    if (TKsWindow* window = ActiveDrawer()) OpenParent(screen, *window);
  });
  enableOutsideTrash(*CleanUp1, [&screen] {
    // A list is always in its order.
    if (TKsWindow* window = ActiveDrawer(); window != nullptr && window->ViewBy != TViewBy::Icon) return;
    CleanUpIcons(ActiveArea(screen));
  });
  Snapshot1->Enabled = true;
  enableOutsideTrash(Child(*Snapshot1, "Window1"), [&screen] {
    if (TKsWindow* window = ActiveDrawer())
      SnapshotWindow(*window);
    else
      SnapshotScreen(screen);
  });
  enable(Child(*Snapshot1, "All1"), [&screen] { SnapshotAll(screen); });
  Show1->Enabled = true;
  enableOutsideTrash(Child(*Show1, "OnlyIcons1"), [] {
    if (TKsWindow* window = ActiveDrawer()) ShowOnlyIcons(*window, true);
  });
  enableOutsideTrash(Child(*Show1, "AllFile1"), [] {
    if (TKsWindow* window = ActiveDrawer()) ShowOnlyIcons(*window, false);
  });

  ViewBy1->Enabled = true;
  struct TViewItem {
    const char* Name;
    TViewBy ViewBy;
  };
  for (const TViewItem item : {TViewItem{"Icon1", TViewBy::Icon}, TViewItem{"Name1", TViewBy::Name},
                               TViewItem{"Date1", TViewBy::Date}, TViewItem{"Size1", TViewBy::Size}})
    enableOutsideTrash(Child(*ViewBy1, item.Name), [viewBy = item.ViewBy] {
      if (TKsWindow* window = ActiveDrawer()) SetViewBy(*window, viewBy);
    });

  OpenWith1 = AddItem(*me1, "OpenWith1", "Open With...", true);
  me1->Remove(OpenWith1);
  me1->Insert(Open1->MenuIndex() + 1, OpenWith1);
  enable(*OpenWith1, [] {
    // A file: drawers and volumes open into windows, and the Trash's items are not opened.
    TAPanel* icon = SelectedIcon();
    if (icon == nullptr || icon->Caption().find('\\') != std::string::npos || IsTrashIcon(*icon) ||
        InTrashWindow(*icon))
      return;
    std::string dir = icon->IconDir;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    OpenWithApplication(dir + icon->Caption());
  });

  Eject1 = AddItem(*me1, "Eject1", "Eject", true);
  me1->Remove(Eject1);
  me1->Insert(FormatDisk1->MenuIndex() + 1, Eject1);
  enable(*Eject1, [&screen] {
    // By name: an error box's loop may see the screen's icons made again meanwhile.
    std::vector<std::string> roots;
    for (const TAPanel* icon : SelectedIconPanels(*screen.ScrollBox1))
      if (icon->IsVolume) roots.push_back(icon->Caption());
    for (const std::string& root : roots)
      if (screen.LiveMedia != nullptr) EjectVolume(*screen.LiveMedia, root);
  });

  enableOutsideTrash(*Copy1, [] {
    if (TKsWindow* window = ActiveDrawer()) CopyIconsInPlace(SelectedIconPanels(*window->ScrollBox1));
  });
  enableOutsideTrash(*Snapshot2, [&screen] { SnapshotIcons(PlacedSelection(screen)); });
  enableOutsideTrash(*Delete1, [&screen] {
    DeleteIcons(SelectedIconPanels(ActiveArea(screen)));
  });
  enable(*EmptyTrash1, [] { AskEmptyTrash(); });
  // The clipboard, by keys alone.
  screen.Commands.Set(std::string(cmd::ClipboardCopy), [&screen] {
    PutIconsOnClipboard(SelectedIconPanels(ActiveArea(screen)), TClipboardAction::Copy);
  });
  // What is cut leaves a drawer: never the screen's volumes and left-out items, nor the trash.
  screen.Commands.Set(std::string(cmd::ClipboardCut), [] {
    if (TKsWindow* window = ActiveDrawer(); window != nullptr && !window->ShowsTrash)
      PutIconsOnClipboard(SelectedIconPanels(*window->ScrollBox1), TClipboardAction::Cut);
  });
  screen.Commands.Set(std::string(cmd::Paste), [&screen] {
    if (TKsWindow* window = ActiveDrawer()) PasteFiles(*window, &screen);
  });
  enableOutsideTrash(*LeaveOut1, [&screen] {
    if (TKsWindow* window = ActiveDrawer()) LeaveOut(screen, SelectedIconPanels(*window->ScrollBox1));
  });
  // In a trash window the selected items go back where they were deleted from.
  enable(*PutAway1, [&screen] {
    if (TrashActive())
      RestoreTrashRows(SelectedIconPanels(*ActiveDrawer()->ScrollBox1));
    else
      PutAway(screen, SelectedIconPanels(*screen.ScrollBox1));
  });
  enableOutsideTrash(*UnSnapshot1, [&screen] { UnSnapshotIcons(PlacedSelection(screen)); });

  Programs1 = AddItem(Items(), "Programs1", "Programs", true);
  Items().Remove(Programs1);
  Items().Insert(Tools1->MenuIndex() + 1, Programs1);
  // Entries installed or removed while the desktop runs show the next time the menu opens.
  OnPopup = [this](tk::PopupMenu*) { FillPrograms(); };
}

void TScreenMenu::FillPrograms() {
  while (Programs1->Count() > 0) {
    tk::MenuItem* old = Programs1->Item(0);
    Programs1->Remove(old);
    old->Free();
  }
  for (const TProgramGroup& group : GroupPrograms(platform::MenuApps())) {
    tk::MenuItem* submenu = AddItem(*Programs1, "", group.Caption.c_str(), true);
    for (const platform::AppEntry& app : group.Apps) {
      tk::MenuItem* item = AddItem(*submenu, "", app.Name.c_str(), true);
      item->OnClick = [id = app.Id](tk::MenuItem*) { StartProgramEntry(id); };
    }
  }
  Programs1->Enabled = Programs1->Count() > 0;
}
