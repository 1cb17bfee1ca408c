// The desktop's start and its screen: pointer file, work area, title, volume icons, the image
// cache listing, the quit question and the requests of the other programs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/dialogs/messagebox1.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookPrefs.h"
#include "platform/DesktopChannel.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "tests/support/ChildWait.h"

namespace {

using kdtest::DesktopTest;

// Counts the screens among all the application's forms, to catch a rebuild or a start that leaves
// a second screen behind.
int ScreenCount() {
  int count = 0;
  for (tk::Form* form : tk::App().Forms()) count += dynamic_cast<TKSScreen*>(form) != nullptr;
  return count;
}

TEST_F(DesktopTest, StartWritesThePointerFileAndShowsTheScreen) {
  StartDesktop();
  // The pointer file holds the base directory followed by a CR LF line end.
  EXPECT_EQ(ReadHost(Root + "/config/kestledesk/$basepath"), BinDir() + "\r\n");
  ASSERT_NE(KSScreen, nullptr);
  EXPECT_EQ(app->MainForm(), KSScreen);
  EXPECT_TRUE(Screen().Visible());
  // With no work area set, the screen covers the whole 1024 x 768 display.
  EXPECT_EQ(Screen().BoundsRect(), tk::Rect::FromSize(0, 0, 1024, 768));
  EXPECT_EQ(ScreenCount(), 1);
}

TEST_F(DesktopTest, TitleShowsBothMemoryFiguresInBytesTotalFirst) {
  StartDesktop();
  const std::string title = Screen().ScreenTitlePanel->Caption();
  EXPECT_EQ(title, ScreenTitleText);
  EXPECT_TRUE(std::regex_match(title, std::regex("Kestledesk [0-9]+ total mem [0-9]+ avail mem")))
      << title;
  // The whole 64-bit figure, never cut to 32 bits.
  const std::string total = std::to_string(platform::GetMemoryStatus().TotalPhys);
  // "Kestledesk " is 11 characters and " total mem" is 10, so this substring is exactly the total
  // figure and its label. A figure cut to 32 bits would have fewer digits and fail here.
  EXPECT_EQ(title.substr(11, total.size() + 10), total + " total mem");
}

struct WorkAreaCase {
  tk::Rect WorkArea;
  tk::Rect Screen;
};

void PrintTo(const WorkAreaCase& c, std::ostream* os) {
  *os << "work area " << c.WorkArea.Left << "," << c.WorkArea.Top << "-" << c.WorkArea.Right << ","
      << c.WorkArea.Bottom;
}

class ScreenWorkAreaTest : public DesktopTest, public testing::WithParamInterface<WorkAreaCase> {};

// Only the work area's right and bottom edges count. A task bar at the top, {0, 40, 1024, 768},
// still gives a screen of {0, 0, 1024, 768}, while one at the bottom shortens the screen to 728.
TEST_P(ScreenWorkAreaTest, ScreenReachesTheWorkAreasRightAndBottomEdgesFromTheCorner) {
  screen->SetWorkArea(GetParam().WorkArea);
  StartDesktop();
  EXPECT_EQ(Screen().BoundsRect(), GetParam().Screen);
}

INSTANTIATE_TEST_SUITE_P(
    TaskBars, ScreenWorkAreaTest,
    testing::Values(WorkAreaCase{{0, 0, 1024, 728}, {0, 0, 1024, 728}},    // at the bottom
                    WorkAreaCase{{0, 40, 1024, 768}, {0, 0, 1024, 768}},   // at the top
                    WorkAreaCase{{60, 0, 1024, 768}, {0, 0, 1024, 768}}));  // at the left

TEST_F(DesktopTest, OneVolumeIconPerDriveDownTheLeftEdge) {
  StartDesktop();
  const std::vector<TAPanel*> icons = Icons(*Screen().ScrollBox1);
  ASSERT_EQ(Captions(*Screen().ScrollBox1), (std::vector<std::string>{"C:\\", "D:\\"}));
  // Hard-disk pictures are 38 x 22: panels 42 x 26, 52 apart.
  EXPECT_EQ(icons[0]->BoundsRect(), tk::Rect::FromSize(16, 16, 42, 26));
  EXPECT_EQ(icons[1]->BoundsRect(), tk::Rect::FromSize(16, 68, 42, 26));
  for (const TAPanel* icon : icons) {
    EXPECT_TRUE(icon->IsVolume);
    EXPECT_TRUE(icon->IconDir.empty());
    EXPECT_TRUE(icon->ImagePath.Text().ends_with("def_hd.bmp")) << icon->ImagePath.Text();
    EXPECT_EQ(icon->ImageCache, Screen().FImageCache);
  }
}

TEST_F(DesktopTest, ScreenLooksAsDesigned) {
  StartDesktop();
  const tk::Bitmap& picture = Screen().Picture();
  // The white title strip right of the title text, its black frame at the bottom.
  EXPECT_EQ(picture.Pixel(485, 10), tk::clWhite);
  EXPECT_EQ(picture.Pixel(485, 20), tk::clBlack);
  // The grey band between the title and the icon area, and the area, all of the look's grey.
  for (int y : {21, 22, 23}) EXPECT_EQ(picture.Pixel(600, y), 0xAAAAAA) << y;
  EXPECT_EQ(picture.Pixel(600, 300), 0xAAAAAA);
  // The first icon's raised frame: white at the top left, black at the bottom right.
  EXPECT_EQ(picture.Pixel(16, 24 + 16), tk::clWhite);
  EXPECT_EQ(picture.Pixel(16 + 41, 24 + 16 + 25), tk::clBlack);
}

TEST_F(DesktopTest, TheScreenCannotBeMovedByItsTitle) {
  StartDesktop();
  screen->Drag({200, 10}, {400, 200});
  app->ProcessMessages();
  EXPECT_EQ(Screen().Left(), 0);
  EXPECT_EQ(Screen().Top(), 0);
}

TEST_F(DesktopTest, DepthGadgetListsTheImageCache) {
  StartDesktop();
  ASSERT_GT(Screen().FImageCache->Count(), 0);
  Click(Screen().APanel1);
  // Pressing the depth gadget writes each cached image path to this file, one per line in cache
  // order, so the lines are compared index by index.
  const std::vector<std::string> lines = platform::ReadTextLines("C:\\tmp.tmp");
  ASSERT_EQ(static_cast<int>(lines.size()), Screen().FImageCache->Count());
  for (int i = 0; i < Screen().FImageCache->Count(); ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)], Screen().FImageCache->Path(i));
  EXPECT_TRUE(lines[0].ends_with("def_hd.bmp")) << lines[0];
  // The press on the gadget must not move the screen.
  EXPECT_EQ(Screen().Left(), 0);
}

