// Children of a scrolled box: wherever the box has scrolled to, they are hit, painted, moved,
// aligned and anchored at the places their Left and Top name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollBox.h"

namespace {

using tk::Point;
using tk::Rect;

// A windowless child that fills itself with one colour and counts its moves.
class Swatch : public tk::GraphicControl {
 public:
  Swatch(tk::Component* owner, tk::TColor color) : GraphicControl(owner), FColor(color) {}
  void Paint() override {
    Canvas().Brush.Color = FColor;
    Canvas().FillRect({0, 0, Width(), Height()});
  }
  int Moves = 0;

 protected:
  void BoundsChanged(const Rect&) override { ++Moves; }

 private:
  tk::TColor FColor;
};

class ScrolledChildrenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 500, 400);
    form->SetColor(tk::clSilver);
    box = tk::New<tk::ScrollBox>(form);
    box->SetParent(form);
    box->SetBounds(20, 30, 300, 200);
    box->HorzScrollBar().SetVisible(false);
    box->VertScrollBar().SetVisible(false);
  }

  Swatch* AddSwatch(tk::WinControl* parent, Rect bounds, tk::TColor color, const std::string& name) {
    auto* swatch = tk::New<Swatch>(form, color);
    swatch->Name = name;
    swatch->SetParent(parent);
    swatch->SetBoundsRect(bounds);
    return swatch;
  }

  // The colour the form shows at a point of the box's client area.
  tk::TColor PixelInBox(int x, int y) {
    app->ProcessMessages();
    const Point p = box->ClientToScreen({x, y}) - form->BoundsRect().TopLeft();
    return form->Picture().Pixel(p.X, p.Y);
  }

  // The control a press at a point of the box's client area reaches.
  std::string PressedAt(int x, int y) {
    pressed.clear();
    Click(box, x, y);
    return pressed;
  }

  void Fill() {
    red = AddSwatch(box, Rect::FromSize(10, 10, 40, 40), tk::clRed, "red");
    blue = AddSwatch(box, Rect::FromSize(1000, 600, 40, 40), tk::clBlue, "blue");
    panel = tk::New<tk::Panel>(form);
    panel->Name = "panel";
    panel->SetParent(box);
    panel->SetBounds(1200, 700, 100, 100);
    panel->SetColor(tk::clLime);
    onPanel = AddSwatch(panel, Rect::FromSize(10, 10, 20, 20), tk::clYellow, "onPanel");
    box->Name = "box";
    for (tk::Control* c : std::vector<tk::Control*>{box, red, blue, panel, onPanel})
      c->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton, tk::TShiftState, int, int) {
        pressed = sender->Name;
      };
    for (Swatch* swatch : {red, blue, onPanel}) swatch->Moves = 0;
  }

  tk::Form* form = nullptr;
  tk::ScrollBox* box = nullptr;
  Swatch* red = nullptr;
  Swatch* blue = nullptr;
  tk::Panel* panel = nullptr;
  Swatch* onPanel = nullptr;
  std::string pressed;
};

TEST_F(ScrolledChildrenTest, PressesAndPaintsFindTheChildrenWhereTheScrollShowsThem) {
  Fill();
  box->HorzScrollBar().SetPosition(990);
  box->VertScrollBar().SetPosition(590);
  EXPECT_EQ(blue->BoundsRect(), Rect::FromSize(10, 10, 40, 40));
  EXPECT_EQ(panel->BoundsRect(), Rect::FromSize(210, 110, 100, 100));
  EXPECT_EQ(onPanel->ClientToScreen({0, 0}), box->ClientToScreen({220, 120}));
  EXPECT_EQ(PixelInBox(15, 15), tk::clBlue);
  EXPECT_EQ(PixelInBox(225, 125), tk::clYellow);
  EXPECT_EQ(PixelInBox(215, 115), tk::clLime);
  EXPECT_EQ(PressedAt(15, 15), "blue");
  EXPECT_EQ(PressedAt(225, 125), "onPanel");
  EXPECT_EQ(PressedAt(215, 115), "panel");
  EXPECT_EQ(PressedAt(100, 60), "box");
  // Back at the start, what lay there before shows and is hit again.
  box->HorzScrollBar().SetPosition(0);
  box->VertScrollBar().SetPosition(0);
  EXPECT_EQ(PixelInBox(15, 15), tk::clRed);
  EXPECT_EQ(PressedAt(15, 15), "red");
  // Scrolling moved no child: none was told of a move.
  EXPECT_EQ(red->Moves + blue->Moves + onPanel->Moves, 0);
}

TEST_F(ScrolledChildrenTest, ChildrenPlacedOrMovedWhileScrolledKeepTheirPlaceInTheContent) {
  Fill();
  box->HorzScrollBar().SetPosition(500);
  box->VertScrollBar().SetPosition(300);
  // Placed in the visible coordinates of now.
  Swatch* green = AddSwatch(box, Rect::FromSize(50, 60, 30, 30), tk::clGreen, "green");
  EXPECT_EQ(green->BoundsRect(), Rect::FromSize(50, 60, 30, 30));
  // Setting the bounds a child has is no move.
  blue->SetBounds(blue->Left(), blue->Top(), blue->Width(), blue->Height());
  EXPECT_EQ(blue->Moves, 0);
  blue->SetLeft(blue->Left() + 5);
  EXPECT_EQ(blue->Moves, 1);
  EXPECT_EQ(PixelInBox(55, 65), tk::clGreen);
  box->HorzScrollBar().SetPosition(0);
  box->VertScrollBar().SetPosition(0);
  EXPECT_EQ(green->BoundsRect(), Rect::FromSize(550, 360, 30, 30));
  EXPECT_EQ(blue->BoundsRect(), Rect::FromSize(1005, 600, 40, 40));
  EXPECT_EQ(box->HorzScrollBar().Range(), 1300);
  EXPECT_EQ(box->VertScrollBar().Range(), 800);
}

TEST_F(ScrolledChildrenTest, AlignmentAndAnchorsWorkInTheCoordinatesShownAtTheTime) {
  Fill();
  auto* top = tk::New<tk::Panel>(form);
  top->SetParent(box);
  top->SetHeight(20);
  top->SetAlign(tk::alTop);
  // Anchored to the right: it keeps its distance to the right edge when the box grows.
  Swatch* right = AddSwatch(box, Rect::FromSize(250, 100, 20, 20), tk::clNavy, "right");
  right->SetAnchors({tk::akRight, tk::akTop});
  box->HorzScrollBar().SetPosition(100);
  box->VertScrollBar().SetPosition(50);
  EXPECT_EQ(top->BoundsRect(), Rect(-100, -50, 200, -30));
  EXPECT_EQ(right->BoundsRect(), Rect::FromSize(150, 50, 20, 20));
  box->SetWidth(box->Width() + 40);
  // A realignment lays the aligned child out at the top of the view; the anchored one keeps
  // its place in the content, moved by what the box grew.
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 340, 20));
  EXPECT_EQ(right->BoundsRect(), Rect::FromSize(190, 50, 20, 20));
  box->HorzScrollBar().SetPosition(0);
  box->VertScrollBar().SetPosition(0);
  EXPECT_EQ(top->BoundsRect(), Rect(100, 50, 440, 70));
  EXPECT_EQ(right->BoundsRect(), Rect::FromSize(290, 100, 20, 20));
}

}  // namespace
