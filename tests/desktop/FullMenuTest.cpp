// The full menu behind MENU=FULL: the switches file, the items it enables, and the commands
// that work on drawer windows and icons without deleting anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/commands/DrawerCommands.h"
#include "desktop/dialogs/LastMessage.h"
#include "desktop/icons/IconLabels.h"
#include "lookkit/Alerts.h"

namespace {

using FullMenuTest = kdtest::FullMenuFixture;
using V = std::vector<std::string>;

// An item's caption, and "off" when it is disabled; "*" when it has a command.
std::vector<std::string> ItemStates(const tk::MenuItem& parent) {
  // Builds one string per child in the parent's own order, so a comparison with a vector also
  // checks the order. An enabled item with a handler reads "Quit *". A disabled item without one
  // reads "Snapshot (off)". A disabled item that still has a handler would read "Name (off) *".
  std::vector<std::string> items;
  for (const tk::MenuItem* item : parent.Items())
    items.push_back(item->Caption + (item->Enabled ? "" : " (off)") + (item->OnClick ? " *" : ""));
  return items;
}

// Each case writes the switches file and loads it again. The whole TDesktopPrefs is compared. The
// cases show its fields in the order full menu, auto update, open by the system.
TEST_F(FullMenuTest, TheSwitchesAreReadFromTheirFileWithThePreferenceRules) {
  struct Case {
    const char* Name;
    const char* Text;
    TDesktopPrefs Expected;
  };
  // "first line wins" keeps MENU=FULL despite the later MENU=NO, so a repeated key never overrides
  // the first one. That same rule gives "other open values" false, because OPEN=GIO comes first. A
  // value must match exactly apart from letter case, so " FULL" and "FULLY" both count as off.
  for (const Case& c : {Case{"both", "MENU=FULL\nAUTOUPDATE=YES\n", {true, true}},
                        Case{"any letter case", "menu=full\r\nAutoUpdate=yes\r\n", {true, true}},
                        Case{"first line wins", "MENU=FULL\nMENU=NO\n", {true, false}},
                        Case{"other values", "MENU=FULLY\nAUTOUPDATE=1\n", {false, false}},
                        Case{"blanks are part of the value", "MENU= FULL\n", {false, false}},
                        Case{"empty", "", {false, false}},
                        Case{"open by the system", "open=System\n", {false, false, true}},
                        Case{"all three", "MENU=FULL\nAUTOUPDATE=YES\nOPEN=SYSTEM\n", {true, true, true}},
                        Case{"other open values", "OPEN=GIO\nOPEN=SYSTEM\n", {false, false, false}}}) {
    SCOPED_TRACE(c.Name);
    // Written in binary mode, so "\r\n" and "\n" reach the loader exactly as given in each case.
    std::ofstream(DesktopPrefsFile(), std::ios::binary) << c.Text;
    LoadDesktopPrefs();
    EXPECT_EQ(DesktopPrefs, c.Expected);
  }
  std::filesystem::remove(DesktopPrefsFile());
  // All three are set on before loading, so the expectation proves that a missing file resets them
  // rather than leaving the old values.
  DesktopPrefs = {true, true, true};
  LoadDesktopPrefs();
  EXPECT_EQ(DesktopPrefs, TDesktopPrefs{}) << "no file: all off";
}

TEST_F(FullMenuTest, FullEnablesThePlaceholdersAndARebuildWithoutItDisablesThemAgain) {
  // The fixture's SetUp already wrote MENU=FULL, so this is the full menu. Snapshot, Show and View
  // By carry no handler because they only open submenus.
  EXPECT_EQ(ItemStates(*menu->Ciao1),
            (V{"Backdrop (off)", "Execute command ... *", "Redraw All *", "Update All *",
               "Last Message *", "About... *", "Quit *"}));
  EXPECT_EQ(ItemStates(*menu->by1),
            (V{"New Drawer *", "Open Parent *", "Close *", "Update *", "Select Contents *",
               "Clean Up *", "Snapshot", "Show", "View By"}));
  EXPECT_EQ(ItemStates(*menu->Snapshot1), (V{"Window *", "All *"}));
  EXPECT_EQ(ItemStates(*menu->ViewBy1), (V{"Icon *", "Name *", "Date *", "Size *"}));
  EXPECT_EQ(ItemStates(*menu->Show1), (V{"Only Icons *", "All Files *"}));
  EXPECT_EQ(ItemStates(*menu->me1),
            (V{"Open *", "Open With... *", "Copy *", "Rename... *", "Information... *",
               "Snapshot *", "UnSnapshot *", "Leave Out *", "Put Away *", "- (off)", "Delete... *",
               "Format Disk... (off)", "Eject *", "Empty Trash *"}));

  // WriteSwitches rebuilds the desktop and fetches the menu pointer again, so these states come
  // from a fresh build without the full menu.
  WriteSwitches("MENU=NO\r\n");
  EXPECT_EQ(ItemStates(*menu->by1),
            (V{"New Drawer (off)", "Open Parent (off)", "Close *", "Update *",
               "Select Contents *", "Clean Up (off)", "Snapshot (off)", "Show (off)",
               "View By (off)"}));
  EXPECT_EQ(ItemStates(*menu->Snapshot1), (V{"Window", "All"})) << "placeholders do nothing";
  EXPECT_EQ(ItemStates(*menu->ViewBy1), (V{"Icon", "Name", "Date", "Size"}));
  // Without the full menu this list has twelve entries instead of fourteen: "Open With..." and
  // "Eject" are not there at all, while the other full-menu items stay but are disabled.
  EXPECT_EQ(ItemStates(*menu->me1),
            (V{"Open *", "Copy (off)", "Rename... *", "Information... *", "Snapshot (off)",
               "UnSnapshot (off)", "Leave Out (off)", "Put Away (off)", "- (off)",
               "Delete... (off)", "Format Disk... (off)", "Empty Trash (off)"}));
  // Index 4 is "Last Message", the fifth item of the first list.
  EXPECT_EQ(ItemStates(*menu->Ciao1)[4], "Last Message (off)");
}

TEST_F(FullMenuTest, LastMessageShowsTheLaterOfTheLastErrorAndTheLastAlert) {
  // The text before any error or alert has been shown.
  EXPECT_EQ(LastMessageText(), "No message yet.");
  app->ShowException(std::runtime_error("The disk is gone."));
  EXPECT_EQ(LastMessageText(), "The disk is gone.");
  ShowAlert("Out of paper", 1);
  EXPECT_EQ(LastMessageText(), "Out of paper");
  app->ShowException(std::runtime_error("Second error"));
  // Queued before the click, because the click shows a requester that the idle callback must
  // answer. The recorded entry is the requester's title, ": " and its body.
  AnswerRequest(true);
  menu->LastMessage1->Click();
  EXPECT_EQ(Requests, V{"Last Message: Second error"});
}

TEST_F(FullMenuTest, NewDrawerProposesTheFirstFreeNameAndRefusesATakenOne) {
  // One taken name is a directory and the other a plain file, so any kind of entry takes a name
  // and the first free one is Unnamed3.
  MakeDir("c/Unnamed1");
  MakeFile("c/Unnamed2");
  TKsWindow& window = OpenActive("C:\\");
  // Moved by hand: a new drawer leaves them where they are.
  TAPanel* first = IconIn(*window.ScrollBox1, "Unnamed1\\");
  // Moved away from its first slot, which leaves that slot free for the new drawer.
  first->SetBounds(200, 30, first->Width(), first->Height());
  const tk::Rect unnamed1 = first->BoundsRect();
  const tk::Rect unnamed2 = IconIn(*window.ScrollBox1, "Unnamed2")->BoundsRect();

  // The typed answer replaces the proposed name, so the drawer is made as Projects and not as
  // Unnamed3.
  AnswerQuestion("Projects");
  menu->NewDrawer1->Click();
  EXPECT_EQ(Proposed, V{"Unnamed3"});
  EXPECT_TRUE(std::filesystem::is_directory(Host("c/Projects")));
  const std::vector<TAPanel*> icons = IconsIn(*window.ScrollBox1);
  ASSERT_EQ(Captions(*window.ScrollBox1), (V{"Unnamed1\\", "Unnamed2", "Projects\\"}))
      << "the window shows the new drawer, the others as they were";
  EXPECT_EQ(icons[0]->BoundsRect(), unnamed1);
  EXPECT_EQ(icons[1]->BoundsRect(), unnamed2);
  EXPECT_EQ(icons[2]->Left(), 40) << "at the first free place: the one Unnamed1 left";
  EXPECT_EQ(icons[2]->Top(), 16);

  // The answers are used one per click. "unnamed2" differs from the existing file only in letter
  // case and is created, as the final listing shows. "Unnamed2" is taken and brings up the single
  // requester.
  AnswerQuestion("unnamed2");
  AnswerQuestion("Unnamed2");
  AnswerRequest(true);
  menu->NewDrawer1->Click();
  menu->NewDrawer1->Click();
  EXPECT_EQ(Requests, V{"New Drawer: The name 'Unnamed2' is already taken."});
  // Each of these names makes no directory and shows no requester: Requests still holds one entry
  // at the end.
  for (const char* refused : {"..", "a\\b", "a/b", ""}) {
    SCOPED_TRACE(refused);
    AnswerQuestion(refused);
    menu->NewDrawer1->Click();
  }
  // With cancel set, the question's cancel panel is clicked, so no "Cancelled" directory appears.
  AnswerQuestion("Cancelled", true);
  menu->NewDrawer1->Click();
  V names;
  // The host directory itself is read, so the result does not depend on what any window shows.
  for (const auto& e : std::filesystem::directory_iterator(Host("c")))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (V{"Projects", "Unnamed1", "Unnamed2", "unnamed2"}));
  EXPECT_EQ(Requests.size(), 1u);
}

