#pragma once
// The shell's copy with rename on collision: a file or a whole directory tree is copied into a
// destination directory, and a name that is taken there gets a new one ("name - Copy.ext",
// then "name - Copy (2).ext", ...). Nothing is ever overwritten. Symbolic links are copied as
// links; permissions and change times are kept; sockets and devices inside a tree are skipped.

#include <string>
#include <string_view>

#include "platform/HostCopy.h"

namespace platform {

struct CopyResult {
  bool Ok = false;
  std::string Message;  // when not Ok: what went wrong, for the user, naming the item
  std::string Target;   // when Ok: the path of the copy, in the form of the destination
};

// Copies source (a file or directory) into the directory destDir. Refuses to copy a directory
// into itself or below itself, creating nothing. On an error the copy stops and removes what
// it made: a copy shows under its name only when complete (HostCopy.h). Paths are Windows
// paths as Paths.h maps them.
CopyResult ShellCopy(std::string_view source, std::string_view destDir);

enum class Transfer { Copy, Move };

// The result of CopyOnHost (or MoveOnHost) as ShellCopy gives it, for the copy (or move) of
// source into destDir as the user named them. Reads the drive map: on the loop's thread only.
CopyResult DescribeCopy(const HostCopyResult& result, std::string_view source,
                        std::string_view destDir, Transfer transfer = Transfer::Copy);

}  // namespace platform
