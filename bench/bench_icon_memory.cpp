// Resident memory grows by at most 0.6 KiB per icon when a drawer window of the desktop is
// filled from a directory of 10,000 files. Also prints where an icon's bytes go: the panel
// object itself, the heap blocks the fill leaves per icon, and what resident memory adds.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "DesktopBenchMachine.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double LimitKiB = 0.6;
constexpr int FileCount = 10000;

// The process's resident set, in bytes.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long total = 0;
  long resident = 0;
  statm >> total >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Bytes of the heap handed out and not freed.
long HeapBytesInUse() { return static_cast<long>(mallinfo2().uordblks); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string dir = machine.MakeDirectory("many", FileCount);

  // The desktop's screen, whose image cache every icon shares, and one drawer window on it;
  // the screen reads the symbol sets of the build's assets.
  machine.App().OnException = [](const std::exception& e) { std::printf("error: %s\n", e.what()); };
  BasePath = std::string(KD_BIN_DIR) + "/";
  LoadLookPrefs(BasePath);
  auto* screen = machine.App().CreateForm<TKSScreen>();
  auto* window = tk::New<TKsWindow>(screen);
  tk::ScrollBox& area = *window->ScrollBox1;

  const long residentBefore = ResidentBytes();
  const long heapBefore = HeapBytesInUse();
  FillIconArea(dir, area, 0);
  const long heapAfter = HeapBytesInUse();
  const long residentAfter = ResidentBytes();
  if (area.ControlCount() != FileCount + 1) {
    std::printf("the fill made %d controls instead of %d\n", area.ControlCount(), FileCount + 1);
    return 1;
  }
  const double perIcon = static_cast<double>(residentAfter - residentBefore) / FileCount;
  std::printf("one icon: panel object %zu bytes (control %zu, component %zu)\n", sizeof(TAPanel),
              sizeof(tk::Control), sizeof(tk::Component));
  std::printf("heap in use after the fill: %.0f bytes per icon\n",
              static_cast<double>(heapAfter - heapBefore) / FileCount);
  std::printf("resident before %ld bytes, after %ld bytes: %.0f bytes per icon\n", residentBefore,
              residentAfter, perIcon);
  benchmark::Shutdown();
  // The figure is absolute: the baseline is one KiB.
  return kdbench::ReportTarget("icon-memory", perIcon / 1024.0, 1.0, LimitKiB);
}
