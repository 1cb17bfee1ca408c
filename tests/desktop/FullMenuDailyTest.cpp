// With the full menu, what a day's work met: a right press on the background keeps the
// selection for the menu, files dropped or moved in by another program show at once, and a
// followed folder that goes away closes its windows without a word.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/icons/IconSelection.h"

namespace {

using V = std::vector<std::string>;

class FullMenuDailyTest : public kdtest::FullMenuFixture {
 protected:
  void SetUp() override {
    FullMenuFixture::SetUp();
    frmCopying = nullptr;
  }
  void TearDown() override {
    frmCopying = nullptr;
    FullMenuFixture::TearDown();
  }

  // Another program drags files over the point and drops them there.
  void DropFromOutside(const V& files, tk::Point at, tk::FileDropAction action) {
    screen->ForeignDragTo(at);
    app->ProcessMessages();
    ASSERT_TRUE(screen->ForeignDragAccepted());
    screen->ForeignDrop(files, action);
    app->ProcessMessages();
  }

  // Runs the loop on its clock until done holds, for at most two seconds of it.
  bool RunUntil(const std::function<bool()>& done) {
    for (int ms = 0; ms <= 2000; ms += 10) {
      app->ProcessMessages();
      if (done()) return true;
      screen->Advance(10);
    }
    return false;
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }
};

TEST_F(FullMenuDailyTest, ARightPressOnTheBackgroundKeepsTheSelectionALeftPressClearsIt) {
  MakeFile("c/a.txt");
  TKsWindow& c = OpenActive("C:\\");
  c.SetBounds(200, 50, 400, 250);
  app->ProcessMessages();
  Select(IconIn(*c.ScrollBox1, "a.txt"));
  const tk::Point empty = c.ScrollBox1->ClientToScreen({c.ScrollBox1->Width() - 20, c.ScrollBox1->Height() - 20});
  // The menu opens and waits; Escape closes it, after its items were looked at.
  bool deleteEnabled = false;
  screen->WhenIdle([&] {
    deleteEnabled = menu->Delete1->Enabled && SelectedIconPanels(*c.ScrollBox1).size() == 1;
    screen->PressKey(tk::VK_ESCAPE);
  });
  screen->Click(empty.X, empty.Y, tk::mbRight);
  app->ProcessMessages();
  EXPECT_TRUE(deleteEnabled) << "the menu acts on the selection";
  EXPECT_EQ(SelectedIconPanels(*c.ScrollBox1).size(), 1u);
  screen->Click(empty.X, empty.Y);
  app->ProcessMessages();
  EXPECT_TRUE(SelectedIconPanels(*c.ScrollBox1).empty());
}

TEST_F(FullMenuDailyTest, FilesOfAnotherProgramShowAtOnceAndAMoveTakesThemAway) {
  MakeFile("outside/copied.txt", "c");
  MakeFile("outside/moved.txt", "m");
  MakeFile("outside/moved.txt.~info", "COMMENT=m");
  TKsWindow& c = OpenActive("C:\\");
  c.SetBounds(200, 50, 400, 250);
  app->ProcessMessages();
  const tk::Point inside = c.ScrollBox1->ClientToScreen({200, 150});

  DropFromOutside({Host("outside/copied.txt")}, inside, tk::FileDropAction::Copy);
  EXPECT_NE(IconIn(*c.ScrollBox1, "copied.txt"), nullptr) << "without AUTOUPDATE";
  EXPECT_TRUE(Exists("outside/copied.txt"));

  DropFromOutside({Host("outside/moved.txt")}, inside, tk::FileDropAction::Move);
  EXPECT_NE(IconIn(*c.ScrollBox1, "moved.txt"), nullptr);
  EXPECT_FALSE(Exists("outside/moved.txt"));
  EXPECT_FALSE(Exists("outside/moved.txt.~info"));
  EXPECT_EQ(ReadHost(Host("c/moved.txt.~info")), "COMMENT=m");
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(FullMenuDailyTest, AFollowedFolderThatGoesAwayClosesItsWindowsAndThoseBelowQuietly) {
  MakeFile("c/Docs/Inner/a.txt");
  MakeFile("c/keep.txt");
  WriteSwitches("MENU=FULL\r\nAUTOUPDATE=YES\r\n");
  TKsWindow& c = OpenVolume("C:\\");
  TKsWindow& docs = OpenDrawer(c, "Docs\\");
  TKsWindow& inner = OpenDrawer(docs, "Inner\\");
  const tk::Ref<TKsWindow> docsAlive(&docs);
  const tk::Ref<TKsWindow> innerAlive(&inner);
  std::filesystem::remove_all(Host("c/Docs"));
  ASSERT_TRUE(RunUntil([&] { return IconIn(*c.ScrollBox1, "Docs\\") == nullptr; }));
  EXPECT_TRUE(!docsAlive || !docsAlive->Visible());
  EXPECT_TRUE(!innerAlive || !innerAlive->Visible());
  EXPECT_TRUE(c.Visible());
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_TRUE(Requests.empty());
}

}  // namespace
