// Calls beside the loop given up on while their volume does not answer: they go on long after
// their callers are gone, while the drive map is loaded again and the screen is built anew,
// which frees everything the loop knew of the drives. A call that read any of it would read
// freed memory once its volume answers (AddressSanitizer, ThreadSanitizer), or stop at the
// drive table's own check.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/base/AnswerGrace.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/screen/LeftOut.h"
#include "desktop/commands/RenameCommand.h"
#include "platform/BackgroundCall.h"
#include "platform/DirListing.h"
#include "platform/HeldVolumes.h"
#include "platform/Paths.h"

namespace {

class AbandonedCallsTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // Held calls never answer; every caller gives up after this long.
    AnswerGraceMs = 30;
    MakeDir("c/Games");
    MakeFile("c/readme.txt");
    // Left-out items on the silent volume, looked for beside the loop.
    MakeFile("config/kestledesk/leftout", "C:\\readme.txt\r\nC:\\Games\\\r\n");
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }

  void TearDown() override {
    platform::ReleaseVolume(Host("c"));
    DesktopTest::TearDown();
  }

  TAPanel* Volume(const std::string& caption) const { return Icon(*Screen().ScrollBox1, caption); }

  std::vector<std::string> Errors;
};

TEST_F(AbandonedCallsTest, CallsGivenUpOnReadNothingTheLoopFreesMeanwhile) {
  StartDesktop();
  platform::HoldVolume(Host("c"));
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    // The volume's label for Rename.
    EXPECT_THROW(RenameIcons({Volume("C:\\")}, TRenameKind::Volumes), platform::EInOutError);
    // The volume's figures and its listing for its window, and a sync of the window.
    TKsWindow* window = Open(Volume("C:\\"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titlebar->Caption(), "C:\\ does not answer");
    StopDrawerFill(*window);
    SyncDrawerIcons(*window);
    AddLeftOutIcons(Screen());
    // Everything the loop knew of the drives is freed; the new screen asks for the volumes'
    // types again and gives up on those too.
    platform::ReloadDriveMap();
    RebuildDesktop();
    app->ProcessMessages();
  }
  EXPECT_GT(platform::RunningBackgroundCalls(), 8 * 4);

  // The volume answers: the calls go on while the loop frees the drive map again and again.
  platform::ReleaseVolume(Host("c"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (platform::RunningBackgroundCalls() > 0 && std::chrono::steady_clock::now() < until) {
    platform::ReloadDriveMap();
    app->ProcessMessages();
    std::this_thread::yield();
  }
  EXPECT_EQ(platform::RunningBackgroundCalls(), 0);
  // The screen came through whole and answers now.
  ASSERT_NE(Volume("C:\\"), nullptr);
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->titlebar->Caption(), "C:\\ does not answer");
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

}  // namespace
