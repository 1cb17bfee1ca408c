// The command line the preference programs share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lookkit/ProgramRunner.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks ParseProgramOptions. It takes --screenshot with a file name, --size as width x height, -h
// and --version, and keeps every other word in Words in its original order, even one that contains
// the letters of a known word in another case. CommandLine joins all arguments with single spaces.
// Without arguments there is no screenshot and the size is 1024 x 768. A missing or empty value, a
// size with a zero, negative, oversized or suffixed part, near spellings of --version, and unknown
// options each throw EProgramUsageError.
TEST(ProgramRunnerTest, TakesItsOptionsAndLeavesEveryOtherWordToTheProgram) {
  const TProgramOptions options =
      ParseProgramOptions({"x/NOKSWINy", "--screenshot", "out.png", "--size", "640x480", "/nokswin"});
  EXPECT_EQ(options.Screenshot, "out.png");
  EXPECT_EQ(options.Width, 640);
  EXPECT_EQ(options.Height, 480);
  EXPECT_FALSE(options.Help);
  EXPECT_THAT(options.Words, ElementsAre("x/NOKSWINy", "/nokswin"));
  EXPECT_EQ(options.CommandLine, "x/NOKSWINy --screenshot out.png --size 640x480 /nokswin");
}

TEST(ProgramRunnerTest, NoArgumentsMeanTheDisplayAndNoWords) {
  const TProgramOptions options = ParseProgramOptions({});
  EXPECT_FALSE(options.Screenshot.has_value());
  EXPECT_EQ(options.Width, 1024);
  EXPECT_EQ(options.Height, 768);
  EXPECT_THAT(options.Words, IsEmpty());
  EXPECT_EQ(options.CommandLine, "");
  EXPECT_TRUE(ParseProgramOptions({"-h"}).Help);
}

TEST(ProgramRunnerTest, VersionIsAnOptionNotAWord) {
  const TProgramOptions options = ParseProgramOptions({"--version", "/NOKSWIN"});
  EXPECT_TRUE(options.Version);
  EXPECT_FALSE(options.Help);
  EXPECT_THAT(options.Words, ElementsAre("/NOKSWIN"));
  EXPECT_FALSE(ParseProgramOptions({"/NOKSWIN"}).Version);
  // Near misses stay unknown options.
  for (const char* word : {"--versions", "--Version", "--version=1"})
    EXPECT_THROW(ParseProgramOptions({word}), EProgramUsageError) << word;
}

TEST(ProgramRunnerTest, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--screenshot"}, {"--screenshot", ""}, {"--size"},          {"--size", "640"},
      {"--size", "0x480"}, {"--size", "640x-1"}, {"--size", "99999x99999"}, {"--size", "64x48px"},
      {"--bogus"}};
  for (const auto& args : wrong)
    EXPECT_THROW(ParseProgramOptions(args), EProgramUsageError) << ::testing::PrintToString(args);
}

}  // namespace
