#pragma once
// A temporary machine for platform tests: drives C: and D: mapped to fresh directories, a
// private configuration directory, and helpers to make files. Everything is removed afterwards
// and the environment is put back.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/Paths.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

class TempDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kd-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    std::filesystem::create_directories(Root + "/c");
    std::filesystem::create_directories(Root + "/d");
    std::filesystem::create_directories(Root + "/config");
    FOldCwd = std::filesystem::current_path();
    FDrives.emplace("KESTLEDESK_DRIVES", "C=" + Root + "/c;D=" + Root + "/d");
    FConfig.emplace("XDG_CONFIG_HOME", Root + "/config");
    platform::ReloadDriveMap();
  }

  void TearDown() override {
    std::filesystem::current_path(FOldCwd);
    std::error_code ignored;
    // Read-only directories made by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(Root, ignored);
    FDrives.reset();
    FConfig.reset();
    platform::ReloadDriveMap();
  }

  // Host path of something on drive C: or D: ("c/Docs/a.txt").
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
  std::optional<ScopedEnv> FDrives;
  std::optional<ScopedEnv> FConfig;
};

}  // namespace kdtest
