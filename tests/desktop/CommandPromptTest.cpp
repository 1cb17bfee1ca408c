// The one-line text dialog: the "Execute a File" prompt that starts what is typed, the modal
// question of ReadString, Enter as "Ok", and the two kept apart while both are on show.

#include "desktop/dialogs/execute1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopMachine.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "platform/TextFile.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Application.h"

namespace {

// Each test gets a marker program on drive C: and a log path in the environment, so a started
// command is checked by the line it writes, not by watching processes.
class CommandPromptTest : public kdtest::DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    // The marker program appends its arguments, as one line, to a log on drive C:.
    MakeFile("c/bin/mark",
             "#!/bin/sh\n"
             "echo \"$*\" >> \"$KD_MARK_LOG\"\n");
    // The script must be executable, or starting C:\bin\mark would fail and every check that reads
    // the log would wait out its polling time and then fail.
    ASSERT_EQ(chmod(Host("c/bin/mark").c_str(), 0755), 0);
    // The fixture holds the variable for the whole test, and the script reads it to find mark.log
    // under the host root.
    FLog.emplace("KD_MARK_LOG", Host("mark.log"));
    // frmReadStr is global state that ReadString consults, so it is cleared at both ends to keep a
    // dialog from one test out of the next.
    frmReadStr = nullptr;
  }
  void TearDown() override {
    frmReadStr = nullptr;
    DesktopMachine::TearDown();
  }

  // The visible text dialogs, oldest first.
  std::vector<TfrmReadStr*> Shown() const {
    // Hidden dialogs are left out, so a dialog that ReadString hides but keeps does not count
    // here; DialogCount counts those as well.
    std::vector<TfrmReadStr*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* d = dynamic_cast<TfrmReadStr*>(form); d != nullptr && d->Visible())
        shown.push_back(d);
    return shown;
  }
  int DialogCount() const {
    // Counting hidden dialogs too is what tells a freed dialog from one that was only hidden.
    int count = 0;
    for (tk::Form* form : app->Forms()) count += dynamic_cast<TfrmReadStr*>(form) != nullptr;
    return count;
  }

  void ClickOn(const tk::Control* c) {
    // The point is the control's centre converted to screen coordinates, so the click lands on it
    // wherever the form has moved; for example, a 75×25 control is clicked at client point
    // (37,12).
    const tk::Point p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    screen->Click(p.X, p.Y);
  }

  // The lines the marker program has logged, once count lines are there (real time).
  std::vector<std::string> WaitForLog(size_t count) {
    // The marker runs as a separate process, so this polls every 10 ms for up to 1000 rounds,
    // about ten seconds of real time.
    const std::string path = Host("mark.log");
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
      // The file does not exist until the first command has run; before that, lines stays empty
      // and the loop keeps waiting.
      if (std::filesystem::exists(path)) lines = platform::ReadTextLines(path);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If fewer than count lines arrived in time, whatever was read is returned anyway, so the
    // failing comparison shows what was logged.
    return lines;
  }

 private:
  std::optional<kdtest::ScopedEnv> FLog;
};

// PromptCommand does not wait for an answer: after a single message pass the dialog is already on
// show, active, with the focus in its line.
TEST_F(CommandPromptTest, PromptShowsItsTextsAndReturnsAtOnce) {
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\Docs\\letter.txt");
  app->ProcessMessages();
  const std::vector<TfrmReadStr*> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  const TfrmReadStr& d = *shown[0];
  EXPECT_EQ(d.Label2->Caption(), "Command : ");
  EXPECT_EQ(d.Label1->Caption(), "Enter Command and its Arguments");
  EXPECT_EQ(d.titlebar->Caption(), "Execute a File");
  EXPECT_EQ(d.cmdline->Text(), "C:\\Docs\\letter.txt");
  EXPECT_TRUE(d.RunOnOk);
  EXPECT_TRUE(d.Active());
  EXPECT_TRUE(d.cmdline->Focused());
  // The frame parts tile the 402×140 dialog: the title bar runs from 0 to 378 and the 24-wide
  // APanel7 from 378 to 402 along the top, 4-wide side panels run down to 137, and a 3-high strip
  // runs from 137 to 140.
  EXPECT_EQ(d.BoundsRect(), (tk::Rect{0, 0, 402, 140}));
  EXPECT_EQ(d.titlebar->BoundsRect(), (tk::Rect{0, 0, 378, 21}));
  EXPECT_EQ(d.APanel7->BoundsRect(), (tk::Rect{378, 0, 402, 21}));
  EXPECT_EQ(d.APanel3->BoundsRect(), (tk::Rect{0, 137, 402, 140}));
  EXPECT_EQ(d.APanel1->BoundsRect(), (tk::Rect{0, 0, 4, 137}));
  EXPECT_EQ(d.APanel2->BoundsRect(), (tk::Rect{398, 0, 402, 137}));
  EXPECT_NE(app->MainForm(), &d) << "a prompt never becomes the main form";
}

