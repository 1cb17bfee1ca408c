/*
 * Builds, recognises and cleans up the temporary file names of atomic writes. TempFileName puts
 * the process ID and a counter between a fixed prefix and suffix, and IsTempFileName accepts
 * exactly that shape, so RemoveStaleTempFiles can pick out leftovers from any process.
 */
#include "platform/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view Prefix = ".kd-";
constexpr std::string_view Suffix = ".~tmp";
constexpr time_t StaleAfterSeconds = 60;

bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

}  // namespace

std::string TempFileName(unsigned n) {
  return std::string(Prefix) + std::to_string(getpid()) + "-" + std::to_string(n) +
         std::string(Suffix);
}

bool IsTempFileName(std::string_view name) {
  if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return false;
  // Example: ".kd-123-4.~tmp" leaves "123-4", which must be digits, a dash and digits.
  name = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
  const size_t dash = name.find('-');
  return dash != std::string_view::npos && IsNumber(name.substr(0, dash)) &&
         IsNumber(name.substr(dash + 1));
}

void RemoveStaleTempFiles(const std::string& dir) {
  DIR* stream = opendir(dir.c_str());
  if (stream == nullptr) return;
  std::vector<std::string> stale;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(stream)) {
    if (!IsTempFileName(entry->d_name)) continue;
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW makes a link of the pattern be judged as a link, so it is never removed.
    if (fstatat(dirfd(stream), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // The file must be older than 60 seconds: an age of 61 is removed, while 60 is kept.
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        now - info.st_mtim.tv_sec > StaleAfterSeconds)
      stale.emplace_back(entry->d_name);
  }
  // Names are gathered first and unlinked only after the directory has been read, so readdir never
  // walks a directory that is changing.
  for (const std::string& name : stale) unlinkat(dirfd(stream), name.c_str(), 0);
  closedir(stream);
}

}  // namespace platform
