// Removable media in the drive table: the letters they get and keep, the drive map's priority,
// and what an unmounted medium's drive answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDrives.h"
#include "platform/DriveMap.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"

namespace {

using platform::DriveTable;
using platform::RemovableMedium;

// Media set in a test are cleared before the temporary drives go, since DriveTable is one shared
// instance and would carry them into the next test.
class RemovableDrivesTest : public kdtest::TempDrives {
 protected:
  void TearDown() override {
    DriveTable::Instance().SetMedia({});
    TempDrives::TearDown();
  }

  // Each drive as "E=<root>", a medium's as "E=<id>:<root>".
  static std::vector<std::string> Letters() {
    // Example: C: mapped to Host("c") gives "C=<Host(c)>", and an unmounted medium with id a on E:
    // gives "E=a:".
    std::vector<std::string> out;
    const DriveTable& table = DriveTable::Instance();
    for (const platform::DriveMapping& drive : table.Drives()) {
      std::string text{drive.Letter, '='};
      // MediumAt gives null for the mapped fixed drives, so only media get the id prefix.
      if (const RemovableMedium* medium = table.MediumAt(drive.Letter)) text += medium->Id + ":";
      out.push_back(text + drive.Root);
    }
    return out;
  }
};

TEST_F(RemovableDrivesTest, MediaTakeTheNextFreeLettersAndKeepThemWhileTheyStay) {
  const std::string c = Host("c");
  const std::string d = Host("d");
  DriveTable& table = DriveTable::Instance();
  // Each entry is id, label and mount point, an empty mount point meaning unmounted; C: and D: are
  // taken, so a gets E: and b gets F:.
  table.SetMedia({{"a", "A", ""}, {"b", "B", Host("b")}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"C=" + c, "D=" + d, "E=a:", "F=b:" + Host("b")}));

  // a goes: b keeps F:, and a newcomer takes the free E:.
  table.SetMedia({{"b", "B", Host("b")}});
  // E: is now free, and b keeps F: rather than moving down to E:.
  EXPECT_EQ(Letters(), (std::vector<std::string>{"C=" + c, "D=" + d, "F=b:" + Host("b")}));
  table.SetMedia({{"n", "N", ""}, {"b", "B", Host("b")}});
  // The newcomer n takes the lowest free letter, E:, even though it is listed before b.
  EXPECT_EQ(Letters(), (std::vector<std::string>{"C=" + c, "D=" + d, "E=n:", "F=b:" + Host("b")}));

  // Mounting and a reload of the map change no letter.
  table.SetMedia({{"n", "N", Host("n")}, {"b", "B", Host("b")}});
  // Both n gaining a mount point and a reload of the drive map happen before the check, and
  // neither moves a letter.
  platform::ReloadDriveMap();
  EXPECT_EQ(Letters(), (std::vector<std::string>{"C=" + c, "D=" + d, "E=n:" + Host("n"), "F=b:" + Host("b")}));
}

TEST_F(RemovableDrivesTest, AMediumMountedWhereTheMapNamesALetterIsThatDriveOnly) {
  // m is mounted at D:'s root (the trailing slash does not matter), so it gets no letter of its
  // own; x is then the first medium to need one and takes E:.
  DriveTable::Instance().SetMedia({{"m", "MAPPED", Host("d") + "/"}, {"x", "X", ""}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"C=" + Host("c"), "D=" + Host("d"), "E=x:"}));
}

TEST_F(RemovableDrivesTest, AnUnmountedMediumIsARemovableDriveWithNoDirectory) {
  MakeFile("c/a.txt");
  DriveTable::Instance().SetMedia({{"u", "HOLIDAY", ""}});
  EXPECT_EQ(platform::GetDriveType("E:\\"), platform::DriveType::Removable);
  EXPECT_EQ(platform::GetVolumeLabel("E:\\"), "HOLIDAY");
  // Without a mount point there is no host path, not even for the drive root.
  EXPECT_EQ(platform::HostPath("E:\\"), "") << "it names no host path, not the root";
  EXPECT_EQ(platform::HostPath("E:\\a.txt"), "");
  EXPECT_FALSE(platform::GetDiskSpace("E:\\"));
  EXPECT_FALSE(platform::SetVolumeLabel("E:\\", "NEW"));
  // Locate still gives C: for a file under Host("c"); the unmounted medium, having no root, does
  // not claim the path.
  EXPECT_EQ(DriveTable::Instance().Locate(Host("c/a.txt"), nullptr)->Letter, 'C');
}

TEST_F(RemovableDrivesTest, AMountedMediumIsItsMountPointWithItsOwnLabelUnlessTheFileGivesOne) {
  MakeFile("stick/report.txt", "x");
  DriveTable::Instance().SetMedia({{"s", "HOLIDAY", Host("stick")}});
  EXPECT_EQ(platform::GetDriveType("E:\\"), platform::DriveType::Removable);
  EXPECT_EQ(platform::HostPath("E:\\report.txt"), Host("stick/report.txt"));
  EXPECT_EQ(platform::GetVolumeLabel("E:\\"), "HOLIDAY");
  // Setting a label succeeds only on a mounted medium, as the unmounted case above shows, and it
  // is read back instead of the medium's own label.
  ASSERT_TRUE(platform::SetVolumeLabel("E:\\", "Trips"));
  EXPECT_EQ(platform::GetVolumeLabel("E:\\"), "Trips");
}

TEST_F(RemovableDrivesTest, TheCurrentDirectoryOfADriveThatStaysIsKept) {
  MakeFile("d/Docs/a.txt");
  ASSERT_TRUE(platform::SetCurrentDir("D:\\Docs"));
  // Changing the media keeps the current directory of D:, which is still present.
  DriveTable::Instance().SetMedia({{"s", "S", ""}});
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\Docs");
}

}  // namespace
