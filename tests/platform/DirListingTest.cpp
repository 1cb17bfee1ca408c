/*
 * Tests how the platform layer lists folders, looks up attributes and change times, matches
 * wildcards, compares text and renames, all through drive-letter paths that TempDrives maps onto a
 * temporary host tree. The fixture fills one folder with plain files, a dot-file, a directory, a
 * read-only file, a fifo, a symlink and a name holding a backslash. Each listing test checks which
 * of these appear under a filter and which attribute bits and sizes they carry. The remaining
 * tests call the free functions directly, with no fixture.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>

#include "platform/DirListing.h"
#include "platform/FileRename.h"
#include "platform/TextCompare.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using kdtest::TempDrives;
namespace attr = platform::attr;

class DirListingTest : public TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    MakeFile("c/list/beta.txt", "bb");
    MakeFile("c/list/Alpha.TXT", "a");
    MakeFile("c/list/.hidden");
    MakeDir("c/list/dir");
    MakeFile("c/list/x.~info");
    MakeFile("c/list/ro.txt");
    // A host name containing a backslash; neither listing below includes it, and the attribute
    // test's size check confirms it is left out.
    MakeFile("c/list/odd\\name");
    ASSERT_EQ(chmod(Host("c/list/ro.txt").c_str(), 0444), 0);
    // The fifo appears only when hidden and system entries are asked for, and it carries just the
    // System bit.
    ASSERT_EQ(mkfifo(Host("c/list/pipe").c_str(), 0600), 0);
    // A relative link resolved inside the same folder; it is listed under its own name with the
    // target's size of 2.
    ASSERT_EQ(symlink("beta.txt", Host("c/list/link").c_str()), 0);
  }

  // Keeps the names in listing order; the tests compare them unordered, so the order the listing
  // returns does not matter.
  static std::vector<std::string> Names(const std::vector<platform::DirEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.Name);
    return names;
  }
};

// The default filter drops dot-names and the fifo; a trailing backslash on the folder is accepted;
// "*.txt" also matches "Alpha.TXT", so matching ignores case.
TEST_F(DirListingTest, ListsEverythingButHiddenAndSystemUnlessAsked) {
  EXPECT_THAT(Names(platform::ListDirectory("C:\\list")),
              UnorderedElementsAre("beta.txt", "Alpha.TXT", "dir", "x.~info", "ro.txt", "link"));
  EXPECT_THAT(Names(platform::ListDirectory("C:\\list\\", "*.*",
                                            platform::ListFilter::IncludeHiddenAndSystem)),
              UnorderedElementsAre("beta.txt", "Alpha.TXT", "dir", "x.~info", "ro.txt", "link",
                                   ".hidden", "pipe"));
  EXPECT_THAT(Names(platform::ListDirectory("C:\\list", "*.txt")),
              UnorderedElementsAre("beta.txt", "Alpha.TXT", "ro.txt"));
}

TEST_F(DirListingTest, AttributesOfEachKindOfEntry) {
  const auto entries =
      platform::ListDirectory("C:\\list", "*", platform::ListFilter::IncludeHiddenAndSystem);
  // Regular files and links to them get Archive, a directory gets only Directory, the fifo only
  // System, a leading dot adds Hidden and mode 0444 adds ReadOnly.
  const std::map<std::string, int> expected = {
      {"beta.txt", attr::Archive},
      {"Alpha.TXT", attr::Archive},
      {".hidden", attr::Archive | attr::Hidden},
      {"dir", attr::Directory},
      {"x.~info", attr::Archive},
      {"ro.txt", attr::Archive | attr::ReadOnly},
      {"pipe", attr::System},
      {"link", attr::Archive},
  };
  for (const auto& entry : entries) {
    // Catches names that should not be listed; the size check after the loop catches expected
    // names that are missing.
    ASSERT_TRUE(expected.count(entry.Name)) << entry.Name;
    EXPECT_EQ(entry.Attributes, expected.at(entry.Name)) << entry.Name;
  }
  EXPECT_EQ(entries.size(), expected.size());
  const auto beta = std::find_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e.Name == "beta.txt"; });
  EXPECT_EQ(beta->Size, 2u);
}

// The dangling link "gone" is still listed with size 0, "link" reports its target's 2 bytes, and a
// directory has size 0.
TEST_F(DirListingTest, SizesAreThoseOfWhatEachNameLeadsTo) {
  ASSERT_EQ(symlink("nowhere", Host("c/list/gone").c_str()), 0);
  std::map<std::string, std::uint64_t> sizes;
  for (const auto& entry : platform::ListDirectory("C:\\list"))
    sizes[entry.Name] = entry.Size;
  const std::map<std::string, std::uint64_t> expected = {
      {"beta.txt", 2}, {"Alpha.TXT", 1}, {"dir", 0},  {"x.~info", 0},
      {"ro.txt", 0},   {"link", 2},      {"gone", 0},
  };
  EXPECT_EQ(sizes, expected);
}

TEST_F(DirListingTest, AListingOfKindsHasTheKindBitsOfAFullOne) {
  ASSERT_EQ(symlink("dir", Host("c/list/dirlink").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Host("c/list/gone").c_str()), 0);
  MakeDir("c/list/.hiddendir");
  // ReadOnly is outside these bits, so a Kinds listing reports "ro.txt" as plain Archive while the
  // full listing masked to these bits must agree entry for entry.
  constexpr int KindBits = attr::Directory | attr::System | attr::Archive | attr::Hidden;
  for (const platform::ListFilter filter :
       {platform::ListFilter::Normal, platform::ListFilter::IncludeHiddenAndSystem}) {
    std::map<std::string, int> full;
    for (const auto& entry : platform::ListDirectory("C:\\list", "*", filter))
      full[entry.Name] = entry.Attributes & KindBits;
    std::map<std::string, int> kinds;
    for (const auto& entry :
         platform::ListDirectory("C:\\list", "*", filter, platform::ListDetail::Kinds)) {
      kinds[entry.Name] = entry.Attributes;
      EXPECT_EQ(entry.Size, 0u) << entry.Name;
    }
    EXPECT_EQ(kinds, full);
    // The link to a directory takes the Directory bit of its target, not Archive like the link to
    // a file.
    EXPECT_EQ(kinds["dirlink"], attr::Directory);
    EXPECT_EQ(kinds["ro.txt"], attr::Archive);
  }
}

// GetFileAttributes returns the bits of the first matching entry or -1; relative names resolve
// against the current folder set here, and "r?.*" matches only ro.txt in this folder.
TEST_F(DirListingTest, FirstMatchingEntryLookup) {
  ASSERT_TRUE(platform::SetCurrentDir("C:\\list"));
  const struct {
    const char* Path;
    int Expected;
  } cases[] = {
      {"C:\\list\\ro.txt", attr::Archive | attr::ReadOnly},
      {"ro.txt", attr::Archive | attr::ReadOnly},
      {"C:\\list\\r?.*", attr::Archive | attr::ReadOnly},
      {"C:\\list\\dir", attr::Directory},
      {"C:\\list\\dir\\", attr::Directory},
      {"C:\\list\\.hidden", attr::Archive | attr::Hidden},
      {"C:\\list\\pipe", attr::System},
      {"C:\\list\\missing", -1},
      {"C:\\list\\*.none", -1},
      {"Q:\\x", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::GetFileAttributes(c.Path), c.Expected) << c.Path;
}

// An existing drive shows the host path in quotes, an unknown drive shows the path as given;
// listing a file rather than a folder also raises.
TEST_F(DirListingTest, ListingAMissingFolderRaisesAnErrorNamingIt) {
  const struct {
    std::string Path, Shown;
  } cases[] = {{"C:\\nothing", Host("c/nothing")},
               {"C:\\list\\beta.txt", Host("c/list/beta.txt")},
               {"Q:\\", "Q:\\"}};
  for (const auto& c : cases) {
    try {
      platform::ListDirectory(c.Path);
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const platform::EInOutError& error) {
      EXPECT_THAT(error.what(), HasSubstr("\"" + c.Shown + "\""));
    }
  }
}

// Both stamps, one whole and one half a second past, must read back as second 6, so the fraction
// is dropped and an odd second is cut to the even one below.
TEST_F(DirListingTest, ChangeTimeIsLocalAndCutToEvenSeconds) {
  for (int second : {6, 7}) {
    tm local{};
    local.tm_year = 2021 - 1900;
    // tm_mon counts from 0, so 2 is March and must come back as Month 3; tm_isdst -1 lets mktime
    // decide daylight saving for the local zone.
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host("c/list/beta.txt").c_str(), times, 0), 0);
    const auto when = platform::GetFileChangeTime("C:\\list\\beta.txt");
    ASSERT_TRUE(when.has_value());
    EXPECT_EQ(when->Year, 2021);
    EXPECT_EQ(when->Month, 3);
    EXPECT_EQ(when->Day, 4);
    EXPECT_EQ(when->Hour, 5);
    EXPECT_EQ(when->Minute, 6);
    EXPECT_EQ(when->Second, 6) << "from " << second;
    EXPECT_EQ(when->DayOfWeek, 4);  // a Thursday
  }
  // GetFileChangeTime gives nothing for a directory, with or without a trailing backslash, or for
  // a missing name.
  EXPECT_FALSE(platform::GetFileChangeTime("C:\\list\\dir").has_value());
  EXPECT_FALSE(platform::GetFileChangeTime("C:\\list\\dir\\").has_value());
  EXPECT_FALSE(platform::GetFileChangeTime("C:\\list\\missing").has_value());
  // A list of entries shows a directory's time too.
  EXPECT_TRUE(platform::GetEntryChangeTime("C:\\list\\dir").has_value());
  EXPECT_FALSE(platform::GetEntryChangeTime("C:\\list\\missing").has_value());
}

// The whole name must match, so "a.txt.bak" fails "*.txt"; "abcbd" against "a*bd" needs the star
// to extend past the first 'b'; the empty pattern matches nothing while "*" matches the empty
// name.
TEST(PatternTest, WildcardsIgnoreCase) {
  const struct {
    const char* Name;
    const char* Pattern;
    bool Matches;
  } cases[] = {
      {"readme", "*.*", true},     {"a.txt", "*.TXT", true},      {"a.txt.bak", "*.txt", false},
      {"abc", "a?c", true},        {"ac", "a?c", false},          {"aXbXc", "a*b*c", true},
      {"abcbd", "a*bd", true},     {"abc", "a*d", false},         {"", "*", true},
      {"Makefile", "make*", true}, {"x", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " " << c.Pattern;
}

// std::sort is not stable, so this fixed order needs the comparator to order case-only ties
// itself, putting "Alpha" before "alpha"; a shorter prefix such as "1" sorts first.
TEST(TextCompareTest, SortsIgnoringCaseAndStably) {
  std::vector<std::string> names = {"zeta", "Omega", "beta", "alpha", "Alpha", "Beta\\",
                                    "alpha\\", "10", "1"};
  std::sort(names.begin(), names.end(), platform::TextLessLocale);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "10", "Alpha", "alpha", "alpha\\", "beta",
                                             "Beta\\", "Omega", "zeta"}));
}

TEST(TextCompareTest, FoldsCaseBeyondAsciiAndOrdersInvalidBytesConsistently) {
  EXPECT_LT(platform::CompareTextLocale("\xC3\x84pfel", "\xC3\xA4pfelb"), 0);  // Äpfel < äpfelb
  EXPECT_GT(platform::CompareTextLocale("\xC3\xA4pfelb", "\xC3\x84pfel"), 0);
  const std::string bad1 = "a\xFF", bad2 = "a\xFE";
  // Bytes that are not valid text still order both ways consistently and never compare equal to
  // each other.
  EXPECT_EQ(platform::CompareTextLocale(bad1, bad2), -platform::CompareTextLocale(bad2, bad1));
  EXPECT_NE(platform::CompareTextLocale(bad1, bad2), 0);
  EXPECT_EQ(platform::CompareTextLocale("Same", "Same"), 0);
}

class RenameTest : public TempDrives {};

// RenameFile fails without changing anything when the destination exists as a file or folder, when
// a file would land on a folder, and when the source is missing.
TEST_F(RenameTest, NeverReplacesAnExistingItem) {
  MakeFile("c/a.txt", "A");
  MakeFile("c/b.txt", "B");
  MakeFile("c/dir1/x");
  MakeFile("c/dir2/y");
  EXPECT_FALSE(platform::RenameFile("C:\\a.txt", "C:\\b.txt"));
  EXPECT_FALSE(platform::RenameFile("C:\\dir1\\", "C:\\dir2"));
  EXPECT_FALSE(platform::RenameFile("C:\\a.txt", "C:\\dir2"));
  EXPECT_FALSE(platform::RenameFile("C:\\missing", "C:\\new"));
  EXPECT_EQ(ReadHost(Host("c/a.txt")), "A");
  EXPECT_EQ(ReadHost(Host("c/b.txt")), "B");
  EXPECT_TRUE(std::filesystem::exists(Host("c/dir1/x")));
  EXPECT_TRUE(std::filesystem::exists(Host("c/dir2/y")));

  EXPECT_TRUE(platform::RenameFile("C:\\a.txt", "C:\\c.txt"));
  EXPECT_EQ(ReadHost(Host("c/c.txt")), "A");
  EXPECT_FALSE(std::filesystem::exists(Host("c/a.txt")));
  // A rename that changes only letter case succeeds, with trailing backslashes on both paths.
  EXPECT_TRUE(platform::RenameFile("C:\\dir1\\", "C:\\Dir1\\"));
  EXPECT_TRUE(std::filesystem::exists(Host("c/Dir1/x")));
}

}  // namespace
