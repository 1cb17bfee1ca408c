/*
 * Builds the desktop's popup menu and runs its basic commands. The constructor names the menu and
 * creates every item. It then turns the placeholders into commands when MENU=FULL is set. AddItem
 * hooks each new item to the menu's own draw and measure handlers, and AddCommand adds a click
 * that calls a member handler. Handlers act on FScreen, or on whatever form is active when they
 * run. Several of them keep handles that go null, because the message loop may free forms or the
 * screen meanwhile.
 */
#include "desktop/screen/ScreenMenu.h"

#include <string>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/info/Info.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/commands/OpenFile.h"
#include "desktop/commands/RenameCommand.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/dialogs/messagebox1.h"
#include "lookkit/Alerts.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/IconKind.h"
#include "lookkit/MenuItemDraw.h"
#include "platform/ProgramStart.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"

namespace {

// The pause, in milliseconds, before the demonstration flash.
constexpr int ScreenFlashDelayMs = 500;
// How long the demonstration alert stays, 15 seconds, matching the seconds its text promises.
constexpr int RecoverableAlertMs = 15000;

// The drawer window that is the application's active form, or nullptr.
TKsWindow* ActiveDrawer() { return dynamic_cast<TKsWindow*>(tk::App().ActiveForm()); }

}  // namespace

TScreenMenu::TScreenMenu(tk::Component* owner, TKSScreen& screen)
    : tk::PopupMenu(owner), FScreen(screen) {
  Name = "ksmenu";
  CreateItems();
  // This runs after CreateItems, so the placeholder items exist when the switch turns them into
  // commands.
  if (DesktopPrefs.FullMenu) EnableFullMenu();
}

tk::MenuItem* TScreenMenu::AddItem(tk::MenuItem& parent, const char* name, const char* caption,
                                   bool enabled) {
  auto* item = tk::New<tk::MenuItem>(this);
  item->Name = name;
  item->Caption = caption;
  item->Enabled = enabled;
  // Every item forwards to the same two handlers, including submenu entries, so the whole menu
  // shares one look.
  item->OnAdvancedDrawItem = [this](tk::MenuItem* sender, tk::Canvas& canvas, tk::Rect r,
                                    tk::TOwnerDrawState state) {
    drawitem(sender, canvas, r, state);
  };
  item->OnMeasureItem = [this](tk::MenuItem* sender, tk::Canvas& canvas, int& width,
                               int& height) { measureitem(sender, canvas, width, height); };
  parent.Add(item);
  return item;
}

tk::MenuItem* TScreenMenu::AddCommand(tk::MenuItem& parent, const char* name, const char* caption,
                                      void (TScreenMenu::*handler)(tk::MenuItem*)) {
  tk::MenuItem* item = AddItem(parent, name, caption, true);
  // The member pointer is called on this menu, with the chosen item passed through as sender.
  item->OnClick = [this, handler](tk::MenuItem* sender) { (this->*handler)(sender); };
  return item;
}

