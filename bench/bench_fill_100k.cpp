// Filling an icon area grows linearly with the number of files: the time per icon at 100,000
// files is at most 1.2 times that at 10,000, both measured in this run (processor time of this
// thread, median of rounds: SteadyRatio.h).

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/uCommon.h"
#include "toolkit/Form.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double Limit = 1.2;
constexpr int SmallCount = 10000;
constexpr int LargeCount = 100000;

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string small = machine.MakeDirectory("small", SmallCount);
  const std::string large = machine.MakeDirectory("large", LargeCount);

  bool rightIcons = true;
  // Each run fills a new form's area, so that only the fill is timed.
  const auto timedFill = [&](const std::string& dir, int count) {
    return [&machine, &rightIcons, dir, count] {
      tk::Form* form = machine.App().CreateForm<tk::Form>();
      form->SetBounds(0, 0, 535, 291);
      auto* area = tk::New<tk::ScrollBox>(form);
      area->SetParent(form);
      area->SetBounds(4, 21, 509, 249);
      const double start = kdbench::ThreadCpuSeconds();
      FillIconArea(dir, *area, 0);
      const double spent = kdbench::ThreadCpuSeconds() - start;
      rightIcons = rightIcons && area->ControlCount() == count + 1;
      return spent / count;
    };
  };

  const double ratio = kdbench::MedianRatio("fill-100k per icon", timedFill(large, LargeCount),
                                            timedFill(small, SmallCount), 3, 0.0);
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
