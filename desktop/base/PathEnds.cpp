/*
 * Adds and trims backslashes at path ends; each function copies its view into a new string.
 */
#include "desktop/base/PathEnds.h"

std::string WithTrailingBackslash(std::string_view dir) {
  std::string path(dir);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string WithTrailingSeparator(std::string_view path) {
  std::string out(path);
  // A path already ending in '/' is left alone, so host paths gain no backslash.
  if (out.empty() || (out.back() != '\\' && out.back() != '/')) out += '\\';
  return out;
}

std::string WithoutTrailingBackslash(std::string_view name) {
  // Only one backslash is removed: a name ending in two keeps one, unlike
  // WithoutTrailingBackslashes.
  if (name.ends_with('\\')) name.remove_suffix(1);
  return std::string(name);
}

std::string WithoutTrailingBackslashes(std::string_view name) {
  while (name.ends_with('\\')) name.remove_suffix(1);
  return std::string(name);
}
