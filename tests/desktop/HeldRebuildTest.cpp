// A rebuild asked for while a copy or a question runs waits for its end: every file arrives,
// the progress window stays to the last item, the question gets its answer, and the rebuild is
// made after that.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/dialogs/messagebox1.h"
#include "lookkit/DesktopLink.h"
#include "platform/DesktopChannel.h"
#include "tests/support/ChildWait.h"

namespace {

using kdtest::DesktopTest;

// Each file holds its own index as text, so a file that is missing, empty or swapped fails
// ExpectEveryFileIn.
constexpr int FileCount = 40;

class HeldRebuildTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    for (int i = 0; i < FileCount; ++i) MakeFile("c/src/f" + std::to_string(i), std::to_string(i));
  }

  // The same files made in SetUp, given as the desktop paths the copy takes.
  static std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < FileCount; ++i) items.push_back("C:\\src\\f" + std::to_string(i));
    return items;
  }

  void ExpectEveryFileIn(const std::string& dir) const {
    for (int i = 0; i < FileCount; ++i)
      EXPECT_EQ(ReadHost(Host(dir + "/f" + std::to_string(i))), std::to_string(i)) << i;
  }

  // Runs the loop on its clock until the screen of old is gone; whether it went.
  bool RebuiltSince(const tk::Ref<TKSScreen>& old) {
    // At most 50 turns of 50 ms on the clock, stopping as soon as the reference empties. The
    // result is true only if the old screen is gone and a new one exists.
    for (int turn = 0; turn < 50 && old; ++turn) {
      screen->Advance(50);
      app->ProcessMessages();
    }
    return !old && KSScreen != nullptr;
  }
};

TEST_F(HeldRebuildTest, ARebuildAskedDuringACopyIsMadeWhenEveryFileHasArrived) {
  StartDesktop();
  const tk::Ref<TKSScreen> old(KSScreen);
  std::int64_t answer = 0;
  tk::Ref<TfrmCopying> progress;
  std::string copying;
  // As the menu's "ResetKS" asks, in this program.
  screen->WhenIdle([&] {
    progress = frmCopying;
    ASSERT_TRUE(progress);
    copying = progress->filename->Caption();
    answer = SendDesktopRebuild();
  });
  CopyWithProgress(Items(), "D:\\", KSScreen);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(copying, "C:\\src\\f0") << "asked for in the middle of the copy";
  ExpectEveryFileIn("d");
  ASSERT_TRUE(progress) << "the progress window stays to the end";
  // The Tag reaching FileCount shows that the progress window counted all forty items.
  EXPECT_EQ(progress->prog->Tag, FileCount);
  EXPECT_TRUE(old) << "nothing rebuilt while the copy ran";
  EXPECT_TRUE(RebuiltSince(old));
}

TEST_F(HeldRebuildTest, AnotherProgramAskingDuringACopyIsAnsweredOnceTheRebuildIsMade) {
  StartDesktop();
  ASSERT_TRUE(program->Serving());
  const tk::Ref<TKSScreen> old(KSScreen);
  tk::Ref<TfrmCopying> progress;
  pid_t preferences = -1;
  screen->WhenIdle([&] {
    progress = frmCopying;
    // The child asks through the platform channel and exits with 0 only if its answer is 1. The
    // parent keeps the loop running until the request is noted as waiting, at most 5000 turns of 2
    // ms.
    preferences = fork();
    if (preferences == 0) _exit(platform::SendDesktopRequest(platform::kDesktopRebuild) == 1 ? 0 : 1);
    for (int turn = 0; turn < 5000 && !program->RebuildWaiting(); ++turn) {
      app->ProcessMessages();
      usleep(2000);
    }
  });
  CopyWithProgress(Items(), "D:\\", KSScreen);
  ASSERT_GT(preferences, 0);
  EXPECT_TRUE(program->RebuildWaiting()) << "the request came during the copy";
  ExpectEveryFileIn("d");
  ASSERT_TRUE(progress) << "the progress window stays to the end";
  EXPECT_EQ(progress->prog->Tag, FileCount);
  int status = -1;
  // With WNOHANG the call returns 0 while the child still runs, so after the copy the child is
  // still waiting for its answer.
  EXPECT_EQ(waitpid(preferences, &status, WNOHANG), 0) << "answered before the rebuild";
  EXPECT_TRUE(old);
  // The clock and the loop keep running while the child is awaited, so the held rebuild is made
  // and the child receives its answer.
  status = kdtest::WaitForChild(preferences, [&] {
    screen->Advance(50);
    app->ProcessMessages();
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(old);
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_NE(KSScreen, nullptr);
}

TEST_F(HeldRebuildTest, ARebuildAskedWhileAQuestionWaitsLetsItBeAnswered) {
  StartDesktop();
  const tk::Ref<TKSScreen> old(KSScreen);
  std::int64_t answer = 0;
  // The first idle callback asks for the rebuild while the requester shows. The second presses OK
  // on the visible requester. ShowRequest returns 1 for that first button.
  screen->WhenIdle([&] { answer = SendDesktopRebuild(); });
  screen->WhenIdle([&] {
    for (tk::Form* form : app->Forms())
      if (auto* request = dynamic_cast<TSimpleRequest*>(form); request != nullptr && request->Visible())
        request->btnOk->Click();
  });
  EXPECT_EQ(ShowRequest("Delete", "Delete 3 items?", "OK", "Cancel"), 1);
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(old);
  EXPECT_TRUE(RebuiltSince(old));
}

}  // namespace
