#pragma once
// Reading a bitmap file named by a path of the system: a Windows path the platform maps to the
// host, or a host path.

#include <string_view>

#include "toolkit/Bitmap.h"

// The picture in the bitmap file at path. The file is read as the platform reads every file of
// a drive nobody vouches for (a regular file, opened without blocking, no larger than a bitmap
// of the largest picture can be) and decoded within the reader's limits (toolkit/BmpReader.h).
// Throws tk::EInvalidGraphic naming the file: "Cannot open the bitmap "PATH": REASON" when the
// file cannot be read, "Cannot read the bitmap ..." when it holds no picture we take.
tk::Bitmap LoadBitmapFile(std::string_view path);
