/*
 * Checks Bitmap's own rules: the fill of a new bitmap, how a pixel is packed into a row, what
 * happens to reads and writes outside the bitmap, the size limits, what a resize keeps, and how
 * the bitmap's Canvas behaves across moves and copies. Pictures are compared with SamePixels or
 * kdtest::SamePicture.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"

using namespace tk;

namespace {

TEST(BitmapTest, NewBitmapIsWhiteOrTheGivenColour) {
  const Bitmap plain(3, 2);
  const Bitmap filled(3, 2, RGB(1, 2, 3));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(plain.Pixel(x, y), clWhite);
      EXPECT_EQ(filled.Pixel(x, y), RGB(1, 2, 3));
    }
  }
  // A default-constructed bitmap and a bitmap of width zero both count as empty.
  EXPECT_TRUE(Bitmap().Empty());
  EXPECT_TRUE(Bitmap(0, 5).Empty());
}

TEST(BitmapTest, RowsHoldRedGreenBlueFromTheHighByte) {
  Bitmap b(2, 1);
  b.SetPixel(1, 0, RGB(0x11, 0x22, 0x33));
  // Rows store 0xRRGGBB with red in the high byte, while a TColor from RGB has red in the low
  // byte, so RgbToColor(0x112233) gives 0x332211.
  EXPECT_EQ(b.Row(0)[1], 0x112233u);
  EXPECT_EQ(ColorToRgb(RGB(0x11, 0x22, 0x33)), 0x112233u);
  EXPECT_EQ(RgbToColor(0x112233), 0x332211);
}

TEST(BitmapTest, OutsidePixelsAreIgnoredAndReadAsNone) {
  Bitmap b(2, 2, clBlack);
  b.SetPixel(-1, 0, clRed);
  b.SetPixel(2, 1, clRed);
  b.SetPixel(0, 2, clRed);
  // Writes at x = -1, x = 2 and y = 2 all fall outside the 2 x 2 bitmap and leave it all black;
  // reads there return clNone.
  EXPECT_TRUE(b.SamePixels(Bitmap(2, 2, clBlack)));
  EXPECT_EQ(b.Pixel(-1, 0), clNone);
  EXPECT_EQ(b.Pixel(0, 2), clNone);
}

TEST(BitmapTest, RefusesImpossibleSizes) {
  EXPECT_THROW(Bitmap(-1, 4), EInvalidGraphic);
  EXPECT_THROW(Bitmap(Bitmap::MaxSide + 1, 1), EInvalidGraphic);
  EXPECT_THROW(Bitmap(30000, 30000), EInvalidGraphic);
  Bitmap b(2, 2);
  // A refused SetSize leaves the bitmap as it was, with width 2.
  EXPECT_THROW(b.SetSize(40000, 1), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 2);
}

TEST(BitmapTest, SetSizeKeepsTheCommonArea) {
  Bitmap b(3, 3, clBlack);
  b.SetPixel(2, 2, clRed);
  // Shrinking to 4 x 2 keeps the black 3 x 2 common area, drops the red pixel at (2, 2), and fills
  // the new column x = 3 with white.
  b.SetSize(4, 2);
  Bitmap expected(4, 2, clBlack);
  kdtest::Paint(expected, {3, 0, 4, 2}, clWhite);
  EXPECT_TRUE(kdtest::SamePicture(b, expected, "smaller"));
  b.SetSize(4, 4);
  EXPECT_EQ(b.Pixel(0, 3), clWhite);
  EXPECT_EQ(b.Pixel(0, 1), clBlack);
}

TEST(BitmapTest, CanvasFollowsAMovedBitmap) {
  Bitmap first(4, 4);
  first.Canvas().Brush.Color = clBlue;
  // The brush colour set before the move still applies after it, and the canvas's Target is the
  // new bitmap, both after move construction and after move assignment.
  Bitmap moved = std::move(first);
  moved.Canvas().FillRect({0, 0, 2, 2});
  EXPECT_EQ(moved.Pixel(1, 1), clBlue);
  EXPECT_EQ(&moved.Canvas().Target(), &moved);

  Bitmap assigned;
  assigned = std::move(moved);
  assigned.Canvas().FillRect({2, 2, 4, 4});
  EXPECT_EQ(assigned.Pixel(3, 3), clBlue);
  EXPECT_EQ(&assigned.Canvas().Target(), &assigned);
}

TEST(BitmapTest, CopiesArePixelsOnly) {
  Bitmap original(2, 2);
  original.Canvas().Brush.Color = clRed;
  original.Canvas().FillRect({0, 0, 1, 1});
  Bitmap copy = original;
  EXPECT_TRUE(copy.SamePixels(original));
  // A copy takes the pixels but gets a new canvas with the default white brush, and drawing on the
  // copy leaves the original alone.
  EXPECT_EQ(copy.Canvas().Brush.Color, clWhite);
  copy.Canvas().FillRect({0, 0, 2, 2});
  EXPECT_EQ(original.Pixel(1, 1), clWhite);
}

TEST(BitmapTest, OwnCanvasKeepsItsState) {
  Bitmap b(4, 4);
  b.Canvas().Pen.Color = clRed;
  b.Canvas().MoveTo(0, 1);
  b.Canvas().LineTo(4, 1);
  EXPECT_EQ(b.Pixel(3, 1), clRed);
  // Canvas returns the same object on every call, so pen colour and pen position persist from one
  // call to the next.
  EXPECT_EQ(&b.Canvas(), &b.Canvas());
}

}  // namespace
