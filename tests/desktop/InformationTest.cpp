/*
 * Drives the Information dialog of an icon through the headless screen as a user would, then reads
 * back the info file beside the file byte for byte. Open or ShowInformation builds a dialog for a
 * selected icon panel, and clicks, typed text and keys change its fields. The tests check what the
 * dialog shows for each kind of icon and info file, and that only OK writes, while Cancel, the
 * close gadget and Escape write nothing. They also cover how Enter and Escape behave with and
 * without the full menu, and how read and write errors are reported. A tk::Ref shows whether a
 * dialog freed itself after closing, and errors collects whatever reached the application's
 * exception handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/info/FileInfo.h"
#include "desktop/info/InfoFile.h"
#include "lookkit/LookColors.h"
#include "lookkit/SymbolSets.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/desktop/InformationFixture.h"

namespace {

using testing::HasSubstr;

// Expected states of the three check boxes that become SCRIPT, EXECUTABLE and DELETABLE, in that
// order.
struct Flags {
  bool Script, Executable, Deletable;
};

// Checks each box separately, so a failure names the flag that differs.
void ExpectFlags(TInformation& d, Flags f) {
  EXPECT_EQ(IsChecked(*d.script), f.Script);
  EXPECT_EQ(IsChecked(*d.executable), f.Executable);
  EXPECT_EQ(IsChecked(*d.deletable), f.Deletable);
}

// Without an info file and without the full menu, deletable starts unchecked. OK then writes only
// the three flags, because empty comment and default tool values add no lines.
TEST_F(InformationTest, FileWithoutInfoFileShowsEmptyFieldsAndOkWritesTheThreeFlags) {
  TInformation* d = Open("letter.txt");
  ASSERT_NE(d, nullptr);
  // Held as a Ref so the test can see the dialog free itself on OK; d is not used after that
  // click.
  const tk::Ref<TInformation> dialog(d);
  EXPECT_TRUE(d->Visible());
  EXPECT_EQ(d->titlebar->Caption(), "C:\\Docs");
  EXPECT_EQ(d->filename->Caption(), "letter.txt (PROJECT)");
  EXPECT_EQ(d->FFilePath, "C:\\Docs\\letter.txt");
  EXPECT_EQ(d->Comment->Text(), "");
  EXPECT_EQ(d->DefaultTool->Text(), "");
  EXPECT_EQ(d->tooltypes->Items().Count(), 0);
  ExpectFlags(*d, {false, false, false});
  EXPECT_TRUE(IsChecked(*d->writable));
  EXPECT_TRUE(IsChecked(*d->archived));
  EXPECT_TRUE(IsChecked(*d->readable));
  // Readable is shown checked but disabled, so the user cannot clear it.
  EXPECT_FALSE(d->readable->Enabled());
  // A project's default tool can be edited.
  EXPECT_TRUE(d->DefaultTool->Visible());
  EXPECT_TRUE(d->pnlDefaultTool->Enabled());
  EXPECT_TRUE(d->lastmodify->Visible());
  // The caption is built by the same formatter from the file's own modification time, so the test
  // does not depend on when the file was made.
  EXPECT_EQ(d->lastmodify->Caption(),
            FormatChangeTime(TFileInfo("C:\\Docs\\letter.txt").GetModified()));

  Click(d->btnOk);
  EXPECT_EQ(InfoText("letter.txt"), "SCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=0\r\n");
  EXPECT_FALSE(dialog) << "a closed dialog frees itself";
  EXPECT_TRUE(errors.empty());
}

// With the full menu, a file without an info file starts deletable, so OK writes DELETABLE=1 next
// to the typed comment.
TEST_F(InformationTest, WithTheFullMenuAFileWithoutInfoFileIsDeletableAndOkWritesIt) {
  DesktopPrefs.FullMenu = true;
  TInformation* d = Open("letter.txt");
  ASSERT_NE(d, nullptr);
  ExpectFlags(*d, {false, false, true});
  d->Comment->SetText("to answer");
  Click(d->btnOk);
  EXPECT_EQ(InfoText("letter.txt"),
            "COMMENT=to answer\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");
  EXPECT_TRUE(errors.empty());
}

// Each case lists the planted info text, what the dialog must show, an optional change made before
// OK, and the bytes OK must leave. Even a case with no change rewrites keys in upper case and
// appends any missing flags. EXECUTABLE=$FF shows as checked and is written back as 1.
TEST_F(InformationTest, ShowsAndRewritesInfoFilesByTheirRules) {
  struct Case {
    const char* Name;
    const char* Info;
    const char* Comment;
    std::vector<std::string> ToolTypes;
    Flags Shown;
    std::function<void(TInformation&)> Change;
    const char* Written;
  };
  const Case cases[] = {
      {"no DELETABLE line: set, written 1", "COMMENT=hi\r\n", "hi", {}, {false, false, true},
       nullptr, "COMMENT=hi\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"lower-case key", "comment=hello", "hello", {}, {false, false, true}, nullptr,
       "COMMENT=hello\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"two COMMENT lines: the first counts and only it is replaced",
       "COMMENT=a\r\nCOMMENT=b\r\n", "a", {}, {false, false, true},
       [](TInformation& d) { d.Comment->SetText("z"); },
       "COMMENT=z\r\nCOMMENT=b\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"X, Y, ICON and foreign lines keep their text and order",
       "X=10\r\nICON=#\\icons\\mine.bmp\r\nno key here\r\nCOMMENT=old\r\nY=20\r\nOWNER=ann\r\n",
       "old", {}, {false, false, true},
       [](TInformation& d) { d.Comment->SetText("new"); },
       "X=10\r\nICON=#\\icons\\mine.bmp\r\nno key here\r\nCOMMENT=new\r\nY=20\r\nOWNER=ann\r\n"
       "SCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"flags and tool types", "SCRIPT=1\r\nEXECUTABLE=$FF\r\nDELETABLE=0\r\nTOOLTYPES=a b,c\r\n",
       "", {"a", "b", "c"}, {true, true, false},
       [](TInformation& d) {
         // SetChecked changes a box's state directly, without a click, which is enough to test
         // what OK writes.
         SetChecked(*d.script, false);
         SetChecked(*d.deletable, true);
       },
       "SCRIPT=0\r\nEXECUTABLE=1\r\nDELETABLE=1\r\nTOOLTYPES=a,b,c\r\n"},
      {"clearing the comment removes its line", "COMMENT=gone\r\nDEFAULTTOOL=C:\\ed.exe\r\n",
       "gone", {}, {false, false, true}, [](TInformation& d) { d.Comment->SetText(""); },
       "DEFAULTTOOL=C:\\ed.exe\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh file name for each case, so no case sees an info file left by an earlier one.
    const std::string name = "file" + std::to_string(n++) + ".txt";
    TInformation* d = Open(name, c.Info);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Comment->Text(), c.Comment);
    EXPECT_EQ(d->tooltypes->Items().Lines(), c.ToolTypes);
    ExpectFlags(*d, c.Shown);
    if (c.Change) c.Change(*d);
    Click(d->btnOk);
    EXPECT_EQ(InfoText(name), c.Written);
  }
  EXPECT_TRUE(errors.empty());
}

// Typing goes through focus and key events, unlike SetText, so this shows that typed text reaches
// the value OK writes.
TEST_F(InformationTest, TypedCommentIsWrittenOnOkAndNothingOnCancelOrClose) {
  TInformation* d = Open("letter.txt", "COMMENT=before\r\n");
  Click(d->Comment);
  d->Comment->SelectAll();
  Type("typed by hand");
  Click(d->btnOk);
  EXPECT_EQ(InfoText("letter.txt"),
            "COMMENT=typed by hand\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");

  // Both ways out must leave the planted text byte for byte, dropping both the typed comment and
  // the checked script box.
  for (const char* how : {"cancel", "close gadget"}) {
    // The OK above rewrote the file, so it is planted again before each round.
    MakeFile("c/Docs/letter.txt.~info", "COMMENT=before\r\n");
    d = ShowInformation(*MakeIcon("letter.txt"));
    const tk::Ref<TInformation> dialog(d);
    app->ProcessMessages();
    Click(d->Comment);
    Type("lost");
    SetChecked(*d->script, true);
    // how is a const char*, so it is compared through std::string; == on two pointers would
    // compare addresses.
    Click(how == std::string("cancel") ? d->btnCancel : d->closebutton);
    EXPECT_FALSE(dialog) << how;
    EXPECT_EQ(InfoText("letter.txt"), "COMMENT=before\r\n") << how;
  }
}

TEST_F(InformationTest, WithTheFullMenuEnterIsOkAndEscapeCancelsButTheToolTypeFieldKeepsEnter) {
  struct Case {
    const char* Name;
    bool FullMenu;
    bool TypeToolType;  // "New" and a tool type typed before the keys
    std::vector<int> Keys;
    bool Open;  // the dialog after the keys
    const char* Written;
  };
  // With the full menu, Enter acts as OK and Escape as Cancel. While the tool-type edit field is
  // open, however, the first Enter adds the typed tool type and the first Escape drops the field,
  // so a second key is needed to leave. Without the full menu, neither key closes the dialog or
  // reaches the comment.
  const Case cases[] = {
      {"Enter in the comment is OK", true, false, {tk::VK_RETURN}, false,
       "COMMENT=typed\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"Escape is Cancel", true, false, {tk::VK_ESCAPE}, false, "COMMENT=before\r\n"},
      {"Enter in the tool-type field adds it, a second Enter is OK", true, true,
       {tk::VK_RETURN, tk::VK_RETURN}, false,
       "COMMENT=typed\r\nTOOLTYPES=typed\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n"},
      {"Escape drops the tool-type field, a second Escape is Cancel", true, true,
       {tk::VK_ESCAPE, tk::VK_ESCAPE}, false, "COMMENT=before\r\n"},
      {"Escape drops the tool-type field and the dialog stays", true, true, {tk::VK_ESCAPE},
       true, "COMMENT=before\r\n"},
      {"without the full menu both keys leave the dialog open", false, false,
       {tk::VK_RETURN, tk::VK_ESCAPE}, true, "COMMENT=before\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DesktopPrefs.FullMenu = c.FullMenu;
    TInformation* d = Open("letter.txt", "COMMENT=before\r\n");
    ASSERT_NE(d, nullptr);
    const tk::Ref<TInformation> dialog(d);
    Click(d->Comment);
    d->Comment->SelectAll();
    Type("typed");
    if (c.TypeToolType) {
      Click(d->btnNew);
      Type("typed");
    }
    // Each key's messages are processed before the next key, so the second key sees the state the
    // first one left.
    for (int key : c.Keys) {
      screen->PressKey(key);
      app->ProcessMessages();
    }
    EXPECT_EQ(static_cast<bool>(dialog), c.Open);
    // When the dialog stays open, the tool-type field must be hidden and the comment unchanged;
    // Cancel then closes the dialog so the file check below sees no write.
    if (dialog) {
      EXPECT_FALSE(d->ttedit->Visible());
      EXPECT_EQ(d->Comment->Text(), "typed") << "no key reached the comment";
      Click(d->btnCancel);
    }
    EXPECT_EQ(InfoText("letter.txt"), c.Written);
  }
  EXPECT_TRUE(errors.empty());
}

// Each box flips on one click and back on a second, and its image index is symCheck when checked
// and -1 when clear.
TEST_F(InformationTest, CheckBoxesToggleOnClickButReadableStaysChecked) {
  TInformation* d = Open("letter.txt");
  for (TAPanel* box : {d->script, d->archived, d->writable, d->executable, d->deletable}) {
    const bool before = IsChecked(*box);
    Click(box);
    EXPECT_EQ(IsChecked(*box), !before) << box->Name;
    // before is the state prior to the first click, so a box that was clear must now show
    // symCheck.
    EXPECT_EQ(box->ImageIndex(), before ? -1 : symCheck);
    Click(box);
    EXPECT_EQ(IsChecked(*box), before) << box->Name;
  }
  Click(d->readable);
  EXPECT_TRUE(IsChecked(*d->readable));
}

// Ticking writable and pressing OK leave the file's permission bits at 0444; only the info file is
// written.
TEST_F(InformationTest, ReadOnlyFileStaysReadOnlyAfterOk) {
  MakeFile("c/Docs/locked.txt", "x");
  ASSERT_EQ(chmod(Host("c/Docs/locked.txt").c_str(), 0444), 0);
  TInformation* d = ShowInformation(*MakeIcon("locked.txt"));
  app->ProcessMessages();
  EXPECT_FALSE(IsChecked(*d->writable));
  Click(d->writable);
  EXPECT_TRUE(IsChecked(*d->writable));
  Click(d->btnOk);
  struct stat info {};
  ASSERT_EQ(stat(Host("c/Docs/locked.txt").c_str(), &info), 0);
  // Only the permission bits are compared, masking off the file-type bits in st_mode.
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_EQ(InfoText("locked.txt"), "SCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=0\r\n");
}

// A drawer shows no last-change line and no default tool field, yet its DEFAULTTOOL line is still
// read and written back unchanged.
TEST_F(InformationTest, DrawersAndToolsShowWhatTheirKindHas) {
  TInformation* drawer = Open("Games\\", "DEFAULTTOOL=C:\\x.exe\r\n");
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->filename->Caption(), "Games (DRAWER)");
  EXPECT_EQ(drawer->FFilePath, "C:\\Docs\\Games\\");
  EXPECT_FALSE(drawer->lastmodify->Visible());
  EXPECT_FALSE(drawer->lblLastChange->Visible());
  EXPECT_FALSE(drawer->DefaultTool->Visible());
  EXPECT_FALSE(drawer->pnlDefaultTool->Enabled());
  EXPECT_EQ(drawer->DefaultTool->Text(), "C:\\x.exe") << "read, though hidden";
  EXPECT_FALSE(IsChecked(*drawer->archived));
  EXPECT_TRUE(IsChecked(*drawer->writable));
  Click(drawer->btnOk);
  // The info file lies beside the drawer, never inside it, and keeps the hidden default tool.
  EXPECT_EQ(InfoText("Games\\"),
            "DEFAULTTOOL=C:\\x.exe\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");
  EXPECT_FALSE(platform::FileExists("C:\\Docs\\Games\\.~info"));

  // The upper-case .EXE suffix still makes the icon a tool, which shows its change time but no
  // default tool.
  TInformation* tool = Open("prog.EXE");
  EXPECT_EQ(tool->filename->Caption(), "prog.EXE (TOOL)");
  EXPECT_TRUE(tool->lastmodify->Visible());
  // The caption must be a three-letter weekday, a slash-separated date with a four-digit year, and
  // a time whose seconds end in an even digit.
  EXPECT_THAT(tool->lastmodify->Caption(), testing::MatchesRegex(
                                               "[A-Z][a-z][a-z] [0-9][0-9]/[0-9][0-9]/[0-9]{4} "
                                               "[0-9][0-9]:[0-9][0-9]:[0-9][02468]"));
  EXPECT_FALSE(tool->DefaultTool->Visible());
  EXPECT_FALSE(tool->pnlDefaultTool->Enabled());
}

TEST_F(InformationTest, VolumeIconsHaveNoDialog) {
  const size_t forms = app->Forms().size();
  TAPanel* volume = MakeIcon("C:\\");
  volume->IconDir = "";
  EXPECT_EQ(ShowInformation(*volume), nullptr);
  EXPECT_EQ(app->Forms().size(), forms);
}

// A missing file throws EFileDateError before any form is made, while a missing drawer still
// opens.
TEST_F(InformationTest, VanishedFileRaisesAndLeavesNoDialogButAVanishedDrawerOpens) {
  const size_t forms = app->Forms().size();
  TAPanel* file = MakeIcon("gone.txt");
  EXPECT_THROW(ShowInformation(*file), EFileDateError);
  EXPECT_EQ(app->Forms().size(), forms);

  TInformation* drawer = ShowInformation(*MakeIcon("Gone\\"));
  ASSERT_NE(drawer, nullptr);
  // Its attributes read as -1: every bit set.
  EXPECT_FALSE(IsChecked(*drawer->writable));
  EXPECT_TRUE(IsChecked(*drawer->archived));
}

// An info file with no permission bits must make ShowInformation throw an error that names it,
// without leaving a dialog behind.
TEST_F(InformationTest, UnreadableInfoFileRaisesAndLeavesNoDialog) {
  MakeFile("c/Docs/letter.txt", "x");
  MakeFile("c/Docs/letter.txt.~info", "COMMENT=secret\r\n");
  ASSERT_EQ(chmod(Host("c/Docs/letter.txt.~info").c_str(), 0), 0);
  TAPanel* icon = MakeIcon("letter.txt");
  const size_t forms = app->Forms().size();
  // Permissions do not stop the superuser: open the dialog as another user in a child then.
  const bool switchUser = geteuid() == 0;
  // After switching user, the child must still reach the directories, so the drive root, c and
  // c/Docs are opened to others for reading and search.
  if (switchUser) {
    ASSERT_EQ(chmod(Root.c_str(), 0755), 0);
    ASSERT_EQ(chmod(Host("c").c_str(), 0755), 0);
    ASSERT_EQ(chmod(Host("c/Docs").c_str(), 0755), 0);
  }
  // The user switch cannot be undone, so it happens in a child process that ends with it, and the
  // exit code carries the result back.
  const pid_t child = fork();
  if (child == 0) {
    // The group is set first, because after setuid gives up root the process can no longer change
    // its group.
    if (switchUser && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    try {
      ShowInformation(*icon);
    } catch (const platform::EFileError& error) {
      if (std::string(error.what()).find("letter.txt.~info") == std::string::npos) _exit(3);
      // The error named the file; the exit code is 0 only if no form was added.
      _exit(app->Forms().size() == forms ? 0 : 5);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that crashed or was killed has no exit code, so normal exit is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "2: cannot switch user, 3: message lacks the name, 4: no error, 5: a dialog was left";
}

// A failed write on OK is reported through the application's exception handler and keeps the
// dialog open with what the user entered, so a later OK can retry.
TEST_F(InformationTest, UnwritableInfoFileKeepsTheDialogOpenWithTheUsersValues) {
  TInformation* d = Open("letter.txt", "COMMENT=old\r\n");
  ASSERT_EQ(chmod(Host("c/Docs/letter.txt.~info").c_str(), 0444), 0);
  const tk::Ref<TInformation> dialog(d);
  Click(d->Comment);
  d->Comment->SelectAll();
  Type("mine");
  Click(d->executable);
  Click(d->btnOk);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("letter.txt.~info"));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(d->Visible());
  EXPECT_EQ(d->Comment->Text(), "mine");
  EXPECT_TRUE(IsChecked(*d->executable));
  EXPECT_EQ(InfoText("letter.txt"), "COMMENT=old\r\n");

  // Once the file can be written, OK saves the values still in the dialog.
  ASSERT_EQ(chmod(Host("c/Docs/letter.txt.~info").c_str(), 0644), 0);
  Click(d->btnOk);
  EXPECT_EQ(InfoText("letter.txt"), "COMMENT=mine\r\nSCRIPT=0\r\nEXECUTABLE=1\r\nDELETABLE=1\r\n");
  EXPECT_FALSE(dialog);
}

// Dialogs are independent: two can be open for the same icon, and each writes only when its own OK
// is pressed.
TEST_F(InformationTest, SeveralDialogsAtOnceEachWriteOnlyWhenConfirmed) {
  MakeFile("c/Docs/a.txt");
  MakeFile("c/Docs/b.txt");
  TAPanel* a = MakeIcon("a.txt", 20, 20);
  TAPanel* b = MakeIcon("b.txt", 100, 20);
  TInformation* first = ShowInformation(*a);
  TInformation* second = ShowInformation(*b);
  TInformation* again = ShowInformation(*a);
  ASSERT_TRUE(first && second && again);
  EXPECT_TRUE(first->Visible() && second->Visible() && again->Visible());
  // Side by side, as a user would drag them, so that each one's buttons can be reached.
  first->SetBounds(0, 0, 448, 395);
  second->SetBounds(576, 0, 448, 395);
  again->SetBounds(0, 373, 448, 395);
  app->ProcessMessages();

  first->Comment->SetText("first");
  again->Comment->SetText("again");
  second->Comment->SetText("second");
  // Two dialogs of one icon overwrite each other in the order they are confirmed.
  Click(again->btnOk);
  Click(first->btnOk);
  Click(second->btnCancel);
  // again was confirmed first and first second, so first's comment is the one left in the file.
  EXPECT_THAT(InfoText("a.txt"), HasSubstr("COMMENT=first\r\n"));
  // Cancel writes nothing at all, not even the three flags.
  EXPECT_FALSE(platform::FileExists("C:\\Docs\\b.txt.~info"));
}

// The icon's area of its form's picture.
tk::Bitmap Shot(const TAPanel& icon) {
  // Copies the icon's rectangle from its form's rendered picture, starting at the icon's origin in
  // the form, so the bitmap is exactly what the form shows there.
  tk::Bitmap shot(icon.Width(), icon.Height());
  const tk::Point o = icon.OriginInForm();
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x)
      shot.SetPixel(x, y, icon.ParentForm()->Picture().Pixel(o.X + x, o.Y + y));
  return shot;
}

// Opening the dialog clears the icon's selection and inversion before its picture is taken.
// Display then shows that picture centred on the colour of its top-left pixel.
TEST_F(InformationTest, IconIsDeselectedAndItsPictureCentredInDisplay) {
  MakeFile("c/Docs/letter.txt");
  TAPanel* icon = MakeIcon("letter.txt");
  TInformation* d = ShowInformation(*icon);
  EXPECT_FALSE(icon->Selected);
  EXPECT_FALSE(icon->Inverted());
  const tk::Bitmap picture = Shot(*icon);
  const tk::Bitmap& shown = d->Display->Picture();
  ASSERT_EQ(shown.Width(), 81);
  ASSERT_EQ(shown.Height(), 73);
  // A 50 x 40 icon sits at ((81 - 50) / 2, (73 - 40) / 2) on the colour of its corner.
  const int dx = 15;
  const int dy = 16;
  // Counts every differing pixel, so a failure reports how many differ rather than stopping at the
  // first.
  int differing = 0;
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      const bool inside = x >= dx && x < dx + 50 && y >= dy && y < dy + 40;
      const tk::TColor expected = inside ? picture.Pixel(x - dx, y - dy) : picture.Pixel(0, 0);
      differing += shown.Pixel(x, y) != expected;
    }
  }
  EXPECT_EQ(differing, 0);

  // A picture larger than Display is cut on all sides.
  icon->SetBounds(0, 0, 101, 93);
  TInformation* big = ShowInformation(*icon);
  const tk::Bitmap large = Shot(*icon);
  EXPECT_EQ(big->Display->Picture().Pixel(0, 0), large.Pixel(10, 10));
  EXPECT_EQ(big->Display->Picture().Pixel(80, 72), large.Pixel(90, 82));
}

// The 448 by 395 dialog opens centred on the 1024 by 768 screen, at (288, 186), and active. Its
// chrome panels are blue while active and grey once the desk is clicked. Dragging the title bar
// moves the dialog by the drag distance, 30 across and 40 down here, and makes it active again.
TEST_F(InformationTest, ChromeFollowsActivationAndOnlyTheTitleBarMovesTheDialog) {
  TInformation* d = Open("letter.txt");
  EXPECT_EQ(d->Width(), 448);
  EXPECT_EQ(d->Height(), 395);
  EXPECT_EQ(d->Left(), (1024 - 448) / 2);
  EXPECT_EQ(d->Top(), (768 - 395) / 2);
  EXPECT_TRUE(d->Active());
  for (TAPanel* p : {d->titlebar, d->closebutton, d->depthbutton, d->APanel1, d->APanel2,
                     d->APanel3})
    EXPECT_EQ(p->Color(), clLookBlue) << p->Name;

  EXPECT_EQ(d->NCHitTest(d->titlebar->ClientToScreen({100, 10})), tk::HitTest::Caption);
  // The close gadget and the bottom-right corner report Client, so a press on them starts neither
  // a move nor a resize.
  EXPECT_EQ(d->NCHitTest(d->closebutton->ClientToScreen({5, 5})), tk::HitTest::Client);
  EXPECT_EQ(d->NCHitTest(d->ClientToScreen({447, 394})), tk::HitTest::Client);

  Click(desk, 250, 150);
  EXPECT_FALSE(d->Active());
  for (TAPanel* p : {d->titlebar, d->closebutton, d->APanel3})
    EXPECT_EQ(p->Color(), clLookGrey) << p->Name;

  const tk::Point from = d->titlebar->ClientToScreen({200, 10});
  screen->Drag(from, {from.X + 30, from.Y + 40});
  app->ProcessMessages();
  EXPECT_EQ(d->Left(), (1024 - 448) / 2 + 30);
  EXPECT_EQ(d->Top(), (768 - 395) / 2 + 40);
  EXPECT_EQ(d->titlebar->Color(), clLookBlue);
}

}  // namespace
