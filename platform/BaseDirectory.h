#pragma once
// Where the programs find the base directory and the data installed with them.
//
// The rule that tells the two ways of running apart: a program whose own directory holds
// "env/" runs where it was built (the build lays the data out beside the programs). That
// directory is then the base directory and the only place anything is looked for. Any other
// program is installed: its read-only data (symbol sets, icon sets, help texts, the editor
// launcher) lies in the installed data directory, <prefix>/share/kestledesk/ beside
// <prefix>/bin/, found from the program's own directory so that a copy installed anywhere
// works; and the base directory is the user's own, $XDG_DATA_HOME/kestledesk/ (by default
// ~/.local/share/kestledesk/), created with env/sys/ in it when missing. Data below the base
// directory is looked for there first (a user's own sets) and then in the installed data
// directory.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether a program in programDir (ending in '/') runs where it was built.
bool RunsWhereBuilt(std::string_view programDir);

// The installed data directory of a program in programDir, ending in '/'; "" when it runs
// where it was built.
std::string InstalledDataDirOf(std::string_view programDir);

// The base directory of a program in programDir, ending in '/': programDir where it was built,
// else the user's base directory.
std::string BaseDirOf(std::string_view programDir);

// $XDG_DATA_HOME/kestledesk/ (default ~/.local/share/kestledesk/), ending in '/', created
// with env/sys/ in it when missing; directories it creates are private to the user.
std::string UserBaseDir();

// The same for the running program (ProgramDir()). The installed data directory is found once
// per run.
std::string BaseDir();
std::string InstalledDataDir();

// The places a path relative to a base directory is looked for, in order: basePath joined with
// relative (one separator between them), then installedDir (by default the running program's
// installed data directory) joined with relative as a host path. Only the first when
// installedDir is "", as where the program runs as built.
std::vector<std::string> DataSearchPaths(std::string_view basePath, std::string_view relative,
                                         const std::string& installedDir = InstalledDataDir());

// The first of DataSearchPaths that exists; the first one when none does, so that what is
// missing is named as it would be without an installed data directory.
std::string FindDataPath(std::string_view basePath, std::string_view relative,
                         const std::string& installedDir = InstalledDataDir());

}  // namespace platform
