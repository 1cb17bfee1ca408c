// The freedesktop Trash: items moved into the home trash with their info files, names that are
// taken, refusals, emptying, and what the session's other trash programs (trash-cli) make of
// the entries.

#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/TrashCli.h"
#include "HomeTrashDrives.h"

namespace {

class TrashTest : public kdtest::HomeTrashDrives {
 protected:
  // symlink_status does not follow links, so a dangling symlink still counts as existing; the
  // error_code overload makes an unreadable path count as absent instead of throwing.
  bool Exists(const std::string& host) const {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(host, ignored));
  }
};

// Unreserved characters and "/" pass through; every other byte, including "%" itself and each byte
// of a multi-byte UTF-8 character, becomes "%" plus two upper-case hex digits, so a space gives
// "%20" and "%" gives "%25".
TEST(TrashPathTest, EncodesEveryByteButTheUnreservedOnesAndSlashes) {
  struct Case {
    const char* Path;
    const char* Encoded;
  };
  for (const Case& c : {Case{"/home/ann/a-b_c.d~", "/home/ann/a-b_c.d~"},
                        Case{"/x/two words", "/x/two%20words"},
                        Case{"/x/100%", "/x/100%25"},
                        Case{"/x/caf\xc3\xa9", "/x/caf%C3%A9"},
                        Case{"/x/a#b?c&d\n", "/x/a%23b%3Fc%26d%0A"}}) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(platform::EncodeTrashPath(c.Path), c.Encoded);
  }
}

TEST_F(TrashTest, AFileGoesToTheHomeTrashWithItsInfoFile) {
  MakeFile("c/Docs/two words.txt", "payload");
  // The clock is read before the move, so the recorded deletion time can be bounded from both
  // sides.
  const std::time_t before = std::time(nullptr);
  const platform::TrashResult result = platform::MoveToTrash("C:\\Docs\\two words.txt");
  ASSERT_TRUE(result.Ok) << result.Message;
  EXPECT_EQ(result.TrashedAs, Trash() + "/files/two words.txt");
  EXPECT_FALSE(Exists(Host("c/Docs/two words.txt")));
  EXPECT_EQ(ReadHost(Trash() + "/files/two words.txt"), "payload");

  const std::string info = ReadHost(Trash() + "/info/two words.txt.trashinfo");
  // The info file must match as a whole: header, Path, then a DeletionDate of whole seconds with
  // no zone, nothing else.
  const std::regex form("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)\n");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(info, parts, form)) << info;
  EXPECT_EQ(parts[1].str(), Host("c/Docs/two%20words.txt"));
  std::tm local {};
  ASSERT_NE(strptime(parts[2].str().c_str(), "%Y-%m-%dT%H:%M:%S", &local), nullptr);
  // The date carries no zone, so tm_isdst = -1 lets mktime work out whether daylight saving
  // applies instead of risking an hour's error.
  local.tm_isdst = -1;
  const std::time_t deleted = std::mktime(&local);
  // One second of slack on each side covers the truncation to whole seconds: with before = 100, a
  // recorded 99 still passes.
  EXPECT_GE(deleted + 1, before);
  EXPECT_LE(deleted, std::time(nullptr) + 1);

  struct stat mode {};
  ASSERT_EQ(stat(Trash().c_str(), &mode), 0);
  EXPECT_EQ(mode.st_mode & 0777, 0700u) << "a new trash is private";
}

// The first a.txt keeps its name; the later ones get ".2" and ".3" inserted before the extension,
// so no earlier item is overwritten.
TEST_F(TrashTest, ANameTakenInTheTrashGetsANumberAndNothingIsOverwritten) {
  for (int i = 0; i < 3; ++i) {
    MakeFile("c/a.txt", "round " + std::to_string(i));
    ASSERT_TRUE(platform::MoveToTrash("C:\\a.txt").Ok);
  }
  MakeDir("c/Dir/inner");
  MakeFile("c/Dir/inner/f", "deep");
  // A trailing backslash on a directory's path still trashes it under the name "Dir", with its
  // whole tree.
  ASSERT_TRUE(platform::MoveToTrash("C:\\Dir\\").Ok);
  EXPECT_EQ(ReadHost(Trash() + "/files/a.txt"), "round 0");
  EXPECT_EQ(ReadHost(Trash() + "/files/a.2.txt"), "round 1");
  EXPECT_EQ(ReadHost(Trash() + "/files/a.3.txt"), "round 2");
  EXPECT_TRUE(Exists(Trash() + "/info/a.3.txt.trashinfo"));
  EXPECT_EQ(ReadHost(Trash() + "/files/Dir/inner/f"), "deep");
  EXPECT_TRUE(Exists(Trash() + "/info/Dir.trashinfo"));

  // A stray item in files/ without its info file keeps its name.
  MakeDir("data/Trash/files/b");
  MakeFile("c/b", "new");
  const platform::TrashResult result = platform::MoveToTrash("C:\\b");
  ASSERT_TRUE(result.Ok);
  // "b" is already taken in files/ even though no info file claims it, so the new item becomes
  // "b.2", and no info file appears under the stray name.
  EXPECT_EQ(result.TrashedAs, Trash() + "/files/b.2");
  EXPECT_FALSE(Exists(Trash() + "/info/b.trashinfo"));
}

