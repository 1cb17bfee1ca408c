#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "toolkit/x11/X11Connection.h"

namespace tk {

// Which of the program's windows has the activation, followed from the server's focus events.
// Focus that only passes through a grab (a menu taking the keyboard) or follows the pointer is
// not a change of activation. Without a window manager nothing focuses a window the user
// clicks, so the backend asks for the focus itself; a request for a window that is not yet on
// the screen waits until it is.
class X11Activation {
public:
  explicit X11Activation(X11Connection& connection) : FConnection(connection) {}

  struct Change {
    ::Window Lost = 0;    // the window that was active, or 0
    ::Window Gained = 0;  // the window that is active now, or 0
  };

  void Request(::Window window, bool viewable);
  // The window is on the screen now: a request that waited for it is carried out.
  void Mapped(::Window window);
  void Forget(::Window window);

  // A focus event of one of the program's windows; the change of activation it means, if any.
  std::optional<Change> Note(const XFocusChangeEvent& event);
  // Keys came to window: it has the keyboard, whatever the focus events said (with the focus on
  // the root window the server gives keys to the window under the pointer and tells the window
  // only of "pointer" focus). The change of activation it means, if any.
  std::optional<Change> KeysFor(::Window window);
  ::Window Active() const { return FActive; }

private:
  void Focus(::Window window);

  X11Connection& FConnection;
  ::Window FActive = 0;
  ::Window FPending = 0;
};

}  // namespace tk
