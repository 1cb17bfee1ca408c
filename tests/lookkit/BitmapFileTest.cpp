// Reading icon and symbol pictures from drives nobody vouches for, and the bound on what the
// pictures of a session keep in memory.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LookTestSupport.h"
#include "lookkit/BitmapFile.h"
#include "lookkit/ImageCache.h"
#include "tests/support/BmpFixtures.h"

using namespace kdtest;

namespace {

TEST(BitmapFileTest, FilesThatAreNoPictureAreRefusedAtOnceNamingThem) {
  const TempDir dir;
  const std::filesystem::path d = dir.Path();
  ASSERT_EQ(mkfifo((d / "pipe.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", d / "zero.bmp");
  std::filesystem::create_directory(d / "folder.bmp");
  std::ofstream(d / "empty.bmp").flush();
  alarm(20);
  for (const char* name : {"missing.bmp", "pipe.bmp", "zero.bmp", "folder.bmp", "empty.bmp"}) {
    const std::string path = (d / name).string();
    try {
      LoadBitmapFile(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  alarm(0);
  // The message a user reads for a missing picture, as the guide quotes it.
  const std::string missing = (d / "missing.bmp").string();
  try {
    LoadBitmapFile(missing);
  } catch (const tk::EInvalidGraphic& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open the bitmap \"" + missing + "\": No such file or directory");
  }
}

TEST(ImageCacheBudgetTest, PixelsBeyondTheBudgetAreLetGoAndReadAgain) {
  const TempDir dir;
  // Six pictures of 64 x 64 pixels, 16 KB each, with a budget for three.
  constexpr size_t PictureBytes = 64 * 64 * 4;
  TImageCache cache(3 * PictureBytes);
  for (int i = 0; i < 6; ++i) {
    WriteBmp(dir.Path() / (std::to_string(i) + ".bmp"), tk::Bitmap(64, 64, tk::TColor(i)));
    const tk::Bitmap& image = cache.Load((dir.Path() / (std::to_string(i) + ".bmp")).string());
    EXPECT_EQ(image.Pixel(0, 0), tk::TColor(i));
    EXPECT_LE(cache.HeldBytes(), 3 * PictureBytes);
  }
  EXPECT_EQ(cache.HeldBytes(), 3 * PictureBytes);
  // Every path stays listed in the order it came; the oldest pixels went first.
  ASSERT_EQ(cache.Count(), 6);
  EXPECT_EQ(cache.Path(0), (dir.Path() / "0.bmp").string());
  EXPECT_EQ(cache.Find((dir.Path() / "0.bmp").string()), nullptr);
  EXPECT_NE(cache.Find((dir.Path() / "5.bmp").string()), nullptr);
  // A picture let go is read again when asked for; the one used longest ago makes room.
  EXPECT_EQ(cache.Load((dir.Path() / "0.bmp").string()).Pixel(0, 0), tk::TColor(0));
  EXPECT_EQ(cache.Count(), 6);
  EXPECT_EQ(cache.Find((dir.Path() / "3.bmp").string()), nullptr);
  EXPECT_LE(cache.HeldBytes(), 3 * PictureBytes);
}

TEST(ImageCacheBudgetTest, APictureLargerThanTheBudgetIsHeldWhileInUse) {
  TImageCache cache(1024);
  cache.Add("small", tk::Bitmap(8, 8));
  const tk::Bitmap& large = cache.Add("large", tk::Bitmap(64, 64));
  EXPECT_EQ(large.Width(), 64);
  EXPECT_EQ(cache.Find("small"), nullptr);
  EXPECT_EQ(cache.HeldBytes(), size_t{64 * 64 * 4});
}

}  // namespace
