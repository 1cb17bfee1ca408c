#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "toolkit/Bitmap.h"

namespace tk {

// Reads Windows bitmap files: core (12-byte), info (40), V3 (56), V4 (108) and V5 (124)
// headers; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit fields;
// bottom-up and top-down rows. Alpha is ignored. A damaged or hostile file raises
// EInvalidGraphic naming the file; nothing is read or written outside the file's data or the
// bitmap.
//
// The data is checked against the declared size before the picture is allocated: a file too
// short for its rows, or whose run-length codes end before the picture does, is refused without
// allocating anything.

// The largest picture a file may hold: far beyond any icon or symbol, small enough that its
// pixels cost at most 64 MB, and with room to spare within Bitmap's limits, so a control may
// draw it with a frame around it.
inline constexpr int MaxBmpSide = 8192;
inline constexpr int64_t MaxBmpPixels = int64_t{1} << 24;
// The largest file that can hold such a picture: 32-bit pixels and the largest headers.
inline constexpr size_t MaxBmpFileSize = static_cast<size_t>(MaxBmpPixels) * 4 + 65536;

// Decodes a file's bytes; name stands for the file in error messages.
Bitmap DecodeBmp(std::span<const uint8_t> data, const std::string& name);

}  // namespace tk
