/*
 * Checks that a window given the desktop role becomes the active form when clicked yet stays at
 * the bottom of the stack. The other form therefore remains on top and still owns the point where
 * the two overlap.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/headless/HeadlessWindow.h"

namespace {

using HeadlessDesktopRoleTest = HeadlessTest;

TEST_F(HeadlessDesktopRoleTest, DesktopWindowStaysBelowWhenClicked) {
  tk::Form* desktop = ShowForm(0, 0, 800, 600, "Desktop");
  tk::Form* other = ShowForm(100, 100, 200, 100, "Other");
  static_cast<tk::HeadlessWindow*>(desktop->Native())->SetDesktopRole();
  screen->Click(50, 50);
  app->ProcessMessages();
  EXPECT_EQ(app->ActiveForm(), desktop);
  const std::vector<const tk::HeadlessWindow*> stack = screen->Stack();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack.front(), desktop->Native());
  EXPECT_EQ(stack.back(), other->Native());
  EXPECT_EQ(screen->WindowAt({150, 150}), other->Native());
}

}  // namespace
