// The BMP reader against files made by other tools: a script that assembles every header,
// depth and compression byte by byte, and ImageMagick's writer. Then damaged files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/BmpFixtures.h"
#include "tests/support/PixelTest.h"
#include "toolkit/BmpReader.h"

using namespace tk;
namespace fs = std::filesystem;

namespace {

// The parameter is a fixture's base name; the fixture directory holds a .bmp file and a .ppm file
// with the pixels it must decode to.
class GeneratedBmpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GeneratedBmpTest, ReadsThePictureExactly) {
  const fs::path dir = kdtest::BmpFixtureDir();
  const Bitmap expected = kdtest::ReadPpm(dir / (GetParam() + ".ppm"));
  const Bitmap actual = kdtest::LoadBmp(dir / (GetParam() + ".bmp"));
  // Every pixel must match, and the parameter names the failing fixture.
  EXPECT_TRUE(kdtest::SamePicture(actual, expected, GetParam()));
}

// The name generator uses each fixture name as the test name, so each name must be usable in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratedBmpTest,
    ::testing::Values("core_1bpp", "core_4bpp", "core_8bpp", "core_24bpp", "info_1bpp",
                      "info_4bpp", "info_8bpp", "info_24bpp", "info_32bpp", "info_16bpp",
                      "info_1bpp_topdown", "info_4bpp_topdown", "info_8bpp_topdown",
                      "info_24bpp_topdown", "info_8bpp_short_palette", "info_16bpp_bitfields",
                      "info_32bpp_bitfields", "info_32bpp_alphabitfields", "v3_16bpp_bitfields",
                      "v4_16bpp_bitfields", "v4_24bpp", "v5_8bpp", "v5_16bpp_444",
                      "v5_32bpp_bitfields", "rle8", "rle4"),
    [](const auto& info) { return info.param; });

TEST(GeneratedBmpSetTest, EveryGeneratedKindIsTested) {
  // Checks only the count: adding a fixture changes the size and fails here until this number and
  // the list above are updated.
  EXPECT_EQ(kdtest::BmpFixtureNames().size(), 26u);
}

// ImageMagick's writer: the reference picture goes out as PPM, comes back as BMP.
struct MagickCase {
  const char* Name;
  int Colours;          // distinct colours of the reference picture (0: many)
  const char* Options;  // between the input and the output of convert
  int Tolerance;        // per channel, for depths below 8 bits a channel
};

class MagickBmpTest : public ::testing::TestWithParam<MagickCase> {
 protected:
  // Builds a 23 x 11 picture. With colours 0 every pixel is a gradient value; otherwise index i =
  // (x + 3y) % colours picks the colour. For example, x = 2, y = 1 and colours 16 give i = 5,
  // which is RGB(185, 190, 199).
  static Bitmap Reference(int colours) {
    Bitmap picture(23, 11);
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (colours == 0) {
          picture.SetPixel(x, y, RGB(x * 11, y * 23, (x * y * 5) % 256));
        } else {
          const int i = (x + 3 * y) % colours;
          picture.SetPixel(x, y, RGB(i * 37 % 256, 255 - i * 13 % 256, i * 91 % 256));
        }
      }
    }
    return picture;
  }

  // Writes a binary PPM: a text header with width, height and maximum 255, then three bytes (red,
  // green, blue) for each pixel, rows top to bottom.
  static void WritePpm(const Bitmap& picture, const fs::path& path) {
    std::vector<uint8_t> bytes;
    const std::string head =
        "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
    bytes.assign(head.begin(), head.end());
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const TColor c = picture.Pixel(x, y);
        bytes.insert(bytes.end(), {static_cast<uint8_t>(GetRValue(c)),
                                   static_cast<uint8_t>(GetGValue(c)),
                                   static_cast<uint8_t>(GetBValue(c))});
      }
    }
    kdtest::WriteBytes(path, bytes);
  }
};

