/*
 * Checks the exact figures that drawer windows draw: the cascade offset of new windows, the volume
 * title, the gauge's used height and its stored ratio text, and the scroller thumb's size, place
 * and dragging. Each case pins whole numbers where a share is cut rather than rounded, and the
 * edge cases of zero sizes, text that is no number and 64-bit sizes.
 */
#include "desktop/drawer/DrawerFigures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <vector>

namespace {

// Titles show sizes in these units with two decimals.
constexpr std::uint64_t MiB = 1048576;

TEST(DrawerCascadeTest, OpensAtQuarterSteps) {
  std::vector<int> offsets;
  int cascade = 0;
  // Each offset is fed back in: steps of 25 up to 100, and the step after 100 goes back to 0.
  for (int i = 0; i < 7; ++i) offsets.push_back(cascade = NextDrawerCascade(cascade));
  EXPECT_EQ(offsets, (std::vector<int>{25, 50, 75, 100, 0, 25, 50}));
}

struct TitleCase {
  const char* Label;
  std::uint64_t Size;
  std::uint64_t Free;
  const char* Title;
};

// Lets a failing case show its figures instead of raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << "size " << c.Size << " free " << c.Free; }

class VolumeTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(VolumeTitleTest, SpellsFiguresExactly) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(VolumeTitle(c.Label, c.Size, c.Free), c.Title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeTitleTest,
    testing::Values(
        TitleCase{"Work", 1000 * MiB, 250 * MiB + MiB / 2,
                  "Work     74% full,  250.50M free,   749.50M in use"},
        // 99.9 per cent is cut, not rounded.
        TitleCase{"", 1000 * MiB, MiB, "     99% full,  1.00M free,   999.00M in use"},
        // Beyond 4 GiB the figures stay whole 64-bit numbers.
        TitleCase{"Big", 8000 * MiB, 2000 * MiB, "Big     75% full,  2000.00M free,   6000.00M in use"},
        TitleCase{"Empty", 0, 0, "Empty     0% full,  0.00M free,   0.00M in use"},
        TitleCase{"Fresh", 64 * MiB, 64 * MiB, "Fresh     0% full,  64.00M free,   0.00M in use"},
        // A volume reporting more free than its size counts nothing as used.
        TitleCase{"Odd", MiB, 2 * MiB, "Odd     0% full,  2.00M free,   0.00M in use"},
        // Sizes near the top of the 64-bit range do not overflow the percentage.
        TitleCase{"Huge", 18'000'000'000'000'000'000ull, 9'000'000'000'000'000'000ull,
                  "Huge     50% full,  8583068847656.25M free,   8583068847656.25M in use"}));

TEST(GaugeTest, UsedPartIsCutShareOfTheBar) {
  // 239 * 50 / 100 is 119.5 and 239 * 999 / 1000 is 238.76, both cut; a zero size gives 0 rather
  // than a division by zero.
  EXPECT_EQ(GaugeUsedHeight(239, 100, 50), 119);
  EXPECT_EQ(GaugeUsedHeight(239, 1000, 999), 238);
  EXPECT_EQ(GaugeUsedHeight(239, 100, 100), 239);
  EXPECT_EQ(GaugeUsedHeight(239, 0, 0), 0);
  EXPECT_EQ(GaugeUsedHeight(239, 100, 0), 0);
}

TEST(GaugeTest, RatioTextHasFifteenDigitsAndADot) {
  EXPECT_EQ(GaugeRatioText(3, 1), "3");
  // The first figure over the second, written with fifteen significant digits; a zero second
  // figure gives "0".
  EXPECT_EQ(GaugeRatioText(10, 3), "3.33333333333333");
  EXPECT_EQ(GaugeRatioText(4, 3), "1.33333333333333");
  EXPECT_EQ(GaugeRatioText(0, 0), "0");
  EXPECT_EQ(GaugeRatioText(100, 0), "0");
}

TEST(GaugeTest, ResizeKeepsTheShareOfTheBar) {
  const std::string ratio = GaugeRatioText(1000, 333);
  // The height is divided by the ratio: 239 / 3.003 is 79.6 and 478 / 3.003 is 159.2, both cut.
  EXPECT_EQ(GaugeHeightFromRatio(239, ratio), GaugeUsedHeight(239, 1000, 333));
  // Twice as tall: the same share, cut to whole pixels.
  EXPECT_EQ(GaugeHeightFromRatio(478, ratio), 159);
  EXPECT_EQ(GaugeHeightFromRatio(478, "2"), 239);
}

TEST(GaugeTest, RatioThatIsNoPositiveNumberEmptiesTheGauge) {
  // Zero, empty, negative, unparsable, infinite and NaN text all count as no positive ratio.
  for (const char* text : {"0", "", "-2", "abc", "inf", "nan"})
    EXPECT_EQ(GaugeHeightFromRatio(239, text), 0) << text;
}

struct ThumbCase {
  TScrollerState State;
  TThumbPlace Expected;
};

void PrintTo(const ThumbCase& c, std::ostream* os) {
  *os << "trough " << c.State.TroughSize << " view " << c.State.ViewSize << " range " << c.State.Range
      << " at " << c.State.Position;
}

class PlaceThumbTest : public testing::TestWithParam<ThumbCase> {};

TEST_P(PlaceThumbTest, SizesAndPlacesTheThumb) {
  const ThumbCase& c = GetParam();
  const TThumbPlace place = PlaceThumb(c.State);
  EXPECT_EQ(place.Offset, c.Expected.Offset);
  EXPECT_EQ(place.Length, c.Expected.Length);
}

// With a 466 trough, a 509 view and a 2000 range, the length is 466 * 509 / 2000 = 118.6, cut to
// 118, and position 1000 puts it at 466 * 1000 / 2000 = 233; at range 100000 the length of 2.4 is
// raised to 5, and the last position places it at 466 - 5 = 461.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceThumbTest,
    testing::Values(
        // Content that fits fills the trough.
        ThumbCase{{466, 509, 509, 0}, {0, 466}},
        ThumbCase{{466, 509, 300, 0}, {0, 466}},
        ThumbCase{{466, 0, 0, 0}, {0, 466}},
        // Proportional length and place.
        ThumbCase{{466, 509, 2000, 0}, {0, 118}},
        ThumbCase{{466, 509, 2000, 1000}, {233, 118}},
        // A very wide content keeps the thumb 5 pixels long and inside the trough.
        ThumbCase{{466, 509, 100000, 0}, {0, 5}},
        ThumbCase{{466, 509, 100000, 99491}, {461, 5}}));

TEST(ThumbDragTest, OffsetStaysInsideTheTrough) {
  // 100 + 50 gives 150; 10 - 50 stops at 0; 300 + 100 stops at 466 - 118 = 348.
  EXPECT_EQ(DraggedThumbOffset(100, 50, 118, 466), 150);
  EXPECT_EQ(DraggedThumbOffset(10, -50, 118, 466), 0);
  EXPECT_EQ(DraggedThumbOffset(300, 100, 118, 466), 348);
}

TEST(ThumbDragTest, PositionIsTheThumbsShareOfTheRange) {
  EXPECT_EQ(PositionForThumb(233, 466, 2000), 1000);
  // 349 * 2000 / 466 is 1497.9, cut to 1497; a zero trough gives 0.
  EXPECT_EQ(PositionForThumb(349, 466, 2000), 1497);
  EXPECT_EQ(PositionForThumb(0, 466, 2000), 0);
  EXPECT_EQ(PositionForThumb(10, 0, 2000), 0);
}

}  // namespace