TEST_F(FullMenuTest, OpenParentClimbsToTheVolumeAndNoFurther) {
  MakeDir("c/Docs/Sub");
  TKsWindow& root = OpenVolume("C:\\");
  TKsWindow& docs = OpenDrawer(root, "Docs\\");
  TKsWindow& sub = OpenDrawer(docs, "Sub\\");
  // A drawer's Hint is its path without a trailing backslash. The root's Hint keeps it as "C:\\".
  ASSERT_EQ(sub.Hint, "C:\\Docs\\Sub");
  Activate(sub);
  menu->OpenParent1->Click();
  // Open Parent opens a further window each time: root, Docs and Sub make three, and the parent
  // makes four.
  ASSERT_EQ(DrawerWindows().size(), 4u);
  TKsWindow& parent = *DrawerWindows().back();
  EXPECT_EQ(parent.Hint, "C:\\Docs");
  EXPECT_EQ(parent.titlebar->Caption(), "Docs");
  EXPECT_EQ(Captions(*parent.ScrollBox1), V{"Sub\\"});

  Activate(parent);
  menu->OpenParent1->Click();
  ASSERT_EQ(DrawerWindows().size(), 5u);
  TKsWindow& volume = *DrawerWindows().back();
  EXPECT_EQ(volume.Hint, "C:\\");
  // The free-space panel shows only on a volume's window, so its visibility proves that the root
  // opened as C: rather than as a plain drawer.
  EXPECT_TRUE(volume.pnlFreespace->Visible()) << "the root opens as its volume";

  Activate(volume);
  menu->OpenParent1->Click();
  // Neither a volume window nor the screen itself has a parent, so the count stays at five both
  // times.
  EXPECT_EQ(DrawerWindows().size(), 5u) << "a volume has no parent";
  Activate(*ksScreen);
  menu->OpenParent1->Click();
  EXPECT_EQ(DrawerWindows().size(), 5u);
}