TEST_F(CommandPromptTest, EnterStartsTheTypedCommandAndFreesThePrompt) {
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File", "old text");
  app->ProcessMessages();
  // The whole line is selected, so typing replaces it.
  screen->Type("C:\\bin\\mark C:\\Docs\\a.txt");
  // In a prompt, Enter runs the line, just as a click on "Ok" does.
  screen->PressKey(tk::VK_RETURN);
  app->ProcessMessages();
  // Right after Enter the prompt is only hidden; the count of all dialogs is checked after a
  // further pass.
  EXPECT_TRUE(Shown().empty());
  app->ProcessMessages();
  EXPECT_EQ(DialogCount(), 0);
  // The desktop path reaches the program as a host path, with drive C: mapped to the host's c
  // directory, so the logged argument is Host("c/Docs/a.txt").
  EXPECT_EQ(WaitForLog(1), std::vector<std::string>{Host("c/Docs/a.txt")});
}

TEST_F(CommandPromptTest, CancelStartsNothing) {
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark cancelled");
  app->ProcessMessages();
  // The click on APanel8 closes the prompt without running its line.
  ClickOn(Shown().at(0)->APanel8);
  app->ProcessMessages();
  EXPECT_TRUE(Shown().empty());
  // A second prompt that is answered shows the log holds its line alone.
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark second");
  app->ProcessMessages();
  ClickOn(Shown().at(0)->btnOk);
  app->ProcessMessages();
  // A log holding only "second" shows the cancelled prompt wrote nothing; if "cancelled" were
  // there as well, this comparison would fail.
  EXPECT_EQ(WaitForLog(1), std::vector<std::string>{"second"});
}

// Two prompts are on show at once and are answered newest first; each runs its own line, and
// answering one leaves the other's text untouched.
TEST_F(CommandPromptTest, EachPromptKeepsItsOwnCommand) {
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark first");
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark second");
  app->ProcessMessages();
  std::vector<TfrmReadStr*> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  ClickOn(shown[1]->btnOk);
  app->ProcessMessages();
  EXPECT_EQ(WaitForLog(1), std::vector<std::string>{"second"});
  shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->cmdline->Text(), "C:\\bin\\mark first");
  ClickOn(shown[0]->btnOk);
  app->ProcessMessages();
  // Log lines come in the order the buttons were clicked, not the order the prompts were made.
  EXPECT_EQ(WaitForLog(2), (std::vector<std::string>{"second", "first"}));
}

TEST_F(CommandPromptTest, ReadStringAnswersWithTheEditedText) {
  // With frmReadStr set, ReadString shows this very dialog; the idle check below confirms it is
  // the one on screen.
  frmReadStr = app->CreateForm<TfrmReadStr>();
  struct Case {
    std::string Typed;
    bool Enter;  // Enter rather than a click on "Ok"
    bool Cancel;
    bool Result;
    std::string Text;
  };
  // Enter and a click on "Ok" both return true with the typed text, and a cancel returns false
  // with the text unchanged. Typing nothing and pressing Enter returns the preset "old.txt", so
  // the preset text is put into the line, and the first case shows typing replaces it.
  for (const Case& c : std::vector<Case>{{"new.txt", true, false, true, "new.txt"},
                                         {"clicked.txt", false, false, true, "clicked.txt"},
                                         {"ignored", false, true, false, "old.txt"},
                                         {"", true, false, true, "old.txt"}}) {
    SCOPED_TRACE(c.Typed);
    // The step is queued before the call because ReadString does not return until its dialog is
    // answered; it runs once that modal loop is idle.
    screen->WhenIdle([this, &c] {
      const std::vector<TfrmReadStr*> shown = Shown();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], frmReadStr.Get());
      // A question only reports its text and never runs it, which is why mark.log is still absent
      // at the end.
      EXPECT_FALSE(shown[0]->RunOnOk);
      screen->Type(c.Typed);
      if (c.Cancel)
        ClickOn(shown[0]->APanel8);
      else if (c.Enter)
        screen->PressKey(tk::VK_RETURN);
      else
        ClickOn(shown[0]->btnOk);
    });
    // text is both the input, shown in the line, and the output that ReadString overwrites only
    // when it returns true.
    std::string text = "old.txt";
    EXPECT_EQ(ReadString("New Name", "Enter a new name for 'old.txt' .", "Rename", text), c.Result);
    EXPECT_EQ(text, c.Text);
    EXPECT_TRUE(Shown().empty());
  }
  // The command dialog is hidden, not freed, and never started anything.
  EXPECT_TRUE(frmReadStr);
  // Every case above passed through the same dialog without starting the marker.
  EXPECT_FALSE(std::filesystem::exists(Host("mark.log")));
}

