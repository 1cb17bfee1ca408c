// "Rename...": the question per selected icon, files and drawers renamed without clobbering
// with their info files, names that would leave the directory, and volume labels.

#include "desktop/commands/RenameCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DesktopMachine.h"
#include "desktop/base/AnswerGrace.h"
#include "desktop/dialogs/execute1.h"
#include "platform/DirListing.h"
#include "platform/HeldVolumes.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace {

// One recorded prompt: Label is the dialog's Label2 caption, Line its Label1 caption, Title its
// title bar, and Text what the edit field held before any key, the name offered.
struct Question {
  std::string Label, Line, Title, Text;
};

// Each test places icon panels on its own form, queues one Answer per expected prompt, calls
// RenameIcons, then compares the recorded prompts and the host directory with what should result.
class RenameCommandTest : public kdtest::DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    area = app->CreateForm<tk::Form>();
    area->SetBounds(500, 300, 400, 300);
    area->Show();
  }

  // The left edge grows by 60 pixels for each control the area already holds, so icons lie left to
  // right in creation order; IconDir is where the caption is looked up, and the volume tests pass
  // an empty one.
  TAPanel* Icon(const std::string& caption, bool selected, const std::string& dir = "C:\\Docs") {
    auto* icon = tk::New<TAPanel>(area);
    icon->SetParent(area);
    icon->SetBounds(10 + 60 * static_cast<int>(area->ControlCount()), 10, 40, 40);
    icon->IsIcon = true;
    icon->SetCaption(caption);
    icon->IconDir = dir;
    icon->Selected = selected;
    return icon;
  }

  // Answers the next question by typing text and Enter, or by "Cancel" when cancel is set;
  // records what was asked.
  void Answer(const std::string& text, bool cancel = false) {
    // The answer runs when the screen is next idle, which is while the command's question waits,
    // so it must be queued before the call that asks; two calls answer two questions in turn.
    screen->WhenIdle([this, text, cancel] {
      TfrmReadStr* d = nullptr;
      for (tk::Form* form : app->Forms())
        if (auto* candidate = dynamic_cast<TfrmReadStr*>(form); candidate && candidate->Visible())
          d = candidate;
      ASSERT_NE(d, nullptr);
      // Captured before any key is pressed, so Text holds what the dialog offered rather than the
      // answer.
      asked.push_back({d->Label2->Caption(), d->Label1->Caption(), d->titlebar->Caption(),
                       d->cmdline->Text()});
      if (cancel) {
        // Cancel is a click 5 pixels into APanel8, converted to screen coordinates because the
        // screen clicks at absolute positions.
        const tk::Point p = d->APanel8->ClientToScreen({5, 5});
        screen->Click(p.X, p.Y);
        return;
      }
      if (text.empty())
        screen->PressKey(tk::VK_DELETE);
      else
        screen->Type(text);
      screen->PressKey(tk::VK_RETURN);
    });
  }

  // The names directly inside a host directory as a set, so comparisons ignore listing order; a
  // missing directory makes directory_iterator throw.
  std::set<std::string> Entries(const std::string& relative) const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host(relative)))
      names.insert(e.path().filename().string());
    return names;
  }

  tk::Form* area = nullptr;
  std::vector<Question> asked;
};

