// AUTOUPDATE=YES on the screen: volumes that come and go, and items left out there that are
// removed or renamed by another program, show within half a second; without the switch the
// screen waits for a rebuild.

#include "desktop/live/LiveScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/screen/LeftOut.h"
#include "platform/DriveMap.h"
#include "tests/support/ScopedEnv.h"

namespace {

using V = std::vector<std::string>;

class LiveScreenTest : public kdtest::FullMenuFixture {
 protected:
  void SetUp() override {
    FullMenuFixture::SetUp();
    // E: is mapped to a directory that is not there yet: a medium not inserted.
    FMap.emplace("KESTLEDESK_DRIVES", "C=" + Root + "/c;D=" + Root + "/d;E=" + Root + "/e");
    platform::ReloadDriveMap();
  }
  void TearDown() override {
    FMap.reset();
    FullMenuFixture::TearDown();
  }

  // Runs the loop on its clock until done holds or ms have passed; the time it took.
  std::optional<uint64_t> RunUntil(const std::function<bool()>& done, int ms = 2000) {
    const uint64_t start = app->TickCount();
    while (app->TickCount() - start <= static_cast<uint64_t>(ms)) {
      app->ProcessMessages();
      if (done()) return app->TickCount() - start;
      screen->Advance(10);
    }
    return std::nullopt;
  }

  V ScreenCaptions() const { return Captions(*ksScreen->ScrollBox1); }

  // Leaves out the named icons of a drawer of C:.
  void LeaveOutFrom(const std::string& drawer, const V& names) {
    TKsWindow& window = OpenDrawer(OpenVolume("C:\\"), drawer);
    Activate(window);
    for (const std::string& name : names) Select(IconIn(*window.ScrollBox1, name));
    menu->LeaveOut1->Click();
    ksScreen->DeselectAllIcons();
  }

  std::optional<kdtest::ScopedEnv> FMap;
};

TEST_F(LiveScreenTest, VolumesThatComeAndGoShowWithinHalfASecond) {
  WriteSwitches("AUTOUPDATE=YES\r\nMENU=FULL\r\n");
  ASSERT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "Trash"}));
  Select(&Volume("D:\\"));

  MakeDir("e");
  const V withE{"C:\\", "D:\\", "E:\\", "Trash"};
  std::optional<uint64_t> took = RunUntil([&] { return ScreenCaptions() == withE; });
  ASSERT_TRUE(took) << ::testing::PrintToString(ScreenCaptions());
  EXPECT_LE(*took, 500u);
  EXPECT_TRUE(Volume("D:\\").Selected) << "the selection stays";
  const TAPanel& e = Volume("E:\\");
  EXPECT_EQ(IconIn(*ksScreen->ScrollBox1, "Trash")->Top(), e.Top() + e.Height() - 4 + 30)
      << "the Trash moves under the newcomer";

  std::filesystem::remove(Host("e"));
  took = RunUntil([&] { return ScreenCaptions() == V{"C:\\", "D:\\", "Trash"}; });
  ASSERT_TRUE(took) << ::testing::PrintToString(ScreenCaptions());
  EXPECT_LE(*took, 500u);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(LiveScreenTest, LeftOutItemsFollowRenamesAndRemovalsByOtherPrograms) {
  MakeFile("c/Docs/a.txt");
  MakeFile("c/Docs/keep.txt");
  MakeDir("c/Docs/Sub");
  WriteSwitches("AUTOUPDATE=YES\r\nMENU=FULL\r\n");
  LeaveOutFrom("Docs\\", {"a.txt", "Sub\\", "keep.txt"});
  ASSERT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "Trash", "Sub\\", "a.txt", "keep.txt"}));

  std::filesystem::rename(Host("c/Docs/a.txt"), Host("c/Docs/b.txt"));
  std::filesystem::remove(Host("c/Docs/Sub"));
  const V expected{"C:\\", "D:\\", "Trash", "b.txt", "keep.txt"};
  const std::optional<uint64_t> took = RunUntil([&] { return ScreenCaptions() == expected; });
  ASSERT_TRUE(took) << ::testing::PrintToString(ScreenCaptions());
  EXPECT_LE(*took, 500u);
  EXPECT_EQ(ReadLeftOut(), (V{"C:\\Docs\\Sub\\", "C:\\Docs\\b.txt", "C:\\Docs\\keep.txt"}))
      << "the renamed item keeps its place in the list; the removed one comes back if it does";

  // A left-out drawer renamed follows too.
  MakeDir("c/Docs/Sub");
  ASSERT_TRUE(RunUntil([&] { return IconIn(*ksScreen->ScrollBox1, "Sub\\") != nullptr; }));
  std::filesystem::rename(Host("c/Docs/Sub"), Host("c/Docs/Moved"));
  ASSERT_TRUE(RunUntil([&] { return IconIn(*ksScreen->ScrollBox1, "Moved\\") != nullptr; }));
  EXPECT_EQ(ReadLeftOut()[0], "C:\\Docs\\Moved\\");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(LiveScreenTest, WithoutTheSwitchTheScreenWaitsForARebuild) {
  MakeFile("c/Docs/a.txt");
  WriteSwitches("MENU=FULL\r\n");
  LeaveOutFrom("Docs\\", {"a.txt"});
  MakeDir("e");
  std::filesystem::remove(Host("c/Docs/a.txt"));
  EXPECT_FALSE(RunUntil([&] { return ScreenCaptions() != V{"C:\\", "D:\\", "Trash", "a.txt"}; }, 1500));
  WriteSwitches("MENU=FULL\r\n");
  EXPECT_EQ(ScreenCaptions(), (V{"C:\\", "D:\\", "E:\\", "Trash"}));
}

}  // namespace
