#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "toolkit/PngWriter.h"

using namespace tk;

namespace {

TEST(PngWriterTest, WritesEveryPixelExactly) {
  Bitmap picture(5, 3, clBlack);
  picture.SetPixel(0, 0, RGB(0x10, 0x20, 0x30));
  picture.SetPixel(4, 2, clWhite);
  picture.SetPixel(2, 1, RGB(0xAA, 0xAA, 0xAA));
  const auto path = std::filesystem::temp_directory_path() /
                    ("kd-png-" + std::to_string(::getpid()) + ".png");
  SavePng(picture, path.string());

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  std::filesystem::remove(path);
  ASSERT_EQ(image.width, 5u);
  ASSERT_EQ(image.height, 3u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const uint8_t* p = rgb.data() + (y * 5 + x) * 3;
      EXPECT_EQ(RGB(p[0], p[1], p[2]), picture.Pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST(PngWriterTest, FailureNamesTheFile) {
  const std::string path = "/nonexistent-kd-dir/out.png";
  try {
    SavePng(Bitmap(2, 2), path);
    FAIL() << "no error";
  } catch (const EPngWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(SavePng(Bitmap(), "/tmp/kd-empty.png"), EPngWriteError);
}

}  // namespace
