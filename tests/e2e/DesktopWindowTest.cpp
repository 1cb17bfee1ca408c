// The desktop shell's windows: its own desktop window stays below every other window, and the
// desktop window of another program is hidden while the shell runs and shown again after.

#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/E2eSession.h"

namespace {

using namespace std::chrono_literals;
using e2e::AppProcess;
using e2e::ReadWindow;
using tk::Point;
using tk::Rect;

constexpr uint32_t Teal = 0x008080;   // Alpha's drag panel
constexpr uint32_t Olive = 0x808000;  // Beta's drop panel

// Alpha's window is dragged by (300, 80) so that its teal panel covers part of Beta's olive one. A
// spot of Beta's panel that lies outside Alpha is then clicked, and the overlap must stay teal. In
// this mode Beta is the desktop window, so the test passes only if the click leaves it below
// Alpha.
TEST(DesktopWindow, StaysBelowTheOtherFormsWhenClicked) {
  if (!e2e::HasDisplay()) GTEST_SKIP() << e2e::NoDisplayMessage;
  AppProcess app({"--desktop"});
  ASSERT_TRUE(app.WaitForLine("ready", 20s)) << app.ErrorOutput();
  unsigned long alpha = app.FormWindow("Alpha");
  unsigned long beta = app.FormWindow("Beta");

  // Alpha's panel is laid over part of Beta's panel.
  Rect a = ReadWindow(alpha).Bounds;
  // The press starts 120,10 inside Alpha's window and ends 300 to the right and 80 lower, which is
  // why the expected bounds are a offset by (300, 80).
  e2e::Drag({a.Left + 120, a.Top + 10}, {a.Left + 420, a.Top + 90});
  Rect moved = a.Offset(300, 80);
  ASSERT_TRUE(e2e::WaitUntil([&] { return ReadWindow(alpha).Bounds == moved; }));
  Rect b = ReadWindow(beta).Bounds;
  // ControlRect gives a control's place within its form, so each rectangle is shifted by its
  // window's screen top-left before the two are intersected.
  Rect alphaPanel = app.ControlRect("Alpha", "dragSource").Offset(moved.TopLeft());
  Rect betaPanelRect = app.ControlRect("Beta", "dropTarget").Offset(b.TopLeft());
  Rect common = alphaPanel.Intersect(betaPanelRect);
  ASSERT_FALSE(common.IsEmpty());
  Point overlap{common.Left + 2, common.Top + 2};
  Point betaPanel{betaPanelRect.Left + 5, betaPanelRect.Top + 5};
  // The clicked point must lie outside Alpha's moved window, or the click would land on Alpha
  // rather than on Beta.
  ASSERT_FALSE(moved.Contains(betaPanel));
  EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ScreenPixel(overlap.X, overlap.Y) == Teal; }));
  ASSERT_EQ(e2e::ScreenPixel(betaPanel.X, betaPanel.Y), Olive);
  e2e::Click(betaPanel);
  // This is a fixed pause, not a WaitUntil, because the check is that nothing changes, so there is
  // no event to wait for.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(e2e::ScreenPixel(overlap.X, overlap.Y), Teal) << "the desktop window came up";
  EXPECT_EQ(app.Finish(), 0) << app.ErrorOutput();
}

// Beta of the --desktop program is its desktop window and Alpha an ordinary form. A second program
// started with --hide-desktops must unmap only the former while it runs.
TEST(DesktopWindow, AnotherProgramsDesktopIsHiddenWhileTheShellRuns) {
  if (!e2e::HasDisplay()) GTEST_SKIP() << e2e::NoDisplayMessage;
  AppProcess other({"--desktop"});
  ASSERT_TRUE(other.WaitForLine("ready", 20s)) << other.ErrorOutput();
  unsigned long desktop = other.FormWindow("Beta");
  unsigned long ordinary = other.FormWindow("Alpha");

  {
    AppProcess shell({"--hide-desktops"});
    ASSERT_TRUE(shell.WaitForLine("ready", 20s)) << shell.ErrorOutput();
    EXPECT_TRUE(shell.WaitForLine("hidden 1")) << "only the other program's desktop window";
    EXPECT_TRUE(e2e::WaitUntil([&] { return !ReadWindow(desktop).Viewable; }));
    EXPECT_TRUE(ReadWindow(ordinary).Viewable) << "ordinary windows are left alone";
    // FormWindow throws unless a viewable window of the shell's Beta appears, so this call alone
    // checks that the shell's own forms are shown.
    shell.FormWindow("Beta");  // the shell's own forms show
    EXPECT_EQ(shell.Finish(), 0) << shell.ErrorOutput();
  }
  // The inner block has ended the shell by now; its destructor's second Finish returns at once.
  EXPECT_TRUE(e2e::WaitUntil([&] { return ReadWindow(desktop).Viewable; }))
      << "shown again when the shell ends";
  EXPECT_EQ(other.Finish(), 0) << other.ErrorOutput();
}

}  // namespace
