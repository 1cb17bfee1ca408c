// What the trashes hold: info files read back to the paths the items had, also for a trash at
// the top of a file system, and entries without a usable info file passed over.

#include "platform/TrashList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDrives.h"

namespace {

using TrashListTest = kdtest::TempDrives;

// Parent directories are created first, so one call can write deep inside a trash that does not
// exist yet; binary mode keeps the text byte for byte.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Builds the smallest info file the cases need: the group header, then Path, then DeletionDate,
// each ending in a newline; most callers pass only the path and take the default date.
std::string Info(const std::string& path, const std::string& date = "2026-12-17T00:16:34") {
  return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + date + "\n";
}

// Escapes that cannot be read are copied through as written: a lone "%", a "%" with one digit
// after it, or one followed by non-hex characters. A good escape right after a bad one, as in
// "%zz%41", is still decoded, and hex digits of either case are read.
TEST(TrashPathTest, PercentEscapesAreDecoded) {
  struct Case {
    const char* Encoded;
    const char* Decoded;
  };
  for (const Case& c : {Case{"/home/ann/a%20b.txt", "/home/ann/a b.txt"},
                        Case{"%C3%A9t%c3%a9", "\xC3\xA9t\xC3\xA9"},
                        Case{"100%", "100%"},
                        Case{"%4", "%4"},
                        Case{"%zz%41", "%zzA"},
                        Case{"", ""}}) {
    SCOPED_TRACE(c.Encoded);
    EXPECT_EQ(platform::DecodeTrashPath(c.Encoded), c.Decoded);
  }
}

// Six entries are written but only two may come back, in the order Old then a.txt; a directory
// reports a size of 0, while a.txt reports its 5 bytes.
TEST_F(TrashListTest, ItemsComeWithThePathsTheyHadAndTheirSizes) {
  const std::string home = Root + "/home-trash";
  Write(home + "/files/a.txt", "12345");
  Write(home + "/info/a.txt.trashinfo", Info("/home/ann/a%20b.txt"));
  std::filesystem::create_directories(home + "/files/Old/inner");
  Write(home + "/info/Old.trashinfo", Info("/home/ann/Old", "2026-01-02T03:04:05"));
  // Passed over: no info file, no Path, an info file of another group, one far too large.
  Write(home + "/files/orphan.txt", "x");
  Write(home + "/files/nopath.txt", "x");
  Write(home + "/info/nopath.txt.trashinfo", "[Trash Info]\nDeletionDate=2026-12-17T00:16:34\n");
  Write(home + "/files/other.txt", "x");
  Write(home + "/info/other.txt.trashinfo", "[Other]\nPath=/x\n");
  Write(home + "/files/huge.txt", "x");
  // The filler makes the info file about 100000 bytes long, so it is passed over even though its
  // group and Path line are valid.
  Write(home + "/info/huge.txt.trashinfo", Info("/huge") + std::string(100000, '#'));

  const std::vector<platform::TrashedItem> items = platform::ListTrashDir(home);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Name, "Old");
  EXPECT_EQ(items[0].OriginalPath, "/home/ann/Old");
  EXPECT_EQ(items[0].DeletionDate, "2026-01-02T03:04:05");
  EXPECT_TRUE(items[0].IsDirectory);
  EXPECT_EQ(items[0].Size, 0u);
  EXPECT_EQ(items[1].Name, "a.txt");
  EXPECT_EQ(items[1].OriginalPath, "/home/ann/a b.txt");
  EXPECT_FALSE(items[1].IsDirectory);
  EXPECT_EQ(items[1].Size, 5u);
  EXPECT_EQ(items[1].TrashDir, home);

  // A trash directory that does not exist lists as empty instead of failing.
  EXPECT_TRUE(platform::ListTrashDir(Root + "/no-such-trash").empty());
}

TEST_F(TrashListTest, PathsAtTheTopOfAFileSystemAreMadeWhole) {
  // In both top-directory layouts the relative Path is joined to the directory above the trash, so
  // "Docs/r.txt" becomes Root + "/top/Docs/r.txt".
  for (const std::string& trash : {Root + "/top/.Trash-1000", Root + "/top/.Trash/1000"}) {
    SCOPED_TRACE(trash);
    Write(trash + "/files/r.txt", "r");
    Write(trash + "/info/r.txt.trashinfo", Info("Docs/r.txt"));
    const std::vector<platform::TrashedItem> items = platform::ListTrashDir(trash);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].OriginalPath, Root + "/top/Docs/r.txt");
  }
}

}  // namespace
