#include "lookkit/BitmapFile.h"

#include <cstdint>
#include <span>
#include <string>

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/BmpReader.h"

// Reads a bitmap file within the toolkit's size limit and decodes it, turning a read failure into
// an EInvalidGraphic that names the shown form of the path.
tk::Bitmap LoadBitmapFile(std::string_view path) {
  const std::string shown = platform::ShownPath(path);
  std::string bytes;
  try {
    bytes = platform::ReadFileBytes(path, tk::MaxBmpFileSize);
  } catch (const platform::EFileError& e) {
    throw tk::EInvalidGraphic("Cannot open the bitmap \"" + shown + "\": " + e.Reason());
  }
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return tk::DecodeBmp(data, shown);
}
