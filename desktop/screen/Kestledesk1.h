#pragma once

#include <memory>
#include <string>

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
class TLiveScreen;

// The screen: the desktop's main form. It covers the work area below every other window, shows
// a white title with the memory figures and, below it, one icon per volume. It owns the drawer
// windows, the gadget images every form of the desktop draws from, the image cache every icon
// shares, and the icon handlers every icon anywhere carries (selection and dragging in
// ScreenSelection.cpp, opening in ScreenOpen.cpp, the keyboard in IconKeys).
class TKSScreen : public tk::Form {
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

  // Selection and dragging (ScreenSelection.cpp).
  void DeselectAllIcons();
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
  void IconDblClick(tk::Control* Sender);
  TKsWindow* OpenDrawerWindow(TAPanel& Icon);
  // The drawer window drawn active, or the screen when there is none.
  tk::Form* ActiveDrawerWindow();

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
// The program's directory with a trailing separator: the base of the look's files.
extern std::string BasePath;
// The title the screen last put on show.
extern std::string ScreenTitleText;

// The last icon selected in the active drawer window's icon area, or in the screen's when the
// active form is no drawer window; nullptr when none is selected.
TAPanel* SelectedIcon();
