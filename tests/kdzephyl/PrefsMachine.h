#pragma once
// A temporary machine for the screen and menu preference programs' tests: a base directory
// with the shipped symbol sets and its pointer file, private configuration and runtime
// directories (so no real desktop of the user is ever reached), a headless screen with an
// application on it, and, when a test starts one, a desktop that records the rebuild requests
// it gets. Everything is removed afterwards and the environment is put back.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lookkit/LookPrefs.h"
#include "platform/DesktopChannel.h"
#include "tests/platform/TempDrives.h"
#include "tests/support/BuildPaths.h"
#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace kdtest {

class PrefsMachine : public ::testing::Test {
 protected:
  static constexpr int ScreenWidth = 1024;
  static constexpr int ScreenHeight = 768;

  void SetUp() override {
    char pattern[] = "/tmp/kd-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    for (const char* dir : {"base/env/sys", "config", "runtime"})
      std::filesystem::create_directories(Root + "/" + dir);
    chmod((Root + "/runtime").c_str(), 0700);
    std::filesystem::create_directory_symlink(std::string(KD_BIN_DIR) + "/env/sys/symbols",
                                              Root + "/base/env/sys/symbols");
    FConfig.emplace("XDG_CONFIG_HOME", Root + "/config");
    FRuntime.emplace("XDG_RUNTIME_DIR", Root + "/runtime");
    BasePath = Root + "/base/";
    WriteBasePath(BasePath);
    auto backend = std::make_unique<tk::HeadlessScreen>(ScreenWidth, ScreenHeight);
    screen = backend.get();
    app = std::make_unique<tk::Application>(std::move(backend));
    app->OnException = [this](const std::exception& e) { Errors.emplace_back(e.what()); };
    LoadLookPrefs(BasePath);
  }

  void TearDown() override {
    app.reset();
    Desktop.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
    FConfig.reset();
    FRuntime.reset();
  }

  // A desktop in this process that answers the rebuild request with 1, noting what the given
  // preference file held when the request came.
  void StartDesktop(const std::string& watchedFile) {
    Desktop = std::make_unique<platform::DesktopServer>([this, watchedFile](std::uint32_t m) {
      if (m != platform::kDesktopRebuild) return std::int64_t{0};
      ++Rebuilds;
      FileAtRebuild = ReadBaseFile(watchedFile);
      return std::int64_t{1};
    });
  }

  // A file below the base directory ("env/sys/zephyl.prefs"); nullopt when it does not exist.
  std::optional<std::string> ReadBaseFile(const std::string& relative) const {
    const std::string path = BasePath + relative;
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void WriteBaseFile(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = BasePath + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Lines joined as the preference files end them.
  static std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // Presses and releases a mouse button at a point of a control (its client coordinates) and
  // handles what follows. Enough time passes first that no two clicks make a double click.
  void Click(const tk::Control* c, int x, int y, tk::TMouseButton button = tk::mbLeft) {
    screen->Advance(tk::DoubleClickTime + 1);
    const tk::Point p = c->ClientToScreen({x, y});
    screen->Click(p.X, p.Y, button);
    app->ProcessMessages();
  }
  void ClickMiddle(const tk::Control* c, tk::TMouseButton button = tk::mbLeft) {
    Click(c, c->Width() / 2, c->Height() / 2, button);
  }
  // Schedules a click in the middle of a control for when the loop next waits, as the user's
  // next action inside a modal dialog; the control is looked up only then.
  template <class Find>
  void ClickWhenIdle(Find find, tk::TMouseButton button = tk::mbLeft) {
    screen->WhenIdle([this, find, button] {
      const tk::Control* c = find();
      ASSERT_NE(c, nullptr);
      const tk::Point p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
      screen->Click(p.X, p.Y, button);
    });
  }

  std::string Root;
  std::string BasePath;  // ends with '/'
  tk::HeadlessScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;
  std::vector<std::string> Errors;
  std::unique_ptr<platform::DesktopServer> Desktop;
  int Rebuilds = 0;
  std::optional<std::string> FileAtRebuild;

 private:
  std::optional<ScopedEnv> FConfig;
  std::optional<ScopedEnv> FRuntime;
};

}  // namespace kdtest
