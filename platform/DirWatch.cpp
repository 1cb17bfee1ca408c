/*
 * Keeps one non-blocking inotify descriptor, opened by the constructor, and a map from each kernel
 * watch descriptor to the caller's key. Watch adds a watch for a key's host path and Unwatch drops
 * the first entry holding that key. TakeChanged drains every waiting event into the set of touched
 * keys and pairs rename halves into FRenames, which it empties at the start of each call.
 */
#include "platform/DirWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Paths.h"

namespace platform {
namespace {

// The changes that alter what a directory lists.
constexpr uint32_t kListingChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

DirWatch::DirWatch() : FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

bool DirWatch::Watch(const std::string& dir) {
  // A failed inotify_init1 leaves the descriptor negative, so no watch is ever added.
  if (FFd.Get() < 0) return false;
  for (const auto& [wd, key] : FKeys)
    if (key == dir) return true;
  std::string host = HostPath(dir);
  // An empty host path means the key maps to no host directory.
  if (host.empty()) return false;
  const int wd = inotify_add_watch(FFd.Get(), host.c_str(), kListingChanges);
  if (wd < 0) return false;
  // Two keys for one directory share the kernel's watch; the later key is the one reported.
  FKeys[wd] = dir;
  return true;
}

void DirWatch::Unwatch(const std::string& dir) {
  for (auto it = FKeys.begin(); it != FKeys.end(); ++it) {
    if (it->second != dir) continue;
    inotify_rm_watch(FFd.Get(), it->first);
    FKeys.erase(it);
    return;
  }
}

std::set<std::string> DirWatch::Watched() const {
  std::set<std::string> keys;
  for (const auto& [wd, key] : FKeys) keys.insert(key);
  return keys;
}

std::set<std::string> DirWatch::TakeChanged() {
  std::set<std::string> changed;
  FRenames.clear();
  if (FFd.Get() < 0) return changed;
  // The first halves of renames, by the kernel's cookie, until their second halves come.
  std::map<uint32_t, std::pair<std::string, std::string>> movedFrom;
  // Aligned for inotify_event; one read of 64 KiB can carry many events.
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t length = read(FFd.Get(), buffer, sizeof buffer);
    if (length < 0 && errno == EINTR) continue;
    // The descriptor is non-blocking, so once the queue is empty read fails with EAGAIN and the
    // loop ends.
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      // Each record is the fixed header followed by len bytes of name padded with nulls. With a
      // 16-byte header and len 16, at advances by 32.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
      if (event.mask & IN_Q_OVERFLOW) {
        // An overflow record names no watch, so every key counts as changed.
        for (const auto& [wd, key] : FKeys) changed.insert(key);
        continue;
      }
      const auto key = FKeys.find(event.wd);
      if (key != FKeys.end()) changed.insert(key->second);
      if (key != FKeys.end() && event.len > 0 && (event.mask & (IN_MOVED_FROM | IN_MOVED_TO))) {
        const char* text = buffer + at - event.len;
        // strnlen stops at the first padding null after the name.
        const std::string name(text, strnlen(text, event.len));
        if (event.mask & IN_MOVED_FROM) {
          // The halves meet only within this call: a move out whose move in arrives in a later
          // TakeChanged is never paired.
          movedFrom[event.cookie] = {key->second, name};
        } else if (const auto from = movedFrom.find(event.cookie); from != movedFrom.end()) {
          FRenames.push_back({from->second.first, from->second.second, key->second, name});
          movedFrom.erase(from);
        }
      }
      // A watch the kernel dropped (its directory went) is forgotten.
      if ((event.mask & IN_IGNORED) && key != FKeys.end()) FKeys.erase(key);
    }
  }
  return changed;
}

}  // namespace platform
