// A trash at the top of another file system: drive D: is a tmpfs of its own, so what is deleted
// there goes to "$topdir/.Trash-$uid" (or to "$topdir/.Trash/$uid" when the administrator made a
// shared, sticky "$topdir/.Trash"), with its path recorded relative to the top; it is found,
// listed and emptied there, and the session's trash-cli finds it too.

#include "platform/Trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "StickDrive.h"
#include "platform/TrashList.h"
#include "tests/support/TrashCli.h"

namespace {

class TopDirTrashTest : public kdtest::StickDrive {
 protected:
  bool Exists(const std::string& host) const { return std::filesystem::exists(host); }
};

TEST_F(TopDirTrashTest, AnItemGoesToTheTrashAtTheTopOfItsFileSystem) {
  MakeFile("d/Docs/r 1.txt", "report");
  const platform::TrashResult result = platform::MoveToTrash("D:\\Docs\\r 1.txt");
  ASSERT_TRUE(result.Ok) << result.Message;
  const std::string trash = Host("d/.Trash-" + Uid());
  EXPECT_EQ(result.TrashedAs, trash + "/files/r 1.txt");
  EXPECT_EQ(ReadHost(trash + "/files/r 1.txt"), "report");
  EXPECT_FALSE(Exists(Host("d/Docs/r 1.txt")));
  EXPECT_FALSE(Exists(Host("data/Trash/files/r 1.txt"))) << "never across file systems";
  struct stat info {};
  ASSERT_EQ(stat(trash.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the user's own trash is private";
  EXPECT_NE(ReadHost(trash + "/info/r 1.txt.trashinfo").find("\nPath=Docs/r%201.txt\n"), std::string::npos)
      << "the path is relative to the top";

  const std::vector<std::string> dirs = platform::VolumeTrashDirs();
  EXPECT_NE(std::find(dirs.begin(), dirs.end(), trash), dirs.end());
  const std::vector<platform::TrashedItem> items = platform::ListTrashDir(trash);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].OriginalPath, Host("d/Docs/r 1.txt"));

  if (kdtest::HasTrashCli()) {
    const std::string listed = kdtest::RunInDir(Root, "trash-list");
    EXPECT_NE(listed.find(Host("d/Docs/r 1.txt")), std::string::npos) << listed;
  }

  EXPECT_TRUE(platform::EmptyTrash());
  EXPECT_FALSE(Exists(trash + "/files/r 1.txt"));
  EXPECT_FALSE(Exists(trash + "/info/r 1.txt.trashinfo"));
}

TEST_F(TopDirTrashTest, ASharedStickyTrashIsUsedAndAPlainOneIsNot) {
  struct Case {
    const char* Name;
    mode_t Mode;
    std::string Expected;  // below d/
  };
  for (const Case& c : {Case{"sticky", 01777, ".Trash/" + Uid()}, Case{"not sticky", 0777, ".Trash-" + Uid()}}) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Host("d/.Trash"));
    std::filesystem::remove_all(Host("d/.Trash-" + Uid()));
    std::filesystem::create_directory(Host("d/.Trash"));
    ASSERT_EQ(chmod(Host("d/.Trash").c_str(), c.Mode), 0);
    MakeFile("d/a.txt", "a");
    const platform::TrashResult result = platform::MoveToTrash("D:\\a.txt");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(result.TrashedAs, Host("d/" + c.Expected + "/files/a.txt"));
    const std::vector<platform::TrashedItem> items = platform::ListTrashDir(Host("d/" + c.Expected));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].OriginalPath, Host("d/a.txt")) << "made whole from the top, above .Trash";
  }
}

}  // namespace
