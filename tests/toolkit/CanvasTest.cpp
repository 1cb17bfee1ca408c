// Pixel rules of the canvas primitives. Expected pictures are painted pixel by pixel, and the
// whole bitmap is compared, so a primitive that strays by one pixel anywhere fails.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"

using namespace tk;
using kdtest::Paint;
using kdtest::SamePicture;

namespace {

constexpr TColor Background = clWhite;
constexpr TColor Ink = RGB(0x12, 0x34, 0x56);

class CanvasTest : public ::testing::Test {
 protected:
  // Picture is drawn on through C and Expected is set by hand; both start as Background, so only
  // the pixels a primitive touches can differ.
  Bitmap Picture{16, 16, Background};
  Bitmap Expected{16, 16, Background};
  // C refers to Picture's own canvas; members are initialised in declaration order, so Picture
  // exists before C is bound.
  Canvas& C = Picture.Canvas();

  void Expect(std::initializer_list<Point> points, TColor color = Ink) {
    for (const Point& p : points) Expected.SetPixel(p.X, p.Y, color);
  }
};

struct LineCase {
  const char* Name;
  Point From;
  Point To;
  // Every pixel the line must set; the end point itself never appears in this list.
  std::vector<Point> Pixels;
};

class ThinLineTest : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ThinLineTest, DrawsEveryPointButTheEnd) {
  const LineCase& c = GetParam();
  C.Pen.Color = Ink;
  C.MoveTo(c.From.X, c.From.Y);
  C.LineTo(c.To.X, c.To.Y);
  for (const Point& p : c.Pixels) Expected.SetPixel(p.X, p.Y, Ink);
  EXPECT_TRUE(SamePicture(Picture, Expected, c.Name));
  // LineTo leaves the pen at the end point even though that pixel is not drawn.
  EXPECT_EQ(C.PenPos(), c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ThinLineTest,
    ::testing::Values(
        LineCase{"right", {2, 3}, {7, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        LineCase{"left", {7, 3}, {2, 3}, {{7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        LineCase{"down", {4, 1}, {4, 5}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        LineCase{"up", {4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        LineCase{"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"antidiagonal", {6, 1}, {2, 5}, {{6, 1}, {5, 2}, {4, 3}, {3, 4}}},
        LineCase{"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        LineCase{"steep", {0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        LineCase{"one step", {9, 9}, {10, 9}, {{9, 9}}},
        LineCase{"no length", {9, 9}, {9, 9}, {}},
        LineCase{"leaves the bitmap", {13, 2}, {40, 2}, {{13, 2}, {14, 2}, {15, 2}}},
        LineCase{"comes from far away", {-1000000, 7}, {2, 7}, {{0, 7}, {1, 7}}}),
    [](const auto& info) {
      // Test names cannot hold spaces, so "one step" becomes one_step.
      std::string name = info.param.Name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(CanvasTest, TwoPixelPenCoversTheColumnBeforeTheLine) {
  C.Pen = {Ink, 2};
  C.MoveTo(5, 3);
  C.LineTo(5, 8);  // points y = 3 .. 7, each widened to x 4..5, y - 1 .. y
  C.MoveTo(8, 10);
  C.LineTo(12, 10);  // points x = 8 .. 11, widened to y 9..10, x - 1 .. x
  // The widened points together: the vertical line covers x 4..5 and y 2..7, that is {4, 2, 6, 8};
  // the horizontal line covers x 7..11 and y 9..10, that is {7, 9, 12, 11}.
  Paint(Expected, {4, 2, 6, 8}, Ink);
  Paint(Expected, {7, 9, 12, 11}, Ink);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

// The double outer bevel of a panel: with the line coordinates its painting uses, a two-pixel
// pen gives a frame exactly two pixels wide on every side.
TEST_F(CanvasTest, DoubleBevelLinesMakeATwoPixelFrame) {
  constexpr int W = 10;
  constexpr int H = 8;
  Bitmap panel(W, H, clGray);
  Canvas& c = panel.Canvas();
  c.Pen = {clWhite, 2};
  c.MoveTo(1, 1);
  c.LineTo(1, H);
  c.MoveTo(1, 1);
  c.LineTo(W, 1);
  // The black lines are drawn after the white ones and cover them where they meet: the right line
  // covers columns 8..9, and the bottom line covers rows 6..7 across the full width.
  c.Pen.Color = clBlack;
  c.MoveTo(W - 1, 0);
  c.LineTo(W - 1, H - 1);
  c.MoveTo(0, H - 1);
  c.LineTo(W, H - 1);

  Bitmap expected(W, H, clGray);
  Paint(expected, {0, 0, 2, H - 1}, clWhite);
  Paint(expected, {0, 0, W - 1, 2}, clWhite);
  Paint(expected, {W - 2, 0, W, H - 2}, clBlack);
  Paint(expected, {0, H - 2, W, H}, clBlack);
  EXPECT_TRUE(SamePicture(panel, expected));
}

TEST_F(CanvasTest, WideDiagonalLinesDrawEachPixelOnce) {
  // In exclusive-or mode a pixel drawn twice would flip back; so the xor line on black must
  // equal the copy line, and a second xor line must restore the black.
  Bitmap copied(16, 16, clBlack);
  copied.Canvas().Pen = {clWhite, 3};
  copied.Canvas().MoveTo(2, 3);
  copied.Canvas().LineTo(13, 9);
  Bitmap xored(16, 16, clBlack);
  Canvas& x = xored.Canvas();
  x.Pen = {clWhite, 3};
  x.Mode = DrawMode::Xor;
  x.MoveTo(2, 3);
  x.LineTo(13, 9);
  EXPECT_TRUE(SamePicture(xored, copied, "once"));
  x.MoveTo(2, 3);
  x.LineTo(13, 9);
  EXPECT_TRUE(SamePicture(xored, Bitmap(16, 16, clBlack), "twice"));
}

TEST_F(CanvasTest, PolylineDrawsJointsOnceAndLeavesTheLastPoint) {
  C.Mode = DrawMode::Xor;
  C.Pen.Color = Ink;
  const Point points[] = {{2, 2}, {5, 2}, {5, 5}, {2, 5}};
  // In xor mode a corner drawn twice would flip back to white, so the expected picture has each
  // corner once and leaves out the last point (2, 5).
  C.Polyline(points);
  // White xor Ink: 0xFFFFFF ^ 0x123456 gives 0xEDCBA9.
  const uint32_t flipped = ColorToRgb(Background) ^ ColorToRgb(Ink);
  for (const Point& p : std::initializer_list<Point>{
           {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}}) {
    Expected.SetPixel(p.X, p.Y, RgbToColor(flipped));
  }
  EXPECT_TRUE(SamePicture(Picture, Expected));
  EXPECT_EQ(C.PenPos(), (Point{2, 5}));
}

TEST_F(CanvasTest, FillRectCoversLeftTopButNotRightBottom) {
  C.Brush.Color = Ink;
  C.FillRect({3, 4, 9, 7});
  // Left equals Right, so the rectangle has no width and nothing is painted.
  C.FillRect({12, 12, 12, 15});  // empty
  Paint(Expected, {3, 4, 9, 7}, Ink);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  C.Brush.Color = clYellow;
  C.Pen.Color = Ink;
  C.Rectangle({2, 3, 8, 9});
  // The pen outlines the outer ring, x 2..7 and y 3..8; the brush fills the inside, x 3..6 and y
  // 4..7.
  Paint(Expected, {2, 3, 8, 9}, Ink);
  Paint(Expected, {3, 4, 7, 8}, clYellow);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, ClearBrushLeavesTheInside) {
  C.Brush.Style = BrushStyle::Clear;
  C.Pen.Color = Ink;
  C.Rectangle({2, 3, 8, 9});
  // With a clear brush, neither Rectangle nor this FillRect over the whole bitmap paints any
  // interior pixel.
  C.FillRect({0, 0, 16, 16});
  Paint(Expected, {2, 3, 8, 9}, Ink);
  Paint(Expected, {3, 4, 7, 8}, Background);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, HatchIsAnchoredWhereTheCallerSays) {
  const Rect area{3, 2, 14, 13};
  C.Brush = {clBlack, BrushStyle::BDiagonal, {3, 2}};
  C.FillRect(area);
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      // Pixels on the diagonal pattern measured from the anchor (3, 2): on row 2 that is x = 10,
      // and on row 3 it is x = 9.
      if ((x - 3 + y - 2) % 8 == 7) Expected.SetPixel(x, y, clBlack);
    }
  }
  EXPECT_TRUE(SamePicture(Picture, Expected));
  // "/" lines: the first row's dot is at the anchor's x + 7, the next row's one to its left.
  EXPECT_EQ(Picture.Pixel(10, 2), clBlack);
  EXPECT_EQ(Picture.Pixel(9, 3), clBlack);
}

TEST_F(CanvasTest, HatchAnchorFollowsTheOrigin) {
  // The origin moves both the fill and the brush anchor, so the anchor {0, 0} falls on bitmap (4,
  // 4) and the pattern shifts by 4.
  C.SetOrigin({4, 4});
  C.Brush = {clBlack, BrushStyle::BDiagonal, {0, 0}};
  C.FillRect({0, 0, 8, 8});
  for (int y = 4; y < 12; ++y) {
    for (int x = 4; x < 12; ++x) {
      if ((x - 4 + y - 4) % 8 == 7) Expected.SetPixel(x, y, clBlack);
    }
  }
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, ClipAndOriginLimitEveryPrimitive) {
  C.SetOrigin({2, 3});
  C.IntersectClip({1, 1, 6, 5});  // bitmap (3, 4) .. (8, 8)
  EXPECT_EQ(C.ClipRect(), (Rect{1, 1, 6, 5}));
  C.Brush.Color = Ink;
  // The fill is cut to the clip, which on the bitmap is x 3..7 and y 4..7.
  C.FillRect({-10, -10, 30, 30});
  C.Pen.Color = clRed;
  // Canvas row 2 is bitmap row 5, and the line keeps only x 3..7 on it.
  C.MoveTo(-5, 2);
  C.LineTo(20, 2);
  C.SetPixel(0, 0, clRed);    // outside the clip
  C.SetPixel(1, 1, clLime);   // its corner
  Paint(Expected, {3, 4, 8, 8}, Ink);
  Paint(Expected, {3, 5, 8, 6}, clRed);
  Expected.SetPixel(3, 4, clLime);
  EXPECT_TRUE(SamePicture(Picture, Expected));
  // Reading through the canvas follows the clip too: a pixel outside it reads clNone.
  EXPECT_EQ(C.Pixel(0, 0), clNone);
  EXPECT_EQ(C.Pixel(1, 1), clLime);
}

TEST_F(CanvasTest, ClipOnlyNarrows) {
  C.IntersectClip({2, 2, 10, 10});
  C.IntersectClip({8, 8, 14, 14});
  // {2, 2, 10, 10} intersected with {8, 8, 14, 14} gives {8, 8, 10, 10}; the next intersection
  // with {0, 0, 3, 3} leaves nothing, so the fill paints no pixel.
  EXPECT_EQ(C.ClipRect(), (Rect{8, 8, 10, 10}));
  C.IntersectClip({0, 0, 3, 3});
  EXPECT_TRUE(C.ClipRect().IsEmpty());
  C.Brush.Color = Ink;
  C.FillRect({0, 0, 16, 16});
  EXPECT_TRUE(SamePicture(Picture, Expected));
  C.ResetClip();
  EXPECT_EQ(C.ClipRect(), Picture.BoundsRect());
}

TEST_F(CanvasTest, StateGuardRestoresEverythingThatTravels) {
  C.Pen = {clRed, 2};
  C.Brush = {clLime, BrushStyle::Solid, {1, 1}};
  C.Font.SetColor(clBlue);
  C.MoveTo(3, 4);
  {
    // The state is saved when the guard is constructed and restored when it leaves scope,
    // including the mode, origin, clip and pen position changed inside.
    CanvasState saved(C);
    C.Pen = {clBlack, 1};
    C.Brush = {clBlack, BrushStyle::BDiagonal, {5, 5}};
    C.Font.SetColor(clYellow);
    C.Mode = DrawMode::Xor;
    C.SetOrigin({7, 7});
    C.IntersectClip({0, 0, 2, 2});
    C.MoveTo(9, 9);
  }
  EXPECT_EQ(C.Pen.Color, clRed);
  EXPECT_EQ(C.Pen.Width, 2);
  EXPECT_EQ(C.Brush.Color, clLime);
  EXPECT_EQ(C.Brush.Style, BrushStyle::Solid);
  EXPECT_EQ(C.Brush.Origin, (Point{1, 1}));
  EXPECT_EQ(C.Font.Color(), clBlue);
  EXPECT_EQ(C.Mode, DrawMode::Copy);
  EXPECT_EQ(C.Origin(), (Point{0, 0}));
  EXPECT_EQ(C.ClipRect(), Picture.BoundsRect());
  EXPECT_EQ(C.PenPos(), (Point{3, 4}));
}

TEST_F(CanvasTest, XorTwiceRestoresThePicture) {
  Paint(Picture, {0, 0, 8, 16}, clNavy);
  const Bitmap before = Picture;
  Bitmap pattern(6, 6, RGB(1, 2, 3));
  pattern.SetPixel(2, 2, clWhite);

  C.XorRect({2, 2, 12, 12}, clWhite);
  // XorRect with white inverts each pixel: navy at (2, 2) becomes its complement, and white at
  // (11, 11) becomes black.
  EXPECT_EQ(Picture.Pixel(2, 2), RgbToColor(ColorToRgb(clNavy) ^ 0xFFFFFF));
  EXPECT_EQ(Picture.Pixel(11, 11), clBlack);
  C.XorRect({2, 2, 12, 12}, clWhite);
  EXPECT_TRUE(SamePicture(Picture, before, "xor-rect"));

  C.Mode = DrawMode::Xor;
  C.Draw(5, 5, pattern);
  EXPECT_FALSE(Picture.SamePixels(before));
  C.Draw(5, 5, pattern);
  EXPECT_TRUE(SamePicture(Picture, before, "xor-draw"));

  // In xor mode FillRect also combines with xor, so the two identical fills cancel.
  C.Brush.Color = clSilver;
  C.FillRect({1, 1, 15, 15});
  C.FillRect({1, 1, 15, 15});
  EXPECT_TRUE(SamePicture(Picture, before, "xor-fill"));
}

TEST_F(CanvasTest, FocusRectInvertsEverySecondBorderPixel) {
  C.DrawFocusRect({2, 2, 7, 6});
  for (int x = 2; x < 7; ++x) {
    for (int y = 2; y < 6; ++y) {
      // The rectangle {2, 2, 7, 6} covers x 2..6 and y 2..5; on its border, pixels whose x + y is
      // even are inverted, starting with the corner (2, 2).
      const bool border = x == 2 || x == 6 || y == 2 || y == 5;
      if (border && (x + y) % 2 == 0) Expected.SetPixel(x, y, clBlack);
    }
  }
  EXPECT_TRUE(SamePicture(Picture, Expected));
  C.DrawFocusRect({2, 2, 7, 6});
  EXPECT_TRUE(SamePicture(Picture, Bitmap(16, 16, Background), "twice"));
}

TEST_F(CanvasTest, PolygonFillsPixelCentresInsideAndOutlinesEveryVertex) {
  C.Brush.Color = clYellow;
  C.Pen.Color = Ink;
  const Point box[] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}};
  // The outline includes every vertex, so it covers x 2..9 and y 2..7; the brush fills x 3..8 and
  // y 3..6 inside it.
  C.Polygon(box);
  Paint(Expected, {2, 2, 10, 8}, Ink);
  Paint(Expected, {3, 3, 9, 7}, clYellow);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, WidePenPolygonFrame) {
  // The alert's frame: a 5-pixel pen centred on the polygon's edges.
  Bitmap screen(40, 30, clBlack);
  Canvas& c = screen.Canvas();
  c.Brush.Color = clBlack;
  c.Pen = {clYellow, 5};
  const Point frame[] = {{10, 8}, {30, 8}, {30, 20}, {10, 20}};
  c.Polygon(frame);
  Bitmap expected(40, 30, clBlack);
  // A 5-pixel pen reaches 2 pixels to each side of an edge: outer bounds 8..32 by 6..22, inner
  // black area 13..27 by 11..17.
  Paint(expected, {8, 6, 33, 23}, clYellow);
  Paint(expected, {13, 11, 28, 18}, clBlack);
  EXPECT_TRUE(SamePicture(screen, expected));
}

TEST_F(CanvasTest, DrawWithTransparentColourSkipsItWhereverItLies) {
  Bitmap sprite(4, 3, clFuchsia);
  sprite.SetPixel(0, 0, Ink);
  sprite.SetPixel(3, 2, clRed);
  sprite.SetPixel(1, 1, clBlack);
  // Fuchsia pixels are skipped, so only the three others land, offset by (5, 6): (0, 0) to (5, 6),
  // (3, 2) to (8, 8) and (1, 1) to (6, 7).
  C.Draw(5, 6, sprite, clFuchsia);
  Expect({{5, 6}}, Ink);
  Expect({{8, 8}}, clRed);
  Expect({{6, 7}}, clBlack);
  EXPECT_TRUE(SamePicture(Picture, Expected, "transparent"));

  C.Draw(-2, 14, sprite);  // partly outside: cut at the edges
  // At (-2, 14) only sprite columns 2..3 and rows 0..1 land inside, on x 0..1 and y 14..15, and
  // those pixels are all fuchsia.
  Paint(Expected, {0, 14, 2, 16}, clFuchsia);
  EXPECT_TRUE(SamePicture(Picture, Expected, "opaque"));
}

TEST_F(CanvasTest, CopyRectCopiesOrStretches) {
  Bitmap source(4, 4, clBlack);
  kdtest::Paint(source, {2, 0, 4, 2}, clRed);
  kdtest::Paint(source, {0, 2, 2, 4}, clLime);
  // Copies the 2 x 2 red corner of the source, one pixel for one pixel.
  C.CopyRect({1, 1, 3, 3}, source, {2, 0, 4, 2});
  Paint(Expected, {1, 1, 3, 3}, clRed);
  // A 4 x 4 source drawn into an 8 x 8 area makes each source pixel a 2 x 2 block.
  C.CopyRect({6, 6, 14, 14}, source, {0, 0, 4, 4});  // twice as large
  Paint(Expected, {6, 6, 14, 14}, clBlack);
  Paint(Expected, {10, 6, 14, 10}, clRed);
  Paint(Expected, {6, 10, 10, 14}, clLime);
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

TEST_F(CanvasTest, CopyRectWithinOneBitmapOverlapping) {
  for (int x = 0; x < 16; ++x) {
    Paint(Picture, {x, 0, x + 1, 16}, RGB(x * 10, 0, 0));
  }
  Expected = Picture;
  // Source and destination overlap in one bitmap, shifted 3 columns right. Each column x must end
  // up with the old column x - 3, as if every pixel were read before any was written.
  C.CopyRect({3, 0, 16, 16}, Picture, {0, 0, 13, 16});
  for (int x = 3; x < 16; ++x) Paint(Expected, {x, 0, x + 1, 16}, RGB((x - 3) * 10, 0, 0));
  EXPECT_TRUE(SamePicture(Picture, Expected));
}

}  // namespace
