/*
 * Holds the program's pointer grabs: a popup grab of pointer and keyboard, or a confinement of the
 * pointer to an area through a helper window, plus pointer warping and a hit test of the program's
 * windows. FKind tells which grab is held and FConfineWindow the helper; each grab starts with
 * Release, so at most one is held, and the destructor releases whatever remains. A window must be
 * viewable on the server before it can be grabbed or confined to, so each grab first syncs and
 * checks the map state.
 */
#include "toolkit/x11/X11Grabs.h"

#include <algorithm>

namespace tk {

namespace {

constexpr unsigned PointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                   EnterWindowMask | LeaveWindowMask;

// The sync makes a map request sent just before reach the server before its state is read; the
// check is made once, without waiting for a window manager to map the window.
bool WaitViewable(::Display* dpy, ::Window window) {
  XSync(dpy, False);
  XWindowAttributes attributes{};
  return XGetWindowAttributes(dpy, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

std::vector<::Window> Children(::Display* dpy, ::Window window) {
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  std::vector<::Window> result;
  if (XQueryTree(dpy, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

// The window itself when it is ours, else the first of ours inside it (a manager's frame holds
// the client window a level or two down).
::Window OwnWithin(::Display* dpy, ::Window window, const std::function<bool(::Window)>& ours,
                   int depth) {
  if (ours(window)) return window;
  // Windows down to three levels below the top-level one are tested; children are listed only
  // above that depth.
  if (depth >= 3) return 0;
  for (::Window child : Children(dpy, window)) {
    if (::Window own = OwnWithin(dpy, child, ours, depth + 1); own != 0) return own;
  }
  return 0;
}

}  // namespace

X11Grabs::~X11Grabs() { Release(); }

bool X11Grabs::GrabForPopup(::Window popup) {
  Release();
  ::Display* dpy = FConnection.Display();
  if (!WaitViewable(dpy, popup)) return false;
  // With owner events the program's own windows still get their events; presses elsewhere come
  // to the popup with coordinates outside it, which dismisses it.
  int pointer = XGrabPointer(dpy, popup, True, PointerEvents, GrabModeAsync, GrabModeAsync, None,
                             None, CurrentTime);
  if (pointer != GrabSuccess) return false;
  // The popup counts as grabbed once the pointer grab succeeds, whatever the keyboard grab
  // answers.
  XGrabKeyboard(dpy, popup, True, GrabModeAsync, GrabModeAsync, CurrentTime);
  FKind = Kind::Popup;
  return true;
}

bool X11Grabs::Confine(Rect area) {
  Release();
  ::Display* dpy = FConnection.Display();
  int width = FConnection.ScreenWidth();
  int height = FConnection.ScreenHeight();
  // The server only confines to a window that is at least partly on the screen.
  Rect clamped = area.Intersect(Rect::FromSize(0, 0, width, height));
  if (clamped.IsEmpty()) {
    // On a 1920x1080 screen, an area at (2000, -50) misses the screen, so the helper becomes a 1x1
    // window at (1919, 0).
    int x = std::clamp(area.Left, 0, width - 1);
    int y = std::clamp(area.Top, 0, height - 1);
    clamped = Rect::FromSize(x, y, 1, 1);
  }
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // Override-redirect keeps the window manager from framing or moving the helper; being InputOnly,
  // it draws nothing.
  FConfineWindow = XCreateWindow(dpy, FConnection.Root(), clamped.Left, clamped.Top,
                                 static_cast<unsigned>(clamped.Width()),
                                 static_cast<unsigned>(clamped.Height()), 0, 0, InputOnly,
                                 CopyFromParent, CWOverrideRedirect, &attributes);
  XMapRaised(dpy, FConfineWindow);
  if (!WaitViewable(dpy, FConfineWindow)) {
    // FKind is still Free here, so Release only destroys the helper window.
    Release();
    return false;
  }
  // The helper is also the confine_to window, so the pointer cannot leave the clamped area.
  int status = XGrabPointer(dpy, FConfineWindow, True, PointerEvents, GrabModeAsync,
                            GrabModeAsync, FConfineWindow, None, CurrentTime);
  if (status != GrabSuccess) {
    Release();
    return false;
  }
  FKind = Kind::Confine;
  return true;
}

void X11Grabs::Release() {
  ::Display* dpy = FConnection.Display();
  // Both grab kinds hold the pointer; only the popup grab also holds the keyboard.
  if (FKind != Kind::Free) XUngrabPointer(dpy, CurrentTime);
  if (FKind == Kind::Popup) XUngrabKeyboard(dpy, CurrentTime);
  if (FConfineWindow != 0) {
    XDestroyWindow(dpy, FConfineWindow);
    FConfineWindow = 0;
  }
  FKind = Kind::Free;
  XFlush(dpy);
}

// Releasing only the matching kind lets a closing popup leave a confinement in place.
void X11Grabs::ReleasePopup() {
  if (FKind == Kind::Popup) Release();
}

void X11Grabs::ReleaseConfinement() {
  if (FKind == Kind::Confine) Release();
}

void X11Grabs::WarpPointer(Point screen) {
  ::Display* dpy = FConnection.Display();
  // With the root as destination, the point is in root coordinates; a None source means the
  // pointer moves wherever it is.
  XWarpPointer(dpy, None, FConnection.Root(), 0, 0, 0, 0, screen.X, screen.Y);
  XFlush(dpy);
}

std::vector<::Window> X11Grabs::OwnWindowsAt(Point screen,
                                             const std::function<bool(::Window)>& ours) const {
  ::Display* dpy = FConnection.Display();
  // Other programs' top-level windows may vanish during the walk; the trap absorbs the errors.
  X11ErrorTrap trap(dpy);
  std::vector<::Window> found;
  std::vector<::Window> stack = Children(dpy, FConnection.Root());
  // Children come bottom first.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, *it, &attributes) == 0) continue;
    if (attributes.map_state != IsViewable || attributes.c_class == InputOnly) continue;
    // x and y are the outside corner of the border, while width and height exclude it, so the
    // border counts twice per axis.
    Rect area = Rect::FromSize(attributes.x, attributes.y,
                               attributes.width + 2 * attributes.border_width,
                               attributes.height + 2 * attributes.border_width);
    if (!area.Contains(screen)) continue;
    ::Window own = OwnWithin(dpy, *it, ours, 0);
    // The first viewable window under the point that holds none of ours ends the walk: it covers
    // all below, so the result lists our windows top down only as far as a foreign one.
    if (own == 0) break;
    found.push_back(own);
  }
  return found;
}

}  // namespace tk
