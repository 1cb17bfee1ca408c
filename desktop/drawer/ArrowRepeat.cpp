/*
 * Turns how long an arrow has been held into the pixels it has scrolled and the time its next step
 * falls due.
 */
#include "desktop/drawer/ArrowRepeat.h"

int ArrowPixelsAfter(std::uint64_t heldMs) {
  if (heldMs < ArrowRepeatDelayMs) return ArrowStep;
  // Example: held 332 ms gives 1 + 32 / 16 = 3 repeats, so 4 + 3 x 8 = 28 pixels.
  const std::uint64_t repeats = 1 + (heldMs - ArrowRepeatDelayMs) / ArrowRepeatIntervalMs;
  return static_cast<int>(ArrowStep + repeats * ArrowRepeatStep);
}

std::uint64_t NextArrowStepAt(std::uint64_t heldMs) {
  if (heldMs < ArrowRepeatDelayMs) return ArrowRepeatDelayMs;
  const std::uint64_t repeats = 1 + (heldMs - ArrowRepeatDelayMs) / ArrowRepeatIntervalMs;
  return ArrowRepeatDelayMs + repeats * ArrowRepeatIntervalMs;
}
