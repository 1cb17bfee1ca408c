#pragma once
// The freedesktop.org Trash (version 1.0), as trash-cli and file managers share it: a trash
// directory holds the trashed items in "files/" and, for each, "info/<name>.trashinfo" with
// its original path (percent-encoded) and the time of its deletion, so that any trash program
// of the session lists and restores what the desktop deleted.
//
// An item on the same file system as the home trash ($XDG_DATA_HOME/Trash, default
// ~/.local/share/Trash) goes there, with its absolute path. An item on another file system
// goes to the trash at the top of that file system: "$topdir/.Trash/$uid" when "$topdir/.Trash"
// is a real directory with the sticky bit, else "$topdir/.Trash-$uid"; its path is then written
// relative to the top. Items are moved, never copied.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TrashResult {
  bool Ok = false;
  std::string Message;    // when not Ok: what went wrong, for the user, naming the item
  std::string TrashedAs;  // when Ok: the host path of the item inside the trash's "files/"
};

// The host directory of the home trash, without a trailing '/'.
std::string HomeTrashDir();

// A path as the Path key of a trash info file holds it: every byte but letters, digits, "-",
// "_", ".", "~" and "/" written as "%XX".
std::string EncodeTrashPath(std::string_view path);

// The contents of the trash info file of an item deleted at the given local time
// ("YYYY-MM-DDThh:mm:ss"); path is already encoded.
std::string TrashInfoText(std::string_view encodedPath, std::string_view deletionDate);

// Moves a file or directory (a Windows path as Paths.h maps it, or a host path) into its trash,
// writing its info file first: whole under a temporary name, then given its name, so that a
// program killed at any point leaves no empty or half info file. Nothing is ever overwritten: a name taken in the trash gets a
// number. A volume's root, a missing item or a trash that cannot be made is refused, changing
// nothing.
TrashResult MoveToTrash(std::string_view path);

// The trash directories of the desktop's volumes that exist and are the user's
// (IsUsersTrashDir): the home trash, and the trash at the top of every other file system that
// holds a drive, "$topdir/.Trash/$uid" only when "$topdir/.Trash" is a shared trash.
std::vector<std::string> VolumeTrashDirs();

// Whether trashDir, and its files/ and info/ where they exist, are directories of the user's
// own, none of them a link: a trash of any other kind is neither used, listed nor emptied, so
// that a stick cannot lead the trash to files elsewhere.
bool IsUsersTrashDir(const std::string& trashDir);

// Removes every item and info file of one trash directory; false when something stayed or
// something is there that is no trash of the user's (IsUsersTrashDir). A missing one is empty.
bool EmptyTrashDir(const std::string& trashDir);

// Empties every trash of VolumeTrashDirs(); false when something stayed.
bool EmptyTrash();

}  // namespace platform
