// The Trash icon of the full menu: under the volumes, opening the trash as a drawer window that
// shows what was deleted by the names it had, and deleting what is dropped on it or its window.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TrashWindowFixture.h"
#include "desktop/commands/DeleteCommand.h"
#include "desktop/screen/ScreenCopy.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/ListView.h"
#include "platform/DriveMap.h"
#include "platform/Trash.h"
#include "tests/support/ScopedEnv.h"

namespace {

using V = std::vector<std::string>;

class TrashIconTest : public kdtest::TrashWindowFixture {};

TEST_F(TrashIconTest, TheTrashLiesUnderTheVolumesAndLeftOutItemsUnderIt) {
  MakeFile("c/Docs/a.txt");
  TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  Activate(docs);
  Select(IconIn(*docs.ScrollBox1, "a.txt"));
  menu->LeaveOut1->Click();
  // The screen lists the volumes first, then the Trash, then the left-out item.
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "E:\\", "Trash", "a.txt"}));
  const TAPanel& e = Volume("E:\\");
  const TAPanel& trash = TrashIcon();
  EXPECT_EQ(trash.Left(), 16);
  // Each icon sits below the one before it: previous top plus previous height, minus 4, plus 30.
  // The left-out a.txt follows the Trash in the same way.
  EXPECT_EQ(trash.Top(), e.Top() + e.Height() - 4 + 30);
  EXPECT_EQ(IconIn(*ksScreen->ScrollBox1, "a.txt")->Top(), trash.Top() + trash.Height() - 4 + 30);
  EXPECT_EQ(trash.ImagePath, BinDir() + "env\\sys\\deficons\\classic_set\\def_trash.bmp");

  // Put Away, Rename, Information and Delete leave the Trash icon alone.
  Activate(*ksScreen);
  // The Trash icon is selected again before the commands. Put Away leaves the captions unchanged.
  // Rename and Information ask for no name. Delete shows only the refusal, and nothing reaches
  // Errors.
  Select(&TrashIcon());
  menu->PutAway1->Click();
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "E:\\", "Trash", "a.txt"}));
  Select(&TrashIcon());
  menu->Rename1->Click();
  menu->Information1->Click();
  EXPECT_TRUE(Proposed.empty()) << "no name asked for";
  AnswerRequest(true);
  menu->Delete1->Click();
  EXPECT_EQ(Requests, V{"Delete: " + TrashRefusalText()});
  EXPECT_TRUE(Errors.empty());

  // With empty switches, the screen keeps only the three volumes: neither the Trash nor the
  // left-out a.txt remains.
  WriteSwitches("");
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "E:\\"})) << "only with the full menu";
}

