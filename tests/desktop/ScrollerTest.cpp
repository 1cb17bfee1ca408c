// The drawer window's scrollers: thumbs sized and placed from the icon area's scroll state, trough
// jumps, thumb drags and the repeating arrows.

#include <gtest/gtest.h>

#include <string>

#include "DesktopFixture.h"
#include "desktop/drawer/ArrowRepeat.h"
#include "lookkit/LookColors.h"
#include "toolkit/Timer.h"

namespace {

class ScrollerTest : public kdtest::DesktopTest {
 protected:
  // A drawer of count project files, opened at 25, 25 in a window of the stored size.
  TKsWindow* OpenDrawer(int count) {
    for (int i = 0; i < count; ++i)
      MakeFile("c/Many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt");
    StartDesktop();
    TKsWindow* volume = Open(Icon(*Screen().ScrollBox1, "C:\\"));
    TKsWindow* window = Open(Icon(*volume->ScrollBox1, "Many\\"));
    volume->Close();
    window->SetLeft(25);
    window->SetTop(25);
    app->ProcessMessages();
    return window;
  }

  static int HorzPosition(TKsWindow* w) { return w->ScrollBox1->HorzScrollBar().Position(); }

  // Presses the arrow, holds it for ms on the loop's clock and lets go.
  void HoldArrow(TAPanel* arrow, int ms = 10000) {
    const tk::Point p = At(arrow, 10, 9);
    screen->MoveTo(p.X, p.Y);
    screen->Press();
    tk::Owned<tk::Timer> release = tk::Make<tk::Timer>();
    release->SetInterval(ms);
    release->OnTimer = [this, arrow](tk::Timer* timer) {
      EXPECT_TRUE(arrow->Inverted());
      screen->Release();
      timer->SetEnabled(false);
    };
    app->ProcessMessages();
  }
};

TEST_F(ScrollerTest, IconsThatFitLeaveBothThumbsFillingTheirTroughs) {
  TKsWindow* window = OpenDrawer(3);
  EXPECT_EQ(window->hscrollbarthumb->BoundsRect(), tk::Rect::FromSize(0, 0, 466, 12));
  EXPECT_EQ(window->vscrollbarthumb->BoundsRect(), tk::Rect::FromSize(0, 0, 12, 203));
  Drag(window->hscrollbarthumb, {50, 5}, window->hscrollbarthumb, {150, 5});
  HoldArrow(window->arrright);
  EXPECT_EQ(HorzPosition(window), 0);
  EXPECT_EQ(window->hscrollbarthumb->Left(), 0);
}

TEST_F(ScrollerTest, ThumbsShowTheViewsShareOfTheContent) {
  TKsWindow* window = OpenDrawer(60);
  // Twelve columns of five: the spacer ends the content 120 right of the last column
  // (160 + 10 x 106) and 20 below the lowest cursor (16 + 5 x 62).
  EXPECT_EQ(window->ScrollBox1->HorzScrollBar().Range(), 1340);
  EXPECT_EQ(window->ScrollBox1->VertScrollBar().Range(), 346);
  const int viewWidth = window->ScrollBox1->ClientWidth();
  const int viewHeight = window->ScrollBox1->ClientHeight();
  EXPECT_EQ(viewWidth, 508);
  EXPECT_EQ(viewHeight, 248);
  EXPECT_EQ(window->hscrollbarthumb->BoundsRect(), tk::Rect::FromSize(0, 0, 466 * 508 / 1340, 12));
  EXPECT_EQ(window->vscrollbarthumb->BoundsRect(), tk::Rect::FromSize(0, 0, 12, 203 * 248 / 346));
}

TEST_F(ScrollerTest, TroughPressShowsThatShareOfTheContent) {
  TKsWindow* window = OpenDrawer(60);
  Click(window->hscrollbar, 349, 6);
  // Three quarters of 1340 is beyond the last view, which starts at 1340 - 508.
  EXPECT_EQ(HorzPosition(window), 832);
  EXPECT_EQ(window->hscrollbarthumb->Left(), 832 * 466 / 1340);
  Click(window->hscrollbar, 10, 6);
  EXPECT_EQ(HorzPosition(window), 10 * 1340 / 466);
  EXPECT_EQ(window->hscrollbarthumb->Left(), 28 * 466 / 1340);
  Click(window->vscrollbar, 6, 150);
  EXPECT_EQ(window->ScrollBox1->VertScrollBar().Position(), 346 - 248);
}

TEST_F(ScrollerTest, DraggingTheThumbScrollsAndWhitensItMeanwhile) {
  TKsWindow* window = OpenDrawer(60);
  TAPanel* thumb = window->hscrollbarthumb;
  const tk::Point start = At(thumb, 20, 6);
  screen->MoveTo(start.X, start.Y);
  screen->Press();
  for (int dx = 20; dx <= 100; dx += 20) screen->MoveTo(start.X + dx, start.Y);
  app->ProcessMessages();
  EXPECT_EQ(thumb->Color(), tk::clWhite);
  EXPECT_EQ(HorzPosition(window), 100 * 1340 / 466);
  EXPECT_EQ(thumb->Left(), HorzPosition(window) * 466 / 1340);
  // Released away from the thumb, it takes the chrome colour again.
  screen->MoveTo(start.X + 100, start.Y + 80);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(thumb->Color(), clLookBlue);
  // Dragged beyond the trough's end the thumb stops there.
  Drag(thumb, {5, 6}, thumb, {900, 6});
  EXPECT_EQ(HorzPosition(window), 832);
}

TEST_F(ScrollerTest, HeldArrowsScrollToTheEndOfTheContentAndStop) {
  TKsWindow* window = OpenDrawer(60);
  HoldArrow(window->arrright);
  EXPECT_EQ(HorzPosition(window), 832);
  EXPECT_FALSE(window->arrright->Inverted());
  EXPECT_EQ(window->hscrollbarthumb->Left(), 832 * 466 / 1340);
  HoldArrow(window->arrleft);
  EXPECT_EQ(HorzPosition(window), 0);
  HoldArrow(window->arrbottom);
  EXPECT_EQ(window->ScrollBox1->VertScrollBar().Position(), 346 - 248);
  HoldArrow(window->arrtop);
  EXPECT_EQ(window->ScrollBox1->VertScrollBar().Position(), 0);
  EXPECT_EQ(window->arrtop->Color(), clLookBlue);
}

TEST_F(ScrollerTest, AHeldArrowStepsAtOnceThenScrollsByTheClock) {
  struct Case {
    int HeldMs;
    int Pixels;
  };
  // One step at the press; the repeat starts after its delay and then keeps a steady rate.
  const int rate = ArrowRepeatStep * 1000 / ArrowRepeatIntervalMs;
  for (const Case& c : {Case{0, 4}, Case{ArrowRepeatDelayMs - 1, 4}, Case{ArrowRepeatDelayMs, 12},
                        Case{ArrowRepeatDelayMs + 1024, 12 + 512},
                        Case{ArrowRepeatDelayMs + 2048, 12 + 1024}}) {
    SCOPED_TRACE(c.HeldMs);
    EXPECT_EQ(ArrowPixelsAfter(c.HeldMs), c.Pixels);
  }
  EXPECT_EQ(rate, 500);

  TKsWindow* window = OpenDrawer(60);
  // Let go between two steps: the last one came 400 ms into the repeat.
  for (const Case& c : {Case{ArrowRepeatDelayMs / 2, 4}, Case{ArrowRepeatDelayMs + 404, 12 + 200}}) {
    SCOPED_TRACE(c.HeldMs);
    window->ScrollBox1->HorzScrollBar().SetPosition(0);
    HoldArrow(window->arrright, c.HeldMs);
    EXPECT_EQ(HorzPosition(window), c.Pixels);
  }
}

TEST_F(ScrollerTest, AShortPressScrollsAFewStepsOfFour) {
  TKsWindow* window = OpenDrawer(60);
  const tk::Point p = At(window->arrright, 10, 9);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  // The button goes up as soon as the first step has been painted.
  window->ScrollBox1->OnScroll = [this](tk::Control*) {
    if (screen->KeyState(tk::VK_LBUTTON)) screen->Release();
  };
  app->ProcessMessages();
  EXPECT_GT(HorzPosition(window), 0);
  EXPECT_LE(HorzPosition(window), 8);
  EXPECT_EQ(HorzPosition(window) % 4, 0);
  EXPECT_FALSE(window->arrright->Inverted());
}

TEST_F(ScrollerTest, ScrolledIconsKeepTheirCaptions) {
  TKsWindow* window = OpenDrawer(60);
  Click(window->hscrollbar, 200, 6);
  app->ProcessMessages();
  const TAPanel* icon = nullptr;
  for (const TAPanel* candidate : Icons(*window->ScrollBox1))
    if (candidate->Left() >= 0 && candidate->Left() + 80 < window->ScrollBox1->ClientWidth() &&
        candidate->Top() > 0 && candidate->Top() < 100)
      icon = candidate;
  ASSERT_NE(icon, nullptr);
  // Some black of the caption lies in the row under the icon.
  const tk::Bitmap& picture = window->Picture();
  const tk::Point origin = icon->OriginInForm();
  int dark = 0;
  for (int x = origin.X - 10; x < origin.X + icon->Width() + 10; ++x)
    for (int y = origin.Y + icon->Height() + 2; y < origin.Y + icon->Height() + 14; ++y)
      dark += picture.Pixel(x, y) == tk::clBlack;
  EXPECT_GT(dark, 5);
}

TEST_F(ScrollerTest, HiddenAreaLeavesTheThumbsAlone) {
  TKsWindow* window = OpenDrawer(60);
  window->hscrollbarthumb->SetWidth(10);
  window->ScrollBox1->Hide();
  window->UpdateScrollers();
  EXPECT_EQ(window->hscrollbarthumb->Width(), 10);
}

}  // namespace
