#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/BaseDirectory.h"

// The directories of symbol sets and default icon sets and the files in them. A set is looked
// for in the base directory first, then among the installed sets, and is found whatever its
// letter case on disk, as info files are: a set saved as "CLASSIC_SET" is the set the
// preferences call "classic_set", and its "WND_CLOSE.BMP" is its "wnd_close.bmp".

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

// The same names in the one order every list of sets uses: letter case ignored, letters in
// the collation of the user's locale.
std::vector<std::string> SetNames(std::string_view basePath, std::string_view setsDir,
                                  const std::string& installedDir = platform::InstalledDataDir());

// The directories of the set setName under setsDir, as spelled on disk: the base directory's
// first, then the installed one, those that exist; when none does, the base directory's, so
// that what is missing is named as it would be without an installed data directory.
std::vector<std::string> FindSetDirectories(
    std::string_view basePath, std::string_view setsDir, std::string_view setName,
    const std::string& installedDir = platform::InstalledDataDir());

// The path of name inside dir as it is spelled on disk; dir joined with name as given when
// nothing there matches, or dir cannot be read.
std::string FindInSetDirectory(std::string_view dir, std::string_view name);
