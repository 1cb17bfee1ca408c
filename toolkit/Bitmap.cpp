/*
 * Holds a picture as a row-major vector of 0x00RRGGBB words with its width and height, converting
 * to TColor only in the pixel accessors. Each path that sets a size runs CheckSize before it
 * allocates. The canvas is made lazily and points back at its bitmap, so moves hand the canvas
 * over and re-point it, while copies take only the size and pixels.
 */
#include "toolkit/Bitmap.h"

#include <algorithm>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/PixelMemory.h"

namespace tk {

namespace {

void CheckSize(int width, int height) {
  if (width < 0 || height < 0 || width > Bitmap::MaxSide || height > Bitmap::MaxSide ||
      int64_t{width} * height > Bitmap::MaxPixels) {
    throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " +
                          std::to_string(height));
  }
}

}  // namespace

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int width, int height, TColor fill) {
  CheckSize(width, height);
  FWidth = width;
  FHeight = height;
  FPixels = FreshPixels(static_cast<size_t>(width) * static_cast<size_t>(height), ColorToRgb(fill));
}

Bitmap::Bitmap(const Bitmap& other)
    : FWidth(other.FWidth), FHeight(other.FHeight), FPixels(other.FPixels) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixels = other.FPixels;
  }
  return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : FWidth(other.FWidth),
      FHeight(other.FHeight),
      FPixels(std::move(other.FPixels)),
      FCanvas(std::move(other.FCanvas)) {
  other.FWidth = other.FHeight = 0;
  other.FPixels.clear();
  // The canvas keeps a raw pointer to its bitmap; without this it would go on drawing into the
  // moved-from object.
  if (FCanvas) FCanvas->FTarget = this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixels = std::move(other.FPixels);
    FCanvas = std::move(other.FCanvas);
    other.FWidth = other.FHeight = 0;
    other.FPixels.clear();
    if (FCanvas) FCanvas->FTarget = this;
  }
  return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int width, int height) {
  // An unchanged size keeps the pixels as they are and skips the reallocation.
  if (width == FWidth && height == FHeight) return;
  CheckSize(width, height);
  std::vector<uint32_t> pixels =
      FreshPixels(static_cast<size_t>(width) * static_cast<size_t>(height), ColorToRgb(clWhite));
  const int commonWidth = std::min(width, FWidth);
  for (int y = 0; y < std::min(height, FHeight); ++y) {
    // Row(y) still uses the old FWidth here, so FWidth may only change after this loop. For
    // example, 4 x 3 resized to 2 x 5 copies the first 2 pixels of rows 0-2 and leaves rows 3-4
    // white.
    std::copy_n(Row(y), commonWidth, pixels.data() + static_cast<size_t>(y) * width);
  }
  FWidth = width;
  FHeight = height;
  FPixels = std::move(pixels);
}

void Bitmap::Fill(TColor color) { std::fill(FPixels.begin(), FPixels.end(), ColorToRgb(color)); }

TColor Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  return RgbToColor(Row(y)[x]);
}

void Bitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  Row(y)[x] = ColorToRgb(color);
}

Canvas& Bitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<tk::Canvas>(*this);
  return *FCanvas;
}

bool Bitmap::SamePixels(const Bitmap& other) const {
  return FWidth == other.FWidth && FHeight == other.FHeight && FPixels == other.FPixels;
}

}  // namespace tk
