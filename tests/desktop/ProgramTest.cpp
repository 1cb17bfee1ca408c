// The kestledesk program as a user starts it: without a display, and drawing a screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "DesktopMachine.h"
#include "lookkit/ProgramHelp.h"
#include "tests/support/BuildPaths.h"

namespace {

struct TRun {
  // Stays -1 when popen fails or when the program did not exit normally, for instance when it was
  // killed by a signal.
  int Status = -1;
  std::string Output;
};

// Runs the program with the arguments (already quoted) and the environment changes given,
// collecting what it writes.
TRun RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string command =
      environment + " '" + std::string(KD_BIN_DIR) + "/kestledesk' " + arguments + " 2>&1";
  TRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.Output += buffer;
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads 24 bytes: the 8-byte PNG signature, then the IHDR chunk's length and type, then the
  // width at offset 16 and the height at offset 20.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // A short read or a missing "PNG" signature gives {0, 0}, which no size check accepts.
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  const auto be = [&](int at) {
    // Big-endian: the bytes 00 00 04 00 give 1024.
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {be(16), be(20)};
}

class ProgramTest : public kdtest::DesktopMachine {
 protected:
  std::string Environment() const {
    // DISPLAY is removed so the program can find no display; drives, configuration and runtime
    // directories are all placed under Root, so a run only touches the test's own tree.
    return "env -u DISPLAY KESTLEDESK_DRIVES='C=" + Root + "/c;D=" + Root + "/d' XDG_CONFIG_HOME='" +
           Root + "/config' XDG_RUNTIME_DIR='" + Root + "/runtime'";
  }
};

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndFails) {
  const TRun run = RunProgram(Environment(), "");
  // The only checks are a nonzero exit and the word DISPLAY somewhere in the output; the exact
  // message can change.
  EXPECT_NE(run.Status, 0);
  EXPECT_NE(run.Output.find("DISPLAY"), std::string::npos) << run.Output;
}

TEST_F(ProgramTest, ScreenshotIsTheWholeScreenAsPng) {
  const std::string shot = Root + "/shot.png";
  const TRun run = RunProgram(Environment(), "--screenshot '" + shot + "'");
  EXPECT_EQ(run.Status, 0) << run.Output;
  // With no --size given, the picture is 1024 by 768.
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{1024, 768}));
  // Drawing a screenshot starts the desktop, which writes the $basepath pointer file: the binary
  // directory followed by CRLF.
  EXPECT_EQ(ReadHost(Root + "/config/kestledesk/$basepath"), BinDir() + "\r\n");
}

TEST_F(ProgramTest, ScreenshotTakesAnotherSize) {
  const std::string shot = Root + "/small.png";
  const TRun run = RunProgram(Environment(), "--screenshot '" + shot + "' --size 640x480");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{640, 480}));
}

TEST_F(ProgramTest, WrongOptionsAreRefusedWithTheUsage) {
  // A 0x0 size is refused before any screenshot is taken: the exit status is 2 and the usage text
  // is printed.
  const TRun run = RunProgram(Environment(), "--size 0x0 --screenshot x.png");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Output.find("Usage: kestledesk"), std::string::npos) << run.Output;
}

TEST_F(ProgramTest, HelpAndVersionAnswerAndEnd) {
  const TRun help = RunProgram(Environment(), "--help");
  EXPECT_EQ(help.Status, 0);
  // rfind with position 0 returns 0 only when the output starts with the usage line.
  EXPECT_EQ(help.Output.rfind("Usage: kestledesk", 0), 0u) << help.Output;
  for (const char* word : {"--version", "$basepath", "desktop.prefs", "XDG_DATA_HOME"})
    EXPECT_NE(help.Output.find(word), std::string::npos) << word;
  const TRun version = RunProgram(Environment(), "--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Output, "kestledesk (Kestledesk) " + std::string(ProgramVersion()) + "\n");
  // Neither starts the desktop: no pointer file is written.
  EXPECT_FALSE(std::ifstream(Root + "/config/kestledesk/$basepath").good());
}

TEST_F(ProgramTest, AnUnwritableScreenshotFails) {
  const TRun run = RunProgram(Environment(), "--screenshot '" + Root + "/no/such/dir/x.png'");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("x.png"), std::string::npos) << run.Output;
}

TEST_F(ProgramTest, APointerFileThatCannotBeWrittenEndsTheStart) {
  // The configuration directory's place is taken by a plain file.
  MakeFile("config-file");
  const std::string shot = Root + "/never.png";
  const std::string environment = "env -u DISPLAY KESTLEDESK_DRIVES='C=" + Root +
                                  "/c' XDG_CONFIG_HOME='" + Root + "/config-file' XDG_RUNTIME_DIR='" +
                                  Root + "/runtime'";
  const TRun run = RunProgram(environment, "--screenshot '" + shot + "'");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("$basepath"), std::string::npos) << run.Output;
  // No screenshot is made, so the failed pointer file ends the run before anything is drawn.
  EXPECT_FALSE(std::ifstream(shot).good());
}

}  // namespace
