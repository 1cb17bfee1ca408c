// A stick's trash that is not what it says: its ".Trash-$uid", "files/" or "info/" a link to a
// folder elsewhere, a file, another user's directory, or a shared ".Trash" without the sticky
// bit. Such a trash is never used, listed or emptied, so what lies elsewhere stays.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StickDrive.h"
#include "platform/Trash.h"
#include "platform/TrashList.h"

namespace {

class HostileTrashTest : public kdtest::StickDrive {
 protected:
  std::string StickTrash() const { return Host("d/.Trash-" + Uid()); }
  void Link(const std::string& target, const std::string& at) const {
    std::filesystem::create_symlink(target, at);
  }
};

TEST_F(HostileTrashTest, ATrashThatIsNoTrashOfTheUsersIsNeitherUsedListedNorEmptied) {
  // What the links lead to: a folder of the user's elsewhere, shaped like a trash, whose files
  // must stay.
  const std::string elsewhere = Host("c/precious");
  const struct {
    const char* Name;
    std::function<void()> Plant;
  } cases[] = {
      {"trash a link", [&] { Link(elsewhere, StickTrash()); }},
      {"files a link",
       [&] {
         MakeDir("d/.Trash-" + Uid() + "/info");
         Link(elsewhere + "/files", StickTrash() + "/files");
       }},
      {"info a link",
       [&] {
         MakeDir("d/.Trash-" + Uid() + "/files");
         Link(elsewhere + "/info", StickTrash() + "/info");
       }},
      {"trash another user's",
       [&] {
         MakeDir("d/.Trash-" + Uid() + "/files");
         MakeDir("d/.Trash-" + Uid() + "/info");
         MakeFile("d/.Trash-" + Uid() + "/files/theirs.txt", "theirs");
         ASSERT_EQ(chown(StickTrash().c_str(), getuid() + 4242, getgid()), 0);
       }},
      {"files another user's",
       [&] {
         MakeDir("d/.Trash-" + Uid() + "/info");
         MakeFile("d/.Trash-" + Uid() + "/files/theirs.txt", "theirs");
         ASSERT_EQ(chown((StickTrash() + "/files").c_str(), getuid() + 4242, getgid()), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Host("c/precious"));
    std::filesystem::remove_all(StickTrash());
    MakeFile("c/precious/files/letter.txt", "keep me");
    MakeFile("c/precious/info/letter.txt.trashinfo", "[Trash Info]\nPath=letter.txt\n");
    MakeFile("d/doc.txt", "doc");
    c.Plant();
    const bool theirs = std::filesystem::exists(StickTrash() + "/files/theirs.txt");

    const std::vector<std::string> dirs = platform::VolumeTrashDirs();
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), StickTrash()), dirs.end());
    EXPECT_TRUE(platform::ListTrashDir(StickTrash()).empty());
    EXPECT_FALSE(platform::EmptyTrashDir(StickTrash()));
    platform::EmptyTrash();
    const platform::TrashResult result = platform::MoveToTrash("D:\\doc.txt");
    EXPECT_FALSE(result.Ok) << result.TrashedAs;
    EXPECT_NE(result.Message.find("D:\\doc.txt"), std::string::npos) << result.Message;

    EXPECT_EQ(ReadHost(Host("d/doc.txt")), "doc");
    EXPECT_EQ(ReadHost(Host("c/precious/files/letter.txt")), "keep me");
    EXPECT_TRUE(std::filesystem::exists(Host("c/precious/info/letter.txt.trashinfo")));
    if (theirs) {
      EXPECT_EQ(ReadHost(StickTrash() + "/files/theirs.txt"), "theirs");
    }
  }
}

TEST_F(HostileTrashTest, ATrashThatIsAFileIsReportedAndLeftAlone) {
  MakeFile("d/.Trash-" + Uid(), "a file of the stick's");
  MakeFile("d/doc.txt", "doc");
  const platform::TrashResult result = platform::MoveToTrash("D:\\doc.txt");
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Message.find("no Trash can be made"), std::string::npos) << result.Message;
  EXPECT_EQ(ReadHost(Host("d/doc.txt")), "doc");
  EXPECT_TRUE(platform::EmptyTrash());
  EXPECT_EQ(ReadHost(StickTrash()), "a file of the stick's");
}

// A shared ".Trash" is used only as the administrator makes it: a directory with the sticky
// bit. One without, or a link to one, is passed over for the user's own ".Trash-$uid".
TEST_F(HostileTrashTest, ASharedTrashWithoutTheStickyBitOrThroughALinkIsPassedOver) {
  MakeDir("d/sticky");
  ASSERT_EQ(chmod(Host("d/sticky").c_str(), 01777), 0);
  const struct {
    const char* Name;
    std::function<void()> Plant;
  } cases[] = {
      {"not sticky", [&] { MakeDir("d/.Trash"); ASSERT_EQ(chmod(Host("d/.Trash").c_str(), 0777), 0); }},
      {"a link to a sticky one", [&] { Link(Host("d/sticky"), Host("d/.Trash")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Host("d/.Trash"));
    std::filesystem::remove_all(StickTrash());
    std::filesystem::remove_all(Host("d/sticky/" + Uid()));
    c.Plant();
    MakeDir("d/.Trash/" + Uid() + "/files");
    MakeDir("d/.Trash/" + Uid() + "/info");
    MakeFile("d/.Trash/" + Uid() + "/files/old.txt", "old");
    MakeFile("d/doc.txt", "doc");

    const platform::TrashResult result = platform::MoveToTrash("D:\\doc.txt");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(result.TrashedAs, StickTrash() + "/files/doc.txt");
    const std::vector<std::string> dirs = platform::VolumeTrashDirs();
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), Host("d/.Trash/" + Uid())), dirs.end());
    EXPECT_TRUE(platform::EmptyTrash());
    EXPECT_EQ(ReadHost(Host("d/.Trash/" + Uid() + "/files/old.txt")), "old");
  }
}

}  // namespace
