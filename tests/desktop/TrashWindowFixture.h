#pragma once
// The full menu with the trash on a drive of its own, and helpers to open the trash window, read
// its rows and delete icons as "Delete..." does.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/trash/TrashIcon.h"
#include "lookkit/ListRow.h"
#include "platform/DriveMap.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

class TrashWindowFixture : public FullMenuFixture {
 protected:
  void SetUp() override {
    FullMenuFixture::SetUp();
    // The trash lies on a drive of its own here, as it lies on a drive of any real machine.
    std::filesystem::create_directories(Host("data"));
    FTrashDrive.emplace("KESTLEDESK_DRIVES", "C=" + Root + "/c;D=" + Root + "/d;E=" + Root + "/data");
    platform::ReloadDriveMap();
    WriteSwitches("MENU=FULL\r\n");
  }
  void TearDown() override {
    FTrashDrive.reset();
    FullMenuFixture::TearDown();
  }

  TAPanel& TrashIcon() {
    for (TAPanel* icon : IconsIn(*ksScreen->ScrollBox1))
      if (IsTrashIcon(*icon)) return *icon;
    throw std::logic_error("no Trash icon");
  }

  // Drags icon onto target and drops it there.
  void DropOn(TAPanel* icon, const tk::Control& target, tk::Point at = {10, 10}) {
    screen->Drag(icon->ClientToScreen({5, 5}), target.ClientToScreen(at), 8);
    app->ProcessMessages();
  }

  TKsWindow& OpenTrash() {
    screen->Advance(1000);
    const tk::Point at = TrashIcon().ClientToScreen({5, 5});
    screen->DoubleClick(at.X, at.Y);
    app->ProcessMessages();
    for (TKsWindow* window : Shown<TKsWindow>())
      if (window->ShowsTrash) return *window;
    throw std::logic_error("no trash window");
  }

  // Each row of a list as its name cell, its caption and its last cell, from the top.
  static std::vector<std::string> RowTexts(const tk::WinControl& area) {
    std::vector<TListRow*> rows;
    for (tk::Control* c : area.Controls())
      if (auto* row = dynamic_cast<TListRow*>(c)) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](const TListRow* a, const TListRow* b) { return a->Top() < b->Top(); });
    std::vector<std::string> texts;
    for (const TListRow* row : rows) texts.push_back(row->Cells()[0] + " = " + row->Caption() + " from " + row->Cells().back());
    return texts;
  }

  void Delete(TKsWindow& window, const std::vector<std::string>& names) {
    for (const std::string& name : names) Select(IconIn(*window.ScrollBox1, name));
    AnswerRequest(true);
    Activate(window);
    menu->Delete1->Click();
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

  std::optional<kdtest::ScopedEnv> FTrashDrive;
};

}  // namespace kdtest
