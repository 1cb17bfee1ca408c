// "Programs" under MENU=FULL: a submenu per main category in the categories' standard order with
// "Other" last, applications by name, only those this desktop shows, entries installed or
// removed while the desktop runs followed, and a chosen one started.

#include "desktop/screen/ProgramsMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SystemOpenFixture.h"
#include "desktop/screen/ScreenMenu.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using kdtest::XdgAppsTree;

std::vector<std::string> ItemCaptions(const tk::MenuItem& parent) {
  // Only the direct children are listed; submenus are not opened.
  std::vector<std::string> captions;
  for (const tk::MenuItem* item : parent.Items()) captions.push_back(item->Caption);
  return captions;
}

const tk::MenuItem* Child(const tk::MenuItem& parent, const std::string& caption) {
  // The first child with that caption, or nullptr; a test asserts on nullptr before dereferencing.
  for (const tk::MenuItem* item : parent.Items())
    if (item->Caption == caption) return item;
  return nullptr;
}

// Every application caption in every submenu.
std::vector<std::string> AllPrograms(const tk::MenuItem& programs) {
  // Goes exactly two levels deep, group and then application, which is the shape of the Programs
  // menu.
  std::vector<std::string> names;
  for (const tk::MenuItem* group : programs.Items())
    for (const tk::MenuItem* item : group->Items()) names.push_back(item->Caption);
  return names;
}

platform::AppEntry App(const std::string& name, const std::string& categories) {
  // The id is the name plus ".desktop" and the categories go in the fourth field; the remaining
  // fields are left empty.
  return {name + ".desktop", name, "", categories, ""};
}

TEST(ProgramGroupsTest, MainCategoriesInOrderOtherLastNamesSorted) {
  const std::vector<TProgramGroup> groups = GroupPrograms(
      {App("zebra", "Utility;"), App("Clock", "Utility;Clock;"), App("Tetris", "Game;"),
       App("Mixer", "Audio;"), App("Odd", "Qt;"), App("apple", "Utility"), App("Film", "AudioVideo;Video;")});
  std::vector<std::string> captions;
  for (const TProgramGroup& group : groups) captions.push_back(group.Caption);
  EXPECT_THAT(captions, ElementsAre("Sound and Video", "Games", "Accessories", "Other"));
  std::vector<std::string> accessories;
  for (const platform::AppEntry& app : groups[2].Apps) accessories.push_back(app.Name);
  // Names sort without regard to case: "apple" comes before "Clock", which comes before "zebra".
  EXPECT_THAT(accessories, ElementsAre("apple", "Clock", "zebra"));
  EXPECT_EQ(groups[0].Apps.size(), 2u);
  // No applications give no groups at all, not an empty "Other".
  EXPECT_TRUE(GroupPrograms({}).empty());
}

class ProgramsMenuTest : public kdtest::SystemOpenFixture {
 protected:
  static void SetUpTestSuite() {
    SystemOpenFixture::SetUpTestSuite();
    XdgAppsTree& tree = XdgAppsTree::Get();
    const std::string apps = tree.UserData() + "/applications";
    // Added once for the whole suite; only kd-ours should appear, since the other three are
    // excluded by OnlyShowIn for another desktop, by NotShowIn for this one, or by NoDisplay.
    tree.AddEntry(apps, "kd-ours.desktop", "", "Categories=System;\nOnlyShowIn=Kestledesk;\n");
    tree.AddEntry(apps, "kd-gnome.desktop", "", "Categories=System;\nOnlyShowIn=GNOME;\n");
    tree.AddEntry(apps, "kd-notours.desktop", "", "Categories=System;\nNotShowIn=Kestledesk;\n");
    tree.AddEntry(apps, "kd-nodisplay.desktop", "", "Categories=System;\nNoDisplay=true\n");
  }

  TScreenMenu& Menu() { return *dynamic_cast<TScreenMenu*>(Screen().ksmenu); }

  // The Programs menu as it is made when the menu opens.
  const tk::MenuItem& Programs() {
    TScreenMenu& menu = Menu();
    // The submenus are built when the menu pops up, so each call sees the entries as they stand
    // now.
    menu.OnPopup(&menu);
    return *menu.Programs1;
  }
};

