// What decoding costs in memory: a file too short for the picture it declares is refused
// before the picture is allocated, so a few bytes can never cost megabytes. The sanitizer's
// allocation hook sees every allocation made while decoding.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/BmpReader.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook (sanitizer/allocator_interface.h, which not every compiler ships).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

using namespace tk;

namespace {

std::atomic<size_t> Largest{0};

#if defined(__SANITIZE_ADDRESS__)
void OnAllocation(const volatile void*, size_t size) {
  size_t seen = Largest.load();
  while (size > seen && !Largest.compare_exchange_weak(seen, size)) {
  }
}
void OnFree(const volatile void*) {}
#endif

// The largest single allocation made while decoding bytes; whether it was refused.
struct DecodeCost {
  size_t Largest = 0;
  bool Refused = false;
};

DecodeCost Decode(const std::vector<uint8_t>& bytes) {
#if defined(__SANITIZE_ADDRESS__)
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree) != 0;
  EXPECT_TRUE(installed);
#endif
  Largest = 0;
  DecodeCost cost;
  try {
    DecodeBmp(bytes, "hostile.bmp");
  } catch (const EInvalidGraphic&) {
    cost.Refused = true;
  }
  cost.Largest = Largest.load();
  return cost;
}

// Headers of a 4096 x 4096 picture (64 MB of pixels) at the given depth and compression, with
// a full palette for 8 bits, followed by the data.
std::vector<uint8_t> Declaring(uint16_t bits, uint32_t compression, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes{'B', 'M'};
  const auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  const uint32_t palette = bits == 8 ? 1024 : 0;
  put(0, 4);
  put(0, 4);
  put(54 + palette, 4);
  put(40, 4);
  put(4096, 4);
  put(4096, 4);
  put(1, 2);
  put(bits, 2);
  put(compression, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  bytes.resize(bytes.size() + palette);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

constexpr size_t Megabyte = size_t{1} << 20;

TEST(BmpAllocationTest, ShortFilesAreRefusedBeforeThePictureIsAllocated) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs the sanitizer build to see allocations";
#endif
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"rows_missing", Declaring(24, 0, {1})},
      {"run_length_codes_end_early", Declaring(8, 1, {255, 1, 0, 0, 255, 2})},
      {"run_length_literal_cut", Declaring(8, 1, {0, 200, 1, 2, 3})},
  };
  for (const auto& c : cases) {
    const DecodeCost cost = Decode(c.Bytes);
    EXPECT_TRUE(cost.Refused) << c.Name;
    EXPECT_LT(cost.Largest, Megabyte) << c.Name << ": " << c.Bytes.size() << " bytes cost "
                                      << cost.Largest << " bytes";
  }
  // A whole file of the same size is allocated in full: the hook does see the picture.
  const DecodeCost whole = Decode(Declaring(8, 1, {0, 1}));
  EXPECT_FALSE(whole.Refused);
  EXPECT_GE(whole.Largest, size_t{4096} * 4096 * 4);
}

}  // namespace
