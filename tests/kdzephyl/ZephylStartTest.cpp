// When the menu preferences open their window: with a desktop running, or with "/NOKSWIN"
// anywhere in the command line (letter case counts); otherwise the alert, and the program ends.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "kdzephyl/ZephylStart.h"
#include "kdzephyl/ZephylUnit.h"
#include "tests/kdzephyl/PrefsMachine.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PixelTest.h"

namespace {

using kdtest::PrefsMachine;

TEST(WholeCommandLineTest, JoinsEveryWordWithTheProgramPathByBlanks) {
  const char* argv[] = {"/opt/kd/kdzephyl", "/NOKSWIN", "x"};
  EXPECT_EQ(WholeCommandLine(3, argv), "/opt/kd/kdzephyl /NOKSWIN x");
  EXPECT_EQ(WholeCommandLine(1, argv), "/opt/kd/kdzephyl");
}

class ZephylStartTest : public PrefsMachine {};

// Command lines without a desktop, and whether the window opens.
class StartRule : public ZephylStartTest,
                  public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(StartRule, WithoutADesktopOnlyTheSwitchOpensTheWindow) {
  const auto [commandLine, opens] = GetParam();
  EXPECT_EQ(ZephylMayStart(commandLine), opens);
  StartDesktop("env/sys/zephyl.prefs");
  EXPECT_TRUE(ZephylMayStart(commandLine));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartRule,
    ::testing::Values(std::tuple{"/usr/bin/kdzephyl", false},
                      std::tuple{"/usr/bin/kdzephyl /NOKSWIN", true},
                      std::tuple{"/usr/bin/kdzephyl /noKSwin", false},
                      std::tuple{"/usr/bin/kdzephyl /nokswin", false},
                      std::tuple{"/usr/bin/kdzephyl a/NOKSWINb", true},
                      std::tuple{"/NOKSWIN/bin/kdzephyl", true},
                      std::tuple{"/usr/bin/kdzephyl NOKSWIN", false}));

TEST_F(ZephylStartTest, WithoutADesktopTheAlertShowsAndTheProgramFailsWithoutAWindow) {
  TProgramRun run(TProgramOptions{}, nullptr);
  const uint64_t start = app->TickCount();
  try {
    StartZephyl(run, "/usr/bin/kdzephyl /noKSwin");
    FAIL() << "the program started";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot find Kestledesk. Run Kestledesk first!");
  }
  // The alert ran its time out (nobody clicked) and gave the pointer back.
  EXPECT_GE(app->TickCount() - start, 8000u);
  EXPECT_FALSE(screen->Confinement().has_value());
  EXPECT_TRUE(app->Forms().empty());
}

TEST_F(ZephylStartTest, TheSwitchOpensTheWindowWithoutADesktop) {
  TProgramRun run(TProgramOptions{}, nullptr);
  StartZephyl(run, "/usr/bin/kdzephyl /NOKSWIN");
  ASSERT_EQ(app->Forms().size(), 1u);
  auto* wnd = dynamic_cast<TZephylWnd*>(app->MainForm());
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->Visible());
}

TEST_F(ZephylStartTest, ARunningDesktopOpensTheWindow) {
  StartDesktop("env/sys/zephyl.prefs");
  TProgramRun run(TProgramOptions{}, nullptr);
  StartZephyl(run, "/usr/bin/kdzephyl");
  EXPECT_NE(dynamic_cast<TZephylWnd*>(app->MainForm()), nullptr);
}

#ifdef KD_KDZEPHYL
// The program itself, drawing what it shows at start into a picture.
class ZephylProgramTest : public PrefsMachine {
 protected:
  // Runs the program with the machine's environment; its exit status.
  int Run(const std::string& arguments) {
    const std::string command = std::string(KD_KDZEPHYL) + " " + arguments + " >" + Root +
                                "/out.txt 2>" + Root + "/err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Keeps a picture the program wrote in the test's output folder, for a person to look at.
  static void KeepForLooking(const std::string& picture, const std::string& label) {
    const std::filesystem::path dir = kdtest::TestOutputDir();
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(picture, dir / (label + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string ErrorText() const {
    std::ifstream in(Root + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ZephylProgramTest, WithoutADesktopItShowsTheAlertAndFails) {
  const std::string picture = Root + "/alert.png";
  EXPECT_EQ(Run("--screenshot " + picture), 1);
  EXPECT_NE(ErrorText().find("Cannot find Kestledesk. Run Kestledesk first!"), std::string::npos)
      << ErrorText();
  ASSERT_TRUE(std::filesystem::exists(picture));
  KeepForLooking(picture, "kdzephyl-alert");
}

TEST_F(ZephylProgramTest, WithTheSwitchItDrawsItsWindow) {
  const std::string picture = Root + "/window.png";
  EXPECT_EQ(Run("/NOKSWIN --screenshot " + picture), 0) << ErrorText();
  ASSERT_TRUE(std::filesystem::exists(picture));
  KeepForLooking(picture, "kdzephyl-window");
}
#endif

}  // namespace
