// Removable media on the screen through the disk service, here its stand-in on a private system
// bus: sticks show at free letters with the removable picture, mount when opened, eject from
// the menu, and come and go while the desktop runs.

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "RealUDisks.h"
#include "UDisksMock.h"
#include "desktop/icons/uCommon.h"
#include "platform/DriveMap.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"
#include "tests/support/ScopedEnv.h"

namespace {

using V = std::vector<std::string>;

// A screen that meets the disk service as it stands when it is made.
class MediaScreen : public kdtest::FullMenuFixture {
 protected:
  void TearDown() override {
    FullMenuFixture::TearDown();
    // The drive table is a single shared instance, so its media are cleared after the screen goes;
    // otherwise one test's sticks would still hold letters in the next.
    platform::DriveTable::Instance().SetMedia({});
  }

  // Makes the screen again, which meets the disk service as it stands now.
  void Start() { WriteSwitches("MENU=FULL\r\n"); }

  // Runs the loop until done holds; false when it does not within a few seconds.
  bool RunUntil(const std::function<bool()>& done) {
    // Each round handles pending messages, checks done, and then waits 10 ms, using poll with no
    // descriptors; it gives up after 10 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      app->ProcessMessages();
      if (done()) return true;
      poll(nullptr, 0, 10);
    }
    return false;
  }

  V ScreenCaptions() const { return Captions(*ksScreen->ScrollBox1); }

  // The drawer windows on show; a closed one is hidden.
  std::vector<TKsWindow*> ShownWindows() const { return Shown<TKsWindow>(); }

  TKsWindow& OpenStick(const std::string& root) {
    // The windows shown before the double-click are noted, so the new window is found as the one
    // not in that list.
    const std::vector<TKsWindow*> before = ShownWindows();
    ksScreen->IconDblClick(&Volume(root));
    app->ProcessMessages();
    for (TKsWindow* window : ShownWindows())
      if (std::find(before.begin(), before.end(), window) == before.end()) return *window;
    // Throws when the double-click opened nothing, for instance when the mount failed, so the test
    // stops instead of using a bad reference.
    throw std::logic_error("no window opened on " + root);
  }

  void Eject(const std::string& root) {
    // Deselecting first makes this volume the only one the Eject item acts on.
    ksScreen->DeselectAllIcons();
    Select(&Volume(root));
    menu->Eject1->Click();
    app->ProcessMessages();
  }
};

class RemovableMediaTest : public MediaScreen {
 protected:
  void SetUp() override {
    MediaScreen::SetUp();
    MakeDir("media");
    // The mock's state lives under the runtime directory; sticks mount beneath the host's "media"
    // directory, one folder per label.
    Mock.emplace(Root + "/runtime", Host("media"));
    if (const std::string missing = Mock->Missing(); !missing.empty()) GTEST_SKIP() << missing;
  }
  void TearDown() override {
    // The mock is reset before the screen is taken down.
    Mock.reset();
    MediaScreen::TearDown();
  }

  std::optional<kdtest::UDisksMock> Mock;
};

TEST_F(RemovableMediaTest, SticksShowAtTheNextFreeLettersWithTheRemovablePictureMountedOrNot) {
  Mock->AddStick("sdb1", "HOLIDAY");
  Mock->AddStick("sdc1", "WORK");
  Mock->Mount("sdc1");
  // A stick marked as a system disk gets no icon, so only HOLIDAY and WORK take letters after C:
  // and D:.
  Mock->AddStick("sda1", "SYSTEM", /*system=*/true);
  Start();
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "E:\\", "F:\\", "Trash"}));
  for (const char* root : {"E:\\", "F:\\"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(Volume(root).ImagePath.Text(), VolumeIconImage(platform::DriveType::Removable));
  }
  EXPECT_EQ(platform::GetVolumeLabel("E:\\"), "HOLIDAY");
  EXPECT_EQ(platform::GetVolumeLabel("F:\\"), "WORK");
  // An unmounted stick has no host path yet; a mounted one maps to its mount folder with a
  // trailing slash.
  EXPECT_EQ(platform::HostPath("E:\\"), "") << "not mounted";
  EXPECT_EQ(platform::HostPath("F:\\"), Host("media/WORK/"));
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

TEST_F(RemovableMediaTest, OpeningAStickMountsItAndShowsItsFilesUnderItsLabel) {
  // Created in the folder the mock mounts HOLIDAY at, so it is listed once the stick is mounted.
  MakeFile("media/HOLIDAY/beach.txt", "sand");
  Mock->AddStick("sdb1", "HOLIDAY");
  Start();
  TKsWindow& window = OpenStick("E:\\");
  EXPECT_EQ(Mock->MountPoints("sdb1"), V{Host("media/HOLIDAY")});
  // The title starts with the label followed by spaces.
  EXPECT_TRUE(window.titlebar->Caption().starts_with("HOLIDAY     ")) << window.titlebar->Caption();
  // Waits, since the window's icons are filled in after the window shows.
  EXPECT_TRUE(RunUntil([&] { return IconIn(*window.ScrollBox1, "beach.txt") != nullptr; }));
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);

  // Opened again, it is not mounted twice.
  window.Close();
  app->ProcessMessages();
  // Opening an already mounted stick again must raise no error, because no second mount is asked
  // for.
  OpenStick("E:\\");
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

TEST_F(RemovableMediaTest, AMountThatFailsShowsTheServicesReasonAndOpensNothing) {
  // The mock refuses to mount a stick labelled "refuse-me"; the message gives the drive, the label
  // and the service's reason.
  Mock->AddStick("sdb1", "refuse-me");
  Start();
  ksScreen->IconDblClick(&Volume("E:\\"));
  app->ProcessMessages();
  EXPECT_EQ(Errors, V{"Cannot mount E:\\ (refuse-me): Error mounting /dev/sdb1: wrong fs type, bad option, "
                      "bad superblock"});
  EXPECT_TRUE(ShownWindows().empty());
}

TEST_F(RemovableMediaTest, EjectClosesTheSticksWindowsUnmountsItAndPowersItOff) {
  MakeFile("media/HOLIDAY/Trips/rome.txt");
  Mock->AddStick("sdb1", "HOLIDAY");
  Start();
  TKsWindow& stick = OpenStick("E:\\");
  ASSERT_TRUE(RunUntil([&] { return IconIn(*stick.ScrollBox1, "Trips\\") != nullptr; }));
  // The stick now has two windows, its root and Trips, and C: has a third.
  OpenDrawer(stick, "Trips\\");
  OpenVolume("C:\\");
  ASSERT_EQ(ShownWindows().size(), 3u);

  Eject("E:\\");
  // Eject closes both of the stick's windows, while the C: window stays.
  EXPECT_EQ(ShownWindows().size(), 1u) << "the C: window stays";
  EXPECT_TRUE(RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "Trash"}; }))
      << ::testing::PrintToString(ScreenCaptions());
  EXPECT_EQ(Mock->MountPoints("sdb1"), std::nullopt) << "powered off, the stick is gone";
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

