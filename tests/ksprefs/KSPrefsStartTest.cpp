// The screen preferences open their window only while a desktop runs; otherwise the alert
// shows and the program ends without a window.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ksprefs/KSPrefs1.h"
#include "ksprefs/KSPrefsStart.h"
#include "tests/kdzephyl/PrefsMachine.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PixelTest.h"

namespace {

using kdtest::PrefsMachine;

class KSPrefsStartTest : public PrefsMachine {};

TEST_F(KSPrefsStartTest, WithoutADesktopTheAlertShowsAndTheProgramFailsWithoutAWindow) {
  TProgramRun run(TProgramOptions{}, nullptr);
  const uint64_t start = app->TickCount();
  try {
    StartKSPrefs(run);
    FAIL() << "the program started";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot find Kestledesk. Run Kestledesk first!");
  }
  EXPECT_GE(app->TickCount() - start, 8000u);
  EXPECT_FALSE(screen->Confinement().has_value());
  EXPECT_TRUE(app->Forms().empty());
}

TEST_F(KSPrefsStartTest, ARunningDesktopOpensTheWindow) {
  StartDesktop("env/sys/ksconfig.prefs");
  TProgramRun run(TProgramOptions{}, nullptr);
  StartKSPrefs(run);
  auto* wnd = dynamic_cast<TKSPrefsWnd*>(app->MainForm());
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->Visible());
}

#ifdef KD_KSPREFS
// The program itself, drawing what it shows at start into a picture.
class KSPrefsProgramTest : public PrefsMachine {
 protected:
  int Run(const std::string& arguments) {
    const std::string command =
        std::string(KD_KSPREFS) + " " + arguments + " >" + Root + "/out.txt 2>" + Root + "/err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string ErrorText() const {
    std::ifstream in(Root + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps a picture the program wrote in the test's output folder, for a person to look at.
  static void KeepForLooking(const std::string& picture, const std::string& label) {
    const std::filesystem::path dir = kdtest::TestOutputDir();
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(picture, dir / (label + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(KSPrefsProgramTest, WithoutADesktopItShowsTheAlertAndFails) {
  const std::string picture = Root + "/alert.png";
  EXPECT_EQ(Run("--screenshot " + picture), 1);
  EXPECT_NE(ErrorText().find("Cannot find Kestledesk. Run Kestledesk first!"), std::string::npos)
      << ErrorText();
  ASSERT_TRUE(std::filesystem::exists(picture));
  KeepForLooking(picture, "ksprefs-alert");
}

TEST_F(KSPrefsProgramTest, WithADesktopItDrawsItsWindow) {
  // The desktop of this test process listens; the program only needs to reach it.
  StartDesktop("env/sys/ksconfig.prefs");
  std::filesystem::create_directory_symlink(std::string(KD_BIN_DIR) + "/env/sys/deficons",
                                            BasePath + "env/sys/deficons");
  const std::string picture = Root + "/window.png";
  EXPECT_EQ(Run("--screenshot " + picture), 0) << ErrorText();
  ASSERT_TRUE(std::filesystem::exists(picture));
  KeepForLooking(picture, "ksprefs-window");
}
#endif

}  // namespace
