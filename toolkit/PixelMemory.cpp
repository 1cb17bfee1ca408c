#include "toolkit/PixelMemory.h"

#include <sys/mman.h>

namespace tk {

namespace {

// The size of a huge page, and the smallest block worth offering for them.
constexpr std::uintptr_t HugePageBytes = std::uintptr_t{2} << 20;

}  // namespace

std::vector<uint32_t> FreshPixels(std::size_t count, uint32_t value) {
  std::vector<uint32_t> pixels;
  pixels.reserve(count);
  // Only whole huge pages inside the block can be mapped as such.
  const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
  const std::uintptr_t first = (start + HugePageBytes - 1) & ~(HugePageBytes - 1);
  const std::uintptr_t last = (start + count * sizeof(uint32_t)) & ~(HugePageBytes - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  pixels.assign(count, value);
  return pixels;
}

}  // namespace tk
