#include "toolkit/x11/X11Activation.h"

namespace tk {

void X11Activation::Request(::Window window, bool viewable) {
  if (!viewable) {
    FPending = window;
    return;
  }
  FPending = 0;
  Focus(window);
}

void X11Activation::Mapped(::Window window) {
  if (window != FPending) return;
  FPending = 0;
  Focus(window);
}

void X11Activation::Forget(::Window window) {
  if (FPending == window) FPending = 0;
  if (FActive == window) FActive = 0;
}

void X11Activation::Focus(::Window window) {
  ::Display* dpy = FConnection.Display();
  const X11Atoms& atoms = FConnection.Atoms();
  // A window manager keeps its own idea of the active window and acts on clicks by it: ask it,
  // rather than moving the focus behind its back. Without one, the program sets the focus.
  if (FConnection.WindowManagerSupports(atoms.NetActiveWindow)) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atoms.NetActiveWindow;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;  // the request comes from an application
    message.xclient.data.l[1] = static_cast<long>(FConnection.LastEventTime());
    message.xclient.data.l[2] = static_cast<long>(FActive);
    XSendEvent(dpy, FConnection.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    XFlush(dpy);
    return;
  }
  X11ErrorTrap trap(dpy);
  XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
}

std::optional<X11Activation::Change> X11Activation::KeysFor(::Window window) {
  if (window == FActive) return std::nullopt;
  Change change{FActive, window};
  FActive = window;
  return change;
}

std::optional<X11Activation::Change> X11Activation::Note(const XFocusChangeEvent& event) {
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return std::nullopt;
  if (event.detail == NotifyPointer || event.detail == NotifyPointerRoot ||
      event.detail == NotifyDetailNone) {
    return std::nullopt;
  }
  if (event.type == FocusIn) {
    if (FActive == event.window) return std::nullopt;
    Change change{FActive, event.window};
    FActive = event.window;
    return change;
  }
  // Focus moving into a child still leaves the window active.
  if (event.detail == NotifyInferior || FActive != event.window) return std::nullopt;
  FActive = 0;
  return Change{event.window, 0};
}

}  // namespace tk
