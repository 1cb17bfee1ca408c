// Painting a drawer window costs the same with 1,000 or 10,000 icons outside its view (ratio at
// most 1.5): only what is visible is painted.

#include "DesktopBenchMachine.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"

namespace {

constexpr double Limit = 1.5;

// A drawer window showing dir, as the desktop opens one.
TKsWindow* OpenWindow(kdbench::Machine& machine, const std::string& dir) {
  auto* window = machine.App().CreateForm<TKsWindow>();
  FillIconArea(dir, *window->ScrollBox1, 0);
  window->Hint = dir;
  window->Show();
  machine.App().ProcessMessages();
  return window;
}

void PaintWholeWindow(benchmark::State& state, TKsWindow& window) {
  for (auto _ : state) {
    window.Invalidate();
    window.PaintInvalid();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  TKsWindow* few = OpenWindow(machine, machine.MakeDirectory("few", 1000));
  TKsWindow* many = OpenWindow(machine, machine.MakeDirectory("many", 10000));

  benchmark::RegisterBenchmark("Paint1000", [&](benchmark::State& state) { PaintWholeWindow(state, *few); });
  benchmark::RegisterBenchmark("Paint10000", [&](benchmark::State& state) { PaintWholeWindow(state, *many); });

  kdbench::TimeCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  return kdbench::ReportTarget("paint-offview", collector.Times["Paint10000"],
                               collector.Times["Paint1000"], Limit);
}
