#include "platform/media/UDisksClient.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/media/ManagedObjects.h"

namespace platform::media {
namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kRoot = "/org/freedesktop/UDisks2";
// Reading the objects is quick; a mount or an unmount may wait for polkit to ask the user.
constexpr int kReadTimeoutMs = 5000;
constexpr int kRequestTimeoutMs = 120000;

struct VariantFree {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantFree>;

// The reason the service gave, without GDBus's remote error name in front of it. Strips the
// name from error: ask IsBusy first.
std::string Reason(GError* error) {
  if (g_dbus_error_is_remote_error(error)) g_dbus_error_strip_remote_error(error);
  return error->message;
}

bool IsBusy(const GError* error) {
  if (!g_dbus_error_is_remote_error(error)) return false;
  const std::string name = TakeGText(g_dbus_error_get_remote_error(error));
  return name == "org.freedesktop.UDisks2.Error.DeviceBusy";
}

GVariant* NoOptions() { return g_variant_new("(a{sv})", nullptr); }

}  // namespace

UDisksClient::UDisksClient() {
  GErrorHolder error;
  const std::string address =
      TakeGText(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, error.Out()));
  if (address.empty()) {
    FProblem = "no system bus: " + error.Message();
    return;
  }
  // A connection of the client's own, so that its signals and its end are its own too.
  GRef<GDBusConnection> connection(g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, error.Out()));
  if (!connection) {
    FProblem = "no system bus: " + error.Message();
    return;
  }
  g_dbus_connection_set_exit_on_close(connection.Get(), FALSE);
  FConnection = connection;
  FContext.reset(g_main_context_new());
  // Subscribed before the first read, so that no change falls between the two; the handlers
  // run on the context that is the thread default here, the signal thread's. Objects come and
  // go (ObjectManager on the root) and change (PropertiesChanged of the service's interfaces
  // on any object); the service's other signals are no change of media.
  g_main_context_push_thread_default(FContext.get());
  FObjectsSubscription = g_dbus_connection_signal_subscribe(
      FConnection.Get(), kService, "org.freedesktop.DBus.ObjectManager", nullptr, kRoot, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, &UDisksClient::OnSignal, this, nullptr);
  FPropertiesSubscription = g_dbus_connection_signal_subscribe(
      FConnection.Get(), kService, "org.freedesktop.DBus.Properties", "PropertiesChanged", nullptr,
      "org.freedesktop.UDisks2", G_DBUS_SIGNAL_FLAGS_MATCH_ARG0_NAMESPACE, &UDisksClient::OnSignal,
      this, nullptr);
  g_main_context_pop_thread_default(FContext.get());

  GErrorHolder readError;
  Variant answer(g_dbus_connection_call_sync(
      FConnection.Get(), kService, kRoot, "org.freedesktop.DBus.ObjectManager", "GetManagedObjects",
      nullptr, G_VARIANT_TYPE("(a{oa{sa{sv}}})"), G_DBUS_CALL_FLAGS_NONE, kReadTimeoutMs, nullptr,
      readError.Out()));
  if (!answer) {
    FProblem = "no disk service: " + readError.Message();
    g_dbus_connection_signal_unsubscribe(FConnection.Get(), FObjectsSubscription);
    g_dbus_connection_signal_unsubscribe(FConnection.Get(), FPropertiesSubscription);
    FConnection.Reset();
    return;
  }
  FMedia = MediaOf(answer.get(), getuid());
  FChanged = FileHandle(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  FLoop.reset(g_main_loop_new(FContext.get(), FALSE));
  FThread = std::thread([loop = FLoop.get(), context = FContext.get()] {
    g_main_context_push_thread_default(context);
    g_main_loop_run(loop);
    g_main_context_pop_thread_default(context);
  });
}

UDisksClient::~UDisksClient() {
  if (!FConnection) return;
  g_dbus_connection_signal_unsubscribe(FConnection.Get(), FObjectsSubscription);
  g_dbus_connection_signal_unsubscribe(FConnection.Get(), FPropertiesSubscription);
  g_main_loop_quit(FLoop.get());
  FThread.join();
  g_dbus_connection_close_sync(FConnection.Get(), nullptr, nullptr);
}

void UDisksClient::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                            const gchar*, GVariant*, gpointer self) {
  auto* client = static_cast<UDisksClient*>(self);
  // A mount changes several objects at once: one read after the burst is enough.
  if (client->FRefreshQueued) return;
  client->FRefreshQueued = true;
  GSource* idle = g_idle_source_new();
  g_source_set_callback(
      idle,
      [](gpointer data) -> gboolean {
        static_cast<UDisksClient*>(data)->Refresh();
        return G_SOURCE_REMOVE;
      },
      client, nullptr);
  g_source_attach(idle, client->FContext.get());
  g_source_unref(idle);
}

std::vector<Medium> UDisksClient::ReadMedia() {
  GErrorHolder error;
  Variant answer(g_dbus_connection_call_sync(
      FConnection.Get(), kService, kRoot, "org.freedesktop.DBus.ObjectManager", "GetManagedObjects",
      nullptr, G_VARIANT_TYPE("(a{oa{sa{sv}}})"), G_DBUS_CALL_FLAGS_NONE, kReadTimeoutMs, nullptr,
      error.Out()));
  // A service that went away has no media left to offer.
  return answer ? MediaOf(answer.get(), getuid()) : std::vector<Medium>{};
}

void UDisksClient::Refresh() {
  FRefreshQueued = false;
  std::vector<Medium> media = ReadMedia();
  {
    const std::lock_guard<std::mutex> hold(FLock);
    if (media == FMedia) return;
    FMedia = std::move(media);
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(FChanged.Get(), &one, sizeof one);
}

std::vector<Medium> UDisksClient::TakeMedia() {
  std::uint64_t count = 0;
  if (FChanged.Get() >= 0) [[maybe_unused]] const ssize_t got = read(FChanged.Get(), &count, sizeof count);
  const std::lock_guard<std::mutex> hold(FLock);
  return FMedia;
}

MediaAnswer UDisksClient::Call(const std::string& object, const char* interface, const char* method,
                               GVariant* parameters, int timeoutMs) {
  if (!FConnection) {
    g_variant_unref(g_variant_ref_sink(parameters));
    return {false, "the disk service is not available", false};
  }
  GErrorHolder error;
  Variant answer(g_dbus_connection_call_sync(FConnection.Get(), kService, object.c_str(), interface,
                                             method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                             timeoutMs, nullptr, error.Out()));
  if (!answer) {
    GError* failure = *error.Out();
    const bool busy = IsBusy(failure);
    return {false, Reason(failure), busy};
  }
  MediaAnswer done{true, {}, false};
  if (g_variant_is_of_type(answer.get(), G_VARIANT_TYPE("(s)"))) {
    const gchar* text = nullptr;
    g_variant_get(answer.get(), "(&s)", &text);
    done.Text = text;
  }
  return done;
}

MediaAnswer UDisksClient::Mount(const std::string& object) {
  return Call(object, "org.freedesktop.UDisks2.Filesystem", "Mount", NoOptions(), kRequestTimeoutMs);
}

MediaAnswer UDisksClient::Unmount(const std::string& object) {
  return Call(object, "org.freedesktop.UDisks2.Filesystem", "Unmount", NoOptions(), kRequestTimeoutMs);
}

MediaAnswer UDisksClient::PowerOff(const std::string& drive) {
  return Call(drive, "org.freedesktop.UDisks2.Drive", "PowerOff", NoOptions(), kRequestTimeoutMs);
}

}  // namespace platform::media
