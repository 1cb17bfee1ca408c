#pragma once
// The shell's copy on host paths only (ShellCopy.h gives its rules), for a thread beside the
// loop: it reads nothing of the drive map (HostQueries.h), and what went wrong comes back as
// values that the loop's thread turns into a message (DescribeCopy).
//
// A copy is made under a temporary name of our own pattern (TempFiles.h) beside its place and
// takes its real name only when complete: a copy cut short by an error, a full disk or a killed
// program never shows under the real name, and one that fails leaves nothing behind.

#include <string>
#include <string_view>

namespace platform {

enum class CopyProblem {
  None,
  SourceMissing,         // the source does not exist
  NotFileOrFolder,       // the source is a socket, a device or a pipe
  DestinationMissing,    // the destination is not an existing directory
  DestinationReadOnly,   // the user may not write the destination
  IntoItself,            // a directory into itself or below itself
  Failed,                // an error of the system while copying (Error, FailedPath)
  NoFreeName,            // every copy name is taken
  NameTaken,             // a move: the item's name is taken in the destination
};

struct HostCopyResult {
  CopyProblem Problem = CopyProblem::None;
  int Error = 0;           // Failed: the errno of the error
  std::string FailedPath;  // Failed: the host path it concerns, when it is not the source
  std::string Name;        // None: the name of the copy in the destination

  bool Ok() const { return Problem == CopyProblem::None; }
};

// Copies the host item source into the host directory destDir.
HostCopyResult CopyOnHost(const std::string& source, const std::string& destDir);

// Moves the host item source into the host directory destDir under its own name: a rename
// where both lie on one file system, else a copy as CopyOnHost makes it (whole under a temporary
// name first) that takes the item's own name, and only then the removal of the source. A name
// taken in the destination is refused (NameTaken), as is a directory into itself or below
// itself and a source whose directory the user may not change; nothing is overwritten and
// nothing is removed before every byte has arrived. The result names the item as it now is.
HostCopyResult MoveOnHost(const std::string& source, const std::string& destDir);

// The name of the attempt-th copy of an item: attempt 0 is the name itself, 1 is
// "name - Copy.ext", n > 1 is "name - Copy (n).ext". Directories keep their whole name in front.
std::string CopyName(std::string_view name, int attempt, bool isDirectory);

}  // namespace platform
