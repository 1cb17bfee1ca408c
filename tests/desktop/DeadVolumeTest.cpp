// Volumes that do not answer (a network server gone away), stood in for by held volumes: the
// volume window says so and the loop goes on; when the answer comes the window fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/base/AnswerGrace.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/DrawerSync.h"
#include "platform/HeldVolumes.h"
#include "toolkit/Timer.h"

namespace {

class DeadVolumeTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // Held calls never answer; this is how long the loop waits before it says so.
    AnswerGraceMs = 500;
    MakeDir("c/Games");
    MakeFile("c/readme.txt");
    MakeFile("c/Games/chess.exe");
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }

  void TearDown() override {
    platform::ReleaseVolume(Host("c"));
    DesktopTest::TearDown();
  }

  TAPanel* Volume(const std::string& caption) const { return Icon(*Screen().ScrollBox1, caption); }

  // Runs the loop, without blocking, until done holds or a few seconds of real time passed.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      app->ProcessMessages();
      if (done()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  // Ticks of a timer that runs while the volume does not answer: the loop goes on.
  int TicksMeanwhile() {
    int ticks = 0;
    auto* timer = tk::New<tk::Timer>(&Screen());
    timer->SetInterval(10);
    timer->OnTimer = [&ticks](tk::Timer*) { ++ticks; };
    for (int i = 0; i < 5; ++i) {
      screen->Advance(10);
      app->ProcessMessages();
    }
    timer->Free();
    return ticks;
  }

  std::vector<std::string> Errors;
};

