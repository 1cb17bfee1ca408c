#pragma once
// A temporary machine for the desktop's tests: drives C: and D: mapped to fresh directories,
// private configuration, data and runtime directories (so no real desktop or trash of the user
// is ever reached), and a headless screen with an application on it. Everything is removed
// afterwards and the environment is put back.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "desktop/base/AnswerGrace.h"
#include "desktop/base/DesktopPrefs.h"
#include "platform/Paths.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedEnv.h"
#include "toolkit/Application.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace kdtest {

class DesktopMachine : public ::testing::Test {
 protected:
  // The base directory the build lays the programs and their artwork in.
  static std::string BinDir() { return std::string(KD_BIN_DIR) + "/"; }

  void SetUp() override {
    char pattern[] = "/tmp/kd-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    for (const char* dir : {"c", "d", "config", "runtime", "data"})
      std::filesystem::create_directories(Root + "/" + dir);
    chmod((Root + "/runtime").c_str(), 0700);
    FOldCwd = std::filesystem::current_path();
    // On a loaded machine a listing or a volume may take longer than the desktop's grace;
    // here what answers at all answers in time, so that every run sees the same.
    FGrace = AnswerGraceMs;
    AnswerGraceMs = 20000;
    FDrives.emplace("KESTLEDESK_DRIVES", "C=" + Root + "/c;D=" + Root + "/d");
    FConfig.emplace("XDG_CONFIG_HOME", Root + "/config");
    FRuntime.emplace("XDG_RUNTIME_DIR", Root + "/runtime");
    // The home trash lies under the data directory: deleting never reaches the user's own.
    FData.emplace("XDG_DATA_HOME", Root + "/data");
    // No system bus: the host's removable media never join the test's drives.
    FSystemBus.emplace("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + Root + "/runtime/no-system-bus");
    platform::ReloadDriveMap();
    auto backend = std::make_unique<tk::HeadlessScreen>(ScreenWidth, ScreenHeight);
    screen = backend.get();
    app = std::make_unique<tk::Application>(std::move(backend));
  }

  void TearDown() override {
    app.reset();
    // A test that turned a switch on leaves none to the next.
    DesktopPrefs = TDesktopPrefs{};
    AnswerGraceMs = FGrace;
    std::filesystem::current_path(FOldCwd);
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(Root, ignored);
    FDrives.reset();
    FConfig.reset();
    FRuntime.reset();
    FData.reset();
    FSystemBus.reset();
    platform::ReloadDriveMap();
  }

  // Host path of something under the machine's root ("c/Docs/a.txt").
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

  int ScreenWidth = 1024;
  int ScreenHeight = 768;
  std::string Root;
  tk::HeadlessScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;

 private:
  std::filesystem::path FOldCwd;
  int FGrace = 0;
  std::optional<ScopedEnv> FDrives;
  std::optional<ScopedEnv> FConfig;
  std::optional<ScopedEnv> FRuntime;
  std::optional<ScopedEnv> FData;
  std::optional<ScopedEnv> FSystemBus;
};

}  // namespace kdtest
