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

// The name of the attempt-th copy of an item: attempt 0 is the name itself, 1 is
// "name - Copy.ext", n > 1 is "name - Copy (n).ext". Directories keep their whole name in front.
std::string CopyName(std::string_view name, int attempt, bool isDirectory);

}  // namespace platform
