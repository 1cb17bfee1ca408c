/*
 * Decides where the programs read their data. A program directory holding env/ is itself the base.
 * Otherwise the user's XDG data directory is the base, and a data directory relative to the
 * programs' directory is searched after it. DataSearchPaths builds the candidates in that order,
 * and FindDataPath picks the first one that exists on the host.
 */
#include "platform/BaseDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/Paths.h"

// The installed data directory relative to the installed programs' directory, as the build's
// install rules lay them out.
#ifndef KD_DATA_FROM_BIN
#error "KD_DATA_FROM_BIN must name the data directory relative to the programs' directory"
#endif

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool Exists(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat info {};
  // An empty host path, which maps nowhere, counts as missing.
  return !host.empty() && stat(host.c_str(), &info) == 0;
}

// Makes every missing directory of an absolute path, each one private to the user, as the
// base-directory conventions ask of directories a program creates.
void MakePrivateDirectories(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : dir) {
    partial /= part;
    // Each prefix is made in turn, from the root down. EEXIST is fine, but any other failure stops
    // the loop and leaves the deeper levels unmade.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

std::string DataHome() {
  // A relative XDG_DATA_HOME is ignored, and so is a relative HOME, which falls back to /tmp: with
  // HOME unset the result is /tmp/.local/share/.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return WithSlash(xdg);
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] == '/' ? home : "/tmp") + "/.local/share/";
}

}  // namespace

bool RunsWhereBuilt(std::string_view programDir) {
  std::error_code ignored;
  return std::filesystem::is_directory(std::filesystem::path(programDir) / "env", ignored);
}

std::string InstalledDataDirOf(std::string_view programDir) {
  if (RunsWhereBuilt(programDir)) return {};
  const std::filesystem::path dir = std::filesystem::path(programDir) / KD_DATA_FROM_BIN;
  return WithSlash(dir.lexically_normal().string());
}

std::string BaseDirOf(std::string_view programDir) {
  return RunsWhereBuilt(programDir) ? WithSlash(std::string(programDir)) : UserBaseDir();
}

std::string UserBaseDir() {
  const std::string dir = DataHome() + "kestledesk/";
  MakePrivateDirectories(std::filesystem::path(dir) / "env" / "sys");
  return dir;
}

std::string BaseDir() { return BaseDirOf(ProgramDir()); }

std::string InstalledDataDir() {
  static const std::string dir = InstalledDataDirOf(ProgramDir());
  return dir;
}

std::vector<std::string> DataSearchPaths(std::string_view basePath, std::string_view relative,
                                         const std::string& installedDir) {
  std::string first(basePath);
  // The base is joined with a backslash unless it already ends in either separator, while the
  // installed path below turns backslashes into slashes. For example, base "C:\kd" and relative
  // "sym\a" give "C:\kd\sym\a" and then "<installed>/sym/a".
  if (!first.empty() && !IsSeparator(first.back())) first += '\\';
  first += relative;
  std::vector<std::string> paths{std::move(first)};
  if (!installedDir.empty()) {
    std::string second = WithSlash(installedDir);
    for (char c : relative) second += c == '\\' ? '/' : c;
    paths.push_back(std::move(second));
  }
  return paths;
}

std::string FindDataPath(std::string_view basePath, std::string_view relative,
                         const std::string& installedDir) {
  std::vector<std::string> paths = DataSearchPaths(basePath, relative, installedDir);
  for (std::string& path : paths) {
    if (Exists(path)) return std::move(path);
  }
  return std::move(paths.front());
}

}  // namespace platform
