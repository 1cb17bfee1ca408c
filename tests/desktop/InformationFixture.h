#pragma once

// A temporary machine for Information dialog tests: drive C: in a fresh directory, the base
// directory of the build (symbols and default icons), and a headless application with a form
// holding icon panels, as the screen and drawer windows hold them. Errors that reach the
// application are recorded, not shown in a modal box.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/info/Info.h"
#include "lookkit/LookPrefs.h"
#include "tests/platform/TempDrives.h"
#include "tests/support/BuildPaths.h"
#include "toolkit/Application.h"
#include "toolkit/headless/HeadlessScreen.h"

class InformationTest : public kdtest::TempDrives {
 protected:
  void SetUp() override {
    // A test run before may have left the working directory in a directory it removed.
    std::error_code lost;
    (void)std::filesystem::current_path(lost);
    if (lost) std::filesystem::current_path("/");
    kdtest::TempDrives::SetUp();
    WriteBasePath(std::string(KD_BIN_DIR) + "/");
    LookPrefs = TKSPrefs{};
    DesktopPrefs = TDesktopPrefs{};
    auto backend = std::make_unique<tk::HeadlessScreen>(1024, 768);
    screen = backend.get();
    app = std::make_unique<tk::Application>(std::move(backend));
    app->OnException = [this](const std::exception& e) { errors.emplace_back(e.what()); };
    desk = app->CreateForm<tk::Form>();
    desk->SetBounds(0, 0, 300, 200);
    desk->SetColor(0xAAAAAA);
    desk->Show();
    MakeDir("c/Docs");
  }

  void TearDown() override {
    app.reset();
    DesktopPrefs = TDesktopPrefs{};
    kdtest::TempDrives::TearDown();
  }

  // An icon panel for name (a drawer's name ends in a backslash) in C:\Docs, selected.
  TAPanel* MakeIcon(const std::string& name, int left = 20, int top = 20) {
    auto* icon = tk::New<TAPanel>(desk);
    icon->SetParent(desk);
    icon->IsIcon = true;
    icon->SetBounds(left, top, 50, 40);
    icon->SetCaption(name);
    icon->IconDir = "C:\\Docs";
    icon->ImagePath = std::string(KD_BIN_DIR) + "/env/sys/deficons/classic_set/" +
                      (name.ends_with('\\') ? "def_drawer.bmp" : "def_project.bmp");
    icon->Selected = true;
    icon->SetInverted(true);
    app->ProcessMessages();
    return icon;
  }

  // Opens the dialog for a file C:\Docs\<name> made with the given info file (none when
  // info is null).
  TInformation* Open(const std::string& name, const char* info = nullptr) {
    if (name.ends_with('\\'))
      MakeDir("c/Docs/" + name.substr(0, name.size() - 1));
    else
      MakeFile("c/Docs/" + name, "contents");
    if (info != nullptr) MakeFile("c/Docs/" + InfoName(name), info);
    TInformation* dialog = ShowInformation(*MakeIcon(name));
    app->ProcessMessages();
    return dialog;
  }

  static std::string InfoName(const std::string& name) {
    return (name.ends_with('\\') ? name.substr(0, name.size() - 1) : name) + ".~info";
  }
  std::string InfoText(const std::string& name) const {
    return ReadHost(Host("c/Docs/" + InfoName(name)));
  }

  void Click(const tk::Control* c, int x = 5, int y = 5) {
    const tk::Point p = c->ClientToScreen({x, y});
    screen->Click(p.X, p.Y);
    app->ProcessMessages();
  }
  void Type(const std::string& text) {
    screen->Type(text);
    app->ProcessMessages();
  }
  void PressEnter() {
    screen->PressKey(tk::VK_RETURN);
    app->ProcessMessages();
  }

  tk::HeadlessScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;
  tk::Form* desk = nullptr;
  std::vector<std::string> errors;
};
