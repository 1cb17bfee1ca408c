/*
 * Checks ParseRunOptions, which turns command-line words into TRunOptions: no words mean a run on
 * the display, --screenshot takes a file name with a default 1024 by 768 size, --size takes
 * WIDTHxHEIGHT with either case of x and in either position, and --help and --version set flags.
 * Anything it cannot use throws EUsageError, and UsageText names the options and the preference
 * keys.
 */
#include "desktop/screen/RunOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RunOptionsTest, NoArgumentsRunOnTheDisplay) {
  const TRunOptions options = ParseRunOptions({});
  EXPECT_FALSE(options.Screenshot);
  EXPECT_FALSE(options.Help);
}

TEST(RunOptionsTest, ScreenshotDefaultsTo1024By768) {
  const TRunOptions options = ParseRunOptions({"--screenshot", "shot.png"});
  ASSERT_TRUE(options.Screenshot);
  EXPECT_EQ(*options.Screenshot, "shot.png");
  EXPECT_EQ(options.Width, 1024);
  EXPECT_EQ(options.Height, 768);
}

TEST(RunOptionsTest, SizeInEitherOrder) {
  for (const auto& args : {std::vector<std::string>{"--size", "800x600", "--screenshot", "a.png"},
                           std::vector<std::string>{"--screenshot", "a.png", "--size", "800X600"}}) {
    const TRunOptions options = ParseRunOptions(args);
    EXPECT_EQ(options.Width, 800);
    EXPECT_EQ(options.Height, 600);
  }
}

TEST(RunOptionsTest, RefusesWhatItCannotUse) {
  // Each list fails for one reason: a missing or empty value, a size lacking two positive numbers,
  // a third part, an oversized size, an unknown option, or a bare word.
  const std::vector<std::vector<std::string>> bad = {
      {"--screenshot"},        {"--screenshot", ""},   {"--size"},
      {"--size", "800"},       {"--size", "0x600"},    {"--size", "800x-1"},
      {"--size", "800x600x2"}, {"--size", "99999x99999"}, {"--size", "x600"},
      {"--bogus"},             {"shot.png"}};
  for (const auto& args : bad) {
    EXPECT_THROW(ParseRunOptions(args), EUsageError) << testing::PrintToString(args);
  }
}

TEST(RunOptionsTest, HelpIsRecognised) {
  EXPECT_TRUE(ParseRunOptions({"--help"}).Help);
  EXPECT_NE(UsageText().find("--screenshot"), std::string::npos);
  for (const char* key : {"desktop.prefs", "MENU=FULL", "AUTOUPDATE=YES"})
    EXPECT_NE(UsageText().find(key), std::string::npos) << key;
}

TEST(RunOptionsTest, VersionIsRecognisedAndNearMissesAreNot) {
  EXPECT_TRUE(ParseRunOptions({"--version"}).Version);
  EXPECT_FALSE(ParseRunOptions({"--help"}).Version);
  for (const char* word : {"--versions", "-version", "--version=1"})
    EXPECT_THROW(ParseRunOptions({word}), EUsageError) << word;
}

}  // namespace
