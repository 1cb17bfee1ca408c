#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "toolkit/Bitmap.h"

namespace tk {

// Reads Windows bitmap files: core (12-byte), info (40), V3 (56), V4 (108) and V5 (124)
// headers; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit fields;
// bottom-up and top-down rows. Alpha is ignored. A damaged or hostile file raises
// EInvalidGraphic naming the file; sizes beyond Bitmap's limits are refused before anything
// is allocated, and nothing is read or written outside the file's data or the bitmap.

// Loads the file at path (a host path).
Bitmap LoadBmpFile(const std::string& path);

// Decodes a file's bytes; name stands for the file in error messages.
Bitmap DecodeBmp(std::span<const uint8_t> data, const std::string& name);

}  // namespace tk