TEST_F(FullMenuTest, CleanUpLaysTheIconsOutAsAFreshFillWithoutWritingAnything) {
  for (const char* name : {"c/a.txt", "c/b.txt", "c/c.txt"}) MakeFile(name);
  MakeDir("c/Zed");
  TKsWindow& window = OpenActive("C:\\");
  std::vector<tk::Rect> laidOut;
  const std::vector<TAPanel*> icons = IconsIn(*window.ScrollBox1);
  for (const TAPanel* icon : icons) laidOut.push_back(icon->BoundsRect());
  // Dragged about, one brought to the front, and one given a stored place meanwhile.
  icons[0]->SetBounds(300, 250, icons[0]->Width(), icons[0]->Height());
  icons[2]->SetBounds(5, 5, icons[2]->Width(), icons[2]->Height());
  icons[2]->BringToFront();
  MakeFile("c/b.txt.~info", "X=400\r\nY=9\r\n");

  // Every icon returns to its first fill place, so Clean Up ignores places changed by dragging,
  // the front-to-back order and stored places.
  menu->CleanUp1->Click();
  for (size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(icons[i]->Caption());
    EXPECT_EQ(icons[i]->BoundsRect(), laidOut[i]);
  }
  // The info file is byte for byte the same, so Clean Up writes nothing to disk.
  EXPECT_EQ(ReadHost(Host("c/b.txt.~info")), "X=400\r\nY=9\r\n");
}

