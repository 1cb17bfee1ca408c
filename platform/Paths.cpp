/*
 * Maps Windows-style paths onto host paths and back through the drive table singleton, which holds
 * the current drive and each drive's current directory. Resolve splits a Windows path into a
 * drive, a list of components and a trailing-separator flag, starting from the drive's current
 * directory unless the path is rooted, and ToHost joins that onto the drive's root. HostPath,
 * SetCurrentDir and the existence checks all go through Resolve, while WindowsPath goes the other
 * way through the table's Locate. SetCurrentDir writes the table only after the process's chdir
 * succeeds; SetCurrentDirWithin also writes it when the check gives no answer in time.
 */
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/BackgroundCall.h"
#include "platform/DriveMap.h"
#include "platform/HeldVolumes.h"
#include "platform/HostQueries.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A Windows path taken apart: the drive and the components below its root.
struct ResolvedPath {
  const DriveMapping* Drive = nullptr;
  std::vector<std::string> Components;
  bool TrailingSeparator = false;
};

// Either separator splits; empty and "." parts are dropped and ".." removes the last component, or
// nothing at the root, so a path never climbs above its drive. Example: {Docs} with "a\..\b\"
// gives {Docs, a}, then {Docs}, then {Docs, b}.
void AppendComponents(std::vector<std::string>& components, std::string_view rest) {
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t end = pos;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(pos, end - pos);
    if (part == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!part.empty() && part != ".") {
      components.emplace_back(part);
    }
    // May step one past the end, which ends the loop.
    pos = end + 1;
  }
}

// A leading letter and colon picks the drive, upper-cased for the table, and otherwise the current
// drive is used. Example: "c:x" gives drive C and rest "x", which is not rooted and so starts from
// C's current directory.
ResolvedPath Resolve(std::string_view path) {
  DriveTable& table = DriveTable::Instance();
  ResolvedPath result;
  char letter = table.CurrentDrive();
  std::string_view rest = path;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    rest = path.substr(2);
  }
  const bool fromRoot = !rest.empty() && IsSeparator(rest[0]);
  result.Drive = table.Find(letter);
  // A removable medium that is not mounted has no directory to name yet.
  if (result.Drive && result.Drive->Root.empty()) result.Drive = nullptr;
  // For an unmapped drive, Drive stays null and Components stay empty, and every caller tests
  // Drive first.
  if (!result.Drive) return result;
  if (!fromRoot) result.Components = table.CurrentDir(letter);
  AppendComponents(result.Components, rest);
  // "C:\Docs\" keeps its trailing separator; a bare "C:" has an empty rest and so has none.
  result.TrailingSeparator = !rest.empty() && IsSeparator(rest.back());
  return result;
}

// Needs a drive with a non-empty root, as Resolve gives, because back() is read before anything is
// appended. Example: root "/home/ann" with {Docs, a.txt} gives "/home/ann/Docs/a.txt", and a root
// of "/" gets no doubled slash.
std::string ToHost(const ResolvedPath& resolved) {
  std::string host = resolved.Drive->Root;
  for (const std::string& part : resolved.Components) {
    if (host.back() != '/') host += '/';
    host += part;
  }
  if (resolved.TrailingSeparator && host.back() != '/') host += '/';
  return host;
}

// No components give "C:\"; otherwise there is no trailing backslash, as in "C:\Docs\a".
std::string ToWindows(char letter, const std::vector<std::string>& components) {
  std::string out{letter, ':', '\\'};
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) out += '\\';
    out += components[i];
  }
  return out;
}

// A path that no drive maps is false without a stat call. stat follows symbolic links, so the
// checks below judge a link by its target.
bool StatPath(std::string_view path, struct stat& info) {
  const std::string host = HostPath(path);
  if (host.empty()) return false;
  WaitWhileHeld(host);
  return stat(host.c_str(), &info) == 0;
}

}  // namespace

std::string HostPath(std::string_view path) {
  if (path.empty()) return {};
  // A host path passes through with only its backslashes turned into slashes; "." and ".." are
  // left as they stand.
  if (path[0] == '/') {
    std::string host(path);
    for (char& c : host) {
      if (c == '\\') c = '/';
    }
    return host;
  }
  const ResolvedPath resolved = Resolve(path);
  return resolved.Drive ? ToHost(resolved) : std::string();
}

