// "Open With..." under MENU=FULL: the requester lists what gio lists for the file's type, the
// default first; the chosen application opens the file; "Always use" makes it the default as
// xdg-mime reads it; "Other command..." offers the "Execute a File" prompt; Cancel opens nothing.

#include "desktop/commands/OpenWithCommand.h"

#include "desktop/dialogs/OpenWith.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SystemOpenFixture.h"
#include "desktop/info/Info.h"

namespace {

using ::testing::ElementsAre;
using kdtest::XdgAppsTree;

// The default and then the registered applications "gio mime TYPE" names, without the default's
// second mention.
std::vector<std::string> GioApplications(const std::string& type) {
  // The type is put in single quotes inside a shell command, and stderr is merged into the output,
  // so gio's complaints land in the parsed text instead of on the console.
  std::istringstream lines(XdgAppsTree::Output("gio mime '" + type + "' 2>&1"));
  std::vector<std::string> ids;
  bool registered = false;
  for (std::string line; std::getline(lines, line);) {
    // The default's id is the last space-separated word of its line: a line ending "...
    // kd-editor.desktop" gives "kd-editor.desktop", which therefore always comes first in ids.
    if (line.starts_with("Default application for")) ids.push_back(line.substr(line.rfind(' ') + 1));
    // Only tab-indented lines between the "Registered applications" heading and the "Recommended
    // applications" heading are taken, so recommended ones are not listed twice.
    if (line.starts_with("Registered applications")) registered = true;
    if (line.starts_with("Recommended applications")) registered = false;
    // A registered entry equal to the default is skipped, so the default is listed once and the
    // list can be compared with the requester's rows one to one.
    if (registered && line.starts_with("\t") && line.substr(1) != ids.front()) ids.push_back(line.substr(1));
  }
  return ids;
}

class OpenWithTest : public kdtest::SystemOpenFixture {
 protected:
  void TearDown() override {
    // A choice made with "Always use" is written to the user's mimeapps.list; removing it keeps
    // that default from changing what gio and xdg-mime report in the next test.
    std::filesystem::remove(XdgAppsTree::Get().UserConfig() + "/mimeapps.list");
    SystemOpenFixture::TearDown();
  }

  // Opens the requester for the file and lets answer act on it once it shows; the rows it
  // listed are kept.
  void OpenWith(const std::string& path, std::function<void(TOpenWith&)> answer) {
    // Cleared first, so a requester that never shows leaves Rows empty rather than holding the
    // previous call's rows.
    Rows.clear();
    // Queued before the command runs, so it is in place once the requester is up; every form is
    // checked and answer acts on each visible TOpenWith.
    screen->WhenIdle([this, answer] {
      for (tk::Form* form : app->Forms()) {
        auto* request = dynamic_cast<TOpenWith*>(form);
        if (request == nullptr || !request->Visible()) continue;
        Rows = request->apps->Items().Lines();
        // AlwaysText stays "" when the "Always use" label is hidden, so a test can tell a hidden
        // label from one with a different caption.
        AlwaysText = request->lblAlways->Visible() ? request->lblAlways->Caption() : "";
        answer(*request);
      }
    });
    OpenWithApplication(path);
    // Lets the work the answer started, such as launching the chosen application, run before the
    // test checks the results.
    app->ProcessMessages();
  }

  void Press(const tk::Control* c) {
    // Clicks 8 pixels in from the control's top-left corner, in screen coordinates, so the press
    // goes through the screen's pointer handling like a user's click.
    const tk::Point p = c->ClientToScreen({8, 8});
    screen->Click(p.X, p.Y);
  }

