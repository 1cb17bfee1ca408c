#pragma once
// The system's disk service (UDisks2) over the system bus: the removable media present, kept
// current from the service's signals, and mounting, unmounting and powering off as the user
// (the service asks polkit).
//
// The signals are taken on a thread of the client's own, which runs a GLib main context of its
// own and nothing else: the loop's thread never runs GLib's contexts. On a change that thread
// reads the media again and makes WatchFd() readable; the loop then takes the new list with
// TakeMedia(). Requests are answered synchronously on the caller's thread.

#include <gio/gio.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HostFile.h"
#include "platform/apps/GObjectRef.h"
#include "platform/media/Medium.h"

namespace platform::media {

class UDisksClient {
 public:
  // Connects to the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket) and reads
  // the media; when there is no bus or no disk service, Available() is false and Problem()
  // says why.
  UDisksClient();
  ~UDisksClient();
  UDisksClient(const UDisksClient&) = delete;
  UDisksClient& operator=(const UDisksClient&) = delete;

  bool Available() const { return static_cast<bool>(FConnection); }
  const std::string& Problem() const { return FProblem; }

  // Readable when the media changed since the last TakeMedia; -1 when not available.
  int WatchFd() const { return FChanged.Get(); }
  // The media as last read; clears WatchFd()'s readiness.
  std::vector<Medium> TakeMedia();

  // Filesystem.Mount: the mount point on success.
  MediaAnswer Mount(const std::string& object);
  // Filesystem.Unmount.
  MediaAnswer Unmount(const std::string& object);
  // Drive.PowerOff of the drive (a drive object path).
  MediaAnswer PowerOff(const std::string& drive);

 private:
  struct ContextFree {
    void operator()(GMainContext* context) const { g_main_context_unref(context); }
  };
  struct LoopFree {
    void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
  };

  static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant*, gpointer self);
  // Reads the media; on the signal thread, also tells the loop.
  std::vector<Medium> ReadMedia();
  void Refresh();
  MediaAnswer Call(const std::string& object, const char* interface, const char* method,
                   GVariant* parameters, int timeoutMs);

  GRef<GDBusConnection> FConnection;  // empty when not available
  std::unique_ptr<GMainContext, ContextFree> FContext;  // the signal thread's
  std::unique_ptr<GMainLoop, LoopFree> FLoop;
  guint FObjectsSubscription = 0;
  guint FPropertiesSubscription = 0;
  bool FRefreshQueued = false;  // read and written on the signal thread only
  std::string FProblem;
  FileHandle FChanged;  // an eventfd
  std::mutex FLock;
  std::vector<Medium> FMedia;              // under FLock
  std::thread FThread;
};

}  // namespace platform::media
