/*
 * Tests ownership and the control tree of the toolkit: components freed by their owner, controls
 * laid out by align and anchors inside their parent, and windowed and windowless controls painted
 * into a form's picture on a headless screen. In the fixture the shown 535 x 291 form owns every
 * control the tests add, while Add gives each control its own parent. Painting only happens inside
 * app->ProcessMessages(), so tests call it before reading pixels or paint counts.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/WinControl.h"

using namespace tk;

namespace {

// A component that reports when it is freed.
class Tracked : public Component {
 public:
  Tracked(Component* owner, std::string name, std::vector<std::string>& log)
      : Component(owner), FLog(log) {
    Name = std::move(name);
  }
  // The name is logged in the derived destructor body, which runs before the Component base frees
  // what this one owns, so an owner logs itself before its components.
  ~Tracked() override { FLog.push_back(Name); }

 private:
  std::vector<std::string>& FLog;
};

// Newest first gives owner, c, b, a, with b1 right after b because b owns it, not owner.
// ComponentCount counts only the three direct components, and FindComponent matches "B" to "b"
// regardless of case.
TEST(ComponentTest, AnOwnerFreesWhatItOwnsNewestFirst) {
  std::vector<std::string> freed;
  {
    Owned<Tracked> owner = Make<Tracked>("owner", freed);
    New<Tracked>(owner.get(), "a", freed);
    Tracked* b = New<Tracked>(owner.get(), "b", freed);
    New<Tracked>(b, "b1", freed);
    New<Tracked>(owner.get(), "c", freed);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->FindComponent("B"), b);
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"owner", "c", "b", "b1", "a"}));
}

// An early Free removes a from its owner's list and clears every Ref to it. An owner of nullptr
// throws std::invalid_argument.
TEST(ComponentTest, AComponentFreedEarlyLeavesItsOwnerAndItsRefsExpire) {
  std::vector<std::string> freed;
  Owned<Tracked> owner = Make<Tracked>("owner", freed);
  Tracked* a = New<Tracked>(owner.get(), "a", freed);
  Ref<Tracked> ref(a);
  EXPECT_EQ(ref.Get(), a);
  a->Free();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(owner->ComponentCount(), 0);
  EXPECT_THROW(New<Tracked>(nullptr, "x", freed), std::invalid_argument);
}

class ControlTreeTest : public HeadlessTest {
 protected:
  void SetUp() override { form = ShowForm(0, 0, 535, 291); }

  // Owner and parent differ here: the form owns the control, while parent lays it out.
  template <class T>
  T* Add(WinControl* parent, int l, int t, int w, int h, TAlign align = alNone) {
    T* c = New<T>(form);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    c->SetAlign(align);
    return c;
  }

  Form* form = nullptr;
};

// On 535 x 291, top takes rows 0 to 20 and bottom starts at 291 - 18 = 273. Left and right share
// the 273 - 21 = 252 rows between them, with right starting at 535 - 18 = 517, and client fills x
// 4 to 517. Hiding top gives its rows back. At 600 x 400 the client is 600 - 4 - 18 = 578 wide and
// 400 - 18 = 382 high.
TEST_F(ControlTreeTest, AlignTakesTopBottomLeftRightClientInThatOrder) {
  // Created in the "wrong" order on purpose: the groups decide, not creation.
  auto* client = Add<WinControl>(form, 0, 0, 10, 10, alClient);
  auto* left = Add<GraphicControl>(form, 0, 0, 4, 10, alLeft);
  auto* right = Add<GraphicControl>(form, 0, 0, 18, 10, alRight);
  auto* bottom = Add<GraphicControl>(form, 0, 0, 10, 18, alBottom);
  auto* top = Add<GraphicControl>(form, 0, 0, 10, 21, alTop);
  EXPECT_EQ(top->BoundsRect(), Rect::FromSize(0, 0, 535, 21));
  EXPECT_EQ(bottom->BoundsRect(), Rect::FromSize(0, 273, 535, 18));
  EXPECT_EQ(left->BoundsRect(), Rect::FromSize(0, 21, 4, 252));
  EXPECT_EQ(right->BoundsRect(), Rect::FromSize(517, 21, 18, 252));
  EXPECT_EQ(client->BoundsRect(), Rect::FromSize(4, 21, 513, 252));
  top->Hide();
  EXPECT_EQ(left->BoundsRect(), Rect::FromSize(0, 0, 4, 273));
  form->SetBounds(0, 0, 600, 400);
  EXPECT_EQ(client->BoundsRect(), Rect::FromSize(4, 0, 578, 382));
}

struct AnchorCase {
  TAnchors Anchors;
  Rect After;  // of a control at (100, 50, 20 x 10) when the parent grows by 40 x 30
};

class AnchorTest : public ControlTreeTest, public ::testing::WithParamInterface<AnchorCase> {};

// The parent grows by 40 x 30. akRight moves the left edge from 100 to 140, akLeft with akRight
// widens 20 to 60, and akTop with akBottom heightens 10 to 40. No anchors moves the control by
// half the growth, to (120, 65). Shrinking back must restore the starting bounds exactly.
TEST_P(AnchorTest, AnchorsKeepTheirDistances) {
  auto* panel = Add<WinControl>(form, 0, 0, 200, 100);
  auto* c = Add<GraphicControl>(panel, 100, 50, 20, 10);
  c->SetAnchors(GetParam().Anchors);
  panel->SetBounds(0, 0, 240, 130);
  EXPECT_EQ(c->BoundsRect(), GetParam().After);
  panel->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(c->BoundsRect(), Rect::FromSize(100, 50, 20, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(AnchorCase{{akLeft, akTop}, Rect::FromSize(100, 50, 20, 10)},
                      AnchorCase{{akRight, akTop}, Rect::FromSize(140, 50, 20, 10)},
                      AnchorCase{{akLeft, akRight, akTop}, Rect::FromSize(100, 50, 60, 10)},
                      AnchorCase{{akLeft, akTop, akBottom}, Rect::FromSize(100, 50, 20, 40)},
                      AnchorCase{{akRight, akBottom}, Rect::FromSize(140, 80, 20, 10)},
                      AnchorCase{{}, Rect::FromSize(120, 65, 20, 10)}));

// The panel has no size when c is placed, so the first sizing to 100 x 100 leaves the
// right/bottom-anchored child where it is. Only the later growth of 10 moves it, from 10 to 20.
TEST_F(ControlTreeTest, ChildrenCreatedBeforeTheirParentHasASizeAreNotMovedByTheFirstSizing) {
  auto* panel = New<WinControl>(form);
  panel->SetParent(form);
  auto* c = Add<GraphicControl>(panel, 10, 10, 20, 20);
  c->SetAnchors({akRight, akBottom});
  panel->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(c->BoundsRect(), Rect::FromSize(10, 10, 20, 20));
  panel->SetBounds(0, 0, 110, 100);
  EXPECT_EQ(c->BoundsRect(), Rect::FromSize(20, 10, 20, 20));
}

// The child is owned by the form, yet freeing its parent frees it too and removes the panel from
// the form's controls.
TEST_F(ControlTreeTest, FreeingAWindowedControlFreesItsChildren) {
  auto* panel = Add<WinControl>(form, 0, 0, 100, 100);
  Ref<GraphicControl> child(Add<GraphicControl>(panel, 1, 1, 5, 5));
  panel->Free();
  EXPECT_FALSE(child);
  EXPECT_TRUE(form->Controls().empty());
}

// SetColor on the child turns ParentColor off, so the later change to the parent does not reach
// it.
TEST_F(ControlTreeTest, ColourAndFontComeFromTheParentUntilSet) {
  auto* panel = Add<WinControl>(form, 0, 0, 100, 100);
  auto* c = Add<GraphicControl>(panel, 1, 1, 5, 5);
  panel->SetColor(0x123456);
  panel->SetFontColor(clRed);
  EXPECT_EQ(c->Color(), 0x123456);
  EXPECT_EQ(c->Font().Color(), clRed);
  c->SetColor(clWhite);
  panel->SetColor(clBlack);
  EXPECT_EQ(c->Color(), clWhite);
  EXPECT_FALSE(c->ParentColor());
}

// Form (100, 50) + panel (10, 20) + c (5, 6) + point (1, 2) gives (116, 78), so the headless
// form's client origin is its own top-left.
TEST_F(ControlTreeTest, CoordinatesConvertThroughTheParents) {
  form->SetBounds(100, 50, 535, 291);
  auto* panel = Add<WinControl>(form, 10, 20, 200, 200);
  auto* c = Add<GraphicControl>(panel, 5, 6, 10, 10);
  EXPECT_EQ(c->ClientToScreen({1, 2}), (Point{116, 78}));
  EXPECT_EQ(c->ScreenToClient({116, 78}), (Point{1, 2}));
  EXPECT_EQ(c->OriginInForm(), (Point{15, 26}));
}

// Paints its whole area in one colour.
class Swatch : public GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  void Paint() override {
    Canvas().Brush.Color = Color();
    Canvas().FillRect({0, 0, Width(), Height()});
    ++Paints;
  }
  int Paints = 0;
};

// The windowed control covers 20 to 54, a covers 10 to 39 and b covers 30 to 59. At (35, 35) all
// three overlap, and the windowed control wins despite a's BringToFront. (54, 54) is the windowed
// control's last pixel, and (55, 54) lies only in b.
TEST_F(ControlTreeTest, WindowedChildrenCoverWindowlessOnesWhateverTheirOrder) {
  form->SetColor(clSilver);
  auto* windowed = Add<WinControl>(form, 20, 20, 35, 35);
  windowed->SetColor(clBlue);
  auto* a = Add<Swatch>(form, 10, 10, 30, 30);
  a->SetColor(clRed);
  auto* b = Add<Swatch>(form, 30, 30, 30, 30);
  b->SetColor(clLime);
  a->BringToFront();
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  EXPECT_EQ(pic.Pixel(15, 15), clRed);
  EXPECT_EQ(pic.Pixel(35, 35), clBlue);  // windowed over both swatches
  EXPECT_EQ(pic.Pixel(65, 35), clSilver);
  EXPECT_EQ(pic.Pixel(54, 54), clBlue);
  EXPECT_EQ(pic.Pixel(55, 54), clLime);
  // Among windowless controls the later one is on top; bring-to-front reorders.
  windowed->Hide();
  app->ProcessMessages();
  EXPECT_EQ(pic.Pixel(35, 35), clRed);
  b->BringToFront();
  app->ProcessMessages();
  EXPECT_EQ(pic.Pixel(35, 35), clLime);
  b->SendToBack();
  app->ProcessMessages();
  EXPECT_EQ(pic.Pixel(35, 35), clRed);
  // The picture reaches the screen.
  EXPECT_EQ(screen->Compose().Pixel(35, 35), clRed);
}

// Repainting a leaves b's paint count alone, and two invalidations of b before ProcessMessages
// yield a single paint.
TEST_F(ControlTreeTest, InvalidationRepaintsOnlyWhatChanged) {
  auto* a = Add<Swatch>(form, 10, 10, 30, 30);
  auto* b = Add<Swatch>(form, 100, 10, 30, 30);
  app->ProcessMessages();
  const int before = b->Paints;
  a->SetColor(clRed);
  app->ProcessMessages();
  EXPECT_EQ(b->Paints, before);
  EXPECT_EQ(form->Picture().Pixel(10, 10), clRed);
  b->Invalidate({0, 0, 1, 1});
  b->Invalidate({0, 0, 1, 1});
  app->ProcessMessages();
  EXPECT_EQ(b->Paints, before + 1);
}

// c starts at form (110, 110), but the panel ends at 120, so only 110 to 119 is visible. The fill
// from (-50, -50) is clipped to that square and reaches the screen without any Paint.
TEST_F(ControlTreeTest, DrawingOutsideAPaintIsClippedToTheControlAndShown) {
  auto* panel = Add<WinControl>(form, 20, 20, 100, 100);
  auto* c = Add<GraphicControl>(panel, 90, 90, 30, 30);  // only 10 x 10 of it is visible
  app->ProcessMessages();
  Canvas& canvas = c->Canvas();
  canvas.Brush.Color = clRed;
  canvas.FillRect({-50, -50, 100, 100});
  app->ProcessMessages();
  const Bitmap shot = screen->Compose();
  EXPECT_EQ(shot.Pixel(110, 110), clRed);
  EXPECT_EQ(shot.Pixel(119, 119), clRed);
  EXPECT_NE(shot.Pixel(120, 120), clRed);
  EXPECT_NE(shot.Pixel(109, 109), clRed);
}

// Draws a blue mark over its children once they are painted.
class MarkedPanel : public WinControl {
 public:
  using WinControl::WinControl;
  void PaintOver() override {
    Canvas().Brush.Color = clBlue;
    Canvas().FillRect(Mark);
  }
  // The mark is in panel coordinates: {10, 10, 30, 30} covers form pixels 30 to 49, since the
  // panel sits at (20, 20).
  Rect Mark{};
};

// The swatch covers form 20 to 69 and the panel 20 to 119, so (50, 50) shows the swatch and (75,
// 75) the panel.
TEST_F(ControlTreeTest, WhatAControlPaintsOverItsChildrenLiesAboveThemInEveryRepaint) {
  auto* panel = Add<MarkedPanel>(form, 20, 20, 100, 100);
  panel->SetColor(clSilver);
  panel->Mark = {10, 10, 30, 30};
  auto* swatch = Add<Swatch>(panel, 0, 0, 50, 50);
  swatch->SetColor(clRed);
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  EXPECT_EQ(pic.Pixel(30, 30), clBlue);
  EXPECT_EQ(pic.Pixel(49, 49), clBlue);
  EXPECT_EQ(pic.Pixel(50, 50), clRed);
  EXPECT_EQ(pic.Pixel(75, 75), clSilver);
  // A repaint of the child alone still ends with the mark on top.
  swatch->SetColor(clLime);
  app->ProcessMessages();
  EXPECT_EQ(pic.Pixel(30, 30), clBlue);
  EXPECT_EQ(pic.Pixel(50, 50), clLime);
}

}  // namespace
