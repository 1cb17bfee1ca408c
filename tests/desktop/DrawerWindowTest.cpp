// Opening volumes and drawers into drawer windows, and what drawer windows do: the cascade, the
// volume title and gauge, activation, moving and sizing, refresh and closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/drawer/DrawerFigures.h"
#include "lookkit/LookColors.h"
#include "platform/DirListing.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"

namespace {

// Fixture for the drawer-window tests; each test calls StartDesktop itself, so SetUp only lays out
// the tree the desktop will list: a Games drawer holding an Old drawer and chess.exe, and
// readme.txt at the top of C:.
class DrawerWindowTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    MakeDir("c/Games/Old");
    MakeFile("c/Games/chess.exe");
    MakeFile("c/readme.txt");
    // Exceptions the application reports land in Errors instead of escaping, so a test can check
    // how many there were and what they name.
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }

  // Looks up a volume icon by caption among the desktop screen's own icons, not in any drawer
  // window.
  TAPanel* Volume(const std::string& caption) const { return Icon(*Screen().ScrollBox1, caption); }

  std::vector<std::string> Errors;
};

// Seven opens of the same volume trace the cascade: it steps by 25 from 25 to 100, the fifth open
// wraps to 0, and then it steps on again.
TEST_F(DrawerWindowTest, WindowsOpenOnTheCascade) {
  StartDesktop();
  std::vector<tk::Point> places;
  for (int i = 0; i < 7; ++i) {
    TKsWindow* window = Open(Volume("C:\\"));
    ASSERT_NE(window, nullptr);
    places.push_back(window->BoundsRect().TopLeft());
    // Out of the way of the volume icon; the window stays, hidden.
    window->Close();
  }
  // Each open makes a new window even on the same volume, so seven windows exist although every
  // one was closed.
  EXPECT_EQ(places, (std::vector<tk::Point>{{25, 25}, {50, 50}, {75, 75}, {100, 100}, {0, 0},
                                            {25, 25}, {50, 50}}));
  // Opening the same volume again gives another window on the same directory.
  EXPECT_EQ(DrawerWindows().size(), 7u);
}

// The drives file maps the host directory behind C: to the label Work; ReloadDriveMap must run
// before StartDesktop so the volume window's title uses that label.
TEST_F(DrawerWindowTest, VolumeWindowShowsLabelFiguresAndGauge) {
  std::filesystem::create_directories(Root + "/config/kestledesk");
  std::ofstream(Root + "/config/kestledesk/drives") << "label:" << Root << "/c=Work\n";
  platform::ReloadDriveMap();
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Hint, "C:\\");
  // The first window lands on the first cascade slot, 25,25, at a size of 535 by 291.
  EXPECT_EQ(window->BoundsRect(), tk::Rect::FromSize(25, 25, 535, 291));
  const std::string title = window->titlebar->Caption();
  // The volume title reads label, percent full, free megabytes and used megabytes, both with two
  // decimals, separated by fixed runs of spaces.
  EXPECT_TRUE(std::regex_match(
      title, std::regex("Work     [0-9]+% full,  [0-9]+\\.[0-9]{2}M free,   [0-9]+\\.[0-9]{2}M in use")))
      << title;
  EXPECT_TRUE(window->pnlFreespace->Visible());
  // With the gauge shown, the icon area starts at 23 and ends at 509; in a drawer window without a
  // gauge it starts at 4.
  EXPECT_EQ(window->ScrollBox1->Left(), 23);
  EXPECT_EQ(window->ScrollBox1->Width(), 509 - 23);
  const platform::DiskSpace space = platform::GetDiskSpace("C:\\").value();
  // The used part's height comes from GaugeUsedHeight with the total bar's height, total bytes and
  // used bytes (total minus free).
  EXPECT_EQ(window->pnlOcc->Height(),
            GaugeUsedHeight(window->pnlTotal->Height(), space.Total, space.Total - space.Free));
  // The used part sits at the bottom of the total bar: its bottom edge equals the bar's client
  // height.
  EXPECT_EQ(window->pnlOcc->Top() + window->pnlOcc->Height(), window->pnlTotal->ClientHeight());
  EXPECT_EQ(Captions(*window->ScrollBox1), (std::vector<std::string>{"Games\\", "readme.txt"}));
  // Opening a volume window also makes its directory the current one.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
}

