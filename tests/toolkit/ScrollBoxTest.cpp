/*
 * Tests ScrollBox against a 200x100 box on a 400x300 form. Each bar's range comes from the largest
 * right or bottom edge among visible children. Positions are clamped to range minus client size,
 * and scrolling shifts each child's Left and Top by the position. Further tests cover content that
 * shrinks, clipping children to the client area, thumb dragging with Tracking, and a Notebook that
 * shows one page at a time.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/Notebook.h"
#include "toolkit/ScrollBox.h"

using namespace tk;

namespace {

class ScrollBoxTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 400, 300);
    box = New<ScrollBox>(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 200, 100);
    // Bars 1 px thick make the client size 199x99 when both are shown.
    box->HorzScrollBar().SetSize(1);
    box->VertScrollBar().SetSize(1);
  }
  GraphicControl* AddChild(int l, int t, int w, int h) {
    auto* c = New<GraphicControl>(box);
    c->SetParent(box);
    c->SetBounds(l, t, w, h);
    return c;
  }

  Form* form = nullptr;
  ScrollBox* box = nullptr;
};

TEST_F(ScrollBoxTest, RangeComesFromTheChildrenAndPositionIsClamped) {
  AddChild(10, 10, 50, 50);
  GraphicControl* far = AddChild(500, 300, 40, 40);
  // 500 + 40 = 540 across and 300 + 40 = 340 down.
  EXPECT_EQ(box->HorzScrollBar().Range(), 540);
  EXPECT_EQ(box->VertScrollBar().Range(), 340);
  ASSERT_TRUE(box->HorzScrollBar().IsShown());
  EXPECT_EQ(box->ClientWidth(), 199);
  EXPECT_EQ(box->ClientHeight(), 99);
  box->HorzScrollBar().SetPosition(100000);
  // The largest position is range minus client width: 540 - 199 = 341.
  EXPECT_EQ(box->HorzScrollBar().Position(), 540 - 199);
  box->HorzScrollBar().SetPosition(-5);
  EXPECT_EQ(box->HorzScrollBar().Position(), 0);
  // Hidden children do not count.
  far->Hide();
  // Only the child ending at 60 remains; 60 fits within the client width, so the bar hides.
  EXPECT_EQ(box->HorzScrollBar().Range(), 60);
  EXPECT_FALSE(box->HorzScrollBar().IsShown());
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenInVisibleCoordinates) {
  GraphicControl* a = AddChild(10, 20, 50, 50);
  AddChild(400, 300, 40, 40);
  box->HorzScrollBar().SetPosition(30);
  box->VertScrollBar().SetPosition(15);
  // Left is 10 - 30 = -20 and Top is 20 - 15 = 5.
  EXPECT_EQ(a->Left(), -20);
  EXPECT_EQ(a->Top(), 5);
  // The range stays in unscrolled coordinates.
  EXPECT_EQ(box->HorzScrollBar().Range(), 440);
  // A child placed now is placed in visible coordinates.
  GraphicControl* b = AddChild(0, 0, 10, 10);
  // b was placed at visible 0 while scrolled by 30, so in the content it lies at 30.
  box->HorzScrollBar().SetPosition(0);
  EXPECT_EQ(b->Left(), 30);
  EXPECT_EQ(a->Left(), 10);
}

TEST_F(ScrollBoxTest, ContentThatShrinksScrollsBack) {
  GraphicControl* far = AddChild(400, 10, 40, 40);
  box->HorzScrollBar().SetPosition(200);
  ASSERT_EQ(box->HorzScrollBar().Position(), 200);
  far->Free();
  // With no child left the range is 0, and the position falls back to 0.
  EXPECT_EQ(box->HorzScrollBar().Position(), 0);
  EXPECT_EQ(box->HorzScrollBar().Range(), 0);
}

TEST_F(ScrollBoxTest, ChildrenAreClippedToTheClientAreaNotTheBars) {
  // 16 px bars leave a 184x84 client area; the +10 in the checks is the box's offset on the form.
  box->HorzScrollBar().SetSize(16);
  box->VertScrollBar().SetSize(16);
  form->SetColor(clSilver);
  class Red : public GraphicControl {
   public:
    using GraphicControl::GraphicControl;
    void Paint() override {
      Canvas().Brush.Color = clRed;
      Canvas().FillRect({0, 0, Width(), Height()});
    }
  };
  auto* red = New<Red>(box);
  red->SetParent(box);
  red->SetBounds(0, 0, 600, 400);
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  EXPECT_EQ(pic.Pixel(10 + 183, 10 + 83), clRed);
  EXPECT_NE(pic.Pixel(10 + 185, 10 + 50), clRed);  // the vertical bar
  EXPECT_NE(pic.Pixel(10 + 50, 10 + 85), clRed);   // the horizontal bar
}

TEST_F(ScrollBoxTest, DraggingTheThumbScrollsWhileTrackingAndNoHandlerSeesIt) {
  box->HorzScrollBar().SetSize(16);
  box->VertScrollBar().SetVisible(false);
  // With Tracking on, the box scrolls during the drag, not only on release.
  box->HorzScrollBar().Tracking = true;
  AddChild(0, 0, 800, 20);
  int presses = 0;
  box->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) { ++presses; };
  box->OnClick = [&](Control*) { ++presses; };
  // 8 px above the bottom lies in the middle of the 16 px bar.
  const int barY = box->Height() - 8;
  const Point from = At(box, 5, barY);
  const Point p1 = At(box, 55, barY);
  screen->MoveTo(from.X, from.Y);
  screen->Press();
  screen->MoveTo(p1.X, p1.Y);
  app->ProcessMessages();
  const int during = box->HorzScrollBar().Position();
  EXPECT_GT(during, 0);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(box->HorzScrollBar().Position(), during);
  // Neither the press nor the click on the bar reaches the box's handlers.
  EXPECT_EQ(presses, 0);
  // A press on the trough beyond the thumb pages on.
  Click(box, box->Width() - 3, barY);
  // A page is the box width, 200, because no vertical bar is shown; the position is capped at 800
  // - 200 = 600.
  EXPECT_EQ(box->HorzScrollBar().Position(), std::min(800 - 200, during + 200));
}

TEST_F(ScrollBoxTest, NotebookShowsOnePageAtATime) {
  auto* book = New<Notebook>(form);
  book->SetParent(form);
  book->SetBounds(220, 10, 150, 100);
  WinControl* first = book->AddPage("Default");
  WinControl* second = book->AddPage("frames");
  auto* onSecond = New<GraphicControl>(form);
  onSecond->SetParent(second);
  onSecond->SetBounds(5, 5, 10, 10);
  EXPECT_EQ(book->PageIndex(), 0);
  EXPECT_TRUE(first->Visible());
  EXPECT_FALSE(onSecond->Showing());
  // Each page fills the whole 150x100 notebook.
  EXPECT_EQ(second->BoundsRect(), Rect::FromSize(0, 0, 150, 100));
  // "FRAMES" finds the page "frames", so the lookup ignores case.
  book->SetPageIndex(book->IndexOfPage("FRAMES"));
  EXPECT_TRUE(onSecond->Showing());
  EXPECT_FALSE(first->Visible());
  // The page sits at (220, 10) on the form, plus the child's 5.
  EXPECT_EQ(onSecond->ClientToScreen({0, 0}), (Point{225, 15}));
  // An index beyond the last page leaves the page unchanged.
  book->SetPageIndex(7);
  EXPECT_EQ(book->PageIndex(), 1);
}

}  // namespace
