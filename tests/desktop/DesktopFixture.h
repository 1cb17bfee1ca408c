#pragma once
// The desktop started on a temporary machine (DesktopMachine): the program's start with the
// build's base directory, and helpers to find icons and windows and to use the mouse on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopMachine.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/screen/KestledeskProgram.h"
#include "lookkit/APanel.h"
#include "tests/support/SquareBmp.h"
#include "toolkit/Application.h"

namespace kdtest {

// A 24-bit bitmap file of width x height pixels: magenta (its transparent colour) with a black
// square in the middle.
inline std::string BmpBytes(int width, int height) {
  return SquareBmpBytes(width, height, std::string_view("\0\0\0", 3),
                        std::string_view("\xFF\x00\xFF", 3));
}

class DesktopTest : public DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    DrawerCascade = 0;
  }

  void TearDown() override {
    program.reset();
    DesktopMachine::TearDown();
  }

  // The start of the program, with the build's directory as the program's directory.
  void StartDesktop() {
    program = std::make_unique<TKestledeskProgram>(BinDir());
    app->ProcessMessages();
  }

  static TKSScreen& Screen() { return *KSScreen; }

  static std::vector<TAPanel*> Icons(const tk::WinControl& area) {
    std::vector<TAPanel*> icons;
    for (tk::Control* c : area.Controls())
      if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon) icons.push_back(icon);
    return icons;
  }

  static std::vector<std::string> Captions(const tk::WinControl& area) {
    std::vector<std::string> captions;
    for (const TAPanel* icon : Icons(area)) captions.push_back(icon->Caption());
    return captions;
  }

  static TAPanel* Icon(const tk::WinControl& area, const std::string& caption) {
    for (TAPanel* icon : Icons(area))
      if (icon->Caption() == caption) return icon;
    ADD_FAILURE() << "no icon " << caption;
    return nullptr;
  }

  static std::vector<std::string> SelectedCaptions(const tk::WinControl& area) {
    std::vector<std::string> captions;
    for (const TAPanel* icon : Icons(area))
      if (icon->Selected) captions.push_back(icon->Caption());
    return captions;
  }

  std::vector<TKsWindow*> DrawerWindows() const {
    std::vector<TKsWindow*> windows;
    for (tk::Form* form : app->Forms())
      if (auto* window = dynamic_cast<TKsWindow*>(form)) windows.push_back(window);
    return windows;
  }

  static tk::Point At(const tk::Control* c, int x, int y) { return c->ClientToScreen({x, y}); }

  void Click(const tk::Control* c, int x = 5, int y = 5, tk::TMouseButton button = tk::mbLeft) {
    const tk::Point p = At(c, x, y);
    screen->Click(p.X, p.Y, button);
    app->ProcessMessages();
  }

  void ShiftClick(const tk::Control* c, int x = 5, int y = 5) {
    screen->KeyDown(tk::VK_SHIFT);
    Click(c, x, y);
    screen->KeyUp(tk::VK_SHIFT);
    app->ProcessMessages();
  }

  // A double click well after any earlier click, so that the two never pair up.
  void DoubleClick(const tk::Control* c, int x = 5, int y = 5) {
    screen->Advance(1000);
    const tk::Point p = At(c, x, y);
    screen->DoubleClick(p.X, p.Y);
    app->ProcessMessages();
  }

  // Drags from a point of one control to a point of another (screen steps of at most 4).
  void Drag(const tk::Control* from, tk::Point start, const tk::Control* to, tk::Point end) {
    const tk::Point a = At(from, start.X, start.Y);
    const tk::Point b = At(to, end.X, end.Y);
    const int distance = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    screen->Drag(a, b, std::max(4, distance / 4));
    app->ProcessMessages();
  }

  // Opens an icon by a double click and gives the drawer window it opened.
  TKsWindow* Open(const TAPanel* icon) {
    const size_t before = DrawerWindows().size();
    DoubleClick(icon);
    const std::vector<TKsWindow*> windows = DrawerWindows();
    if (windows.size() != before + 1) {
      ADD_FAILURE() << "no drawer window opened";
      return nullptr;
    }
    return windows.back();
  }

  std::unique_ptr<TKestledeskProgram> program;
};

}  // namespace kdtest
