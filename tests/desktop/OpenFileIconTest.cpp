// Double-clicking file icons on the running desktop: a file with an info file starts and
// keeps the selection, one without is offered in a prompt and clears it. Also the forms the
// start makes beside the screen: the hidden copy progress window and command dialog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/dialogs/execute1.h"
#include "lookkit/DesktopLink.h"
#include "platform/TextFile.h"

namespace {

using ::testing::ElementsAre;

class OpenFileIconTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    MakeFile("c/bin/mark",
             "#!/bin/sh\n"
             "printf '%s\\n' \"$@\" > \"$KD_MARK.part\"\n"
             "mv \"$KD_MARK.part\" \"$KD_MARK\"\n");
    ASSERT_EQ(chmod(Host("c/bin/mark").c_str(), 0755), 0);
    FMark.emplace("KD_MARK", Host("mark.txt"));
  }
  void TearDown() override {
    frmCopying = nullptr;
    frmReadStr = nullptr;
    DesktopTest::TearDown();
  }

  std::vector<std::string> Marked() {
    const std::string path = Host("mark.txt");
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(path)) return {"the program did not run"};
    return platform::ReadTextLines(path);
  }

  // A double click with Shift held, so that its presses keep the other selected icons.
  void ShiftDoubleClick(const tk::Control* c) {
    screen->KeyDown(tk::VK_SHIFT);
    DoubleClick(c);
    screen->KeyUp(tk::VK_SHIFT);
    app->ProcessMessages();
  }

  std::vector<TfrmReadStr*> Prompts() const {
    std::vector<TfrmReadStr*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* d = dynamic_cast<TfrmReadStr*>(form); d != nullptr && d->Visible())
        shown.push_back(d);
    return shown;
  }

 private:
  std::optional<kdtest::ScopedEnv> FMark;
};

TEST_F(OpenFileIconTest, TheStartMakesTheCopyWindowAndTheCommandDialogHidden) {
  StartDesktop();
  const std::vector<tk::Form*>& forms = app->Forms();
  ASSERT_GE(forms.size(), 3u);
  EXPECT_EQ(forms[0], KSScreen);
  EXPECT_EQ(forms[1], frmCopying.Get());
  EXPECT_EQ(forms[2], frmReadStr.Get());
  EXPECT_FALSE(frmCopying->Visible());
  EXPECT_FALSE(frmReadStr->Visible());

  // A rebuild makes a new screen and a new copy window.
  const tk::Ref<TfrmCopying> oldCopying = frmCopying;
  EXPECT_EQ(SendDesktopRebuild(), 1);
  app->ProcessMessages();
  EXPECT_FALSE(oldCopying);
  ASSERT_TRUE(frmCopying);
  EXPECT_FALSE(frmCopying->Visible());
}

TEST_F(OpenFileIconTest, AFileWithAnInfoFileStartsAndTheSelectionStays) {
  MakeFile("c/Docs/letter.txt", "Dear");
  MakeFile("c/Docs/letter.txt.~info", "DEFAULTTOOL=C:\\bin\\mark\r\nTOOLTYPES=(x),-y\r\n");
  MakeFile("c/Docs/other.txt");
  StartDesktop();
  TKsWindow* c = Open(Icon(*Screen().ScrollBox1, "C:\\"));
  ASSERT_NE(c, nullptr);
  TKsWindow* docs = Open(Icon(*c->ScrollBox1, "Docs\\"));
  ASSERT_NE(docs, nullptr);
  ShiftClick(Icon(*docs->ScrollBox1, "other.txt"));
  ShiftDoubleClick(Icon(*docs->ScrollBox1, "letter.txt"));
  EXPECT_THAT(Marked(), ElementsAre(Host("c/Docs/letter.txt"), "-y"));
  EXPECT_TRUE(Prompts().empty());
  EXPECT_THAT(SelectedCaptions(*docs->ScrollBox1), ElementsAre("other.txt", "letter.txt"));
}

TEST_F(OpenFileIconTest, AFileWithoutInfoFileIsOfferedAndTheSelectionGoes) {
  MakeFile("c/run.exe", "#!/bin/sh\n");
  MakeFile("c/other.txt");
  StartDesktop();
  TKsWindow* c = Open(Icon(*Screen().ScrollBox1, "C:\\"));
  ASSERT_NE(c, nullptr);
  ShiftClick(Icon(*c->ScrollBox1, "other.txt"));
  ShiftDoubleClick(Icon(*c->ScrollBox1, "run.exe"));
  const std::vector<TfrmReadStr*> prompts = Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]->cmdline->Text(), "C:\\run.exe");
  EXPECT_NE(prompts[0], frmReadStr.Get()) << "the prompt is a dialog of its own";
  // The second press of the double click selects the opened icon again, and it alone.
  EXPECT_THAT(SelectedCaptions(*c->ScrollBox1), ElementsAre("run.exe"));
  EXPECT_FALSE(std::filesystem::exists(Host("mark.txt")));
}

}  // namespace
