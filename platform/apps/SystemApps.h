#pragma once
// The applications installed on the system, as their desktop entries describe them, and which
// of them opens what content type (the XDG directories' mimeapps.list files, then the entries
// that list the type). Everything here asks GIO at the moment of the call, on the caller's
// thread; GIO keeps its own view of the entry directories current from a thread of its own.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// An application, by its desktop entry.
struct AppEntry {
  std::string Id;          // the desktop file id: "org.example.Viewer.desktop"
  std::string Name;        // the name to show, in the user's language
  std::string Executable;  // the program its Exec line starts
  std::string Categories;  // its Categories, ";"-separated as written
  std::string File;        // the entry's file (host path)

  bool operator==(const AppEntry&) const = default;
};

// The application that opens contentType by default, or none.
std::optional<AppEntry> DefaultAppFor(const std::string& contentType);

// Every application registered for contentType: the default first, then the others by name.
std::vector<AppEntry> AppsFor(const std::string& contentType);

// Makes the application appId the default for contentType in the user's mimeapps.list.
// Returns "" when done, else the reason it could not be.
std::string SetDefaultAppFor(const std::string& contentType, const std::string& appId);

// The applications a menu shows: every installed entry that is not hidden, not NoDisplay,
// shown in this desktop (OnlyShowIn/NotShowIn against XDG_CURRENT_DESKTOP) and whose TryExec
// program is there. In no particular order.
std::vector<AppEntry> MenuApps();

// The application a desktop entry file (host path) describes, or none when the file is not a
// usable application entry (see AppLaunch.h for why).
std::optional<AppEntry> ReadDesktopEntry(const std::string& entryPath);

}  // namespace platform
