#include "platform/apps/Autostart.h"

#include <gio/gdesktopappinfo.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/apps/GObjectRef.h"

namespace platform {
namespace {

std::vector<std::string> AutostartDirs() {
  std::vector<std::string> dirs{GText(g_get_user_config_dir()) + "/autostart"};
  for (const gchar* const* dir = g_get_system_config_dirs(); *dir != nullptr; ++dir)
    dirs.push_back(GText(*dir) + "/autostart");
  return dirs;
}

// The names of the desktop entries directly in dir, sorted.
std::vector<std::string> EntryNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 8 && name.ends_with(".desktop")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the entry is an application this session starts. GIO refuses entries whose TryExec
// program is missing; Hidden (the entry is switched off) and the desktops it is for are weighed
// here. NoDisplay does not count: it keeps an entry out of menus, not out of the session.
bool Startable(const std::string& path) {
  const GRef<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(path.c_str()));
  return app && !g_desktop_app_info_get_is_hidden(app.Get()) &&
         g_desktop_app_info_get_show_in(app.Get(), nullptr);
}

}  // namespace

std::vector<std::string> AutostartEntries() {
  std::vector<std::string> entries;
  std::set<std::string> seen;
  for (const std::string& dir : AutostartDirs()) {
    for (const std::string& name : EntryNames(dir)) {
      if (!seen.insert(name).second) continue;
      const std::string path = dir + "/" + name;
      if (Startable(path)) entries.push_back(path);
    }
  }
  return entries;
}

std::vector<StartFailure> StartAutostartEntries() {
  std::vector<StartFailure> failures;
  for (const std::string& entry : AutostartEntries())
    if (auto failure = LaunchDesktopEntry(entry)) failures.push_back(std::move(*failure));
  return failures;
}

}  // namespace platform