TEST_F(RenameCommandTest, TwoSelectedIconsAreAskedForInIconOrder) {
  MakeFile("c/Docs/a.txt", "alpha");
  MakeFile("c/Docs/a.txt.~info", "COMMENT=mine");
  MakeFile("c/Docs/c.txt");
  MakeDir("c/Docs/Sub");
  MakeFile("c/Docs/Sub.~info", "COMMENT=drawer");
  TAPanel* a = Icon("a.txt", true);
  Icon("c.txt", false);
  TAPanel* sub = Icon("Sub\\", true);
  auto* plain = tk::New<TAPanel>(area);
  plain->SetParent(area);
  plain->Selected = true;  // no icon
  // The plain panel is selected but not an icon, and c.txt is an icon but not selected, so only a
  // and sub are returned, in the order they were placed.
  const std::vector<TAPanel*> selected = SelectedIconPanels(*area);
  ASSERT_EQ(selected, (std::vector<TAPanel*>{a, sub}));

  Answer("x.txt");
  Answer("Folder\\");
  RenameIcons(selected, TRenameKind::FilesAndDrawers);

  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Label, "New Name");
  EXPECT_EQ(asked[0].Line, "Enter a new name for 'a.txt' .");
  EXPECT_EQ(asked[0].Title, "Rename");
  EXPECT_EQ(asked[0].Text, "a.txt");
  EXPECT_EQ(asked[1].Line, "Enter a new name for 'Sub' .");
  EXPECT_EQ(asked[1].Text, "Sub");
  // Each item's .~info file moves with it under the new name, its contents unchanged.
  EXPECT_EQ(Entries("c/Docs"), (std::set<std::string>{"x.txt", "x.txt.~info", "c.txt", "Folder",
                                                      "Folder.~info"}));
  EXPECT_EQ(ReadHost(Host("c/Docs/x.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("c/Docs/x.txt.~info")), "COMMENT=mine");
  EXPECT_EQ(ReadHost(Host("c/Docs/Folder.~info")), "COMMENT=drawer");
  // The icons keep their names until their window is filled again.
  EXPECT_EQ(a->Caption(), "a.txt");
  EXPECT_EQ(sub->Caption(), "Sub\\");
}

TEST_F(RenameCommandTest, AnswersThatChangeNothing) {
  struct Case {
    std::string Name;
    std::string Typed;
    bool Cancel;
  };
  // Each case must leave every file where it was: Cancel, the old name, b.txt which is taken, and
  // names that climb to the parent, enter Sub through either separator, name the directory itself,
  // or are empty.
  for (const Case& c : std::vector<Case>{{"cancel", "ignored.txt", true},
                                         {"same name", "a.txt", false},
                                         {"name in use", "b.txt", false},
                                         {"parent", "..\\up.txt", false},
                                         {"slash", "Sub/x.txt", false},
                                         {"backslash", "Sub\\x.txt", false},
                                         {"dot", ".", false},
                                         {"empty", "", false}}) {
    SCOPED_TRACE(c.Name);
    MakeFile("c/Docs/a.txt", "alpha");
    MakeFile("c/Docs/a.txt.~info", "COMMENT=a");
    MakeFile("c/Docs/b.txt", "beta");
    MakeDir("c/Docs/Sub");
    const std::set<std::string> before = Entries("c/Docs");
    Answer(c.Typed, c.Cancel);
    RenameIcons({Icon("a.txt", true)}, TRenameKind::FilesAndDrawers);
    EXPECT_EQ(Entries("c/Docs"), before);
    // An empty Sub and a c holding only Docs show that no name escaped into the subdirectory or
    // the parent.
    EXPECT_EQ(Entries("c/Docs/Sub"), std::set<std::string>{});
    EXPECT_EQ(Entries("c"), std::set<std::string>{"Docs"});
    EXPECT_EQ(ReadHost(Host("c/Docs/a.txt")), "alpha");
    EXPECT_EQ(ReadHost(Host("c/Docs/b.txt")), "beta");
  }
}

TEST_F(RenameCommandTest, InfoFileGoesAlongOnlyWhenTheNewNameHasNone) {
  // The suffix keeps its spelling on disk.
  MakeFile("c/Docs/a.txt", "alpha");
  MakeFile("c/Docs/a.txt.~INFO", "COMMENT=a");
  Answer("x.txt");
  RenameIcons({Icon("a.txt", true, "C:\\Docs\\")}, TRenameKind::FilesAndDrawers);
  EXPECT_EQ(Entries("c/Docs"), (std::set<std::string>{"x.txt", "x.txt.~INFO"}));

  // An info file left by an earlier item of the new name is not replaced.
  MakeFile("c/Docs/b.txt", "beta");
  MakeFile("c/Docs/b.txt.~info", "COMMENT=b");
  // The new name's info file is matched regardless of case, so y.txt.~Info blocks the move: b.txt
  // becomes y.txt while b.txt.~info stays under its old name.
  MakeFile("c/Docs/y.txt.~Info", "COMMENT=old y");
  Answer("y.txt");
  RenameIcons({Icon("b.txt", true)}, TRenameKind::FilesAndDrawers);
  EXPECT_EQ(Entries("c/Docs"), (std::set<std::string>{"x.txt", "x.txt.~INFO", "y.txt",
                                                      "b.txt.~info", "y.txt.~Info"}));
  EXPECT_EQ(ReadHost(Host("c/Docs/y.txt.~Info")), "COMMENT=old y");
}

TEST_F(RenameCommandTest, VolumesGetTheAnswerAsTheirLabel) {
  ASSERT_TRUE(platform::SetVolumeLabel("D:\\", "Data"));
  Answer("Work");
  Answer("", true);
  RenameIcons({Icon("C:\\", true, ""), Icon("D:\\", true, "")}, TRenameKind::Volumes);
  ASSERT_EQ(asked.size(), 2u);
  // A volume without a label is offered with an empty name.
  EXPECT_EQ(asked[0].Line, "Enter a new name for '' .");
  EXPECT_EQ(asked[0].Text, "");
  EXPECT_EQ(asked[1].Line, "Enter a new name for 'Data' .");
  EXPECT_EQ(asked[1].Text, "Data");
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "Work");
  EXPECT_EQ(platform::GetVolumeLabel("D:\\"), "Data");
  // The current directory is left on the last volume handled, D:\, even though its question was
  // cancelled.
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\");
}

TEST_F(RenameCommandTest, VolumeThatCannotBeEnteredStopsTheCommand) {
  // No question is waited for: the loop would stall if one were asked.
  EXPECT_THROW(
      RenameIcons({Icon("Q:\\", true, ""), Icon("C:\\", true, "")}, TRenameKind::Volumes),
      platform::EInOutError);
  EXPECT_TRUE(asked.empty());
}

TEST_F(RenameCommandTest, VolumeThatDoesNotAnswerStopsTheCommandWithoutWaiting) {
  // Held calls never answer; this is how long the command waits before it says so.
  AnswerGraceMs = 300;
  platform::HoldVolume(Host("c"));
  try {
    RenameIcons({Icon("C:\\", true, "")}, TRenameKind::Volumes);
    ADD_FAILURE() << "no error for a volume that does not answer";
  } catch (const platform::EInOutError& e) {
    // The message names the volume as the desktop spells it, not by its host path.
    EXPECT_STREQ(e.what(), "C:\\ does not answer");
  }
  platform::ReleaseVolume(Host("c"));
  EXPECT_TRUE(asked.empty());
}

}  // namespace
