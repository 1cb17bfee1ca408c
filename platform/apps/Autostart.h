#pragma once
// The session's autostart entries (the XDG autostart directories): programs the user or the
// system wants started whenever a desktop session begins.

#include <string>
#include <vector>

#include "platform/apps/AppLaunch.h"

namespace platform {

// The entries to start, as host paths, in the order they are started: those of
// $XDG_CONFIG_HOME/autostart, then of each directory of $XDG_CONFIG_DIRS with "/autostart", each
// directory's by name. An entry hides every entry of the same file name in a later directory,
// whatever it holds. Left out: entries that are hidden (Hidden=true), not for this desktop
// (OnlyShowIn/NotShowIn against XDG_CURRENT_DESKTOP), whose TryExec program is missing, or that
// are no application entries.
std::vector<std::string> AutostartEntries();

// Starts every entry of AutostartEntries() and returns the ones that failed.
std::vector<StartFailure> StartAutostartEntries();

}  // namespace platform
