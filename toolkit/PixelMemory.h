#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

// Pixels for a new picture, every one holding value.
//
// Fresh memory reaches a process a 4 KiB page at a time, each page costing a fault on its first
// touch: a full-screen picture is over a thousand faults, more time than painting it. A large
// block is therefore offered to the kernel for huge pages before it is first written, so that a
// few faults map most of it; where huge pages are switched off it keeps small ones, which only
// costs time.
std::vector<uint32_t> FreshPixels(std::size_t count, uint32_t value);

}  // namespace tk
