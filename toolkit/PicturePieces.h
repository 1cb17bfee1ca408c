#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Geometry.h"

namespace tk {

// One piece of an area of a bitmap on its way to a display: either a rectangle of one pixel
// value, which the display fills by itself, or a rectangle whose pixels have to travel.
struct PicturePiece {
  Rect Area;
  bool Solid = false;
  // The 0x00RRGGBB value of every pixel of a solid piece.
  uint32_t Pixel = 0;

  friend bool operator==(const PicturePiece&, const PicturePiece&) = default;
};

// Splits `area` of `bitmap` (clipped to the bitmap) into pieces that cover it exactly, without
// overlapping. Screens are mostly flat surfaces: the picture is looked at in tiles of TileWidth
// x TileHeight pixels, a tile of one value becomes part of a solid piece, and neighbouring
// tiles of the same kind join, along a tile row and then down the rows when they span the same
// columns. An area smaller than one tile's worth of pixels is one piece with its pixels, since
// telling the display to fill it would save nothing.
std::vector<PicturePiece> SplitIntoPieces(const Bitmap& bitmap, Rect area);

constexpr int PieceTileWidth = 64;
constexpr int PieceTileHeight = 16;

}  // namespace tk
