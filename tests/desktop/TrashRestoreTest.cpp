// "Put Away" in the trash window: items go back where they were deleted from with their info
// files, a taken name asks for another, a missing drawer is made again, and trash-cli, the
// session's other trash program, agrees with the window after each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TrashWindowFixture.h"
#include "desktop/commands/RestoreCommand.h"
#include "tests/support/TrashCli.h"

namespace {

using V = std::vector<std::string>;

class TrashRestoreTest : public kdtest::TrashWindowFixture {
 protected:
  void SetUp() override {
    TrashWindowFixture::SetUp();
    // An ASSERT in SetUp stops each test before its body runs. Every test here compares the window
    // with trash-list.
    ASSERT_TRUE(kdtest::HasTrashCli()) << "trash-cli belongs to the test setup (scripts/setup.sh)";
  }

  // The original paths trash-list names, in its order.
  V TrashCliPaths() const {
    V paths;
    // Only lines that contain " /" count. The path runs from that slash to the end of the line, so
    // absolute host paths containing spaces survive whole.
    std::istringstream lines(kdtest::RunInDir(Root, "trash-list"));
    for (std::string line; std::getline(lines, line);)
      if (const size_t path = line.find(" /"); path != std::string::npos) paths.push_back(line.substr(path + 1));
    // The paths are sorted, so comparisons do not depend on the order trash-list prints.
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  void PutAway(TKsWindow& trash, const V& captions) {
    for (const std::string& caption : captions) Select(IconIn(*trash.ScrollBox1, caption));
    // The trash window is activated after the rows are selected, so Put Away acts on that window's
    // selection.
    Activate(trash);
    menu->PutAway1->Click();
    app->ProcessMessages();
  }
};

TEST_F(TrashRestoreTest, ItemsGoBackWithTheirInfoFilesAndATakenNameAsksForAnother) {
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/a.txt.~info", "COMMENT=a");
  MakeFile("c/b.txt", "beta");
  MakeFile("c/Docs/c.txt", "gamma");
  TKsWindow& c = OpenActive("C:\\");
  Delete(c, {"a.txt", "b.txt", "Docs\\"});
  TKsWindow& trash = OpenTrash();
  EXPECT_EQ(RowTexts(*trash.ScrollBox1),
            (V{"Docs = Docs\\ from C:\\", "a.txt = a.txt from C:\\", "b.txt = b.txt from C:\\"}))
      << "the info file deleted with a.txt has no row of its own";
  EXPECT_EQ(TrashCliPaths(), (V{Host("c/Docs"), Host("c/a.txt"), Host("c/a.txt.~info"), Host("c/b.txt")}));

  MakeFile("c/b.txt", "new beta");
  // The queued answer is used when Put Away finds b.txt taken by the new file. Proposed records
  // the name that was offered, b.txt.
  AnswerQuestion("b (old).txt");
  PutAway(trash, {"a.txt", "b.txt"});
  EXPECT_EQ(Proposed, V{"b.txt"});
  EXPECT_EQ(ReadHost(Host("c/a.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("c/a.txt.~info")), "COMMENT=a");
  EXPECT_EQ(ReadHost(Host("c/b.txt")), "new beta") << "nothing is overwritten";
  // The old b.txt comes back under the name that was answered, and the new file stays untouched.
  EXPECT_EQ(ReadHost(Host("c/b (old).txt")), "beta");
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), V{"Docs = Docs\\ from C:\\"});
  // trash-cli agrees that only Docs is left.
  EXPECT_EQ(TrashCliPaths(), V{Host("c/Docs")});
  EXPECT_NE(IconIn(*c.ScrollBox1, "b (old).txt"), nullptr) << "the drawer's window comes in line";
  EXPECT_NE(IconIn(*c.ScrollBox1, "a.txt"), nullptr);
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(TrashRestoreTest, AnItemTrashedByAnotherProgramGoesBackIntoItsDrawerMadeAgain) {
  MakeFile("c/Gone/x.txt", "ex");
  kdtest::RunInDir(Root, "trash-put '" + Host("c/Gone/x.txt") + "'");
  // std::filesystem::remove deletes only an empty directory. Gone is empty here because trash-put
  // took x.txt out of it.
  std::filesystem::remove(Host("c/Gone"));
  ASSERT_EQ(TrashCliPaths(), V{Host("c/Gone/x.txt")});
  TKsWindow& trash = OpenTrash();
  // Put Away makes c/Gone again before putting the file back.
  PutAway(trash, {"x.txt"});
  EXPECT_EQ(ReadHost(Host("c/Gone/x.txt")), "ex");
  EXPECT_TRUE(TrashCliPaths().empty());
  EXPECT_TRUE(std::filesystem::is_empty(Host("data/Trash/info"))) << "the trash forgets it";
  EXPECT_TRUE(RowTexts(*trash.ScrollBox1).empty());
}

TEST_F(TrashRestoreTest, ATrashOnNoDriveGivesItsItemsBackAndSaysWhenOneIsGone) {
  // The home trash outside every drive, as where the drives map only some folders of the home.
  FTrashDrive.emplace("KESTLEDESK_DRIVES", "C=" + Root + "/c;D=" + Root + "/d");
  platform::ReloadDriveMap();
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/b.txt", "beta");
  TKsWindow& c = OpenActive("C:\\");
  Delete(c, {"a.txt", "b.txt"});
  TKsWindow& trash = OpenTrash();
  PutAway(trash, {"a.txt"});
  EXPECT_EQ(ReadHost(Host("c/a.txt")), "alpha");
  EXPECT_EQ(TrashCliPaths(), V{Host("c/b.txt")});

  // Another program empties the trash meanwhile: the row's item is gone, and the user is told.
  TAPanel* row = IconIn(*trash.ScrollBox1, "b.txt");
  ASSERT_NE(row, nullptr);
  kdtest::RunInDir(Root, "trash-empty");
  // The message comes out of the menu click as a std::runtime_error through PutAway. If the click
  // returns normally, the test fails.
  try {
    PutAway(trash, {"b.txt"});
    ADD_FAILURE() << "nothing was said";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "'b.txt' is no longer in the Trash.");
  }
  // Once messages are processed, the vanished item's row is gone too.
  app->ProcessMessages();
  EXPECT_TRUE(RowTexts(*trash.ScrollBox1).empty());
}

TEST_F(TrashRestoreTest, CancelOnATakenNameLeavesTheItemInTheTrash) {
  MakeFile("c/a.txt", "old");
  TKsWindow& c = OpenActive("C:\\");
  Delete(c, {"a.txt"});
  MakeFile("c/a.txt", "new");
  TKsWindow& trash = OpenTrash();
  // An empty answer with Cancel refuses the offered name, so the item stays in the trash and its
  // row remains.
  AnswerQuestion("", true);
  PutAway(trash, {"a.txt"});
  EXPECT_EQ(ReadHost(Host("c/a.txt")), "new");
  EXPECT_EQ(TrashCliPaths(), V{Host("c/a.txt")});
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), V{"a.txt = a.txt from C:\\"});
  // TakenNameText builds the prompt from the name and the drawer.
  EXPECT_EQ(TakenNameText("a.txt", "C:\\"), "'a.txt' is taken in C:\\. Enter another name.");
}

TEST_F(TrashRestoreTest, AShiftedDropOfARowCopiesTheItemOutAndLeavesItInTheTrash) {
  MakeFile("c/a.txt", "alpha");
  TKsWindow& c = OpenActive("C:\\");
  Delete(c, {"a.txt"});
  TKsWindow& d = OpenVolume("D:\\");
  TKsWindow& trash = OpenTrash();
  trash.SetBounds(200, 50, 400, 200);
  d.SetBounds(200, 300, 400, 200);
  app->ProcessMessages();
  screen->KeyDown(tk::VK_SHIFT);
  DropOn(IconIn(*trash.ScrollBox1, "a.txt"), *d.ScrollBox1, {300, 100});
  screen->KeyUp(tk::VK_SHIFT);
  app->ProcessMessages();
  EXPECT_EQ(ReadHost(Host("d/a.txt")), "alpha");
  EXPECT_EQ(TrashCliPaths(), V{Host("c/a.txt")}) << "only Put Away takes an item out of the trash";
}

TEST_F(TrashRestoreTest, EntriesThatNameNoPlaceToTrustStayAndAreToldInOneMessage) {
  // plant writes an item and a .trashinfo entry whose Path line is given as it stands.
  const auto plant = [this](const std::string& name, const std::string& path) {
    MakeFile("data/Trash/files/" + name, "planted");
    MakeFile("data/Trash/info/" + name + ".trashinfo",
             "[Trash Info]\nPath=" + path + "\nDeletionDate=2026-12-17T00:16:34\n");
  };
  plant("up.txt", "../c/up.txt");
  plant("encoded.txt", "%2E%2E/c/encoded.txt");
  plant("fine.txt", Host("c/fine.txt"));
  TKsWindow& trash = OpenTrash();
  // The two planted paths that cannot be placed show "unknown" where a drive would stand. fine.txt
  // shows C:\.
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), (V{"encoded.txt = encoded.txt from unknown",
                                           "fine.txt = fine.txt from C:\\", "up.txt = up.txt from unknown"}));
  // The menu command raises its message to the loop, which shows it in the error box.
  std::string told;
  try {
    // fine.txt still goes back. The two refusals are gathered into one exception after the
    // command.
    PutAway(trash, {"up.txt", "encoded.txt", "fine.txt"});
  } catch (const std::runtime_error& e) {
    told = e.what();
  }
  app->ProcessMessages();
  EXPECT_EQ(ReadHost(Host("c/fine.txt")), "planted");
  EXPECT_FALSE(std::filesystem::exists(Host("c/up.txt")));
  EXPECT_FALSE(std::filesystem::exists(Host("c/encoded.txt")));
  // The first line names encoded.txt, whose percent-encoded path counts as one through "." or
  // "..". The second line counts the other refused item.
  EXPECT_EQ(told, "Cannot put 'encoded.txt' back: its trash entry names a path through \".\" or \"..\".\n"
                  "1 more item could not be put back either.");
  // Refused entries keep their rows, and fine.txt's row is gone.
  EXPECT_EQ(RowTexts(*trash.ScrollBox1),
            (V{"encoded.txt = encoded.txt from unknown", "up.txt = up.txt from unknown"}));
}

}  // namespace
