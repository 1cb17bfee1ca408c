// Mutation testing of the BMP reader: thousands of damaged versions of valid files, made by a
// seeded generator so every run sees the same cases. Each must decode to a bitmap within the
// size limits or be refused with EInvalidGraphic; under AddressSanitizer any read or write out
// of bounds ends the test.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/BmpFixtures.h"
#include "toolkit/BmpReader.h"

using namespace tk;

namespace {

constexpr int MutationsPerFile = 400;

// Values that tend to sit on the edge of some check.
constexpr uint32_t Interesting[] = {0,          1,          2,          3,          4,
                                    6,          8,          12,         16,         24,
                                    32,         40,         56,         108,        124,
                                    0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFF,
                                    0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFF00, 255};

std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, std::mt19937& random) {
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const int rounds = 1 + static_cast<int>(pick(4));
  for (int round = 0; round < rounds && !bytes.empty(); ++round) {
    switch (pick(6)) {
      case 0:  // flip a bit
        bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:  // a random byte anywhere
        bytes[pick(bytes.size())] = static_cast<uint8_t>(pick(256));
        break;
      case 2: {  // an edge value into a header field
        const size_t at = pick(std::min<size_t>(bytes.size(), 70));
        const uint32_t v = Interesting[pick(std::size(Interesting))];
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
          bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        break;
      }
      case 3:  // cut the file short
        bytes.resize(pick(bytes.size()));
        break;
      case 4: {  // a random byte in the pixel data (run-length codes live there)
        const size_t from = bytes.size() / 2;
        bytes[from + pick(bytes.size() - from)] = static_cast<uint8_t>(pick(256));
        break;
      }
      default: {  // insert or remove a few bytes
        const size_t at = pick(bytes.size());
        if (pick(2) == 0) {
          bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), 1 + pick(4),
                       static_cast<uint8_t>(pick(256)));
        } else {
          bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(at),
                      bytes.begin() + static_cast<ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(4))));
        }
        break;
      }
    }
  }
  return bytes;
}

TEST(BmpFuzzTest, DamagedFilesDecodeOrAreRefused) {
  std::mt19937 random(20240611);
  int decoded = 0;
  int refused = 0;
  for (const std::string& name : kdtest::BmpFixtureNames()) {
    const std::vector<uint8_t> original = kdtest::ReadBytes(kdtest::BmpFixtureDir() / (name + ".bmp"));
    for (int i = 0; i < MutationsPerFile; ++i) {
      const std::vector<uint8_t> bytes = Mutate(original, random);
      try {
        const Bitmap bitmap = DecodeBmp(bytes, name);
        ASSERT_GT(bitmap.Width(), 0) << name << " mutation " << i;
        ASSERT_GT(bitmap.Height(), 0) << name << " mutation " << i;
        ASSERT_LE(int64_t{bitmap.Width()} * bitmap.Height(), Bitmap::MaxPixels);
        ++decoded;
      } catch (const EInvalidGraphic& e) {
        ASSERT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        ++refused;
      }
    }
  }
  // Both outcomes must be common, or the mutations are not reaching the decoder's paths.
  EXPECT_GT(decoded, 1000);
  EXPECT_GT(refused, 1000);
}

}  // namespace
