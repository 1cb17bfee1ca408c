// Filling an icon area grows linearly with the number of files: the time per icon at 100,000
// files is at most 1.2 times that at 10,000, both measured in this run (processor time of this
// thread, median of rounds: SteadyRatio.h).
//
// Both fills start alike: with no free memory kept in the heap (malloc_trim). Most of a fill's
// time is the first touch of the memory its icons take, and a fill that found the pages another
// one freed (the 10,000-file fill reusing the names list of the 100,000-file fill before it)
// would be faster for that alone. Each run prints the page faults per icon, which shows the
// memory each fill took afresh.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/icons/uCommon.h"
#include "toolkit/Form.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double Limit = 1.2;
constexpr int SmallCount = 10000;
constexpr int LargeCount = 100000;

// Page faults of this process so far: each is a page of memory touched for the first time.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string small = machine.MakeDirectory("small", SmallCount);
  const std::string large = machine.MakeDirectory("large", LargeCount);

  bool rightIcons = true;
  // Fills a new form's area from dir; gives the processor seconds of the fill alone.
  const auto fill = [&machine, &rightIcons](const std::string& dir, int count) {
    tk::Form* form = machine.App().CreateForm<tk::Form>();
    form->SetBounds(0, 0, 535, 291);
    auto* area = tk::New<tk::ScrollBox>(form);
    area->SetParent(form);
    area->SetBounds(4, 21, 509, 249);
    malloc_trim(0);
    const long faults = MinorFaults();
    const double start = kdbench::ThreadCpuSeconds();
    FillIconArea(dir, *area, 0);
    const double spent = kdbench::ThreadCpuSeconds() - start;
    std::printf("  %d files: %.3f page faults per icon\n", count,
                static_cast<double>(MinorFaults() - faults) / count);
    rightIcons = rightIcons && area->ControlCount() == count + 1;
    return spent;
  };
  // Both sides of a round make as many icons: one fill of the large folder against as many
  // fills of the small one, so the ratio of their times is that of their times per icon.
  const auto large100k = [&] { return fill(large, LargeCount); };
  const auto small10k = [&] {
    double spent = 0;
    for (int run = 0; run < LargeCount / SmallCount; ++run) spent += fill(small, SmallCount);
    return spent;
  };

  const double ratio =
      kdbench::MedianRatio("fill-100k, one fill of 100,000 vs ten of 10,000", large100k, small10k, 7, 0.0);
  benchmark::Shutdown();
  if (!rightIcons) {
    std::printf("the fill made the wrong icons\n");
    return 1;
  }
  const int status = kdbench::ReportTarget("fill-100k", ratio, 1.0, Limit);
  // The filled forms are left to the end of the process: freeing hundreds of thousands of
  // icons is not what this measures.
  machine.RemoveFiles();
  std::fflush(stdout);
  _exit(status);
}