void TScreenMenu::CreateItems() {
  tk::MenuItem& root = Items();

  // Top-level items are added to the popup's root. Items under them make up the five submenus, in
  // the order they appear.
  Ciao1 = AddItem(root, "Ciao1", "Kestle", true);
  Backdrop1 = AddItem(*Ciao1, "Backdrop1", "Backdrop", false);
  Backdrop1->Checked = true;
  // The check column: the only item that shows a check mark.
  Backdrop1->HelpContext = 1;
  Executecommand1 =
      AddCommand(*Ciao1, "Executecommand1", "Execute command ...", &TScreenMenu::Executecommand1Click);
  Redrawall1 = AddCommand(*Ciao1, "Redrawall1", "Redraw All", &TScreenMenu::Redrawall1Click);
  UpdateAll1 = AddCommand(*Ciao1, "UpdateAll1", "Update All", &TScreenMenu::UpdateAll1Click);
  LastMessage1 = AddItem(*Ciao1, "LastMessage1", "Last Message", false);
  About1 = AddCommand(*Ciao1, "About1", "About...", &TScreenMenu::About1Click);
  Quit1 = AddCommand(*Ciao1, "Quit1", "Quit", &TScreenMenu::Quit1Click);

  by1 = AddItem(root, "by1", "Window", true);
  NewDrawer1 = AddItem(*by1, "NewDrawer1", "New Drawer", false);
  OpenParent1 = AddItem(*by1, "OpenParent1", "Open Parent", false);
  Close1 = AddCommand(*by1, "Close1", "Close", &TScreenMenu::Close1Click);
  Update1 = AddCommand(*by1, "Update1", "Update", &TScreenMenu::Update1Click);
  SelectContents1 = AddCommand(*by1, "SelectContents1", "Select Contents",
                               &TScreenMenu::SelectContents1Click);
  CleanUp1 = AddItem(*by1, "CleanUp1", "Clean Up", false);
  Snapshot1 = AddItem(*by1, "Snapshot1", "Snapshot", false);
  // These children are enabled but get no click handler here, under a parent that is disabled.
  AddItem(*Snapshot1, "Window1", "Window", true);
  AddItem(*Snapshot1, "All1", "All", true);
  Show1 = AddItem(*by1, "Show1", "Show", false);
  AddItem(*Show1, "OnlyIcons1", "Only Icons", true);
  AddItem(*Show1, "AllFile1", "All Files", true);
  ViewBy1 = AddItem(*by1, "ViewBy1", "View By", false);
  AddItem(*ViewBy1, "Icon1", "Icon", true);
  AddItem(*ViewBy1, "Name1", "Name", true);
  AddItem(*ViewBy1, "Date1", "Date", true);
  AddItem(*ViewBy1, "Size1", "Size", true);

  me1 = AddItem(root, "me1", "Icons", true);
  Open1 = AddCommand(*me1, "Open1", "Open", &TScreenMenu::Open1Click);
  Copy1 = AddItem(*me1, "Copy1", "Copy", false);
  Rename1 = AddCommand(*me1, "Rename1", "Rename...", &TScreenMenu::Rename1Click);
  Information1 =
      AddCommand(*me1, "Information1", "Information...", &TScreenMenu::Information1Click);
  Snapshot2 = AddItem(*me1, "Snapshot2", "Snapshot", false);
  UnSnapshot1 = AddItem(*me1, "UnSnapshot1", "UnSnapshot", false);
  LeaveOut1 = AddItem(*me1, "LeaveOut1", "Leave Out", false);
  PutAway1 = AddItem(*me1, "PutAway1", "Put Away", false);
  N1 = AddItem(*me1, "N1", "-", false);
  Delete1 = AddItem(*me1, "Delete1", "Delete...", false);
  FormatDisk1 = AddItem(*me1, "FormatDisk1", "Format Disk...", false);
  EmptyTrash1 = AddItem(*me1, "EmptyTrash1", "Empty Trash", false);

  Tools1 = AddItem(root, "Tools1", "Tools", true);
  ResetKS1 = AddCommand(*Tools1, "ResetKS1", "ResetKS", &TScreenMenu::ResetKS1Click);

  Demo1 = AddItem(root, "Demo1", "Demos", true);
  Screenflash1 =
      AddCommand(*Demo1, "Screenflash1", "Screen flash", &TScreenMenu::Screenflash1Click);
  Recoverablealert1 = AddCommand(*Demo1, "Recoverablealert1", "Recoverable alert",
                                 &TScreenMenu::Recoverablealert1Click);
}

void TScreenMenu::drawitem(tk::MenuItem* Sender, tk::Canvas& ACanvas, tk::Rect ARect,
                           tk::TOwnerDrawState State) {
  // Drawing happens on a separate bitmap of the item's size, at 0,0, and is then copied to ARect.
  // The canvas font is copied because the new bitmap's canvas does not carry the menu's font.
  tk::Bitmap picture(ARect.Width(), ARect.Height());
  tk::Canvas& canvas = picture.Canvas();
  canvas.Font = ACanvas.Font;
  DrawMenuItem(*Sender, canvas, {0, 0, picture.Width(), picture.Height()}, State);
  ACanvas.Draw(ARect.Left, ARect.Top, picture);
}

void TScreenMenu::measureitem(tk::MenuItem*, tk::Canvas&, int& Width, int& Height) {
  // The amounts are added to the size the toolkit measured, so a 80x14 text becomes 95x18.
  Width += 15;
  Height += 4;
}

