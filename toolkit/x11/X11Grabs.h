#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// Active grabs of the pointer (and keyboard) and what the pointer is told to do:
// - a popup menu grabs both so that a click anywhere, also outside the program, reaches it;
// - confinement keeps the pointer inside a rectangle of the screen.
// One grab is active at a time; a new one replaces the old. Events under a grab carry root
// coordinates, from which the backend finds the window the pointer is over.
class X11Grabs {
public:
  explicit X11Grabs(X11Connection& connection) : FConnection(connection) {}
  ~X11Grabs();
  X11Grabs(const X11Grabs&) = delete;
  X11Grabs& operator=(const X11Grabs&) = delete;

  // `popup` must be mapped: the server refuses grabs on windows that are not viewable yet, so
  // this waits for the map to take effect. Returns false when another client holds a grab.
  bool GrabForPopup(::Window popup);
  // Keeps the pointer inside `area`, clamped to the screen (a rectangle wholly outside it parks
  // the pointer on the nearest edge pixel).
  bool Confine(Rect area);
  // Ends whatever grab or confinement is active.
  void Release();
  // End the popup's grab or the confinement, if that is what is active.
  void ReleasePopup();
  void ReleaseConfinement();

  void WarpPointer(Point screen);

  // The windows at `screen` for which `ours` is true, topmost first, looking through window
  // manager frames. The list stops at the first window of another program: what it covers
  // cannot be reached there.
  std::vector<::Window> OwnWindowsAt(Point screen,
                                     const std::function<bool(::Window)>& ours) const;

private:
  enum class Kind { Free, Popup, Confine };

  X11Connection& FConnection;
  Kind FKind = Kind::Free;
  ::Window FConfineWindow = 0;
};

}  // namespace tk