  std::vector<std::string> Rows;
  std::string AlwaysText;
};

TEST_F(OpenWithTest, ListsWhatGioListsAndOpensTheChosenApplication) {
  MakeFile("c/Docs/memo.txt", "Dear Ann,\n");
  WriteSwitches("MENU=FULL\n");
  StartDesktop();
  // Checks the fixture's registrations first, so a failure here points at the test machine and not
  // at the requester.
  EXPECT_THAT(GioApplications("text/plain"), ElementsAre("kd-editor.desktop", "kd-notepad.desktop"));
  // Clears earlier launches, so Record below shows only what this choice started.
  ForgetRecord("kd-notepad");
  OpenWith("C:\\Docs\\memo.txt", [this](TOpenWith& request) {
    request.apps->SetItemIndex(1);
    Press(request.btnOk);
  });
  // Rows carry the ids without ".desktop", in gio's order, and end with "Other command...".
  EXPECT_THAT(Rows, ElementsAre("kd-editor", "kd-notepad", "Other command..."));
  EXPECT_EQ(AlwaysText, "Always use for text/plain");
  EXPECT_THAT(Record("kd-notepad"), ElementsAre(Host("c/Docs/memo.txt")));
  EXPECT_FALSE(Recorded("kd-editor"));
  EXPECT_THAT(Errors, ElementsAre());
}

TEST_F(OpenWithTest, AlwaysUseMakesTheChoiceTheDefaultThatXdgMimeReads) {
  MakeFile("c/Docs/anim.gif", "GIF89a\x01\x00\x01\x00");
  WriteSwitches("MENU=FULL\n");
  StartDesktop();
  const std::vector<std::string> before = GioApplications("image/gif");
  ASSERT_EQ(before.size(), 2u);
  ForgetRecord("kd-animator");
  ForgetRecord("kd-gallery");
  OpenWith("C:\\Docs\\anim.gif", [this](TOpenWith& request) {
    request.apps->SetItemIndex(1);
    // The "always" box is pressed before OK, so the choice is stored as the default for image/gif
    // as well as launched.
    Press(request.always);
    Press(request.btnOk);
  });
  // The default comes first, the other by name.
  ASSERT_EQ(Rows.size(), 3u);
  // Row 0 plus ".desktop" must equal gio's default as it stood before the choice.
  EXPECT_EQ(Rows[0] + ".desktop", before[0]);
  const std::string chosen = before[1];
  // The record's name is the id without ".desktop": for example "kd-gallery.desktop" gives
  // "kd-gallery".
  const std::string record = chosen.substr(0, chosen.rfind(".desktop"));
  EXPECT_THAT(Record(record), ElementsAre(Host("c/Docs/anim.gif")));
  // xdg-mime prints the default followed by a newline, so the expected text ends with "\n".
  EXPECT_EQ(XdgAppsTree::Output("xdg-mime query default image/gif"), chosen + "\n");
  EXPECT_EQ(GioApplications("image/gif").front(), chosen);
  EXPECT_THAT(Errors, ElementsAre());
}

TEST_F(OpenWithTest, OtherCommandOffersThePromptAndCancelOpensNothing) {
  MakeFile("c/Docs/memo.txt", "x");
  WriteSwitches("MENU=FULL\n");
  StartDesktop();
  ForgetRecord("kd-editor");
  // Cancel is pressed first, and no "Execute a File" prompt may result.
  OpenWith("C:\\Docs\\memo.txt", [this](TOpenWith& request) { Press(request.btnCancel); });
  EXPECT_TRUE(Prompts().empty());
  OpenWith("C:\\Docs\\memo.txt", [this](TOpenWith& request) {
    // The last row is "Other command...", whatever number of applications precede it.
    request.apps->SetItemIndex(request.apps->Items().Count() - 1);
    Press(request.btnOk);
  });
  ASSERT_EQ(Prompts().size(), 1u);
  // The prompt comes with the file's drive path already filled in.
  EXPECT_EQ(Prompts()[0]->cmdline->Text(), "C:\\Docs\\memo.txt");
  EXPECT_FALSE(Recorded("kd-editor"));
}

TEST_F(OpenWithTest, AFileOfATypeWithoutApplicationsOffersOnlyACommand) {
  // The bytes and the unknown extension leave the file typed as application/octet-stream, for
  // which nothing is registered.
  MakeFile("c/Docs/blob.kdunknown", std::string("\x01\x02\x00\xff", 4));
  StartDesktop();
  OpenWith("C:\\Docs\\blob.kdunknown", [this](TOpenWith& request) { Press(request.btnCancel); });
  EXPECT_THAT(Rows, ElementsAre("Other command..."));
  EXPECT_EQ(AlwaysText, "Always use for application/octet-stream");
}

}  // namespace
