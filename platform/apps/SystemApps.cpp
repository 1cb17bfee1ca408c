/*
 * Turns GIO's application info into AppEntry values and answers each question with a fresh query
 * to GIO. TakeAppList moves the references of a GIO list into GRefs, and EntryOf copies what an
 * entry shows into plain strings. AppsFor puts the default first and orders the rest with ByName.
 */
#include "platform/apps/SystemApps.h"

#include <gio/gdesktopappinfo.h>

#include <algorithm>

#include "platform/apps/GObjectRef.h"

namespace platform {
namespace {

AppEntry EntryOf(GAppInfo* app) {
  AppEntry entry;
  entry.Id = GText(g_app_info_get_id(app));
  entry.Name = GText(g_app_info_get_name(app));
  entry.Executable = GText(g_app_info_get_executable(app));
  // Only desktop-entry applications carry Categories and a file; for any other GAppInfo both stay
  // "".
  if (G_IS_DESKTOP_APP_INFO(app)) {
    auto* desktop = G_DESKTOP_APP_INFO(app);
    entry.Categories = GText(g_desktop_app_info_get_categories(desktop));
    entry.File = GText(g_desktop_app_info_get_filename(desktop));
  }
  return entry;
}

// Takes over a list of application references GIO handed out.
std::vector<GRef<GAppInfo>> TakeAppList(GList* list) {
  std::vector<GRef<GAppInfo>> apps;
  for (GList* item = list; item != nullptr; item = item->next)
    apps.emplace_back(static_cast<GAppInfo*>(item->data));
  // Frees only the list's cells: the references now belong to the GRefs in apps, which unref them
  // when the vector goes.
  g_list_free(list);
  return apps;
}

bool ByName(const AppEntry& a, const AppEntry& b) {
  // Locale-aware order by shown name; two entries both named "Viewer" fall back to Id order, so
  // the result does not change between calls.
  const int order = g_utf8_collate(a.Name.c_str(), b.Name.c_str());
  return order != 0 ? order < 0 : a.Id < b.Id;
}

}  // namespace

std::optional<AppEntry> DefaultAppFor(const std::string& contentType) {
  // FALSE asks for the default without requiring that it take URIs.
  const GRef<GAppInfo> app(g_app_info_get_default_for_type(contentType.c_str(), FALSE));
  if (!app) return std::nullopt;
  return EntryOf(app.Get());
}

std::vector<AppEntry> AppsFor(const std::string& contentType) {
  const std::optional<AppEntry> preferred = DefaultAppFor(contentType);
  std::vector<AppEntry> others;
  for (const GRef<GAppInfo>& app : TakeAppList(g_app_info_get_all_for_type(contentType.c_str()))) {
    AppEntry entry = EntryOf(app.Get());
    // The default is among all_for_type too; dropping it by Id keeps it from appearing twice.
    if (!preferred || entry.Id != preferred->Id) others.push_back(std::move(entry));
  }
  std::sort(others.begin(), others.end(), ByName);
  std::vector<AppEntry> apps;
  if (preferred) apps.push_back(*preferred);
  apps.insert(apps.end(), others.begin(), others.end());
  return apps;
}

std::string SetDefaultAppFor(const std::string& contentType, const std::string& appId) {
  const GRef<GDesktopAppInfo> app(g_desktop_app_info_new(appId.c_str()));
  // A null GDesktopAppInfo means no desktop file with that id was found.
  if (!app) return "there is no application \"" + appId + "\"";
  GErrorHolder error;
  if (!g_app_info_set_as_default_for_type(G_APP_INFO(app.Get()), contentType.c_str(), error.Out()))
    return error.Message();
  return {};
}

std::vector<AppEntry> MenuApps() {
  std::vector<AppEntry> apps;
  // GIO leaves out hidden entries and those whose TryExec program is missing; should_show
  // weighs NoDisplay and the desktops an entry is for.
  for (const GRef<GAppInfo>& app : TakeAppList(g_app_info_get_all()))
    if (g_app_info_should_show(app.Get())) apps.push_back(EntryOf(app.Get()));
  return apps;
}

std::optional<AppEntry> ReadDesktopEntry(const std::string& entryPath) {
  const GRef<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(entryPath.c_str()));
  if (!app) return std::nullopt;
  return EntryOf(G_APP_INFO(app.Get()));
}

}  // namespace platform
