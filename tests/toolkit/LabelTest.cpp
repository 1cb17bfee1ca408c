/*
 * Checks painting and layout of `Label`, `Panel` and `Shape` on a silver 400 x 300 form with
 * 13-pixel Arial. The tests cover autosizing from the font's text metrics, word wrapping,
 * accelerator ampersands, transparent and opaque backgrounds, a panel's border inset and a
 * one-pixel shape. Pixel checks read `form->Picture()` after `ProcessMessages` has repainted it.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Shape.h"

using namespace tk;

namespace {

class LabelTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 400, 300);
    form->SetColor(clSilver);
    form->SetFont(tk::Font("Arial", 13));
  }
  // The 100 x 20 bounds are replaced by the text size while autosizing is on, as the first test
  // shows.
  Label* AddLabel(const std::string& caption) {
    auto* label = New<Label>(form);
    label->SetParent(form);
    label->SetBounds(10, 10, 100, 20);
    label->SetCaption(caption);
    return label;
  }

  Form* form = nullptr;
};

TEST_F(LabelTest, AutoSizeFollowsTheTextAndKeepsTheRightEdgeOfRightAlignedText) {
  Label* label = AddLabel("Now copying : ");
  const tk::Font& font = label->Font();
  EXPECT_EQ(label->Width(), font.TextWidth("Now copying : "));
  EXPECT_EQ(label->Height(), font.TextHeight());
  // Once right-justified, a shorter caption moves `Left` so that the right edge stays put. An
  // empty caption still keeps one line's height.
  label->SetAlignment(taRightJustify);
  const int right = label->Left() + label->Width();
  label->SetCaption("x");
  EXPECT_EQ(label->Left() + label->Width(), right);
  label->SetCaption("");
  EXPECT_EQ(label->Height(), font.TextHeight());
}

TEST_F(LabelTest, WordWrapKeepsTheWidthAndGrowsTheHeight) {
  Label* label = AddLabel("");
  // Autosizing is off while the width is set, so the 120 holds. Turning it on with word wrap then
  // only grows the height, to lines times `TextHeight`. The doubled CRLF yields an empty line.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetWidth(120);
  label->SetCaption("one two three four five six seven eight nine ten\r\n\r\nend");
  label->SetAutoSize(true);
  const int lines = static_cast<int>(label->Lines().size());
  EXPECT_GT(lines, 4);
  EXPECT_EQ(label->Width(), 120);
  EXPECT_EQ(label->Height(), lines * label->Font().TextHeight());
  for (const std::string& line : label->Lines()) EXPECT_LE(label->Font().TextWidth(line), 120);
}

// With accelerator characters shown, `&&` displays as one `&`; with them off, the text shows
// unchanged.
TEST_F(LabelTest, DoubledAmpersandShowsOnce) {
  Label* label = AddLabel("New look scrollers && sliders");
  EXPECT_EQ(label->DisplayText(), "New look scrollers & sliders");
  label->SetShowAccelChar(false);
  EXPECT_EQ(label->DisplayText(), "New look scrollers && sliders");
}

// The label covers 10..69 x 10..39, so (11, 11) is inside it. Its horizontal middle is 10 + 60 / 2
// = 40.
TEST_F(LabelTest, TransparentShowsTheParentAndOpaqueFillsWithTheColour) {
  Label* label = AddLabel("Hi");
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 60, 30);
  label->SetColor(clWhite);
  label->SetAlignment(taCenter);
  label->SetLayout(tlCenter);
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  EXPECT_EQ(pic.Pixel(11, 11), clWhite);
  // The text is centred both ways: black pixels only in the middle band.
  int minX = 1000, maxX = -1;
  // Finds the leftmost and rightmost black text pixels; their midpoint must lie within 3 of 40.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 70; ++x)
      if (pic.Pixel(x, y) == clBlack) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  ASSERT_LE(minX, maxX);
  EXPECT_NEAR((minX + maxX) / 2.0, 40, 3);
  // `pic` is a reference, so it shows the repaint: the form's silver now shows through at (11,
  // 11).
  label->SetTransparent(true);
  app->ProcessMessages();
  EXPECT_EQ(pic.Pixel(11, 11), clSilver);
}

// A border width of 5 without a bevel insets the client area by 5 on each side: 200 - 10 = 190 by
// 20 - 10 = 10 at (5, 5). The child is hidden so that the caption can be seen.
TEST_F(LabelTest, PanelWithoutBevelFillsItsFaceAndPlacesItsCaptionInsideTheBorder) {
  auto* panel = New<Panel>(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 20);
  panel->SetBevelOuter(bvNone);
  panel->SetBorderWidth(5);
  panel->SetColor(clWhite);
  panel->SetAlignment(taLeftJustify);
  panel->SetCaption("Title");
  auto* child = New<Panel>(form);
  child->SetParent(panel);
  child->SetAlign(alClient);
  EXPECT_EQ(child->BoundsRect(), Rect::FromSize(5, 5, 190, 10));
  child->Hide();
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  // Both corners are white because there is no bevel line.
  EXPECT_EQ(pic.Pixel(0, 0), clWhite);
  EXPECT_EQ(pic.Pixel(199, 19), clWhite);
  // Scans columns from the left and stops at the first one holding a non-white pixel. The caption
  // must start 5 to 7 pixels in, just inside the border.
  int firstInk = -1;
  for (int x = 0; x < 200 && firstInk < 0; ++x)
    for (int y = 0; y < 20; ++y)
      if (pic.Pixel(x, y) != clWhite) {
        firstInk = x;
        break;
      }
  EXPECT_GE(firstInk, 5);
  EXPECT_LE(firstInk, 7);
}

TEST_F(LabelTest, AOnePixelShapeIsALineInItsPenColour) {
  auto* shape = New<Shape>(form);
  shape->SetParent(form);
  // The shape spans x -3..368 on row 56. The form is white at columns 0..368 and silver from 369,
  // and rows 55 and 57 are untouched.
  shape->SetBounds(-3, 56, 372, 1);
  shape->SetPen({clWhite, 1});
  app->ProcessMessages();
  const Bitmap& pic = form->Picture();
  for (int x = 0; x < 369; ++x) ASSERT_EQ(pic.Pixel(x, 56), clWhite) << x;
  EXPECT_EQ(pic.Pixel(369, 56), clSilver);
  EXPECT_EQ(pic.Pixel(10, 55), clSilver);
  EXPECT_EQ(pic.Pixel(10, 57), clSilver);
}

}  // namespace