TEST_F(RemovableMediaTest, EjectOfAStickThatCannotPowerOffUnmountsItAndKeepsItsIcon) {
  Mock->AddStick("sdb1", "HOLIDAY", false, /*canPowerOff=*/false);
  Mock->Mount("sdb1");
  Start();
  Eject("E:\\");
  EXPECT_EQ(Mock->MountPoints("sdb1"), V{});
  EXPECT_EQ(platform::HostPath("E:\\"), "");
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "E:\\", "Trash"}));
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);

  // Ejecting it again asks nothing of the service and says nothing.
  Eject("E:\\");
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

TEST_F(RemovableMediaTest, AStickInUseIsNotEjectedAndTheBoxSaysWhy) {
  // With the file "busy" on the stick, the unmount is refused with the "target is busy" reason
  // shown in the message below.
  MakeFile("media/HOLIDAY/busy");
  Mock->AddStick("sdb1", "HOLIDAY");
  Mock->Mount("sdb1");
  Start();
  Eject("E:\\");
  EXPECT_EQ(Errors, V{"Cannot eject E:\\ (HOLIDAY): it is in use, a program still has a file or folder on it "
                      "open: Error unmounting /dev/sdb1: target is busy"});
  EXPECT_EQ(Mock->MountPoints("sdb1"), V{Host("media/HOLIDAY")});
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "E:\\", "Trash"}));
}

TEST_F(RemovableMediaTest, SticksComeAndGoWhileTheDesktopRunsAndKeepTheirLetters) {
  Start();
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "Trash"}));
  Mock->AddStick("sdb1", "A");
  EXPECT_TRUE(RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "E:\\", "Trash"}; }));
  Mock->AddStick("sdc1", "B");
  EXPECT_TRUE(RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "E:\\", "F:\\", "Trash"}; }));
  Mock->RemoveStick("sdb1");
  // Removing sdb1 frees E:, but sdc1 (B) stays at F:; letters are not shuffled up.
  EXPECT_TRUE(RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "F:\\", "Trash"}; }))
      << ::testing::PrintToString(ScreenCaptions());
  EXPECT_EQ(platform::GetVolumeLabel("F:\\"), "B") << "B keeps its letter";
  Mock->AddStick("sdd1", "C");
  // The newcomer takes E:, the lowest free letter.
  EXPECT_TRUE(RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "E:\\", "F:\\", "Trash"}; }));
  EXPECT_EQ(platform::GetVolumeLabel("E:\\"), "C") << "a newcomer takes the free letter";

  // Another program mounting a stick changes where it opens, not its letter.
  Mock->Mount("sdc1");
  // Mounting sdc1 changes only F:'s host path; the letter stays as it was.
  EXPECT_TRUE(RunUntil([&] { return platform::HostPath("F:\\") == Host("media/B/"); }));
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

