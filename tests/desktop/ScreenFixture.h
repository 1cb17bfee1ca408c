#pragma once
// A running desktop on a temporary machine: drives C: and D: in fresh directories, the look of
// the build's base directory, the screen with its volume icons and menu, and helpers to open
// drawer windows, select icons and press at controls. Errors that reach the application are
// recorded instead of being shown in a modal box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopMachine.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/screen/ScreenMenu.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/Application.h"

namespace kdtest {

class ScreenFixture : public DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    BasePath = BinDir();
    WriteBasePath(BasePath);
    LookPrefs = TKSPrefs{};
    DesktopPrefs = TDesktopPrefs{};
    LoadLookPrefs(BasePath);
    app->OnException = [this](const std::exception& e) { Errors.emplace_back(e.what()); };
    ksScreen = app->CreateForm<TKSScreen>();
    app->ProcessMessages();
    menu = dynamic_cast<TScreenMenu*>(ksScreen->ksmenu);
    ASSERT_NE(menu, nullptr) << "the screen's popup menu is the desktop's menu";
  }

  void TearDown() override {
    KSScreen = nullptr;
    DrawerCascade = 0;
    DesktopPrefs = TDesktopPrefs{};
    DesktopMachine::TearDown();
  }

  // The icon of that caption in an icon area, or nullptr.
  static TAPanel* IconIn(const tk::WinControl& area, const std::string& caption) {
    for (tk::Control* c : area.Controls())
      if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->Caption() == caption)
        return icon;
    return nullptr;
  }
  static std::vector<TAPanel*> IconsIn(const tk::WinControl& area) {
    std::vector<TAPanel*> icons;
    for (tk::Control* c : area.Controls())
      if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon)
        icons.push_back(icon);
    return icons;
  }

  TAPanel& Volume(const std::string& root) {
    TAPanel* icon = IconIn(*ksScreen->ScrollBox1, root);
    if (icon == nullptr) throw std::logic_error("no volume icon " + root);
    return *icon;
  }

  // Opens a drawer window on a volume ("C:\") or on a drawer of an open window.
  TKsWindow& OpenVolume(const std::string& root) {
    TKsWindow* window = ksScreen->OpenDrawerWindow(Volume(root));
    app->ProcessMessages();
    return *window;
  }
  TKsWindow& OpenDrawer(TKsWindow& in, const std::string& caption) {
    TAPanel* icon = IconIn(*in.ScrollBox1, caption);
    if (icon == nullptr) throw std::logic_error("no drawer icon " + caption);
    TKsWindow* window = ksScreen->OpenDrawerWindow(*icon);
    app->ProcessMessages();
    return *window;
  }

  static void Select(TAPanel* icon, bool selected = true) {
    icon->Selected = selected;
    icon->SetInverted(selected);
  }

  std::vector<TKsWindow*> DrawerWindows() const {
    std::vector<TKsWindow*> windows;
    for (tk::Form* form : app->Forms())
      if (auto* w = dynamic_cast<TKsWindow*>(form)) windows.push_back(w);
    return windows;
  }

  void ClickOn(const tk::Control* c, tk::TMouseButton button = tk::mbLeft) {
    const tk::Point p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    screen->Click(p.X, p.Y, button);
  }

  // Makes form the active form, as a press on it would.
  void Activate(tk::Form& form) {
    form.Show();
    app->ProcessMessages();
    ASSERT_EQ(app->ActiveForm(), &form);
  }

  TKSScreen* ksScreen = nullptr;
  TScreenMenu* menu = nullptr;
  std::vector<std::string> Errors;
};

}  // namespace kdtest
