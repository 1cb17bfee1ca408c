#pragma once

#include <span>
#include <string_view>

#include "toolkit/Bitmap.h"
#include "toolkit/Color.h"
#include "toolkit/Font.h"
#include "toolkit/Geometry.h"

namespace tk {

struct TextInk;

struct Pen {
  TColor Color = clBlack;
  // 1 or more. A pen of width n covers, for each point (x, y) of the thin line, the square
  // from (x - n/2, y - n/2) to (x - n/2 + n - 1, y - n/2 + n - 1): a 2-pixel line at x covers
  // columns x - 1 and x.
  int Width = 1;
};

enum class BrushStyle : uint8_t {
  Solid,  // every pixel takes the brush colour
  Clear,  // fills draw nothing; text is drawn transparent
  // The 8 x 8 backward-diagonal hatch ("/" lines): pixel (x, y) takes the brush colour when
  // (x - Origin.X) + (y - Origin.Y) leaves 7 modulo 8; the pixels between keep their colour.
  BDiagonal,
};

struct Brush {
  TColor Color = clWhite;
  BrushStyle Style = BrushStyle::Solid;
  // Anchor of the hatch pattern, in the canvas's logical coordinates.
  Point Origin{};
};

// How a primitive combines its colour with what is there: Copy replaces it, Xor combines the
// two by exclusive or (doing the same twice restores the picture).
enum class DrawMode : uint8_t { Copy, Xor };

// Drawing on a bitmap. Every primitive takes logical coordinates: the origin is added to give
// bitmap coordinates, then the result is clipped to the clip rectangle and the bitmap, and
// nothing outside is touched. The pixel rule of each primitive is stated at its declaration.
//
// A canvas does not own its bitmap; the bitmap must outlive it.
class Canvas {
 public:
  explicit Canvas(Bitmap& target);

  tk::Pen Pen;
  tk::Brush Brush;
  tk::Font Font;
  DrawMode Mode = DrawMode::Copy;

  Bitmap& Target() const { return *FTarget; }

  // The point of the bitmap that logical (0, 0) stands for.
  Point Origin() const { return FOrigin; }
  void SetOrigin(Point origin) { FOrigin = origin; }
  // Moves the origin by (dx, dy) logical pixels.
  void MoveOrigin(int dx, int dy) { FOrigin = FOrigin + Point{dx, dy}; }
  // The area that may be drawn, in logical coordinates; never larger than the bitmap.
  Rect ClipRect() const;
  // Narrows the clip to its intersection with r (logical coordinates).
  void IntersectClip(const Rect& r);
  // Clip back to the whole bitmap.
  void ResetClip();

  // The current position used by LineTo.
  Point PenPos() const { return FPenPos; }
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  // A line from the current position to (x, y) with the pen; (x, y) itself is not drawn and
  // becomes the current position.
  void LineTo(int x, int y);
  // Lines through the points in turn; every point but the last is drawn.
  void Polyline(std::span<const Point> points);
  // The polygon's inside (pixels whose centres lie inside, even-odd rule) with the brush, then
  // its closed outline with the pen, every vertex drawn.
  void Polygon(std::span<const Point> points);

  // Fills r with the brush: columns Left .. Right - 1, rows Top .. Bottom - 1.
  void FillRect(const Rect& r);
  // Fills r with the brush, then outlines it with the pen along columns Left and Right - 1 and
  // rows Top and Bottom - 1.
  void Rectangle(const Rect& r);
  // Exclusive-or of every pixel of r with color, whatever the mode: twice restores the picture.
  void XorRect(const Rect& r, TColor color);
  // The dotted focus frame: every second pixel of r's one-pixel border, starting at its
  // top-left corner, inverted by exclusive or (twice removes it).
  void DrawFocusRect(const Rect& r);

  // clNone outside the clip or the bitmap.
  TColor Pixel(int x, int y) const;
  // Sets one pixel (combined by the mode); ignored outside the clip.
  void SetPixel(int x, int y, TColor color);

  // Text (UTF-8) in the font, with (x, y) the top-left corner of its cell: the baseline lies at
  // y + ascent. Unless the brush is Clear, the cell (x, y, x + text width, y + text height) is
  // first filled with the brush, so the text is opaque. The current position moves to the
  // text's end, (x + text width, y).
  void TextOut(int x, int y, std::string_view text);
  // As TextOut, but nothing is drawn outside r, and unless the brush is Clear the whole of r is
  // filled with the brush first.
  void TextRect(const Rect& r, int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const { return Font.TextWidth(text); }
  // The font's cell height, whatever the text.
  int TextHeight(std::string_view text) const { return Font.TextHeight(); }
  Size TextExtent(std::string_view text) const { return {TextWidth(text), TextHeight(text)}; }

  // The whole of source with its top-left corner at (x, y), combined by the mode.
  void Draw(int x, int y, const Bitmap& source);
  // The same, leaving out every source pixel of the colour transparent.
  void Draw(int x, int y, const Bitmap& source, TColor transparent);
  // The same, leaving out every source pixel whose mask byte (one per pixel, row by row) is
  // non-zero; mask must hold Width() x Height() bytes of source.
  void DrawMasked(int x, int y, const Bitmap& source, std::span<const uint8_t> mask);
  // source's rectangle from into dest, combined by the mode; when the sizes differ each
  // destination pixel takes the nearest source pixel.
  void CopyRect(const Rect& dest, const Bitmap& source, const Rect& from);

 private:
  friend class Bitmap;
  friend class CanvasState;

  // Clip in bitmap coordinates.
  Rect DeviceClip() const;
  void PutPixel(uint32_t* p, uint32_t rgb) const;
  void FillDeviceRect(const Rect& r, uint32_t rgb, DrawMode mode);
  void FillDeviceBrush(const Rect& r);
  void LineSegment(Point from, Point to);
  void DrawText(int x, int y, std::string_view text, const Rect& deviceClip);
  // A text's ink over its cell in the brush colour, with the cell's corner at (bitmap
  // coordinates) at: every pixel written once.
  void DrawOpaqueInk(Point at, const TextInk& ink);
  void Blit(int x, int y, const Bitmap& source, const Rect& from, TColor transparent,
            const uint8_t* mask);

  Bitmap* FTarget;
  Point FOrigin{};
  Rect FClip;  // bitmap coordinates; only meaningful while FClipped is set
  bool FClipped = false;  // false: the whole bitmap may be drawn
  Point FPenPos{};
};

// Saves everything that travels with a canvas (pen, brush, font, mode, origin, clip, pen
// position) and puts it back when it goes out of scope.
class CanvasState {
 public:
  explicit CanvasState(Canvas& canvas);
  ~CanvasState();
  CanvasState(const CanvasState&) = delete;
  CanvasState& operator=(const CanvasState&) = delete;

 private:
  Canvas& FCanvas;
  tk::Pen FPen;
  tk::Brush FBrush;
  tk::Font FFont;
  DrawMode FMode;
  Point FOrigin;
  Rect FClip;
  bool FClipped;
  Point FPenPos;
};

}  // namespace tk
