/*
 * Checks the mapping between drive-letter paths and host paths over the fixture's temporary
 * drives. Each drive keeps its own current directory, and the process working directory follows
 * the current drive. Existence checks tell files from directories, and the drive map comes from
 * the drives environment variable, the drives file in the config directory, or the home-and-root
 * default. The config directory is derived from XDG_CONFIG_HOME or HOME, and the program directory
 * holds the test binary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>

#include "platform/DriveMap.h"
#include "platform/HeldVolumes.h"
#include "platform/Paths.h"
#include "tests/platform/TempDrives.h"

namespace {

using kdtest::ScopedEnv;
using kdtest::TempDrives;

class PathsTest : public TempDrives {};

struct PathCase {
  const char* Windows;
  const char* Host;  // relative to the test root; "" = expected empty; "/..." = absolute
};

TEST_F(PathsTest, MapsEveryPathForm) {
  MakeDir("c/Docs");
  MakeDir("d/sub");
  // D is set first and C last, so C becomes the current drive at C:\Docs while D keeps \sub.
  // Letterless relative forms then resolve against C:\Docs.
  ASSERT_TRUE(platform::SetCurrentDir("D:\\sub"));
  ASSERT_TRUE(platform::SetCurrentDir("C:\\Docs"));
  const PathCase cases[] = {
      {"C:\\x.txt", "c/x.txt"},
      {"C:x.txt", "c/Docs/x.txt"},
      {"\\x.txt", "c/x.txt"},
      {"x.txt", "c/Docs/x.txt"},
      {"D:x.txt", "d/sub/x.txt"},  // D: keeps its own current directory
      {"D:\\x.txt", "d/x.txt"},
      {"d:/a/./b", "d/a/b"},
      {"C:\\Games\\", "c/Games/"},
      {"C:\\", "c/"},
      {"C:", "c/Docs"},
      {"C:.~info", "c/Docs/.~info"},
      {"C:\\Docs\\..\\..\\..\\x", "c/x"},  // never above the drive's root
      {"C:\\a\\\\b", "c/a/b"},
      {"..\\y", "c/y"},
      {"Q:\\x", ""},
      {"", ""},
      {"/usr/share\\doc", "/usr/share/doc"},
  };
  // In "C:\Docs\..\..\..\x" the extra ".." steps stop at the drive root, which gives c/x. "Q:" has
  // no mapping and yields "". A host path with a backslash only has it turned into "/".
  for (const PathCase& c : cases) {
    std::string expected = c.Host;
    // Relative expectations are joined to the test root. Absolute ones are kept as they are, and
    // "" stays "" to mean no mapping.
    if (!expected.empty() && expected[0] != '/') expected = Host(expected);
    EXPECT_EQ(platform::HostPath(c.Windows), expected) << c.Windows;
  }
}

TEST_F(PathsTest, CurrentDirectoryIsKeptPerDriveAndFollowedByTheProcess) {
  MakeDir("c/Docs/Letters");
  MakeDir("d/sub");
  // A fresh fixture starts at the root of C.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");

  ASSERT_TRUE(platform::SetCurrentDir("C:\\Docs"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\Docs");
  ASSERT_TRUE(platform::SetCurrentDir("Letters"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\Docs\\Letters");
  EXPECT_EQ(std::filesystem::current_path(), Host("c/Docs/Letters"));

  // The trailing backslash is dropped from the stored directory.
  ASSERT_TRUE(platform::SetCurrentDir("D:\\sub\\"));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\sub");
  // While D is current, "C:a" still resolves against C's remembered \Docs\Letters.
  EXPECT_EQ(platform::HostPath("C:a"), Host("c/Docs/Letters/a"));
  // A bare "C:" returns to C's remembered directory, not to its root.
  ASSERT_TRUE(platform::SetCurrentDir("C:"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\Docs\\Letters");

  // A host path is accepted and stored in its drive-letter form.
  ASSERT_TRUE(platform::SetCurrentDir(Host("d/sub")));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\sub");
}

TEST_F(PathsTest, SetCurrentDirRefusesWhatIsNoDirectory) {
  MakeFile("c/file.txt");
  ASSERT_TRUE(platform::SetCurrentDir("C:\\"));
  // Each refused path leaves the current directory at C:\, including a host path that does not
  // exist and the bare "/".
  for (const char* bad : {"C:\\missing", "C:\\file.txt", "Q:\\", "", "/nonexistent-kd-dir", "/"}) {
    EXPECT_FALSE(platform::SetCurrentDir(bad)) << bad;
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\") << bad;
  }
}

// The loop's way of entering a directory: as SetCurrentDir where the volume answers, and never
// waiting longer than it was told where it does not.
TEST_F(PathsTest, SetCurrentDirWithinWaitsNoLongerThanItIsTold) {
  MakeDir("c/Docs");
  MakeFile("c/file.txt");
  ASSERT_TRUE(platform::SetCurrentDirWithin("C:\\Docs", 1000));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\Docs");
  EXPECT_EQ(std::filesystem::current_path(), Host("c/Docs"));
  for (const char* bad : {"C:\\missing", "C:\\file.txt", "Q:\\", ""}) {
    EXPECT_FALSE(platform::SetCurrentDirWithin(bad, 1000)) << bad;
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\Docs") << bad;
  }

  MakeDir("d/sub");
  // With D's volume held, the 50 ms limit is the case under test.
  platform::HoldVolume(Host("d"));
  const auto start = std::chrono::steady_clock::now();
  const bool entered = platform::SetCurrentDirWithin("D:\\sub", 50);
  const auto waited = std::chrono::steady_clock::now() - start;
  platform::ReleaseVolume(Host("d"));
  EXPECT_TRUE(entered);
  // Two seconds leaves generous room above the 50 ms limit while still catching a wait on the held
  // volume.
  EXPECT_LT(waited, std::chrono::seconds(2));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\sub");
  // The working directory stays where it was: changing to it could have waited too.
  EXPECT_EQ(std::filesystem::current_path(), Host("c/Docs"));
}

TEST_F(PathsTest, WindowsPathIsTheInverseOnMappedDrives) {
  MakeDir("c/Docs");
  EXPECT_EQ(platform::WindowsPath(Host("c/Docs")), "C:\\Docs");
  EXPECT_EQ(platform::WindowsPath(Host("c")), "C:\\");
  EXPECT_EQ(platform::WindowsPath(Host("d/a/b.txt")), "D:\\a\\b.txt");
  // Host("cc") shares the text prefix of Host("c"), but a drive root only matches on a component
  // boundary.
  EXPECT_EQ(platform::WindowsPath(Host("cc/x")), "");  // a sibling sharing the prefix
  EXPECT_EQ(platform::WindowsPath("/etc"), "");
  // A host name with a backslash cannot be written as a drive-letter path, so it gets none.
  EXPECT_EQ(platform::WindowsPath(Host("c/odd\\name")), "");
}

TEST_F(PathsTest, ExistenceChecksTellFilesFromDirectories) {
  MakeFile("c/Docs/a.txt");
  // A link to a directory counts as a directory.
  ASSERT_EQ(symlink(Host("c/Docs").c_str(), Host("c/link").c_str()), 0);
  struct Case {
    const char* Path;
    bool File;
    bool Dir;
  } cases[] = {
      {"C:\\Docs\\a.txt", true, false}, {"C:\\Docs", false, true},  {"C:\\Docs\\", false, true},
      {"C:\\", false, true},            {"C:\\nothing", false, false}, {"C:\\link", false, true},
      {"C:\\Docs\\a.txt\\", false, false}, {"Q:\\", false, false}, {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FileExists(c.Path), c.File) << c.Path;
    EXPECT_EQ(platform::DirectoryExists(c.Path), c.Dir) << c.Path;
  }
}

TEST_F(PathsTest, DriveMapFileIsUsedWithoutTheEnvironmentVariable) {
  MakeDir("m/one");
  MakeDir("m/two");
  // The file tolerates spaces around "=", a lowercase letter, a trailing slash on a root and
  // comment lines. It also takes a numeric ".type" entry, and a line without "=" is ignored.
  std::ofstream(platform::ConfigDir() + "drives")
      << "# my drives\n"
         "C = " << Host("m/one") << "\n"
         "e=" << Host("m/two") << "/\n"
         "E.type=5\n"
         "not a line\n";
  // The variable is removed so the file applies. The map is reloaded after both changes so it
  // reflects them.
  ScopedEnv noDrives("KESTLEDESK_DRIVES", std::nullopt);
  platform::ReloadDriveMap();
  EXPECT_EQ(platform::HostPath("C:\\x"), Host("m/one/x"));
  EXPECT_EQ(platform::HostPath("E:\\x"), Host("m/two/x"));
  EXPECT_EQ(platform::HostPath("D:\\x"), "");
  const platform::DriveMapping* e = platform::DriveTable::Instance().Find('E');
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Type, platform::DriveType::CdRom);
}

TEST_F(PathsTest, EnvironmentVariableReplacesTheDriveMapFile) {
  // The fixture's own drives environment is left in place, so it wins over the file: C stays on
  // the test tree and E stays unmapped.
  std::ofstream(platform::ConfigDir() + "drives") << "C=/usr\nE=/usr\n";
  platform::ReloadDriveMap();
  EXPECT_EQ(platform::HostPath("C:\\x"), Host("c/x"));
  EXPECT_EQ(platform::HostPath("E:\\x"), "");
}

TEST_F(PathsTest, DefaultMapIsHomeAndRoot) {
  MakeDir("home");
  // With neither the variable nor any map entries, C maps to HOME and Z maps to "/".
  ScopedEnv noDrives("KESTLEDESK_DRIVES", std::nullopt);
  ScopedEnv home("HOME", Host("home"));
  platform::ReloadDriveMap();
  EXPECT_EQ(platform::HostPath("C:\\Docs"), Host("home/Docs"));
  EXPECT_EQ(platform::HostPath("Z:\\etc\\passwd"), "/etc/passwd");
}

TEST(DriveListTest, ParsesLettersAndIgnoresJunk) {
  // Entries are trimmed, letters are upper-cased and roots are normalised ("/a/./b/../c" becomes
  // "/a/c"). Empty entries, an entry without "=" and a relative root are dropped. The later
  // D=/tmp/y replaces d=/tmp/x/, and C sorts before D although D came first.
  const auto drives = platform::ParseDriveList(" d=/tmp/x/ ; C=/a/./b/../c;;bad;Q=relative;D=/tmp/y");
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].Letter, 'C');
  EXPECT_EQ(drives[0].Root, "/a/c");
  EXPECT_EQ(drives[1].Letter, 'D');
  EXPECT_EQ(drives[1].Root, "/tmp/y");
}

TEST(DriveListTest, MapFileReadsTypesAndLabels) {
  // CRLF line ends are accepted. C.type=9 leaves C with no type, while D.type=2 gives Removable.
  // The label key loses its trailing slash, and a label for a relative path is ignored.
  const auto file = platform::ParseDriveMapFile(
      "C=/c\r\nD=/media/stick\nD.type=2\nC.type=9\nlabel:/media/stick/=Holiday Pics\n"
      "label:relative=x\n");
  ASSERT_EQ(file.Drives.size(), 2u);
  EXPECT_FALSE(file.Drives[0].Type.has_value());
  EXPECT_EQ(file.Drives[1].Type, platform::DriveType::Removable);
  ASSERT_EQ(file.Labels.size(), 1u);
  EXPECT_EQ(file.Labels.at("/media/stick"), "Holiday Pics");
}

TEST(ConfigDirTest, FollowsXdgAndIsCreated) {
  char pattern[] = "/tmp/kd-config-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string base = pattern;
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", base + "/xdg");
    // ConfigDir ends with "/" and creates the directory when it is missing.
    EXPECT_EQ(platform::ConfigDir(), base + "/xdg/kestledesk/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/xdg/kestledesk"));
    // WindowsDir is the same directory as ConfigDir.
    EXPECT_EQ(platform::WindowsDir(), platform::ConfigDir());
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", base + "/home");
    EXPECT_EQ(platform::ConfigDir(), base + "/home/.config/kestledesk/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/home/.config/kestledesk"));
  }
  std::filesystem::remove_all(base);
}

TEST(ProgramDirTest, HoldsTheRunningProgram) {
  const std::string dir = platform::ProgramDir();
  ASSERT_FALSE(dir.empty());
  // ProgramDir ends with "/" and names the directory of the running test binary.
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(dir + "platform_tests"));
}

}  // namespace
