#pragma once
// A temporary root folder for the tests and benchmarks that need a machine of their own: the
// folders asked for are made under it, drives and XDG directories can be pointed into it, and at
// the end the environment is put back, the working directory restored and everything removed,
// read-only folders a test left behind included.

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

class TempRoot {
 public:
  // Makes <parent>/<prefix>-XXXXXX holding the given folders; one named "runtime" is private to
  // the user, as XDG_RUNTIME_DIR must be.
  TempRoot(std::string_view prefix, std::initializer_list<std::string_view> folders,
           std::string_view parent = "/tmp")
      : FOldCwd(std::filesystem::current_path()) {
    std::string pattern = std::string(parent) + "/" + std::string(prefix) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary directory");
    Root = pattern;
    for (std::string_view folder : folders) {
      std::filesystem::create_directories(Host(std::string(folder)));
      if (folder == "runtime") ::chmod(Host("runtime").c_str(), 0700);
    }
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  ~TempRoot() {
    const bool drives = FDrivesMapped;
    while (!FEnv.empty()) FEnv.pop_back();
    if (drives) platform::ReloadDriveMap();
    std::error_code ignored;
    std::filesystem::current_path(FOldCwd, ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(Root, ignored);
  }

  // Maps each drive letter to the folder of its lower-case name ("CD": C: is <root>/c, D: is
  // <root>/d).
  void MapDrives(std::string_view letters) {
    std::string map;
    for (char letter : letters) {
      if (!map.empty()) map += ';';
      map += std::string(1, letter) + "=" + Host(std::string(1, static_cast<char>(letter | 0x20)));
    }
    SetEnv("KESTLEDESK_DRIVES", map);
    FDrivesMapped = true;
    platform::ReloadDriveMap();
  }

  // Sets an environment variable until the end.
  void SetEnv(const char* name, const std::string& value) { FEnv.emplace_back(name, value); }

  // Points an environment variable at a folder under the root until the end.
  void PointEnv(const char* name, const std::string& folder) { SetEnv(name, Host(folder)); }

  // Host path of something under the root ("c/Docs/a.txt").
  std::string Host(const std::string& relative) const { return Root + "/" + relative; }

  void MakeFile(const std::string& relative, const std::string& bytes = "") const {
    std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
    std::ofstream(Host(relative), std::ios::binary) << bytes;
  }

  void MakeDir(const std::string& relative) const {
    std::filesystem::create_directories(Host(relative));
  }

  static std::string ReadHost(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string Root;

 private:
  std::filesystem::path FOldCwd;
  std::list<ScopedEnv> FEnv;
  bool FDrivesMapped = false;
};

}  // namespace kdtest
