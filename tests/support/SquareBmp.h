#pragma once
// Small picture files for the tests and benchmarks that need artwork on disk.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kdtest {

// A 24-bit bitmap file of width x height pixels in the ground colour with a square of the other
// colour in the middle. Colours are three bytes in the order the file keeps them: blue, green,
// red.
inline std::string SquareBmpBytes(int width, int height, std::string_view square,
                                  std::string_view ground) {
  // A literal with a zero byte in it ends early unless its length is given.
  if (square.size() != 3 || ground.size() != 3)
    throw std::invalid_argument("a colour is three bytes: blue, green, red");
  const int rowBytes = (width * 3 + 3) & ~3;
  const auto imageSize = static_cast<std::uint32_t>(rowBytes * height);
  std::string bytes = "BM";
  const auto put = [&bytes](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(54 + imageSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x > width / 4 && x < 3 * width / 4 && y > height / 4 && y < 3 * height / 4;
      bytes += inside ? square : ground;
    }
    bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return bytes;
}

}  // namespace kdtest
