// The commands of the screen menu: what each does, and where the Parts say so, that it does
// nothing while the active form is not a drawer window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScreenFixture.h"
#include "desktop/info/Info.h"
#include "desktop/screen/KestledeskProgram.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/dialogs/messagebox1.h"
#include "platform/DesktopChannel.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"
#include "tests/support/PixelTest.h"

namespace {

using ::testing::ElementsAre;

// Each test drives the full screen and its menu; SetUp installs a shell script at c/bin/mark and
// points KD_MARK at the host file mark.txt, so any program the desktop starts reports its
// arguments through that file.
class ScreenCommandsTest : public kdtest::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The marker program writes its arguments, one per line, then moves the file into place.
    MakeFile("c/bin/mark",
             "#!/bin/sh\n"
             "printf '%s\\n' \"$@\" > \"$KD_MARK.part\"\n"
             "mv \"$KD_MARK.part\" \"$KD_MARK\"\n");
    // The script must be executable for the desktop to start it; SetUp stops here if chmod fails.
    ASSERT_EQ(chmod(Host("c/bin/mark").c_str(), 0755), 0);
    // Held in FMark so the variable stays set for the whole test, including programs started late
    // in it.
    FMark.emplace("KD_MARK", Host("mark.txt"));
  }

  // Polls up to 1000 times at 10 ms, about ten seconds; because the script renames the finished
  // file into place, its existence means every line is written. A program that never ran yields
  // one readable line that makes the comparison fail.
  std::vector<std::string> Marked() {
    const std::string path = Host("mark.txt");
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(path)) return {"the program did not run"};
    return platform::ReadTextLines(path);
  }

  // Visible forms of type T, in the application's form order.
  template <class T>
  std::vector<T*> Shown() const {
    std::vector<T*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* f = dynamic_cast<T*>(form); f != nullptr && f->Visible()) shown.push_back(f);
    return shown;
  }

  // Answers the next text question with text and Enter, or with "Cancel" when text is empty.
  void AnswerNextQuestion(const std::string& text) {
    // SetText replaces the offered text outright instead of typing; the Label1 caption is recorded
    // first, and an empty text clicks APanel8 to cancel.
    screen->WhenIdle([this, text] {
      const std::vector<TfrmReadStr*> shown = Shown<TfrmReadStr>();
      ASSERT_EQ(shown.size(), 1u);
      Questions.push_back(shown[0]->Label1->Caption());
      if (text.empty()) {
        ClickOn(shown[0]->APanel8);
        return;
      }
      shown[0]->cmdline->SetText(text);
      screen->PressKey(tk::VK_RETURN);
    });
  }

  std::vector<std::string> Questions;

 private:
  std::optional<kdtest::ScopedEnv> FMark;
};

TEST_F(ScreenCommandsTest, ExecuteCommandStartsWhatIsTyped) {
  AnswerNextQuestion("");
  menu->Executecommand1->Click();
  EXPECT_THAT(Questions, ElementsAre("Enter Command and its Arguments"));
  // The short wait gives a started program time to leave its file, so the check below would see
  // it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(Host("mark.txt"))) << "Cancel starts nothing";

  AnswerNextQuestion("C:\\bin\\mark one C:\\two");
  menu->Executecommand1->Click();
  // The drive path C:\two reaches the program as its host path, while the plain word one passes
  // unchanged.
  EXPECT_THAT(Marked(), ElementsAre("one", Host("c/two")));
  EXPECT_TRUE(Shown<TfrmReadStr>().empty());
}

TEST_F(ScreenCommandsTest, RedrawAllRepaintsEveryForm) {
  TKsWindow& window = OpenVolume("C:\\");
  const tk::Bitmap screenBefore = ksScreen->Picture();
  const tk::Bitmap windowBefore = window.Picture();
  // Scribbles outside a paint last until the area is painted again.
  for (tk::Form* form : {static_cast<tk::Form*>(ksScreen), static_cast<tk::Form*>(&window)}) {
    tk::Canvas& canvas = form->Canvas();
    canvas.Brush.Color = tk::clFuchsia;
    canvas.FillRect({30, 30, 90, 90});
  }
  app->ProcessMessages();
  // Without this check a repaint that did nothing would also pass the comparisons below.
  ASSERT_FALSE(ksScreen->Picture().SamePixels(screenBefore));
  menu->Redrawall1->Click();
  EXPECT_TRUE(kdtest::SamePicture(ksScreen->Picture(), screenBefore, "screen"));
  EXPECT_TRUE(kdtest::SamePicture(window.Picture(), windowBefore, "window"));
}

