// Resident memory grows by at most 2 KiB per icon when an icon area is filled from a directory
// of 10,000 files.

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "DesktopBenchMachine.h"
#include "desktop/uCommon.h"
#include "toolkit/Form.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double LimitKiB = 2.0;
constexpr int FileCount = 10000;

// The process's resident set, in bytes.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long total = 0;
  long resident = 0;
  statm >> total >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string dir = machine.MakeDirectory("many", FileCount);

  tk::Form* form = machine.App().CreateForm<tk::Form>();
  form->SetBounds(0, 0, 535, 291);
  auto* area = tk::New<tk::ScrollBox>(form);
  area->SetParent(form);
  area->SetBounds(4, 21, 509, 249);

  const long before = ResidentBytes();
  FillIconArea(dir, *area, 0);
  const long after = ResidentBytes();
  if (area->ControlCount() != FileCount + 1) {
    std::printf("the fill made %d controls instead of %d\n", area->ControlCount(), FileCount + 1);
    return 1;
  }
  const double perIcon = static_cast<double>(after - before) / FileCount;
  std::printf("resident before %ld bytes, after %ld bytes: %.0f bytes per icon\n", before, after,
              perIcon);
  benchmark::Shutdown();
  // The baseline is the limit itself: 2 KiB a icon.
  return kdbench::ReportTarget("icon-memory", perIcon / 1024.0, 1.0, LimitKiB);
}
