/*
 * Tests ShellCopy and CopyName: copying files and folders between drive paths, naming the copies
 * that collide with existing names, refusing to copy a folder into itself, and the messages
 * returned on failure. The fixture adds host-side helpers for the checks. Listing gives the names
 * in a folder, and Stat uses lstat so that a symbolic link is inspected itself. ExpectSameMetadata
 * compares mode and modification time down to nanoseconds, and SetTime sets times without
 * following links.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/ShellCopy.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using kdtest::TempDrives;

class ShellCopyTest : public TempDrives {
 protected:
  std::vector<std::string> Listing(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(relative)))
      names.push_back(entry.path().filename());
    return names;
  }

  // A failed lstat is reported as a test failure, and the zeroed struct is returned so that the
  // comparison still runs.
  static struct stat Stat(const std::string& hostPath) {
    struct stat info {};
    EXPECT_EQ(lstat(hostPath.c_str(), &info), 0) << hostPath;
    return info;
  }

  static void ExpectSameMetadata(const std::string& a, const std::string& b) {
    const struct stat x = Stat(a), y = Stat(b);
    EXPECT_EQ(x.st_mode, y.st_mode) << b;
    EXPECT_EQ(x.st_mtim.tv_sec, y.st_mtim.tv_sec) << b;
    EXPECT_EQ(x.st_mtim.tv_nsec, y.st_mtim.tv_nsec) << b;
  }

  static void SetTime(const std::string& hostPath, time_t when) {
    // The modification time carries 123 ns, so a copy that keeps only whole seconds fails
    // ExpectSameMetadata; AT_SYMLINK_NOFOLLOW lets the time be set on a link itself.
    const timespec times[2] = {{when, 0}, {when, 123}};
    ASSERT_EQ(utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
};

TEST(CopyNameTest, NamesOfSuccessiveCopies) {
  const struct {
    const char* Name;
    int Attempt;
    bool Directory;
    const char* Expected;
  } cases[] = {
      {"a.txt", 0, false, "a.txt"},
      {"a.txt", 1, false, "a - Copy.txt"},
      {"a.txt", 2, false, "a - Copy (2).txt"},
      {"archive.tar.gz", 1, false, "archive.tar - Copy.gz"},
      {"Makefile", 3, false, "Makefile - Copy (3)"},
      {".bashrc", 1, false, ".bashrc - Copy"},
      {"my.dir", 1, true, "my.dir - Copy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::CopyName(c.Name, c.Attempt, c.Directory), c.Expected) << c.Name;
}

TEST_F(ShellCopyTest, CopiesAFileKeepingModeAndTime) {
  // 3 MiB plus 17 bytes is not a whole number of any power-of-two block, and the fixed seed 7
  // gives the same data on every run.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  std::mt19937 random(7);
  for (char& c : bytes) c = static_cast<char>(random());
  MakeFile("c/src/data.bin", bytes);
  ASSERT_EQ(chmod(Host("c/src/data.bin").c_str(), 0640), 0);
  SetTime(Host("c/src/data.bin"), 1000000000);
  MakeDir("d/dest");

  const auto result = platform::ShellCopy("C:\\src\\data.bin", "D:\\dest");
  ASSERT_TRUE(result.Ok) << result.Message;
  // Target is the drive path of the new copy: the destination folder plus the source's name.
  EXPECT_EQ(result.Target, "D:\\dest\\data.bin");
  EXPECT_EQ(ReadHost(Host("d/dest/data.bin")), bytes);
  ExpectSameMetadata(Host("c/src/data.bin"), Host("d/dest/data.bin"));
}

TEST_F(ShellCopyTest, CollisionsGetNewNamesAndNothingIsOverwritten) {
  MakeFile("c/a.txt", "new");
  MakeFile("d/a.txt", "old");
  const auto first = platform::ShellCopy("C:\\a.txt", "D:\\");
  // The first copy collides with D:\a.txt and takes attempt 1; the second collides with both files
  // and takes attempt 2.
  const auto second = platform::ShellCopy("C:\\a.txt", "D:\\");
  ASSERT_TRUE(first.Ok && second.Ok);
  EXPECT_EQ(first.Target, "D:\\a - Copy.txt");
  EXPECT_EQ(second.Target, "D:\\a - Copy (2).txt");
  EXPECT_EQ(ReadHost(Host("d/a.txt")), "old");
  EXPECT_EQ(ReadHost(Host("d/a - Copy.txt")), "new");
  EXPECT_EQ(ReadHost(Host("d/a - Copy (2).txt")), "new");

  // Into its own folder.
  ASSERT_TRUE(platform::ShellCopy("C:\\a.txt", "C:\\").Ok);
  EXPECT_THAT(Listing("c"), UnorderedElementsAre("a.txt", "a - Copy.txt"));
}

TEST_F(ShellCopyTest, CopiesATreeWithLinksModesAndTimes) {
  MakeFile("c/Games/readme.txt", "hello");
  MakeFile("c/Games/sub/deep.dat", "deep");
  MakeDir("c/Games/empty");
  ASSERT_EQ(symlink("sub/deep.dat", Host("c/Games/link").c_str()), 0);
  // A relative link and a dangling link are copied as links with their targets unchanged; the FIFO
  // is left out, as the listing below shows.
  ASSERT_EQ(symlink("/nonexistent/target", Host("c/Games/dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(Host("c/Games/pipe").c_str(), 0600), 0);
  // sub is made read-only before the copy, so the copy must still be able to write deep.dat into
  // it and then give it the same mode.
  ASSERT_EQ(chmod(Host("c/Games/sub").c_str(), 0555), 0);
  SetTime(Host("c/Games/readme.txt"), 1100000000);
  SetTime(Host("c/Games/link"), 1200000000);
  SetTime(Host("c/Games/sub"), 1300000000);
  // The folder's time is set last because creating its entries changes it; the copy must likewise
  // set folder times after filling them.
  SetTime(Host("c/Games"), 1400000000);
  MakeFile("d/Games/mine.txt", "keep");

  for (const char* expected : {"D:\\Games - Copy", "D:\\Games - Copy (2)"}) {
    // The trailing backslash still names the folder; D:\Games exists, so the copies become "Games
    // - Copy" and then "Games - Copy (2)".
    const auto result = platform::ShellCopy("C:\\Games\\", "D:\\");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(result.Target, expected);
  }
  EXPECT_THAT(Listing("d/Games"), UnorderedElementsAre("mine.txt"));
  for (const char* copy : {"d/Games - Copy", "d/Games - Copy (2)"}) {
    const std::string root = Host(copy);
    EXPECT_THAT(Listing(copy), UnorderedElementsAre("readme.txt", "sub", "empty", "link", "dangling"));
    EXPECT_EQ(ReadHost(root + "/readme.txt"), "hello");
    EXPECT_EQ(ReadHost(root + "/sub/deep.dat"), "deep");
    EXPECT_EQ(std::filesystem::read_symlink(root + "/link"), "sub/deep.dat");
    EXPECT_EQ(std::filesystem::read_symlink(root + "/dangling"), "/nonexistent/target");
    // The empty part compares the copied folder itself.
    for (const char* part : {"", "/readme.txt", "/sub", "/link", "/empty"})
      ExpectSameMetadata(Host("c/Games") + part, root + part);
  }
}

TEST_F(ShellCopyTest, RefusesToCopyAFolderIntoItself) {
  MakeFile("c/Games/sub/x.txt");
  // The source folder itself, a subfolder, and a subfolder reached through "..", which must be
  // resolved before the check.
  for (const char* dest : {"C:\\Games\\sub", "C:\\Games\\", "C:\\Games\\sub\\..\\sub"}) {
    const auto result = platform::ShellCopy("C:\\Games", dest);
    EXPECT_FALSE(result.Ok) << dest;
    EXPECT_THAT(result.Message, HasSubstr("subfolder")) << dest;
    EXPECT_THAT(result.Message, HasSubstr("C:\\Games")) << dest;
  }
  EXPECT_THAT(Listing("c/Games"), UnorderedElementsAre("sub"));
  EXPECT_THAT(Listing("c/Games/sub"), UnorderedElementsAre("x.txt"));
  // A sibling whose name merely starts the same is not below it.
  MakeDir("c/Games2");
  // The check compares whole path components, so C:\Games2 is accepted although its name begins
  // with C:\Games.
  EXPECT_TRUE(platform::ShellCopy("C:\\Games", "C:\\Games2").Ok);
}

TEST_F(ShellCopyTest, FailuresComeBackAsMessagesNamingTheItem) {
  MakeFile("c/a.txt", "x");
  MakeDir("d/locked");
  ASSERT_EQ(chmod(Host("d/locked").c_str(), 0555), 0);
  const struct {
    const char* Source;
    const char* Dest;
    const char* Says;
  } cases[] = {
      {"C:\\a.txt", "D:\\locked", "cannot be written"},
      {"C:\\missing.txt", "D:\\", "does not exist"},
      {"C:\\a.txt", "D:\\nowhere", "does not exist"},
      {"Q:\\a.txt", "D:\\", "does not exist"},
  };
  for (const auto& c : cases) {
    const auto result = platform::ShellCopy(c.Source, c.Dest);
    EXPECT_FALSE(result.Ok) << c.Source << " -> " << c.Dest;
    EXPECT_THAT(result.Message, HasSubstr(c.Source));
    EXPECT_THAT(result.Message, HasSubstr(c.Says));
  }
  // The failed write left no partial file behind.
  EXPECT_TRUE(Listing("d/locked").empty());
}

}  // namespace
