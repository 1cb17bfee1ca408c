#pragma once

#include <memory>
#include <string>

#include "desktop/base/BasePath.h"
#include "desktop/commands/CommandScreen.h"
#include "desktop/drawer/DrawerHost.h"
#include "desktop/input/IconKeys.h"
#include "desktop/input/RubberBand.h"
#include "lookkit/APanel.h"
#include "lookkit/ImageCache.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/Panel.h"
#include "toolkit/PopupMenu.h"

class TKsWindow;
class TLiveDrawers;
class TLiveMedia;
class TLiveScreen;

// The screen: the desktop's main form. It covers the work area below every other window, shows
// a white title with the memory figures and, below it, one icon per volume. It owns the drawer
// windows, the gadget images every form of the desktop draws from, the image cache every icon
// shares, and the icon handlers every icon anywhere carries (selection and dragging in
// ScreenSelection.cpp, opening in ScreenOpen.cpp, the keyboard in IconKeys); it installs the
// handlers and the cache as the icon environment (IconEnvironment.h).
class TKSScreen : public tk::Form,
                  public TIconKeysHost,
                  public TDrawerHost,
                  public TCommandScreen {
 public:
  explicit TKSScreen(tk::Component* owner);
  ~TKSScreen() override;
  std::string ClassName() const override { return "TKSScreen"; }

  TAPanel* KSScreenTitle = nullptr;
  tk::Panel* ScreenTitlePanel = nullptr;
  TAPanel* APanel1 = nullptr;  // the depth gadget at the right end of the title
  TScrollBoxNew* ScrollBox1 = nullptr;
  tk::PopupMenu* ksmenu = nullptr;
  // The gadget images of the symbol set, for the screen and every drawer window.
  tk::ImageList mainiml;

  // Bitmaps of icon pictures by file path, shared by every icon on the screen and in drawer
  // windows; it lasts as long as the screen.
  std::shared_ptr<TImageCache> FImageCache;
  std::string FAvailMemText;
  std::string FTotalMemText;
  // With AUTOUPDATE=YES: what keeps the drawer windows in line with the disk; else nullptr.
  TLiveDrawers* LiveDrawers = nullptr;
  // With AUTOUPDATE=YES: what keeps the screen's own icons in line with the disk; else nullptr.
  TLiveScreen* LiveScreen = nullptr;
  // The removable media the system's disk service offers (none without it).
  TLiveMedia* LiveMedia = nullptr;
  // The screen follows changes of the display while it stands (FitScreenToDisplay).
  int DisplayWatch = 0;
  // The commands of the menu by name, for the menu's items and the command keys.
  TCommandTable Commands;
  // The keyboard on the screen's and the drawer windows' icon areas.
  TIconKeys IconKeys{*this};
  // The rubber band, in whichever icon area it is drawn.
  TRubberBand RubberBand;

  void FormCreate(tk::Control* Sender);
  void FormShow(tk::Control* Sender);
  void FormCloseQuery(tk::Control* Sender, bool& CanClose);
  // Shows the other programs' desktop windows again; drawer windows call it too when they go.
  void FormDestroy(tk::Control* Sender);
  // Lists the image cache, one path per line, into "C:\tmp.tmp".
  void APanel1Click(tk::Control* Sender);
  void ScrollBox1Paint(tk::Control* Sender);

  // What the keyboard reaches: the command table, the menu and the selection.
  const TCommandTable& KeyCommands() const override { return Commands; }
  tk::PopupMenu* KeysMenu() const override { return ksmenu; }

  // What the commands reach.
  tk::Component& ScreenComponent() override { return *this; }
  TScrollBoxNew* ScreenArea() const override { return ScrollBox1; }

  // What its drawer windows reach.
  tk::PopupMenu* DrawerMenu() const override { return ksmenu; }
  tk::ImageList* GadgetImages() override { return &mainiml; }
  TIconKeys& AreaKeys() override { return IconKeys; }
  TRubberBand& AreaBand() override { return RubberBand; }
  void DroppedOnArea(tk::Control* Sender, tk::Control* Source, int X, int Y) override {
    ScrollBox1DragDrop(Sender, Source, X, Y);
  }
  void AcceptForeignFiles(tk::Form& window, TScrollBoxNew& area) override;
  // The screen's title shows the memory figures again.
  void DrawerActivated(tk::Form& window) override;
  void DrawerDestroyed(tk::Form& window) override { FormDestroy(&window); }

  // Selection and dragging (ScreenSelection.cpp).
  void DeselectAllIcons() override;
  void IconClick(tk::Control* Sender);
  void IconMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                     int Y);
  void IconDragOver(tk::Control* Sender, tk::Control* Source, int X, int Y, tk::TDragState State,
                    bool& Accept);
  void IconDragDrop(tk::Control* Sender, tk::Control* Source, int X, int Y);
  void ScrollBox1MouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                           int X, int Y);
  void ScrollBox1DragOver(tk::Control* Sender, tk::Control* Source, int X, int Y,
                          tk::TDragState State, bool& Accept);
  void ScrollBox1DragDrop(tk::Control* Sender, tk::Control* Source, int X, int Y);
  void SelectContents1Click(tk::Control* Sender);

  // Opening (ScreenOpen.cpp).
  void IconDblClick(tk::Control* Sender) override;
  TKsWindow* OpenDrawerWindow(TAPanel& Icon) override;
  // The drawer window drawn active, or the screen when there is none.
  tk::Form* ActiveDrawerWindow() override;

  // Copies the icons selected in drawer windows into the directory of the drop target, an
  // icon or an icon area (ScreenCopy.cpp).
  void DoCopy(tk::Control* Target, tk::Control* Source);

  // The screen cannot be moved or sized by its title.
  tk::HitTest NCHitTest(tk::Point screen) override;

 protected:
  void BeforeDestruction() override;

 private:
  void CreateControls();
};

// The one screen, set before its creation handler runs; nullptr while there is none.
extern TKSScreen* KSScreen;
// The offset at which the next drawer window opens (0 at start).
extern int DrawerCascade;
// The title the screen last put on show.
extern std::string ScreenTitleText;

// Makes the screen's icons again: the volumes, then the Trash and the left-out items with
// MENU=FULL. Icons selected before are selected again.
void RebuildScreenIcons(TKSScreen& screen);

// The last icon selected in the active drawer window's icon area, or in the screen's when the
// active form is no drawer window; nullptr when none is selected.
TAPanel* SelectedIcon();
