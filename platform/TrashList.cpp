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
constexpr std::uintmax_t kMaxInfoBytes = 64 * 1024;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The directory a relative recorded path starts from: the top of the trash's file system,
// above "$topdir/.Trash-$uid" or "$topdir/.Trash/$uid".
std::string TopDirOfTrash(const std::string& trashDir) {
  const std::filesystem::path trash(trashDir);
  const std::filesystem::path parent = trash.parent_path();
  if (parent.filename() == ".Trash") return parent.parent_path().string();
  return parent.string();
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

}  // namespace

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
    std::error_code sizing;
    const std::uintmax_t infoSize = std::filesystem::file_size(info, sizing);
    if (sizing || infoSize > kMaxInfoBytes) continue;
    std::vector<std::string> lines;
    try {
      lines = ReadTextLines(info);
    } catch (const EFileError&) {
      continue;
    }
    const std::string recorded = DecodeTrashPath(InfoValue(lines, "Path"));
    if (recorded.empty()) continue;
    item.OriginalPath = recorded.starts_with('/') ? recorded : TopDirOfTrash(trashDir) + "/" + recorded;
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
