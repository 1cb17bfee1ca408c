#pragma once

#include <stdexcept>
#include <string>

#include "toolkit/Bitmap.h"

namespace tk {

class EPngWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bitmap as an 8-bit RGB PNG file (replacing the file). Throws EPngWriteError naming
// the file when it cannot be written.
void SavePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tk
