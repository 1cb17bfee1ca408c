/*
 * Checks the headless screen backend that the other toolkit tests drive. Input injected through
 * `screen` changes key and pointer state at once, but handlers only see it when
 * `app->ProcessMessages` runs. Pointer confinement is cut to the 800 x 600 screen. An overlay
 * surface covers the composed windows only after it is presented. The work area, click timing with
 * the virtual clock, and PNG output are checked against the `HeadlessTest` fixture's application.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessFixture.h"
#include "toolkit/PngWriter.h"

using namespace tk;

namespace {

using HeadlessScreenTest = HeadlessTest;

// The press handler reads the left button at the moment it runs. `Click` has already injected both
// the press and the release by then, so the button reads as up.
TEST_F(HeadlessScreenTest, TheKeyStateChangesAtOnceAheadOfTheQueue) {
  Form* form = ShowForm(0, 0, 100, 100);
  bool heldAtPress = false;
  form->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) {
    heldAtPress = app->KeyState(VK_LBUTTON);
  };
  screen->KeyDown(VK_SHIFT);
  EXPECT_TRUE(app->KeyState(VK_SHIFT));
  screen->Click(10, 10);
  // No messages have been processed yet. Even so, the press and release have both already changed
  // the key state.
  EXPECT_FALSE(app->KeyState(VK_LBUTTON));
  app->ProcessMessages();
  EXPECT_FALSE(heldAtPress);  // the release was injected before the press was handled
  screen->KeyUp(VK_SHIFT);
  EXPECT_FALSE(app->KeyState(VK_SHIFT));
}

// The area lies wholly right of and below the 800 x 600 screen. The pointer is held at (799, 599),
// the last pixel inside, until passing `nullopt` lifts the confinement.
TEST_F(HeadlessScreenTest, ConfiningOutsideTheScreenParksThePointerAtItsEdge) {
  screen->MoveTo(100, 100);
  screen->ConfinePointer(Rect{20000, 2000, 20001, 20001});
  EXPECT_EQ(screen->PointerPos(), (Point{799, 599}));
  screen->MoveTo(5, 5);
  EXPECT_EQ(screen->PointerPos(), (Point{799, 599}));
  screen->ConfinePointer(std::nullopt);
  screen->MoveTo(5, 5);
  EXPECT_EQ(screen->PointerPos(), (Point{5, 5}));
}

// Right and bottom edges are exclusive. So in the partly-off case the area 700..900 x 500..700 is
// cut to 700..800 x 500..600, and an aim of (850, 650) stops at (799, 599). An area wholly off the
// screen, or one without width, holds the pointer at a single point.
TEST_F(HeadlessScreenTest, TheConfinementIsCutToTheScreenOrHoldsThePointerAtOneEdgePoint) {
  struct Case {
    const char* Name;
    Rect Area;
    Point Start, Pulled;  // where the pointer was, and where confining puts it
    Point Aim, Reached;   // where a move then aims, and where the pointer goes
  };
  const Case cases[] = {
      {"on the screen", {100, 100, 200, 150}, {50, 50}, {100, 100}, {500, 500}, {199, 149}},
      {"partly off the screen", {700, 500, 900, 700}, {10, 10}, {700, 500}, {850, 650}, {799, 599}},
      {"right of the screen", {2000, 100, 2100, 200}, {10, 150}, {799, 100}, {5, 150}, {799, 100}},
      {"above and left of it", {-100, -100, -50, -50}, {10, 10}, {0, 0}, {400, 300}, {0, 0}},
      {"without width", {300, 300, 300, 400}, {10, 10}, {300, 300}, {300, 350}, {300, 300}},
  };
  // Confinement is lifted first so that the move to `Start` is not clamped by the previous case's
  // area.
  for (const Case& c : cases) {
    screen->ConfinePointer(std::nullopt);
    screen->MoveTo(c.Start.X, c.Start.Y);
    screen->ConfinePointer(c.Area);
    EXPECT_EQ(screen->PointerPos(), c.Pulled) << c.Name;
    screen->MoveTo(c.Aim.X, c.Aim.Y);
    EXPECT_EQ(screen->PointerPos(), c.Reached) << c.Name;
    // `Confinement` reports the rectangle as it was set, not the part of it left after cutting to
    // the screen.
    EXPECT_EQ(screen->Confinement(), c.Area) << c.Name;
  }
}

// Confining pulls the pointer from (10, 10) to (150, 150). That counts as a move, so the form at
// (100, 100) sees it at client (50, 50).
TEST_F(HeadlessScreenTest, APointerPulledIntoItsConfinementMovesOverTheWindowThere) {
  Form* form = ShowForm(100, 100, 100, 100);
  std::vector<Point> moves;
  form->OnMouseMove = [&](Control*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  screen->MoveTo(10, 10);
  app->ProcessMessages();
  screen->ConfinePointer(Rect{150, 150, 160, 160});
  app->ProcessMessages();
  EXPECT_EQ(moves, (std::vector<Point>{{50, 50}}));
  screen->ConfinePointer(Rect{100, 100, 800, 600});  // already inside: nothing moves
  app->ProcessMessages();
  EXPECT_EQ(moves.size(), 1u);
}

// The overlay's surface starts as a copy of the composed screen, and its drawing only shows once
// presented. When the overlay is destroyed at the end of the block, the windows show again.
TEST_F(HeadlessScreenTest, TheOverlayCoversEveryWindowUntilItIsGone) {
  Form* form = ShowForm(10, 10, 50, 50);
  form->SetColor(clRed);
  app->ProcessMessages();
  ASSERT_EQ(screen->Compose().Pixel(20, 20), clRed);
  {
    std::unique_ptr<Overlay> overlay = screen->CreateOverlay();
    EXPECT_EQ(overlay->Surface().Pixel(20, 20), clRed);  // it starts as the screen was
    overlay->Surface().Fill(clBlack);
    EXPECT_EQ(screen->Compose().Pixel(20, 20), clRed);  // nothing shows before presenting
    overlay->Present({0, 0, 800, 600});
    EXPECT_EQ(screen->Compose().Pixel(20, 20), clBlack);
  }
  EXPECT_EQ(screen->Compose().Pixel(20, 20), clRed);
}

TEST_F(HeadlessScreenTest, WorkAreaIsTheScreenUntilSet) {
  EXPECT_EQ(screen->WorkArea(), (Rect{0, 0, 800, 600}));
  screen->SetWorkArea({0, 0, 800, 570});
  EXPECT_EQ(app->Backend().WorkArea(), (Rect{0, 0, 800, 570}));
}

// Two `Click` calls at the same point with no time between them still produce no double click.
// `Sleep` advances `TickCount` by exactly the milliseconds given.
TEST_F(HeadlessScreenTest, ClicksInARowStaySingleAndSleepAdvancesTheClock) {
  Form* form = ShowForm(0, 0, 100, 100);
  int doubles = 0;
  form->OnDblClick = [&](Control*) { ++doubles; };
  screen->Click(10, 10);
  screen->Click(10, 10);
  app->ProcessMessages();
  EXPECT_EQ(doubles, 0);
  const uint64_t before = app->TickCount();
  app->Sleep(100);
  EXPECT_EQ(app->TickCount(), before + 100);
}

// Only checks that a non-empty file appears in the test's temporary directory, then removes it.
TEST_F(HeadlessScreenTest, TheComposedScreenIsWrittenAsPng) {
  ShowForm(0, 0, 100, 100)->SetColor(clBlue);
  app->ProcessMessages();
  const std::string path = testing::TempDir() + "headless_screen.png";
  screen->SavePng(path);
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
}

}  // namespace
