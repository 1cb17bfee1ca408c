/*
 * Stores fixed-size image cells in FImages, each a bitmap plus one mask byte per pixel. Add slices
 * a source bitmap from the left into cells, copying unkeyed pixels and clearing their mask bytes.
 * AddImages copies another list's cells, resized to this cell size. GetBitmap and Draw read the
 * cells back; Draw picks a masked draw or an opaque draw of a prepared copy, depending on the
 * style and BkColor. Masks are indexed with FWidth as the row stride, so SetSize drops every cell.
 */
#include "toolkit/ImageList.h"

#include <algorithm>

#include "toolkit/Canvas.h"

namespace tk {

ImageList::ImageList(int width, int height)
    : FWidth(std::max(1, width)), FHeight(std::max(1, height)) {}

void ImageList::SetSize(int width, int height) {
  FWidth = std::max(1, width);
  FHeight = std::max(1, height);
  FImages.clear();
}

int ImageList::Add(const Bitmap& image, TColor maskColor) {
  if (image.Empty()) return -1;
  const int first = Count();
  const bool keyed = maskColor != clNone;
  const uint32_t key = ColorToRgb(maskColor);
  // Example: with 16-wide cells, a 40-wide bitmap gives cells starting at left 0, 16 and 32. The
  // last cell copies only 8 columns.
  for (int left = 0; left < image.Width(); left += FWidth) {
    // A fresh cell starts black and fully masked (1). Any pixel the source does not reach, or that
    // matches the key, stays that way.
    Cell cell{Bitmap(FWidth, FHeight, clBlack),
              std::vector<uint8_t>(static_cast<size_t>(FWidth) * FHeight, 1)};
    const int width = std::min(FWidth, image.Width() - left);
    const int height = std::min(FHeight, image.Height());
    for (int y = 0; y < height; ++y) {
      const uint32_t* src = image.Row(y) + left;
      uint32_t* dst = cell.Image.Row(y);
      for (int x = 0; x < width; ++x) {
        if (keyed && src[x] == key) continue;
        dst[x] = src[x];
        cell.Mask[static_cast<size_t>(y) * FWidth + x] = 0;
      }
    }
    FImages.push_back(std::move(cell));
  }
  return first;
}

void ImageList::AddImages(const ImageList& other) {
  // The vector is copied before the loop. If other is this list, push_back could otherwise
  // reallocate the vector being read.
  const std::vector<Cell> from = other.FImages;  // other may be this list
  for (const Cell& source : from) {
    Cell cell{Bitmap(FWidth, FHeight, clBlack),
              std::vector<uint8_t>(static_cast<size_t>(FWidth) * FHeight, 1)};
    // Only the overlap of the two cell sizes is copied. Each mask is indexed with its own list's
    // width as the stride.
    for (int y = 0; y < std::min(FHeight, other.FHeight); ++y) {
      for (int x = 0; x < std::min(FWidth, other.FWidth); ++x) {
        cell.Image.Row(y)[x] = source.Image.Row(y)[x];
        cell.Mask[static_cast<size_t>(y) * FWidth + x] =
            source.Mask[static_cast<size_t>(y) * other.FWidth + x];
      }
    }
    FImages.push_back(std::move(cell));
  }
}

void ImageList::Clear() { FImages.clear(); }

Bitmap ImageList::GetBitmap(int index, TColor maskColor) const {
  if (index < 0 || index >= Count()) return Bitmap();
  const Cell& cell = FImages[static_cast<size_t>(index)];
  Bitmap result = cell.Image;
  // With clNone the cell comes back as stored, with black where it is masked.
  if (maskColor == clNone) return result;
  for (int y = 0; y < FHeight; ++y) {
    for (int x = 0; x < FWidth; ++x) {
      if (cell.Mask[static_cast<size_t>(y) * FWidth + x] != 0) result.SetPixel(x, y, maskColor);
    }
  }
  return result;
}

bool ImageList::Masked(int index, int x, int y) const {
  if (index < 0 || index >= Count() || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return true;
  return FImages[static_cast<size_t>(index)].Mask[static_cast<size_t>(y) * FWidth + x] != 0;
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
  Draw(canvas, x, y, index, DrawingStyle);
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index, ImageDrawStyle style) const {
  if (index < 0 || index >= Count()) return;
  const Cell& cell = FImages[static_cast<size_t>(index)];
  // With fillMasked, masked pixels are painted BkColor, so the whole picture is drawn opaque
  // instead of through the mask.
  const bool fillMasked = style != ImageDrawStyle::Transparent && BkColor != clNone;
  if (style != ImageDrawStyle::Selected && !fillMasked) {
    canvas.DrawMasked(x, y, cell.Image, cell.Mask);
    return;
  }
  const uint32_t blend = ColorToRgb(BlendColor);
  const uint32_t background = ColorToRgb(BkColor);
  Bitmap picture = cell.Image;
  for (int py = 0; py < FHeight; ++py) {
    uint32_t* row = picture.Row(py);
    for (int px = 0; px < FWidth; ++px) {
      if (cell.Mask[static_cast<size_t>(py) * FWidth + px] != 0) {
        if (fillMasked) row[px] = background;
      } else if (style == ImageDrawStyle::Selected) {
        // Half image, half blend colour, each channel rounded down.
        const uint32_t c = row[px];
        // Clearing each channel's low bit before halving stops carries between channels, and the
        // last term adds 1 where both low bits are set. Example for one channel: 0x81 and 0x03
        // give 0x40 + 0x01 + 0x01 = 0x42.
        row[px] = ((c & 0xFEFEFE) >> 1) + ((blend & 0xFEFEFE) >> 1) + (c & blend & 0x010101);
      }
    }
  }
  if (fillMasked) {
    canvas.Draw(x, y, picture);
  } else {
    canvas.DrawMasked(x, y, picture, cell.Mask);
  }
}

}  // namespace tk