TEST_F(FullMenuTest, FillAndCleanUpMakeColumnsInWhichEveryIconShowsWhole) {
  // Thirty files are more than one column of the opened window holds, so the fill needs several
  // columns.
  for (int i = 10; i < 40; ++i) MakeFile("c/file " + std::to_string(i) + ".txt");
  TKsWindow& window = OpenActive("C:\\");
  TScrollBoxNew& area = *window.ScrollBox1;
  // Every icon shows whole, caption and all, in the area's height; returns how many columns.
  const auto columnsThatFit = [&area] {
    std::set<int> lefts;
    for (const TAPanel* icon : IconsIn(area)) {
      SCOPED_TRACE(icon->Caption());
      EXPECT_LE(IconWithCaption(*icon).Bottom + area.VertScrollBar().Position(), area.ClientHeight());
      lefts.insert(icon->Left());
    }
    return lefts.size();
  };
  const size_t filled = columnsThatFit();
  EXPECT_GT(filled, 1u);

  // Making the window 186 taller gives fewer columns after Clean Up. Shrinking it by 248 from
  // there leaves it 62 below its first height, so there are more columns than at first.
  window.SetBounds(window.Left(), window.Top(), window.Width(), window.Height() + 186);
  menu->CleanUp1->Click();
  const size_t taller = columnsThatFit();
  EXPECT_LT(taller, filled);
  window.SetBounds(window.Left(), window.Top(), window.Width(), window.Height() - 248);
  menu->CleanUp1->Click();
  EXPECT_GT(columnsThatFit(), filled);
}

