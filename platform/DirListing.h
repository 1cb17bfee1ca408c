#pragma once
// Directory listing, file attributes and change times, in the shape the desktop expects.
//
// Attributes are the platform's bits: read-only when the user may not write the item (or it
// has no write permission at all), hidden when its name begins with ".", system for sockets,
// devices and pipes, directory, and archive on every regular file. Paths are Windows paths as
// Paths.h maps them.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace attr {
inline constexpr int ReadOnly = 0x01;
inline constexpr int Hidden = 0x02;
inline constexpr int System = 0x04;
inline constexpr int Directory = 0x10;
inline constexpr int Archive = 0x20;
}  // namespace attr

// A directory or file could not be reached. what() is the message the user sees.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DirEntry {
  std::string Name;
  int Attributes = 0;
  std::uint64_t Size = 0;
};

enum class ListFilter { Normal, IncludeHiddenAndSystem };

// What a listing finds out about each entry. Full: every attribute and the size. Kinds: only
// the kind bits (directory, system, archive) and hidden, which the directory itself mostly
// tells: an entry is looked at only when it is a symbolic link or the file system keeps no
// kinds. ReadOnly is then never set and Size is 0. A big folder lists many times faster so.
enum class ListDetail { Full, Kinds };

// Local time of a file's last change, cut to even seconds.
struct LocalDateTime {
  int Year = 0;
  int Month = 0;      // 1..12
  int Day = 0;        // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;     // always even
  int DayOfWeek = 0;  // 0 = Sunday
};

// The entries of a directory whose names match a pattern ("*.*" and "*" match everything;
// "*" and "?" are wildcards; letter case is ignored), in the order the directory keeps them.
// "." and "..", and names holding a backslash (which no Windows path can name), are never
// listed; hidden and system entries only when asked. Throws EInOutError when the directory
// cannot be read.
std::vector<DirEntry> ListDirectory(std::string_view dir, std::string_view pattern = "*.*",
                                    ListFilter filter = ListFilter::Normal,
                                    ListDetail detail = ListDetail::Full);
// The same entries handed to each as they are read, for a caller that keeps only part of them:
// a folder of 100,000 entries then needs no list of them all.
void ForEachDirEntry(std::string_view dir, std::string_view pattern, ListFilter filter,
                     ListDetail detail, const std::function<void(DirEntry&&)>& each);

// Whether a name matches a pattern of "*" and "?", ignoring letter case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The attribute bits of the first entry matching path (its last part may hold wildcards),
// searched with every attribute allowed; -1 when nothing matches. A path ending in a separator
// names the directory itself.
int GetFileAttributes(std::string_view path);

// The change time of the first entry matching path; none for a directory or when nothing
// matches.
std::optional<LocalDateTime> GetFileChangeTime(std::string_view path);
// The same for a file or a directory: what a list of a directory's entries shows.
std::optional<LocalDateTime> GetEntryChangeTime(std::string_view path);

}  // namespace platform