// Enter ends the question rather than going into the text, so the result is "abc" with no line
// break.
TEST_F(CommandPromptTest, EnterIsNotInsertedIntoTheLine) {
  screen->WhenIdle([this] {
    screen->Type("abc");
    screen->PressKey(tk::VK_RETURN);
  });
  std::string text = "x";
  EXPECT_TRUE(ReadString("Command : ", "Enter Command and its Arguments", "Execute a File", text));
  EXPECT_EQ(text, "abc");
}

// FullMenu is a global preference read when Escape arrives; it is set before each part so that
// part sees the value it needs.
TEST_F(CommandPromptTest, WithTheFullMenuEscapeCancelsTheQuestionAndThePrompt) {
  DesktopPrefs.FullMenu = true;
  screen->WhenIdle([this] {
    screen->Type("typed");
    screen->PressKey(tk::VK_ESCAPE);
  });
  std::string text = "old.txt";
  EXPECT_FALSE(ReadString("New Name", "Enter a new name for 'old.txt' .", "Rename", text));
  EXPECT_EQ(text, "old.txt");
  EXPECT_TRUE(Shown().empty());

  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark escaped");
  app->ProcessMessages();
  // No typing comes first, so the key goes straight to the active prompt.
  screen->PressKey(tk::VK_ESCAPE);
  app->ProcessMessages();
  EXPECT_TRUE(Shown().empty());
  // Without the full menu Escape leaves the prompt standing; "Ok" then starts its command.
  DesktopPrefs.FullMenu = false;
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark kept");
  app->ProcessMessages();
  screen->PressKey(tk::VK_ESCAPE);
  app->ProcessMessages();
  // An ASSERT stops the test here, so the Shown()[0] below is never read from an empty list.
  ASSERT_EQ(Shown().size(), 1u);
  ClickOn(Shown()[0]->btnOk);
  app->ProcessMessages();
  EXPECT_EQ(WaitForLog(1), std::vector<std::string>{"kept"});
}

TEST_F(CommandPromptTest, ReadStringIsModal) {
  tk::Form* other = app->CreateForm<tk::Form>();
  // The other form is placed at 600,400, clear of the dialog at 0,0, so it sits apart from the
  // question.
  other->SetBounds(600, 400, 100, 100);
  other->Show();
  screen->WhenIdle([this, other] {
    EXPECT_FALSE(other->Enabled());
    ClickOn(Shown().at(0)->btnOk);
  });
  std::string text;
  EXPECT_TRUE(ReadString("Command : ", "Enter Command and its Arguments", "Execute a File", text));
  EXPECT_TRUE(other->Enabled());
  // Once the answer is given, the question's own dialog is freed, not just hidden as frmReadStr
  // would be.
  EXPECT_EQ(DialogCount(), 0) << "without a command dialog the question's own one is freed";
}