TEST_F(FullMenuTest, SnapshotKeepsIconAndWindowPlacesAcrossARestart) {
  MakeFile("c/Docs/a.txt");
  MakeFile("c/Docs/a.txt.~info", "COMMENT=keep\r\nX=1\r\nother line\r\n");
  MakeFile("c/Docs/b.txt");
  TKsWindow& root = OpenVolume("C:\\");
  TKsWindow& docs = OpenDrawer(root, "Docs\\");
  TAPanel* a = IconIn(*docs.ScrollBox1, "a.txt");
  TAPanel* b = IconIn(*docs.ScrollBox1, "b.txt");
  a->SetBounds(200, 120, a->Width(), a->Height());
  const tk::Point bAt{b->Left(), b->Top()};
  docs.SetBounds(300, 200, 420, 260);
  Activate(docs);
  // "Window1" is the Snapshot submenu's Window item. It is looked up by name, and Item throws if
  // the name is missing.
  Item("Window1").Click();

  // Snapshot Window rewrites X where it stood, keeps the other lines in their order and appends
  // the missing Y. The window's own place goes into the info file beside the folder, as
  // "c/Docs.~info".
  EXPECT_EQ(ReadHost(Host("c/Docs/a.txt.~info")), "COMMENT=keep\r\nX=200\r\nother line\r\nY=120\r\n");
  // b.txt had no info file, so one is created holding just its current place.
  EXPECT_EQ(ReadHost(Host("c/Docs/b.txt.~info")),
            "X=" + std::to_string(bAt.X) + "\r\nY=" + std::to_string(bAt.Y) + "\r\n");
  EXPECT_EQ(ReadHost(Host("c/Docs.~info")), "WINX=300\r\nWINY=200\r\nWINW=420\r\nWINH=260\r\n");

  // A restart: the drawer opens where it was, its icons where they were.
  WriteSwitches("MENU=FULL\r\n");
  // WriteSwitches with unchanged text only rebuilds, which serves as a restart. The expected Rect
  // is left, top, right, bottom: 300 + 420 = 720 and 200 + 260 = 460.
  TKsWindow& again = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  EXPECT_EQ(again.BoundsRect(), (tk::Rect{300, 200, 720, 460}));
  EXPECT_EQ(IconIn(*again.ScrollBox1, "a.txt")->Left(), 200);
  EXPECT_EQ(IconIn(*again.ScrollBox1, "a.txt")->Top(), 120);

  // UnSnapshot takes the place out and keeps the rest.
  Select(IconIn(*again.ScrollBox1, "a.txt"));
  Activate(again);
  menu->UnSnapshot1->Click();
  // UnSnapshot removes just the X and Y lines and keeps COMMENT and the unknown line in their
  // order.
  EXPECT_EQ(ReadHost(Host("c/Docs/a.txt.~info")), "COMMENT=keep\r\nother line\r\n");

  // Without the full menu the cascade places drawers, as always.
  WriteSwitches("");
  // Docs.~info still holds the WIN lines here, yet without the full menu they are not used.
  TKsWindow& plain = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  EXPECT_EQ(plain.Left(), DrawerCascade);
  EXPECT_EQ(plain.Width(), 535);
}

// An info file may hold any whole number as a window's place and size: the window opens no
// larger than the screen and, when the place lies off the screen, on it, and the desktop goes on.
TEST_F(FullMenuTest, WindowPlacesAtTheEndsOfTheIntegerRangeAreKeptWithinTheScreen) {
  // Each Expected value is left, top, right, bottom. The first two cases show that the screen is
  // 1024 by 768. In the third case, X -2000 is pulled to 0, and Y 900 with height 200 moves up to
  // 768 - 200 = 568. In the fourth case, the place 10, 20 lies on the screen and is kept, while
  // the size is cut to the screen's size.
  const struct {
    const char* Figures;
    tk::Rect Expected;
  } cases[] = {
      {"WINX=2147483647\r\nWINY=2147483647\r\nWINW=2147483647\r\nWINH=2147483647\r\n",
       {0, 0, 1024, 768}},
      {"WINX=-2147483648\r\nWINY=-2147483648\r\nWINW=2147483647\r\nWINH=400\r\n",
       {0, 0, 1024, 400}},
      {"WINX=-2000\r\nWINY=900\r\nWINW=300\r\nWINH=200\r\n", {0, 568, 300, 768}},
      {"WINX=10\r\nWINY=20\r\nWINW=65535\r\nWINH=65535\r\n", {10, 20, 10 + 1024, 20 + 768}},
  };
  MakeDir("c/Docs");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Figures);
    // MakeFile replaces the info file each round, and the rebuild drops the previous windows, so
    // every case opens Docs anew.
    MakeFile("c/Docs.~info", c.Figures);
    WriteSwitches("MENU=FULL\r\n");
    TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
    EXPECT_EQ(docs.BoundsRect(), c.Expected);
    // The loop runs before the error count is checked, so work posted by opening or resizing has
    // happened too.
    app->ProcessMessages();
    EXPECT_EQ(app->ErrorCount(), 0) << app->LastError();
  }
}

