#pragma once
// Windows-style paths over the host's file system.
//
// The desktop computes with Windows paths ("C:\Docs\", "C:.~info"); this is where they meet
// the host. A path is mapped to a host path by the drive map (DriveMap.h):
//   "X:\rest"  the root of drive X + rest
//   "X:rest"   the current directory of drive X + rest
//   "\rest"    the root of the current drive + rest
//   "rest"     the current directory of the current drive + rest
//   "/rest"    a host path, used as it stands
// Backslash and slash both separate. "." and ".." are resolved by name, never above a drive's
// root. Drive letters are case-insensitive; file names keep their case.
//
// Used from the user-interface thread only; threads beside the loop use HostQueries.h.

#include <string>
#include <string_view>

namespace platform {

// The host path of a Windows path; "" for an empty path or one on a drive that is not mapped.
// A trailing separator is kept.
std::string HostPath(std::string_view path);

// A path as a message names it: the host path, which is where the user finds the file on
// Linux, and the path as given when no drive maps it.
std::string ShownPath(std::string_view path);

// The Windows path of a host path ("/home/ann/Docs" -> "C:\Docs"), using the deepest drive that
// holds it; "" when no drive does or a name in it contains a backslash.
std::string WindowsPath(std::string_view hostPath);

// Makes a directory the current one of its drive and its drive the current drive; the process's
// working directory follows, so started programs inherit it. False when the directory does not
// exist or lies on no drive.
bool SetCurrentDir(std::string_view winPath);
// The same for the message loop, which must not wait on a volume that does not answer: the
// directory is looked at beside the caller for at most answerMs. One that gives no answer by
// then becomes current in the drive map only (the working directory stays where it was) and
// the answer is true; what is then done in it finds out on its own whether it is there.
bool SetCurrentDirWithin(std::string_view winPath, int answerMs);
// The current directory in Windows form, e.g. "C:\Docs" ("C:\" at a root).
std::string GetCurrentDir();

bool FileExists(std::string_view path);       // something that is not a directory
bool DirectoryExists(std::string_view path);
// Whether the file or directory at path exists and belongs to the user running the program.
bool OwnedByUser(std::string_view path);

// $XDG_CONFIG_HOME/kestledesk/ (default ~/.config/kestledesk/), created when missing; ends in '/'.
std::string ConfigDir();
// The directory holding the pointer file "$basepath": the configuration directory.
std::string WindowsDir();
// The directory of the running executable, ending in '/'.
std::string ProgramDir();

// Re-reads KESTLEDESK_DRIVES or the drive-map file; every drive's current directory becomes its
// root.
void ReloadDriveMap();

}  // namespace platform
