// Freeing an icon area costs the same per icon with 5,000 or 50,000 icons (ratio at most 2):
// whether the area goes as a whole or its icons are freed one by one, newest first, as a
// refresh does, freeing all children is linear.

#include "DesktopBenchMachine.h"
#include "lookkit/APanel.h"
#include "toolkit/ScrollBox.h"

namespace {

constexpr double Limit = 2.0;

tk::Owned<tk::ScrollBox> AreaWith(int icons) {
  auto area = tk::Make<tk::ScrollBox>();
  // As a fill does: the scroll bars are brought up to date once, not after every icon, which
  // would make setting up 50,000 icons take minutes.
  area->BeginUpdate();
  for (int i = 0; i < icons; ++i) {
    auto* icon = tk::New<TAPanel>(area.get());
    icon->SetParent(area.get());
    icon->SetBounds(40 + (i / 100) * 80, 16 + (i % 100) * 62, 36, 36);
    icon->IsIcon = true;
  }
  area->EndUpdate();
  return area;
}

void FreeArea(benchmark::State& state, int icons) {
  for (auto _ : state) {
    state.PauseTiming();
    tk::Owned<tk::ScrollBox> area = AreaWith(icons);
    state.ResumeTiming();
    area.reset();
  }
}

void FreeIconsNewestFirst(benchmark::State& state, int icons) {
  for (auto _ : state) {
    state.PauseTiming();
    tk::Owned<tk::ScrollBox> area = AreaWith(icons);
    const std::vector<tk::Component*> owned = area->Components();
    state.ResumeTiming();
    area->BeginUpdate();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) (*it)->Free();
    area->EndUpdate();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  for (const int icons : {5000, 50000}) {
    const std::string count = std::to_string(icons);
    benchmark::RegisterBenchmark(("FreeArea" + count).c_str(),
                                 [icons](benchmark::State& state) { FreeArea(state, icons); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FreeIcons" + count).c_str(), [icons](benchmark::State& state) {
      FreeIconsNewestFirst(state, icons);
    })->Unit(benchmark::kMillisecond);
  }

  kdbench::TimeCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  const int area = kdbench::ReportTarget("free-area-per-icon", collector.Times["FreeArea50000"] / 10,
                                         collector.Times["FreeArea5000"], Limit);
  const int icons = kdbench::ReportTarget("free-icons-per-icon", collector.Times["FreeIcons50000"] / 10,
                                          collector.Times["FreeIcons5000"], Limit);
  return area != 0 ? area : icons;
}
