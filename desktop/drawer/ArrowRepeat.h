#pragma once

#include <cstdint>

// The pace of a held scroller arrow, by the clock rather than by how fast the loop turns, so
// that it scrolls alike on every machine: one step at the press, then after a short delay
// steps at a steady rate, as scroll bars do.
// Repeated steps come at the display's pace (about 60 a second), not faster: every step
// repaints the window, and a frame the display never shows only costs processor time.
constexpr int ArrowStep = 4;                // pixels of the step at the press
constexpr int ArrowRepeatDelayMs = 300;     // from the press to the first repeated step
constexpr int ArrowRepeatStep = 8;          // pixels per repeated step
constexpr int ArrowRepeatIntervalMs = 16;   // between repeated steps: 500 pixels a second

// The pixels an arrow held for heldMs has scrolled in all.
int ArrowPixelsAfter(std::uint64_t heldMs);

// When, counted from the press, the next step after heldMs falls due.
std::uint64_t NextArrowStepAt(std::uint64_t heldMs);