TEST_F(TrashIconTest, TheTrashWindowShowsTheNamesTheItemsHadAndFollowsDeletions) {
  MakeFile("c/a.txt", "one");
  MakeFile("c/Docs/a.txt", "two");
  MakeDir("c/Old");
  TKsWindow& c = OpenActive("C:\\");
  Delete(c, {"a.txt", "Old\\"});
  TKsWindow& trash = OpenTrash();
  EXPECT_EQ(trash.titlebar->Caption(), "Trash");
  // RowTexts builds each row as first cell, " = ", caption, " from ", last cell. So the first cell
  // is the name the item had, the caption is its name inside the trash, and the last cell is the
  // drawer it was deleted from.
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), (V{"Old = Old\\ from C:\\", "a.txt = a.txt from C:\\"}));

  // A second "a.txt" takes another name in the trash and shows the one it had; the window
  // follows without an update.
  TKsWindow& docs = OpenDrawer(c, "Docs\\");
  Delete(docs, {"a.txt"});
  // The second a.txt is stored as a.2.txt. Its row still shows a.txt from C:\Docs, and the open
  // window picks it up without an Update.
  EXPECT_EQ(RowTexts(*trash.ScrollBox1),
            (V{"Old = Old\\ from C:\\", "a.txt = a.2.txt from C:\\Docs", "a.txt = a.txt from C:\\"}));

  // A row opens the item inside the trash.
  Activate(trash);
  // Only the row captioned "Old\" is double-clicked. The clock is moved on first, as OpenTrash
  // also does before its double click.
  for (tk::Control* ctl : trash.ScrollBox1->Controls())
    if (auto* row = dynamic_cast<TListRow*>(ctl); row != nullptr && row->Caption() == "Old\\") {
      screen->Advance(1000);
      const tk::Point at = row->ClientToScreen({5, 5});
      screen->DoubleClick(at.X, at.Y);
      app->ProcessMessages();
    }
  // The window that opens points at the item inside the trash, on the E: drive that holds it.
  EXPECT_EQ(Shown<TKsWindow>().back()->Hint, "E:\\Trash\\files\\Old");

  // Nothing is made, renamed or deleted inside the trash window.
  Activate(trash);
  // With a trash row selected, New Drawer, Rename, Delete and Copy change nothing. No name is
  // asked, Requests still holds only the two deletion questions, and a.2.txt stays where it is.
  Select(IconIn(*trash.ScrollBox1, "a.2.txt"));
  menu->NewDrawer1->Click();
  menu->Rename1->Click();
  menu->Delete1->Click();
  menu->Copy1->Click();
  EXPECT_TRUE(Proposed.empty());
  EXPECT_EQ(Requests.size(), 2u) << "only the two deletions asked";
  EXPECT_TRUE(Exists("data/Trash/files/a.2.txt"));
  // files/ holds exactly three entries: Old, a.txt and a.2.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("data/Trash/files")),
                          std::filesystem::directory_iterator()), 3);

  AnswerRequest(true);
  menu->EmptyTrash1->Click();
  // Emptying the trash clears the rows of the open trash window as well.
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), V{});
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TrashIconTest, ADropOnTheTrashDeletesAsDeleteDoes) {
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/b.txt", "beta");
  MakeFile("c/keep.txt");
  MakeFile("c/keep.txt.~info", "DELETABLE=0");
  TKsWindow& c = OpenActive("C:\\");
  c.SetBounds(300, 100, 500, 300);
  app->ProcessMessages();

  // The selection goes with the dragged icon; the protected one stays and the requester says so.
  Select(IconIn(*c.ScrollBox1, "a.txt"));
  Select(IconIn(*c.ScrollBox1, "keep.txt"));
  AnswerRequest(true);
  // With Shift held, pressing b.txt adds it to the a.txt and keep.txt selection rather than
  // replacing it. The drop therefore carries all three icons.
  screen->KeyDown(tk::VK_SHIFT);
  DropOn(IconIn(*c.ScrollBox1, "b.txt"), TrashIcon());
  screen->KeyUp(tk::VK_SHIFT);
  app->ProcessMessages();
  // The question counts only the two deletable items. The protected file's line follows after a
  // CRLF.
  EXPECT_EQ(Requests, V{"Delete: Delete 2 items: 'a.txt' and 'b.txt'? They go to the Trash.\r\n" +
                        ProtectedText("keep.txt")});
  EXPECT_FALSE(Exists("c/a.txt"));
  EXPECT_FALSE(Exists("c/b.txt"));
  EXPECT_TRUE(Exists("c/keep.txt"));
  EXPECT_EQ(ReadHost(Host("data/Trash/files/b.txt")), "beta");
  EXPECT_EQ(Captions(*c.ScrollBox1), V{"keep.txt"});

  // A volume dropped on it is refused as "Delete..." refuses it.
  Requests.clear();
  ksScreen->DeselectAllIcons();
  AnswerRequest(true);
  // The icon selection was cleared first, so only the dropped volume is involved, and it gets the
  // same refusal as from the menu.
  DropOn(&Volume("D:\\"), TrashIcon());
  EXPECT_EQ(Requests, V{"Delete: " + VolumeRefusalText("D:\\")});

  // A drop on the trash window deletes too; rows dragged inside it stay where they are.
  MakeFile("c/c.txt", "gamma");
  // c.txt is made after the window opened, so the window is refreshed before the icon can be
  // dragged.
  RefreshDrawerWindow(c);
  TKsWindow& trash = OpenTrash();
  trash.SetBounds(300, 420, 400, 200);
  app->ProcessMessages();
  Requests.clear();
  ksScreen->DeselectAllIcons();
  AnswerRequest(true);
  // The drop point lies inside the trash window's list. The list then holds a.txt, b.txt and
  // c.txt.
  DropOn(IconIn(*c.ScrollBox1, "c.txt"), *trash.ScrollBox1, {300, 150});
  EXPECT_EQ(Requests, V{"Delete: Delete 'c.txt'? It goes to the Trash."});
  EXPECT_FALSE(Exists("c/c.txt"));
  EXPECT_EQ(RowTexts(*trash.ScrollBox1).size(), 3u);
  Requests.clear();
  // A row dragged from the trash onto the Trash icon asks nothing, and its item stays in files/.
  DropOn(IconIn(*trash.ScrollBox1, "b.txt"), TrashIcon());
  EXPECT_TRUE(Requests.empty());
  EXPECT_TRUE(Exists("data/Trash/files/b.txt"));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TrashIconTest, NothingIsCopiedIntoTheTrashAndLeftOutDrawersTakeCopiesInTheirPlace) {
  MakeDir("c/Docs/Sub");
  TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  Activate(docs);
  Select(IconIn(*docs.ScrollBox1, "Sub\\"));
  menu->LeaveOut1->Click();
  TKsWindow& trash = OpenTrash();
  // An empty destination means there is no copy target. This holds for both the Trash icon and the
  // trash window.
  EXPECT_EQ(CopyDestination(*ksScreen, TrashIcon()), "");
  EXPECT_EQ(CopyDestination(*ksScreen, *trash.ScrollBox1), "");
  // A left-out drawer takes copies into its real place under C:\Docs.
  EXPECT_EQ(CopyDestination(*ksScreen, *IconIn(*ksScreen->ScrollBox1, "Sub\\")), "C:\\Docs\\Sub\\");
  EXPECT_EQ(CopyDestination(*ksScreen, Volume("D:\\")), "D:\\");
}

