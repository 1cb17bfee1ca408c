/*
 * Checks drive letters mapped to host directories: which drives are present and what type each
 * has, taken from the map or from the mount table, volume labels kept in the map file under the
 * directory's path, labels and drives that are refused, and disk space. After changing the
 * mapping, through the drives file or the KESTLEDESK_DRIVES variable, each test calls
 * ReloadDriveMap before querying, so the platform layer sees the new map.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DriveMap.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using kdtest::ScopedEnv;
using kdtest::TempDrives;
using platform::DriveType;

class VolumesTest : public TempDrives {
 protected:
  // Maps drives through the drive-map file instead of the environment.
  void UseMapFile(const std::string& text) {
    std::ofstream(platform::ConfigDir() + "drives") << text;
    // The variable is cleared, and that override is held in FNoEnv until the fixture ends, so the
    // file written just before is what supplies the mapping; ReloadDriveMap must come after both.
    FNoEnv.emplace("KESTLEDESK_DRIVES", std::nullopt);
    platform::ReloadDriveMap();
  }

 private:
  // Stays empty unless UseMapFile runs; while it holds an override, KESTLEDESK_DRIVES stays unset.
  std::optional<ScopedEnv> FNoEnv;
};

TEST_F(VolumesTest, PresentDrivesAndTheirTypes) {
  MakeDir("m/stick");
  MakeDir("m/cd");
  // Types come from "X.type=N" lines. G points at a directory that is never created, so it is
  // mapped but absent, and PresentDrives lists only C, D and F.
  UseMapFile("C=" + Host("c") + "\nD=" + Host("m/stick") + "\nD.type=2\nF=" + Host("m/cd") +
             "\nF.type=5\nG=" + Host("m/gone") + "\n");
  EXPECT_THAT(platform::PresentDrives(), ElementsAre('C', 'D', 'F'));
  const struct {
    const char* Root;
    DriveType Expected;
  } cases[] = {
      {"D:\\", DriveType::Removable}, {"d:", DriveType::Removable},  {"F:\\", DriveType::CdRom},
      {"G:\\", DriveType::NoRootDir}, {"Q:\\", DriveType::NoRootDir}, {"\\x", DriveType::Unknown},
      {"", DriveType::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::GetDriveType(c.Root), c.Expected) << c.Root;
}

TEST_F(VolumesTest, TypeWithoutAnEntryComesFromTheMount) {
  const auto mounts = platform::ReadMountTable();
  const platform::MountEntry* shm = platform::FindMountOf(mounts, "/dev/shm");
  // FindMountOf can return an enclosing mount, so the test runs only when /dev/shm is a tmpfs
  // mount point of its own.
  if (!shm || shm->MountPoint != "/dev/shm" || shm->FsType != "tmpfs")
    GTEST_SKIP() << "/dev/shm is not a tmpfs mount here";
  // In the environment form entries are separated by ";". R has no type entry, so its type comes
  // from its tmpfs mount, read as RamDisk.
  ScopedEnv drives("KESTLEDESK_DRIVES", "C=" + Host("c") + ";R=/dev/shm");
  platform::ReloadDriveMap();
  EXPECT_EQ(platform::GetDriveType("R:\\"), DriveType::RamDisk);
}

TEST_F(VolumesTest, LabelIsKeptInTheDriveMapFileByDirectory) {
  const std::string mapFile = platform::ConfigDir() + "drives";
  // The existing comment and foreign label must survive every rewrite, in their places, as the
  // check at 386 shows.
  std::ofstream(mapFile) << "# mine\nlabel:/somewhere/else=Other\n";
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "");

  ASSERT_TRUE(platform::SetVolumeLabel("C:\\", "Work Disk"));
  // "C:" names the same drive as "C:\", and the second label replaces the first line instead of
  // adding another.
  ASSERT_TRUE(platform::SetVolumeLabel("C:", "Work Disk 2"));
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "Work Disk 2");
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "");
  EXPECT_THAT(platform::ReadTextLines(mapFile),
              ElementsAre("# mine", "label:/somewhere/else=Other",
                          "label:" + Host("c") + "=Work Disk 2"));

  // The label follows the directory when it gets another letter.
  ScopedEnv swapped("KESTLEDESK_DRIVES", "D=" + Host("c") + ";E=" + Host("d"));
  platform::ReloadDriveMap();
  // The label is keyed by the host directory, so after the swap it is found under D, which now
  // maps to Host("c").
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "Work Disk 2");

  // Setting an empty label clears it.
  ASSERT_TRUE(platform::SetVolumeLabel("D:\\", ""));
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "");
}

TEST_F(VolumesTest, BadLabelsAndMissingDrivesAreRefused) {
  // A line break, 256 characters, an unmapped drive and an empty root are all refused, and none of
  // them leaves a label on C.
  EXPECT_FALSE(platform::SetVolumeLabel("C:\\", "two\nlines"));
  EXPECT_FALSE(platform::SetVolumeLabel("C:\\", std::string(256, 'x')));
  EXPECT_FALSE(platform::SetVolumeLabel("Q:\\", "x"));
  EXPECT_FALSE(platform::SetVolumeLabel("", "x"));
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "");
}

TEST_F(VolumesTest, DiskSpaceIsMeasuredOnPresentDrives) {
  const auto space = platform::GetDiskSpace("C:\\");
  ASSERT_TRUE(space.has_value());
  // A present drive must report a nonzero total with free space no larger than it; an unmapped
  // drive gives no value at all.
  EXPECT_GT(space->Total, 0u);
  EXPECT_LE(space->Free, space->Total);
  EXPECT_FALSE(platform::GetDiskSpace("Q:\\").has_value());
}

}  // namespace
