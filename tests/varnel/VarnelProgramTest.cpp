// The varnel program as a user starts it: drawing its window to a picture without a display,
// and its answer to a command line it cannot use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>

#include "tests/lookkit/LookTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/varnel/ChildProcess.h"

extern char** environ;

namespace kdtest {
namespace {

namespace fs = std::filesystem;

class VarnelProgramTest : public ::testing::Test {
 protected:
  // The test's own environment with private configuration and runtime directories and no
  // display, so that nothing of the user's session is read or reached.
  std::vector<std::string> Environment(bool withPointerFile) const {
    const fs::path config = fs::path(temp.Root) / (withPointerFile ? "config" : "fresh-config");
    fs::create_directories(config);
    fs::create_directories(fs::path(temp.Root) / "run");
    fs::permissions(fs::path(temp.Root) / "run", fs::perms::owner_all);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
          !entry.starts_with("DISPLAY="))
        env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + config.string());
    env.push_back("XDG_RUNTIME_DIR=" + (fs::path(temp.Root) / "run").string());
    return env;
  }

  ChildResult Varnel(std::vector<std::string> args, bool withPointerFile) const {
    args.insert(args.begin(), std::string(KD_BIN_DIR) + "/varnel");
    return RunChild(args, Environment(withPointerFile), temp.Root + "/stderr.txt");
  }

  TempBase temp;
};

TEST_F(VarnelProgramTest, DrawsItsWindowWithoutADisplayBeforeTheDesktopHasEverRun) {
  const std::string picture = temp.Root + "/varnel.png";
  const ChildResult result = Varnel({"--screenshot", picture, "--size", "400x340"}, false);
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Stderr, "");
  std::ifstream png(picture, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // The pointer file is the desktop's to write.
  EXPECT_FALSE(fs::exists(fs::path(temp.Root) / "fresh-config" / "kestledesk" / "$basepath"));
}

TEST_F(VarnelProgramTest, ThePointerFileNamesTheBaseDirectory) {
  // TempBase wrote a pointer file naming its own base directory, which holds no symbol sets:
  // the program looks there, says what it misses, and still draws its window.
  const ChildResult result = Varnel({"--screenshot", temp.Root + "/varnel.png"}, true);
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_THAT(result.Stderr, ::testing::HasSubstr(temp.BasePath + "env"));
  EXPECT_TRUE(fs::exists(temp.Root + "/varnel.png"));
}

TEST_F(VarnelProgramTest, ACommandLineItCannotUseIsRefused) {
  const ChildResult result = Varnel({"--frobnicate"}, false);
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_THAT(result.Stderr, ::testing::HasSubstr("unknown option \"--frobnicate\""));
  EXPECT_THAT(result.Stderr, ::testing::HasSubstr("Usage: varnel"));
}

TEST_F(VarnelProgramTest, WithoutADisplayItSaysSo) {
  const ChildResult result = Varnel({}, false);
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_THAT(result.Stderr, ::testing::StartsWith("varnel: "));
}

}  // namespace
}  // namespace kdtest