TEST_F(ScreenCommandsTest, UpdateAllPaintsWhatIsPendingButReadsNoDirectory) {
  MakeFile("c/a.txt");
  TKsWindow& window = OpenVolume("C:\\");
  const size_t before = IconsIn(*window.ScrollBox1).size();
  MakeFile("c/new.txt");
  ksScreen->ScrollBox1->Invalidate();
  window.ScrollBox1->Invalidate();
  ASSERT_TRUE(ksScreen->HasInvalid());
  ASSERT_TRUE(window.HasInvalid());
  menu->UpdateAll1->Click();
  EXPECT_FALSE(ksScreen->HasInvalid());
  EXPECT_FALSE(window.HasInvalid());
  // Update All does not read the new file in, so the icon count stays the same.
  EXPECT_EQ(IconsIn(*window.ScrollBox1).size(), before);

  // "Update" on the window reads its directory again.
  Activate(window);
  menu->Update1->Click();
  app->ProcessMessages();
  EXPECT_EQ(IconsIn(*window.ScrollBox1).size(), before + 1);
  EXPECT_NE(IconIn(*window.ScrollBox1, "new.txt"), nullptr);
}

TEST_F(ScreenCommandsTest, WindowCommandsDoNothingUnlessADrawerWindowIsActive) {
  MakeFile("c/a.txt");
  TKsWindow& window = OpenVolume("C:\\");
  const size_t icons = IconsIn(*window.ScrollBox1).size();
  MakeFile("c/new.txt");
  // With the screen active the three window commands are no-ops: the window stays visible, unread
  // and unselected.
  Activate(*ksScreen);
  menu->Close1->Click();
  menu->Update1->Click();
  menu->SelectContents1->Click();
  app->ProcessMessages();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(IconsIn(*window.ScrollBox1).size(), icons);
  for (const TAPanel* icon : IconsIn(*window.ScrollBox1)) EXPECT_FALSE(icon->Selected);

  Activate(window);
  menu->SelectContents1->Click();
  for (const TAPanel* icon : IconsIn(*window.ScrollBox1)) EXPECT_TRUE(icon->Selected);
  menu->Close1->Click();
  app->ProcessMessages();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(DrawerWindows().size(), 1u) << "closing only hides the window";
}

TEST_F(ScreenCommandsTest, OpenOpensEverySelectedIconOfTheActiveWindow) {
  MakeDir("c/One");
  MakeDir("c/Two");
  MakeFile("c/letter.txt");
  MakeFile("c/letter.txt.~info", "DEFAULTTOOL=C:\\bin\\mark\r\n");
  TKsWindow& window = OpenVolume("C:\\");
  for (const char* name : {"One\\", "Two\\", "letter.txt"})
    Select(IconIn(*window.ScrollBox1, name));
  Activate(window);
  menu->Open1->Click();
  app->ProcessMessages();
  std::vector<std::string> titles;
  for (const TKsWindow* w : DrawerWindows()) titles.push_back(w->titlebar->Caption());
  // The first window is the volume's own, whatever its title; drawers open in selection order, and
  // the text file starts its DEFAULTTOOL with the file's host path.
  EXPECT_THAT(titles, ElementsAre(::testing::_, "One", "Two"));
  EXPECT_THAT(Marked(), ElementsAre(Host("c/letter.txt")));
}

TEST_F(ScreenCommandsTest, OpenWithNothingSelectedOpensNothing) {
  Activate(*ksScreen);
  menu->Open1->Click();
  app->ProcessMessages();
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0]);
}

TEST_F(ScreenCommandsTest, RenameAsksForEverySelectedIconOfTheActiveWindow) {
  MakeFile("c/a.txt", "A");
  MakeFile("c/b.txt", "B");
  TKsWindow& window = OpenVolume("C:\\");
  Select(IconIn(*window.ScrollBox1, "a.txt"));
  Select(IconIn(*window.ScrollBox1, "b.txt"));
  Activate(window);
  AnswerNextQuestion("first.txt");
  // The second question is cancelled, so only a.txt is renamed and b.txt keeps its name and
  // contents.
  AnswerNextQuestion("");
  menu->Rename1->Click();
  EXPECT_THAT(Questions, ElementsAre("Enter a new name for 'a.txt' .",
                                     "Enter a new name for 'b.txt' ."));
  EXPECT_EQ(ReadHost(Host("c/first.txt")), "A");
  EXPECT_EQ(ReadHost(Host("c/b.txt")), "B");
}

TEST_F(ScreenCommandsTest, RenameOnTheScreenSetsVolumeLabels) {
  Select(&Volume("D:\\"));
  Activate(*ksScreen);
  AnswerNextQuestion("Stick");
  menu->Rename1->Click();
  EXPECT_THAT(Questions, ElementsAre("Enter a new name for '' ."));
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "Stick");
}

TEST_F(ScreenCommandsTest, InformationShowsTheLastSelectedIconButNoVolume) {
  MakeFile("c/a.txt");
  MakeFile("c/b.txt");
  Select(&Volume("C:\\"));
  Activate(*ksScreen);
  menu->Information1->Click();
  app->ProcessMessages();
  EXPECT_TRUE(Shown<TInformation>().empty()) << "a volume has no Information dialog";

  TKsWindow& window = OpenVolume("C:\\");
  Activate(window);
  menu->Information1->Click();
  app->ProcessMessages();
  EXPECT_TRUE(Shown<TInformation>().empty()) << "nothing is selected in the active window";

  Select(IconIn(*window.ScrollBox1, "a.txt"));
  Select(IconIn(*window.ScrollBox1, "b.txt"));
  menu->Information1->Click();
  app->ProcessMessages();
  const std::vector<TInformation*> shown = Shown<TInformation>();
  ASSERT_EQ(shown.size(), 1u);
  // Of the two selected icons the last one, b.txt, is shown; the caption only has to start with
  // that name.
  EXPECT_EQ(shown[0]->filename->Caption().rfind("b.txt", 0), 0u) << shown[0]->filename->Caption();
  EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0]);
}

