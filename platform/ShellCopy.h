#pragma once
// The shell's copy with rename on collision: a file or a whole directory tree is copied into a
// destination directory, and a name that is taken there gets a new one ("name - Copy.ext",
// then "name - Copy (2).ext", ...). Nothing is ever overwritten. Symbolic links are copied as
// links; permissions and change times are kept; sockets and devices inside a tree are skipped.

#include <string>
#include <string_view>

namespace platform {

struct CopyResult {
  bool Ok = false;
  std::string Message;  // when not Ok: what went wrong, for the user, naming the item
  std::string Target;   // when Ok: the path of the copy, in the form of the destination
};

// Copies source (a file or directory) into the directory destDir. Refuses to copy a directory
// into itself or below itself, creating nothing. On an error inside a tree the copy stops; what
// was copied so far stays, and a half-written file is removed. Paths are Windows paths as
// Paths.h maps them.
CopyResult ShellCopy(std::string_view source, std::string_view destDir);

// The name of the attempt-th copy of an item: attempt 0 is the name itself, 1 is
// "name - Copy.ext", n > 1 is "name - Copy (n).ext". Directories keep their whole name in front.
std::string CopyName(std::string_view name, int attempt, bool isDirectory);

}  // namespace platform
