/*
 * Checks SavePng by reading each written file back through libpng's simplified reading API and
 * comparing pixels. It also checks that a failed write names the file, and that the support helper
 * SaveForLooking writes a readable file whose path contains the running test's name.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"
#include "toolkit/PngWriter.h"

using namespace tk;

namespace {

// Reads a PNG file back through libpng's own reader.
Bitmap ReadPng(const std::string& path) {
  png_image image;
  // The simplified API needs a zeroed png_image with version set before begin_read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Any read failure yields an empty Bitmap, which then fails the comparison.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return Bitmap();
  // Asking for RGB makes libpng convert the stored format to three bytes per pixel, which the copy
  // loop below assumes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng use the packed width * 3, matching the index arithmetic in the
  // loop.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return Bitmap();
  Bitmap picture(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * picture.Width() + x) * 3;
      picture.SetPixel(x, y, RGB(p[0], p[1], p[2]));
    }
  }
  return picture;
}

TEST(PngWriterTest, WritesEveryPixelExactly) {
  Bitmap picture(5, 3, clBlack);
  picture.SetPixel(0, 0, RGB(0x10, 0x20, 0x30));
  picture.SetPixel(4, 2, clWhite);
  picture.SetPixel(2, 1, RGB(0xAA, 0xAA, 0xAA));
  // The process id in the name keeps test processes running at once from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("kd-png-" + std::to_string(::getpid()) + ".png");
  SavePng(picture, path.string());
  const Bitmap read = ReadPng(path.string());
  // The file is removed before the comparison, so it never outlives the test.
  std::filesystem::remove(path);
  EXPECT_TRUE(kdtest::SamePicture(read, picture));
}

TEST(PngWriterTest, FailureNamesTheFile) {
  // The directory does not exist, so the write must fail.
  const std::string path = "/nonexistent-kd-dir/out.png";
  try {
    SavePng(Bitmap(2, 2), path);
    FAIL() << "no error";
  } catch (const EPngWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // An empty bitmap must be refused with the same exception type.
  EXPECT_THROW(SavePng(Bitmap(), "/tmp/kd-empty.png"), EPngWriteError);
}

TEST(PngWriterTest, CanvasPicturesCanBeSavedForLooking) {
  Bitmap picture(40, 20, clSilver);
  Canvas& c = picture.Canvas();
  c.Brush.Color = clSilver;
  c.TextOut(2, 2, "Look");
  c.Rectangle({20, 4, 36, 16});
  const std::string file = kdtest::SaveForLooking(picture, "look");
  // The returned path must carry the test's name, so saved pictures can be matched to their tests.
  EXPECT_NE(file.find("CanvasPicturesCanBeSavedForLooking"), std::string::npos) << file;
  EXPECT_TRUE(kdtest::SamePicture(ReadPng(file), picture));
}

}  // namespace
