/*
 * Tests StartProgram and SplitCommandLine on temporary drives. Each fixture test installs a shell
 * script on C:\bin that writes its working directory and its arguments, one per line, to the file
 * named by KD_MARKER. The test starts that script through StartProgram and polls for the file,
 * because the call returns before the program has run. The tests check that drive paths reach the
 * program as host paths and that bare names are searched on PATH. They also check that failures
 * come back as errno codes and that quotes group words when a line is split.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/ProgramStart.h"
#include "platform/TextFile.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::ElementsAre;
using kdtest::ScopedEnv;
using kdtest::TempDrives;

// Fixture whose SetUp installs the marker script and points KD_MARKER at marker.txt in the
// temporary root for each test.
class ProgramStartTest : public TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    // The marker program writes its directory and its arguments, one per line, then renames
    // the file into place so a reader never sees half of it.
    MakeFile("c/bin/marker.sh",
             "#!/bin/sh\n"
             "printf '%s\\n' \"$PWD\" \"$@\" > \"$KD_MARKER.part\"\n"
             "mv \"$KD_MARKER.part\" \"$KD_MARKER\"\n");
    // The script must be executable; a plain file on the same path gives EACCES, as the failures
    // test shows.
    ASSERT_EQ(chmod(Host("c/bin/marker.sh").c_str(), 0755), 0);
    // Held in a ScopedEnv so the variable is put back when the fixture goes; the script reads it
    // from the environment it is started with.
    FMarker.emplace("KD_MARKER", Host("marker.txt"));
  }

  // The lines the marker program wrote, once it has run.
  std::vector<std::string> WaitForMarker() {
    const std::string path = Host("marker.txt");
    // Up to 1000 polls of 10 ms, about ten seconds; because the script renames a finished file
    // into place, exists() turning true means every line is already there.
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A readable line instead of a failure, so the ElementsAre mismatch shows that nothing ran.
    if (!std::filesystem::exists(path)) return {"the program did not run"};
    return platform::ReadTextLines(path);
  }

 private:
  std::optional<ScopedEnv> FMarker;
};

TEST_F(ProgramStartTest, PassesWindowsPathsAsHostPathsAndRunsInTheCurrentDirectory) {
  MakeDir("c/Docs");
  ASSERT_TRUE(platform::SetCurrentDir("C:\\Docs"));
  // Trace: C:\Docs\a.txt becomes Host("c/Docs/a.txt"), the double blank separates nothing extra,
  // "two words" arrives as one argument without quotes, D:x becomes Host("d/x"), while /NOKSWIN
  // and q:\x (no drive Q is mapped) pass unchanged; the trailing blank adds no empty argument.
  EXPECT_EQ(platform::StartProgram(
                "C:\\bin\\marker.sh C:\\Docs\\a.txt  \"two words\" plain D:x /NOKSWIN q:\\x "),
            0);
  // The program is not our child: nothing is left to reap, not even while it runs.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // waitpid with pid -1 fails with ECHILD only when the caller has no children at all, so the
  // started program was never a child of the test process.
  EXPECT_EQ(errno, ECHILD);
  EXPECT_THAT(WaitForMarker(), ElementsAre(Host("c/Docs"), Host("c/Docs/a.txt"), "two words",
                                           "plain", Host("d/x"), "/NOKSWIN", "q:\\x"));
}

TEST_F(ProgramStartTest, FindsABareProgramNameOnThePath) {
  // A missing directory first checks that the search skips it; /usr/bin and /bin stay so the
  // script finds mv.
  ScopedEnv path("PATH", Host("c/nothing-here") + ":" + Host("c/bin") + ":/usr/bin:/bin");
  EXPECT_EQ(platform::StartProgram("marker.sh \"C:\\with space\""), 0);
  // No current directory was set, so the program runs in the root of C:, and the quoted path with
  // a blank stays one argument.
  EXPECT_THAT(WaitForMarker(), ElementsAre(Host("c"), Host("c/with space")));
}

TEST_F(ProgramStartTest, FailuresAreReturnedAsCodes) {
  MakeFile("c/bin/plain.txt", "not a program");
  ScopedEnv path("PATH", Host("c/bin"));
  // Empty or blank lines name no program and give EINVAL; a missing file gives ENOENT; a file that
  // is not executable, whether given by path or found on PATH, and a directory both give EACCES.
  EXPECT_EQ(platform::StartProgram(""), EINVAL);
  EXPECT_EQ(platform::StartProgram("   "), EINVAL);
  EXPECT_EQ(platform::StartProgram("no-such-program-kd"), ENOENT);
  EXPECT_EQ(platform::StartProgram("C:\\bin\\missing.exe"), ENOENT);
  EXPECT_EQ(platform::StartProgram("C:\\bin\\plain.txt"), EACCES);
  EXPECT_EQ(platform::StartProgram("plain.txt"), EACCES);
  EXPECT_EQ(platform::StartProgram("C:\\bin"), EACCES);
}

TEST(CommandLineTest, SplitsOnBlanksWithQuotesGrouping) {
  const struct {
    const char* Line;
    std::vector<std::string> Words;
  } cases[] = {
      {"", {}},
      {"  a  b\tc ", {"a", "b", "c"}},
      {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open end", {"open end"}},
  };
  // Rules traced: blanks and tabs separate words, quotes may open and close inside a word ("a\"b
  // c\"d" gives "ab cd"), "" is one empty word, a doubled quote inside quotes is a literal quote,
  // and an unclosed quote runs to the end.
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.Line), c.Words) << c.Line;
}

}  // namespace
