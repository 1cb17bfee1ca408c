#pragma once
// Renaming that never replaces an existing item.

#include <string_view>

namespace platform {

// Renames or moves a file or directory to a new path on the same file system. Fails, changing
// nothing, when something already exists under the new name (a plain POSIX rename would
// silently destroy it), when the source is missing, or when the user may not change either
// directory. Paths are Windows paths as Paths.h maps them.
bool RenameFile(std::string_view from, std::string_view to);

}  // namespace platform
