// Pointer confinement on a real X server follows the rule the headless screen follows: the
// rectangle is cut to the screen, and one with nothing on the screen holds the pointer at the
// screen pixel nearest to its top-left corner.

#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/E2eSession.h"
#include "toolkit/x11/DisplayBackend.h"

namespace {

using tk::Point;
using tk::Rect;

TEST(ConfinementOnDisplay, TheRectangleIsCutToTheScreenOrHoldsThePointerAtOneEdgePoint) {
  if (!e2e::HasDisplay()) GTEST_SKIP() << e2e::NoDisplayMessage;
  std::unique_ptr<tk::Backend> backend = tk::CreateDisplayBackend();
  const tk::Size screen = backend->ScreenSize();
  const int right = screen.Width - 1;
  const int bottom = screen.Height - 1;
  struct Case {
    const char* Name;
    Rect Area;
    Point Start, Pulled;
    Point Aim, Reached;
  };
  const Case cases[] = {
      {"on the screen", {100, 100, 200, 150}, {50, 50}, {100, 100}, {500, 500}, {199, 149}},
      {"partly off the screen", {right - 99, bottom - 99, right + 100, bottom + 100}, {10, 10},
       {right - 99, bottom - 99}, {right + 50, bottom + 50}, {right, bottom}},
      {"right of the screen", {right + 1000, 100, right + 1100, 200}, {10, 150}, {right, 100},
       {5, 150}, {right, 100}},
      {"above and left of it", {-100, -100, -50, -50}, {10, 10}, {0, 0}, {400, 300}, {0, 0}},
      {"without width", {300, 300, 300, 400}, {10, 10}, {300, 300}, {300, 350}, {300, 300}},
  };
  for (const Case& c : cases) {
    backend->ConfinePointer(std::nullopt);
    backend->SetPointerPos(c.Start);
    backend->ConfinePointer(c.Area);
    EXPECT_EQ(backend->PointerPos(), c.Pulled) << c.Name;
    backend->SetPointerPos(c.Aim);
    EXPECT_EQ(backend->PointerPos(), c.Reached) << c.Name;
  }
  backend->ConfinePointer(std::nullopt);
}

}  // namespace
