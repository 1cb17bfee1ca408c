#pragma once

#include <X11/Xlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/x11/X11Scale.h"

namespace tk {

// Raised when the X server cannot be reached or refuses something the program cannot do without.
class X11Error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The atoms the backend asks and sets, interned once per connection.
struct X11Atoms {
  Atom WmProtocols;
  Atom WmDeleteWindow;
  Atom MotifWmHints;
  Atom NetSupported;
  Atom NetWmName;
  Atom NetWmPid;
  Atom NetWmWindowType;
  Atom NetWmWindowTypeNormal;
  Atom NetWmWindowTypeDesktop;
  Atom NetWmWindowTypeDialog;
  Atom NetWmWindowTypePopupMenu;
  Atom NetActiveWindow;
  Atom NetClientList;
  Atom NetWorkarea;
  Atom NetCurrentDesktop;
  Atom NetSupportingWmCheck;
  Atom Utf8String;
};

// One connection to the X server with its default screen. Opening installs an error handler that
// keeps the program alive when a request names a window that has meanwhile gone away (Xlib's own
// handler would end the process); `X11ErrorTrap` records errors of a stretch of requests.
class X11Connection {
public:
  // Opens the display named by `name`, or $DISPLAY when empty; throws X11Error when that fails.
  explicit X11Connection(const std::string& name = {});
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  ::Display* Display() const { return FDisplay; }
  int Screen() const { return FScreen; }
  ::Window Root() const { return FRoot; }
  ::Visual* Visual() const { return FVisual; }
  int Depth() const { return FDepth; }
  Colormap ColorMap() const { return FColormap; }
  int Fd() const { return ConnectionNumber(FDisplay); }
  // The screen's size in the server's pixels.
  int ScreenWidth() const;
  int ScreenHeight() const;
  // How the program's coordinates map to the server's; set once, before any window is made.
  const X11Scale& Scale() const { return FScale; }
  void SetScale(X11Scale scale) { FScale = scale; }
  const X11Atoms& Atoms() const { return FAtoms; }

  // True when a window manager announces itself (EWMH supporting-check window present).
  bool HasWindowManager() const;
  // True when the running window manager lists `atom` in _NET_SUPPORTED.
  bool WindowManagerSupports(Atom atom) const;

  // The server time of the latest event that carried one; grabs and focus changes use it.
  Time LastEventTime() const { return FLastTime; }
  void NoteEventTime(const XEvent& event);

private:
  ::Display* FDisplay = nullptr;
  int FScreen = 0;
  ::Window FRoot = 0;
  ::Visual* FVisual = nullptr;
  int FDepth = 0;
  Colormap FColormap = 0;
  X11Atoms FAtoms{};
  Time FLastTime = CurrentTime;
  X11Scale FScale;
};

// While alive, X errors are recorded instead of ignored. `Sync()` sends what is queued and waits
// for the server, so that the errors of every request made so far have arrived.
class X11ErrorTrap {
public:
  explicit X11ErrorTrap(::Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the server and answers whether any request since the trap was set failed.
  bool Failed();

private:
  friend int RecordX11Error(::Display*, XErrorEvent*);
  ::Display* FDisplay;
  X11ErrorTrap* FOuter;
  bool FFailed = false;
};

// Reads a property of 32-bit items (format 32, returned by Xlib as longs); empty when absent.
std::vector<unsigned long> ReadCardinals(::Display* display, ::Window window, Atom property,
                                         Atom type);

}  // namespace tk
