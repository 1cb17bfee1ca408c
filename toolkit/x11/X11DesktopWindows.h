#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// The screen as a desktop shell sees it: the work area, and the desktop windows of other
// programs (a file manager's icon view), which the shell hides while it acts as the desktop.
class X11DesktopWindows {
public:
  explicit X11DesktopWindows(X11Connection& connection) : FConnection(connection) {}
  // Shows again whatever is still hidden.
  ~X11DesktopWindows();
  X11DesktopWindows(const X11DesktopWindows&) = delete;
  X11DesktopWindows& operator=(const X11DesktopWindows&) = delete;

  // The area not taken by panels and docks, from the window manager's _NET_WORKAREA for the
  // current desktop; the whole screen when no manager publishes one.
  Rect WorkArea() const;

  // Finds the mapped desktop-type windows of other programs (`own` lists ours) and unmaps them.
  // Returns how many were hidden. Hiding twice hides nothing more.
  int HideForeignDesktops(const std::vector<::Window>& own);
  // Maps again every window hidden above that still exists.
  void ShowForeignDesktops();

private:
  std::vector<::Window> CandidateWindows() const;
  bool IsDesktopType(::Window window) const;

  X11Connection& FConnection;
  std::vector<::Window> FHidden;
};

}  // namespace tk
