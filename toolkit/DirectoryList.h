#pragma once

#include <string>

#include "toolkit/ListBox.h"

namespace tk {

// A list of the subdirectories of one host directory, by name, sorted without regard to
// letter case. Hidden entries (names beginning with ".") and everything that is not a
// directory are left out.
class DirectoryList : public ListBox {
 public:
  explicit DirectoryList(Component* owner);

  const std::string& Directory() const { return FDirectory; }
  // Lists the directory; throws std::runtime_error naming it when it cannot be read (the
  // list is then empty).
  void SetDirectory(const std::string& path);

 private:
  std::string FDirectory;
};

}  // namespace tk
