// The SCALE switch: what its values mean and what AUTO picks from the display's density.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/DisplayScale.h"

namespace tk {
namespace {

// Only 1, 2 or 3 count as fixed values, after spaces and a trailing carriage return are trimmed.
// "auto" matches in any case. Empty, out-of-range, signed, fractional or suffixed values all fall
// back to fixed 1.
TEST(DisplayScaleTest, TheSwitchNamesOneTwoThreeOrAutoAndAnythingElseIsOne) {
  using K = ScaleChoice::Kind;
  const struct {
    const char* Value;
    ScaleChoice Expected;
  } cases[] = {
      {"", {K::Fixed, 1}},      {"1", {K::Fixed, 1}},     {"2", {K::Fixed, 2}},
      {"3", {K::Fixed, 3}},     {" 2 ", {K::Fixed, 2}},   {"auto", {K::Auto, 1}},
      {"AUTO", {K::Auto, 1}},   {"Auto\r", {K::Auto, 1}}, {"4", {K::Fixed, 1}},
      {"0", {K::Fixed, 1}},     {"-2", {K::Fixed, 1}},    {"2x", {K::Fixed, 1}},
      {"1.5", {K::Fixed, 1}},   {"two", {K::Fixed, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("SCALE=") + c.Value);
    EXPECT_EQ(ParseScaleChoice(c.Value), c.Expected);
  }
}

// A font resolution of 192 or a monitor of 180 gives 2, and 288 on either gives 3. The larger
// factor of the two wins, so 96 / 185 gives 2 and 96 / 300 gives 3. With both unknown the factor
// is 1.
TEST(DisplayScaleTest, AutoPicksTwoAtHighDensityAndThreeAtVeryHigh) {
  const std::optional<double> unknown;
  const struct {
    std::optional<double> FontDpi;
    std::optional<double> MonitorDpi;
    int Expected;
  } cases[] = {
      {unknown, unknown, 1},  {96.0, 96.0, 1},     {191.9, unknown, 1},
      {192.0, unknown, 2},    {unknown, 179.9, 1}, {unknown, 180.0, 2},
      {96.0, 185.0, 2},       {192.0, 96.0, 2},    {287.0, 287.0, 2},
      {288.0, unknown, 3},    {unknown, 288.0, 3}, {96.0, 300.0, 3},
  };
  for (const auto& c : cases) {
    // In the trace, -1 marks an unknown value.
    SCOPED_TRACE(testing::Message() << c.FontDpi.value_or(-1) << " / "
                                    << c.MonitorDpi.value_or(-1));
    EXPECT_EQ(AutoScaleFactor(c.FontDpi, c.MonitorDpi), c.Expected);
  }
}

// The value is taken only from a line whose key is exactly Xft.dpi, followed by a tab or space. It
// must be a positive number, with fractions allowed; anything else yields no value.
TEST(DisplayScaleTest, TheFontsResolutionIsReadFromTheResourceDatabase) {
  const struct {
    const char* Resources;
    std::optional<double> Expected;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192.0},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
      {"Xft.dpi: 96.5", 96.5},
      {"", std::nullopt},
      {"Xcursor.size:\t48\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\t-192\n", std::nullopt},
      {"XXft.dpi:\t192\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Resources);
    EXPECT_EQ(FontDpiOfResources(c.Resources), c.Expected);
  }
}

}  // namespace
}  // namespace tk