std::string ShownPath(std::string_view path) {
  std::string host = HostPath(path);
  return host.empty() ? std::string(path) : host;
}

std::string WindowsPath(std::string_view hostPath) {
  std::vector<std::string> below;
  const DriveMapping* drive = DriveTable::Instance().Locate(hostPath, &below);
  if (!drive) return {};
  for (const std::string& part : below) {
    // A name that holds a backslash would read as two names in Windows form, so such a path gets
    // no Windows form.
    if (part.find('\\') != std::string::npos) return {};
  }
  return ToWindows(drive->Letter, below);
}

namespace {

// The drive and components a path names as a directory; no drive when none maps it.
ResolvedPath ResolveDirectory(std::string_view winPath) {
  // A host path is normalised by HostPath and looked up by Locate, and a Windows path goes through
  // Resolve.
  ResolvedPath resolved;
  if (winPath.empty()) return resolved;
  if (winPath[0] == '/') {
    resolved.Drive = DriveTable::Instance().Locate(HostPath(winPath), &resolved.Components);
  } else {
    resolved = Resolve(winPath);
  }
  // Dropping the flag makes "C:\Docs\" and "C:\Docs" the same current directory, and ToHost then
  // gives no trailing slash.
  resolved.TrailingSeparator = false;
  return resolved;
}

}  // namespace

bool SetCurrentDir(std::string_view winPath) {
  ResolvedPath resolved = ResolveDirectory(winPath);
  if (!resolved.Drive) return false;
  const std::string host = ToHost(resolved);
  // The table is written only after chdir succeeds, so the drive map and the process's working
  // directory stay in step.
  if (!HostDirectoryExists(host) || chdir(host.c_str()) != 0) return false;
  DriveTable::Instance().SetCurrent(resolved.Drive->Letter, std::move(resolved.Components));
  return true;
}

bool SetCurrentDirWithin(std::string_view winPath, int answerMs) {
  ResolvedPath resolved = ResolveDirectory(winPath);
  if (!resolved.Drive) return false;
  const std::string host = ToHost(resolved);
  // host is captured by copy, so the check holds its own string.
  BackgroundCall<bool> isDirectory([host] { return HostDirectoryExists(host); });
  // If the check answers false, or answers true but chdir fails, the result is false. With no
  // answer within answerMs, chdir is skipped and only the drive map changes.
  if (isDirectory.WaitFor(answerMs) && (!isDirectory.Take() || chdir(host.c_str()) != 0))
    return false;
  DriveTable::Instance().SetCurrent(resolved.Drive->Letter, std::move(resolved.Components));
  return true;
}

std::string GetCurrentDir() {
  const DriveTable& table = DriveTable::Instance();
  const char letter = table.CurrentDrive();
  return ToWindows(letter, table.CurrentDir(letter));
}

bool FileExists(std::string_view path) {
  struct stat info {};
  return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(std::string_view path) {
  struct stat info {};
  return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool OwnedByUser(std::string_view path) {
  struct stat info {};
  // Compared with the effective user ID.
  return StatPath(path, info) && info.st_uid == geteuid();
}

std::string ConfigDir() {
  std::string base;
  // XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME is used, or "/tmp" when HOME
  // is not absolute either.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] == '/' ? home : "/tmp") + "/.config";
  }
  // base is never empty here, so reading back() is defined.
  if (base.back() != '/') base += '/';
  const std::string dir = base + "kestledesk/";
  std::error_code ignored;
  // The directory is created and set to mode 0700 only when it was missing. Errors are ignored and
  // the path is returned anyway.
  if (!std::filesystem::is_directory(dir, ignored)) {
    std::filesystem::create_directories(dir, ignored);
    chmod(dir.c_str(), 0700);
  }
  return dir;
}

std::string WindowsDir() { return ConfigDir(); }

std::string ProgramDir() {
  char exe[PATH_MAX];
  // readlink writes no terminating NUL, so only length bytes are used, and a failure gives "./".
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return "./";
  const std::string path(exe, static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

void ReloadDriveMap() { DriveTable::Instance().Reload(); }

}  // namespace platform
