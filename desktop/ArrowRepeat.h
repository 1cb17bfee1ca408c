#pragma once

#include <cstdint>

// The pace of a held scroller arrow, by the clock rather than by how fast the loop turns, so
// that it scrolls alike on every machine: one step at the press, then after a short delay
// steps at a steady rate, as scroll bars do.
constexpr int ArrowStep = 4;                // pixels per step
constexpr int ArrowRepeatDelayMs = 300;     // from the press to the first repeated step
constexpr int ArrowRepeatIntervalMs = 8;    // between repeated steps: 500 pixels a second

// The pixels an arrow held for heldMs has scrolled in all.
int ArrowPixelsAfter(std::uint64_t heldMs);

// When, counted from the press, the next step after heldMs falls due.
std::uint64_t NextArrowStepAt(std::uint64_t heldMs);