TEST_F(FullMenuTest, SnapshotAllCoversEveryWindowOnShowAndTheVolumes) {
  MakeDir("d/Stuff");
  TKsWindow& c = OpenVolume("C:\\");
  TKsWindow& d = OpenVolume("D:\\");
  // Only D's window is moved, and its volume icon on the screen is moved as well. C's window is
  // closed before Snapshot All.
  d.SetBounds(40, 60, 500, 300);
  Volume("D:\\").SetBounds(600, 30, Volume("D:\\").Width(), Volume("D:\\").Height());
  c.Close();
  Item("All1").Click();
  // The volume's info file inside the root holds both the window place and the volume icon's place
  // on the screen.
  EXPECT_EQ(ReadHost(Host("d/.~info")), "WINX=40\r\nWINY=60\r\nWINW=500\r\nWINH=300\r\nX=600\r\nY=30\r\n");
  EXPECT_NE(ReadHost(Host("d/Stuff.~info")).find("X=40\r\n"), std::string::npos);
  // Only the volume icon's place is written for C, with no WIN lines, because its window was
  // closed.
  EXPECT_EQ(ReadHost(Host("c/.~info")), "X=16\r\nY=16\r\n") << "a closed window keeps nothing";
}

TEST_F(FullMenuTest, ShowOnlyIconsListsDrawersAndFilesWithInfoFiles) {
  MakeFile("c/a.txt");
  MakeFile("c/a.txt.~info", "COMMENT=a");
  MakeFile("c/b.txt");
  MakeDir("c/Sub");
  TKsWindow& window = OpenActive("C:\\");
  TKsWindow& other = OpenVolume("C:\\");
  Activate(window);
  // Only Icons keeps drawers and files that have an info file. The info files themselves never
  // appear as icons in any of these listings.
  Item("OnlyIcons1").Click();
  EXPECT_EQ(Captions(*window.ScrollBox1), (V{"Sub\\", "a.txt"}));
  EXPECT_EQ(Captions(*other.ScrollBox1), (V{"Sub\\", "a.txt", "b.txt"})) << "per window";
  menu->Update1->Click();
  EXPECT_EQ(Captions(*window.ScrollBox1), (V{"Sub\\", "a.txt"})) << "kept by Update";
  Item("AllFile1").Click();
  EXPECT_EQ(Captions(*window.ScrollBox1), (V{"Sub\\", "a.txt", "b.txt"}));
}

// Both selected icons are copied in each round, so Select adds to the selection.
TEST_F(FullMenuTest, CopyDuplicatesTheSelectedIconsBesideThemselvesWithTheirInfoFiles) {
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/a.txt.~info", "COMMENT=a");
  MakeDir("c/Sub/inner");
  TKsWindow& window = OpenActive("C:\\");
  for (int round = 0; round < 2; ++round) {
    Select(IconIn(*window.ScrollBox1, "a.txt"));
    Select(IconIn(*window.ScrollBox1, "Sub\\"));
    menu->Copy1->Click();
  }
  // The copy suffix goes before the extension, with a number from the second copy on. Each copy's
  // info file is named after the copy.
  EXPECT_EQ(ReadHost(Host("c/a - Copy.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("c/a - Copy (2).txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("c/a - Copy.txt.~info")), "COMMENT=a");
  EXPECT_EQ(ReadHost(Host("c/a - Copy (2).txt.~info")), "COMMENT=a");
  EXPECT_TRUE(std::filesystem::is_directory(Host("c/Sub - Copy/inner")));
  EXPECT_TRUE(std::filesystem::is_directory(Host("c/Sub - Copy (2)/inner")));
  EXPECT_EQ(ReadHost(Host("c/a.txt")), "alpha");
  V shown = Captions(*window.ScrollBox1);
  // Sorted because the window's order is not under test. "Sub - Copy (2)\\" sorts before "Sub -
  // Copy\\" because the space before "(2)" is lower than the backslash.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (V{"Sub - Copy (2)\\", "Sub - Copy\\", "Sub\\", "a - Copy (2).txt",
                      "a - Copy.txt", "a.txt"}))
      << "the window shows the copies";
}

