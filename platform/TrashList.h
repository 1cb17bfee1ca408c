#pragma once
// What the freedesktop.org trashes of the desktop's volumes hold (Trash.h): each item with the
// name it has in the trash and what its trash info file says of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TrashedItem {
  std::string TrashDir;      // host path of the trash directory, without a trailing '/'
  std::string Name;          // the item's name in TrashDir/files
  std::string OriginalPath;  // host path the item was deleted from; empty when untrusted
  // Why the info file names no place the item may go back to ("" when it names one): a path
  // leaving the directory it is recorded against, a volume trash's path outside its volume, a
  // NUL. Such an item is listed under its trash name and never put back.
  std::string PathProblem;
  std::string DeletionDate;  // as recorded, "YYYY-MM-DDThh:mm:ss"
  bool IsDirectory = false;
  std::uint64_t Size = 0;    // bytes of a file; 0 for a directory
};

// The bytes a trash info file's percent-encoded path stands for; a "%" not followed by two hex
// digits stays as it is.
std::string DecodeTrashPath(std::string_view encoded);

// The items of one trash directory that have both their entry in "files/" and a readable info
// file with a Path in "info/", sorted by name. A path recorded relative to the file system's
// top (a trash at the top of a volume) is made whole again; a path that is not to be trusted
// comes with its PathProblem. Nothing when the trash is missing.
std::vector<TrashedItem> ListTrashDir(const std::string& trashDir);

// Whether a trash directory is one at the top of a volume, "$topdir/.Trash-$uid" or
// "$topdir/.Trash/$uid", whose info files whoever made the volume may have written; any other
// (the home trash) is the user's own.
bool IsVolumeTrash(const std::string& trashDir);

// The directory a trash's relative paths start from, and the only one a trash at the top of a
// volume may put items back into: "$topdir" above "$topdir/.Trash-$uid" or
// "$topdir/.Trash/$uid", the directory holding the home trash for the home trash.
std::string TrashTopDir(const std::string& trashDir);

// The items of every trash of VolumeTrashDirs(), trash by trash.
std::vector<TrashedItem> ListTrash();

}  // namespace platform