TEST_F(ProgramsMenuTest, OnlyWithTheFullMenuAfterTools) {
  StartDesktop();
  // Without the MENU=FULL switch there is no Programs item at all.
  EXPECT_EQ(Menu().Programs1, nullptr);
  EXPECT_THAT(ItemCaptions(Menu().Items()), ElementsAre("Kestle", "Window", "Icons", "Tools", "Demos"));
  WriteSwitches("MENU=FULL\n");
  // The running desktop is dropped and started again, so the new switches take effect.
  program.reset();
  StartDesktop();
  EXPECT_THAT(ItemCaptions(Menu().Items()),
              ElementsAre("Kestle", "Window", "Icons", "Tools", "Programs", "Demos"));
}

TEST_F(ProgramsMenuTest, CategoriesInOrderAndOnlyEntriesForThisDesktop) {
  WriteSwitches("MENU=FULL\n");
  StartDesktop();
  const tk::MenuItem& programs = Programs();
  const std::vector<std::string> groups = ItemCaptions(programs);
  // Graphics before Office before System before Accessories, Other last.
  const auto at = [&](const char* caption) {
    // A missing caption gives groups.size(), so it sorts after every caption that is present and
    // the comparisons fail.
    return std::find(groups.begin(), groups.end(), caption) - groups.begin();
  };
  EXPECT_LT(at("Graphics"), at("Office"));
  EXPECT_LT(at("Office"), at("System"));
  EXPECT_LT(at("System"), at("Accessories"));
  EXPECT_EQ(groups.back(), "Other");
  ASSERT_NE(Child(programs, "Office"), nullptr);
  // These come from the fixture's registered applications, listed by name.
  EXPECT_THAT(ItemCaptions(*Child(programs, "Office")), ElementsAre("kd-notepad", "kd-reader"));
  ASSERT_NE(Child(programs, "System"), nullptr);
  EXPECT_THAT(ItemCaptions(*Child(programs, "System")), ElementsAre("kd-ours"));
  const std::vector<std::string> all = AllPrograms(programs);
  for (const char* hidden : {"kd-gnome", "kd-notours", "kd-nodisplay"})
    EXPECT_THAT(all, Not(Contains(hidden)));
}

TEST_F(ProgramsMenuTest, FollowsEntriesInstalledAndRemovedAndStartsTheChosenOne) {
  WriteSwitches("MENU=FULL\n");
  StartDesktop();
  const std::string entry = XdgAppsTree::Get().UserData() + "/applications/kd-late.desktop";
  const auto listed = [this] {
    const std::vector<std::string> all = AllPrograms(Programs());
    return std::find(all.begin(), all.end(), "Late Game") != all.end();
  };
  EXPECT_FALSE(listed());
  // The entry's command gets "--late" and the Name "Late Game", so the menu caption and the
  // recorded arguments can be told apart from the id.
  XdgAppsTree::Get().AddEntry(std::filesystem::path(entry).parent_path(), "kd-late.desktop", "--late",
                              "Name=Late Game\nCategories=Game;\n");
  // Polls for at most 500 times 10 ms, about 5 seconds; each check opens the menu again, since the
  // entry is installed while the desktop runs.
  for (int i = 0; i < 500 && !listed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(listed());

  ForgetRecord("kd-late");
  const tk::MenuItem* games = Child(Programs(), "Games");
  ASSERT_NE(games, nullptr);
  // Late Game is the only game, so the item at index 0 is the one installed above.
  ASSERT_EQ(games->Count(), 1);
  games->Item(0)->Click();
  EXPECT_THAT(Record("kd-late"), ElementsAre("--late"));

  std::filesystem::remove(entry);
  for (int i = 0; i < 500 && listed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(listed());
  // Once its last entry is gone, the Games submenu is dropped as well.
  EXPECT_EQ(Child(Programs(), "Games"), nullptr);
  EXPECT_THAT(Errors, ElementsAre());
}

}  // namespace
