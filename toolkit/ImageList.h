#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Color.h"

namespace tk {

class Canvas;

// How an image list draws an image.
enum class ImageDrawStyle : uint8_t {
  // Image pixels as they are; masked pixels take BkColor, or keep the destination when BkColor
  // is clNone.
  Normal,
  // Image pixels as they are; masked pixels keep the destination.
  Transparent,
  // Every image pixel is mixed half and half with BlendColor (the look of a selected row);
  // masked pixels as for Normal.
  Selected,
};

// A row of equally sized images, each with a mask. Images are added from bitmaps with a mask
// colour; a bitmap wider than one cell is cut into cells from the left.
class ImageList {
 public:
  ImageList(int width = 16, int height = 16);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Sets the cell size and removes every image.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds the bitmap's cells: as many cells as the bitmap's width needs (a last, narrower part
  // makes a cell of its own). Pixels of the colour maskColor are masked; clNone masks nothing.
  // Parts of a cell the bitmap does not cover are masked, parts beyond the cell are cut off.
  // Returns the index of the first image added, or -1 when the bitmap is empty.
  int Add(const Bitmap& image, TColor maskColor);
  // Appends copies of every image of other, cut or padded (masked) to this list's cell size.
  void AddImages(const ImageList& other);
  void Clear();

  // The cell of image index with its masked pixels in maskColor; an empty bitmap for an index
  // outside the list.
  Bitmap GetBitmap(int index, TColor maskColor) const;
  bool Masked(int index, int x, int y) const;

  TColor BkColor = clNone;
  TColor BlendColor = clHighlight;
  ImageDrawStyle DrawingStyle = ImageDrawStyle::Normal;

  // Draws image index with its top-left corner at (x, y), in DrawingStyle or the given style.
  // An index outside the list draws nothing.
  void Draw(Canvas& canvas, int x, int y, int index) const;
  void Draw(Canvas& canvas, int x, int y, int index, ImageDrawStyle style) const;

 private:
  struct Cell {
    Bitmap Image;
    std::vector<uint8_t> Mask;  // one byte per pixel, 1: masked
  };

  int FWidth;
  int FHeight;
  std::vector<Cell> FImages;
};

}  // namespace tk