TEST_F(RemovableMediaTest, TheDriveMapKeepsItsLettersAndAStickItMapsShowsOnce) {
  MakeDir("media/MAPPED");
  // The map takes C:, E: and G:; ScopedEnv puts the old value back when the test ends.
  const kdtest::ScopedEnv drives("KESTLEDESK_DRIVES",
                                 "C=" + Host("c") + ";E=" + Host("d") + ";G=" + Host("media/MAPPED"));
  // The map is read again, so the variable set just above is used.
  platform::ReloadDriveMap();
  Mock->AddStick("sdb1", "MAPPED");
  Mock->Mount("sdb1");
  Mock->AddStick("sdc1", "OTHER");
  Start();
  // MAPPED's mount folder is the map's G:, so it shows once, as G:, and not also as a stick.
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "E:\\", "G:\\", "Trash"}));
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "OTHER") << "the first letter the map leaves free";
  EXPECT_EQ(platform::DriveTable::Instance().MediumAt('G'), nullptr) << "G: is the map's";
}

// The same steps with the real service and a loop device holding an ext4 image.
class RealRemovableMediaTest : public MediaScreen {
 protected:
  void SetUp() override {
    MediaScreen::SetUp();
    // The real service gets its private bus under the runtime directory; when it cannot run, the
    // reason given by Missing() is used to skip the test.
    Disks.emplace(Root + "/runtime");
    if (const std::string missing = Disks->Missing(); !missing.empty()) GTEST_SKIP() << missing;
  }
  void TearDown() override {
    // Reset first, so the loop devices are unmounted and detached before the screen goes.
    Disks.reset();
    MediaScreen::TearDown();
  }

  // The root of the volume labelled label, or "".
  std::string RootLabelled(const std::string& label) {
    for (const std::string& caption : ScreenCaptions())
      if (caption.size() == 3 && caption[1] == ':' && platform::GetVolumeLabel(caption) == label) return caption;
    return "";
  }

  std::optional<kdtest::RealUDisks> Disks;
};

TEST_F(RealRemovableMediaTest, AStickImageShowsOpensEjectsAndGoes) {
  Start();
  const std::string device = Disks->AddLoop("KDSTICK");
  // A machine that allows no loop devices skips the test instead of failing it.
  if (device.empty()) GTEST_SKIP() << Disks->Missing();
  ASSERT_TRUE(RunUntil([&] { return !RootLabelled("KDSTICK").empty(); }))
      << ::testing::PrintToString(ScreenCaptions());
  const std::string root = RootLabelled("KDSTICK");
  EXPECT_EQ(Volume(root).ImagePath.Text(), VolumeIconImage(platform::DriveType::Removable));
  // Showing the stick does not mount it; only opening it does.
  EXPECT_TRUE(kdtest::RealUDisks::MountPointsOf(device).empty());

  TKsWindow& window = OpenStick(root);
  ASSERT_EQ(kdtest::RealUDisks::MountPointsOf(device).size(), 1u);
  // The drive's host path is the kernel's mount point with a trailing slash.
  EXPECT_EQ(platform::HostPath(root), kdtest::RealUDisks::MountPointsOf(device).front() + "/");
  EXPECT_TRUE(window.titlebar->Caption().starts_with("KDSTICK     ")) << window.titlebar->Caption();
  // mkfs.ext4 creates lost+found, so a fresh image always has it to show.
  EXPECT_TRUE(RunUntil([&] { return IconIn(*window.ScrollBox1, "lost+found\\") != nullptr; }));

  Eject(root);
  EXPECT_TRUE(ShownWindows().empty());
  EXPECT_TRUE(kdtest::RealUDisks::MountPointsOf(device).empty());
  EXPECT_EQ(RootLabelled("KDSTICK"), root) << "a loop device has no drive to power off: it stays";

  // Deleting the loop device through the service is what makes the icon go.
  ASSERT_TRUE(Disks->DeleteLoop(device));
  EXPECT_TRUE(RunUntil([&] { return RootLabelled("KDSTICK").empty(); }))
      << ::testing::PrintToString(ScreenCaptions());
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
}

class EjectItemTest : public kdtest::FullMenuFixture {};

TEST_F(EjectItemTest, EjectFollowsFormatDiskInTheFullMenuOnly) {
  ASSERT_NE(menu->Eject1, nullptr);
  EXPECT_EQ(menu->Eject1->Caption, "Eject");
  EXPECT_EQ(menu->Eject1->Parent(), menu->FormatDisk1->Parent());
  // Eject sits directly after Format Disk in the same menu.
  EXPECT_EQ(menu->Eject1->MenuIndex(), menu->FormatDisk1->MenuIndex() + 1);
  EXPECT_TRUE(menu->Eject1->Enabled);

  // Without the disk service a volume is no medium: Eject does nothing and says nothing.
  Select(&Volume("D:\\"));
  menu->Eject1->Click();
  EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
  // The screen keeps its volumes unchanged after the Eject click.
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "Trash"}));

  WriteSwitches("");
  // With no switches the menu is built without the full items, so there is no Eject item.
  EXPECT_EQ(menu->Eject1, nullptr);
  for (const tk::MenuItem* item : menu->FormatDisk1->Parent()->Items()) EXPECT_NE(item->Caption, "Eject");
}

}  // namespace
