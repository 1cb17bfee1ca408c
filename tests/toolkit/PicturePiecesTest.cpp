/*
 * Checks that SplitIntoPieces cuts a requested area of a bitmap into pieces that cover it exactly
 * once. A piece marked Solid must hold one Pixel value throughout. A table of cases pairs built
 * pictures (flat, desktop-like, checkered, banded) with areas that are aligned, off the grid,
 * reaching past the picture, or small. The first test counts how many pieces cover each pixel and
 * checks the pixels of solid pieces. The other tests bound how much of a mostly grey desktop is
 * sent as image pixels, check that degenerate input gives no pieces, and check that a small area
 * comes back as a single piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/PicturePieces.h"

using namespace tk;

namespace {

// One named picture and the area asked of it; the area may reach outside the picture, and the test
// clips it.
struct PiecesCase {
  std::string Name;
  Bitmap Picture;
  Rect Area;
};

// A grey screen with an icon-sized spot and a white title row, as a desktop's first frame.
Bitmap Desktop(int width, int height) {
  Bitmap picture(width, height, RGB(0xAA, 0xAA, 0xAA));
  // White title row along y = 0.
  for (int x = 0; x < width; ++x) picture.SetPixel(x, 0, clWhite);
  // The spot covers x 20..59 and y 30..69, mixing black and blue by (x + y) % 3 so that none of
  // its tiles has one value.
  for (int y = 30; y < 70; ++y)
    for (int x = 20; x < 60; ++x) picture.SetPixel(x, y, (x + y) % 3 == 0 ? clBlack : clBlue);
  return picture;
}

// Every pixel different from its right neighbour: no tile is flat.
Bitmap Checkered(int width, int height) {
  Bitmap picture(width, height, clWhite);
  // Odd rows start at x = 1, so colours alternate along each row and down each column.
  for (int y = 0; y < height; ++y)
    for (int x = (y % 2); x < width; x += 2) picture.SetPixel(x, y, clBlack);
  return picture;
}

// Bands of two colours whose edges fall inside tiles.
Bitmap Bands(int width, int height) {
  Bitmap picture(width, height, clRed);
  // Rows run in blocks of 13: y 0..12 red, 13..25 lime, 26..38 red, and so on.
  for (int y = 0; y < height; ++y)
    if ((y / 13) % 2 == 1)
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, clLime);
  return picture;
}

std::vector<PiecesCase> Cases() {
  return {
      {"flat", Bitmap(300, 200, clNavy), {0, 0, 300, 200}},
      {"desktop", Desktop(640, 480), {0, 0, 640, 480}},
      {"desktop, an area off the tile grid", Desktop(640, 480), {7, 5, 403, 333}},
      {"area reaching beyond the picture", Desktop(200, 100), {-20, -10, 500, 400}},
      {"checkered", Checkered(150, 90), {0, 0, 150, 90}},
      {"bands", Bands(257, 171), {3, 2, 250, 170}},
      {"small area", Desktop(100, 100), {10, 10, 30, 30}},
  };
}

TEST(PicturePiecesTest, PiecesCoverTheAreaOnceAndSolidOnesHoldOneValue) {
  for (const PiecesCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    // Expected coverage is the area clipped to the picture; for {-20, -10, 500, 400} on a 200x100
    // picture this gives {0, 0, 200, 100}.
    const Rect area = c.Area.Intersect(c.Picture.BoundsRect());
    // One counter per pixel, indexed row-major as y * Width + x.
    std::vector<int> covered(static_cast<size_t>(c.Picture.Width() * c.Picture.Height()), 0);
    for (const PicturePiece& piece : SplitIntoPieces(c.Picture, c.Area)) {
      ASSERT_FALSE(piece.Area.IsEmpty());
      // A piece equals its intersection with the area only if it lies wholly inside it.
      ASSERT_EQ(piece.Area.Intersect(area), piece.Area) << "a piece outside the area";
      for (int y = piece.Area.Top; y < piece.Area.Bottom; ++y) {
        for (int x = piece.Area.Left; x < piece.Area.Right; ++x) {
          ++covered[static_cast<size_t>(y * c.Picture.Width() + x)];
          if (piece.Solid) {
            ASSERT_EQ(c.Picture.Row(y)[x], piece.Pixel) << x << "," << y;
          }
        }
      }
    }
    // Inside the clipped area every count must be exactly 1, and outside it 0, so both gaps and
    // overlaps fail.
    for (int y = 0; y < c.Picture.Height(); ++y)
      for (int x = 0; x < c.Picture.Width(); ++x)
        ASSERT_EQ(covered[static_cast<size_t>(y * c.Picture.Width() + x)],
                  area.Contains({x, y}) ? 1 : 0)
            << x << "," << y;
  }
}

TEST(PicturePiecesTest, AFlatScreenSendsOnlyTheTilesThatHoldSomething) {
  const Bitmap picture = Desktop(1280, 1024);
  int solid = 0;
  long imagePixels = 0;
  // Everything but the title row and the spot is flat grey, so the image pixels are bounded by one
  // full row of tiles plus four spot tiles, and the grey must come out as at most four solid
  // pieces.
  for (const PicturePiece& piece : SplitIntoPieces(picture, picture.BoundsRect())) {
    if (piece.Solid)
      ++solid;
    else
      imagePixels += static_cast<long>(piece.Area.Width()) * piece.Area.Height();
  }
  // The title row lies in the first row of tiles; the spot (20..60 x 30..70) in the first
  // column of tiles, rows one to four.
  EXPECT_LE(imagePixels, 1280L * PieceTileHeight + 4L * PieceTileWidth * PieceTileHeight);
  EXPECT_LE(solid, 4);
}

TEST(PicturePiecesTest, NothingToSplitGivesNoPieces) {
  const Bitmap picture(50, 50, clWhite);
  // An area outside the picture, an area of zero width (Left == Right) and an empty bitmap each
  // yield nothing.
  EXPECT_TRUE(SplitIntoPieces(picture, {60, 60, 80, 80}).empty());
  EXPECT_TRUE(SplitIntoPieces(picture, {10, 10, 10, 40}).empty());
  EXPECT_TRUE(SplitIntoPieces(Bitmap(), {0, 0, 10, 10}).empty());
}

TEST(PicturePiecesTest, ASmallAreaIsOnePieceWithItsPixels) {
  const Bitmap picture(100, 100, clWhite);
  const std::vector<PicturePiece> pieces = SplitIntoPieces(picture, {5, 5, 25, 25});
  ASSERT_EQ(pieces.size(), 1u);
  // Only Area is given, so the other members take their defaults; the whole 20x20 area must come
  // back as this one piece.
  EXPECT_EQ(pieces[0], (PicturePiece{{5, 5, 25, 25}}));
}

}  // namespace
