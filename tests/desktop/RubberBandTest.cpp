// The rubber band on icon areas, and the mouse wheel on drawer windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/input/IconAreaWheel.h"
#include "lookkit/LookColors.h"

namespace {

using Captions_t = std::vector<std::string>;

// Two drawer windows side by side: c/Band with icons a, b, c in a row and d/Band with x and y,
// each icon placed by its info file.
class RubberBandTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Place("c/Band/a", {20, 20});
    Place("c/Band/b", {120, 20});
    Place("c/Band/c", {320, 20});
    Place("d/Band/x", {20, 20});
    Place("d/Band/y", {120, 20});
    StartDesktop();
    cWindow = OpenBand("C:\\");
    dWindow = OpenBand("D:\\");
    // Side by side, once both are open (a window there would cover the volume icons).
    cWindow->SetBounds(0, 100, 480, 291);
    dWindow->SetBounds(540, 100, 480, 291);
    app->ProcessMessages();
  }

  void Place(const std::string& file, tk::Point at) {
    MakeFile(file);
    MakeFile(file + ".~info", "X=" + std::to_string(at.X) + "\r\nY=" + std::to_string(at.Y) + "\r\n");
  }

  // The drawer Band of the volume; the volume's own window is hidden again.
  TKsWindow* OpenBand(const std::string& volume) {
    TKsWindow* root = Open(Icon(*Screen().ScrollBox1, volume));
    TKsWindow* band = Open(Icon(*root->ScrollBox1, "Band\\"));
    root->Hide();
    app->ProcessMessages();
    return band;
  }

  // Presses the left button at a point of an area, moves to each further point (area
  // coordinates), checking after each move, and releases at the last.
  void Band(TKsWindow* window, std::vector<tk::Point> points, bool shift = false,
            const std::function<void(size_t)>& afterMove = nullptr) {
    if (shift) screen->KeyDown(tk::VK_SHIFT);
    const tk::Point start = At(window->ScrollBox1, points.front().X, points.front().Y);
    screen->MoveTo(start.X, start.Y);
    screen->Press();
    app->ProcessMessages();
    for (size_t i = 1; i < points.size(); ++i) {
      const tk::Point p = At(window->ScrollBox1, points[i].X, points[i].Y);
      screen->MoveTo(p.X, p.Y);
      app->ProcessMessages();
      if (afterMove) afterMove(i);
    }
    screen->Release();
    if (shift) screen->KeyUp(tk::VK_SHIFT);
    app->ProcessMessages();
  }

  TAPanel* C(const std::string& caption) const { return Icon(*cWindow->ScrollBox1, caption); }

  TKsWindow* cWindow = nullptr;
  TKsWindow* dWindow = nullptr;
};

TEST_F(RubberBandTest, TheBandSelectsWhatItTouchesAsItGrowsAndShrinks) {
  std::vector<Captions_t> seen;
  Band(cWindow, {{10, 200}, {150, 30}, {300, 10}, {60, 10}}, false,
       [&](size_t) { seen.push_back(SelectedCaptions(*cWindow->ScrollBox1)); });
  EXPECT_EQ(seen, (std::vector<Captions_t>{{"a", "b"}, {"a", "b"}, {"a"}}));
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"a"});
  EXPECT_FALSE(Screen().RubberBand.Active());
}

TEST_F(RubberBandTest, ShiftKeepsTheEarlierSelectionInEveryWindow) {
  Band(cWindow, {{10, 200}, {150, 30}});
  Band(dWindow, {{10, 200}, {30, 30}});
  // Without Shift the press cleared the other window.
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), Captions_t{"x"});
  Band(cWindow, {{300, 200}, {330, 30}}, true);
  Band(dWindow, {{200, 200}, {130, 30}, {200, 100}}, true);
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"c"});
  // y was touched and left again; x was selected before and stays.
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), Captions_t{"x"});
}

TEST_F(RubberBandTest, TheDottedFrameShowsWhileHeldAndGoesWithTheReleaseMovingNothing) {
  const std::vector<tk::Point> before = {C("a")->BoundsRect().TopLeft(), C("b")->BoundsRect().TopLeft()};
  const auto pixel = [this](int x, int y) {
    const tk::Point p = cWindow->ScrollBox1->ClientToScreen({x, y}) - cWindow->BoundsRect().TopLeft();
    return cWindow->Picture().Pixel(p.X, p.Y);
  };
  // The frame's corners are on the band's end points; an empty stretch of the area lies there.
  std::vector<tk::TColor> corners;
  Band(cWindow, {{200, 200}, {250, 150}}, false,
       [&](size_t) { corners = {pixel(200, 200), pixel(250, 150)}; });
  EXPECT_NE(corners[0], clLookGrey);
  EXPECT_NE(corners[1], clLookGrey);
  EXPECT_EQ(pixel(200, 200), clLookGrey);
  EXPECT_EQ(pixel(250, 150), clLookGrey);
  EXPECT_EQ(C("a")->BoundsRect().TopLeft(), before[0]);
  EXPECT_EQ(C("b")->BoundsRect().TopLeft(), before[1]);
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  EXPECT_EQ(std::set<std::string>({"a", "a.~info", "b", "b.~info", "c", "c.~info"}),
            [this] {
              std::set<std::string> names;
              for (const auto& e : std::filesystem::directory_iterator(Host("c/Band")))
                names.insert(e.path().filename().string());
              return names;
            }());
}

