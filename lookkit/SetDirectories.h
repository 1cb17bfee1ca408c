#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/BaseDirectory.h"

// The names of the sets offered to the user (symbol sets, default icon sets): the visible
// subdirectories of setsDir (relative to the base directory, e.g. "env\sys\symbols") in the
// base directory, then those of the installed data directory (installedDir, by default the
// running program's) that the base directory does not have, each name once, in the order the
// directories keep them. A user's own set hides an installed one of the same name.
//
// A sets directory that does not exist holds no sets (a user without sets of their own) as
// long as another one does. When none exists, or one cannot be read, platform::EInOutError
// names the first that fails.
std::vector<std::string> SetDirectoryNames(
    std::string_view basePath, std::string_view setsDir,
    const std::string& installedDir = platform::InstalledDataDir());
