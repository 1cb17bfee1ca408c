#pragma once

#include "desktop/input/IconKeys.h"
#include "desktop/input/RubberBand.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/PopupMenu.h"

// What a drawer window reaches of its owner (the screen): the menu its parts open, the gadget
// pictures, the keyboard and the rubber band of icon areas, drops on its icon area and files
// from other programs, and word of its activation and its end. A window whose owner is no host
// has none of these.
class TDrawerHost {
 public:
  virtual tk::PopupMenu* DrawerMenu() const = 0;
  virtual tk::ImageList* GadgetImages() = 0;
  virtual TIconKeys& AreaKeys() = 0;
  virtual TRubberBand& AreaBand() = 0;
  virtual void DeselectAllIcons() = 0;
  // An icon dropped on the window's icon area.
  virtual void DroppedOnArea(tk::Control* Sender, tk::Control* Source, int X, int Y) = 0;
  // Makes the window and its icon area take files dropped by other programs.
  virtual void AcceptForeignFiles(tk::Form& window, TScrollBoxNew& area) = 0;
  virtual void DrawerActivated(tk::Form& window) = 0;
  virtual void DrawerDestroyed(tk::Form& window) = 0;

 protected:
  ~TDrawerHost() = default;
};
