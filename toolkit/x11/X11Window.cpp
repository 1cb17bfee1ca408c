/*
 * Creates and drives one X window in one of the toolkit's roles. Popup and Overlay windows bypass
 * the window manager (override-redirect) and get none of the manager hints; Normal and Desktop
 * windows get a window type, no decorations, the delete protocol, input hints and size hints.
 * Show, Hide, SetBounds and the rest send requests in server coordinates through the connection's
 * scale, and Note reads map and configure events back into FMapped, FViewable and FBounds.
 * FRequested keeps bounds that were asked for but not yet reported, so Note can tell the program's
 * own moves from moves made by the user or the manager.
 */
#include "toolkit/x11/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "toolkit/x11/X11WindowProperties.h"

namespace tk {

namespace {

// Forms also receive focus changes; the surfaces of popups and overlays do not.
constexpr long FormEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | KeyPressMask | KeyReleaseMask |
                            FocusChangeMask | StructureNotifyMask | EnterWindowMask |
                            LeaveWindowMask;
constexpr long SurfaceEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                               PointerMotionMask | KeyPressMask | KeyReleaseMask |
                               StructureNotifyMask | EnterWindowMask | LeaveWindowMask;

// The Motif hints a window manager reads to leave the window without frame and title.
struct MotifHints {
  // Five longs in this order, sent as format-32 data, which Xlib takes from an array of long.
  unsigned long Flags;
  unsigned long Functions;
  unsigned long Decorations;
  long InputMode;
  unsigned long State;
};
constexpr unsigned long MotifHintsDecorations = 2;

bool OverridesManager(X11WindowRole role) {
  return role == X11WindowRole::Popup || role == X11WindowRole::Overlay;
}

}  // namespace

// FRequested starts with the creation bounds, so the first ConfigureNotify that reports them
// counts as expected and not as a change.
X11Window::X11Window(X11Connection& connection, X11WindowRole role, const std::string& className,
                     Rect bounds)
    : FConnection(connection), FRole(role), FBounds(bounds), FRequested{bounds} {
  ::Display* dpy = FConnection.Display();
  const X11Atoms& atoms = FConnection.Atoms();
  XSetWindowAttributes attributes{};
  // No background: the program paints every pixel, and a server-side clear would flicker.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.colormap = FConnection.ColorMap();
  // Override-redirect keeps any manager from framing or moving popups and overlays.
  attributes.override_redirect = OverridesManager(role) ? True : False;
  attributes.save_under = role == X11WindowRole::Popup ? True : False;
  attributes.event_mask = OverridesManager(role) ? SurfaceEvents : FormEvents;
  unsigned long mask =
      CWBackPixmap | CWBorderPixel | CWColormap | CWOverrideRedirect | CWSaveUnder | CWEventMask;
  const Rect server = FConnection.Scale().ToServer(bounds);
  // The server rejects a zero-sized window, so width and height are at least 1.
  FId = XCreateWindow(dpy, FConnection.Root(), server.Left, server.Top,
                      static_cast<unsigned>(std::max(1, server.Width())),
                      static_cast<unsigned>(std::max(1, server.Height())), 0,
                      FConnection.Depth(), InputOutput, FConnection.Visual(), mask, &attributes);

  SetClassName(className);
  SetOwningProcess(FConnection, FId);

  // Popups and overlays stop here: the hints below are for a window manager, which never handles
  // them.
  switch (role) {
    case X11WindowRole::Popup: SetWindowType(atoms.NetWmWindowTypePopupMenu); return;
    case X11WindowRole::Overlay: return;
    case X11WindowRole::Desktop: SetWindowType(atoms.NetWmWindowTypeDesktop); break;
    case X11WindowRole::Normal: SetWindowType(atoms.NetWmWindowTypeNormal); break;
  }

  // Flags marks the decorations field as the one set, and 0 in that field asks for no frame or
  // title.
  MotifHints motif{MotifHintsDecorations, 0, 0, 0, 0};
  XChangeProperty(dpy, FId, atoms.MotifWmHints, atoms.MotifWmHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&motif), 5);
  // With WM_DELETE_WINDOW listed, a close from the manager arrives as a message instead of the
  // manager destroying the window.
  Atom protocols[] = {atoms.WmDeleteWindow};
  XSetWMProtocols(dpy, FId, protocols, 1);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(dpy, FId, &hints);
  SetNormalHints();
}

X11Window::~X11Window() { XDestroyWindow(FConnection.Display(), FId); }

void X11Window::SetWindowType(Atom type) { tk::SetWindowType(FConnection, FId, type); }

void X11Window::SetNormalHints() {
  if (OverridesManager(FRole)) return;
  // The program places its forms itself: the user-specified flags ask the manager to keep them
  // where they are put.
  const X11Scale& scale = FConnection.Scale();
  const Rect server = scale.ToServer(FBounds);
  XSizeHints size{};
  size.flags = USPosition | USSize | PMinSize;
  size.x = server.Left;
  size.y = server.Top;
  size.width = server.Width();
  size.height = server.Height();
  // The minimum is scaled like the bounds: 100x50 at scale 2 becomes 200x100 server pixels.
  size.min_width = scale.ToServer(FMinSize.Width);
  size.min_height = scale.ToServer(FMinSize.Height);
  XSetWMNormalHints(FConnection.Display(), FId, &size);
}

