#pragma once

#include <string>
#include <string_view>

// The ends of the desktop's Windows-style paths and names: a directory is joined to a name with
// a backslash, and a drawer's name ends in one.

// dir with one backslash at its end; "\" for an empty dir.
std::string WithTrailingBackslash(std::string_view dir);
// path with a backslash at its end unless it ends in a separator ("\" or "/") already.
std::string WithTrailingSeparator(std::string_view path);
// name without the one backslash a drawer's name ends in.
std::string WithoutTrailingBackslash(std::string_view name);
// name without any of the backslashes at its end.
std::string WithoutTrailingBackslashes(std::string_view name);
