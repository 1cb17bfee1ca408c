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
#include "tests/support/TempRoot.h"
#include "toolkit/Application.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace kdtest {

class DesktopMachine : public ::testing::Test, protected TempRoot {
 protected:
  DesktopMachine() : TempRoot("kd-desktop", {"c", "d", "config", "runtime", "data"}) {}

  // The base directory the build lays the programs and their artwork in.
  static std::string BinDir() { return std::string(KD_BIN_DIR) + "/"; }

  void SetUp() override {
    // On a loaded machine a listing or a volume may take longer than the desktop's grace;
    // here what answers at all answers in time, so that every run sees the same.
    FGrace = AnswerGraceMs;
    AnswerGraceMs = 20000;
    MapDrives("CD");
    PointEnv("XDG_CONFIG_HOME", "config");
    PointEnv("XDG_RUNTIME_DIR", "runtime");
    // The home trash lies under the data directory: deleting never reaches the user's own.
    PointEnv("XDG_DATA_HOME", "data");
    // No system bus: the host's removable media never join the test's drives.
    SetEnv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + Host("runtime/no-system-bus"));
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
  }

  int ScreenWidth = 1024;
  int ScreenHeight = 768;
  tk::HeadlessScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;

 private:
  int FGrace = 0;
};

}  // namespace kdtest
