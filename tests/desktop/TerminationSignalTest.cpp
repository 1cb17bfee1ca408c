// A termination signal ends the desktop's loop the way the main form's closing does.

#include <gtest/gtest.h>
#include <signal.h>

#include "DesktopFixture.h"

namespace {

using TerminationSignalTest = kdtest::DesktopTest;

TEST_F(TerminationSignalTest, TheSignalEndsTheLoopWithoutAQuestion) {
  StartDesktop();
  const std::size_t forms = app->Forms().size();
  ASSERT_FALSE(app->Terminated());
  ASSERT_EQ(raise(SIGTERM), 0);
  app->ProcessMessages();
  EXPECT_TRUE(app->Terminated());
  // No quit question was opened: the same forms remain, the screen among them.
  EXPECT_EQ(app->Forms().size(), forms);
  EXPECT_NE(KSScreen, nullptr);
}

TEST_F(TerminationSignalTest, OnlyTheRunningProgramCatchesTheSignal) {
  StartDesktop();
  program.reset();
  struct sigaction action{};
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
}

}  // namespace