TEST_F(FullMenuTest, CopiesOfAPlacedIconTakeFreePlacesBesideItNeverAnOccupiedOne) {
  MakeFile("c/a.txt", "alpha");
  MakeFile("c/a.txt.~info", "X=40\r\nY=16\r\n");
  TKsWindow& window = OpenActive("C:\\");
  window.SetBounds(0, 60, 500, 300);
  // Another placed icon lies where the first copy would go, one column right of a.txt.
  const int column = IconIn(*window.ScrollBox1, "a.txt")->Width() + 76;
  MakeFile("c/b.txt", "beta");
  MakeFile("c/b.txt.~info", "X=" + std::to_string(40 + column) + "\r\nY=16\r\n");
  // Update makes the window read the info file that was written after it opened.
  menu->Update1->Click();
  // Two rounds of "Copy", then a drop of a.txt into a second window of the same directory.
  for (int round = 0; round < 2; ++round) {
    // Deselecting first leaves a.txt as the only selection, so earlier copies are not copied
    // again.
    ksScreen->DeselectAllIcons();
    Select(IconIn(*window.ScrollBox1, "a.txt"));
    menu->Copy1->Click();
  }
  TKsWindow& other = OpenVolume("C:\\");
  other.SetBounds(520, 60, 400, 300);
  app->ProcessMessages();
  ksScreen->DeselectAllIcons();
  // Dropping a.txt into another window of the same directory makes a third copy rather than a
  // move.
  screen->Drag(IconIn(*window.ScrollBox1, "a.txt")->ClientToScreen({5, 5}),
               other.ScrollBox1->ClientToScreen({300, 250}), 8);
  app->ProcessMessages();
  // Asserted so that a missing third copy stops the test before its icon is looked up.
  ASSERT_TRUE(std::filesystem::exists(Host("c/a - Copy (3).txt"))) << "the drop copied";
  Activate(window);
  menu->Update1->Click();

  const TAPanel& a = *IconIn(*window.ScrollBox1, "a.txt");
  std::vector<const TAPanel*> icons;
  for (const char* name : {"a.txt", "b.txt", "a - Copy.txt", "a - Copy (2).txt", "a - Copy (3).txt"}) {
    const TAPanel* icon = IconIn(*window.ScrollBox1, name);
    ASSERT_NE(icon, nullptr) << name;
    icons.push_back(icon);
  }
  // Index 2 onward are the copies. Each is checked against every earlier icon, including a.txt and
  // b.txt.
  for (size_t i = 2; i < icons.size(); ++i) {
    SCOPED_TRACE(icons[i]->Caption());
    EXPECT_EQ(icons[i]->Top(), a.Top()) << "on the original's row";
    EXPECT_GT(icons[i]->Left(), a.Left()) << "right of it";
    for (size_t j = 0; j < i; ++j)
      EXPECT_TRUE(icons[i]->BoundsRect().Intersect(icons[j]->BoundsRect()).IsEmpty())
          << "apart from " << icons[j]->Caption();
  }
  // The first copy skips b.txt's column: 40 + 2 * column.
  EXPECT_EQ(ReadHost(Host("c/a - Copy.txt.~info")),
            "X=" + std::to_string(40 + 2 * column) + "\r\nY=16\r\n")
      << "the first free column beside the original";

  // Without the full menu a dropped copy keeps the info file as it was copied.
  WriteSwitches("");
  // Both windows show C:, so this drop also copies, here to "(4)". Without the full menu, the
  // copied info file keeps a.txt's place unchanged.
  TKsWindow& plain = OpenVolume("C:\\");
  plain.SetBounds(0, 60, 500, 300);
  TKsWindow& second = OpenVolume("C:\\");
  second.SetBounds(520, 60, 400, 300);
  app->ProcessMessages();
  ksScreen->DeselectAllIcons();
  screen->Drag(IconIn(*plain.ScrollBox1, "a.txt")->ClientToScreen({5, 5}),
               second.ScrollBox1->ClientToScreen({300, 250}), 8);
  app->ProcessMessages();
  EXPECT_EQ(ReadHost(Host("c/a - Copy (4).txt.~info")), "X=40\r\nY=16\r\n");
}

