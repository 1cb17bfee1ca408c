#pragma once

// BMP files of every kind, made once per test program by tests/toolkit/bmp_fixtures.py in a
// temporary folder that is removed at exit: NAME.bmp holds the picture of NAME.ppm.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "toolkit/Bitmap.h"
#include "toolkit/BmpReader.h"

namespace kdtest {

// A temporary folder that removes itself.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kd-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

inline const std::filesystem::path& BmpFixtureDir() {
  static const TempDir dir;
  static const bool made = [] {
    const std::string command = "python3 '" + std::string(KD_TEST_SOURCE_DIR) + "/toolkit/bmp_fixtures.py' '" +
                                dir.Path().string() + "' > /dev/null";
    return std::system(command.c_str()) == 0;
  }();
  if (!made) throw std::runtime_error("bmp_fixtures.py failed");
  return dir.Path();
}

// The names of the generated cases, as the script writes them.
inline std::vector<std::string> BmpFixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(BmpFixtureDir())) {
    if (entry.path().extension() == ".bmp") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes the bitmap file at path, named by its path in errors.
inline tk::Bitmap LoadBmp(const std::filesystem::path& path) {
  return tk::DecodeBmp(ReadBytes(path), path.string());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads a binary PPM (P6, maxval 255) as written by the fixture script and by ImageMagick.
inline tk::Bitmap ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  if (!in || magic != "P6" || maxval != 255) throw std::runtime_error("bad PPM " + path.string());
  tk::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char rgb[3];
      in.read(reinterpret_cast<char*>(rgb), 3);
      picture.SetPixel(x, y, tk::RGB(rgb[0], rgb[1], rgb[2]));
    }
  }
  if (!in) throw std::runtime_error("short PPM " + path.string());
  return picture;
}

}  // namespace kdtest
