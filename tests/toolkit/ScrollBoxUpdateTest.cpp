/*
 * Tests ScrollBox's update lock and its ChildrenIn lookup. BeginUpdate and EndUpdate nest, and the
 * scroll ranges are worked out only when the last lock is released; an unmatched EndUpdate has no
 * effect. ChildrenIn lists the visible children meeting an area, back to front. The tests follow
 * that list through moves, scrolling, hiding, BringToFront, frees and children added after an
 * earlier lookup. Every child is 50x40.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/ScrollBox.h"

namespace {

class ScrollBoxUpdateTest : public HeadlessTest {
 protected:
  tk::ScrollBox* MakeBox() {
    tk::Form* form = ShowForm(10, 10, 300, 200);
    auto* box = tk::New<tk::ScrollBox>(form);
    box->SetParent(form);
    box->SetBounds(0, 0, 200, 100);
    return box;
  }

  static tk::Control* AddChild(tk::ScrollBox* box, int left, int top) {
    auto* child = tk::New<tk::GraphicControl>(box);
    child->SetParent(box);
    child->SetBounds(left, top, 50, 40);
    return child;
  }
};

TEST_F(ScrollBoxUpdateTest, RangesAreWorkedOutOnceTheLastLockGoes) {
  tk::ScrollBox* box = MakeBox();
  // Two nested locks; the ranges stay 0 until both are released.
  box->BeginUpdate();
  box->BeginUpdate();
  AddChild(box, 500, 10);
  AddChild(box, 10, 300);
  EXPECT_EQ(box->HorzScrollBar().Range(), 0);
  box->EndUpdate();
  EXPECT_EQ(box->HorzScrollBar().Range(), 0);
  box->EndUpdate();
  // 500 + 50 = 550 across and 300 + 40 = 340 down.
  EXPECT_EQ(box->HorzScrollBar().Range(), 550);
  EXPECT_EQ(box->VertScrollBar().Range(), 340);
  // An unmatched EndUpdate changes nothing.
  box->EndUpdate();
  // With no lock left, adding updates the range at once: 700 + 50 = 750.
  AddChild(box, 700, 0);
  EXPECT_EQ(box->HorzScrollBar().Range(), 750);
}

TEST_F(ScrollBoxUpdateTest, RemovalsUnderALockShrinkTheRangeAtTheEnd) {
  tk::ScrollBox* box = MakeBox();
  AddChild(box, 10, 10);
  tk::Control* far = AddChild(box, 900, 10);
  EXPECT_EQ(box->HorzScrollBar().Range(), 950);
  box->BeginUpdate();
  far->Free();
  box->EndUpdate();
  // Only the child ending at 10 + 50 = 60 remains.
  EXPECT_EQ(box->HorzScrollBar().Range(), 60);
}

TEST_F(ScrollBoxUpdateTest, ChildrenInFollowsMovesScrollsVisibilityAndOrder) {
  tk::ScrollBox* box = MakeBox();
  tk::Control* a = AddChild(box, 10, 10);
  tk::Control* b = AddChild(box, 30, 20);
  tk::Control* far = AddChild(box, 600, 10);
  const auto in = [box](const tk::Rect& area) {
    std::vector<tk::Control*> found;
    box->ChildrenIn(area, found);
    return found;
  };
  const tk::Rect view = box->ClientRect();
  // far, at 600, lies outside the 200-wide view.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{a, b}));
  a->BringToFront();
  // BringToFront moves a to the end, so the order is back to front.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{b, a}));
  box->HorzScrollBar().SetPosition(550);
  // Scrolled by 550, far shows at 50, and a and b lie off to the left.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{far}));
  box->HorzScrollBar().SetPosition(0);
  far->SetLeft(100);
  b->Hide();
  // b is hidden and left out; far, moved to 100, comes before a, which was brought to front.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{far, a}));
  // The area 95..105 by 15..25 meets only far; a ends at 60.
  EXPECT_EQ(in(tk::Rect::FromSize(95, 15, 10, 10)), (std::vector<tk::Control*>{far}));
  a->Free();
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{far}));
}

TEST_F(ScrollBoxUpdateTest, ChildrenThatComeAfterAPaintAreFoundAndReachTheRange) {
  tk::ScrollBox* box = MakeBox();
  const auto in = [box](const tk::Rect& area) {
    std::vector<tk::Control*> found;
    box->ChildrenIn(area, found);
    return found;
  };
  tk::Control* a = AddChild(box, 10, 10);
  const tk::Rect view = box->ClientRect();
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{a}));
  // A batch comes under a lock, as a fill makes it, one of them hidden at once.
  box->BeginUpdate();
  tk::Control* b = AddChild(box, 20, 20);
  tk::Control* hidden = AddChild(box, 30, 30);
  hidden->Hide();
  tk::Control* far = AddChild(box, 700, 400);
  box->EndUpdate();
  // hidden is left out, and far, at 700, lies beyond the view, yet the ranges include it: 750 and
  // 440.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{a, b}));
  EXPECT_EQ(box->HorzScrollBar().Range(), 750);
  EXPECT_EQ(box->VertScrollBar().Range(), 440);
  // Children indexed already that move, show or go are found where they are now.
  hidden->Show();
  far->SetBounds(40, 40, 50, 40);
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{a, b, hidden, far}));
  // Across, the rightmost edge is now far's 40 + 50 = 90.
  EXPECT_EQ(box->HorzScrollBar().Range(), 90);
  b->BringToFront();
  tk::Control* last = AddChild(box, 15, 15);
  // b, brought to front, now comes after hidden and far, and last, added after it, comes at the
  // end.
  EXPECT_EQ(in(view), (std::vector<tk::Control*>{a, hidden, far, b, last}));
  a->Free();
  // The area 10..15 touches no one now: b and last both start at 15 or beyond.
  EXPECT_EQ(in(tk::Rect::FromSize(10, 10, 5, 5)), (std::vector<tk::Control*>{}));
  // Down, far's 40 + 40 = 80 is the lowest edge left.
  EXPECT_EQ(box->VertScrollBar().Range(), 80);
}

}  // namespace
