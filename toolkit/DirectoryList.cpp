/*
 * Fills the list box with the subdirectory names of one host directory, leaving out names that
 * start with a dot, in an order that ignores letter case.
 */
#include "toolkit/DirectoryList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tk {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

DirectoryList::DirectoryList(Component* owner) : ListBox(owner) {}

void DirectoryList::SetDirectory(const std::string& path) {
  namespace fs = std::filesystem;
  FDirectory = path;
  // Cleared first, so a directory that cannot be read leaves an empty list when the exception
  // leaves.
  Items().Clear();
  std::error_code error;
  fs::directory_iterator it(path, error);
  std::vector<std::string> names;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    // An entry whose type cannot be read is left out without ending the loop.
    if (it->is_directory(typeError)) names.push_back(name);
  }
  if (error)
    throw std::runtime_error("Cannot list the directory \"" + path + "\": " + error.message());
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  Items().Assign(names);
}

}  // namespace tk
