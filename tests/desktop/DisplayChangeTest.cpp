// The desktop on a display that changes while it runs: a new resolution, two monitors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "toolkit/Font.h"
#include "desktop/dialogs/messagebox1.h"

namespace kdtest {
namespace {

class DisplayChangeTest : public FullMenuFixture {
 protected:
  // The rectangle of a control on the screen.
  static tk::Rect OnScreen(const tk::Control& c) {
    const tk::Point at = c.ClientToScreen({0, 0});
    return tk::Rect::FromSize(at.X, at.Y, c.Width(), c.Height());
  }
  // Two monitors side by side on the 1024 x 768 screen.
  const tk::Rect Left{0, 0, 512, 768};
  const tk::Rect Right{512, 0, 1024, 768};
};

TEST_F(DisplayChangeTest, TheScreenFollowsANewResolutionWithItsTitleAndGadget) {
  const struct {
    int Width;
    int Height;
  } sizes[] = {{800, 600}, {1600, 1200}, {1024, 768}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.Width) + "x" + std::to_string(s.Height));
    screen->ResizeScreen(s.Width, s.Height);
    app->ProcessMessages();
    EXPECT_EQ(ksScreen->BoundsRect(), (tk::Rect{0, 0, s.Width, s.Height}));
    EXPECT_EQ(OnScreen(*ksScreen->KSScreenTitle), (tk::Rect{0, 0, s.Width, 21}));
    EXPECT_EQ(OnScreen(*ksScreen->APanel1), (tk::Rect{s.Width - 25, 0, s.Width, 21}));
    EXPECT_EQ(OnScreen(*ksScreen->ScrollBox1), (tk::Rect{0, 24, s.Width, s.Height}));
  }
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(DisplayChangeTest, IconsASmallerScreenWouldCutOffMoveInsideTheOthersStay) {
  TAPanel& c = Volume("C:\\");
  TAPanel& d = Volume("D:\\");
  const tk::Point cAt{c.Left(), c.Top()};
  d.SetBounds(950, 700, d.Width(), d.Height());

  screen->ResizeScreen(800, 600);
  app->ProcessMessages();

  EXPECT_EQ((tk::Point{c.Left(), c.Top()}), cAt);
  const tk::Rect area = ksScreen->ScrollBox1->ClientRect();
  const tk::Rect extent = d.BoundsRect().Union(d.LabelRect(tk::DefaultFont()));
  EXPECT_EQ(extent.Right, area.Right) << "moved in no further than it must";
  EXPECT_EQ(extent.Bottom, area.Bottom);

  // Growing again moves nothing back: the icons stay where they are.
  const tk::Point dAt{d.Left(), d.Top()};
  screen->ResizeScreen(1024, 768);
  app->ProcessMessages();
  EXPECT_EQ((tk::Point{d.Left(), d.Top()}), dAt);
  EXPECT_EQ((tk::Point{c.Left(), c.Top()}), cAt);
}

TEST_F(DisplayChangeTest, ANewDrawerOpensOnTheMonitorThatHoldsThePointer) {
  screen->SetMonitors({Left, Right});
  app->ProcessMessages();

  screen->MoveTo(700, 300);
  app->ProcessMessages();
  TKsWindow& onRight = OpenVolume("C:\\");
  EXPECT_EQ(onRight.Left(), Right.Left + DrawerCascade);
  EXPECT_EQ(onRight.Top(), Right.Top + DrawerCascade);

  screen->MoveTo(100, 300);
  app->ProcessMessages();
  TKsWindow& onLeft = OpenVolume("D:\\");
  EXPECT_EQ(onLeft.Left(), DrawerCascade);
  EXPECT_EQ(onLeft.Top(), DrawerCascade);
}

TEST_F(DisplayChangeTest, ASnapshottedPlaceOffEveryMonitorIsBroughtOntoTheNearest) {
  const struct {
    const char* Figures;
    std::vector<tk::Rect> Monitors;
    tk::Rect Expected;
  } cases[] = {
      // Off the right edge of both monitors: onto the right one, as far in as it takes.
      {"WINX=2000\r\nWINY=100\r\nWINW=300\r\nWINH=200\r\n", {Left, Right}, {724, 100, 1024, 300}},
      // In the gap between two monitors that do not touch: onto the nearer one.
      {"WINX=410\r\nWINY=100\r\nWINW=200\r\nWINH=100\r\n",
       {{0, 0, 400, 768}, {624, 0, 1024, 768}},
       {200, 100, 400, 200}},
      // Partly on a monitor: it stays where it was.
      {"WINX=450\r\nWINY=100\r\nWINW=200\r\nWINH=100\r\n", {Left, Right}, {450, 100, 650, 200}},
  };
  MakeDir("c/Docs");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Figures);
    MakeFile("c/Docs.~info", c.Figures);
    screen->SetMonitors(c.Monitors);
    WriteSwitches("MENU=FULL\r\n");
    TKsWindow& docs = OpenDrawer(OpenVolume("C:\\"), "Docs\\");
    EXPECT_EQ(docs.BoundsRect(), c.Expected);
  }
}

TEST_F(DisplayChangeTest, ARequesterTakesItsPlaceOnTheMonitorOfTheActiveWindow) {
  screen->SetMonitors({Left, Right});
  screen->MoveTo(700, 300);
  app->ProcessMessages();
  TKsWindow& drawer = OpenVolume("C:\\");
  Activate(drawer);
  // The pointer elsewhere: the owner, not the pointer, decides.
  screen->MoveTo(100, 300);

  tk::Rect requester;
  screen->WhenIdle([&] {
    const std::vector<TSimpleRequest*> shown = Shown<TSimpleRequest>();
    ASSERT_EQ(shown.size(), 1u);
    requester = shown[0]->BoundsRect();
    ClickOn(shown[0]->btnOk);
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", ""), 1);
  EXPECT_EQ(requester.TopLeft(), Right.TopLeft());

  // With one monitor the requester stands at the screen's corner, as always.
  screen->SetMonitors({});
  app->ProcessMessages();
  Activate(drawer);
  screen->WhenIdle([&] {
    const std::vector<TSimpleRequest*> shown = Shown<TSimpleRequest>();
    ASSERT_EQ(shown.size(), 1u);
    requester = shown[0]->BoundsRect();
    ClickOn(shown[0]->btnOk);
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", ""), 1);
  EXPECT_EQ(requester.TopLeft(), (tk::Point{0, 0}));
}

}  // namespace
}  // namespace kdtest
