#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace tk {

// Blocks the program until the X server sends an event, a watched descriptor becomes readable,
// or the timeout runs out, whichever comes first. It never wakes on its own: an idle program
// sleeps in poll().
class X11EventWait {
public:
  explicit X11EventWait(::Display* display) : FDisplay(display) {}

  // Sends queued requests, then waits. A negative timeout waits without limit. Returns the
  // descriptors among `fds` that are readable (or closed) now; X events, if any, wait in Xlib's
  // queue for XPending/XNextEvent.
  std::vector<int> Wait(const std::vector<int>& fds, std::chrono::milliseconds timeout);

private:
  ::Display* FDisplay;
};

}  // namespace tk
