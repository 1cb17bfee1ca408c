#pragma once

#include <functional>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/Geometry.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"

class TKSScreen;

// The desktop's one menu, opened by a right press on the screen and on every drawer window:
// the menus "Kestle", "Window", "Icons", "Tools" and "Demos" as one popup, every item drawn in
// the menu look of the preferences. Many entries are disabled placeholders; nothing enables
// them later, unless the desktop's switch MENU=FULL makes them commands when the menu is made.
//
// The items belong to the menu and carry its names ("Open1", "Backdrop1", ...). Each command
// item runs an entry of the screen's command table named by its caption ("Open"), or for an
// item of a submenu by the submenu's and its own ("Snapshot > Window"); the keys run the same
// entries. The commands act on the screen the menu belongs to and on the application's active
// form at the time of the command.
class TScreenMenu : public tk::PopupMenu {
 public:
  TScreenMenu(tk::Component* owner, TKSScreen& screen);

  // "Kestle"
  tk::MenuItem* Ciao1 = nullptr;
  tk::MenuItem* Backdrop1 = nullptr;
  tk::MenuItem* Executecommand1 = nullptr;
  tk::MenuItem* Redrawall1 = nullptr;
  tk::MenuItem* UpdateAll1 = nullptr;
  tk::MenuItem* LastMessage1 = nullptr;
  tk::MenuItem* About1 = nullptr;
  tk::MenuItem* Quit1 = nullptr;
  // "Window"
  tk::MenuItem* by1 = nullptr;
  tk::MenuItem* NewDrawer1 = nullptr;
  tk::MenuItem* OpenParent1 = nullptr;
  tk::MenuItem* Close1 = nullptr;
  tk::MenuItem* Update1 = nullptr;
  tk::MenuItem* SelectContents1 = nullptr;
  tk::MenuItem* CleanUp1 = nullptr;
  tk::MenuItem* Snapshot1 = nullptr;
  tk::MenuItem* Show1 = nullptr;
  tk::MenuItem* ViewBy1 = nullptr;
  // "Icons"
  tk::MenuItem* me1 = nullptr;
  tk::MenuItem* Open1 = nullptr;
  tk::MenuItem* OpenWith1 = nullptr;  // with MENU=FULL only
  tk::MenuItem* Copy1 = nullptr;
  tk::MenuItem* Rename1 = nullptr;
  tk::MenuItem* Information1 = nullptr;
  tk::MenuItem* Snapshot2 = nullptr;
  tk::MenuItem* UnSnapshot1 = nullptr;
  tk::MenuItem* LeaveOut1 = nullptr;
  tk::MenuItem* PutAway1 = nullptr;
  tk::MenuItem* N1 = nullptr;
  tk::MenuItem* Delete1 = nullptr;
  tk::MenuItem* FormatDisk1 = nullptr;
  tk::MenuItem* Eject1 = nullptr;  // with MENU=FULL only
  tk::MenuItem* EmptyTrash1 = nullptr;
  // "Tools"
  tk::MenuItem* Tools1 = nullptr;
  tk::MenuItem* ResetKS1 = nullptr;
  // "Programs", with MENU=FULL only: made again from the installed applications each time the
  // menu opens.
  tk::MenuItem* Programs1 = nullptr;
  // "Demos"
  tk::MenuItem* Demo1 = nullptr;
  tk::MenuItem* Screenflash1 = nullptr;
  tk::MenuItem* Recoverablealert1 = nullptr;

  // Every item is drawn by DrawMenuItem on a bitmap of its own size, which is then copied to
  // the item's place.
  void drawitem(tk::MenuItem* Sender, tk::Canvas& ACanvas, tk::Rect ARect,
                tk::TOwnerDrawState State);
  // Every item is 15 pixels wider and 4 taller than its text would make it.
  void measureitem(tk::MenuItem* Sender, tk::Canvas& ACanvas, int& Width, int& Height);

  // Asks for a command line and starts it.
  void Executecommand1Click(tk::MenuItem* Sender);
  // Repaints every form at once, hidden ones included.
  void Redrawall1Click(tk::MenuItem* Sender);
  // Carries out the repaints pending on the screen and on every drawer window.
  void UpdateAll1Click(tk::MenuItem* Sender);
  void About1Click(tk::MenuItem* Sender);
  // After the quit question's "OK" the screen is released and the program ends.
  void Quit1Click(tk::MenuItem* Sender);
  // Hides the active drawer window; nothing when the active form is none.
  void Close1Click(tk::MenuItem* Sender);
  // Builds the icons of the active drawer window again from its directory.
  void Update1Click(tk::MenuItem* Sender);
  void SelectContents1Click(tk::MenuItem* Sender);
  void Open1Click(tk::MenuItem* Sender);
  // Renames the selected icons of the active drawer window, or the labels of the volumes
  // selected on the screen when no drawer window is the active form.
  void Rename1Click(tk::MenuItem* Sender);
  // The Information dialog of the last selected icon of the active container; nothing for a
  // volume or when nothing is selected.
  void Information1Click(tk::MenuItem* Sender);
  // Rebuilds the desktop once this command's handling has returned: every form is freed, this
  // menu included, and the screen is made anew.
  void ResetKS1Click(tk::MenuItem* Sender);
  // Waits 500 ms without handling messages, then flashes the screen.
  void Screenflash1Click(tk::MenuItem* Sender);
  void Recoverablealert1Click(tk::MenuItem* Sender);

 private:
  // A new item of parent (the menu itself for the five menus), drawn and measured by the menu.
  tk::MenuItem* AddItem(tk::MenuItem& parent, const char* name, const char* caption,
                        bool enabled);
  // A new item that runs handler when chosen.
  tk::MenuItem* AddCommand(tk::MenuItem& parent, const char* name, const char* caption,
                           void (TScreenMenu::*handler)(tk::MenuItem*));
  // Enables item and makes it run command, through the screen's command table.
  void Bind(tk::MenuItem& item, std::function<void()> command);
  void CreateItems();
  // With the switch MENU=FULL the placeholders become commands (ScreenMenuFull.cpp).
  void EnableFullMenu();
  // Fills "Programs" with a submenu per main category of the installed applications.
  void FillPrograms();

  TKSScreen& FScreen;
};

// The message the "Recoverable alert" demonstration shows for up to 15 seconds.
inline constexpr const char* RecoverableAlertText =
    "This is a recoverable alert.  Press left mouse button or wait 15 seconds";
