/*
 * Reads memory figures from /proc/meminfo, falling back to sysinfo, and gives a monotonic
 * millisecond clock, a sleep that survives signals and a beep. The beep handler is a
 * function-local static, so installing it and calling Beep share one object.
 */
#include "platform/SystemInfo.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

namespace platform {
namespace {

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

MemoryStatus GetMemoryStatus() {
  MemoryStatus status;
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kib = 0;
  std::string unit;
  // Each line reads as a key, a number and the rest of the line, which getline discards; the
  // values are in KiB, hence the factor of 1024.
  while (meminfo >> key >> kib) {
    std::getline(meminfo, unit);
    if (key == "MemTotal:") status.TotalPhys = kib * 1024;
    if (key == "MemAvailable:") status.AvailPhys = kib * 1024;
  }
  // Without MemAvailable, free RAM plus buffers stands in as the available figure.
  if (status.TotalPhys == 0 || status.AvailPhys == 0) {
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
      if (status.TotalPhys == 0) status.TotalPhys = std::uint64_t{info.totalram} * info.mem_unit;
      if (status.AvailPhys == 0)
        status.AvailPhys = (std::uint64_t{info.freeram} + info.bufferram) * info.mem_unit;
    }
  }
  return status;
}

std::uint64_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Example: 5 s and 250000000 ns give 5250.
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void SleepMs(unsigned milliseconds) {
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep writes the time left into wait, so a sleep interrupted by a signal resumes with only
  // the remainder.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

void Beep() {
  if (BeepHandler()) {
    BeepHandler()();
  } else if (isatty(STDERR_FILENO)) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, "\a", 1);
  }
}

}  // namespace platform
