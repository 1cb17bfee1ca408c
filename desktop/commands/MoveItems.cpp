#include "desktop/commands/MoveItems.h"

#include <set>

#include "desktop/drawer/DrawerWindows.h"
#include "platform/Paths.h"

namespace {

// The directory an item lies in, as a Windows path ending in a backslash; "" outside the drives.
std::string DirOfItem(const std::string& item) {
  const std::string path = item.starts_with('/') ? platform::WindowsPath(item) : item;
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

void MoveItems(const std::vector<std::string>& items, const std::string& destination,
               tk::Component* owner, TCopyFailures failures) {
  std::set<std::string> changed{destination};
  TransferWithProgress(TTransfer::Move, items, destination, owner, failures,
                       [&changed](const std::string& item, const std::string&) {
                         if (std::string dir = DirOfItem(item); !dir.empty()) changed.insert(dir);
                       });
  for (const std::string& dir : changed) DirectoryChanged(dir);
  // A moved folder's windows, and those of the folders in it, would show a place that is gone.
  CloseWindowsOfGoneDirectories();
}
