// The full menu: with MENU=FULL in the desktop's switches, the placeholders of the screen menu
// become commands. "Backdrop" and "Format Disk..." stay as they are: a desktop shell has no
// backdrop to switch and formats nothing.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/commands/DeleteCommand.h"
#include "desktop/commands/DrawerCommands.h"
#include "desktop/icons/IconCleanUp.h"
#include "desktop/commands/IconCopy.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/dialogs/LastMessage.h"
#include "desktop/screen/LeftOut.h"
#include "desktop/commands/RenameCommand.h"
#include "desktop/screen/ScreenMenu.h"
#include "desktop/commands/Snapshot.h"
#include "toolkit/Application.h"

namespace {

// The drawer window that is the application's active form, or nullptr.
TKsWindow* ActiveDrawer() { return dynamic_cast<TKsWindow*>(tk::App().ActiveForm()); }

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

void Enable(tk::MenuItem& item, std::function<void()> command) {
  item.Enabled = true;
  item.OnClick = [command = std::move(command)](tk::MenuItem*) { command(); };
}

// A command that changes what a drawer holds or shows: nothing while a trash window is active.
void EnableOutsideTrash(tk::MenuItem& item, std::function<void()> command) {
  Enable(item, [command = std::move(command)] {
    if (!TrashActive()) command();
  });
}

tk::MenuItem& Child(tk::MenuItem& parent, const char* name) {
  for (tk::MenuItem* item : parent.Items())
    if (item->Name == name) return *item;
  throw std::logic_error(std::string("no menu item ") + name);
}

}  // namespace

void TScreenMenu::EnableFullMenu() {
  TKSScreen& screen = FScreen;
  Enable(*LastMessage1, [] { ShowLastMessage(); });

  EnableOutsideTrash(*NewDrawer1, [] {
    if (TKsWindow* window = ActiveDrawer()) NewDrawer(*window);
  });
  EnableOutsideTrash(*OpenParent1, [&screen] {
    if (TKsWindow* window = ActiveDrawer()) OpenParent(screen, *window);
  });
  EnableOutsideTrash(*CleanUp1, [&screen] {
    // A list is always in its order.
    if (TKsWindow* window = ActiveDrawer(); window != nullptr && window->ViewBy != TViewBy::Icon) return;
    CleanUpIcons(ActiveArea(screen));
  });
  Snapshot1->Enabled = true;
  EnableOutsideTrash(Child(*Snapshot1, "Window1"), [&screen] {
    if (TKsWindow* window = ActiveDrawer())
      SnapshotWindow(*window);
    else
      SnapshotScreen(screen);
  });
  Enable(Child(*Snapshot1, "All1"), [&screen] { SnapshotAll(screen); });
  Show1->Enabled = true;
  EnableOutsideTrash(Child(*Show1, "OnlyIcons1"), [] {
    if (TKsWindow* window = ActiveDrawer()) ShowOnlyIcons(*window, true);
  });
  EnableOutsideTrash(Child(*Show1, "AllFile1"), [] {
    if (TKsWindow* window = ActiveDrawer()) ShowOnlyIcons(*window, false);
  });

  ViewBy1->Enabled = true;
  struct TViewItem {
    const char* Name;
    TViewBy ViewBy;
  };
  for (const TViewItem item : {TViewItem{"Icon1", TViewBy::Icon}, TViewItem{"Name1", TViewBy::Name},
                               TViewItem{"Date1", TViewBy::Date}, TViewItem{"Size1", TViewBy::Size}})
    EnableOutsideTrash(Child(*ViewBy1, item.Name), [viewBy = item.ViewBy] {
      if (TKsWindow* window = ActiveDrawer()) SetViewBy(*window, viewBy);
    });

  EnableOutsideTrash(*Copy1, [] {
    if (TKsWindow* window = ActiveDrawer()) CopyIconsInPlace(SelectedIconPanels(*window->ScrollBox1));
  });
  EnableOutsideTrash(*Snapshot2, [&screen] { SnapshotIcons(PlacedSelection(screen)); });
  EnableOutsideTrash(*Delete1, [&screen] {
    DeleteIcons(SelectedIconPanels(ActiveArea(screen)));
  });
  Enable(*EmptyTrash1, [] { AskEmptyTrash(); });
  EnableOutsideTrash(*LeaveOut1, [&screen] {
    if (TKsWindow* window = ActiveDrawer()) LeaveOut(screen, SelectedIconPanels(*window->ScrollBox1));
  });
  Enable(*PutAway1, [&screen] { PutAway(screen, SelectedIconPanels(*screen.ScrollBox1)); });
  EnableOutsideTrash(*UnSnapshot1, [&screen] { UnSnapshotIcons(PlacedSelection(screen)); });
}