TEST_P(MagickBmpTest, ReadsWhatImageMagickWrote) {
  const MagickCase& c = GetParam();
  // The test needs the convert program at this fixed path and skips when it is absent.
  if (!fs::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick is not installed";
  const kdtest::TempDir dir;
  const Bitmap reference = Reference(c.Colours);
  WritePpm(reference, dir.Path() / "in.ppm");
  const fs::path out = dir.Path() / "out.bmp";
  // Each Options string ends with an opening quote and a format prefix such as 'BMP3:, and the
  // quote closed after the output path makes the prefix and the path one shell argument.
  const std::string command = "/usr/bin/convert '" + (dir.Path() / "in.ppm").string() + "' " +
                              c.Options + out.string() + "'";
  // A non-zero exit status fails the test and prints the command.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Bitmap actual = kdtest::LoadBmp(out);
  ASSERT_EQ(actual.Width(), reference.Width());
  ASSERT_EQ(actual.Height(), reference.Height());
  for (int y = 0; y < reference.Height(); ++y) {
    for (int x = 0; x < reference.Width(); ++x) {
      const TColor a = actual.Pixel(x, y);
      const TColor e = reference.Pixel(x, y);
      // Cases with tolerance 0 must match exactly; the 565 and 555 subtypes keep only 5 or 6 bits
      // a channel, so they are allowed 8 per channel.
      ASSERT_NEAR(GetRValue(a), GetRValue(e), c.Tolerance) << x << ", " << y;
      ASSERT_NEAR(GetGValue(a), GetGValue(e), c.Tolerance) << x << ", " << y;
      ASSERT_NEAR(GetBValue(a), GetBValue(e), c.Tolerance) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writer, MagickBmpTest,
    ::testing::Values(
        MagickCase{"info_24", 0, "-type TrueColor 'BMP3:", 0},
        MagickCase{"core_24", 0, "-type TrueColor 'BMP2:", 0},
        MagickCase{"core_1", 2, "-type Palette 'BMP2:", 0},
        MagickCase{"core_4", 16, "-type Palette 'BMP2:", 0},
        MagickCase{"info_1", 2, "-type Palette 'BMP3:", 0},
        MagickCase{"info_4", 16, "-type Palette 'BMP3:", 0},
        MagickCase{"info_8", 200, "-type Palette 'BMP3:", 0},
        MagickCase{"rle8", 200, "-type Palette -compress RLE 'BMP3:", 0},
        MagickCase{"rle8_few_colours", 16, "-type Palette -compress RLE 'BMP3:", 0},
        MagickCase{"v5_24", 0, "-type TrueColor 'BMP:", 0},
        MagickCase{"v5_32_alpha", 0, "-type TrueColorAlpha 'BMP:", 0},
        MagickCase{"v5_565", 0, "-type TrueColor -define bmp:subtype=RGB565 'BMP:", 8},
        MagickCase{"v5_555", 0, "-type TrueColor -define bmp:subtype=RGB555 'BMP:", 8}),
    [](const auto& info) { return std::string(info.param.Name); });

// Damaged files: each is a valid file with one thing broken, and must be refused with an error
// that names the file and says what is wrong.
struct DamageCase {
  const char* Name;
  const char* Base;
  size_t Offset;               // where Patch goes
  std::vector<uint8_t> Patch;  // or, when empty, the file is cut at Offset
  // A piece of text the error message must contain.
  const char* Reason;
};

// Little-endian bytes of v: Le32(20) gives {20, 0, 0, 0}, and 0xFFFFFFF6 read as a signed width is
// -10.
std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

class DamagedBmpTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBmpTest, IsRefusedWithAReason) {
  const DamageCase& c = GetParam();
  // A fresh copy of the base fixture is read for each case, so one case's damage never reaches
  // another.
  std::vector<uint8_t> bytes = kdtest::ReadBytes(kdtest::BmpFixtureDir() / (std::string(c.Base) + ".bmp"));
  ASSERT_FALSE(bytes.empty());
  if (c.Patch.empty()) {
    // A cut must fall inside the file, or the case would not shorten it.
    ASSERT_LT(c.Offset, bytes.size());
    bytes.resize(c.Offset);
  } else {
    // The patch must lie wholly inside the file, so it overwrites bytes and never grows the file.
    ASSERT_LE(c.Offset + c.Patch.size(), bytes.size());
    std::copy(c.Patch.begin(), c.Patch.end(), bytes.begin() + static_cast<ptrdiff_t>(c.Offset));
  }
  const std::string name = std::string("damaged ") + c.Name + ".bmp";
  try {
    DecodeBmp(bytes, name);
    FAIL() << "accepted";
  } catch (const EInvalidGraphic& e) {
    const std::string message = e.what();
    // The message must hold the file name in double quotes and the expected reason.
    EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
  }
}

// Offsets: 10 pixel offset, 14 header size, 18 width, 22 height, 28 depth, 30 compression.
// The run-length fixtures hold their pixel data from byte 118 on.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBmpTest,
    ::testing::Values(
        DamageCase{"wrong_magic", "info_24bpp", 0, {'P', 'N'}, "no BMP file"},
        DamageCase{"only_the_magic", "info_24bpp", 2, {}, "no BMP file"},
        DamageCase{"header_cut", "info_24bpp", 30, {}, "truncated"},
        DamageCase{"core_header_cut", "core_24bpp", 22, {}, "truncated"},
        DamageCase{"unknown_header", "info_24bpp", 14, Le32(20), "no known kind"},
        DamageCase{"huge_header", "info_24bpp", 14, Le32(0xFFFFFFF0u), "no known kind"},
        DamageCase{"zero_width", "info_24bpp", 18, Le32(0), "no pixels"},
        DamageCase{"negative_width", "info_24bpp", 18, Le32(0xFFFFFFF6u), "no pixels"},
        DamageCase{"zero_height", "info_24bpp", 22, Le32(0), "no pixels"},
        DamageCase{"wide", "info_24bpp", 18, Le32(100000), "too large"},
        DamageCase{"tall_top_down", "info_24bpp", 22, Le32(0x80000000u), "too large"},
        DamageCase{"too_many_pixels", "info_24bpp", 18, {0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0},
                   "too large"},
        DamageCase{"rle8_of_8192_square", "rle8", 18, {0, 0x20, 0, 0, 0, 0x20, 0, 0}, "too large"},
        DamageCase{"wider_than_8192", "info_24bpp", 18, Le32(8193), "too large"},
        DamageCase{"odd_depth", "info_24bpp", 28, {7, 0}, "not supported"},
        DamageCase{"no_depth", "info_24bpp", 28, {0, 0}, "not supported"},
        DamageCase{"rle_on_24_bits", "info_24bpp", 30, Le32(1), "not supported"},
        DamageCase{"jpeg_inside", "info_24bpp", 30, Le32(4), "not supported"},
        DamageCase{"rle4_on_8_bits", "rle8", 30, Le32(2), "not supported"},
        DamageCase{"rle_top_down", "rle8", 22, Le32(0xFFFFFFFCu), "top-down"},
        DamageCase{"pixels_beyond_the_end", "info_24bpp", 10, Le32(100000), "outside the file"},
        DamageCase{"palette_missing", "info_8bpp", 54, {}, "colour table is missing"},
        DamageCase{"rows_missing", "info_24bpp", 200, {}, "truncated"},
        DamageCase{"rle8_stops_early", "rle8", 128, {}, "truncated"},
        DamageCase{"rle8_literal_beyond_the_end", "rle8", 123, {}, "truncated"},
        DamageCase{"rle4_stops_early", "rle4", 138, {}, "truncated"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Cutting a file anywhere either gives an error naming it or (when only trailing padding or a
// final marker is lost) the same picture as the whole file: never a different picture.
TEST(TruncatedBmpTest, EveryCutIsRefusedOrHarmless) {
  for (const std::string& name : kdtest::BmpFixtureNames()) {
    const std::vector<uint8_t> whole = kdtest::ReadBytes(kdtest::BmpFixtureDir() / (name + ".bmp"));
    // The whole file must decode; each prefix shorter than it, from zero bytes up, is then tried
    // in turn.
    const Bitmap full = DecodeBmp(whole, name);
    int refused = 0;
    for (size_t length = 0; length < whole.size(); ++length) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
      try {
        const Bitmap partial = DecodeBmp(cut, name);
        // A prefix that decodes must give exactly the pixels of the whole file.
        ASSERT_TRUE(partial.SamePixels(full)) << name << " cut at " << length;
      } catch (const EInvalidGraphic& e) {
        ASSERT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        ++refused;
      }
    }
    // Requiring at least size - 4 refusals means at most four cut lengths may decode.
    EXPECT_GE(refused, static_cast<int>(whole.size()) - 4) << name;
  }
}

}  // namespace