void TScreenMenu::Executecommand1Click(tk::MenuItem*) {
  std::string command;
  // The command starts only when the dialog is confirmed. The whole line, arguments included, is
  // handed over as one string.
  if (ReadString("Command : ", "Enter Command and its Arguments", "Execute a File", command))
    platform::StartProgram(command);
}

void TScreenMenu::Redrawall1Click(tk::MenuItem*) {
  const std::vector<tk::Form*> forms = tk::App().Forms();
  // Get() is checked, so a form freed while an earlier one repaints is skipped instead of touched.
  const std::vector<tk::Ref<tk::Form>> alive(forms.begin(), forms.end());
  for (const tk::Ref<tk::Form>& form : alive)
    if (tk::Form* f = form.Get()) f->Repaint();
}

void TScreenMenu::UpdateAll1Click(tk::MenuItem*) {
  // The screen goes first, then each form that is a drawer window. Any other form is left alone.
  FScreen.Update();
  for (tk::Form* form : tk::App().Forms())
    if (auto* window = dynamic_cast<TKsWindow*>(form)) window->Update();
}

void TScreenMenu::About1Click(tk::MenuItem*) { ShowAbout(); }

void TScreenMenu::Quit1Click(tk::MenuItem*) {
  // The question runs the loop, in which the screen may be rebuilt.
  const tk::Ref<TKSScreen> screen(&FScreen);
  if (!AskQuit()) return;
  // Terminate is called even when the screen was freed during the question.
  if (TKSScreen* alive = screen.Get()) alive->Release();
  tk::App().Terminate();
}

void TScreenMenu::Close1Click(tk::MenuItem*) {
  // ActiveDrawer is null when the screen or any other non-drawer form is active.
  if (TKsWindow* window = ActiveDrawer()) window->Close();
}

void TScreenMenu::Update1Click(tk::MenuItem*) {
  if (TKsWindow* window = ActiveDrawer()) RefreshDrawerWindow(*window);
}

void TScreenMenu::SelectContents1Click(tk::MenuItem*) { FScreen.SelectContents1Click(&FScreen); }

void TScreenMenu::Open1Click(tk::MenuItem*) { OpenSelectedIcons(FScreen); }

void TScreenMenu::Rename1Click(tk::MenuItem*) {
  if (TKsWindow* window = ActiveDrawer()) {
    // Inside a drawer window, every selected icon is renamed as a file or drawer.
    RenameIcons(SelectedIconPanels(*window->ScrollBox1), TRenameKind::FilesAndDrawers);
    return;
  }
  // Files and drawers left out on the screen are renamed as files, never as volume labels.
  std::vector<TAPanel*> volumes;
  std::vector<TAPanel*> leftOut;
  // Selected screen icons are split by IsVolume, so volumes keep label renaming and left-out items
  // are renamed on disk.
  for (TAPanel* icon : SelectedIconPanels(*FScreen.ScrollBox1))
    (icon->IsVolume ? volumes : leftOut).push_back(icon);
  RenameIcons(volumes, TRenameKind::Volumes);
  RenameIcons(leftOut, TRenameKind::FilesAndDrawers);
}

void TScreenMenu::Information1Click(tk::MenuItem*) {
  // A volume is excluded by the IconKind of its caption, not by IsVolume as in Rename1Click.
  TAPanel* icon = SelectedIcon();
  // The Trash icon names no item; an item in the trash keeps its info file as it went there.
  if (icon != nullptr && IconKind(icon->Caption()) != "VOLUME" && !IsTrashIcon(*icon) &&
      !InTrashWindow(*icon))
    ShowInformation(*icon);
}

void TScreenMenu::ResetKS1Click(tk::MenuItem*) {
  // The rebuild frees this menu and the screen; it runs once this handler has returned.
  tk::App().Post([] { SendDesktopRebuild(); });
}

void TScreenMenu::Screenflash1Click(tk::MenuItem*) {
  tk::App().Sleep(ScreenFlashDelayMs);
  FlashScreen();
}

void TScreenMenu::Recoverablealert1Click(tk::MenuItem*) {
  // The text and duration are the shared constants, so the message and timeout stay in step.
  ShowAlert(RecoverableAlertText, RecoverableAlertMs);
}
