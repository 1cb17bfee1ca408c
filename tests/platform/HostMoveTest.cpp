// Moving items on the host: a rename on one file system, a copy and then the removal of the
// source across two (drive D: is a tmpfs of its own), never over a taken name, and never a
// removal before the copy is whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/HostCopy.h"
#include "platform/ShellCopy.h"
#include "tests/platform/StickDrive.h"

namespace {

using platform::CopyProblem;

// Runs on StickDrive, where drive D: is a 4 MB tmpfs separate from C:, so moves from c to d cross
// file systems.
class HostMoveTest : public kdtest::StickDrive {
 protected:
  // Uses the link's own status, so a link to nothing still counts as existing.
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(Host(relative)));
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Read with lstat; an unchanged inode after a move shows a rename rather than a copy.
  ino_t Inode(const std::string& relative) const {
    struct stat info {};
    EXPECT_EQ(lstat(Host(relative).c_str(), &info), 0) << relative;
    return info.st_ino;
  }
  // Names come in directory_iterator order; the tests only compare them with lists of at most one
  // name.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(relative)))
      names.push_back(entry.path().filename());
    return names;
  }
};

TEST_F(HostMoveTest, OnOneFileSystemTheItemIsRenamed) {
  MakeFile("c/letter.txt", "dear");
  MakeDir("c/Sub");
  const ino_t before = Inode("c/letter.txt");
  const platform::HostCopyResult result = platform::MoveOnHost(Host("c/letter.txt"), Host("c/Sub"));
  ASSERT_TRUE(result.Ok()) << static_cast<int>(result.Problem);
  EXPECT_EQ(result.Name, "letter.txt");
  EXPECT_FALSE(Exists("c/letter.txt"));
  EXPECT_EQ(Read("c/Sub/letter.txt"), "dear");
  EXPECT_EQ(Inode("c/Sub/letter.txt"), before) << "a rename, not a copy";
}

// The symlink must arrive as a link with the same relative target, not as a copy of a.txt, and no
// temporary item may remain in d.
TEST_F(HostMoveTest, AcrossFileSystemsATreeIsCopiedWholeAndOnlyThenRemoved) {
  MakeFile("c/Docs/a.txt", "alpha");
  MakeFile("c/Docs/deep/b.bin", std::string(100000, 'b'));
  std::filesystem::create_symlink("a.txt", Host("c/Docs/link"));
  const platform::HostCopyResult result = platform::MoveOnHost(Host("c/Docs"), Host("d"));
  ASSERT_TRUE(result.Ok()) << static_cast<int>(result.Problem);
  EXPECT_EQ(result.Name, "Docs");
  EXPECT_FALSE(Exists("c/Docs"));
  EXPECT_EQ(Read("d/Docs/a.txt"), "alpha");
  EXPECT_EQ(Read("d/Docs/deep/b.bin"), std::string(100000, 'b'));
  EXPECT_EQ(std::filesystem::read_symlink(Host("d/Docs/link")), "a.txt");
  EXPECT_EQ(Names("d"), std::vector<std::string>{"Docs"}) << "no temporary copy stays";
}

TEST_F(HostMoveTest, ATakenNameIsRefusedAndNothingChanges) {
  // One destination on the same file system, one across: both refuse alike.
  for (const char* into : {"c/Sub", "d"}) {
    SCOPED_TRACE(into);
    MakeFile("c/letter.txt", "new");
    MakeFile(std::string(into) + "/letter.txt", "old");
    const platform::HostCopyResult result =
        platform::MoveOnHost(Host("c/letter.txt"), Host(into));
    EXPECT_EQ(result.Problem, CopyProblem::NameTaken);
    EXPECT_EQ(Read("c/letter.txt"), "new");
    EXPECT_EQ(Read(std::string(into) + "/letter.txt"), "old");
    // Besides keeping both contents, the destination must hold nothing but the old file.
    EXPECT_EQ(Names(into), std::vector<std::string>{"letter.txt"});
  }
  // Transfer::Move makes the message use the verb "move" and quote the source path as given.
  EXPECT_EQ(platform::DescribeCopy({CopyProblem::NameTaken, 0, {}, {}}, "C:\\letter.txt", "D:\\",
                                   platform::Transfer::Move)
                .Message,
            "Cannot move \"C:\\letter.txt\": An item of that name is already in the destination "
            "folder.");
}

TEST_F(HostMoveTest, ADirectoryIntoItselfIsRefused) {
  MakeFile("c/Docs/inner/a.txt", "a");
  EXPECT_EQ(platform::MoveOnHost(Host("c/Docs"), Host("c/Docs/inner")).Problem,
            CopyProblem::IntoItself);
  EXPECT_TRUE(Exists("c/Docs/inner/a.txt"));
}

TEST_F(HostMoveTest, ASourceThatCannotLeaveItsDirectoryIsNotCopied) {
  // The superuser ignores the folder's mode bits, so the refusal cannot be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may change every directory";
  MakeFile("c/Locked/b.txt", "b");
  // Mode 0500 forbids removing entries from the folder, so the move fails with EACCES and copies
  // nothing; the mode is restored right after the call so teardown can delete the folder.
  chmod(Host("c/Locked").c_str(), 0500);
  const platform::HostCopyResult locked = platform::MoveOnHost(Host("c/Locked/b.txt"), Host("d"));
  chmod(Host("c/Locked").c_str(), 0700);
  EXPECT_EQ(locked.Problem, CopyProblem::Failed);
  EXPECT_EQ(locked.Error, EACCES);
  EXPECT_FALSE(Exists("d/b.txt")) << "nothing is copied that could not leave";
  EXPECT_TRUE(Exists("c/Locked/b.txt"));
}

// A 6 MB file cannot fit on D:, so the copy fails with ENOSPC, the source stays whole and the
// partial copy is removed.
TEST_F(HostMoveTest, ACopyThatDoesNotFitLeavesTheSourceWhereItIs) {
  // D: holds 4 MB; the file is larger.
  MakeFile("c/big.bin", std::string(6 << 20, 'x'));
  const platform::HostCopyResult result = platform::MoveOnHost(Host("c/big.bin"), Host("d"));
  EXPECT_EQ(result.Problem, CopyProblem::Failed);
  EXPECT_EQ(result.Error, ENOSPC);
  EXPECT_EQ(Read("c/big.bin").size(), static_cast<size_t>(6 << 20));
  EXPECT_TRUE(Names("d").empty()) << "no part of the copy stays";
}

}  // namespace