TEST_F(DeadVolumeTest, VolumeWindowSaysItDoesNotAnswerThenFillsWhenItDoes) {
  StartDesktop();
  platform::HoldVolume(Host("c"));
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->titlebar->Caption(), "C:\\ does not answer");
  EXPECT_EQ(window->Hint, "C:\\");
  EXPECT_TRUE(Icons(*window->ScrollBox1).empty());
  EXPECT_FALSE(window->pnlFreespace->Visible());
  EXPECT_EQ(TicksMeanwhile(), 5);
  // The volume icon stays, and another volume opens meanwhile.
  ASSERT_NE(Volume("C:\\"), nullptr);
  TKsWindow* other = Open(Volume("D:\\"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Hint, "D:\\");

  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] { return window->pnlFreespace->Visible(); }));
  EXPECT_TRUE(std::regex_search(window->titlebar->Caption(), std::regex("[0-9]+% full, ")))
      << window->titlebar->Caption();
  EXPECT_EQ(window->ScrollBox1->Left(), 23);
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));
  EXPECT_EQ(window->Hint, "C:\\");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, TheScreenStartsWithAVolumeThatDoesNotAnswer) {
  platform::HoldVolume(Host("c"));
  StartDesktop();
  // Every volume has its icon, the silent one too, in the same places as ever.
  ASSERT_NE(Volume("C:\\"), nullptr);
  ASSERT_NE(Volume("D:\\"), nullptr);
  EXPECT_LT(Volume("C:\\")->Top(), Volume("D:\\")->Top());
  EXPECT_EQ(TicksMeanwhile(), 5);
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titlebar->Caption(), "C:\\ does not answer");

  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] { return window->pnlFreespace->Visible(); }));
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, FolderListingThatHangsShowsAnEmptyWindowUntilItAnswers) {
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  ASSERT_NE(volume, nullptr);
  TAPanel* games = Icon(*volume->ScrollBox1, "Games\\");
  platform::HoldVolume(Host("c"));
  TKsWindow* window = Open(games);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->titlebar->Caption(), "Games");
  EXPECT_TRUE(Icons(*window->ScrollBox1).empty());
  EXPECT_NE(RunningDrawerFill(*window), nullptr);
  EXPECT_EQ(TicksMeanwhile(), 5);

  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] { return RunningDrawerFill(*window) == nullptr; }));
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"chess.exe"}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, ADrawerIsBroughtInLineWhenItsVolumeAnswersAgain) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));
  platform::HoldVolume(Host("c"));
  MakeFile("c/new.txt");
  std::filesystem::remove(Host("c/readme.txt"));
  // Two changes while the volume is silent: the loop goes on, the icons stay as they were.
  SyncDrawerIcons(*window);
  SyncDrawerIcons(*window);
  EXPECT_EQ(TicksMeanwhile(), 5);
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));

  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] {
    return Captions(*window->ScrollBox1) == std::vector<std::string>{"Games\\", "new.txt"};
  })) << ::testing::PrintToString(Captions(*window->ScrollBox1));
  EXPECT_EQ(Icon(*window->ScrollBox1, "new.txt")->IconDir, "C:\\");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, AStoppedSyncAppliesNothingWhenTheAnswerComes) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  platform::HoldVolume(Host("c"));
  SyncDrawerIcons(*window);
  StopDrawerSync(*window);
  MakeFile("c/new.txt");
  platform::ReleaseVolume(Host("c"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  app->ProcessMessages();
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, LeftOutIconsOfAVolumeThatDoesNotAnswerComeWhenItDoes) {
  // Left-out icons belong to the full menu.
  std::filesystem::create_directories(std::filesystem::path(DesktopPrefsFile()).parent_path());
  std::ofstream(DesktopPrefsFile(), std::ios::binary) << "MENU=FULL\r\n";
  MakeDir("d/Tools");
  MakeFile("config/kestledesk/leftout", "C:\\readme.txt\r\nD:\\Tools\\\r\nC:\\Games\\\r\n");
  platform::HoldVolume(Host("c"));
  StartDesktop();
  const auto onScreen = [this](const std::string& caption) -> TAPanel* {
    for (TAPanel* icon : Icons(*Screen().ScrollBox1))
      if (icon->Caption() == caption) return icon;
    return nullptr;
  };
  // The item on the volume that answers shows at once, below the volumes.
  TAPanel* tools = onScreen("Tools\\");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->Left(), Volume("D:\\")->Left());
  EXPECT_GT(tools->Top(), Volume("D:\\")->Top());
  EXPECT_EQ(onScreen("readme.txt"), nullptr);
  EXPECT_EQ(TicksMeanwhile(), 5);

  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] { return onScreen("readme.txt") != nullptr && onScreen("Games\\") != nullptr; }));
  // The late ones take the next slots, one under the other, and none lies on another.
  EXPECT_EQ(onScreen("readme.txt")->IconDir, "C:\\");
  const std::vector<TAPanel*> leftOut{tools, onScreen("readme.txt"), onScreen("Games\\")};
  std::set<int> tops;
  for (const TAPanel* icon : leftOut) {
    EXPECT_EQ(icon->Left(), tools->Left());
    tops.insert(icon->Top());
  }
  EXPECT_EQ(tops.size(), leftOut.size());
  const std::vector<std::string> captions = Captions(*Screen().ScrollBox1);
  for (const char* caption : {"readme.txt", "Games\\", "Tools\\"})
    EXPECT_EQ(std::count(captions.begin(), captions.end(), caption), 1) << caption;
  EXPECT_TRUE(Errors.empty());
}

// With the full menu a window opens where its drawer's info file places it: on a volume that
// does not answer that file is not waited for, and the window opens on the cascade.
TEST_F(DeadVolumeTest, WithTheFullMenuAVolumeWindowOpensWithoutWaitingForItsInfoFile) {
  std::filesystem::create_directories(std::filesystem::path(DesktopPrefsFile()).parent_path());
  std::ofstream(DesktopPrefsFile(), std::ios::binary) << "MENU=FULL\r\n";
  MakeFile("c/.~info", "WINX=300\r\nWINY=200\r\nWINW=420\r\nWINH=260\r\n");
  StartDesktop();
  platform::HoldVolume(Host("c"));
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titlebar->Caption(), "C:\\ does not answer");
  EXPECT_NE(window->Left(), 300);
  EXPECT_EQ(TicksMeanwhile(), 5);
  platform::ReleaseVolume(Host("c"));
  ASSERT_TRUE(RunUntil([&] { return window->pnlFreespace->Visible(); }));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DeadVolumeTest, AnswerAfterTheWindowWentIsDropped) {
  StartDesktop();
  platform::HoldVolume(Host("c"));
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  window->Free();
  platform::ReleaseVolume(Host("c"));
  // Give the abandoned call time to end; nothing of it may reach the loop.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  app->ProcessMessages();
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