// A drawer window's title is the bare name without the trailing backslash, its Hint is the full
// path, and a nested drawer opens from its parent's window.
TEST_F(DrawerWindowTest, DrawerWindowIsTitledWithItsName) {
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  TKsWindow* games = Open(Icon(*volume->ScrollBox1, "Games\\"));
  ASSERT_NE(games, nullptr);
  EXPECT_EQ(games->titlebar->Caption(), "Games");
  EXPECT_EQ(games->Hint, "C:\\Games");
  EXPECT_FALSE(games->pnlFreespace->Visible());
  EXPECT_EQ(games->ScrollBox1->Left(), 4);
  EXPECT_EQ(Captions(*games->ScrollBox1), (std::vector<std::string>{"Old\\", "chess.exe"}));
  TKsWindow* old = Open(Icon(*games->ScrollBox1, "Old\\"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->Hint, "C:\\Games\\Old");
}

TEST_F(DrawerWindowTest, NamesWithAColonAreOrdinaryFilesAndDrawers) {
  MakeDir("c/log 12:30");
  MakeFile("c/log 12:30/a:b.txt");
  MakeFile("c/x:");
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  for (const auto& [name, image] : {std::pair{"log 12:30\\", "def_drawer.bmp"},
                                     std::pair{"x:", "def_project.bmp"}}) {
    SCOPED_TRACE(name);
    TAPanel* icon = Icon(*volume->ScrollBox1, name);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsVolume);
    EXPECT_EQ(icon->IconDir, "C:\\");
    EXPECT_TRUE(icon->ImagePath.Text().ends_with(image)) << icon->ImagePath.Text();
  }
  TKsWindow* drawer = Open(Icon(*volume->ScrollBox1, "log 12:30\\"));
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->Hint, "C:\\log 12:30");
  EXPECT_EQ(Captions(*drawer->ScrollBox1), (std::vector<std::string>{"a:b.txt"}));
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The opened icon stays selected while the earlier click's selection on readme.txt is dropped.
TEST_F(DrawerWindowTest, ADoubleClickedIconEndsSelectedAndTheOthersNot) {
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  Click(Icon(*volume->ScrollBox1, "readme.txt"));
  TAPanel* games = Icon(*volume->ScrollBox1, "Games\\");
  Open(games);
  EXPECT_TRUE(games->Selected);
  EXPECT_FALSE(Icon(*volume->ScrollBox1, "readme.txt")->Selected);
}

// Games is deleted after the volume window listed it, so the double-click finds no directory.
TEST_F(DrawerWindowTest, AVanishedDrawerOpensNoWindowAndKeepsTheCascade) {
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  std::filesystem::remove_all(Host("c/Games"));
  const size_t before = DrawerWindows().size();
  DoubleClick(Icon(*volume->ScrollBox1, "Games\\"));
  // The failure is reported once, through OnException, with the drawer's name in the message.
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("Games"), std::string::npos) << Errors[0];
  int shown = 0;
  for (TKsWindow* w : DrawerWindows()) shown += w->Visible();
  EXPECT_EQ(shown, 1);
  // At most one extra window may exist, and it stays hidden.
  EXPECT_LE(DrawerWindows().size(), before + 1);
  // The cascade stays where the one successful open left it, so a failed open does not use up a
  // slot.
  EXPECT_EQ(DrawerCascade, 25);
}

TEST_F(DrawerWindowTest, GaugeKeepsItsShareWhenTheWindowGrows) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  // With the total bar's Hint at "4", the expected used part is a quarter: the bar grows from 239
  // to 339 with the window, and 339 / 4 gives 84 by integer division.
  window->pnlTotal->Hint = "4";
  window->SetHeight(window->Height() + 100);
  app->ProcessMessages();
  EXPECT_EQ(window->pnlTotal->Height(), 239 + 100);
  EXPECT_EQ(window->pnlOcc->Height(), 339 / 4);
  // With the Hint at "0", the used part is expected to be 0 even after the window shrinks.
  window->pnlTotal->Hint = "0";
  window->SetHeight(window->Height() - 50);
  EXPECT_EQ(window->pnlOcc->Height(), 0);
}

