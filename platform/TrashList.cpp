#include "platform/TrashList.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/TextFile.h"
#include "platform/Trash.h"

namespace platform {
namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
// An info file is a few lines; anything larger is no info file of ours to read.
constexpr size_t kMaxInfoBytes = 64 * 1024;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of a key in the "[Trash Info]" group; empty when it is not there.
std::string InfoValue(const std::vector<std::string>& lines, std::string_view key) {
  bool inGroup = false;
  for (const std::string& line : lines) {
    if (line.starts_with('[')) {
      inGroup = line == "[Trash Info]";
      continue;
    }
    if (inGroup && line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
      return line.substr(key.size() + 1);
  }
  return {};
}

// Whether every component of path is a name: none "." or "..", so that the path stays below
// the directory it starts from.
bool OnlyNames(std::string_view path) {
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    if (part == "." || part == "..") return false;
    pos = end + 1;
  }
  return true;
}

// The host path an info file's recorded path names, or why it names none the item may go back
// to. Relative paths start from the trash's top directory. A trash at the top of a volume is
// the stick's to write: an absolute path there is taken only when it lies on the volume.
struct RecordedPlace {
  std::string Path;
  std::string Problem;
};

RecordedPlace PlaceOf(const std::string& trashDir, const std::string& recorded) {
  if (recorded.find('\0') != std::string::npos)
    return {{}, "its trash entry names a path with a NUL byte in it"};
  if (!OnlyNames(recorded)) return {{}, "its trash entry names a path through \".\" or \"..\""};
  if (recorded.find_first_not_of('/') == std::string::npos) return {{}, "its trash entry names no item"};
  const std::string top = TrashTopDir(trashDir);
  if (!recorded.starts_with('/')) return {(top == "/" ? "" : top) + "/" + recorded, {}};
  if (IsVolumeTrash(trashDir) && !recorded.starts_with(top == "/" ? top : top + "/"))
    return {{}, "its trash entry names a place outside its volume"};
  return {recorded, {}};
}

}  // namespace

bool IsVolumeTrash(const std::string& trashDir) {
  const std::filesystem::path trash(trashDir);
  return trash.filename().string().starts_with(".Trash-") || trash.parent_path().filename() == ".Trash";
}

std::string TrashTopDir(const std::string& trashDir) {
  const std::filesystem::path trash(trashDir);
  const std::filesystem::path parent = trash.parent_path();
  if (parent.filename() == ".Trash") return parent.parent_path().string();
  return parent.string();
}

std::string DecodeTrashPath(std::string_view encoded) {
  std::string decoded;
  decoded.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      const int high = HexValue(encoded[i + 1]);
      const int low = HexValue(encoded[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += encoded[i];
  }
  return decoded;
}

std::vector<TrashedItem> ListTrashDir(const std::string& trashDir) {
  std::vector<TrashedItem> items;
  if (!IsUsersTrashDir(trashDir)) return items;
  std::error_code error;
  const std::filesystem::path files = std::filesystem::path(trashDir) / "files";
  for (std::filesystem::directory_iterator it(files, error), end; !error && it != end;
       it.increment(error)) {
    TrashedItem item;
    item.TrashDir = trashDir;
    item.Name = it->path().filename().string();
    const std::string info = trashDir + "/info/" + item.Name + std::string(kInfoSuffix);
    std::string text;
    try {
      text = ReadFileBytes(info, kMaxInfoBytes);
    } catch (const EFileError&) {
      continue;
    }
    const size_t nul = text.find('\0');
    const std::vector<std::string> lines = SplitLines(std::string_view(text).substr(0, nul));
    const std::string recorded = DecodeTrashPath(InfoValue(lines, "Path"));
    if (recorded.empty()) continue;
    if (nul != std::string::npos) {
      item.PathProblem = "its trash entry holds a NUL byte";
    } else {
      RecordedPlace place = PlaceOf(trashDir, recorded);
      item.OriginalPath = std::move(place.Path);
      item.PathProblem = std::move(place.Problem);
    }
    item.DeletionDate = InfoValue(lines, "DeletionDate");
    struct stat entry {};
    if (lstat(it->path().c_str(), &entry) != 0) continue;
    item.IsDirectory = S_ISDIR(entry.st_mode);
    if (S_ISREG(entry.st_mode)) item.Size = static_cast<std::uint64_t>(entry.st_size);
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(),
            [](const TrashedItem& a, const TrashedItem& b) { return a.Name < b.Name; });
  return items;
}

std::vector<TrashedItem> ListTrash() {
  std::vector<TrashedItem> items;
  for (const std::string& dir : VolumeTrashDirs()) {
    std::vector<TrashedItem> more = ListTrashDir(dir);
    items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return items;
}

}  // namespace platform
