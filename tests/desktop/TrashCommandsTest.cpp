// "Delete..." and "Empty Trash" of the full menu: the question, the refusals, the items and
// their info files in the freedesktop Trash, and trash-cli finding and restoring them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/commands/DeleteCommand.h"
#include "tests/support/TrashCli.h"

namespace {

using V = std::vector<std::string>;

class TrashCommandsTest : public kdtest::FullMenuFixture {
 protected:
  // Trash turns a path inside the freedesktop Trash, such as "files/a.txt" or
  // "info/Sub.trashinfo", into its host path under data/Trash. Exists takes a host path that is
  // already built.
  std::string Trash(const std::string& rest) const { return Host("data/Trash/" + rest); }
  bool Exists(const std::string& host) const { return std::filesystem::exists(host); }

};

TEST_F(TrashCommandsTest, DeleteAsksAndMovesItemsWithTheirInfoFilesButNotProtectedOnes) {
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/a.txt.~info", "COMMENT=a");
  MakeFile("c/keep.txt");
  MakeFile("c/keep.txt.~info", "DELETABLE=0");
  MakeDir("c/Sub/inner");
  TKsWindow& window = OpenActive("C:\\");
  // The same three icons are selected before each Delete click, so the cancelled run and the
  // confirmed run see the same selection and ask the same question.
  const auto selectAll = [&] {
    for (const char* name : {"a.txt", "keep.txt", "Sub\\"}) Select(IconIn(*window.ScrollBox1, name));
  };

  selectAll();
  // The requester is answered with Cancel, so this first click must leave every file in place.
  AnswerRequest(false);
  menu->Delete1->Click();
  EXPECT_TRUE(Exists(Host("c/a.txt"))) << "Cancel deletes nothing";

  selectAll();
  AnswerRequest(true);
  menu->Delete1->Click();
  const std::string question =
      "Delete: Delete 2 items: 'Sub' and 'a.txt'? They go to the Trash.\r\n'keep.txt' is protected from deletion and stays.";
  // Requests holds the question twice, once for the cancelled run and once for the confirmed run.
  // 'Sub' is named before 'a.txt' although it was selected last. The protected item gets its own
  // line after a CRLF.
  EXPECT_EQ(Requests, (V{question, question}));
  // The info file goes into files/ beside its item under the same name. The drawer goes whole,
  // with its inner drawer.
  for (const char* gone : {"c/a.txt", "c/a.txt.~info", "c/Sub"}) EXPECT_FALSE(Exists(Host(gone))) << gone;
  EXPECT_TRUE(Exists(Host("c/keep.txt")));
  EXPECT_EQ(ReadHost(Trash("files/a.txt")), "alpha");
  EXPECT_EQ(ReadHost(Trash("files/a.txt.~info")), "COMMENT=a");
  EXPECT_TRUE(Exists(Trash("files/Sub/inner")));
  // The drawer's entry in info/ is its name plus ".trashinfo".
  EXPECT_TRUE(Exists(Trash("info/Sub.trashinfo")));
  // The open window drops the deleted icons without an Update.
  EXPECT_EQ(Captions(*window.ScrollBox1), V{"keep.txt"}) << "the window follows";

  // Nothing left to delete: the refusal alone, with one button.
  Requests.clear();
  // Only the protected file is selected. Although OK is ready, there is no question to answer, so
  // the requester carries the refusal alone.
  Select(IconIn(*window.ScrollBox1, "keep.txt"));
  AnswerRequest(true);
  menu->Delete1->Click();
  EXPECT_EQ(Requests, V{"Delete: 'keep.txt' is protected from deletion and stays."});
  EXPECT_TRUE(Exists(Host("c/keep.txt")));
}

// One item is named outright. Two items are both named. With more, the first two are named and the
// rest counted: five names give 'a', 'b' and 5 - 2 = 3 more.
TEST(DeleteQuestionTest, NamesOneItemOrTheCountAndTheFirstTwoNames) {
  const std::pair<V, std::string> cases[] = {
      {{"letter.txt"}, "Delete 'letter.txt'? It goes to the Trash."},
      {{"a", "Sub"}, "Delete 2 items: 'a' and 'Sub'? They go to the Trash."},
      {{"a", "b", "c"}, "Delete 3 items: 'a', 'b' and 1 more? They go to the Trash."},
      {{"a", "b", "c", "d", "e"}, "Delete 5 items: 'a', 'b' and 3 more? They go to the Trash."},
  };
  for (const auto& [names, question] : cases) EXPECT_EQ(DeleteQuestion(names), question);
}

// Leave Out puts a.txt on the screen. Deleting it there must clear it from the screen and from the
// Docs window, which is still open.
TEST_F(TrashCommandsTest, AnItemLeftOutOnTheScreenCanBeDeletedThereAndLeavesIt) {
  MakeFile("c/Docs/a.txt");
  TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  Activate(docs);
  Select(IconIn(*docs.ScrollBox1, "a.txt"));
  menu->LeaveOut1->Click();
  // Deselecting first leaves the left-out icon as the only selected icon when Delete runs on the
  // screen.
  ksScreen->DeselectAllIcons();
  Activate(*ksScreen);
  Select(IconIn(*ksScreen->ScrollBox1, "a.txt"));
  AnswerRequest(true);
  menu->Delete1->Click();
  EXPECT_EQ(Requests, V{"Delete: Delete 'a.txt'? It goes to the Trash."});
  EXPECT_TRUE(Exists(Trash("files/a.txt")));
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "Trash"}));
  EXPECT_EQ(Captions(*docs.ScrollBox1), V{}) << "its drawer window follows too";
}

