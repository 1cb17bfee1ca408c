// Filling an icon area from a directory of 10,000 files costs at most one and a half times a
// bare listing of that directory with a stat of every entry, both measured in this run
// (processor time of this thread, median of rounds: SteadyRatio.h).

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/APanel.h"
#include "toolkit/Form.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double Limit = 1.5;
constexpr int FileCount = 10000;

// Frees every panel the area owns, newest first.
void EmptyArea(tk::ScrollBox& area) {
  std::vector<tk::Ref<TAPanel>> panels;
  for (tk::Component* c : area.Components())
    if (auto* panel = dynamic_cast<TAPanel*>(c)) panels.emplace_back(panel);
  for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    if (TAPanel* panel = it->Get()) panel->Free();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string dir = machine.MakeDirectory("many", FileCount);
  const std::string hostDir = machine.HostPath("many");

  tk::Form* form = machine.App().CreateForm<tk::Form>();
  form->SetBounds(0, 0, 535, 291);
  auto* area = tk::New<tk::ScrollBox>(form);
  area->SetParent(form);
  area->SetBounds(4, 21, 509, 249);

  const auto listAndStat = [&] {
    size_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(hostDir)) {
      struct stat info {};
      if (::stat(entry.path().c_str(), &info) == 0) total += static_cast<size_t>(info.st_size);
    }
    benchmark::DoNotOptimize(total);
  };
  bool rightIcons = true;
  // Only the fill is timed; clearing the area away is not part of it.
  const auto fill = [&] {
    const double start = kdbench::ThreadCpuSeconds();
    FillIconArea(dir, *area, 0);
    const double spent = kdbench::ThreadCpuSeconds() - start;
    rightIcons = rightIcons && area->ControlCount() == FileCount + 1;
    EmptyArea(*area);
    return spent;
  };

  const double ratio = kdbench::MedianRatio("fill-10k", fill, kdbench::TimedWhole(listAndStat), 5);
  benchmark::Shutdown();
  if (!rightIcons) {
    std::printf("the fill made the wrong icons\n");
    return 1;
  }
  return kdbench::ReportTarget("fill-10k", ratio, 1.0, Limit);
}
