// The BMP decoder on any bytes, and a decoded picture drawn as a gadget symbol is drawn:
// centred in its cell with the colour of its bottom-left pixel transparent. A picture is
// refused with EInvalidGraphic or decoded within the reader's limits; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzScratch.h"
#include "toolkit/Bitmap.h"
#include "toolkit/BmpReader.h"
#include "toolkit/Canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tk::Bitmap picture;
  try {
    picture = tk::DecodeBmp(std::span<const uint8_t>(data, size), "fuzz.bmp");
  } catch (const tk::EInvalidGraphic&) {
    return 0;
  }
  kdfuzz::Check(picture.Width() >= 1 && picture.Width() <= tk::MaxBmpSide, "width within limits");
  kdfuzz::Check(picture.Height() >= 1 && picture.Height() <= tk::MaxBmpSide, "height within limits");
  kdfuzz::Check(int64_t{picture.Width()} * picture.Height() <= tk::MaxBmpPixels, "pixels within limits");
  constexpr int Cell = 16;
  const tk::TColor key = picture.Pixel(0, picture.Height() - 1);
  tk::Bitmap cell(Cell, Cell, key);
  cell.Canvas().Draw((Cell - picture.Width()) / 2, (Cell - picture.Height()) / 2, picture, key);
  // A frame around the picture, as an icon draws it, stays within the bitmap's limits.
  tk::Bitmap framed(picture.Width() + 4, picture.Height() + 4);
  framed.Canvas().Draw(2, 2, picture, picture.Pixel(0, 0));
  return 0;
}
