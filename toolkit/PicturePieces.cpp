#include "toolkit/PicturePieces.h"

#include <algorithm>

namespace tk {

namespace {

// Whether every pixel of `tile` holds one value, and that value in `pixel`.
bool OneValue(const Bitmap& bitmap, const Rect& tile, uint32_t& pixel) {
  pixel = bitmap.Row(tile.Top)[tile.Left];
  for (int y = tile.Top; y < tile.Bottom; ++y) {
    const uint32_t* row = bitmap.Row(y);
    for (int x = tile.Left; x < tile.Right; ++x)
      if (row[x] != pixel) return false;
  }
  return true;
}

bool SameKind(const PicturePiece& a, const PicturePiece& b) {
  return a.Solid == b.Solid && (!a.Solid || a.Pixel == b.Pixel);
}

// The pieces of one row of tiles: neighbouring tiles of the same kind form one piece.
std::vector<PicturePiece> RowPieces(const Bitmap& bitmap, int left, int right, int top,
                                    int bottom) {
  std::vector<PicturePiece> pieces;
  for (int x = left; x < right; x += PieceTileWidth) {
    PicturePiece tile{{x, top, std::min(x + PieceTileWidth, right), bottom}};
    tile.Solid = OneValue(bitmap, tile.Area, tile.Pixel);
    if (!pieces.empty() && SameKind(pieces.back(), tile))
      pieces.back().Area.Right = tile.Area.Right;
    else
      pieces.push_back(tile);
  }
  return pieces;
}

}  // namespace

std::vector<PicturePiece> SplitIntoPieces(const Bitmap& bitmap, Rect area) {
  area = area.Intersect(bitmap.BoundsRect());
  if (area.IsEmpty()) return {};
  if (int64_t{area.Width()} * area.Height() < int64_t{PieceTileWidth} * PieceTileHeight)
    return {{area}};
  std::vector<PicturePiece> pieces;
  // The pieces that end where the current row of tiles begins, left to right: a piece of the
  // new row with the same columns and kind continues one of them.
  std::vector<size_t> open;
  for (int top = area.Top; top < area.Bottom; top += PieceTileHeight) {
    const int bottom = std::min(top + PieceTileHeight, area.Bottom);
    std::vector<size_t> next;
    size_t above = 0;
    for (const PicturePiece& piece : RowPieces(bitmap, area.Left, area.Right, top, bottom)) {
      while (above < open.size() && pieces[open[above]].Area.Left < piece.Area.Left) ++above;
      if (above < open.size()) {
        PicturePiece& candidate = pieces[open[above]];
        if (candidate.Area.Left == piece.Area.Left && candidate.Area.Right == piece.Area.Right &&
            SameKind(candidate, piece)) {
          candidate.Area.Bottom = bottom;
          next.push_back(open[above]);
          continue;
        }
      }
      next.push_back(pieces.size());
      pieces.push_back(piece);
    }
    open = std::move(next);
  }
  return pieces;
}

}  // namespace tk
