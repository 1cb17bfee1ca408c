#pragma once

#include <X11/Xlib.h>

#include "toolkit/Backend.h"
#include "toolkit/x11/X11Presenter.h"
#include "toolkit/x11/X11Window.h"

namespace tk {

class X11Backend;

// A window over the whole screen, above every other window, that shows a picture the program
// draws: alerts and flashes. It begins with what the screen shows, so that it changes nothing
// until the program presents something; it takes no input.
class X11Overlay : public Overlay {
public:
  explicit X11Overlay(X11Backend& backend);
  ~X11Overlay() override;

  Bitmap& Surface() override { return FSurface; }
  void Present(const Rect& area) override;

  ::Window Id() const { return FWindow.Id(); }
  void Raise() { FWindow.Raise(); }

private:
  X11Backend& FBackend;
  Bitmap FSurface;
  X11Window FWindow;
  X11Presenter FPresenter;
};

}  // namespace tk
