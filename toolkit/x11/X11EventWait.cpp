#include "toolkit/x11/X11EventWait.h"

#include <poll.h>

#include <limits>

namespace tk {

std::vector<int> X11EventWait::Wait(const std::vector<int>& fds,
                                    std::chrono::milliseconds timeout) {
  // Events may already sit in Xlib's queue (read while it waited for a reply): poll() would not
  // see them, so look there first.
  XFlush(FDisplay);
  std::vector<pollfd> polled;
  polled.reserve(fds.size() + 1);
  polled.push_back({ConnectionNumber(FDisplay), POLLIN, 0});
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});

  int waitMs = -1;
  if (XEventsQueued(FDisplay, QueuedAlready) > 0) {
    waitMs = 0;
  } else if (timeout.count() >= 0) {
    waitMs = timeout.count() > std::numeric_limits<int>::max()
                 ? std::numeric_limits<int>::max()
                 : static_cast<int>(timeout.count());
  }

  int ready = poll(polled.data(), polled.size(), waitMs);
  std::vector<int> readable;
  if (ready <= 0) return readable;  // Timeout, or a signal: the caller's loop looks again.
  // Reading the connection here moves the server's events into Xlib's queue.
  if (polled[0].revents != 0) XEventsQueued(FDisplay, QueuedAfterReading);
  for (std::size_t i = 1; i < polled.size(); ++i) {
    if (polled[i].revents != 0) readable.push_back(polled[i].fd);
  }
  return readable;
}

}  // namespace tk
