/*
 * Opens the X display, keeps its default screen, visual, depth and colormap, and interns the
 * backend's atoms once per connection. It installs a process-wide error handler that, instead of
 * ending the process, marks the innermost live X11ErrorTrap as failed. Traps nest: each remembers
 * the trap it replaced and puts it back when destroyed, and each syncs with the server at both
 * ends so that an error lands in the trap whose requests caused it. ReadCardinals reads format-32
 * properties, and NoteEventTime keeps the latest server timestamp for requests that need one.
 */
#include "toolkit/x11/X11Connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>

namespace tk {

namespace {

// Xlib has one error handler per process, so the innermost active trap is process-wide too.
X11ErrorTrap* CurrentTrap = nullptr;

// False as only_if_exists makes the server create the atom when it does not know the name yet.
Atom Intern(::Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

// Errors outside a trap are dropped: they come from windows another program (or the window
// manager) destroyed between our look and our request, which the next events resolve.
int RecordX11Error(::Display*, XErrorEvent*) {
  // Only a flag is kept, not which request failed, so a trap can answer only whether anything
  // failed since it was set; returning 0 lets Xlib go on.
  if (CurrentTrap != nullptr) CurrentTrap->FFailed = true;
  return 0;
}

X11Connection::X11Connection(const std::string& name) {
  // XOpenDisplay falls back to $DISPLAY when given null, so the message shows that variable;
  // getenv may return null, which the message turns into an empty name.
  const char* shown = name.empty() ? std::getenv("DISPLAY") : name.c_str();
  FDisplay = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (FDisplay == nullptr) {
    throw X11Error("Cannot open the X display \"" + std::string(shown ? shown : "") + "\"");
  }
  // Set after a successful open; it replaces Xlib's default handler for every connection in the
  // process.
  XSetErrorHandler(RecordX11Error);
  FScreen = DefaultScreen(FDisplay);
  FRoot = RootWindow(FDisplay, FScreen);
  FVisual = DefaultVisual(FDisplay, FScreen);
  FDepth = DefaultDepth(FDisplay, FScreen);
  FColormap = DefaultColormap(FDisplay, FScreen);

  FAtoms.WmProtocols = Intern(FDisplay, "WM_PROTOCOLS");
  FAtoms.WmDeleteWindow = Intern(FDisplay, "WM_DELETE_WINDOW");
  FAtoms.MotifWmHints = Intern(FDisplay, "_MOTIF_WM_HINTS");
  FAtoms.NetSupported = Intern(FDisplay, "_NET_SUPPORTED");
  FAtoms.NetWmName = Intern(FDisplay, "_NET_WM_NAME");
  FAtoms.NetWmPid = Intern(FDisplay, "_NET_WM_PID");
  FAtoms.NetWmWindowType = Intern(FDisplay, "_NET_WM_WINDOW_TYPE");
  FAtoms.NetWmWindowTypeNormal = Intern(FDisplay, "_NET_WM_WINDOW_TYPE_NORMAL");
  FAtoms.NetWmWindowTypeDesktop = Intern(FDisplay, "_NET_WM_WINDOW_TYPE_DESKTOP");
  FAtoms.NetWmWindowTypeDialog = Intern(FDisplay, "_NET_WM_WINDOW_TYPE_DIALOG");
  FAtoms.NetWmWindowTypePopupMenu = Intern(FDisplay, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
  FAtoms.NetActiveWindow = Intern(FDisplay, "_NET_ACTIVE_WINDOW");
  FAtoms.NetClientList = Intern(FDisplay, "_NET_CLIENT_LIST");
  FAtoms.NetWorkarea = Intern(FDisplay, "_NET_WORKAREA");
  FAtoms.NetCurrentDesktop = Intern(FDisplay, "_NET_CURRENT_DESKTOP");
  FAtoms.NetSupportingWmCheck = Intern(FDisplay, "_NET_SUPPORTING_WM_CHECK");
  FAtoms.Utf8String = Intern(FDisplay, "UTF8_STRING");
}

X11Connection::~X11Connection() { XCloseDisplay(FDisplay); }

int X11Connection::ScreenWidth() const { return DisplayWidth(FDisplay, FScreen); }

int X11Connection::ScreenHeight() const { return DisplayHeight(FDisplay, FScreen); }

bool X11Connection::HasWindowManager() const {
  // A window manager proves it is alive by a check window whose own property names itself.
  auto check = ReadCardinals(FDisplay, FRoot, FAtoms.NetSupportingWmCheck, XA_WINDOW);
  if (check.empty()) return false;
  // The check window may be a stale id left by a manager that has exited; reading from it then
  // raises BadWindow, which the trap records so the answer is false.
  X11ErrorTrap trap(FDisplay);
  auto self = ReadCardinals(FDisplay, check[0], FAtoms.NetSupportingWmCheck, XA_WINDOW);
  return !trap.Failed() && !self.empty() && self[0] == check[0];
}

bool X11Connection::WindowManagerSupports(Atom atom) const {
  // _NET_SUPPORTED may outlive the manager that wrote it, so it counts only while the check window
  // proves a manager is alive.
  if (!HasWindowManager()) return false;
  auto supported = ReadCardinals(FDisplay, FRoot, FAtoms.NetSupported, XA_ATOM);
  return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

// Only events that carry a timestamp update the time; until one arrives, LastEventTime stays
// CurrentTime.
void X11Connection::NoteEventTime(const XEvent& event) {
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease: FLastTime = event.xbutton.time; break;
    case MotionNotify: FLastTime = event.xmotion.time; break;
    case KeyPress:
    case KeyRelease: FLastTime = event.xkey.time; break;
    case EnterNotify:
    case LeaveNotify: FLastTime = event.xcrossing.time; break;
    case PropertyNotify: FLastTime = event.xproperty.time; break;
    default: break;
  }
}

X11ErrorTrap::X11ErrorTrap(::Display* display) : FDisplay(display), FOuter(CurrentTrap) {
  // Errors of requests made before the trap belong to whoever made them.
  XSync(FDisplay, False);
  // Set only after the sync, so errors of earlier requests reach the outer trap, or none.
  CurrentTrap = this;
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(FDisplay, False);
  // The sync comes before the outer trap returns, so errors of this trap's requests still mark
  // this trap and never the outer one.
  CurrentTrap = FOuter;
}

bool X11ErrorTrap::Failed() {
  XSync(FDisplay, False);
  return FFailed;
}

std::vector<unsigned long> ReadCardinals(::Display* display, ::Window window, Atom property,
                                         Atom type) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> result;
  // Offset and length count 32-bit units, so at most 65536 items are read and any beyond are
  // dropped; a type other than `type` yields no items.
  if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType,
                         &actualFormat, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (actualType == type && actualFormat == 32) {
      // Xlib hands format-32 data back as an array of long even where long is 64 bits, so each
      // item is one unsigned long.
      auto* items = reinterpret_cast<unsigned long*>(data);
      result.assign(items, items + count);
    }
    XFree(data);
  }
  return result;
}

}  // namespace tk
