/*
 * Keeps one process-wide set of held host directories under a mutex. HoldVolume adds a directory
 * and ReleaseVolume removes one and wakes every waiter. WaitWhileHeld blocks until no held
 * directory contains the path.
 */
#include "platform/HeldVolumes.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

namespace platform {

namespace {

struct Held {
  std::mutex Mutex;
  std::condition_variable Released;
  std::set<std::string> Dirs;
  // Whether anything is held: every file test passes here, and nothing is held outside tests.
  std::atomic<bool> Any{false};
};

Held& TheHeld() {
  static Held held;
  return held;
}

bool Below(std::string_view path, const std::string& dir) {
  // Matches whole components only: "/mnt/a" holds "/mnt/a" and "/mnt/a/b" but not "/mnt/ab".
  return path.starts_with(dir) && (path.size() == dir.size() || path[dir.size()] == '/');
}

}  // namespace

void HoldVolume(const std::string& hostDir) {
  Held& held = TheHeld();
  const std::lock_guard lock(held.Mutex);
  held.Dirs.insert(hostDir);
  held.Any = true;
}

void ReleaseVolume(const std::string& hostDir) {
  Held& held = TheHeld();
  {
    const std::lock_guard lock(held.Mutex);
    held.Dirs.erase(hostDir);
    held.Any = !held.Dirs.empty();
  }
  held.Released.notify_all();
}

void WaitWhileHeld(std::string_view hostPath) {
  Held& held = TheHeld();
  // Reading the atomic flag lets calls skip the mutex entirely while nothing is held.
  if (!held.Any) return;
  std::unique_lock lock(held.Mutex);
  held.Released.wait(lock, [&] {
    return std::none_of(held.Dirs.begin(), held.Dirs.end(),
                        [&](const std::string& dir) { return Below(hostPath, dir); });
  });
}

}  // namespace platform
