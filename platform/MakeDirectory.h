#pragma once
// Making a new directory.

#include <string_view>

namespace platform {

// Creates the directory path (a Windows path as Paths.h maps it) with the user's usual
// permissions. False, creating nothing, when anything already has that name, the parent is
// missing or the user may not write there.
bool MakeDirectory(std::string_view path);

}  // namespace platform