// A volume selected on the screen gets only the refusal.
TEST_F(TrashCommandsTest, VolumesCannotBeDeleted) {
  Select(&Volume("C:\\"));
  Activate(*ksScreen);
  AnswerRequest(true);
  menu->Delete1->Click();
  EXPECT_EQ(Requests, V{"Delete: 'C:\\' is a volume and cannot be deleted."});
  EXPECT_TRUE(Exists(Host("c")));
  // The missing files/ directory shows that nothing reached the Trash at all.
  EXPECT_FALSE(Exists(Trash("files")));
}

// trash-cli reads the same Trash. The space in the name checks that the original path is kept as
// it is.
TEST_F(TrashCommandsTest, TrashCliListsWhatWasDeletedAndRestoresItToItsPlace) {
  ASSERT_TRUE(kdtest::HasTrashCli())
      << "trash-cli belongs to the test setup (scripts/setup.sh)";
  MakeFile("c/Docs/report 1.txt", "text");
  MakeFile("c/Docs/report 1.txt.~info", "COMMENT=r");
  TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  Activate(docs);
  Select(IconIn(*docs.ScrollBox1, "report 1.txt"));
  AnswerRequest(true);
  menu->Delete1->Click();
  ASSERT_FALSE(Exists(Host("c/Docs/report 1.txt")));

  const std::string listed = kdtest::RunInDir(Root, "trash-list");
  // Each path is searched with a leading space and a trailing newline. Without the newline, the
  // first search would also match the info file's longer path, which starts with the same text.
  EXPECT_NE(listed.find(" " + Host("c/Docs/report 1.txt") + "\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find(" " + Host("c/Docs/report 1.txt.~info") + "\n"), std::string::npos) << listed;

  // The output of TrashCliRestore is used only in the failure message.
  const std::string restored = kdtest::TrashCliRestore(Host("c/Docs/report 1.txt"));
  EXPECT_EQ(ReadHost(Host("c/Docs/report 1.txt")), "text") << restored;
}

TEST_F(TrashCommandsTest, EmptyTrashAsksThenEmptiesIt) {
  MakeFile("c/a.txt");
  TKsWindow& window = OpenActive("C:\\");
  Select(IconIn(*window.ScrollBox1, "a.txt"));
  AnswerRequest(true);
  menu->Delete1->Click();
  ASSERT_TRUE(Exists(Trash("files/a.txt")));

  // Cancel on the Empty Trash question must keep the item in files/.
  AnswerRequest(false);
  menu->EmptyTrash1->Click();
  EXPECT_TRUE(Exists(Trash("files/a.txt"))) << "Cancel keeps the Trash";
  AnswerRequest(true);
  menu->EmptyTrash1->Click();
  EXPECT_FALSE(Exists(Trash("files/a.txt")));
  // Emptying removes both the item in files/ and its entry in info/.
  EXPECT_FALSE(Exists(Trash("info/a.txt.trashinfo")));
  // The last request is checked because Requests also holds the earlier Delete question and the
  // cancelled question.
  EXPECT_EQ(Requests.back(), "Empty Trash: Empty the Trash? Everything in it is deleted for good.");
}

}  // namespace
