#pragma once
// Ratios of two pieces of work that stay steady on a machine busy with other work.
//
// How: each piece is timed by the processor time of this thread (time spent waiting for a core
// does not count); the two are timed back to back in rounds, so a change of the machine's load
// hits both alike; the first round only warms the caches; the result is the median of the
// rounds' ratios, which one disturbed round cannot move.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kdbench {

// Processor time this thread has used, in seconds.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wraps work so that it gives the processor seconds it took: the form MedianRatio runs.
template <class Work>
auto TimedWhole(Work work) {
  return [work]() mutable {
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
  };
}

// Processor seconds one run takes, over as many runs as fill minSeconds; timed() runs once and
// gives the seconds of what counts (setting up and clearing away left out).
template <class Timed>
double CpuSecondsPerRun(Timed& timed, double minSeconds) {
  int runs = 0;
  double spent = 0;
  do {
    spent += timed();
    ++runs;
  } while (spent < minSeconds);
  return spent / runs;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median over rounds of (processor time of measured) / (processor time of baseline),
// printing each round's figures under name. Both are timed callables (see TimedWhole).
template <class Measured, class Baseline>
double MedianRatio(const char* name, Measured measured, Baseline baseline, int rounds = 9,
                   double minSeconds = 0.05) {
  CpuSecondsPerRun(baseline, minSeconds);
  CpuSecondsPerRun(measured, minSeconds);
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    const double base = CpuSecondsPerRun(baseline, minSeconds);
    const double time = CpuSecondsPerRun(measured, minSeconds);
    if (base <= 0) continue;
    ratios.push_back(time / base);
    std::printf("%s round %d: %.4g ms vs baseline %.4g ms, ratio %.2f\n", name, round + 1,
                time * 1e3, base * 1e3, time / base);
  }
  return Median(ratios);
}

}  // namespace kdbench