TEST_F(ScreenCommandsTest, ResetKSRebuildsOnceItsHandlingHasReturned) {
  // The desktop serving requests: a rebuild frees every form, this menu included.
  int rebuilds = 0;
  // Answers only the rebuild message, returning 1 after rebuilding and 0 for any other.
  platform::DesktopServer server([&](std::uint32_t message) -> std::int64_t {
    if (message != platform::kDesktopRebuild) return 0;
    ++rebuilds;
    RebuildDesktop();
    return 1;
  });
  OpenVolume("C:\\");
  const tk::Ref<TKSScreen> oldScreen(ksScreen);
  menu->ResetKS1->Click();
  // The click only posts the rebuild: nothing happens and the old screen lives until messages are
  // processed, since rebuilding frees the menu whose handler is still running.
  EXPECT_EQ(rebuilds, 0);
  EXPECT_TRUE(oldScreen);
  app->ProcessMessages();
  EXPECT_EQ(rebuilds, 1);
  // The Ref turns false once the old screen is freed, and the new screen has no drawer windows
  // open.
  EXPECT_FALSE(oldScreen);
  ASSERT_NE(KSScreen, nullptr);
  EXPECT_TRUE(DrawerWindows().empty());
  EXPECT_NE(dynamic_cast<TScreenMenu*>(KSScreen->ksmenu), nullptr);
}

TEST_F(ScreenCommandsTest, ScreenFlashWaitsHalfASecondAndLeavesTheScreenAsItWas) {
  const tk::Bitmap before = screen->Compose();
  const uint64_t start = app->TickCount();
  menu->Screenflash1->Click();
  // At least 600 ms of ticks pass with one beep, and the composed screen afterwards matches the
  // one before pixel for pixel.
  EXPECT_GE(app->TickCount() - start, 600u);
  EXPECT_EQ(screen->Beeps(), 1);
  EXPECT_TRUE(kdtest::SamePicture(screen->Compose(), before));
}

TEST_F(ScreenCommandsTest, TheRecoverableAlertEndsAtAClickOrAfterFifteenSeconds) {
  uint64_t start = app->TickCount();
  menu->Recoverablealert1->Click();
  const uint64_t waited = app->TickCount() - start;
  // Without a click the alert runs past 15 seconds but ends within two 800 ms cycles after that.
  EXPECT_GT(waited, 15000u);
  EXPECT_LT(waited, 15000u + 2 * 800u);

  // The button is pressed at the alert's first idle point and released only after the command
  // returns, so it is held while the alert looks for a click.
  screen->WhenIdle([this] { screen->Press(); });
  start = app->TickCount();
  menu->Recoverablealert1->Click();
  screen->Release();
  EXPECT_LE(app->TickCount() - start, 800u) << "a click ends it after the first cycle";
}

TEST_F(ScreenCommandsTest, AboutShowsTheRequester) {
  screen->WhenIdle([this] {
    const std::vector<TSimpleRequest*> shown = Shown<TSimpleRequest>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->titlebar->Caption(), "Kestledesk Screen");
    // The body must start with the name and version followed by a blank line, and the requester
    // shows no Cancel button.
    EXPECT_EQ(shown[0]->bodytxt->Caption().rfind("Kestledesk 0.05\r\n\r\n", 0), 0u);
    EXPECT_FALSE(shown[0]->btnCancel->Visible());
    ClickOn(shown[0]->btnOk);
  });
  menu->About1->Click();
  EXPECT_TRUE(Shown<TSimpleRequest>().empty());
}

TEST_F(ScreenCommandsTest, QuitAsksAndEndsOnlyOnOK) {
  const tk::Ref<TKSScreen> alive(ksScreen);
  // Cancel comes first so the same screen can be checked still alive before OK ends the
  // application.
  for (const char* answer : {"Cancel", "OK"}) {
    SCOPED_TRACE(answer);
    screen->WhenIdle([this, answer] {
      const std::vector<TSimpleRequest*> shown = Shown<TSimpleRequest>();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]->bodytxt->Caption(), "Do you really want to quit Kestledesk?");
      ClickOn(std::string(answer) == "OK" ? shown[0]->btnOk : shown[0]->btnCancel);
    });
    menu->Quit1->Click();
    app->ProcessMessages();
    if (std::string(answer) == "Cancel") {
      EXPECT_FALSE(app->Terminated());
      EXPECT_TRUE(alive);
    }
  }
  EXPECT_TRUE(app->Terminated());
  // OK terminates the application and frees the screen, turning the Ref false.
  EXPECT_FALSE(alive);
}

}  // namespace
