#include "lookkit/BitmapFile.h"

#include <cstdint>
#include <span>
#include <string>

#include "platform/TextFile.h"
#include "toolkit/BmpReader.h"

tk::Bitmap LoadBitmapFile(std::string_view path) {
  const std::string bytes = platform::ReadFileBytes(path, tk::MaxBmpFileSize);
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return tk::DecodeBmp(data, std::string(path));
}