// The chrome for a 700 by 400 window is laid out from its edges.
TEST_F(DrawerWindowTest, ChromeFollowsTheResize) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  window->SetBounds(40, 40, 700, 400);
  app->ProcessMessages();
  // The close button is 24 by 21 at the left, the depth button is at 700 - 24 = 676, and the title
  // bar fills the 652 pixels between them.
  EXPECT_EQ(window->closebutton->BoundsRect(), tk::Rect::FromSize(0, 0, 24, 21));
  EXPECT_EQ(window->depthbutton->BoundsRect(), tk::Rect::FromSize(676, 0, 24, 21));
  EXPECT_EQ(window->titlebar->BoundsRect(), tk::Rect::FromSize(24, 0, 652, 21));
  // The size box is 22 by 18 in the corner at 678,382; the bottom strip runs the full width at
  // 382, and the right strip is 18 wide at 682 and stops above it.
  EXPECT_EQ(window->sizebox->BoundsRect(), tk::Rect::FromSize(678, 382, 22, 18));
  EXPECT_EQ(window->APanel3->BoundsRect(), tk::Rect::FromSize(0, 382, 700, 18));
  EXPECT_EQ(window->APanel2->BoundsRect(), tk::Rect::FromSize(682, 0, 18, 382));
  EXPECT_EQ(window->hscrollbar->Width(), 466 + 165);
  const tk::Rect area = window->ScrollBox1->BoundsRect();
  // The two covers are one-pixel strips over the icon area's last row and last column.
  EXPECT_EQ(window->hiderh->BoundsRect(), tk::Rect::FromSize(area.Left, area.Bottom - 1, area.Width(), 1));
  EXPECT_EQ(window->hiderv->BoundsRect(), tk::Rect::FromSize(area.Right - 1, area.Top, 1, area.Height()));
}

// A title-bar drag of 100,100 moves the window from 25,25 to 125,125.
TEST_F(DrawerWindowTest, TitleBarMovesTheWindowAndTheCornerSizesItNotBelowItsMinimum) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  Drag(window->titlebar, {200, 10}, window->titlebar, {300, 110});
  EXPECT_EQ(window->BoundsRect().TopLeft(), (tk::Point{125, 125}));
  // Dragging the size box far up and left stops at the 200 by 100 minimum and leaves the top-left
  // corner where it was.
  Drag(window->sizebox, {10, 8}, window->sizebox, {-600, -400});
  EXPECT_EQ(window->Width(), 200);
  EXPECT_EQ(window->Height(), 100);
  EXPECT_EQ(window->BoundsRect().TopLeft(), (tk::Point{125, 125}));
}

TEST_F(DrawerWindowTest, RightButtonOnTheTitleOpensTheMenuInsteadOfMoving) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  // The right button opens a menu, which would wait for input; Escape, queued for idle time,
  // closes it so the test can go on.
  screen->WhenIdle([this] { screen->PressKey(tk::VK_ESCAPE); });
  const tk::Point a = At(window->titlebar, 200, 10);
  screen->Drag(a, {a.X + 100, a.Y + 100}, 4, tk::mbRight);
  app->ProcessMessages();
  EXPECT_EQ(window->BoundsRect().TopLeft(), (tk::Point{25, 25}));
}

// The window opened last is the active one: its title is blue, while the other window's title bar
// and thumb are grey and its used-part panel is white.
TEST_F(DrawerWindowTest, ActivationRecoloursTheChromeAndFindsTheActiveWindow) {
  StartDesktop();
  TKsWindow* first = Open(Volume("C:\\"));
  TKsWindow* second = Open(Volume("D:\\"));
  first->SetBounds(0, 200, 300, 200);
  second->SetBounds(400, 200, 300, 200);
  app->ProcessMessages();
  EXPECT_EQ(second->titlebar->Color(), clLookBlue);
  EXPECT_EQ(first->titlebar->Color(), clLookGrey);
  EXPECT_EQ(first->hscrollbarthumb->Color(), clLookGrey);
  EXPECT_EQ(first->pnlOcc->Color(), tk::clWhite);
  EXPECT_EQ(Screen().ActiveDrawerWindow(), second);
  // A click in the first window's area makes it active, recolours both windows, and puts the
  // memory figures in the screen title.
  Click(first->ScrollBox1, 100, 100);
  EXPECT_EQ(first->titlebar->Color(), clLookBlue);
  EXPECT_EQ(second->closebutton->Color(), clLookGrey);
  EXPECT_EQ(Screen().ActiveDrawerWindow(), first);
  EXPECT_EQ(Screen().KSScreenTitle->Caption(),
            "Kestledesk " + Screen().FTotalMemText + " " + Screen().FAvailMemText);
  // A click on the desktop's own area hands activation to the screen form itself.
  Click(Screen().ScrollBox1, 900, 700);
  EXPECT_EQ(Screen().ActiveDrawerWindow(), KSScreen);
}

// The close gadget hides the window but keeps it in the list, with its selection and its title as
// they were.
TEST_F(DrawerWindowTest, CloseGadgetOnlyHidesTheWindow) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  Click(Icon(*window->ScrollBox1, "readme.txt"));
  Click(window->closebutton, 10, 10);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(DrawerWindows().size(), 1u);
  EXPECT_TRUE(Icon(*window->ScrollBox1, "readme.txt")->Selected);
  // The first '%' in the title still belongs to "% full", so the title was not rewritten on close.
  EXPECT_EQ(window->titlebar->Caption().find("% full"), window->titlebar->Caption().find('%'));
  // Opening any window deselects all, hidden ones included.
  Open(Volume("D:\\"));
  EXPECT_FALSE(Icon(*window->ScrollBox1, "readme.txt")->Selected);
}

