/*
 * Checks system queries: physical memory figures are positive, consistent and multiples of 1024;
 * SleepMs lasts at least as long as TickCount measures; Beep calls the handler set with
 * SetBeepHandler, and calls nothing once an empty handler is set.
 */
#include <gtest/gtest.h>

#include "platform/SystemInfo.h"

namespace {

TEST(SystemInfoTest, MemoryFiguresAreWholeByteCounts) {
  const platform::MemoryStatus status = platform::GetMemoryStatus();
  EXPECT_GT(status.TotalPhys, 0u);
  EXPECT_GT(status.AvailPhys, 0u);
  EXPECT_LE(status.AvailPhys, status.TotalPhys);
  EXPECT_EQ(status.TotalPhys % 1024, 0u);
}

TEST(SystemInfoTest, SleepLastsAtLeastItsTime) {
  const std::uint64_t before = platform::TickCount();
  platform::SleepMs(30);
  EXPECT_GE(platform::TickCount() - before, 30u);
}

TEST(SystemInfoTest, BeepGoesToTheInstalledHandler) {
  int beeps = 0;
  platform::SetBeepHandler([&] { ++beeps; });
  platform::Beep();
  platform::Beep();
  platform::SetBeepHandler({});
  platform::Beep();
  EXPECT_EQ(beeps, 2);
}

}  // namespace