class QuitTest : public DesktopTest {
 protected:
  // Closes the screen and answers the quit question with one of its buttons.
  void CloseAnswering(bool ok) {
    // The answer is queued before Close, because the quit question is raised during Close and the
    // click has to run while it waits.
    screen->WhenIdle([this, ok] {
      TSimpleRequest* request = nullptr;
      for (tk::Form* form : app->Forms())
        if (auto* r = dynamic_cast<TSimpleRequest*>(form)) request = r;
      ASSERT_NE(request, nullptr);
      EXPECT_EQ(request->titlebar->Caption(), "Kestledesk Screen");
      EXPECT_EQ(request->bodytxt->Caption(), "Do you really want to quit Kestledesk?");
      Click(ok ? request->btnOk : request->btnCancel, 10, 10);
    });
    Screen().Close();
    app->ProcessMessages();
  }
};

TEST_F(QuitTest, CancelKeepsTheDesktopAsItWas) {
  StartDesktop();
  TKsWindow* window = Open(Icon(*Screen().ScrollBox1, "C:\\"));
  CloseAnswering(false);
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(Screen().Visible());
  EXPECT_TRUE(window->Visible());
}

TEST_F(QuitTest, OkEndsTheProgram) {
  StartDesktop();
  CloseAnswering(true);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(DesktopTest, TitleHandleRequestNamesTheTitlePanel) {
  StartDesktop();
  const std::int64_t handle = platform::SendDesktopRequest(platform::kDesktopTitleHandle);
  EXPECT_EQ(FindControlByHandle(handle), Screen().ScreenTitlePanel);
  EXPECT_TRUE(program->Serving());
  EXPECT_NE(FindDesktop(), 0);
}

TEST_F(DesktopTest, RebuildClosesEveryWindowAndMakesANewScreen) {
  MakeDir("c/Games");
  StartDesktop();
  const tk::Ref<TKSScreen> oldRef(KSScreen);
  Open(Icon(*Screen().ScrollBox1, "C:\\"));
  TKsWindow* drawer = Open(Icon(*Screen().ScrollBox1, "D:\\"));
  // A closed drawer window is hidden but still exists as a form, so the count below is still 2 and
  // the rebuild must remove hidden windows too.
  drawer->Close();
  ASSERT_EQ(DrawerWindows().size(), 2u);
  EXPECT_EQ(SendDesktopRebuild(), 1);
  app->ProcessMessages();
  EXPECT_FALSE(oldRef);
  ASSERT_NE(KSScreen, nullptr);
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_EQ(app->MainForm(), KSScreen);
  EXPECT_TRUE(Screen().Visible());
  EXPECT_EQ(Captions(*Screen().ScrollBox1), (std::vector<std::string>{"C:\\", "D:\\"}));
  EXPECT_EQ(Screen().ScreenTitlePanel->Caption(), ScreenTitleText);
}

TEST_F(DesktopTest, AnotherProgramsRebuildRequestIsAnsweredOnceDone) {
  StartDesktop();
  ASSERT_TRUE(program->Serving());
  const tk::Ref<TKSScreen> old(KSScreen);
  Open(Icon(*Screen().ScrollBox1, "C:\\"));
  // The request is sent from a child process, and the child's exit code carries whether the answer
  // was 1.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit leaves the child without running the test framework's exit handlers or destructors.
  if (child == 0) _exit(platform::SendDesktopRequest(platform::kDesktopRebuild) == 1 ? 0 : 1);
  // The parent keeps handling messages while it waits, since the desktop answers the request from
  // its own loop. A blocking wait would leave the child waiting forever.
  const int status = kdtest::WaitForChild(child, [&] { app->ProcessMessages(); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(old);
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_EQ(ScreenCount(), 1);
}

TEST_F(DesktopTest, RebuildTakesInEachSavedLookFileEvenWithoutTheScreenPreferences) {
  const std::string base = Root + "/base/";
  const std::string set = base + "env/sys/deficons/classic_set/";
  std::filesystem::create_directories(set);
  for (const char* file : {"def_hd.bmp", "def_fd.bmp", "def_cd.bmp"})
    std::ofstream(set + file, std::ios::binary) << kdtest::BmpBytes(32, 32);
  // The base holds no symbol sets: that is reported and the desktop goes on.
  app->OnException = [](const std::exception&) {};
  program = std::make_unique<TKestledeskProgram>(base);
  app->ProcessMessages();
  EXPECT_FALSE(LookPrefs.NewStyleThumb);
  EXPECT_FALSE(ZephylLook);
  EXPECT_FALSE(LookPrefs.NoBorder);
  // Each preference program's save, in the order a user might make them; the screen
  // preferences come last, so the first two are read without them.
  struct Save {
    const char* File;
    const char* Text;
    std::function<bool()> Shows;
  };
  const Save saves[] = {
      {"varnel.prefs", "NEWSTYLETHUMB=YES\r\n", [] { return LookPrefs.NewStyleThumb; }},
      {"zephyl.prefs", "LOOK=ZEPHYL\r\n", [] { return ZephylLook; }},
      {"ksconfig.prefs", "NOBORDER=YES\r\n", [] { return LookPrefs.NoBorder; }},
  };
  for (const Save& save : saves) {
    SCOPED_TRACE(save.File);
    // Each save adds one file and then rebuilds. The first two rebuilds run while ksconfig.prefs
    // does not exist yet.
    std::ofstream(base + "env/sys/" + save.File) << save.Text;
    EXPECT_EQ(SendDesktopRebuild(), 1);
    EXPECT_TRUE(save.Shows());
  }
  EXPECT_TRUE(LookPrefs.NewStyleThumb) << "a later save keeps what the earlier ones set";
  EXPECT_EQ(Captions(*Screen().ScrollBox1), (std::vector<std::string>{"C:\\", "D:\\"}));
}

// A base directory of its own: the look names an icon set lacking its CD-ROM picture.
class BrokenIconSetTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Base = Root + "/base/";
    const std::string set = Base + "env/sys/deficons/broken_set/";
    std::filesystem::create_directories(set);
    // The set has no def_cd.bmp, so only the drive typed as a CD-ROM lacks its picture.
    for (const char* file : {"def_hd.bmp", "def_fd.bmp", "def_project.bmp", "def_drawer.bmp", "def_tool.bmp"})
      std::ofstream(set + file, std::ios::binary) << kdtest::BmpBytes(32, 32);
    std::ofstream(Base + "env/sys/ksconfig.prefs") << "DEFICONSSET=broken_set\r\n";
    std::filesystem::create_directories(Root + "/e");
    // The drive map of the configuration directory, with D: a CD-ROM.
    Drives.emplace("KESTLEDESK_DRIVES", std::nullopt);
    std::filesystem::create_directories(Root + "/config/kestledesk");
    std::ofstream(Root + "/config/kestledesk/drives")
        << "C=" << Root << "/c\nD=" << Root << "/d\nD.type=5\nE=" << Root << "/e\n";
    // The map is reloaded here so that the drives file written above takes effect before the
    // program starts.
    platform::ReloadDriveMap();
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }
  void TearDown() override {
    DesktopTest::TearDown();
    // The variable is restored only after the desktop has been torn down, and the map is reloaded
    // again so that later tests see their usual drives.
    Drives.reset();
    platform::ReloadDriveMap();
  }

  std::string Base;
  std::optional<kdtest::ScopedEnv> Drives;
  std::vector<std::string> Errors;
};

TEST_F(BrokenIconSetTest, VolumeFillStopsAtTheFirstUnreadablePictureAndTheScreenStands) {
  program = std::make_unique<TKestledeskProgram>(Base);
  app->ProcessMessages();
  ASSERT_NE(KSScreen, nullptr);
  EXPECT_TRUE(Screen().Visible());
  // The fill goes in drive order: C: gets its icon, D: fails on the missing CD-ROM picture, and E:
  // is never reached.
  EXPECT_EQ(Captions(*Screen().ScrollBox1), (std::vector<std::string>{"C:\\"}));
  // Only icons: the failing one is not kept half made.
  EXPECT_EQ(Screen().ScrollBox1->ControlCount(), 1);
  bool reported = false;
  // The error is reported through OnException, and its message names the missing file.
  for (const std::string& e : Errors) reported = reported || e.find("def_cd.bmp") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
