#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// One monitor as the server describes it: where it shows the screen (root coordinates) and how
// wide it is in millimetres (0 when unknown).
struct X11Monitor {
  Rect Area;
  int WidthMm = 0;

  friend bool operator==(const X11Monitor&, const X11Monitor&) = default;
};

// The screen's size, work area and monitors, kept up to date from the server's notices: RandR's
// screen changes (a new resolution, a monitor plugged in), the root window's configure notices
// (monitors defined or removed) and the window manager's work area. Monitors are RandR 1.5's
// monitors where the server has them, else the CRTCs that show something.
class X11Displays {
public:
  explicit X11Displays(X11Connection& connection);
  X11Displays(const X11Displays&) = delete;
  X11Displays& operator=(const X11Displays&) = delete;

  // The monitors in root coordinates, the primary one first; none when the server tells of none.
  const std::vector<X11Monitor>& Monitors() const { return FMonitors; }

  enum class Notice { Other, Unchanged, Changed };
  // Looks at an event: Other when it says nothing about the display, Unchanged when it does but
  // the size and the monitors are as they were, Changed when they changed or the window manager
  // published a work area.
  Notice Note(XEvent& event);

private:
  struct State {
    int Width = 0;
    int Height = 0;
    std::vector<X11Monitor> Monitors;
    friend bool operator==(const State&, const State&) = default;
  };
  State Current() const;
  std::vector<X11Monitor> QueryMonitors() const;
  std::vector<X11Monitor> QueryCrtcs() const;

  X11Connection& FConnection;
  bool FRandr = false;
  bool FMonitorRequests = false;
  int FRandrEvents = 0;
  std::vector<X11Monitor> FMonitors;
  State FLast;
};

}  // namespace tk
