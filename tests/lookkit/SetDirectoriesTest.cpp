// The sets offered to the user: the base directory's and the installed ones, each name once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LookTestSupport.h"
#include "lookkit/SetDirectories.h"
#include "platform/DirListing.h"

using namespace kdtest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Each test gets its own TempBase. The installed tree is laid out under
// base.Root/usr/share/kestledesk/, beside the user's base.
class SetDirectoriesTest : public ::testing::Test {
 protected:
  void MakeDirs(const std::string& below, std::initializer_list<const char*> names) const {
    for (const char* name : names) std::filesystem::create_directories(below + name);
  }

  std::string Installed() const { return base.Root + "/usr/share/kestledesk/"; }
  std::string UserSymbols() const { return base.Below("env/sys/symbols/"); }
  std::string InstalledSymbols() const { return Installed() + "env/sys/symbols/"; }

  TempBase base;
};

TEST_F(SetDirectoriesTest, BothAreListedEachNameOnceTheUsersFirst) {
  // The test expects ".hidden" to be left out. "classic_set" exists in both directories and must
  // appear once.
  MakeDirs(UserSymbols(), {"mine", "classic_set", ".hidden"});
  // "Mine" differs from the user's "mine" only in letter case and must still be listed, while the
  // plain file notes.txt must not.
  MakeDirs(InstalledSymbols(), {"classic_set", "emboss_set", "Mine"});
  std::ofstream(InstalledSymbols() + "notes.txt") << "a file is no set";
  // The relative path is given with backslashes while the directories were made with slashes, so
  // the lookup must accept that form.
  const std::vector<std::string> names =
      SetDirectoryNames(base.BasePath, "env\\sys\\symbols", Installed());
  // Each directory in its own order; names differing in letter case are two sets.
  ASSERT_EQ(names.size(), 4u);
  // Only the split between the user's names and the installed names is fixed; the order within
  // each part is not.
  EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 2),
              UnorderedElementsAre("mine", "classic_set"));
  EXPECT_THAT(std::vector<std::string>(names.begin() + 2, names.end()),
              UnorderedElementsAre("emboss_set", "Mine"));
}

TEST_F(SetDirectoriesTest, AUserWithoutSetsOfTheirOwnGetsTheInstalledOnes) {
  MakeDirs(InstalledSymbols(), {"classic_set"});
  EXPECT_THAT(SetDirectoryNames(base.BasePath, "env\\sys\\symbols", Installed()),
              ElementsAre("classic_set"));
}

TEST_F(SetDirectoriesTest, OnlyTheUsersWhenNothingIsInstalled) {
  MakeDirs(UserSymbols(), {"mine"});
  EXPECT_THAT(SetDirectoryNames(base.BasePath, "env\\sys\\symbols", Installed()),
              ElementsAre("mine"));
  // An empty installed path means no installed directory is searched at all.
  EXPECT_THAT(SetDirectoryNames(base.BasePath, "env\\sys\\symbols", ""), ElementsAre("mine"));
}

TEST_F(SetDirectoriesTest, NoSetsDirectoryAnywhereNamesTheBasesOne) {
  // With or without an installed directory, the error must name the base's path, in slash form and
  // in quotes.
  for (const std::string& installed : {Installed(), std::string()}) {
    try {
      SetDirectoryNames(base.BasePath, "env\\sys\\deficons", installed);
      FAIL() << "no error raised";
    } catch (const platform::EInOutError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("\"" + base.Below("env/sys/deficons") + "\""));
    }
  }
}

}  // namespace
