/*
 * Checks `ImageList`. `Add` cuts a bitmap into cells of the list's width and height, marking
 * key-coloured pixels and pixels beyond the source image as masked. `Draw` paints one cell onto a
 * canvas in the transparent, normal and selected styles, within the canvas clip. `AddImages`
 * copies cells together with their masks. Expected pictures are built by hand with `Paint` and
 * compared with `SamePicture`.
 */
#include <gtest/gtest.h>

#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"
#include "toolkit/ImageList.h"

using namespace tk;
using kdtest::Paint;
using kdtest::SamePicture;

namespace {

// Pixels of this colour become masked when a strip is added with it as the key.
constexpr TColor Key = clFuchsia;

// A 3 x 2 cell strip: image 0 red with a keyed top-left pixel, image 1 lime, image 2 blue.
Bitmap Strip(int width) {
  // Every column from x = 6 onward stays blue. So width 9 gives three full cells, and width 8
  // gives a last cell only 2 pixels wide.
  Bitmap strip(width, 2, clBlue);
  Paint(strip, {0, 0, 3, 2}, clRed);
  Paint(strip, {3, 0, 6, 2}, clLime);
  strip.SetPixel(0, 0, Key);
  return strip;
}

TEST(ImageListTest, AddCutsAWideStripIntoCells) {
  ImageList list(3, 2);
  EXPECT_EQ(list.Add(Strip(9), Key), 0);
  EXPECT_EQ(list.Count(), 3);
  // 8 / 3 leaves two full cells and a 2-wide remainder, added as indices 3, 4 and 5. Cell 5 covers
  // source x 6..7, so its column 2 is masked.
  EXPECT_EQ(list.Add(Strip(8), Key), 3);  // the last, narrower part is a cell of its own
  EXPECT_EQ(list.Count(), 6);
  EXPECT_TRUE(list.Masked(0, 0, 0));
  EXPECT_FALSE(list.Masked(0, 1, 0));
  EXPECT_FALSE(list.Masked(5, 1, 1));
  EXPECT_TRUE(list.Masked(5, 2, 1));  // beyond the strip's end
  EXPECT_EQ(list.GetBitmap(1, clBlack).Pixel(2, 1), clLime);
  EXPECT_EQ(list.Add(Bitmap(), Key), -1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// A 2 x 6 image in 4 x 4 cells is cut to its top 4 rows, giving one cell; columns 2 and 3 are
// masked. `clNone` as the key masks none of the image's own pixels.
TEST(ImageListTest, SmallerImagesAreMaskedAroundLargerOnesCut) {
  ImageList list(4, 4);
  list.Add(Bitmap(2, 6, clRed), clNone);
  EXPECT_EQ(list.Count(), 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(list.Masked(0, x, y), x >= 2) << x << ", " << y;
  }
}

// `List` holds cells 0 red, 1 lime and 2 blue from `Strip(9)`. `Picture` and `Expected` both start
// grey, so untouched pixels compare equal.
class ImageListDrawTest : public ::testing::Test {
 protected:
  ImageList List{3, 2};
  Bitmap Picture{7, 6, clGray};
  Bitmap Expected{7, 6, clGray};

  void SetUp() override { List.Add(Strip(9), Key); }
};

TEST_F(ImageListDrawTest, TransparentKeepsMaskedPixels) {
  List.BkColor = clYellow;  // ignored by transparent drawing
  List.Draw(Picture.Canvas(), 2, 3, 0, ImageDrawStyle::Transparent);
  // Cell 0 drawn at (2, 3) covers x 2..4 and y 3..4, since the rectangle's right and bottom are
  // exclusive. Its keyed pixel lands on (2, 3) and leaves the grey there.
  Paint(Expected, {2, 3, 5, 5}, clRed);
  Expected.SetPixel(2, 3, clGray);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(ImageListDrawTest, NormalFillsMaskedPixelsWithTheBackground) {
  List.BkColor = clYellow;
  List.DrawingStyle = ImageDrawStyle::Normal;
  List.Draw(Picture.Canvas(), 2, 3, 0);
  Paint(Expected, {2, 3, 5, 5}, clRed);
  Expected.SetPixel(2, 3, clYellow);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(ImageListDrawTest, SelectedBlendsHalfWithTheBlendColour) {
  List.BlendColor = RGB(0x20, 0x40, 0xFF);
  List.Draw(Picture.Canvas(), 0, 0, 0, ImageDrawStyle::Selected);
  // Red $0000FF with the blend colour: (FF + 20) / 2, (00 + 40) / 2, (00 + FF) / 2.
  Paint(Expected, {0, 0, 3, 2}, RGB(0x8F, 0x20, 0x7F));
  Expected.SetPixel(0, 0, clGray);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

// Index 3 equals `Count`, so both it and -1 are out of range.
TEST_F(ImageListDrawTest, OutOfRangeIndexDrawsNothing) {
  List.Draw(Picture.Canvas(), 0, 0, -1);
  List.Draw(Picture.Canvas(), 0, 0, 3);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

// Cell 1 at (1, 3) would cover x 1..3 and y 3..4. The clip keeps only columns 1 and 2 of row 3.
TEST_F(ImageListDrawTest, DrawingHonoursTheCanvasClip) {
  Canvas& c = Picture.Canvas();
  c.IntersectClip({0, 0, 3, 4});
  List.Draw(c, 1, 3, 1, ImageDrawStyle::Transparent);
  Paint(Expected, {1, 3, 3, 4}, clLime);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(ImageListDrawTest, AddImagesCopiesPicturesAndMasks) {
  ImageList copy(3, 2);
  copy.AddImages(List);
  // Adding the list to itself doubles it from 3 to 6 cells. Cell 3 is then a copy of cell 0, keyed
  // pixel included.
  copy.AddImages(copy);
  EXPECT_EQ(copy.Count(), 6);
  copy.Draw(Picture.Canvas(), 2, 3, 3, ImageDrawStyle::Transparent);
  Paint(Expected, {2, 3, 5, 5}, clRed);
  Expected.SetPixel(2, 3, clGray);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

}  // namespace