TEST_F(TrashIconTest, WithAutoUpdateTheTrashWindowFollowsOtherTrashPrograms) {
  // AUTOUPDATE=YES lets the open trash window notice entries that platform::MoveToTrash makes
  // behind the desktop's back.
  WriteSwitches("MENU=FULL\r\nAUTOUPDATE=YES\r\n");
  MakeFile("c/a.txt");
  MakeFile("c/b.txt");
  ASSERT_TRUE(platform::MoveToTrash(Host("c/a.txt")).Ok);
  TKsWindow& trash = OpenTrash();
  ASSERT_EQ(RowTexts(*trash.ScrollBox1).size(), 1u);
  ASSERT_TRUE(platform::MoveToTrash(Host("c/b.txt")).Ok);
  const uint64_t start = app->TickCount();
  // The loop pumps messages and moves the screen clock 10 ticks at a time. It stops when a second
  // row shows or after 2000 ticks. The check after it requires the window to catch up within 500
  // ticks.
  while (RowTexts(*trash.ScrollBox1).size() < 2 && app->TickCount() - start < 2000) {
    app->ProcessMessages();
    screen->Advance(10);
  }
  EXPECT_EQ(RowTexts(*trash.ScrollBox1), (V{"a.txt = a.txt from C:\\", "b.txt = b.txt from C:\\"}));
  EXPECT_LE(app->TickCount() - start, 500u);
}

TEST(TrashWindowTest, DeletionDatesAreWrittenAsTheInformationDialogWritesTimes) {
  // The ISO form with a 'T' becomes weekday, day/month/year and time.
  EXPECT_EQ(FormatDeletionDate("2026-12-17T00:16:34"), "Thu 17/12/2026 00:16:34");
  EXPECT_EQ(FormatDeletionDate("2024-02-29T23:59:58"), "Thu 29/02/2024 23:59:58");
  // Any text not in that form comes back unchanged, including an empty string and one with a space
  // in place of the 'T'.
  for (const char* odd : {"", "yesterday", "2026-12-17 00:16:34"}) EXPECT_EQ(FormatDeletionDate(odd), odd);
}

}  // namespace
