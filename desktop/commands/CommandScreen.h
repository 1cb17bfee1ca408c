#pragma once

#include "lookkit/APanel.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Component.h"
#include "toolkit/Form.h"

class TKsWindow;

// What the commands reach of the screen they act for: its own icon area, its opening of icons
// and drawer windows, and the selection of every area. The screen is a component, so that a
// command that runs the loop can see whether it is still there.
class TCommandScreen {
 public:
  virtual tk::Component& ScreenComponent() = 0;
  virtual TScrollBoxNew* ScreenArea() const = 0;
  // The drawer window drawn active, or the screen when there is none.
  virtual tk::Form* ActiveDrawerWindow() = 0;
  virtual TKsWindow* OpenDrawerWindow(TAPanel& Icon) = 0;
  // Opens an icon as a double click does.
  virtual void IconDblClick(tk::Control* Sender) = 0;
  virtual void DeselectAllIcons() = 0;

 protected:
  ~TCommandScreen() = default;
};
