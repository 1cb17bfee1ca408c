// The applications a menu shows and the programs a session starts: which entries count, under
// which main category, and entries installed while the program runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/apps/Autostart.h"
#include "platform/apps/MenuCategories.h"
#include "platform/apps/SystemApps.h"
#include "tests/support/XdgAppsTree.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using kdtest::XdgAppsTree;

// The ids are sorted, so the checks do not depend on the order MenuApps returns.
std::vector<std::string> MenuIds() {
  std::vector<std::string> ids;
  for (const platform::AppEntry& app : platform::MenuApps()) ids.push_back(app.Id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(MainCategoryTest, TheFirstMainCategoryListedCounts) {
  struct Case {
    const char* Categories;
    const char* Main;
  };
  // The first field that is a main category wins, and "Audio" and "Video" both count as
  // AudioVideo. Fields that are none, such as "Qt;KDE;", give "Other", as does an empty list;
  // empty fields between semicolons are skipped.
  for (const Case& c : {Case{"GTK;Utility;TextEditor;", "Utility"},
                        Case{"Network;WebBrowser;Office;", "Network"},
                        Case{"Audio;Player;", "AudioVideo"}, Case{"Video", "AudioVideo"},
                        Case{"Settings;DesktopSettings;", "Settings"},
                        Case{"Qt;KDE;", "Other"}, Case{"", "Other"}, Case{";;Game;", "Game"},
                        // Category names are matched exactly, as desktop entries must spell them.
                        Case{"utility;", "Other"}}) {
    SCOPED_TRACE(c.Categories);
    EXPECT_EQ(platform::MainCategoryOf(c.Categories), c.Main);
  }
}

TEST(MenuAppsTest, OnlyEntriesForThisDesktopThatCanRunAreShown) {
  XdgAppsTree& tree = XdgAppsTree::Get();
  const std::string dir = tree.SystemData() + "/applications";
  struct Case {
    const char* File;
    const char* Keys;
    bool Shown;
  };
  // An entry is shown only when OnlyShowIn names this desktop or is absent, NotShowIn does not
  // name it, NoDisplay and Hidden are not true, and a TryExec program is found; "sh" is found, the
  // made-up name is not.
  const std::vector<Case> cases = {
      {"kd-menu-plain.desktop", "Categories=Utility;\n", true},
      {"kd-menu-ours.desktop", "OnlyShowIn=Kestledesk;\n", true},
      {"kd-menu-others.desktop", "OnlyShowIn=GNOME;KDE;\n", false},
      {"kd-menu-notours.desktop", "NotShowIn=Kestledesk;\n", false},
      {"kd-menu-nodisplay.desktop", "NoDisplay=true\n", false},
      {"kd-menu-hidden.desktop", "Hidden=true\n", false},
      {"kd-menu-tryexec.desktop", "TryExec=kd-no-such-program\n", false},
      {"kd-menu-tryexec-ok.desktop", "TryExec=sh\n", true},
  };
  for (const Case& c : cases) tree.AddEntry(dir, c.File, "", c.Keys);
  // GIO looks at the directory again once its own watch has seen the new entries.
  const auto allThere = [] {
    const std::vector<std::string> ids = MenuIds();
    return std::find(ids.begin(), ids.end(), "kd-menu-tryexec-ok.desktop") != ids.end();
  };
  // Polls up to 500 times at 10 ms, about five seconds, for the last entry that should appear. A
  // timeout is not an error here: the checks below then report what is missing.
  for (int i = 0; i < 500 && !allThere(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::vector<std::string> ids = MenuIds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    if (c.Shown)
      EXPECT_THAT(ids, Contains(c.File));
    else
      EXPECT_THAT(ids, Not(Contains(c.File)));
  }
}

TEST(MenuAppsTest, AnEntryInstalledOrRemovedWhileRunningIsFollowed) {
  XdgAppsTree& tree = XdgAppsTree::Get();
  const std::string dir = tree.UserData() + "/applications";
  const auto shown = [] {
    const std::vector<std::string> ids = MenuIds();
    return std::find(ids.begin(), ids.end(), "kd-late.desktop") != ids.end();
  };
  // The entry must be absent before it is written, so the later pass proves it was picked up while
  // running.
  EXPECT_FALSE(shown());
  tree.AddEntry(dir, "kd-late.desktop", "", "Categories=Game;\n");
  for (int i = 0; i < 500 && !shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(shown());
  std::filesystem::remove(dir + "/kd-late.desktop");
  // Removal is followed the same way, with the same five-second bound.
  for (int i = 0; i < 500 && shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(shown());
}

TEST(AutostartTest, EntriesForThisSessionStartOnceUserEntriesFirst) {
  XdgAppsTree& tree = XdgAppsTree::Get();
  const std::string user = tree.UserConfig() + "/autostart";
  const std::string system = tree.SystemConfig() + "/autostart";
  // The record of an entry is named after its file: the same name in both directories tells
  // by its first argument which of the two ran.
  tree.AddEntry(user, "b-marker.desktop", "user");
  tree.AddEntry(user, "a-ours.desktop", "user", "OnlyShowIn=Kestledesk;\n");
  tree.AddEntry(user, "hidden.desktop", "user", "Hidden=true\n");
  tree.AddEntry(user, "notours.desktop", "user", "NotShowIn=Kestledesk;\n");
  // A user entry replaces the system's of the same name; a hidden one switches it off.
  tree.AddEntry(system, "hidden.desktop", "system");
  tree.AddEntry(system, "b-marker.desktop", "system");
  tree.AddEntry(system, "a-system.desktop", "system", "NoDisplay=true\n");
  tree.AddEntry(system, "tryexec.desktop", "system", "TryExec=kd-no-such-program\n");
  tree.AddEntry(system, "others.desktop", "system", "OnlyShowIn=XFCE;\n");

  // User entries come first, then the system's, each directory in name order. The user's b-marker
  // replaces the system's, the hidden user entry switches off the system one, and a-system is
  // started although NoDisplay is true.
  EXPECT_THAT(platform::AutostartEntries(),
              ElementsAre(user + "/a-ours.desktop", user + "/b-marker.desktop",
                          system + "/a-system.desktop"));
  // An empty result is expected; WaitForRecord then confirms each entry ran, its first argument
  // telling the user copy from the system one.
  EXPECT_TRUE(platform::StartAutostartEntries().empty());
  EXPECT_THAT(tree.WaitForRecord("a-ours"), ElementsAre("user"));
  EXPECT_THAT(tree.WaitForRecord("b-marker"), ElementsAre("user"));
  EXPECT_THAT(tree.WaitForRecord("a-system"), ElementsAre("system"));
  // Skipped entries never run, so no record file may appear for them.
  for (const char* name : {"hidden", "notours", "tryexec", "others"})
    EXPECT_FALSE(std::filesystem::exists(tree.RecordFile(name))) << name;
}

}  // namespace
