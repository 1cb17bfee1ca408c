/*
 * Opens a file through the host system, which it reaches by host path. An ordinary file goes to
 * the default application of its content type. A desktop entry is read for the program it names,
 * put to the trust question, and then launched. A failed launch is reported here rather than
 * returned, so Started covers it too.
 */
#include "desktop/commands/SystemOpen.h"

#include <optional>

#include "desktop/dialogs/StartFailure.h"
#include "desktop/commands/ToolTrust.h"
#include "platform/Paths.h"
#include "platform/apps/AppLaunch.h"
#include "platform/apps/ContentType.h"
#include "platform/apps/SystemApps.h"
#include "toolkit/SysUtils.h"

bool IsDesktopEntryName(const std::string& name) {
  return tk::LowerCase(tk::ExtractFileExt(name)) == ".desktop";
}

TSystemOpening OpenInDefaultApp(const std::string& path) {
  const std::string host = platform::HostPath(path);
  const std::string type = platform::ContentTypeOf(host);
  // A file with no known content type, or a type with no default application, is left alone and
  // NoApp is returned.
  if (type.empty()) return TSystemOpening::NoApp;
  const std::optional<platform::AppEntry> app = platform::DefaultAppFor(type);
  if (!app) return TSystemOpening::NoApp;
  if (const auto failure = platform::LaunchApp(app->Id, {host}))
    ReportStartFailure(*failure, platform::ShownPath(path));
  return TSystemOpening::Started;
}

TSystemOpening StartDesktopEntry(const std::string& path) {
  const std::string host = platform::HostPath(path);
  // With no separator, npos + 1 wraps to 0 and the whole path is the name, e.g. "a.desktop".
  const std::string name = path.substr(path.find_last_of("\\/") + 1);
  // The question names the program the entry would run; an entry that names none fails below
  // without anything having run.
  if (const std::optional<platform::AppEntry> app = platform::ReadDesktopEntry(host);
      app && !MayStartDesktopEntry(path, name, app->Executable))
    return TSystemOpening::Declined;
  if (const auto failure = platform::LaunchDesktopEntry(host)) ReportStartFailure(*failure);
  return TSystemOpening::Started;
}
