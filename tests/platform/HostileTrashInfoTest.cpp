// A stick's trash whose info files lie about where their items came from: a path that leaves
// the volume through "..", percent-encoded or not, an absolute path elsewhere, a NUL, a drawer
// on the stick that is a link to a folder elsewhere. Such an item is listed under its trash
// name, why it stays is said, and nothing is put back outside the volume.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StickDrive.h"
#include "platform/TrashList.h"
#include "platform/TrashRestore.h"

namespace {

using namespace std::string_literals;

class HostileTrashInfoTest : public kdtest::StickDrive {
 protected:
  std::string StickTrash() const { return Host("d/.Trash-" + Uid()); }

  // An item "x.txt" in the stick's trash whose info file holds text.
  void Plant(const std::string& text) const {
    std::filesystem::remove_all(StickTrash());
    MakeFile("d/.Trash-" + Uid() + "/files/x.txt", "from the stick");
    MakeFile("d/.Trash-" + Uid() + "/info/x.txt.trashinfo", text);
    ASSERT_EQ(chmod(StickTrash().c_str(), 0700), 0);
  }

  static std::string Info(const std::string& path) {
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=2026-12-17T00:16:34\n";
  }
};

TEST_F(HostileTrashInfoTest, APathThatLeavesTheVolumeIsNeverPutBack) {
  MakeDir("c/home");
  std::filesystem::create_directory_symlink(Host("c/home"), Host("d/link"));
  const struct {
    const char* Name;
    std::string Text;
    bool Distrusted;  // whether the listing already knows; else only the restore finds out
  } cases[] = {
      {"dot dot", Info("../c/home/x.txt"), true},
      {"encoded dot dot", Info("%2E%2E/c/home/x.txt"), true},
      {"dot dot inside", Info("sub/../../c/home/x.txt"), true},
      {"absolute elsewhere", Info(Host("c/home/x.txt")), true},
      {"absolute through the volume", Info(Host("d/../c/home/x.txt")), true},
      {"encoded NUL", Info("safe%00/../../c/home/x.txt"), true},
      {"NUL in the file", "[Trash Info]\nPath=x.txt\0\nPath=../c/home/x.txt\n"s, true},
      {"through a link on the stick", Info("link/x.txt"), false},
      {"no item", Info("/"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Plant(c.Text);
    const std::vector<platform::TrashedItem> items = platform::ListTrashDir(StickTrash());
    ASSERT_EQ(items.size(), 1u) << "the item is listed, so that the user sees it";
    EXPECT_EQ(items[0].Name, "x.txt");
    if (c.Distrusted) {
      EXPECT_TRUE(items[0].OriginalPath.empty()) << items[0].OriginalPath;
      EXPECT_FALSE(items[0].PathProblem.empty());
    }
    const std::string target = items[0].OriginalPath.empty() ? Host("c/home/x.txt") : items[0].OriginalPath;
    const platform::RestoreResult result = platform::RestoreTrashedItem(items[0], target);
    EXPECT_EQ(result.Problem, platform::RestoreProblem::Outside);
    EXPECT_FALSE(std::filesystem::exists(Host("c/home/x.txt")));
    EXPECT_TRUE(std::filesystem::exists(StickTrash() + "/files/x.txt")) << "the item stays";
    EXPECT_TRUE(std::filesystem::exists(StickTrash() + "/info/x.txt.trashinfo"));
  }
}

TEST_F(HostileTrashInfoTest, PathsOnTheVolumeGoBackThereWithTheirDrawersMadeAgain) {
  const struct {
    const char* Name;
    std::string Path;
    std::string Expected;
  } cases[] = {
      {"relative", "Docs/x.txt", "d/Docs/x.txt"},
      {"encoded", "My%20Docs/x.txt", "d/My Docs/x.txt"},
      {"absolute on the volume", Host("d/Abs/x.txt"), "d/Abs/x.txt"},
      {"doubled slashes", "Two//x.txt", "d/Two/x.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Plant(Info(c.Path));
    const std::vector<platform::TrashedItem> items = platform::ListTrashDir(StickTrash());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].PathProblem.empty()) << items[0].PathProblem;
    ASSERT_TRUE(platform::RestoreTrashedItem(items[0], items[0].OriginalPath).Ok());
    EXPECT_EQ(ReadHost(Host(c.Expected)), "from the stick");
    EXPECT_FALSE(std::filesystem::exists(StickTrash() + "/info/x.txt.trashinfo"));
  }
}

TEST_F(HostileTrashInfoTest, ThousandsOfEntriesHugeOnesAndPipesAreListedWithoutHanging) {
  // On the drive of the temporary tree, which has room for thousands, unlike the small stick.
  const std::string trash = Host("c/.Trash-" + Uid());
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    MakeFile("c/.Trash-" + Uid() + "/files/" + name, "");
    MakeFile("c/.Trash-" + Uid() + "/info/" + name + ".trashinfo", Info(name));
  }
  MakeFile("c/.Trash-" + Uid() + "/files/huge.txt", "");
  MakeFile("c/.Trash-" + Uid() + "/info/huge.txt.trashinfo", Info("huge.txt") + std::string(1 << 20, '#'));
  MakeFile("c/.Trash-" + Uid() + "/files/pipe.txt", "");
  ASSERT_EQ(mkfifo((trash + "/info/pipe.txt.trashinfo").c_str(), 0600), 0);
  const std::vector<platform::TrashedItem> items = platform::ListTrashDir(trash);
  EXPECT_EQ(items.size(), 3000u) << "the huge info file and the pipe are passed over";
  for (const platform::TrashedItem& item : items) EXPECT_EQ(item.OriginalPath, Host("c/" + item.Name));
}

}  // namespace
