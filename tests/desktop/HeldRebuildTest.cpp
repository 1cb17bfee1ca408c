// A rebuild asked for while a copy or a question runs waits for its end: every file arrives,
// the progress window stays to the last item, the question gets its answer, and the rebuild is
// made after that.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/dialogs/messagebox1.h"
#include "lookkit/DesktopLink.h"
#include "platform/DesktopChannel.h"

namespace {

using kdtest::DesktopTest;

constexpr int FileCount = 40;

// Asks for a rebuild as another program does, over the desktop's socket, running the loop
// until it is answered; the answer, or -1 when none came.
std::int64_t RebuildAskedByAnotherProgram(tk::Application& app) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(platform::SendDesktopRequest(platform::kDesktopRebuild) == 1 ? 0 : 1);
  int status = -1;
  for (int turn = 0; turn < 5000 && waitpid(child, &status, WNOHANG) == 0; ++turn) {
    app.ProcessMessages();
    usleep(2000);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : -1;
}

struct Asker {
  const char* Name;
  std::function<std::int64_t(tk::Application&)> Ask;
};

std::vector<Asker> Askers() {
  return {{"this program", [](tk::Application&) { return SendDesktopRebuild(); }},
          {"another program", RebuildAskedByAnotherProgram}};
}

class HeldRebuildTest : public DesktopTest {
 protected:
  // Runs the loop on its clock until the screen of old is gone; whether it went.
  bool RebuiltSince(const tk::Ref<TKSScreen>& old) {
    for (int turn = 0; turn < 50 && old; ++turn) {
      screen->Advance(50);
      app->ProcessMessages();
    }
    return !old && KSScreen != nullptr;
  }
};

TEST_F(HeldRebuildTest, ARebuildAskedDuringACopyIsMadeWhenEveryFileHasArrived) {
  for (int i = 0; i < FileCount; ++i) MakeFile("c/src/f" + std::to_string(i), std::to_string(i));
  StartDesktop();
  std::vector<std::string> items;
  for (int i = 0; i < FileCount; ++i) items.push_back("C:\\src\\f" + std::to_string(i));
  for (const Asker& asker : Askers()) {
    SCOPED_TRACE(asker.Name);
    MakeDir("d/" + std::string(asker.Name));
    const tk::Ref<TKSScreen> old(KSScreen);
    std::int64_t answer = 0;
    tk::Ref<TfrmCopying> progress;
    std::string copying;
    screen->WhenIdle([&] {
      progress = frmCopying;
      answer = asker.Ask(*app);
      ASSERT_TRUE(progress);
      copying = progress->filename->Caption();
    });
    CopyWithProgress(items, "D:\\" + std::string(asker.Name), KSScreen);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(copying, "C:\\src\\f0") << "asked for in the middle of the copy";
    for (int i = 0; i < FileCount; ++i)
      EXPECT_EQ(ReadHost(Host("d/" + std::string(asker.Name) + "/f" + std::to_string(i))),
                std::to_string(i));
    ASSERT_TRUE(progress) << "the progress window stays to the end";
    EXPECT_EQ(progress->prog->Tag, FileCount);
    EXPECT_TRUE(old) << "nothing rebuilt while the copy ran";
    EXPECT_TRUE(RebuiltSince(old));
  }
}

TEST_F(HeldRebuildTest, ARebuildAskedWhileAQuestionWaitsLetsItBeAnswered) {
  StartDesktop();
  for (const Asker& asker : Askers()) {
    SCOPED_TRACE(asker.Name);
    const tk::Ref<TKSScreen> old(KSScreen);
    std::int64_t answer = 0;
    screen->WhenIdle([&] { answer = asker.Ask(*app); });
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
}

}  // namespace