TEST_F(TrashTest, RefusesVolumesMissingItemsAndAnUnwritableTrash) {
  // Drive roots, a missing item and an unmapped letter are all refused, each with a message
  // containing "Cannot move".
  for (const char* path : {"C:\\", "D:\\", "C:\\missing.txt", "Q:\\x"}) {
    SCOPED_TRACE(path);
    const platform::TrashResult result = platform::MoveToTrash(path);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find("Cannot move"), std::string::npos) << result.Message;
  }
  // Refusing "C:\" must leave the drive's own directory in place.
  EXPECT_TRUE(Exists(Host("c")));

  // A trash that cannot be written (its "files" is no directory) leaves the item where it was
  // and no info file behind.
  MakeFile("c/keep.txt", "k");
  // A regular file where files/ should be makes the move fail.
  MakeFile("data/Trash/files", "not a directory");
  const platform::TrashResult refused = platform::MoveToTrash("C:\\keep.txt");
  EXPECT_FALSE(refused.Ok);
  // The message names the item by the path as it was given, with its drive letter and backslashes.
  EXPECT_NE(refused.Message.find("C:\\keep.txt"), std::string::npos) << refused.Message;
  EXPECT_EQ(ReadHost(Host("c/keep.txt")), "k");
  EXPECT_FALSE(Exists(Trash() + "/info/keep.txt.trashinfo"));
}

TEST_F(TrashTest, EmptyingRemovesEveryItemAndInfoFile) {
  MakeFile("c/a.txt");
  MakeDir("c/Dir/sub");
  ASSERT_TRUE(platform::MoveToTrash("C:\\a.txt").Ok);
  ASSERT_TRUE(platform::MoveToTrash("C:\\Dir").Ok);
  // Both drives sit on the home trash's file system, so exactly one trash directory is listed.
  EXPECT_EQ(platform::VolumeTrashDirs(), std::vector<std::string>{Trash()})
      << "the drives share the home trash's file system";
  EXPECT_TRUE(platform::EmptyTrash());
  EXPECT_TRUE(std::filesystem::is_empty(Trash() + "/files"));
  EXPECT_TRUE(std::filesystem::is_empty(Trash() + "/info"));
  // Emptying a directory that holds no trash counts as success.
  EXPECT_TRUE(platform::EmptyTrashDir(Root + "/no-trash-here"));
}

TEST_F(TrashTest, TrashCliListsAndRestoresWhatWasDeleted) {
  // This test fails rather than skips when trash-cli is absent.
  ASSERT_TRUE(kdtest::HasTrashCli())
      << "trash-cli belongs to the test setup (scripts/setup.sh)";
  MakeFile("c/Docs/two words.txt", "payload");
  // The second name begins with the whole first name; each path is therefore looked for with a
  // trailing newline, so one match cannot come from the other's line.
  MakeFile("c/Docs/two words.txt.~info", "COMMENT=x");
  ASSERT_TRUE(platform::MoveToTrash("C:\\Docs\\two words.txt").Ok);
  ASSERT_TRUE(platform::MoveToTrash("C:\\Docs\\two words.txt.~info").Ok);

  const std::string listed = kdtest::RunInDir(Root, "trash-list");
  EXPECT_NE(listed.find(Host("c/Docs/two words.txt") + "\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find(Host("c/Docs/two words.txt.~info") + "\n"), std::string::npos) << listed;

  // Restoring by the original path must bring the content back and remove both the trashed file
  // and its info file.
  const std::string restored = kdtest::TrashCliRestore(Host("c/Docs/two words.txt"));
  EXPECT_EQ(ReadHost(Host("c/Docs/two words.txt")), "payload") << restored;
  EXPECT_FALSE(Exists(Trash() + "/files/two words.txt"));
  EXPECT_FALSE(Exists(Trash() + "/info/two words.txt.trashinfo"));
}

}  // namespace
