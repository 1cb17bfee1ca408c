#pragma once

#include <functional>
#include <utility>

#include "toolkit/Application.h"

namespace tk {

// A watch of a descriptor by the application's loop (Application::WatchFd) for as long as the
// object lives: held as a member, its handler never runs for a holder that is gone, so the
// handler may use the holder freely, free it included.
class FdWatch {
 public:
  FdWatch() = default;
  ~FdWatch() { Stop(); }
  FdWatch(const FdWatch&) = delete;
  FdWatch& operator=(const FdWatch&) = delete;

  // Runs onReadable as a message whenever fd can be read, in place of any earlier watch.
  void Watch(int fd, std::function<void()> onReadable) {
    Stop();
    FId = App().WatchFd(fd, std::move(onReadable));
  }
  void Stop() {
    if (FId >= 0 && HasApp()) App().UnwatchFd(FId);
    FId = -1;
  }
  bool Watching() const { return FId >= 0; }

 private:
  int FId = -1;
};

}  // namespace tk