// Refresh lists the directory again, picks up added.txt, drops the selection and lays the icons
// out afresh.
TEST_F(DrawerWindowTest, RefreshShowsNewFilesAndPutsMovedIconsBack) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  const std::string title = window->titlebar->Caption();
  TAPanel* readme = Icon(*window->ScrollBox1, "readme.txt");
  // The position readme.txt had before it was dragged away.
  const tk::Point home = readme->BoundsRect().TopLeft();
  Drag(readme, {5, 5}, window->ScrollBox1, {300, 150});
  MakeFile("c/added.txt");
  RefreshDrawerWindow(*window);
  app->ProcessMessages();
  EXPECT_EQ(Captions(*window->ScrollBox1),
            (std::vector<std::string>{"Games\\", "added.txt", "readme.txt"}));
  // In sorted order added.txt now comes first among the files, so it takes the slot readme.txt had
  // before the drag.
  EXPECT_EQ(Icon(*window->ScrollBox1, "added.txt")->BoundsRect().TopLeft(), home);
  EXPECT_TRUE(SelectedCaptions(*window->ScrollBox1).empty());
  EXPECT_EQ(window->titlebar->Caption(), title);
  EXPECT_EQ(window->Hint, "C:\\");
  EXPECT_TRUE(window->ScrollBox1->Visible());
}

// Refreshing a window whose directory is gone raises EInOutError and leaves the area hidden with
// no icons in it.
TEST_F(DrawerWindowTest, RefreshOfAVanishedDirectoryLeavesTheAreaHidden) {
  StartDesktop();
  TKsWindow* volume = Open(Volume("C:\\"));
  TKsWindow* games = Open(Icon(*volume->ScrollBox1, "Games\\"));
  std::filesystem::remove_all(Host("c/Games"));
  EXPECT_THROW(RefreshDrawerWindow(*games), platform::EInOutError);
  EXPECT_FALSE(games->ScrollBox1->Visible());
  EXPECT_EQ(games->ScrollBox1->ControlCount(), 0);
}

// Pressing the depth gadget only inverts it until the release; the window's bounds and visibility
// stay as they were.
TEST_F(DrawerWindowTest, DepthGadgetShowsThePressAndChangesNothing) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  const tk::Rect before = window->BoundsRect();
  const tk::Point p = At(window->depthbutton, 10, 10);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  app->ProcessMessages();
  EXPECT_TRUE(window->depthbutton->Inverted());
  screen->Release();
  app->ProcessMessages();
  EXPECT_FALSE(window->depthbutton->Inverted());
  EXPECT_EQ(window->BoundsRect(), before);
  EXPECT_TRUE(window->Visible());
}

TEST_F(DrawerWindowTest, DrawerWindowLooksAsDesigned) {
  StartDesktop();
  TKsWindow* window = Open(Volume("C:\\"));
  app->ProcessMessages();
  // Pixels are read from the window's own picture, in window coordinates.
  const tk::Bitmap& picture = window->Picture();
  // Title bar and frame in the active blue, the troughs dark, the thumbs filling them.
  EXPECT_EQ(picture.Pixel(200, 10), clLookBlue);
  EXPECT_EQ(picture.Pixel(2, 150), clLookBlue);
  EXPECT_EQ(picture.Pixel(100, 280), clLookBlue);
  // The gauge: its bar at 4..16 of the strip at 0, 21; the used part white at the bottom.
  EXPECT_EQ(picture.Pixel(21, 150), 0xAAAAAA);
  // The row where the used part starts: 21 + 8 is the gauge's top, plus the used part's offset
  // inside it.
  const int occTop = 21 + 8 + window->pnlOcc->Top();
  // The machine's disk is neither empty nor full.
  ASSERT_GT(window->pnlOcc->Height(), 2);
  ASSERT_GT(window->pnlOcc->Top(), 0);
  EXPECT_EQ(picture.Pixel(8, occTop + 1), tk::clWhite);
  EXPECT_EQ(picture.Pixel(8, 21 + 8), 0x60402B);
  // The covers: the area's last row and column in the window's grey.
  const tk::Rect area = window->ScrollBox1->BoundsRect();
  EXPECT_EQ(picture.Pixel(area.Left + 50, area.Bottom - 1), 0xAAAAAA);
  EXPECT_EQ(picture.Pixel(area.Right - 1, area.Top + 50), 0xAAAAAA);
}

}  // namespace
