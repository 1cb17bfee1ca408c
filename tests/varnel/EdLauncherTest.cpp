// The shipped editor launcher Tools/ed.exe: which editor it starts, how it hands over the file,
// and that nothing in the file name is ever run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/lookkit/LookTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/varnel/ChildProcess.h"

namespace kdtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A directory of stand-in programs, the only one on PATH while the launcher runs, so that no
// editor or terminal of the machine is ever started.
class EdLauncherTest : public ::testing::Test {
 protected:
  EdLauncherTest() {
    fs::create_directories(Bin());
    fs::create_symlink("/bin/sh", Bin() / "sh");
  }

  fs::path Bin() const { return fs::path(temp.Root) / "bin"; }
  fs::path Record(const std::string& who) const { return fs::path(temp.Root) / (who + ".txt"); }

  // A program that writes each of its arguments on a line of its own to the record of who.
  std::string AddRecorder(const std::string& who) const {
    const fs::path program = fs::path(temp.Root) / ("record-" + who);
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                           << Record(who).string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  // The same as a program named name on PATH.
  void AddRecorderOnPath(const std::string& name) const {
    fs::create_symlink(AddRecorder(name), Bin() / name);
  }
  // A terminal emulator that notes that it ran and runs the command after "-e".
  void AddTerminal() const {
    const fs::path program = Bin() / "x-terminal-emulator";
    std::ofstream(program) << "#!/bin/sh\necho terminal > '" << Record("terminal").string()
                           << "'\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n";
    fs::permissions(program, fs::perms::owner_all);
  }

  std::vector<std::string> Recorded(const std::string& who) const {
    std::ifstream in(Record(who));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Runs the launcher with the argument and only these variables set besides PATH.
  ChildResult Run(const std::string& argument, const std::map<std::string, std::string>& vars) {
    std::vector<std::string> env{"PATH=" + Bin().string()};
    for (const auto& [name, value] : vars) env.push_back(name + "=" + value);
    return RunChild({std::string(KD_BIN_DIR) + "/Tools/ed.exe", argument}, env,
                    (fs::path(temp.Root) / "stderr.txt").string());
  }

  TempBase temp;
};

TEST_F(EdLauncherTest, TheVisualEditorGetsTheFileAfterItsOwnOptions) {
  const std::string editor = AddRecorder("editor");
  const std::string file = temp.Below("notes.txt");
  std::ofstream(file) << "text";
  EXPECT_EQ(Run(file, {{"VISUAL", editor + " --wait -n"}, {"EDITOR", AddRecorder("other")}}).ExitStatus, 0);
  EXPECT_THAT(Recorded("editor"), ElementsAre("--wait", "-n", file));
  EXPECT_FALSE(fs::exists(Record("other")));
}

TEST_F(EdLauncherTest, WithoutVisualTheEditorVariableCounts) {
  EXPECT_EQ(Run("/some/file.txt", {{"EDITOR", AddRecorder("editor")}}).ExitStatus, 0);
  EXPECT_THAT(Recorded("editor"), ElementsAre("/some/file.txt"));
}

TEST_F(EdLauncherTest, BackslashesOfAPathThatDoesNotExistAsGivenBecomeSlashes) {
  fs::create_directories(temp.Below("help"));
  std::ofstream(temp.Below("help/Create Custom.txt")) << "text";
  std::ofstream(temp.Below("odd\\name.txt")) << "a host file whose name holds a backslash";
  const std::string editor = AddRecorder("editor");

  EXPECT_EQ(Run(temp.BasePath + "help\\Create Custom.txt", {{"VISUAL", editor}}).ExitStatus, 0);
  EXPECT_THAT(Recorded("editor"), ElementsAre(temp.BasePath + "help/Create Custom.txt"));
  EXPECT_EQ(Run(temp.BasePath + "odd\\name.txt", {{"VISUAL", editor}}).ExitStatus, 0);
  EXPECT_THAT(Recorded("editor"), ElementsAre(temp.BasePath + "odd\\name.txt"));
}

TEST_F(EdLauncherTest, NothingInTheFileNameIsRun) {
  const std::string editor = AddRecorder("editor");
  const std::string marker = temp.Below("ran");
  for (const std::string& name : {"/x/$(touch " + marker + ").txt", "/x/`touch " + marker + "`",
                                 "/x/a\"; touch " + marker + "; \".txt", "/x/a'; touch " + marker}) {
    EXPECT_EQ(Run(name, {{"VISUAL", editor}}).ExitStatus, 0) << name;
    EXPECT_THAT(Recorded("editor"), ElementsAre(name));
    EXPECT_FALSE(fs::exists(marker)) << name;
  }
}

TEST_F(EdLauncherTest, WithoutATerminalTheEditorRunsInTheTerminalEmulator) {
  AddTerminal();
  EXPECT_EQ(Run("/some/file.txt", {{"VISUAL", AddRecorder("editor")}}).ExitStatus, 0);
  EXPECT_TRUE(fs::exists(Record("terminal")));
  EXPECT_THAT(Recorded("editor"), ElementsAre("/some/file.txt"));
}

TEST_F(EdLauncherTest, WithoutAnEditorVariableTheDesktopOpensTheFile) {
  AddRecorderOnPath("xdg-open");
  EXPECT_EQ(Run("/some/file.txt", {{"VISUAL", ""}}).ExitStatus, 0);
  EXPECT_THAT(Recorded("xdg-open"), ElementsAre("/some/file.txt"));
}

TEST_F(EdLauncherTest, WithNoWayToOpenTheFileItSaysSo) {
  const ChildResult result = Run("/some/file.txt", {});
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_THAT(result.Stderr, ::testing::HasSubstr("no editor"));
}

}  // namespace
}  // namespace kdtest