TEST_F(FullMenuTest, LeaveOutShowsItemsOnTheScreenAcrossRestartsUntilPutAway) {
  MakeFile("c/Docs/a.txt", "alpha");
  MakeDir("c/Docs/Sub");
  TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
  Activate(docs);
  // Leaving out the same two items twice still shows each one once and lists each once.
  for (int round = 0; round < 2; ++round) {
    Select(IconIn(*docs.ScrollBox1, "Sub\\"));
    Select(IconIn(*docs.ScrollBox1, "a.txt"));
    menu->LeaveOut1->Click();
  }
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "Trash", "Sub\\", "a.txt"}));
  // The list holds the full desktop paths in selection order, a drawer with its trailing
  // backslash, each line ending "\r\n".
  EXPECT_EQ(ReadHost(Host("config/kestledesk/leftout")), "C:\\Docs\\Sub\\\r\nC:\\Docs\\a.txt\r\n");
  EXPECT_EQ(ReadHost(Host("c/Docs/a.txt")), "alpha") << "the item itself stays";
  // Under the volumes and the Trash, one slot apart.
  const TAPanel& trash = *IconIn(*ksScreen->ScrollBox1, "Trash");
  EXPECT_EQ(IconIn(*ksScreen->ScrollBox1, "Sub\\")->Left(), 16);
  EXPECT_EQ(IconIn(*ksScreen->ScrollBox1, "Sub\\")->Top(), trash.Top() + trash.Height() - 4 + 30);

  // A restart shows them again; a drawer opens as its icon in its window would.
  WriteSwitches("MENU=FULL\r\n");
  // The rebuild reads the list again, so Sub is back on the screen.
  TAPanel* sub = IconIn(*ksScreen->ScrollBox1, "Sub\\");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ksScreen->OpenDrawerWindow(*sub)->Hint, "C:\\Docs\\Sub");
  // Deselected so that Sub becomes the only selection below.
  ksScreen->DeselectAllIcons();

  // Put away: off the screen and out of the list.
  Activate(*ksScreen);
  Select(IconIn(*ksScreen->ScrollBox1, "Sub\\"));
  menu->PutAway1->Click();
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "Trash", "a.txt"}));
  EXPECT_EQ(ReadHost(Host("config/kestledesk/leftout")), "C:\\Docs\\a.txt\r\n");

  // Renamed from the screen as a file, never as a volume label.
  Select(IconIn(*ksScreen->ScrollBox1, "a.txt"));
  AnswerQuestion("b.txt");
  menu->Rename1->Click();
  // The proposed name is the file name alone, and the rename happens in the item's own directory,
  // c/Docs.
  EXPECT_EQ(Proposed, V{"a.txt"});
  EXPECT_EQ(ReadHost(Host("c/Docs/b.txt")), "alpha");

  // An item that is gone shows nothing; without the full menu nothing is left out.
  WriteSwitches("MENU=FULL\r\n");
  // a.txt was renamed, so its list entry names nothing and shows no icon.
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\", "Trash"}));
  MakeFile("c/Docs/a.txt");
  WriteSwitches("");
  // With the switches empty, Trash is not shown either, and no left-out item appears even though
  // a.txt exists again.
  EXPECT_EQ(Captions(*ksScreen->ScrollBox1), (V{"C:\\", "D:\\"}));
}

}  // namespace