TEST_F(RubberBandTest, TheViewScrollsWhenTheBandPassesTheEdge) {
  Place("c/Band/far", {20, 900});
  Place("c/Band/wide", {900, 20});
  RefreshDrawerWindow(*cWindow);
  app->ProcessMessages();
  const int height = cWindow->ScrollBox1->ClientHeight();
  const int width = cWindow->ScrollBox1->ClientWidth();
  Band(cWindow, {{200, 200}, {200, height + 30}, {width + 20, height + 30}});
  // Each move past the edge scrolls by how far the pointer is past it.
  EXPECT_EQ(cWindow->ScrollBox1->VertScrollBar().Position(), 62);
  EXPECT_EQ(cWindow->ScrollBox1->HorzScrollBar().Position(), 21);
  EXPECT_GT(cWindow->vscrollbarthumb->Top(), 0);
  EXPECT_GT(cWindow->hscrollbarthumb->Left(), 0);
}

// The mouse wheel: a notch is a row of icons, or a column.
class WheelTest : public RubberBandTest {
 protected:
  // Turns the wheel over the middle of the window's icon area.
  void Turn(TKsWindow* window, int notches, tk::WheelAxis axis = tk::WheelAxis::Vertical,
            bool shift = false) {
    const tk::Point p = At(window->ScrollBox1, 200, 100);
    screen->MoveTo(p.X, p.Y);
    if (shift) screen->KeyDown(tk::VK_SHIFT);
    screen->Wheel(notches, axis);
    if (shift) screen->KeyUp(tk::VK_SHIFT);
    app->ProcessMessages();
  }
};

TEST_F(WheelTest, EachNotchScrollsOneRowAndTheThumbFollows) {
  for (int row = 1; row < 12; ++row) Place("c/Band/r" + std::to_string(row), {20, 20 + 70 * row});
  RefreshDrawerWindow(*cWindow);
  app->ProcessMessages();
  tk::ControlScrollBar& bar = cWindow->ScrollBox1->VertScrollBar();
  Turn(cWindow, 1);
  EXPECT_EQ(bar.Position(), 70);
  const int thumbAfterOne = cWindow->vscrollbarthumb->Top();
  EXPECT_GT(thumbAfterOne, 0);
  Turn(cWindow, 2);
  EXPECT_EQ(bar.Position(), 210);
  EXPECT_GT(cWindow->vscrollbarthumb->Top(), thumbAfterOne);
  Turn(cWindow, -1);
  EXPECT_EQ(bar.Position(), 140);
  // Up past the start stops at the start.
  Turn(cWindow, -5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(cWindow->vscrollbarthumb->Top(), 0);
  EXPECT_EQ(cWindow->ScrollBox1->HorzScrollBar().Position(), 0);
}

TEST_F(WheelTest, TheNotchFollowsRowsThatMovedSinceTheLastTurn) {
  for (int row = 1; row < 12; ++row) Place("c/Band/r" + std::to_string(row), {20, 20 + 70 * row});
  RefreshDrawerWindow(*cWindow);
  app->ProcessMessages();
  tk::ControlScrollBar& bar = cWindow->ScrollBox1->VertScrollBar();
  Turn(cWindow, 1);
  ASSERT_EQ(bar.Position(), 70);
  Turn(cWindow, -1);
  // The rows spread out, as moving the icons one by one would leave them.
  for (int row = 1; row < 12; ++row) C("r" + std::to_string(row))->SetTop(20 + 90 * row);
  Turn(cWindow, 1);
  EXPECT_EQ(bar.Position(), 90);
  // A row between two others halves the pitch.
  Turn(cWindow, -1);
  C("r1")->SetTop(20 + 45);
  Turn(cWindow, 1);
  EXPECT_EQ(bar.Position(), 45);
}

TEST_F(WheelTest, AFilledDrawerThatExtendsOnlySidewaysScrollsByColumns) {
  for (int i = 0; i < 60; ++i) MakeFile("c/Wide/f" + std::to_string(100 + i));
  TKsWindow* root = Open(Icon(*Screen().ScrollBox1, "C:\\"));
  TKsWindow* wide = Open(Icon(*root->ScrollBox1, "Wide\\"));
  wide->SetBounds(0, 100, 480, 291);
  app->ProcessMessages();
  std::set<int> lefts;
  for (const TAPanel* icon : Icons(*wide->ScrollBox1)) lefts.insert(icon->Left());
  ASSERT_GE(lefts.size(), 3u);
  const int column = *std::next(lefts.begin(), 2) - *std::next(lefts.begin());
  Turn(wide, 1);
  EXPECT_EQ(wide->ScrollBox1->HorzScrollBar().Position(), column);
  EXPECT_EQ(wide->ScrollBox1->VertScrollBar().Position(), 0);
  EXPECT_GT(wide->hscrollbarthumb->Left(), 0);
}

TEST_F(WheelTest, ShiftAndTheSidewaysWheelScrollByColumnsWhereBothWaysScroll) {
  for (int i = 1; i < 12; ++i) {
    Place("c/Band/r" + std::to_string(i), {20, 20 + 70 * i});
    Place("c/Band/s" + std::to_string(i), {20 + 100 * i, 20});
  }
  RefreshDrawerWindow(*cWindow);
  app->ProcessMessages();
  tk::ScrollBox& area = *cWindow->ScrollBox1;
  Turn(cWindow, 1, tk::WheelAxis::Vertical, true);
  EXPECT_EQ(area.HorzScrollBar().Position(), 100);
  Turn(cWindow, 1, tk::WheelAxis::Horizontal);
  EXPECT_EQ(area.HorzScrollBar().Position(), 200);
  EXPECT_EQ(area.VertScrollBar().Position(), 0);
  Turn(cWindow, 1);
  EXPECT_EQ(area.VertScrollBar().Position(), 70);
}

}  // namespace
