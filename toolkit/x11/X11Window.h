#pragma once

#include <X11/Xlib.h>

#include <deque>
#include <string>

#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// What a native window is for; it decides how the window manager is asked to treat it.
enum class X11WindowRole {
  Normal,    // a form: managed, without decorations
  Desktop,   // a form that acts as the desktop: kept below every other window
  Popup,     // a popup menu: override-redirect, never managed or focused
  Overlay,   // a surface over the whole screen: override-redirect, above everything
};

// One top-level X window without system decorations. Its WM_CLASS names the window and its
// program (so other programs find a form by its class), its title is UTF-8; it carries the
// process and host that own it. Position and size are what the
// program last asked for or what the server last reported, in root coordinates of the program
// (the server's divided by the scale).
class X11Window {
public:
  X11Window(X11Connection& connection, X11WindowRole role, const std::string& className,
            Rect bounds);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  ::Window Id() const { return FId; }
  X11WindowRole Role() const { return FRole; }
  Rect Bounds() const { return FBounds; }
  bool Mapped() const { return FMapped; }
  bool Viewable() const { return FViewable; }

  void SetTitle(const std::string& title);
  // An empty program class repeats the window's class.
  void SetClassName(const std::string& className, const std::string& programClass = {});
  // The window a dialog belongs to (None: none); a dialog is typed as one for the manager,
  // which reads that when the window is mapped.
  void SetOwner(::Window owner, bool dialog);
  // Makes a normal window the desktop window. A window manager reads the type when the window
  // is mapped, so a shown window is withdrawn and shown again.
  void MakeDesktop();
  // Tells a window manager the smallest size the user may give the window.
  void SetMinSize(int width, int height);

  void Show();
  void Hide();
  void SetBounds(Rect bounds);
  // Raises the window over its siblings; the desktop window goes to the bottom instead.
  void Raise();
  void Lower();

  // Updates the known state from an event sent to this window. Returns true when the server
  // reports bounds the program did not ask for (a window manager placed or sized the window);
  // notices of the program's own earlier requests, overtaken by later ones, are not news.
  bool Note(const XEvent& event);

private:
  void SetWindowType(Atom type);
  void SetNormalHints();
  // The window's origin on the root window in the server's pixels, asked from the server (a
  // window manager's frame makes the coordinates of ConfigureNotify relative to the frame).
  Point RootOrigin() const;

  X11Connection& FConnection;
  X11WindowRole FRole;
  ::Window FId = 0;
  Rect FBounds;
  // Bounds asked for whose notices may still be on their way, oldest first.
  std::deque<Rect> FRequested;
  Size FMinSize{1, 1};
  bool FMapped = false;
  bool FViewable = false;
};

}  // namespace tk