TEST_F(CommandPromptTest, QuestionWhilePromptIsShownUsesADialogOfItsOwn) {
  frmReadStr = app->CreateForm<TfrmReadStr>();
  // The command dialog itself is on show as a prompt would be: the question must not take it.
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\bin\\mark prompt");
  // The command dialog is moved to 500 so it does not lie over the prompt at the top-left.
  frmReadStr->SetLeft(500);
  frmReadStr->Show();
  app->ProcessMessages();
  const std::vector<TfrmReadStr*> before = Shown();
  ASSERT_EQ(before.size(), 2u);
  screen->WhenIdle([this, before] {
    const std::vector<TfrmReadStr*> shown = Shown();
    // The three dialogs are the prompt, the shown frmReadStr and a new one made for the question,
    // which as the newest comes last.
    ASSERT_EQ(shown.size(), 3u);
    TfrmReadStr* question = shown.back();
    EXPECT_NE(question, before[0]);
    EXPECT_NE(question, before[1]);
    EXPECT_EQ(question->titlebar->Caption(), "Execute a File");
    screen->Type("C:\\bin\\mark question");
    screen->PressKey(tk::VK_RETURN);
  });
  std::string text;
  EXPECT_TRUE(ReadString("Command : ", "Enter Command and its Arguments", "Execute a File", text));
  EXPECT_EQ(text, "C:\\bin\\mark question");

  // The prompt still starts its own command on "Ok".
  TfrmReadStr* prompt = nullptr;
  // The prompt is the visible dialog that is not frmReadStr, since the question's dialog has
  // already gone.
  for (TfrmReadStr* d : Shown())
    if (d != frmReadStr.Get()) prompt = d;
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->RunOnOk);
  EXPECT_EQ(prompt->cmdline->Text(), "C:\\bin\\mark prompt");
  ClickOn(prompt->btnOk);
  app->ProcessMessages();
  EXPECT_EQ(WaitForLog(1), std::vector<std::string>{"prompt"});
}

TEST_F(CommandPromptTest, MovedByItsTitleBarAndRecolouredOnActivation) {
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File", "");
  app->ProcessMessages();
  TfrmReadStr* d = Shown().at(0);
  // Only the title bar (0..378 × 0..21) answers Caption, which lets the system drag the dialog;
  // x=390 falls in APanel7 and y=30 falls below the 21-high bar.
  EXPECT_EQ(d->NCHitTest({50, 10}), tk::HitTest::Caption);
  EXPECT_EQ(d->NCHitTest({390, 10}), tk::HitTest::Client);
  EXPECT_EQ(d->NCHitTest({50, 30}), tk::HitTest::Client);
  // Dragging from (50,10) to (150,110) moves the dialog by 100 on each axis, from 0,0 to 100,100.
  screen->Drag({50, 10}, {150, 110});
  app->ProcessMessages();
  EXPECT_EQ(d->Left(), 100);
  EXPECT_EQ(d->Top(), 100);

  // Showing another form takes the activation away from the prompt, which greys its chrome; the
  // click on Label1 below makes the prompt active again.
  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(600, 400, 100, 100);
  other->Show();
  app->ProcessMessages();
  for (TAPanel* chrome : {d->titlebar, d->APanel1, d->APanel2, d->APanel3, d->APanel7})
    EXPECT_EQ(chrome->Color(), 0xAAAAAA) << chrome->Name;
  ClickOn(d->Label1);
  app->ProcessMessages();
  for (TAPanel* chrome : {d->titlebar, d->APanel1, d->APanel2, d->APanel3, d->APanel7})
    EXPECT_EQ(chrome->Color(), 0xBB8866) << chrome->Name;
}

TEST_F(CommandPromptTest, RendersForLooking) {
  // The depth gadget shows the symbol set the screen would have loaded.
  const tk::ImageList savedSymbols = MenuSymbols;
  WriteBasePath(BinDir());
  tk::ImageList gadgets;
  LoadSymbolSet(gadgets, "");
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                "C:\\Docs\\letter.txt");
  app->ProcessMessages();
  TfrmReadStr* d = Shown().at(0);
  const tk::Bitmap& picture = d->Picture();
  // Blue chrome, the grey face, the edit field's grey inside its frame.
  EXPECT_EQ(picture.Pixel(370, 10), 0xBB8866);
  EXPECT_EQ(picture.Pixel(200, 138), 0xBB8866);
  EXPECT_EQ(picture.Pixel(200, 95), 0xAAAAAA);
  EXPECT_EQ(picture.Pixel(380, 70), 0xAAAAAA);
  kdtest::SaveForLooking(picture, "prompt");
  MenuSymbols = savedSymbols;
}

}  // namespace