void X11Window::SetTitle(const std::string& title) { SetWindowName(FConnection, FId, title); }

void X11Window::SetClassName(const std::string& className, const std::string& programClass) {
  SetWindowClass(FConnection.Display(), FId, className, programClass);
}

void X11Window::SetOwner(::Window owner, bool dialog) {
  if (OverridesManager(FRole)) return;
  SetTransientFor(FConnection.Display(), FId, owner);
  // A Desktop window keeps its type; only a Normal one switches between dialog and normal.
  if (FRole == X11WindowRole::Normal) {
    const X11Atoms& atoms = FConnection.Atoms();
    SetWindowType(dialog ? atoms.NetWmWindowTypeDialog : atoms.NetWmWindowTypeNormal);
  }
}

void X11Window::MakeDesktop() {
  if (FRole != X11WindowRole::Normal) return;
  // The type changes while the window is withdrawn, and the window is shown again only if it was
  // shown before.
  bool shown = FMapped;
  Hide();
  FRole = X11WindowRole::Desktop;
  SetWindowType(FConnection.Atoms().NetWmWindowTypeDesktop);
  if (shown) Show();
}

void X11Window::SetMinSize(int width, int height) {
  FMinSize = {std::max(1, width), std::max(1, height)};
  SetNormalHints();
}

void X11Window::Show() {
  if (FMapped) return;
  ::Display* dpy = FConnection.Display();
  // Hints are refreshed before mapping, so the manager places the window at the current FBounds.
  SetNormalHints();
  if (FRole == X11WindowRole::Desktop) {
    XMapWindow(dpy, FId);
    // A desktop goes to the bottom of the stack; every other role is mapped on top.
    XLowerWindow(dpy, FId);
  } else {
    XMapRaised(dpy, FId);
  }
  FMapped = true;
}

void X11Window::Hide() {
  if (!FMapped) return;
  ::Display* dpy = FConnection.Display();
  // Withdrawing (an unmap plus the notice ICCCM asks for) makes a window manager let go of it.
  if (OverridesManager(FRole)) {
    XUnmapWindow(dpy, FId);
  } else {
    XWithdrawWindow(dpy, FId, FConnection.Screen());
  }
  FMapped = false;
  // FViewable drops at once instead of waiting for UnmapNotify.
  FViewable = false;
}

void X11Window::SetBounds(Rect bounds) {
  bounds.Right = bounds.Left + std::max(1, bounds.Width());
  bounds.Bottom = bounds.Top + std::max(1, bounds.Height());
  if (bounds == FBounds) return;
  FBounds = bounds;
  // Each request is remembered, in the order asked, until a ConfigureNotify reports it.
  FRequested.push_back(bounds);
  // A manager that ignores requests must not let the list grow without end.
  if (FRequested.size() > 32) FRequested.pop_front();
  const Rect server = FConnection.Scale().ToServer(bounds);
  XMoveResizeWindow(FConnection.Display(), FId, server.Left, server.Top,
                    static_cast<unsigned>(server.Width()), static_cast<unsigned>(server.Height()));
}

void X11Window::Raise() {
  if (FRole == X11WindowRole::Desktop) {
    Lower();
    return;
  }
  XRaiseWindow(FConnection.Display(), FId);
}

void X11Window::Lower() { XLowerWindow(FConnection.Display(), FId); }

Point X11Window::RootOrigin() const {
  int x = 0;
  int y = 0;
  ::Window child = 0;
  // Gives the window's top-left in root coordinates, which under a reparenting manager differs
  // from the parent-relative x and y in the event.
  XTranslateCoordinates(FConnection.Display(), FId, FConnection.Root(), 0, 0, &x, &y, &child);
  return {x, y};
}

bool X11Window::Note(const XEvent& event) {
  switch (event.type) {
    case MapNotify: FMapped = FViewable = true; return false;
    // Only viewability falls; FMapped stays set, so Show does not map again.
    case UnmapNotify: FViewable = false; return false;
    case ConfigureNotify: {
      const XConfigureEvent& configure = event.xconfigure;
      // A window manager's synthetic notice is in root coordinates; a real one is relative to
      // the parent, which is a frame under a reparenting manager.
      Point origin = configure.send_event ? Point{configure.x, configure.y} : RootOrigin();
      // Server bounds are widened to whole program pixels: at scale 2, x 21 with width 100 gives
      // Left 10 and Right (121+1)/2 = 61.
      Rect bounds = FConnection.Scale().FromServerOutward(
          Rect::FromSize(origin.X, origin.Y, configure.width, configure.height));
      auto asked = std::find(FRequested.begin(), FRequested.end(), bounds);
      if (asked != FRequested.end()) {
        // A report matching a remembered request confirms it and drops it along with every earlier
        // one; for the program nothing changed.
        FRequested.erase(FRequested.begin(), asked + 1);
        return false;
      }
      if (bounds == FBounds) return false;
      // A change nobody asked for is adopted and reported to the caller with true, and all pending
      // requests are forgotten.
      FBounds = bounds;
      FRequested.clear();
      return true;
    }
    default: return false;
  }
}

}  // namespace tk
