#pragma once
// The disk service's stand-in (media/udisks_mock.py, run by python3-dbusmock) on a system bus
// of the test's own, and the test's hands on it: plugging sticks in, pulling them out, and
// reading what the service says of them. Both processes end with the object.

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/apps/GObjectRef.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateSystemBus.h"

namespace kdtest {

class UDisksMock {
 public:
  // dir holds the bus; sticks mount under mediaDir.
  UDisksMock(const std::string& dir, const std::string& mediaDir)
      : FBus(dir),
        FService(FBus.Up() ? std::optional<ChildProcess>(std::in_place,
                                                         std::vector<std::string>{
                                                             "/usr/bin/python3", "-m", "dbusmock", "--template",
                                                             std::string(KD_TEST_SOURCE_DIR) + "/desktop/media/udisks_mock.py",
                                                             "-p", "{\"media\": \"" + mediaDir + "\"}"})
                           : std::nullopt) {
    if (!FService) return;
    // The service is up once its name is on the bus.
    ChildProcess wait({"gdbus", "wait", "--system", "--timeout", "20", "org.freedesktop.UDisks2"});
    if (wait.Wait() != 0) return;
    FConnection = platform::GRef<GDBusConnection>(g_dbus_connection_new_for_address_sync(
        FBus.Address().c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
  }

  // Why the stand-in is not there; "" when it is.
  std::string Missing() const {
    if (!FBus.Up()) return "dbus-daemon did not start a private bus";
    if (!FConnection) return "python3-dbusmock did not take the disk service's name";
    return "";
  }

  void AddStick(const std::string& name, const std::string& label, bool system = false,
                bool canPowerOff = true) {
    Call("/org/freedesktop/UDisks2", "org.freedesktop.DBus.Mock", "AddStick",
         g_variant_new("(ssbb)", name.c_str(), label.c_str(), system, canPowerOff));
  }
  void RemoveStick(const std::string& name) {
    Call("/org/freedesktop/UDisks2", "org.freedesktop.DBus.Mock", "RemoveStick",
         g_variant_new("(s)", name.c_str()));
  }
  // Mounts the stick as another program would.
  void Mount(const std::string& name) {
    Call(Block(name), "org.freedesktop.UDisks2.Filesystem", "Mount", g_variant_new("(a{sv})", nullptr));
  }

  // The stick's mount points as the service reports them; none for a stick not there.
  std::optional<std::vector<std::string>> MountPoints(const std::string& name) {
    GVariant* answer = Call(Block(name), "org.freedesktop.DBus.Properties", "Get",
                            g_variant_new("(ss)", "org.freedesktop.UDisks2.Filesystem", "MountPoints"),
                            false);
    if (answer == nullptr) return std::nullopt;
    std::vector<std::string> points;
    GVariant* boxed = nullptr;
    g_variant_get(answer, "(v)", &boxed);
    for (gsize i = 0; i < g_variant_n_children(boxed); ++i) {
      GVariant* point = g_variant_get_child_value(boxed, i);
      points.emplace_back(g_variant_get_bytestring(point));
      g_variant_unref(point);
    }
    g_variant_unref(boxed);
    g_variant_unref(answer);
    return points;
  }

 private:
  static std::string Block(const std::string& name) { return "/org/freedesktop/UDisks2/block_devices/" + name; }

  // With mustWork a failure fails the test and nothing is returned; without, the answer (the
  // caller frees it) or nullptr.
  GVariant* Call(const std::string& object, const char* interface, const char* method, GVariant* parameters,
                 bool mustWork = true) {
    GError* error = nullptr;
    GVariant* answer = g_dbus_connection_call_sync(FConnection.Get(), "org.freedesktop.UDisks2", object.c_str(),
                                                   interface, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                   10000, nullptr, &error);
    if (error != nullptr) {
      if (mustWork) ADD_FAILURE() << method << " " << object << ": " << error->message;
      g_error_free(error);
      return nullptr;
    }
    if (!mustWork) return answer;
    g_variant_unref(answer);
    return nullptr;
  }

  PrivateSystemBus FBus;
  std::optional<ChildProcess> FService;
  platform::GRef<GDBusConnection> FConnection;
};

}  // namespace kdtest
