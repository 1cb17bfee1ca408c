// Choosing places among monitors: which monitor holds a point, which one a window belongs to,
// and where a window that shows on none goes.

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/Monitors.h"

namespace tk {
namespace {

const Rect LeftMonitor{0, 0, 1280, 1024};
const Rect RightMonitor{1280, 0, 2560, 1024};
// A smaller monitor below the right one, with a dead corner below the left one.
const Rect BelowMonitor{1280, 1024, 2080, 1624};
const std::vector<Rect> Three{LeftMonitor, RightMonitor, BelowMonitor};

TEST(MonitorsTest, MonitorAtIsTheOneHoldingThePointElseTheNearest) {
  const struct {
    Point At;
    Rect Expected;
  } cases[] = {
      {{0, 0}, LeftMonitor},
      {{1279, 1023}, LeftMonitor},
      {{1280, 0}, RightMonitor},
      {{2079, 1623}, BelowMonitor},
      {{100, 1500}, LeftMonitor},       // the dead corner: nearer the left monitor's edge
      {{1200, 1600}, BelowMonitor},     // the dead corner, close to the monitor below
      {{5000, 100}, RightMonitor},      // beyond every monitor
      {{-50, -50}, LeftMonitor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.At.X << "," << c.At.Y);
    EXPECT_EQ(MonitorAt(Three, c.At), c.Expected);
  }
  EXPECT_EQ(MonitorAt({}, {10, 10}), Rect{});
}

TEST(MonitorsTest, AWindowBelongsToTheOnlyMonitorItMeetsOrThePointersOrTheOneShowingMost) {
  const struct {
    Rect Window;
    Point Pointer;
    Rect Expected;
  } cases[] = {
      {{100, 100, 500, 400}, {2000, 500}, LeftMonitor},       // one monitor: the pointer counts not
      {{1200, 100, 1500, 400}, {1300, 200}, RightMonitor},    // across two: the pointer's
      {{1200, 100, 1500, 400}, {1250, 200}, LeftMonitor},
      {{1200, 100, 1500, 400}, {100, 1500}, RightMonitor},    // pointer on neither: most shown
      {{0, 0, 2560, 1624}, {1500, 1200}, BelowMonitor},       // the whole screen: the pointer's
      {{-900, -900, -800, -800}, {1500, 1200}, BelowMonitor}, // on none: the pointer's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Window.Left << "," << c.Window.Top);
    EXPECT_EQ(MonitorOf(Three, c.Window, c.Pointer), c.Expected);
  }
}

TEST(MonitorsTest, AWindowOffEveryMonitorMovesOntoTheNearestOneAsFarAsItMust) {
  const struct {
    Rect Window;
    Rect Expected;
  } cases[] = {
      {{100, 100, 500, 400}, {100, 100, 500, 400}},          // on a monitor: stays
      {{2500, 1000, 2900, 1300}, {2500, 1000, 2900, 1300}},  // a corner shows: stays
      {{3000, 100, 3400, 400}, {2160, 100, 2560, 400}},      // right of all: in at the edge
      {{100, 1300, 500, 1500}, {100, 824, 500, 1024}},       // in the dead corner: up
      {{-5000, -5000, -4600, -4700}, {0, 0, 400, 300}},
      {{3000, 3000, 4000, 4000}, {1280, 1024, 2280, 2024}},  // larger than the monitor: its corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Window.Left << "," << c.Window.Top);
    EXPECT_EQ(OntoNearestMonitor(Three, c.Window), c.Expected);
  }
  EXPECT_EQ(OntoNearestMonitor({}, Rect{-10, -10, 0, 0}), (Rect{-10, -10, 0, 0}));
}

}  // namespace
}  // namespace tk
