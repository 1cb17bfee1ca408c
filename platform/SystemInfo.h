#pragma once
// Memory figures, the millisecond clock, sleeping and the beep.

#include <cstdint>
#include <functional>

namespace platform {

struct MemoryStatus {
  std::uint64_t TotalPhys = 0;  // bytes of physical memory
  std::uint64_t AvailPhys = 0;  // bytes available for programs without swapping
};

MemoryStatus GetMemoryStatus();

// Milliseconds on a clock that never goes back, counted from the machine's start.
std::uint64_t TickCount();

void SleepMs(unsigned milliseconds);

// The beep goes to the handler the windowing backend installs (an empty handler removes it);
// without one, a bell character is written to the terminal, if there is one.
void SetBeepHandler(std::function<void()> handler);
void Beep();

}  // namespace platform
