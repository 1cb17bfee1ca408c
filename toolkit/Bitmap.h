#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"

namespace tk {

class Canvas;

// Raised for a picture that cannot be made or read; what() names the file where there is one.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 32-bit picture in memory. Pixels are stored row by row, top row first, as 0x00RRGGBB so a
// backend can hand a row straight to the display; the pixel accessors speak TColor. A new
// bitmap is white. Each bitmap owns one Canvas whose state (pen, brush, font, clip) lasts as
// long as the bitmap; copying a bitmap copies its pixels, not that state.
class Bitmap {
 public:
  // The largest side and the largest pixel count a bitmap may have: far beyond any screen, yet
  // small enough that a hostile file cannot make us allocate gigabytes.
  static constexpr int MaxSide = 32767;
  static constexpr int64_t MaxPixels = int64_t{1} << 26;

  Bitmap();
  // Throws EInvalidGraphic for negative sizes or sizes beyond MaxSide / MaxPixels.
  Bitmap(int width, int height, TColor fill = clWhite);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  Rect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

  // Changes the size keeping the pixels of the common area; new pixels are white.
  void SetSize(int width, int height);
  void Fill(TColor color);

  // clNone for a point outside the bitmap.
  TColor Pixel(int x, int y) const;
  // A point outside the bitmap is ignored.
  void SetPixel(int x, int y, TColor color);

  // Raw rows of 0x00RRGGBB values, Width() per row; y must lie inside the bitmap.
  uint32_t* Row(int y) { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  const uint32_t* Row(int y) const { return FPixels.data() + static_cast<size_t>(y) * FWidth; }

  // The bitmap's own canvas, made on first use.
  tk::Canvas& Canvas();

  // Same size and same pixels.
  bool SamePixels(const Bitmap& other) const;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
  std::unique_ptr<tk::Canvas> FCanvas;
};

}  // namespace tk
