/*
 * Converts the bitmap's 0x00RRGGBB pixels into packed RGB bytes and writes them with libpng's
 * simplified API. A write failure becomes an EPngWriteError carrying libpng's message.
 */
#include "toolkit/PngWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace tk {

void SavePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.Empty()) throw EPngWriteError("Cannot write \"" + path + "\": the picture is empty");
  // The size is computed in size_t so width times height times 3 cannot overflow int.
  std::vector<uint8_t> rgb(static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      *out++ = static_cast<uint8_t>(row[x] >> 16);
      *out++ = static_cast<uint8_t>(row[x] >> 8);
      *out++ = static_cast<uint8_t>(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng take rows as width * 3 packed bytes.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    // The message is copied out before png_image_free.
    const std::string reason = image.message;
    png_image_free(&image);
    throw EPngWriteError("Cannot write \"" + path + "\": " + reason);
  }
}

}  // namespace tk
